#include <sys/resource.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/filestamp.h"
#include "platform/program.h"
#include "sentinax/model/system.h"
#include "sentinax/model/systemstore.h"
#include "sentinax/record_edit.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

class HistoryFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        EditRecord(system, [&](CSystemRecord& record) {
            record.adapterName = "Brenvik: 01-23-45";
            record.airTemperature = 64;
        });
    }

    // A history record of `system`'s readings, stamped at midnight of the date.
    std::string Record(uint16_t year, uint16_t month, uint16_t day, int32_t air) {
        CSystem record;
        EditRecord(record, [&](CSystemRecord& record) {
            record.reportTime.Set(year, month, 0, day, 0, 0, 0, 0);
            record.airTemperature = air;
        });
        const std::string path = dir.File("one.rec");
        CZVFile file(path, ZVVariant::Monitor);
        EXPECT_TRUE(file.Open(CZVFile::kCreate) &&
                    WriteHistoryRecord(file, record.Snapshot(), record.Snapshot().reportTime) && file.Close());
        return testsupport::ReadFileText(path);
    }

    // The air temperature of every record of the history file, in order.
    std::vector<int32_t> Airs() {
        std::vector<int32_t> airs;
        CZVFile file(system.GetHistoryFileName(false), ZVVariant::Monitor);
        if (!file.Open(CZVFile::kRead)) return airs;
        CSystem record;
        while (record.LoadHistoryRecord(file)) airs.push_back(record.Snapshot().airTemperature);
        EXPECT_EQ(file.GetPosition(), file.GetLength()) << "a record was left half read";
        return airs;
    }

    testsupport::VirtualClock clock;  // local time 1 January 2010, 0:00
    testsupport::TempDir dir;
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    CSystem system;
};

TEST_F(HistoryFileTest, NamedAfterTheAdapterInTheProgramFolder) {
    const std::string folder = platform::GetProgramFolder();
    EXPECT_EQ(system.GetHistoryFileName(false), folder + "/Brenvik__01_23_45.LOG");
    EXPECT_EQ(system.GetHistoryFileName(true), folder + "/Brenvik__01_23_45.TMP");
    EditRecord(system, [&](CSystemRecord& record) { record.adapterName = "a\xE9/..\\b"; });
    EXPECT_EQ(system.GetHistoryFileName(false), folder + "/a_____b.LOG");
}

// Two systems whose adapter names give one file (as an older CONFIG.DAT may
// hold them) write it under one lock: the other's history work waits, and
// both records arrive.
TEST_F(HistoryFileTest, SystemsSharingAFileShareItsLock) {
    CSystem twin;
    EditRecord(twin, [&](CSystemRecord& record) {
        record.adapterName = "Brenvik: 01_23_45";
        record.airTemperature = 70;
    });
    ASSERT_EQ(twin.GetHistoryFileName(false), system.GetHistoryFileName(false));
    CSystem other;
    EditRecord(other, [&](CSystemRecord& record) { record.adapterName = "Brenvik: 99-99-99"; });
    {
        auto held = system.LockHistory();
        EXPECT_TRUE(IsHistoryHeld(twin));
        EXPECT_FALSE(IsHistoryHeld(other));
    }
    EXPECT_FALSE(IsHistoryHeld(twin));
    ASSERT_TRUE(system.AppendHistory());
    ASSERT_TRUE(twin.AppendHistory());
    EXPECT_EQ(Airs(), (std::vector<int32_t>{64, 70}));
}

// Systems sharing a file take turns at it as one system does: once the file
// is written, each record goes at its end, in the same file, every byte
// already there untouched (a rewrite would put a new file in its place).
TEST_F(HistoryFileTest, SystemsSharingAFileAppendInTurn) {
    CSystem twin;
    EditRecord(twin, [&](CSystemRecord& record) { record.adapterName = "Brenvik: 01_23_45"; });
    ASSERT_TRUE(system.AppendHistory());
    const std::string log = system.GetHistoryFileName(false);
    const size_t recordSize = Record(2010, 1, 1, 0).size();
    for (int32_t air = 80; air < 84; ++air) {
        CSystem& writer = air % 2 ? system : twin;
        EditRecord(writer, [&](CSystemRecord& record) { record.airTemperature = air; });
        const std::string before = testsupport::ReadFileText(log);
        const std::optional<platform::FileStamp> file = platform::StampOf(log);
        ASSERT_TRUE(writer.AppendHistory());
        const std::string after = testsupport::ReadFileText(log);
        EXPECT_EQ(after.substr(0, before.size()), before) << air;
        EXPECT_EQ(after.size(), before.size() + recordSize) << air;
        const std::optional<platform::FileStamp> appended = platform::StampOf(log);
        ASSERT_TRUE(file && appended);
        EXPECT_EQ(appended->inode, file->inode) << air << ": the file was replaced, not appended to";
    }
    EXPECT_EQ(Airs(), (std::vector<int32_t>{64, 80, 81, 82, 83}));
}

TEST_F(HistoryFileTest, FirstAppendCreatesTheFile) {
    ASSERT_TRUE(system.AppendHistory());
    EXPECT_EQ(Airs(), std::vector<int32_t>{64});
    EXPECT_FALSE(std::filesystem::exists(system.GetHistoryFileName(true)));
    EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 65; });
    ASSERT_TRUE(system.AppendHistory());
    EXPECT_EQ(Airs(), (std::vector<int32_t>{64, 65}));
}

// A whole history with nothing to drop, found at the program's first write
// to it (after a start), takes the new record at its end: the file stays
// the same file, which a reader that opened it before reads on into, and it
// holds byte for byte what a rewrite of the history would write.
TEST_F(HistoryFileTest, FirstWriteOfARunAppendsToAWholeHistory) {
    const std::string old = Record(2009, 12, 30, 1) + Record(2009, 12, 31, 2);
    const std::string log = system.GetHistoryFileName(false);
    testsupport::WriteFileText(log, old);
    CZVFile reader(log, ZVVariant::Monitor);
    ASSERT_TRUE(reader.Open(CZVFile::kRead));
    ASSERT_TRUE(system.AppendHistory());
    EXPECT_EQ(Airs(), (std::vector<int32_t>{1, 2, 64}));
    const std::string appended = testsupport::ReadFileText(log);
    std::string seen(appended.size(), '\0');
    ASSERT_TRUE(reader.Read(seen.data(), static_cast<int32_t>(seen.size())));
    EXPECT_EQ(seen, appended) << "the history was replaced, not added to";
    EXPECT_FALSE(std::filesystem::exists(system.GetHistoryFileName(true)));
    // A rewrite that keeps every record writes the same bytes.
    const std::string copy = dir.File("copy.LOG");
    testsupport::WriteFileText(copy, appended);
    ASSERT_TRUE(RewriteHistoryFile(
                    copy, dir.File("copy.TMP"), [](const CSystemRecord&) { return HistoryKeep::kWrite; },
                    [](CZVFile&) { return true; })
                    .written);
    EXPECT_EQ(testsupport::ReadFileText(copy), appended);
}

TEST_F(HistoryFileTest, RewriteDropsRecordsOfNinetyDaysOrMore) {
    testsupport::WriteFileText(system.GetHistoryFileName(false), Record(2009, 10, 2, 1) + Record(2009, 10, 3, 2) +
                                                                     Record(2009, 10, 4, 3) + Record(2009, 12, 31, 4) +
                                                                     Record(2010, 6, 1, 5));
    ASSERT_TRUE(system.AppendHistory());
    // 91 and 90 days go; 89 days, yesterday and a stamp ahead of the clock stay.
    EXPECT_EQ(Airs(), (std::vector<int32_t>{3, 4, 5, 64}));
    EXPECT_FALSE(std::filesystem::exists(system.GetHistoryFileName(true)));
}

// A reader that opened the history before a rewrite (a backup copying it)
// reads the old history whole: the rewrite never writes into that file.
TEST_F(HistoryFileTest, ReaderOfTheOldHistoryIsUndisturbedByTheRewrite) {
    const std::string old = Record(2009, 8, 1, 1) + Record(2009, 12, 31, 2);
    const std::string log = system.GetHistoryFileName(false);
    testsupport::WriteFileText(log, old);
    CZVFile reader(log, ZVVariant::Monitor);
    ASSERT_TRUE(reader.Open(CZVFile::kRead));
    ASSERT_TRUE(system.AppendHistory());
    std::string seen(old.size(), '\0');
    ASSERT_TRUE(reader.Read(seen.data(), static_cast<int32_t>(seen.size())));
    EXPECT_EQ(seen, old);
    uint8_t more = 0;
    EXPECT_FALSE(reader.ReadByte(more)) << "the old history ends where it did";
    EXPECT_EQ(Airs(), (std::vector<int32_t>{2, 64}));
}

// A damaged history goes on with the records read before the damage; the
// file as it was, with every record after the damage, is kept beside it,
// and the user is told where.
TEST_F(HistoryFileTest, DamagedHistoryKeepsWhatReadsAndKeepsTheOriginalAside) {
    const std::string kept = Record(2009, 12, 1, 7);
    std::string notADate = Record(2009, 12, 2, 8);
    notADate[6] = 13;  // month 13
    const std::string cut = Record(2009, 12, 3, 9);
    const std::string original = kept + notADate + cut.substr(0, cut.size() / 2);
    const std::string log = system.GetHistoryFileName(false);
    testsupport::WriteFileText(log, original);
    std::string notice;
    ASSERT_TRUE(system.AppendHistory(&notice));
    EXPECT_EQ(Airs(), (std::vector<int32_t>{7, 64}));
    EXPECT_EQ(testsupport::ReadFileText(log + ".BAD"), original);
    EXPECT_EQ(notice, "WARNING: The history file " + log + " was damaged. It has been kept as " + log +
                          ".BAD; the records read before the damage go on in " + log + ".");
    // The next record is appended; nothing more is told.
    ASSERT_TRUE(system.AppendHistory(&notice));
    EXPECT_EQ(notice, "");
    EXPECT_EQ(Airs(), (std::vector<int32_t>{7, 64, 64}));
}

TEST_F(HistoryFileTest, GarbageHistoryIsKeptAsideAndReplacedByTheNewRecord) {
    const std::string garbage(3000, '\xFF');
    const std::string log = system.GetHistoryFileName(false);
    testsupport::WriteFileText(log, garbage);
    ASSERT_TRUE(system.AppendHistory());
    EXPECT_EQ(Airs(), std::vector<int32_t>{64});
    EXPECT_EQ(testsupport::ReadFileText(log + ".BAD"), garbage);
}

// After the first write the records are added at the end of the file; a
// file that someone else changed since is read and rewritten whole instead,
// so that no record lands behind a torn one.
TEST_F(HistoryFileTest, ChangedHistoryIsRewrittenNotAppendedTo) {
    struct Case {
        const char* what;
        std::function<void(const std::string& log)> change;
    };
    const std::string old = Record(2009, 8, 1, 1);
    const std::string cut = Record(2009, 12, 3, 9);
    const Case cases[] = {
        {"replaced", [&](const std::string& log) { testsupport::WriteFileText(log, old + Record(2009, 12, 2, 8)); }},
        {"grown by half a record",
         [&](const std::string& log) {
             std::ofstream(log, std::ios::binary | std::ios::app) << cut.substr(0, cut.size() / 2);
         }},
        {"cut", [&](const std::string& log) { std::filesystem::resize_file(log, 10); }},
    };
    const std::vector<std::vector<int32_t>> expected = {{8, 65}, {64, 65}, {65}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        std::filesystem::remove(system.GetHistoryFileName(false));
        EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 64; });
        ASSERT_TRUE(system.AppendHistory());
        cases[i].change(system.GetHistoryFileName(false));
        EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 65; });
        ASSERT_TRUE(system.AppendHistory());
        EXPECT_EQ(Airs(), expected[i]);
    }
}

// Between rewrites a record may outlive the kept days by up to a day; the
// first record past that rewrites the history without it.
TEST_F(HistoryFileTest, AppendedHistoryIsRewrittenOnceARecordIsADayPastTheKeptDays) {
    ASSERT_TRUE(system.AppendHistory());
    clock.SetLocalTime({2010, 4, 0, 1, 0, 0, 0, 0});  // 90 days on
    EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 65; });
    ASSERT_TRUE(system.AppendHistory());
    EXPECT_EQ(Airs(), (std::vector<int32_t>{64, 65}));
    clock.SetLocalTime({2010, 4, 0, 2, 0, 0, 0, 0});  // 91 days on
    EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 66; });
    ASSERT_TRUE(system.AppendHistory());
    EXPECT_EQ(Airs(), (std::vector<int32_t>{65, 66}));
    EXPECT_FALSE(std::filesystem::exists(system.GetHistoryFileName(true)));
}

// The file size limit makes the write of the new record fail after the old
// records were copied back.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limited = m_previous;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int);
};

TEST_F(HistoryFileTest, FailedRewriteLeavesTheOldHistory) {
    // The record of 91 days has the history rewritten; the limit stops the rewrite's last record.
    const std::string old = Record(2009, 10, 2, 0) + Record(2009, 12, 30, 1) + Record(2009, 12, 31, 2);
    const std::string log = system.GetHistoryFileName(false);
    testsupport::WriteFileText(log, old);
    {
        FileSizeLimit limit(old.size() - 10);
        EXPECT_FALSE(system.AppendHistory());
    }
    EXPECT_EQ(testsupport::ReadFileText(log), old);
    EXPECT_FALSE(std::filesystem::exists(system.GetHistoryFileName(true)));
}

TEST_F(HistoryFileTest, FailedAppendLeavesTheHistoryAsItWas) {
    ASSERT_TRUE(system.AppendHistory());
    const std::string log = system.GetHistoryFileName(false);
    const std::string before = testsupport::ReadFileText(log);
    EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 65; });
    {
        FileSizeLimit limit(before.size() + 10);
        EXPECT_FALSE(system.AppendHistory());
    }
    EXPECT_EQ(testsupport::ReadFileText(log), before);
    EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 66; });
    ASSERT_TRUE(system.AppendHistory());
    EXPECT_EQ(Airs(), (std::vector<int32_t>{64, 66}));
}

// A write that fails for one of the systems sharing a file leaves the file
// as it was, whether it was an append (which takes back only its own bytes)
// or a rewrite: every record the other system wrote stays, and the next
// record goes on after them.
TEST_F(HistoryFileTest, FailedWriteOfASharingSystemKeepsTheOthersRecords) {
    struct Case {
        const char* what;
        std::function<void(const std::string& log)> before;
    };
    const Case cases[] = {
        {"an append", [](const std::string&) {}},
        // A file changed since the last write is rewritten, not appended to.
        {"a rewrite",
         [](const std::string& log) {
             std::filesystem::last_write_time(log, std::filesystem::last_write_time(log) + std::chrono::seconds(1));
         }},
    };
    CSystem twin;
    EditRecord(twin, [&](CSystemRecord& record) { record.adapterName = "Brenvik: 01_23_45"; });
    const std::string log = system.GetHistoryFileName(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(log);
        for (const auto& [writer, air] : {std::pair<CSystem*, int32_t>{&system, 64}, {&twin, 70}, {&system, 65}}) {
            EditRecord(*writer, [temperature = air](CSystemRecord& record) { record.airTemperature = temperature; });
            ASSERT_TRUE(writer->AppendHistory());
        }
        c.before(log);
        const std::string before = testsupport::ReadFileText(log);
        EditRecord(twin, [&](CSystemRecord& record) { record.airTemperature = 71; });
        {
            FileSizeLimit limit(before.size() + 10);
            EXPECT_FALSE(twin.AppendHistory());
        }
        EXPECT_EQ(testsupport::ReadFileText(log), before);
        EXPECT_FALSE(std::filesystem::exists(system.GetHistoryFileName(true)));
        EditRecord(system, [&](CSystemRecord& record) { record.airTemperature = 66; });
        ASSERT_TRUE(system.AppendHistory());
        EXPECT_EQ(Airs(), (std::vector<int32_t>{64, 70, 65, 66}));
    }
}

TEST_F(HistoryFileTest, FailedFirstWriteLeavesNoFile) {
    {
        FileSizeLimit limit(10);
        EXPECT_FALSE(system.AppendHistory());
    }
    EXPECT_FALSE(std::filesystem::exists(system.GetHistoryFileName(false)));
}

}  // namespace
