/*
 * Checks the descriptor-level file helpers: full reads and writes over a pipe, copying to a new
 * file, replacing a file through a temporary, appending, and stamps that reveal changes. Pipes
 * show how short transfers and the end of the stream are handled, and temporary directories hold
 * the real files. The file tests look at the failure side as closely as at success: the old
 * contents must survive, no temporary may stay behind after a failed write, and links must not be
 * followed.
 */
#include "platform/fileio.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/appendfile.h"
#include "platform/filestamp.h"
#include "support/temp_dir.h"

namespace {

// Owns both ends of a pipe. The write end can be closed early to signal the end of the stream;
// setting it to -1 keeps the destructor from closing it a second time, when the number might
// already belong to another descriptor.
struct Pipe {
    Pipe() { EXPECT_EQ(pipe2(fds, O_CLOEXEC), 0); }
    ~Pipe() {
        CloseWriter();
        close(fds[0]);
    }
    void CloseWriter() {
        if (fds[1] >= 0) close(fds[1]);
        fds[1] = -1;
    }
    int fds[2] = {-1, -1};
};

std::vector<uint8_t> Pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    // The i / 251 term breaks the 256-byte repeat that i * 7 alone would have: byte 0 is 0 but
    // byte 256 is 1793, stored as 1. Data shifted by a whole 256-byte block is thus noticed.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

// More than a pipe holds, so both sides have to go round several times.
TEST(FileIo, MovesEverythingThroughAPipeInPieces) {
    Pipe pipe;
    const std::vector<uint8_t> sent = Pattern(1 << 20);
    std::thread writer([&] {
        // Written in uneven pieces, so the reader sees short reads.
        size_t at = 0;
        // The sizes run 1, 4, 13, 40 and so on up to 70,001; adding 1 keeps a piece from being
        // empty, which would stall the loop.
        for (size_t piece = 1; at < sent.size(); piece = piece * 3 % 70'001 + 1) {
            const size_t count = std::min(piece, sent.size() - at);
            EXPECT_TRUE(platform::WriteFully(pipe.fds[1], sent.data() + at, count));
            at += count;
        }
        // Without this the reader, which asks for more than is sent, would wait forever and the
        // join below would never be reached.
        pipe.CloseWriter();
    });
    // Room for 100 bytes too many, so the read can finish only by seeing the end of the stream.
    std::vector<uint8_t> received(sent.size() + 100);
    const ssize_t got = platform::ReadFully(pipe.fds[0], received.data(), received.size());
    writer.join();
    ASSERT_EQ(got, static_cast<ssize_t>(sent.size()));  // fewer only because the writer ended
    received.resize(sent.size());
    EXPECT_EQ(received, sent);
    // The end of the stream gives 0, apart from the -1 of an error.
    EXPECT_EQ(platform::ReadFully(pipe.fds[0], received.data(), 10), 0);
}

TEST(FileIo, ErrorsAreReported) {
    uint8_t byte = 0;
    EXPECT_EQ(platform::ReadFully(-1, &byte, 1), -1);
    EXPECT_FALSE(platform::WriteFully(-1, &byte, 1));

    Pipe pipe;
    EXPECT_EQ(platform::ReadFully(pipe.fds[1], &byte, 1), -1);  // the write end cannot be read
    EXPECT_FALSE(platform::WriteFully(pipe.fds[0], &byte, 1));
    // A length of zero succeeds without waiting for data on the empty pipe.
    EXPECT_EQ(platform::ReadFully(pipe.fds[0], &byte, 0), 0);
    EXPECT_TRUE(platform::WriteFully(pipe.fds[1], &byte, 0));
}

// A file with earlier contents, and the temporary name its replacement is written under.
class ReplaceFile : public ::testing::Test {
protected:
    ReplaceFile() { testsupport::WriteFileText(path, "old contents"); }

    static mode_t ModeOf(const std::string& file) {
        // The mask keeps the permission bits and drops the file type. A missing file gives 0,
        // which matches none of the modes expected below.
        struct stat info {};
        return stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    static bool Exists(const std::string& file) { return access(file.c_str(), F_OK) == 0; }

    testsupport::TempDir dir;
    std::string path = dir.File("file.dat");
    std::string temporary = dir.File("file.dat.new");
};

TEST(CopyToNewFile, CopiesFilesOfEverySizeWholeAndNeverOverAnother) {
    // Empty, a few bytes, and more than one piece of a copy holds (the buffer follows the size).
    for (const size_t size : {size_t{0}, size_t{3}, size_t{200000}}) {
        testsupport::TempDir dir;
        std::string contents(size, '\0');
        // The 23-letter cycle doesn't line up with power-of-two buffer sizes, so a piece repeated
        // or left out changes the contents.
        for (size_t i = 0; i < size; ++i) contents[i] = static_cast<char>('a' + i % 23);
        testsupport::WriteFileText(dir.File("from"), contents);
        EXPECT_TRUE(platform::CopyToNewFile(dir.File("from"), dir.File("to"), 0600)) << size;
        EXPECT_EQ(testsupport::ReadFileText(dir.File("to")), contents) << size;
        testsupport::WriteFileText(dir.File("other"), "kept");
        // An existing target is refused and keeps its contents, even when the source is empty.
        EXPECT_FALSE(platform::CopyToNewFile(dir.File("from"), dir.File("other"), 0600)) << size;
        EXPECT_EQ(testsupport::ReadFileText(dir.File("other")), "kept") << size;
    }
}

TEST_F(ReplaceFile, PutsTheNewContentsInPlaceAndLeavesNoTemporary) {
    EXPECT_TRUE(platform::ReplaceFile(path, temporary, std::nullopt, "new"));
    EXPECT_EQ(testsupport::ReadFileText(path), "new");
    EXPECT_FALSE(Exists(temporary));
    // Written in pieces through the descriptor.
    EXPECT_TRUE(platform::ReplaceFile(path, temporary, std::nullopt, [](int fd) {
        return platform::WriteFully(fd, "ab", 2) && platform::WriteFully(fd, "cd", 2);
    }));
    EXPECT_EQ(testsupport::ReadFileText(path), "abcd");
    EXPECT_FALSE(Exists(temporary));
}

TEST_F(ReplaceFile, AFailureLeavesTheOldFileAndNoTemporary) {
    // The callback decides: it has written half the contents but returns false, so the temporary
    // is removed and never takes the old file's place.
    EXPECT_FALSE(platform::ReplaceFile(path, temporary, std::nullopt, [](int fd) {
        platform::WriteFully(fd, "half", 4);
        return false;
    }));
    EXPECT_EQ(testsupport::ReadFileText(path), "old contents");
    EXPECT_FALSE(Exists(temporary));
    // Here the temporary can't even be created, because its directory doesn't exist.
    EXPECT_FALSE(platform::ReplaceFile(path, dir.File("missing/file.dat.new"), std::nullopt, "new"));
    EXPECT_EQ(testsupport::ReadFileText(path), "old contents");
    // A temporary name that is a link is never written through.
    const std::string other = dir.File("other");
    testsupport::WriteFileText(other, "someone else's");
    ASSERT_EQ(symlink(other.c_str(), temporary.c_str()), 0);
    EXPECT_FALSE(platform::ReplaceFile(path, temporary, std::nullopt, "new"));
    EXPECT_EQ(testsupport::ReadFileText(other), "someone else's");
    EXPECT_EQ(testsupport::ReadFileText(path), "old contents");
}

TEST_F(ReplaceFile, TheModeGivenHoldsExactlyEvenOverATemporaryLeftBehind) {
    // Fixes the umask so that the default mode at the end is predictable: 0666 without 022 is
    // 0644.
    const mode_t previous = umask(022);
    // The leftover is longer than the new contents, so it would leave a tail behind "pw" if it
    // were not emptied first.
    testsupport::WriteFileText(temporary, "left behind by a crash, longer than the new contents");
    // Set by chmod, which the umask does not reduce. The wide mode must not carry over to the
    // replaced file.
    chmod(temporary.c_str(), 0666);
    EXPECT_TRUE(platform::ReplaceFile(path, temporary, 0600, "pw"));
    EXPECT_EQ(testsupport::ReadFileText(path), "pw");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_TRUE(platform::ReplaceFile(path, temporary, 0640, "pw"));
    EXPECT_EQ(ModeOf(path), 0640u);
    // Without a mode a new temporary gets open's default under the umask.
    EXPECT_TRUE(platform::ReplaceFile(path, temporary, std::nullopt, "plain"));
    EXPECT_EQ(ModeOf(path), 0644u);
    // The umask belongs to the whole process, so later tests would inherit a changed one.
    umask(previous);
}

// An existing file opened for adding at its end.
class AppendFile : public ::testing::Test {
protected:
    AppendFile() { testsupport::WriteFileText(path, "start"); }

    testsupport::TempDir dir;
    std::string path = dir.File("log.dat");
};

TEST_F(AppendFile, AddsAtTheEndAndCutsBackToASize) {
    platform::AppendFile file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Append("-more", 5));
    EXPECT_EQ(testsupport::ReadFileText(path), "start-more");
    // The next append must land at the new end, right after "start", with no gap where the cut
    // bytes were.
    EXPECT_TRUE(file.Truncate(5));
    EXPECT_TRUE(file.Append("!", 1));
    EXPECT_EQ(testsupport::ReadFileText(path), "start!");
    EXPECT_TRUE(file.Close());
    // A closed file takes nothing more and reports that.
    EXPECT_FALSE(file.Append("x", 1));
    EXPECT_FALSE(file.Truncate(0));
    EXPECT_FALSE(file.Stamp());
    // Closing a second time is reported as a failure as well.
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(testsupport::ReadFileText(path), "start!");
}

TEST_F(AppendFile, NeverCreatesAFileNorWritesThroughALink) {
    const std::string missing = dir.File("missing.dat");
    EXPECT_FALSE(platform::AppendFile(missing).IsOpen());
    EXPECT_FALSE(std::filesystem::exists(missing));
    const std::string link = dir.File("link.dat");
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    platform::AppendFile through(link);
    EXPECT_FALSE(through.IsOpen());
    // An object that failed to open can still be called; it refuses and writes nothing.
    EXPECT_FALSE(through.Append("x", 1));
    EXPECT_EQ(testsupport::ReadFileText(path), "start");
}

TEST_F(AppendFile, TheStampTellsEveryChangeOfTheFile) {
    const std::optional<platform::FileStamp> before = platform::StampOf(path);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->size, 5);
    platform::AppendFile file(path);
    // The stamp taken through the open file equals the one taken by name, so the two can be
    // compared with each other.
    EXPECT_EQ(file.Stamp(), before);
    ASSERT_TRUE(file.Append("+", 1));
    const std::optional<platform::FileStamp> appended = file.Stamp();
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->size, 6);
    EXPECT_NE(appended, before);
    EXPECT_EQ(platform::StampOf(path), appended);
    // The same contents under a new file are another file.
    const std::string copy = dir.File("copy.dat");
    testsupport::WriteFileText(copy, testsupport::ReadFileText(path));
    // The rename puts a different file under the same name, with equal size and contents. The
    // stamps must differ all the same, so size alone would not be enough.
    ASSERT_EQ(std::rename(copy.c_str(), path.c_str()), 0);
    EXPECT_NE(platform::StampOf(path), appended);
    // A missing file has no stamp, which differs from the stamp of an empty file.
    EXPECT_FALSE(platform::StampOf(dir.File("missing.dat")));
}

}  // namespace
