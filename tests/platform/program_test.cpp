/*
 * Checks how the platform layer names the running program, picks and creates its data folder, and
 * opens files that only their owner can read. The fixture points HOME at a temporary directory and
 * clears the two data directory variables, so each test starts from the HOME fallback. The program
 * name is shared by the whole process, so the fixture records it before a test and puts it back
 * afterwards.
 */
#include "platform/program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

// Gives 0 when stat fails, so a missing file or folder can't pass for one with mode 0600 or 0700.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

class ProgramFolder : public testing::Test {
protected:
    ~ProgramFolder() override { platform::SetProgramName(m_previousName); }

    std::string m_previousName = platform::GetProgramName();
    testsupport::TempDir m_dir;
    // Declared after m_dir because it uses its path. Members go in reverse order, so the variables
    // are dealt with before the directory goes.
    testsupport::ScopedEnv m_home{"HOME", m_dir.Path().c_str()};
    testsupport::ScopedEnv m_data{"ZAVORO_DATA_DIR", nullptr};
    testsupport::ScopedEnv m_xdg{"XDG_DATA_HOME", nullptr};
};

TEST_F(ProgramFolder, NameDefaultsToTheExecutableAndRefusesPaths) {
    EXPECT_EQ(m_previousName, "platform_tests");
    for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_FALSE(platform::SetProgramName(bad)) << bad;
    // The explicit length keeps the embedded null. Built from the literal alone, the string would
    // end at "a", which has nothing wrong with it.
    EXPECT_FALSE(platform::SetProgramName(std::string("a\0b", 3)));
    EXPECT_EQ(platform::GetProgramName(), "platform_tests");
    EXPECT_TRUE(platform::SetProgramName("sentinax"));
    EXPECT_EQ(platform::GetProgramName(), "sentinax");
}

TEST_F(ProgramFolder, IsCreatedOnFirstUseWhereTheEnvironmentSays) {
    platform::SetProgramName("vistrel");
    const std::string fallback = m_dir.Path() + "/.local/share/zavoro/vistrel";
    EXPECT_EQ(platform::GetProgramFolder(), fallback);
    EXPECT_EQ(ModeOf(fallback), 0700u);
    {
        testsupport::ScopedEnv xdg("XDG_DATA_HOME", (m_dir.Path() + "/xdg").c_str());
        EXPECT_EQ(platform::GetProgramFilePath("vistrel.dat"), m_dir.Path() + "/xdg/zavoro/vistrel/vistrel.dat");
        EXPECT_EQ(ModeOf(m_dir.Path() + "/xdg/zavoro/vistrel"), 0700u);
        // XDG_DATA_HOME is still set here, so this shows which variable wins. The folder named by
        // this one gets the program name directly, with no "zavoro" level between.
        testsupport::ScopedEnv own("ZAVORO_DATA_DIR", (m_dir.Path() + "/own").c_str());
        EXPECT_EQ(platform::GetProgramFolder(), m_dir.Path() + "/own/vistrel");
    }
    // A file where the folder should be: no folder, no path.
    testsupport::WriteFileText(m_dir.File("blocked"), "x");
    testsupport::ScopedEnv blocked("ZAVORO_DATA_DIR", m_dir.File("blocked").c_str());
    EXPECT_EQ(platform::GetProgramFolder(), "");
    EXPECT_EQ(platform::GetProgramFilePath("vistrel.dat"), "");
}

TEST_F(ProgramFolder, PrivateFilesAreOwnerOnlyEvenWhenTheyExisted) {
    // With a mask such as 077, a file created with 0666 would still end up as 0600 and hide a mode
    // that is too wide.
    const mode_t oldMask = umask(0);
    const std::string fresh = m_dir.File("fresh.dat");
    int fd = platform::OpenPrivateFile(fresh, O_WRONLY | O_CREAT | O_TRUNC);
    ASSERT_GE(fd, 0);
    close(fd);
    EXPECT_EQ(ModeOf(fresh), 0600u);

    const std::string wide = m_dir.File("wide.dat");
    testsupport::WriteFileText(wide, "old password");
    chmod(wide.c_str(), 0666);
    fd = platform::OpenPrivateFile(wide, O_WRONLY | O_CREAT | O_TRUNC);
    ASSERT_GE(fd, 0);
    // Three bytes go over twelve. Without truncation the file would read "new password".
    ASSERT_EQ(write(fd, "new", 3), 3);
    close(fd);
    umask(oldMask);
    EXPECT_EQ(ModeOf(wide), 0600u);
    EXPECT_EQ(testsupport::ReadFileText(wide), "new");
    // O_CREAT makes the file but not its parent directory.
    EXPECT_EQ(platform::OpenPrivateFile(m_dir.File("missing/x.dat"), O_WRONLY | O_CREAT), -1);
}

TEST_F(ProgramFolder, CreatingAPrivateFileEmptiesAndNarrowsWhatWasThere) {
    const mode_t oldMask = umask(0);
    const std::string wide = m_dir.File("wide.dat");
    testsupport::WriteFileText(wide, "old password");
    chmod(wide.c_str(), 0644);
    EXPECT_TRUE(platform::CreatePrivateFile(wide));
    EXPECT_TRUE(platform::CreatePrivateFile(m_dir.File("fresh.dat")));
    umask(oldMask);
    EXPECT_EQ(ModeOf(wide), 0600u);
    EXPECT_EQ(testsupport::ReadFileText(wide), "");
    EXPECT_EQ(ModeOf(m_dir.File("fresh.dat")), 0600u);
    EXPECT_FALSE(platform::CreatePrivateFile(m_dir.File("missing/x.dat")));
}

}  // namespace
