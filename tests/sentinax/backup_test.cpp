/*
 * Checks the backup archive and the CSV export against exact bytes on disk. CreateBackup packs a
 * program folder into one archive, RestoreBackup unpacks it into another folder, and
 * ListBackupFiles tells what would be packed. An archive is a version, an entry count, a table of
 * names and sizes, and then the contents in table order; Int and Entry build such archives by
 * hand. Each fixture test starts with a filled source folder and an empty target folder inside one
 * temporary folder.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "sentinax/model/backup.h"
#include "sentinax/model/csvexport.h"
#include "support/temp_dir.h"

namespace {

// Gives four bytes, lowest first, whatever the byte order of the machine: 348 is 0x15C and becomes
// 5C 01 00 00.
std::string Int(uint32_t value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

// One row of the table: name length, name without a terminating zero, content size. The content
// itself is not part of it and follows after the last row.
std::string Entry(const std::string& name, uint32_t size) {
    return Int(static_cast<uint32_t>(name.size())) + name + Int(size);
}

class BackupTest : public ::testing::Test {
protected:
    // Three of these are taken with history: config.dat, the long log and old.log, so the endings
    // match in either case. The text file, the hidden log and the folder whose name ends in .LOG
    // must be passed over. The long log's 70000 bytes exceed what a 16-bit size could hold.
    void SetUp() override {
        std::filesystem::create_directory(folder);
        std::filesystem::create_directory(other);
        testsupport::WriteFileText(folder + "/config.dat", "configuration");
        testsupport::WriteFileText(folder + "/Brenvik__01_02_03.LOG", std::string(70000, 'h'));
        testsupport::WriteFileText(folder + "/old.log", "lower");
        testsupport::WriteFileText(folder + "/notes.txt", "not taken");
        testsupport::WriteFileText(folder + "/.hidden.LOG", "not taken");
        std::filesystem::create_directory(folder + "/folder.LOG");
    }

    testsupport::TempDir dir;
    std::string folder = dir.File("program");
    std::string other = dir.File("elsewhere");
    std::string archive = dir.File("save.BAK");
};

TEST_F(BackupTest, WithoutHistoryOnlyTheConfigurationWhateverItsCase) {
    ASSERT_TRUE(CreateBackup(folder, archive, false));
    // The name goes into the archive as it is spelled on disk, here in lower case. The upper-case
    // spelling is applied on restoring.
    EXPECT_EQ(testsupport::ReadFileText(archive), Int(348) + Int(1) + Entry("config.dat", 13) + "configuration");
    struct stat status {};
    ASSERT_EQ(stat(archive.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(BackupTest, RoundTripWithHistoryRestoresEveryFile) {
    ASSERT_TRUE(CreateBackup(folder, archive, true));
    std::vector<CArchiveEntry> entries;
    ASSERT_TRUE(ListBackupFiles(folder, true, entries));
    ASSERT_EQ(entries.size(), 3u);
    // An existing configuration must be replaced, whereas kept.LOG, which the archive does not
    // hold, must survive: restoring adds and overwrites but does not empty the folder.
    testsupport::WriteFileText(other + "/CONFIG.DAT", "older");
    testsupport::WriteFileText(other + "/kept.LOG", "kept");
    ASSERT_TRUE(RestoreBackup(archive, other));
    EXPECT_EQ(testsupport::ReadFileText(other + "/CONFIG.DAT"), "configuration")
        << "the configuration lands where the program reads it";
    EXPECT_EQ(testsupport::ReadFileText(other + "/Brenvik__01_02_03.LOG"), std::string(70000, 'h'));
    EXPECT_EQ(testsupport::ReadFileText(other + "/old.log"), "lower");
    EXPECT_EQ(testsupport::ReadFileText(other + "/kept.LOG"), "kept");
    EXPECT_FALSE(std::filesystem::exists(other + "/config.dat"));
    struct stat status {};
    ASSERT_EQ(stat((other + "/CONFIG.DAT").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the restored passwords stay private";
}

TEST_F(BackupTest, FailedBackupLeavesTheEarlierArchive) {
    testsupport::WriteFileText(archive, "earlier archive");
    // The first call fails on its source and the second on its target. Neither may touch the
    // earlier archive or leave a .new file beside it.
    EXPECT_FALSE(CreateBackup(dir.File("no such folder"), archive, true));
    EXPECT_FALSE(CreateBackup(folder, dir.File("no such folder/x.BAK"), true));
    EXPECT_EQ(testsupport::ReadFileText(archive), "earlier archive");
    EXPECT_FALSE(std::filesystem::exists(archive + ".new"));
}

// The target starts empty and each refused archive must leave it so. This means that the table and
// the sizes have to be checked before the first file is written: in "short body" the configuration
// is complete and just the last byte of A.LOG is missing, yet nothing may appear.
TEST_F(BackupTest, DamagedOrHostileArchiveWritesNothing) {
    const std::string good = Int(123) + Int(2) + Entry("CONFIG.DAT", 3) + Entry("A.LOG", 2) + "cfgab";
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short table", Int(348) + Int(2) + Entry("CONFIG.DAT", 3)},
        {"huge count", Int(348) + Int(0x7FFFFFFF) + Entry("CONFIG.DAT", 0)},
        {"short body", good.substr(0, good.size() - 1)},
        {"body beyond the file", Int(348) + Int(1) + Entry("CONFIG.DAT", 0xFFFFFFFF) + "x"},
        {"folder part", Int(348) + Int(1) + Entry("../escape.LOG", 1) + "x"},
        {"backslash", Int(348) + Int(1) + Entry("..\\escape.LOG", 1) + "x"},
        {"hidden", Int(348) + Int(1) + Entry(".profile", 1) + "x"},
        {"empty name", Int(348) + Int(1) + Entry("", 1) + "x"},
        {"twice", Int(348) + Int(2) + Entry("A.LOG", 1) + Entry("A.LOG", 1) + "xy"},
    };
    for (const auto& c : cases) {
        testsupport::WriteFileText(archive, c.bytes);
        EXPECT_FALSE(RestoreBackup(archive, other)) << c.what;
        EXPECT_TRUE(std::filesystem::is_empty(other)) << c.what;
        // The target folder lies directly in the temporary folder, so a "../" that was followed
        // would put the file exactly here, where the check for an empty target could not see it.
        EXPECT_FALSE(std::filesystem::exists(dir.File("escape.LOG"))) << c.what;
    }
    EXPECT_FALSE(RestoreBackup(dir.File("missing.BAK"), other));

    // Any version is taken.
    testsupport::WriteFileText(archive, good);
    ASSERT_TRUE(RestoreBackup(archive, other));
    EXPECT_EQ(testsupport::ReadFileText(other + "/CONFIG.DAT"), "cfg");
    EXPECT_EQ(testsupport::ReadFileText(other + "/A.LOG"), "ab");
}

// Only the configuration and the history come back: another file in the
// program folder, such as the discovery override, would redirect the program.
TEST_F(BackupTest, OnlyConfigurationAndHistoryAreRestored) {
    // The contents stand in table order, so those of the entries passed over must still be skipped
    // by their size. B.log gets "bb" only if the 9, 2 and 1 bytes of the other three are stepped
    // over.
    testsupport::WriteFileText(archive, Int(348) + Int(5) + Entry("Dadidedezo.dat", 9) + Entry("CONFIG.DAT", 3) +
                                            Entry("notes.txt", 2) + Entry("CATALOG", 1) + Entry("B.log", 2) +
                                            "evil:4500" + "cfg" + "nt" + "c" + "bb");
    ASSERT_TRUE(RestoreBackup(archive, other));
    EXPECT_EQ(testsupport::ReadFileText(other + "/CONFIG.DAT"), "cfg");
    EXPECT_EQ(testsupport::ReadFileText(other + "/B.log"), "bb");
    for (const char* passed : {"Dadidedezo.dat", "notes.txt", "CATALOG"})
        EXPECT_FALSE(std::filesystem::exists(other + "/" + passed)) << passed;
}

// A comma inside a field stays in its column: such a field is quoted, so the
// columns after it do not shift.
TEST(CsvExport, TitlesThenOneLinePerRecordQuotedWhereNeeded) {
    testsupport::TempDir dir;
    const std::string path = dir.File("history.CSV");
    ASSERT_TRUE(WriteCsvFile(path, {"Date", "Air", "Notes"}, {{"1/1/2010", "64", "a, b"}, {"1/2/2010", "-", ""}}));
    EXPECT_EQ(testsupport::ReadFileText(path), "Date,Air,Notes\r\n1/1/2010,64,\"a, b\"\r\n1/2/2010,-,\r\n");
    // A comma, a quote or a line break makes a field quoted, and quotes inside it are doubled.
    // Line breaks are kept as they are within the quotes, and an empty field stays empty without
    // quotes.
    const std::pair<const char*, const char*> fields[] = {
        {"plain", "plain"},
        {"", ""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"a\nb", "\"a\nb\""},
        {"1,5", "\"1,5\""},
    };
    for (const auto& [field, written] : fields) EXPECT_EQ(FormatCsvField(field), written) << field;
    EXPECT_EQ(FormatCsvLine({"only"}), "only\r\n");
    // A record without fields gives no line at all, not even a line end.
    EXPECT_EQ(FormatCsvLine({}), "");
    EXPECT_FALSE(WriteCsvFile(dir.File("no folder/x.CSV"), {"A"}, {}));
}

}  // namespace
