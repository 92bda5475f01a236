/*
 * Checks the stored form of a system's settings and history records against byte strings built by
 * hand. Writing tests run the save code on a temporary file and compare its bytes with an image;
 * reading tests put an image into a file, load it and compare the fields. FillSettings and
 * SettingsImage state the same record twice, as do FillHistory and HistoryImage, so a changed
 * value or layout has to be changed in both. Older layouts and damaged input are built with the
 * same byte builder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "sentinax/model/system.h"
#include "sentinax/record_edit.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

// Stored bytes, built field by field as the records lay them out.
class RecordBytes {
public:
    // Appends the low 32 bits, lowest byte first: 0x402 becomes 02 04 00 00 and -1 becomes FF FF
    // FF FF. The 64-bit parameter lets signed values and unsigned ones such as 0xFFFFFFF0 pass
    // unchanged.
    RecordBytes& Int(int64_t value) {
        for (int i = 0; i < 4; ++i) m_data += static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xFF);
        return *this;
    }
    RecordBytes& Ints(std::initializer_list<int64_t> values) {
        for (int64_t value : values) Int(value);
        return *this;
    }
    // A byte count and then the text with no terminator: "pw" takes six bytes, 02 00 00 00 and the
    // two letters. An empty text is just a zero count.
    RecordBytes& Str(const std::string& text) {
        Int(static_cast<int64_t>(text.size()));
        m_data += text;
        return *this;
    }
    // Low byte first, so the year 2009 (0x07D9) becomes D9 07.
    RecordBytes& Short(uint16_t value) {
        m_data += static_cast<char>(value & 0xFF);
        m_data += static_cast<char>(value >> 8);
        return *this;
    }
    // year, month, weekday, day, hour, minute, second, milliseconds
    RecordBytes& Time(uint16_t year, uint16_t month, uint16_t weekday, uint16_t day, uint16_t hour = 0,
                      uint16_t minute = 0, uint16_t second = 0, uint16_t ms = 0) {
        for (uint16_t v : {year, month, weekday, day, hour, minute, second, ms}) Short(v);
        return *this;
    }
    // Adds no count, so it can join whole records or supply text that does not match the count
    // before it.
    RecordBytes& Raw(const std::string& bytes) {
        m_data += bytes;
        return *this;
    }
    const std::string& str() const { return m_data; }

private:
    std::string m_data;
};

class RecordTest : public ::testing::Test {
protected:
    std::string Path() const { return dir.File("record.dat"); }

    // Runs `write` on a file created at Path() and answers its bytes.
    template <typename Write>
    std::string Written(Write write) {
        // Starts from a newly created file and closes it before reading, so the answer is what
        // `write` stored and nothing else.
        CZVFile file(Path(), ZVVariant::Monitor);
        EXPECT_TRUE(file.Open(CZVFile::kCreate));
        EXPECT_TRUE(write(file));
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFileText(Path());
    }

    // The reference stays good until the next call, which replaces the reader. The file is opened
    // anew, so reading starts at the first byte.
    CZVFile& OpenForReading(const std::string& bytes) {
        testsupport::WriteFileText(Path(), bytes);
        reader = std::make_unique<CZVFile>(Path(), ZVVariant::Monitor);
        EXPECT_TRUE(reader->Open(CZVFile::kRead));
        return *reader;
    }

    testsupport::VirtualClock clock;
    // Declared before the reader, so it is destroyed after it: the file is closed by the time the
    // folder goes.
    testsupport::TempDir dir;
    std::unique_ptr<CZVFile> reader;
};

// Every settings field set to a value unlike its default.
void FillSettings(CSystemRecord& s) {
    s.name = "Smith";
    s.adapterName = "Brenvik: 01-02-03";
    s.password = "pw";
    s.notes = "gate code 12";
    s.emailList = {"a@x.com", "b@y.org"};
    // These flags are 1 when a record does not store them, while chlorinator, chemistry and heat
    // pump are 0, so each is set to the opposite here and a field skipped by the reader would
    // show.
    s.notifySystemErrors = 0;
    s.notifyPumpErrors = 0;
    s.notifyChlorinator = 1;
    s.notifyFreeze = 0;
    s.address = "1 Elm Rd.";
    s.city = "Dover";
    s.reservedText = "r";
    s.zip = "DE 19901";
    s.phone = "555-0100";
    s.includeDefaultEmail = 0;
    s.notifyChemistry = 1;
    s.notifyHeatPump = 1;
    s.adapterVersion = "5.2 Build 738";
    s.majorVersion = 5;
}

RecordBytes SettingsImage() {
    RecordBytes b;
    // The values are spelled out again rather than taken from a filled record, so two fields
    // swapped in the layout cannot cancel out.
    b.Str("Smith").Str("Brenvik: 01-02-03").Str("pw").Str("gate code 12");
    // The recipients are a count followed by that many strings.
    b.Int(2).Str("a@x.com").Str("b@y.org");
    // System errors, pump errors, chlorinator and freeze, in that order.
    b.Ints({0, 0, 1, 0});
    b.Str("1 Elm Rd.").Str("Dover").Str("r").Str("DE 19901").Str("555-0100");
    // The default recipients' flag, then chemistry and heat pump, the adapter version text and the
    // major version.
    b.Int(0).Ints({1, 1}).Str("5.2 Build 738").Int(5);
    return b;
}

TEST_F(RecordTest, SettingsRecordIsWrittenInItsLayout) {
    CSystem system;
    EditRecord(system, FillSettings);
    EXPECT_EQ(Written([&](CZVFile& f) { return system.SaveSettings(f); }), SettingsImage().str());
}

TEST_F(RecordTest, SettingsRecordReadsBackEveryField) {
    CSystem system;
    // A settings record carries no version of its own, so the caller passes it; a history record
    // starts with one.
    ASSERT_TRUE(system.LoadSettings(OpenForReading(SettingsImage().str()), 345));
    const CSystemRecord loaded = system.Snapshot();
    CSystemRecord expected;
    FillSettings(expected);
    EXPECT_EQ(loaded.name, expected.name);
    EXPECT_EQ(loaded.adapterName, expected.adapterName);
    EXPECT_EQ(loaded.password, expected.password);
    EXPECT_EQ(loaded.notes, expected.notes);
    EXPECT_EQ(loaded.emailList, expected.emailList);
    EXPECT_EQ(loaded.notifySystemErrors, 0);
    EXPECT_EQ(loaded.notifyPumpErrors, 0);
    EXPECT_EQ(loaded.notifyChlorinator, 1);
    EXPECT_EQ(loaded.notifyFreeze, 0);
    EXPECT_EQ(loaded.address, expected.address);
    EXPECT_EQ(loaded.city, expected.city);
    EXPECT_EQ(loaded.reservedText, expected.reservedText);
    EXPECT_EQ(loaded.zip, expected.zip);
    EXPECT_EQ(loaded.phone, expected.phone);
    EXPECT_EQ(loaded.includeDefaultEmail, 0);
    EXPECT_EQ(loaded.notifyChemistry, 1);
    EXPECT_EQ(loaded.notifyHeatPump, 1);
    EXPECT_EQ(loaded.adapterVersion, expected.adapterVersion);
    EXPECT_EQ(loaded.majorVersion, 5);
}

TEST_F(RecordTest, OldSettingsRecordsReadOnlyTheirFields) {
    struct Case {
        int32_t version;
        RecordBytes record;
        std::vector<std::string> emails;
        int32_t notifyFreeze;
        const char* city;
        int32_t notifyHeatPump;
    };
    // Version 130 has three strings; 132 adds the notes and the recipients; 141 adds four flags
    // and five address strings. The other columns are the values expected after loading, defaults
    // where the record stores nothing.
    const Case cases[] = {
        {130, RecordBytes().Str("N").Str("A").Str("P"), {}, 1, "", 0},
        {132, RecordBytes().Str("N").Str("A").Str("P").Str("x").Int(1).Str("m@x"), {"m@x"}, 1, "", 0},
        {141,
         RecordBytes()
             .Str("N")
             .Str("A")
             .Str("P")
             .Str("x")
             .Int(0)
             .Ints({1, 1, 1, 0})
             .Str("a")
             .Str("C")
             .Str("")
             .Str("z")
             .Str("p"),
         {},
         0,
         "C",
         0},
    };
    for (const Case& c : cases) {
        CSystem loaded;
        // The load has to replace this list even for version 130, whose record has no recipients
        // at all.
        EditRecord(loaded, [](CSystemRecord& record) { record.emailList = {"left over"}; });
        // The extra bytes let a reader that takes too much succeed, so that only the position
        // check below catches it.
        CZVFile& file = OpenForReading(c.record.str() + "trailing");
        ASSERT_TRUE(loaded.LoadSettings(file, c.version)) << c.version;
        const CSystemRecord system = loaded.Snapshot();
        EXPECT_EQ(system.name, "N");
        EXPECT_EQ(system.adapterName, "A");
        EXPECT_EQ(system.password, "P");
        EXPECT_EQ(system.emailList, c.emails) << c.version;
        EXPECT_EQ(system.notifySystemErrors, 1);
        EXPECT_EQ(system.notifyPumpErrors, 1);
        // Just the 141 record among these cases stores this flag, as 1; the older two leave it at
        // 0.
        EXPECT_EQ(system.notifyChlorinator, c.version >= 133 ? 1 : 0);
        EXPECT_EQ(system.notifyFreeze, c.notifyFreeze) << c.version;
        EXPECT_EQ(system.city, c.city);
        EXPECT_EQ(system.notifyHeatPump, c.notifyHeatPump);
        EXPECT_EQ(system.notifyChemistry, 0);
        EXPECT_EQ(system.includeDefaultEmail, 1);
        // The reader must stop right after the last field of its version: the 130 record is three
        // strings of five bytes, so position 15.
        EXPECT_EQ(file.GetPosition(), static_cast<int64_t>(c.record.str().size())) << c.version;
    }
}

TEST_F(RecordTest, DamagedSettingsRecordFails) {
    const std::string whole = SettingsImage().str();
    // The first cut takes one byte off the major version, and the second leaves the count and
    // "Smi" of "Smith". Counts must be checked against what the file holds: 0xFFFFFFF0 is the
    // UTF-16 mark in the top bit with 0x7FFFFFF0 below it. An empty file has to fail too.
    const std::string cases[] = {
        whole.substr(0, whole.size() - 1),  // truncated in the last field
        whole.substr(0, 7),                 // truncated inside the first string
        // a recipient count far beyond what the file holds
        RecordBytes().Str("N").Str("A").Str("P").Str("x").Int(0x7FFFFFFF).Str("m").str(),
        RecordBytes().Str("N").Str("A").Str("P").Str("x").Int(-1).str(),
        // a string count beyond the file, with and without the UTF-16 mark
        RecordBytes().Int(0x7FFFFFF0).Raw("abc").str(),
        RecordBytes().Int(0xFFFFFFF0).Raw("abc").str(),
        std::string(),
    };
    for (const std::string& bytes : cases) {
        CSystem system;
        EXPECT_FALSE(system.LoadSettings(OpenForReading(bytes), 345)) << bytes.size();
    }
}

TEST_F(RecordTest, Utf16TextInSettingsBecomesWindows1252) {
    RecordBytes b;
    // The top bit marks UTF-16 text and the rest counts bytes, not characters: 6 for three
    // characters. The explicit length is needed because the literal holds zero bytes, at which a
    // plain conversion would stop.
    b.Int(0x80000000 | 6).Raw(std::string("M\0\xFC\0r\0", 6)).Str("A").Str("P");
    CSystem system;
    ASSERT_TRUE(system.LoadSettings(OpenForReading(b.str()), 130));
    // U+00FC becomes the single byte FC.
    EXPECT_EQ(system.Snapshot().name, "M\xFCr");
}

// Every history field set to a value unlike its default.
void FillHistory(CSystem& system) {
    EditRecord(system, [](CSystemRecord& s) {
        s.reportTime.Set(2009, 12, 3, 24, 13, 45, 30, 250);
        s.airTemperature = 71;
        s.notifyChlorinator = 0;
        s.equipmentFlags = 0x8FF0;
        s.spaSideRemote = 1;
        s.poolPump = 1;
        s.poolSetPoint = 82;
        s.poolTemperature = 79;
        s.poolHeatMode = 3;
        s.poolHeatModeText = "Heater";
        s.poolChlorineOutput = 50;
        s.spaPump = 0;
        s.spaSetPoint = 102;
        s.spaTemperature = 98;
        s.spaHeatMode = 1;
        s.spaHeatModeText = "Solar Only";
        s.spaChlorineOutput = 20;
        s.chlorinatorPresent = 1;
        s.chlorinatorStatus = 1;
        s.chlorinatorErrors = 0x402;
        s.saltLevel = 64;
        s.lightsTotal = 6;
        s.lightsOn = 2;
        s.status = 3;
        s.poolHeatStatus = 2;
        s.spaHeatStatus = 1;
        s.phValue = 745;
        s.orpValue = 680;
        s.saturationIndex = -12;
        s.chemistryValue4 = 9;
        s.acidTankLevel = 4;
        s.chlorineTankLevel = 5;
    });
    // The warning is added between the two alarms, so only a writer that puts alarms first gives
    // the image's order 0 2, 7 9, 1 10.
    system.AddAlarm(0, 2);   // mailed
    system.AddAlarm(1, 10);  // not mailed: a warning
    system.AddAlarm(7, 9);   // mailed
}

// The fields after the alarm entries, up to `status`.
RecordBytes& HistoryCommonTail(RecordBytes& b) {
    // Equipment flags, spa-side remote, then the pool's pump, set point, temperature, heat mode,
    // heat mode text and chlorine output.
    b.Int(0x8FF0).Ints({1, 1, 82, 79, 3}).Str("Heater").Int(50);
    // The spa's fields follow in the same order as the pool's.
    b.Ints({0, 102, 98, 1}).Str("Solar Only").Int(20);
    // Chlorinator presence, status and errors, salt level, lights in total and lit, then the
    // status. It returns the builder it was given, so a caller may keep appending.
    return b.Ints({1, 1, 0x402, 64, 6, 2, 3});
}

RecordBytes HistoryImage() {
    RecordBytes b;
    // The record opens with its layout version, which tells the reader which fields follow, then
    // the 16-byte time and the air temperature.
    b.Int(348).Time(2009, 12, 3, 24, 13, 45, 30, 250).Int(71);
    b.Int(3).Ints({0, 2, 7, 9, 1, 10});  // alarms first, then warnings
    HistoryCommonTail(b);
    // Pool and spa heat status, pH, ORP, saturation index, chemistryValue4 and the acid and
    // chlorine tank levels. Records of versions 134 and 140 end before these.
    return b.Ints({2, 1, 745, 680, -12, 9, 4, 5});
}

TEST_F(RecordTest, HistoryRecordIsWrittenInItsLayout) {
    CSystem system;
    FillHistory(system);
    // The writer takes the time as a separate argument; passing the report time makes the result
    // independent of the clock.
    const CSystemRecord record = system.Snapshot();
    EXPECT_EQ(Written([&](CZVFile& f) { return WriteHistoryRecord(f, record, record.reportTime); }),
              HistoryImage().str());
}

// The record a refresh appends to the system's history carries the time it was written.
TEST_F(RecordTest, HistoryRecordStampedNowCarriesTheClockTime) {
    // Set before the append, so that the history file is made in the test's folder.
    testsupport::ScopedEnv data{"ZAVORO_DATA_DIR", dir.Path().c_str()};
    CSystem system;
    FillHistory(system);
    EditRecord(system, [](CSystemRecord& record) { record.adapterName = "Brenvik: 01-23-45"; });
    ASSERT_TRUE(system.AppendHistory());
    // Bytes 0 to 3 are the version and the next 16 the time. FillHistory set a report time in
    // 2009, so a record carrying that one would not match.
    const std::string bytes = testsupport::ReadFileText(system.GetHistoryFileName(false));
    // The virtual clock's Friday 1 January 2010, 0:00.
    EXPECT_EQ(bytes.substr(4, 16), RecordBytes().Time(2010, 1, 5, 1).str());
}

TEST_F(RecordTest, HistoryRecordReadsBackEveryField) {
    CSystem system;
    // A warning left from before must be gone after the load, not kept beside the entries read.
    EditRecord(system, [](CSystemRecord& record) { record.warnings.emplace_back(1, 1); });
    ASSERT_TRUE(system.LoadHistoryRecord(OpenForReading(HistoryImage().str())));
    const CSystemRecord loaded = system.Snapshot();
    CSystem filled;
    FillHistory(filled);
    const CSystemRecord expected = filled.Snapshot();
    EXPECT_TRUE(loaded.reportTime == expected.reportTime);
    // Entries all come back as alarms, in stored order, so the warning 1 10 stands last.
    EXPECT_EQ(loaded.airTemperature, 71);
    // The split into alarms and warnings is not stored.
    EXPECT_EQ(loaded.alarms, (std::vector<CSystemError>{{0, 2}, {7, 9}, {1, 10}}));
    EXPECT_TRUE(loaded.warnings.empty());
    EXPECT_EQ(loaded.equipmentFlags, 0x8FF0u);
    EXPECT_EQ(loaded.poolHeatModeText, "Heater");
    EXPECT_EQ(loaded.spaHeatModeText, "Solar Only");
    // Compares the plain numbers through member pointers. A numeric field added to the history
    // record is checked here only once it is listed.
    for (int32_t CSystemRecord::*field :
         {&CSystemRecord::spaSideRemote,     &CSystemRecord::poolPump,          &CSystemRecord::poolSetPoint,
          &CSystemRecord::poolTemperature,   &CSystemRecord::poolHeatMode,      &CSystemRecord::poolChlorineOutput,
          &CSystemRecord::spaPump,           &CSystemRecord::spaSetPoint,       &CSystemRecord::spaTemperature,
          &CSystemRecord::spaHeatMode,       &CSystemRecord::spaChlorineOutput, &CSystemRecord::chlorinatorPresent,
          &CSystemRecord::chlorinatorStatus, &CSystemRecord::chlorinatorErrors, &CSystemRecord::saltLevel,
          &CSystemRecord::lightsTotal,       &CSystemRecord::lightsOn,          &CSystemRecord::status,
          &CSystemRecord::poolHeatStatus,    &CSystemRecord::spaHeatStatus,     &CSystemRecord::phValue,
          &CSystemRecord::orpValue,          &CSystemRecord::saturationIndex,   &CSystemRecord::chemistryValue4,
          &CSystemRecord::acidTankLevel,     &CSystemRecord::chlorineTankLevel})
        EXPECT_EQ(loaded.*field, expected.*field);
}

TEST_F(RecordTest, HistoryFileOfSeveralVersionsReadsRecordByRecord) {
    RecordBytes b;
    // Version 134: the entries are texts, skipped; no heat status, no chemistry.
    b.Int(134).Time(2009, 10, 4, 1).Int(60).Int(2).Str("Air Sensor").Str("");
    HistoryCommonTail(b);
    // Version 140: entry pairs; still no heat status.
    b.Int(140).Time(2009, 11, 0, 1).Int(61).Int(1).Ints({2, 0});
    HistoryCommonTail(b);
    b.Raw(HistoryImage().str());

    // The three records stand back to back and share this one file position. Each load must end
    // exactly where its record does, or the next would take its version from the wrong bytes.
    CZVFile& file = OpenForReading(b.str());
    CSystem system;
    ASSERT_TRUE(system.LoadHistoryRecord(file));
    EXPECT_EQ(system.Snapshot().airTemperature, 60);
    EXPECT_EQ(system.Snapshot().reportTime.GetMonth(), 10);
    // Two text entries were stored, but they name no error pair and so add no alarm.
    EXPECT_TRUE(system.Snapshot().alarms.empty());
    EXPECT_EQ(system.Snapshot().status, 3);
    // Not stored in version 134, so it stays 0.
    EXPECT_EQ(system.Snapshot().poolHeatStatus, 0);

    ASSERT_TRUE(system.LoadHistoryRecord(file));
    EXPECT_EQ(system.Snapshot().airTemperature, 61);
    // From version 140 on, the single entry 2 0 is read as a pair of numbers.
    EXPECT_EQ(system.Snapshot().alarms, (std::vector<CSystemError>{{2, 0}}));
    EXPECT_EQ(system.Snapshot().lightsOn, 2);
    EXPECT_EQ(system.Snapshot().phValue, 0);

    ASSERT_TRUE(system.LoadHistoryRecord(file));
    // Fields stored in the third record alone are now filled, which shows that the layout is
    // chosen anew for each record.
    EXPECT_EQ(system.Snapshot().phValue, 745);
    EXPECT_EQ(system.Snapshot().spaHeatStatus, 1);
    // The end of the file is reported as a failed load, so a caller can read until one fails.
    EXPECT_FALSE(system.LoadHistoryRecord(file));
}

TEST_F(RecordTest, DamagedHistoryRecordFails) {
    const std::string whole = HistoryImage().str();
    RecordBytes hugeCount;
    // Claims 0x7FFFFFFF entry pairs but holds one.
    hugeCount.Int(348).Time(2010, 1, 5, 1).Int(70).Int(0x7FFFFFFF).Ints({0, 1});
    RecordBytes hugeOldCount;
    // Version 100 has text entries, so this puts a negative count through the older path.
    hugeOldCount.Int(100).Time(2010, 1, 5, 1).Int(70).Int(-1).Str("x");
    RecordBytes hugeText;
    // No entries, then the six numbers from equipment flags to pool heat mode, so that the huge
    // count lands on the pool's heat mode text.
    hugeText.Int(348).Time(2010, 1, 5, 1).Int(70).Int(0).Ints({0, 0, 0, 0, 0, 0}).Int(0x7FFFFFFF);
    // The cut at 10 leaves the version and six of the time's 16 bytes.
    const std::string cases[] = {
        whole.substr(0, whole.size() - 1), whole.substr(0, 10), hugeCount.str(), hugeOldCount.str(), hugeText.str(),
    };
    for (const std::string& bytes : cases) {
        CSystem system;
        EXPECT_FALSE(system.LoadHistoryRecord(OpenForReading(bytes))) << bytes.size();
        // A failed load may leave entries it had already read, at most the three the whole record
        // holds; a huge count must not size the list.
        EXPECT_LE(system.Snapshot().alarms.size(), 3u);
    }
}

}  // namespace
