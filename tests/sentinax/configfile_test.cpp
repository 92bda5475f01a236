/*
 * Checks how the monitor's configuration is saved, loaded, rescued when damaged and fitted to the
 * screens. SaveConfig writes window placement, column widths, systems and mail settings to one
 * file, and LoadConfig reads them back into a CMonitorConfig and a CEmailServer. The tests either
 * go through both or write file images by hand to get old layouts and damage. On damage LoadConfig
 * returns false but still fills in the systems it could read and the name of the copy it kept,
 * from which DamagedConfigText makes its message.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "sentinax/model/configfile.h"
#include "sentinax/model/emailserver.h"
#include "sentinax/record_edit.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

// Fails each lookup at once, so the mail server objects here work without a network.
class NoDns final : public CMxResolver {
public:
    bool QueryMx(const std::string&, std::vector<std::string>&, int& error) override {
        error = 1;
        return false;
    }
};

// Little-endian file images built by hand.
class Image {
public:
    // Goes through uint32_t so that shifting a negative value is well defined: -1 becomes four FF
    // bytes. Like the other builders it returns the image itself, which lets a file be written as
    // one chain.
    Image& Int(int32_t value) {
        for (int i = 0; i < 4; ++i) m_bytes += static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
        return *this;
    }
    // Texts are stored as a length and then the bytes, without a terminating zero.
    Image& Text(const std::string& text) {
        Int(static_cast<int32_t>(text.size()));
        m_bytes += text;
        return *this;
    }
    Image& Raw(const std::string& bytes) {
        m_bytes += bytes;
        return *this;
    }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

class ConfigFileTest : public ::testing::Test {
protected:
    ConfigFileTest() {
        config.left = 10;
        config.top = 20;
        config.width = 800;
        config.height = 600;
        config.columnWidths = {50, 60, 70};
        // Zero differs from the 1 that a file without this field loads as, so the round trip
        // proves that the value was really read.
        config.backupReminder = 0;
        for (const char* name : {"Pool One", "Pool Two"}) {
            auto system = std::make_shared<CSystem>();
            EditRecord(*system, [&](CSystemRecord& record) {
                record.name = name;
                record.adapterName = std::string("Brenvik: ") + name;
                record.password = "secret";
            });
            config.systems.push_back(system);
        }
        email.SetSmtpServer("mail.example.com");
        email.SetSenderAddress("monitor@example.com");
        email.SetPassword("pw");
        email.SetDefaultRecipient("boss@example.com");
    }

    // A settings record in the layout of an older version, by hand.
    static std::string OldRecord(int32_t version) {
        // Each step adds the fields that came with that version, and the order is the order in the
        // file. Version 129 gets just the three texts, while 144 gets all the blocks. The count
        // before "a@x" is the number of mail addresses.
        Image record;
        record.Text("Old").Text("Brenvik: 01-02-03").Text("pw");
        if (version >= 131) record.Text("notes");
        if (version >= 132) record.Int(1).Text("a@x");
        if (version >= 133) record.Int(1).Int(1).Int(0).Int(1);
        if (version >= 141) record.Text("street").Text("city").Text("").Text("12345").Text("555");
        if (version >= 144) record.Int(1);
        return record.str();
    }

    // One system's settings record as the model writes it.
    std::string SystemRecord(CSystem& system) {
        // This path hides the fixture's own, so the record goes to a separate file and CONFIG.DAT
        // is left alone.
        const std::string path = dir.File("record");
        CZVFile file(path, ZVVariant::Monitor);
        // The calls run from left to right and stop at the first failure. The file must be closed
        // before it is read back, or bytes still held in a buffer could be missing.
        EXPECT_TRUE(file.Open(CZVFile::kCreate) && system.SaveSettings(file) && file.Close());
        return testsupport::ReadFileText(path);
    }

    testsupport::VirtualClock clock;
    testsupport::TempDir dir;
    std::string path = dir.File("CONFIG.DAT");
    CMonitorConfig config;
    CEmailServer email{std::make_unique<NoDns>()};
};

TEST_F(ConfigFileTest, RoundTripKeepsEverythingAndHidesTheFile) {
    ASSERT_TRUE(SaveConfig(path, config, email));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the file holds passwords";
    // Saving goes through a temporary file with this ending, and none may remain after a save that
    // worked.
    EXPECT_FALSE(std::filesystem::exists(path + ".new"));

    CMonitorConfig loaded;
    CEmailServer other{std::make_unique<NoDns>()};
    ASSERT_TRUE(LoadConfig(path, loaded, other));
    EXPECT_TRUE(loaded.placementRead);
    EXPECT_FALSE(loaded.OpenMaximised());
    EXPECT_EQ(loaded.left, 10);
    EXPECT_EQ(loaded.top, 20);
    EXPECT_EQ(loaded.width, 800);
    EXPECT_EQ(loaded.height, 600);
    EXPECT_EQ(loaded.columnWidths, config.columnWidths);
    ASSERT_EQ(loaded.systems.size(), 2u);
    EXPECT_EQ(loaded.systems[1]->Snapshot().name, "Pool Two");
    EXPECT_EQ(loaded.systems[1]->Snapshot().password, "secret");
    EXPECT_EQ(loaded.backupReminder, 0);
    EXPECT_EQ(other.GetSmtpServer(), "mail.example.com");
    EXPECT_EQ(other.GetSenderAddress(), "monitor@example.com");
    EXPECT_EQ(other.GetPassword(), "pw");
    EXPECT_EQ(other.GetDefaultRecipient(), "boss@example.com");

    // Saving what was loaded gives the same bytes: the place does not creep.
    const std::string first = testsupport::ReadFileText(path);
    // Comparing bytes also covers the fields not checked one by one above.
    ASSERT_TRUE(SaveConfig(path, loaded, other));
    EXPECT_EQ(testsupport::ReadFileText(path), first);
}

// Fields a version lacks must take their defaults without shifting the ones after them. Without a
// placement the window opens maximised, without a recipient it is empty, and without a reminder
// the value is 1. The 143 and 144 cases differ in their tails: just the later one carries
// recipient and reminder.
TEST_F(ConfigFileTest, OlderVersionsHoldFewerFields) {
    const struct {
        int32_t version;
        std::string tail;
        bool placement;
        std::string recipient;
        int32_t reminder;
    } cases[] = {
        {129, "", false, "", 1},
        {131, "", true, "", 1},
        {143, Image().Text("smtp").Text("from@x").Text("pw").str(), true, "", 1},
        {144, Image().Text("smtp").Text("from@x").Text("pw").Text("to@x").Int(0).str(), true, "to@x", 0},
    };
    for (const auto& c : cases) {
        Image image;
        image.Int(c.version);
        // Left 1, top 2, width 300, height 400, then one column of width 99.
        if (c.placement) image.Int(1).Int(2).Int(300).Int(400).Int(1).Int(99);
        image.Int(1).Raw(OldRecord(c.version)).Raw(c.tail);
        testsupport::WriteFileText(path, image.str());
        CMonitorConfig loaded;
        CEmailServer mail{std::make_unique<NoDns>()};
        ASSERT_TRUE(LoadConfig(path, loaded, mail)) << c.version;
        EXPECT_EQ(loaded.placementRead, c.placement) << c.version;
        EXPECT_EQ(loaded.OpenMaximised(), !c.placement) << c.version;
        ASSERT_EQ(loaded.systems.size(), 1u) << c.version;
        EXPECT_EQ(loaded.systems[0]->Snapshot().name, "Old");
        EXPECT_EQ(mail.GetDefaultRecipient(), c.recipient) << c.version;
        EXPECT_EQ(loaded.backupReminder, c.reminder) << c.version;
    }
}

TEST_F(ConfigFileTest, PlacementNoScreenShowsOpensMaximisedWithDefaultWidths) {
    const struct {
        int32_t left, top, width, height;
        // The limits are exact: -50 is still accepted for left and top, while a top of -51 is not.
        // A width or height of 0 is refused, and 1 is enough.
        bool odd;
    } cases[] = {{0, 0, 800, 600, false},  {-50, -50, 1, 1, false}, {-32000, -32000, 160, 28, true},
                 {0, -51, 800, 600, true}, {0, 0, 0, 600, true},    {0, 0, 800, 0, true}};
    for (const auto& c : cases) {
        config.left = c.left;
        config.top = c.top;
        config.width = c.width;
        config.height = c.height;
        ASSERT_TRUE(SaveConfig(path, config, email));
        CMonitorConfig loaded;
        ASSERT_TRUE(LoadConfig(path, loaded, email));
        EXPECT_EQ(loaded.UseDefaultColumnWidths(), c.odd) << c.left << "," << c.top;
        EXPECT_EQ(loaded.OpenMaximised(), c.odd);
    }
}

// A stored place is fitted to the screens present: a size no screen holds
// (which would make a window larger than memory) shrinks to the screen, and
// a place on a screen that is gone moves onto the first one.
TEST_F(ConfigFileTest, StoredPlacesFitTheScreensPresent) {
    // The second screen begins where the first ends and is 16 lower in height, so the two can be
    // told apart in both directions. Areas are given as left, top, width, height.
    const std::vector<CScreenArea> screens = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1024}};
    const struct {
        const char* what;
        CScreenArea stored;
        // The screen sharing the largest part with the window is chosen, then the window is moved
        // just far enough to fit. At left 1800 it has 120 of its 800 columns on the first screen
        // and 680 on the second, so it moves to 1920. The window at 3300, 2000 touches neither and
        // goes to the first screen, to 1920 - 800 = 1120 and 1040 - 500 = 540.
        CScreenArea fitted;
    } cases[] = {
        {"on the first screen", {10, 20, 800, 500}, {10, 20, 800, 500}},
        {"on the second screen", {2000, 100, 800, 500}, {2000, 100, 800, 500}},
        {"larger than any screen", {0, 0, 100000, 100000}, {0, 0, 1920, 1040}},
        {"the largest a file holds", {0, 0, 0x7FFFFFFF, 0x7FFFFFFF}, {0, 0, 1920, 1040}},
        {"mostly on the second screen", {1800, 10, 800, 500}, {1920, 10, 800, 500}},
        {"on a screen that is gone", {3300, 2000, 800, 500}, {1120, 540, 800, 500}},
        {"hanging off the bottom", {100, 900, 800, 500}, {100, 540, 800, 500}},
        {"far off to the left and up", {-50, -50, 800, 500}, {0, 0, 800, 500}},
    };
    for (const auto& c : cases) EXPECT_EQ(FitToScreens(c.stored, screens), c.fitted) << c.what;
    // With no screens there is nothing to fit to, and the place must come back unchanged.
    EXPECT_EQ(FitToScreens({3000, 2000, 800, 500}, {}), (CScreenArea{3000, 2000, 800, 500})) << "no screen known";
}

// Every damaged file is reported with the systems read before the damage,
// and its bytes are kept under a name of their own.
TEST_F(ConfigFileTest, DamagedFilesAreReportedAndKeptByteForByte) {
    ASSERT_TRUE(SaveConfig(path, config, email));
    const std::string whole = testsupport::ReadFileText(path);
    // The record's size is measured rather than written down, so the cuts below follow the current
    // layout when fields are added.
    const std::string record = SystemRecord(*config.systems[0]);
    // The sum is 36, so the system count takes bytes 36 to 39 and the first record starts at 40.
    // This holds just for the three column widths set by the fixture.
    const size_t head = 4 + 4 * 4 + 4 + 3 * 4;  // version, placement, three widths
    std::string random(300, '\0');
    // A fixed formula in place of a random source gives the same bytes on each run, so a failure
    // can be repeated.
    for (size_t i = 0; i < random.size(); ++i) random[i] = static_cast<char>((i * 7919 + 13) % 251);
    const struct {
        const char* name;
        std::string bytes;
        // A record counts only when it was read whole: the first cut keeps one complete record and
        // drops the ten bytes of the next. A count of 3 fails when the mail settings are taken for
        // a third record, leaving 2. A count of 1 leaves bytes over, which is damage as well. The
        // huge counts must be refused without reserving memory for them, also where a record of
        // that version takes no bytes and the file would never run out.
        size_t systemsRead;
    } cases[] = {
        {"cut inside the second record", whole.substr(0, head + 4 + record.size() + 10), 1},
        {"cut inside the first record", whole.substr(0, head + 4 + 10), 0},
        {"empty", "", 0},
        {"cut inside the version", whole.substr(0, 3), 0},
        {"cut inside the placement", whole.substr(0, 4 + 4 * 4 + 2), 0},
        {"count beyond the records", whole.substr(0, head) + Image().Int(3).str() + whole.substr(head + 4), 2},
        {"count short of the records", whole.substr(0, head) + Image().Int(1).str() + whole.substr(head + 4), 1},
        {"negative count", whole.substr(0, head) + Image().Int(-1).str() + whole.substr(head + 4), 2},
        {"column count beyond the file", Image().Int(348).Int(0).Int(0).Int(1).Int(1).Int(0x7FFFFFFF).Int(5).str(), 0},
        {"version whose records hold nothing", Image().Int(-5).Int(0x60000000).str(), 0},
        {"random bytes", random, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name .BAD must be free in each round, or the copy would be kept as .BAD2 and the
        // checks below would fail.
        std::filesystem::remove(path + ".BAD");
        testsupport::WriteFileText(path, c.bytes);
        CMonitorConfig loaded;
        EXPECT_FALSE(LoadConfig(path, loaded, email));
        EXPECT_TRUE(loaded.damaged);
        EXPECT_EQ(loaded.systems.size(), c.systemsRead);
        EXPECT_EQ(loaded.damagedCopy, path + ".BAD");
        EXPECT_EQ(testsupport::ReadFileText(path + ".BAD"), c.bytes);
        const std::string count = std::to_string(c.systemsRead);
        EXPECT_EQ(DamagedConfigText(loaded), "CONFIG.DAT is damaged. Customer systems read from it: " + count +
                                                 ". The damaged file has been kept as " + path +
                                                 ".BAD. Only the systems read will be saved.");
    }
    CMonitorConfig loaded;
    EXPECT_FALSE(LoadConfig(dir.File("missing"), loaded, email));
    EXPECT_FALSE(loaded.damaged) << "a missing file is a first start, not damage";
}

// A second damaged start keeps the first damaged original as well.
TEST_F(ConfigFileTest, EachDamagedOriginalKeepsANameOfItsOwn) {
    ASSERT_TRUE(SaveConfig(path, config, email));
    const std::string whole = testsupport::ReadFileText(path);
    // The three lengths differ, so an original that was overwritten or stored under another's name
    // shows in the comparison at the end.
    const std::vector<std::string> originals = {whole.substr(0, 40), whole.substr(0, 60), whole.substr(0, 50)};
    std::vector<std::string> copies;
    for (const std::string& original : originals) {
        testsupport::WriteFileText(path, original);
        CMonitorConfig loaded;
        EXPECT_FALSE(LoadConfig(path, loaded, email));
        copies.push_back(loaded.damagedCopy);
    }
    EXPECT_EQ(copies, (std::vector<std::string>{path + ".BAD", path + ".BAD2", path + ".BAD3"}));
    for (size_t i = 0; i < originals.size(); ++i) EXPECT_EQ(testsupport::ReadFileText(copies[i]), originals[i]);
}

TEST_F(ConfigFileTest, FailedSaveLeavesTheLastGoodFile) {
    ASSERT_TRUE(SaveConfig(path, config, email));
    const std::string good = testsupport::ReadFileText(path);
    // The temporary file cannot be made where a folder of its name stands.
    std::filesystem::create_directory(path + ".new");
    // Without systems a new file would differ from the good one, so equal bytes afterwards prove
    // that nothing was written.
    config.systems.clear();
    EXPECT_FALSE(SaveConfig(path, config, email));
    EXPECT_EQ(testsupport::ReadFileText(path), good);
}

}  // namespace
