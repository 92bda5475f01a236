/*
 * Exercises a buffered file class that stores numbers, strings, times and spans in little-endian
 * form, and a memory-backed class that accepts the same calls. Expected bytes are written out by
 * hand and compared with what reaches the memory image or the disk, then read back through the
 * class. Written data can wait in the buffer until the object is closed, reopened or destroyed,
 * which is why many tests close an inner scope before they look at the file. The variant given to
 * the constructor decides which strings are accepted and whether misuse is reported. The closing
 * test covers version comparison.
 */
#include "core/zvfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/memoryfile.h"
#include "core/zvtimespan.h"
#include "platform/report.h"
#include "support/local_time.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns a copy, so the result does not depend on the memory file's own storage after the call.
Bytes Image(const CMemoryFile& file) { return Bytes(file.GetData(), file.GetData() + file.GetDataLength()); }

// Goes by path and not through the CZVFile under test, so it sees just the bytes that have left
// that object's buffer.
Bytes FileBytes(const std::string& path) {
    const std::string text = testsupport::ReadFileText(path);
    return Bytes(text.begin(), text.end());
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    testsupport::WriteFileText(path, std::string(bytes.begin(), bytes.end()));
}

// Built with shifts, so the result does not depend on the byte order of the machine: 5001 is
// 0x1389 and becomes 89 13 00 00.
Bytes Le32(uint32_t value) { return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)}; }

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

using testsupport::SundayAfternoon;

// Takes a signed value, while reading it back splits it: Span(-2) answers IsNegative with true and
// GetValue with 2.
CZVTimeSpan Span(int64_t value) {
    CZVTimeSpan span;
    span.SetValue(value);
    return span;
}

// One value, its exact bytes and the way to read it back. The write function runs twice, once into
// memory and once into a file, so it must not keep state between calls.
struct FileValueCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::function<int(CZVFile&)> write;
    Bytes image;
    // Has to consume the whole image, because the test expects the end of the file right after it.
    std::function<bool(CZVFile&)> readsBack;
};

class FileValues : public testing::TestWithParam<FileValueCase> {
protected:
    testsupport::TempDir m_dir;
};

TEST_P(FileValues, HaveTheirLayoutAndSurviveAFile) {
    const FileValueCase& c = GetParam();
    CMemoryFile memory(ZVVariant::Tablet);
    ASSERT_EQ(c.write(memory), 1);
    EXPECT_EQ(Image(memory), c.image);

    const std::string path = m_dir.File("values.dat");
    {
        // This object must be destroyed before the bytes are compared, since its destructor writes
        // out what is still buffered.
        CZVFile file(path, ZVVariant::Tablet);
        ASSERT_EQ(file.Open(CZVFile::kCreate), 1);
        ASSERT_EQ(c.write(file), 1);
    }
    EXPECT_EQ(FileBytes(path), c.image);
    CZVFile file(path, ZVVariant::Tablet);
    ASSERT_EQ(file.Open(CZVFile::kRead), 1);
    EXPECT_TRUE(c.readsBack(file));
    uint8_t extra = 0;
    // Fails at the end of the file, which proves that reading back used up exactly the bytes that
    // were written.
    EXPECT_EQ(file.ReadByte(extra), 0);
}

// Strings are a four-byte count followed by the characters, with no terminator. A time takes eight
// two-byte fields: 0xE8 0x07 is the year 2024, then come month 3, weekday 0, day 10, 13:45:30 and
// 0xFA for 250 milliseconds.
const FileValueCase kFileValueCases[] = {
    {"Byte",
     [](CZVFile& f) { return f.WriteByte(0xAB); },
     {0xAB},
     [](CZVFile& f) {
         uint8_t v = 0;
         return f.ReadByte(v) && v == 0xAB;
     }},
    {"Short",
     [](CZVFile& f) { return f.WriteShort(0x1234); },
     {0x34, 0x12},
     [](CZVFile& f) {
         uint16_t v = 0;
         return f.ReadShort(v) && v == 0x1234;
     }},
    {"Int",
     [](CZVFile& f) { return f.WriteInt(-2); },
     {0xFE, 0xFF, 0xFF, 0xFF},
     [](CZVFile& f) {
         int32_t v = 0;
         return f.ReadInt(v) && v == -2;
     }},
    {"FourShorts",
     [](CZVFile& f) { return f.WriteShorts4(1, 2, 3, 0xFFFF); },
     {1, 0, 2, 0, 3, 0, 0xFF, 0xFF},
     [](CZVFile& f) {
         // Left unset on purpose of the order below: the && looks at them only after ReadShorts4
         // has reported success.
         uint16_t a, b, c, d;
         return f.ReadShorts4(a, b, c, d) && a == 1 && b == 2 && c == 3 && d == 0xFFFF;
     }},
    {"String",
     [](CZVFile& f) { return f.WriteString("abc"); },
     {3, 0, 0, 0, 'a', 'b', 'c'},
     [](CZVFile& f) {
         std::string s;
         return f.ReadString(&s) && s == "abc";
     }},
    {"EmptyString",
     [](CZVFile& f) { return f.WriteString(""); },
     {0, 0, 0, 0},
     [](CZVFile& f) {
         // Starts non-empty, so a read that succeeds without touching the string is noticed.
         std::string s = "x";
         return f.ReadString(&s) && s.empty();
     }},
    {"LongestString", [](CZVFile& f) { return f.WriteString(std::string(5000, 'z')); },
     Cat({Le32(5000), Bytes(5000, 'z')}),
     [](CZVFile& f) {
         std::string s;
         return f.ReadString(&s) && s == std::string(5000, 'z');
     }},
    {"SkippedString",
     [](CZVFile& f) { return f.WriteString("ab") && f.WriteInt(7); },
     {2, 0, 0, 0, 'a', 'b', 7, 0, 0, 0},
     [](CZVFile& f) {
         // A null target skips the string but must still move past its characters. The number
         // starts at offset 6, after the count and two letters.
         int32_t v = 0;
         return f.ReadString(nullptr) && f.ReadInt(v) && v == 7;
     }},
    {"Time",
     [](CZVFile& f) { return f.WriteTime(SundayAfternoon()); },
     {0xE8, 0x07, 3, 0, 0, 0, 10, 0, 13, 0, 45, 0, 30, 0, 0xFA, 0},
     [](CZVFile& f) {
         // The file holds 0 for Sunday, while GetDayOfWeek answers 6 for the same day.
         CZVTime t;
         return f.ReadTime(&t) && t == SundayAfternoon() && t.GetDayOfWeek() == 6;
     }},
    {"SkippedTime",
     [](CZVFile& f) { return f.WriteTime(SundayAfternoon()) && f.WriteByte(9); },
     {0xE8, 0x07, 3, 0, 0, 0, 10, 0, 13, 0, 45, 0, 30, 0, 0xFA, 0, 9},
     [](CZVFile& f) {
         uint8_t v = 0;
         return f.ReadTime(nullptr) && f.ReadByte(v) && v == 9;
     }},
    {"Span",
     [](CZVFile& f) { return f.WriteTimeSpan(Span(0x0102030405)); },
     {5, 4, 3, 2, 1, 0, 0, 0},
     [](CZVFile& f) {
         // The value needs more than 32 bits; cut to four bytes it would lose its leading 01.
         CZVTimeSpan s;
         return f.ReadTimeSpan(&s) && !s.IsNegative() && s.GetValue() == 0x0102030405u;
     }},
    {"NegativeSpan",
     [](CZVFile& f) { return f.WriteTimeSpan(Span(-2)); },
     {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
     [](CZVFile& f) {
         CZVTimeSpan s;
         return f.ReadTimeSpan(&s) && s.IsNegative() && s.GetValue() == 2u;
     }},
};

INSTANTIATE_TEST_SUITE_P(CZVFile, FileValues, testing::ValuesIn(kFileValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CZVFileTest : public testing::Test {
protected:
    std::string Path(const char* name = "file.dat") const { return m_dir.File(name); }
    testsupport::TempDir m_dir;
};

// The default buffer acts as one of 5000 bytes. GetLength counts what has reached the file, while
// GetPosition includes the bytes still waiting.
TEST_F(CZVFileTest, BufferFlushesWhenAWriteWouldFillIt) {
    CZVFile file(Path(), ZVVariant::Tablet);
    ASSERT_EQ(file.Open(CZVFile::kCreate), 1);
    const Bytes data(20000, 'd');
    ASSERT_EQ(file.Write(data.data(), 4999), 1);
    EXPECT_EQ(file.GetLength(), 0) << "still buffered";
    EXPECT_EQ(file.GetPosition(), 4999);
    // This byte would bring the buffer to 5000, so the 4999 go out first and the new byte waits
    // alone.
    ASSERT_EQ(file.Write(data.data(), 1), 1);
    EXPECT_EQ(file.GetLength(), 4999);
    EXPECT_EQ(file.GetPosition(), 5000);

    ASSERT_EQ(file.Close(), 1);
    ASSERT_EQ(file.Open(CZVFile::kCreate), 1);
    ASSERT_EQ(file.Write(data.data(), 10), 1);
    ASSERT_EQ(file.Write(data.data(), 12000), 1);
    EXPECT_EQ(file.GetLength(), 12010) << "the 10, then the 12000 straight through";
}

TEST_F(CZVFileTest, KeepsTheOrderOfWritesAcrossTheBuffer) {
    {
        CZVFile file(Path(), ZVVariant::Tablet, 16);
        ASSERT_EQ(file.Open(CZVFile::kCreate), 1);
        for (int i = 0; i < 100; ++i) {
            // Sizes run from 0 to 22 around a 16-byte buffer: empty writes, ones that fit, one of
            // exactly 16 and larger ones. The fill value is the chunk's number, so swapped chunks
            // show.
            const Bytes chunk(i % 23, static_cast<uint8_t>(i));
            ASSERT_EQ(file.Write(chunk.data(), static_cast<int32_t>(chunk.size())), 1);
        }
    }  // the destructor flushes
    Bytes expected;
    for (int i = 0; i < 100; ++i) expected.insert(expected.end(), i % 23, static_cast<uint8_t>(i));
    EXPECT_EQ(FileBytes(Path()), expected);
}

TEST_F(CZVFileTest, MixedReadsSeeksAndPositionsAgree) {
    Bytes data(100);
    // Each byte equals its own offset, so a value read tells where the reader really stood.
    for (int i = 0; i < 100; ++i) data[i] = static_cast<uint8_t>(i);
    WriteBytes(Path(), data);

    CZVFile file(Path(), ZVVariant::Tablet, 16);
    ASSERT_EQ(file.Open(CZVFile::kRead), 1);
    uint8_t out[40] = {};
    ASSERT_EQ(file.ReadBlock(out, 10), 1);
    EXPECT_EQ(file.GetPosition(), 10);
    // Has to use up what the buffer has already read ahead before it takes more from the file;
    // otherwise out would not start with 10.
    ASSERT_EQ(file.Read(out, 20), 1);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[19], 29);
    EXPECT_EQ(file.GetPosition(), 30);
    ASSERT_EQ(file.ReadBlock(out, 3), 1);
    // Counts from the reader's own position, 30 + 3, and not from where reading ahead has left the
    // descriptor.
    EXPECT_EQ(file.Seek(2, SEEK_CUR), 35);
    uint8_t byte = 0;
    ASSERT_EQ(file.ReadByte(byte), 1);
    EXPECT_EQ(byte, 35);
    EXPECT_EQ(file.Seek(-1, SEEK_END), 99);
    ASSERT_EQ(file.ReadByte(byte), 1);
    EXPECT_EQ(byte, 99);
    EXPECT_EQ(file.Read(out, 1), 0) << "past the end";
    EXPECT_EQ(file.Seek(90, SEEK_SET), 90);
    // 90 + 11 is one byte more than the 100 in the file, and a block that cannot be filled counts
    // as a failure.
    EXPECT_EQ(file.ReadBlock(out, 11), 0) << "the file ends before";
}

TEST_F(CZVFileTest, AFailedSeekLeavesTheReaderWhereItWas) {
    Bytes data(100);
    for (int i = 0; i < 100; ++i) data[i] = static_cast<uint8_t>(i);
    WriteBytes(Path(), data);

    CZVFile file(Path(), ZVVariant::Tablet, 16);
    ASSERT_EQ(file.Open(CZVFile::kRead), 1);
    uint8_t out[3] = {};
    ASSERT_EQ(file.ReadBlock(out, 3), 1);  // 16 bytes read ahead
    // Both targets lie before the start of the file: 3 - 10 is -7 and 100 - 200 is -100.
    EXPECT_EQ(file.Seek(-10, SEEK_CUR), -1);
    EXPECT_EQ(file.Seek(-200, SEEK_END), -1);
    EXPECT_EQ(file.GetPosition(), 3);
    uint8_t byte = 0;
    // The next byte must still be number 3. A seek that dropped the buffer before failing would
    // continue at 16.
    ASSERT_EQ(file.ReadByte(byte), 1);
    EXPECT_EQ(byte, 3);
}

TEST_F(CZVFileTest, OpenModes) {
    CZVFile file(Path(), ZVVariant::Tablet);
    EXPECT_EQ(file.Exists(), 0);
    EXPECT_EQ(file.Open(CZVFile::kRead), 0);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetLength(), 0);

    ASSERT_EQ(file.Open(CZVFile::kCreate), 1);
    file.WriteInt(1);
    ASSERT_EQ(file.Open(CZVFile::kAppend), 1) << "reopening flushes and closes first";
    file.WriteInt(2);
    // The file is closed before the mode is refused, which also flushes the 2 and gives the eight
    // bytes checked below.
    EXPECT_EQ(file.Open(4), 0);
    EXPECT_FALSE(file.IsOpen()) << "a bad mode leaves the file closed";
    EXPECT_EQ(file.GetLength(), 8);
    EXPECT_EQ(FileBytes(Path()), (Bytes{1, 0, 0, 0, 2, 0, 0, 0}));

    ASSERT_EQ(file.Open(CZVFile::kRead), 1);
    EXPECT_EQ(file.WriteInt(3), 0) << "a file open for reading takes no bytes";
    ASSERT_EQ(file.Open(CZVFile::kCreate), 1);
    file.Close();
    EXPECT_EQ(file.GetLength(), 0) << "create truncates";
    EXPECT_EQ(file.Exists(), 1);
}

TEST_F(CZVFileTest, WritesThroughADescriptorItLeavesOpen) {
    const int fd = ::open(Path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    {
        CZVFile file(Path(), ZVVariant::Monitor);
        ASSERT_EQ(file.OpenDescriptor(fd), 1);
        EXPECT_EQ(file.WriteInt(1), 1);
        // Close writes out the buffered number but does not close the descriptor, which stays the
        // caller's to close.
        EXPECT_EQ(file.Close(), 1);
    }
    // The descriptor's position has moved on with the file's bytes, so this one lands at offset 4.
    EXPECT_EQ(::write(fd, "\2", 1), 1) << "the caller's descriptor is still open, after the file's bytes";
    EXPECT_EQ(::close(fd), 0);
    EXPECT_EQ(FileBytes(Path()), (Bytes{1, 0, 0, 0, 2}));
    CZVFile file(Path(), ZVVariant::Monitor);
    EXPECT_EQ(file.OpenDescriptor(-1), 0);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(CZVFileTest, TheTabletReportsMisusedOpens) {
    std::vector<std::string> reports;
    // The hook holds a reference to the local vector, so it has to be removed before this test
    // returns. The checks up to the removal are EXPECTs for that reason of lifetime: an ASSERT
    // would return early and leave the hook installed.
    ASSERT_TRUE(platform::InstallReportHook([&reports](platform::ReportKind, const std::string& text) {
        reports.push_back(text.substr(0, text.find(':')));
    }));
    testing::internal::CaptureStderr();
    for (ZVVariant variant : {ZVVariant::Tablet, ZVVariant::Monitor}) {
        CZVFile file(Path(), variant);
        file.Open(CZVFile::kCreate);
        EXPECT_EQ(file.Open(CZVFile::kAppend), 1) << "reopening still works";
        EXPECT_EQ(file.Open(0), 0);
    }
    testing::internal::GetCapturedStderr();
    platform::RemoveReportHook();
    // Two reports for opening a file that is already open, by the append and by the mode 0, and
    // one for the invalid mode itself. The second variant adds none.
    EXPECT_THAT(reports, testing::ElementsAre("zvfile(line 150", "zvfile(line 150", "zvfile(line 168"));
}

struct StringLimitCase {
    ZVVariant variant;
    int32_t length;
    bool stored;
};

std::string StringLimitName(const StringLimitCase& c) {
    // Indexed by the numeric value of the variant, so the order must match the enum, and a new
    // variant needs an entry here before it is used in a case.
    const char* const names[] = {"Tablet", "Config", "Monitor"};
    return names[static_cast<int>(c.variant)] + std::to_string(c.length);
}

// GoogleTest finds these by argument type and prints the case's name when a test fails; without
// them it would dump the raw bytes of the struct.
void PrintTo(const StringLimitCase& c, std::ostream* os) { *os << StringLimitName(c); }
void PrintTo(const FileValueCase& c, std::ostream* os) { *os << c.name; }

class FileStringLimits : public testing::TestWithParam<StringLimitCase> {
protected:
    testsupport::TempDir m_dir;
};

TEST_P(FileStringLimits, WhatIsWrittenReadsBack) {
    const StringLimitCase& c = GetParam();
    const std::string path = m_dir.File("s.dat");
    const std::string text(c.length, 'w');
    {
        CZVFile file(path, c.variant);
        ASSERT_EQ(file.Open(CZVFile::kCreate), 1);
        // A refused string must leave nothing behind, not even its count, or the number written
        // next would be read from the wrong place.
        EXPECT_EQ(file.WriteString(text), c.stored ? 1 : 0);
        file.WriteInt(42);
    }
    CZVFile file(path, c.variant);
    ASSERT_EQ(file.Open(CZVFile::kRead), 1);
    if (c.stored) {
        std::string back;
        ASSERT_EQ(file.ReadString(&back), 1);
        EXPECT_EQ(back, text);
    }
    int32_t next = 0;
    // After a refused string this is the first value in the file; a leftover count would show up
    // here as 5001.
    ASSERT_EQ(file.ReadInt(next), 1);
    EXPECT_EQ(next, 42);
}

INSTANTIATE_TEST_SUITE_P(CZVFile, FileStringLimits,
                         testing::Values(StringLimitCase{ZVVariant::Tablet, 5000, true},
                                         StringLimitCase{ZVVariant::Tablet, 5001, false},
                                         StringLimitCase{ZVVariant::Config, 5001, false},
                                         StringLimitCase{ZVVariant::Monitor, 70000, true}),
                         [](const auto& info) { return StringLimitName(info.param); });

TEST_F(CZVFileTest, StoredCountsOutsideTheLimitsFail) {
    // 5001 characters written by some other hand; then a negative count.
    WriteBytes(Path(), Cat({Le32(5001), Bytes(5001, 'q'), Le32(0xFFFFFFFF), Bytes(4, 'n')}));
    for (ZVVariant variant : {ZVVariant::Tablet, ZVVariant::Config, ZVVariant::Monitor}) {
        CZVFile file(Path(), variant);
        ASSERT_EQ(file.Open(CZVFile::kRead), 1);
        std::string text = "kept";
        if (variant == ZVVariant::Monitor) {
            // This variant has no limit at 5000, so it reads the whole text, and the checks for
            // refusal below do not apply to it.
            ASSERT_EQ(file.ReadString(&text), 1);
            EXPECT_EQ(text.size(), 5001u);
            continue;
        }
        EXPECT_EQ(file.ReadString(&text), 0);
        EXPECT_EQ(text, "kept");
        int32_t next = 0;
        ASSERT_EQ(file.ReadInt(next), 1) << "the stream stands after the count";
        // Four letters q read as one number, 0x71 each: the refused read consumed the count and
        // none of the characters.
        EXPECT_EQ(next, 0x71717171);
        // Offset 5005 is just past the first count and its text, where the count of -1 begins.
        file.Seek(4 + 5001, SEEK_SET);
        EXPECT_EQ(file.ReadString(&text), 0);
        EXPECT_EQ(text, "kept");
    }
}

TEST_F(CZVFileTest, StringCutShortByTheEndOfTheFileFails) {
    // A monitor count near 2^31 on a tiny file must not allocate it all.
    for (uint32_t count : {10u, 0x7FFFFFF0u}) {
        WriteBytes(Path(), Cat({Le32(count), Bytes(6, 'a')}));
        CZVFile file(Path(), ZVVariant::Monitor);
        ASSERT_EQ(file.Open(CZVFile::kRead), 1);
        std::string text = "kept";
        EXPECT_EQ(file.ReadString(&text), 0);
        // Unlike a refused count, which leaves the target alone, a text that breaks off midway
        // leaves it empty.
        EXPECT_TRUE(text.empty());
    }
}

// The top bit of the count marks UTF-16 and the rest is a length in bytes: 0x80000006 means six
// bytes, three characters.
TEST_F(CZVFileTest, MonitorReadsUtf16Strings) {
    // "Aé€" in UTF-16LE, then an odd byte count of one character and a half.
    WriteBytes(Path(), {6, 0, 0, 0x80, 'A', 0, 0xE9, 0, 0xAC, 0x20, 3, 0, 0, 0x80, 'B', 0, 'C'});
    CZVFile monitor(Path(), ZVVariant::Monitor);
    ASSERT_EQ(monitor.Open(CZVFile::kRead), 1);
    std::string text;
    ASSERT_EQ(monitor.ReadString(&text), 1);
    // The result has one byte per character, with the euro sign as 0x80, as in Windows-1252.
    EXPECT_EQ(text, "A\xE9\x80");
    ASSERT_EQ(monitor.ReadString(&text), 1);
    // Three bytes hold one whole character; the odd byte is consumed but yields nothing.
    EXPECT_EQ(text, "B");

    CZVFile tablet(Path(), ZVVariant::Tablet);
    ASSERT_EQ(tablet.Open(CZVFile::kRead), 1);
    // Here the marked count is simply a negative number and is refused.
    EXPECT_EQ(tablet.ReadString(&text), 0);
}

TEST_F(CZVFileTest, FileTimesComeFromTheSystemInUtc) {
    CZVFile file(Path(), ZVVariant::Monitor);
    CZVTime time = SundayAfternoon();
    EXPECT_EQ(file.GetLastWriteTime(time), 0) << "no such file";
    // A failed query leaves the caller's value as it was.
    EXPECT_EQ(time, SundayAfternoon());

    WriteBytes(Path(), {1});
    // Tuesday 15 June 2021, 12:34:56.789 UTC.
    const timespec stamps[2] = {{1623760496, 789000000}, {1623760496, 789000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, Path().c_str(), stamps, 0), 0);
    ASSERT_EQ(file.GetLastWriteTime(time), 1) << "a failed query is not kept";
    CZVTime expected;
    // The weekday comes third, before the day of the month: 2 is Tuesday and 15 is the day.
    expected.Set(2021, 6, 2, 15, 12, 34, 56, 789);
    EXPECT_EQ(time, expected);
    ASSERT_EQ(file.GetLastAccessTime(time), 1);
    EXPECT_EQ(time, expected);
    ASSERT_EQ(file.GetCreationTime(time), 1);
    // utimensat sets the access and write times but not this one, so it must lie near the present
    // and not in 2021.
    EXPECT_GE(time.GetYear(), 2024);
}

TEST_F(CZVFileTest, ChecksumSumsEveryByte) {
    Bytes data(2500, 0xFF);
    data.push_back(3);
    WriteBytes(Path(), data);
    CZVFile file(Path(), ZVVariant::Tablet);
    // The sum is 637503. Bytes taken as signed would count -1 each instead of 255.
    EXPECT_EQ(file.GetChecksum(), 2500 * 255 + 3);
    EXPECT_FALSE(file.IsOpen());

    ASSERT_EQ(file.Open(CZVFile::kRead), 1);
    uint8_t byte = 0;
    file.ReadBlock(&byte, 1);
    // The sum covers the byte that was already read, so an open file is rewound before it is
    // summed.
    EXPECT_EQ(file.GetChecksum(), 2500 * 255 + 3);
    EXPECT_EQ(file.GetPosition(), 0) << "back at the start";

    CZVFile missing(Path("missing.dat"), ZVVariant::Tablet);
    EXPECT_EQ(missing.GetChecksum(), 0);
}

// A pipe can be opened by name but not positioned: the seek to the start fails.
TEST_F(CZVFileTest, ChecksumClosesWhatItOpenedWhenTheFileCannotBeRewound) {
    ASSERT_EQ(mkfifo(Path("pipe").c_str(), 0600), 0);
    // A writer keeps the open for reading from waiting for one.
    const int writer = open(Path("pipe").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    CZVFile file(Path("pipe"), ZVVariant::Tablet);
    // The failed seek has to end the call with 0. Going on to read would wait for data that the
    // open writer does not send.
    EXPECT_EQ(file.GetChecksum(), 0);
    EXPECT_FALSE(file.IsOpen());
    close(writer);
}

// Looks at the name alone; none of these files has to exist. The extension after the last dot
// counts and must match in full and in capitals: "a.JPG" is type 1, while "photo.jpg" and "a.GI"
// are 0.
TEST(CZVFileName, ExtensionTypes) {
    const std::pair<const char*, int> cases[] = {
        {"photo.jpg", 0}, {"PAGE.HTML", 2}, {"a.JPG", 1},  {"sound.AU", 3},
        {"x.tar.EXE", 4}, {"p.GIF", 5},     {"README", 0}, {"a.GI", 0},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(CZVFile(name, ZVVariant::Tablet).GetExtensionType(), type) << name;
}

TEST(CMemoryFile, CollectsEveryWriteInOrder) {
    CMemoryFile file(ZVVariant::Monitor);
    // The mode does not restrict a memory file: it is opened for reading here and still takes
    // every write below.
    EXPECT_EQ(file.Open(CZVFile::kRead), 1);
    EXPECT_TRUE(file.IsOpen());
    Bytes expected;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(file.WriteInt(i), 1);
        const Bytes le = Le32(i);
        expected.insert(expected.end(), le.begin(), le.end());
    }
    ASSERT_EQ(file.WriteString(std::string(3000, 'm')), 1);
    // The count 3000 is 0x0BB8, low byte first.
    expected.insert(expected.end(), {0xB8, 0x0B, 0, 0});
    expected.insert(expected.end(), 3000, 'm');
    EXPECT_EQ(Image(file), expected);
    EXPECT_EQ(file.GetLength(), static_cast<int64_t>(expected.size()));
}

// The first differing field decides; equal versions are at least each other.
TEST(VersionComparisons, FieldByFieldInOrder) {
    using Five = std::array<uint16_t, 5>;
    using Three = std::array<uint16_t, 3>;
    const struct {
        Five record, wanted;
        bool atLeast;
    } fives[] = {
        {{4, 0, 1499, 0, 0}, {4, 0, 1499, 0, 0}, true},  {{4, 1, 0, 0, 0}, {4, 0, 1499, 9, 9}, true},
        {{4, 0, 1498, 9, 9}, {4, 0, 1499, 0, 0}, false}, {{5, 0, 0, 0, 0}, {4, 65535, 65535, 65535, 65535}, true},
        {{4, 0, 1499, 0, 1}, {4, 0, 1499, 0, 2}, false}, {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, true}};
    for (const auto& c : fives) EXPECT_EQ(IsVersionAtLeast(c.record, c.wanted), c.atLeast) << c.record[2];
    // A later field at its highest value cannot outweigh an earlier one: {2, 169, 65535} stays
    // below {2, 170, 0}.
    const struct {
        Three triple, wanted;
        bool atLeast;
    } threes[] = {{{2, 170, 0}, {2, 170, 0}, true},
                  {{2, 171, 0}, {2, 170, 65535}, true},
                  {{2, 169, 65535}, {2, 170, 0}, false},
                  {{1, 65535, 65535}, {2, 0, 0}, false},
                  {{65535, 0, 0}, {65534, 65535, 65535}, true}};
    for (const auto& c : threes) EXPECT_EQ(IsVersionAtLeast(c.triple, c.wanted), c.atLeast) << c.triple[0];
}

}  // namespace
