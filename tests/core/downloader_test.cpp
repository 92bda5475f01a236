/*
 * Tests a CFileDownloader from two sides: messages handed straight to OnMessage, and whole
 * Download calls against a fake gateway over a loopback connection. Both fixtures share a
 * temporary folder, where the target file is the one entry expected, and a tracker that records
 * progress and can step in through hooks. Payloads are built by hand as a length or lengths
 * followed by raw bytes, so a test can also make them lie. Success is judged by the state or
 * return value together with the file's bytes; failure must leave no downloaded file in the
 * folder.
 */
#include "core/downloader.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "samplegateway/common/payloadwriter.h"
#include "support/assert_counter.h"
#include "support/fake_gateway.h"
#include "support/temp_dir.h"
#include "support/virtual_clock.h"

namespace {

using testing::ElementsAre;
using testsupport::Bytes;
using testsupport::Frame;
using testsupport::PayloadWriter;

// The i / 256 term makes neighbouring 256-byte blocks differ, since i * 7 alone repeats every 256
// bytes: index 0 gives 0, while index 256 gives 1793, stored as 1. A chunk written at the wrong
// offset therefore shows up in a comparison.
Bytes Pattern(size_t size) {
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return bytes;
}

// The total is the size of the whole file and is repeated in each chunk; the second number counts
// only the bytes that follow. The two are independent, so a test can announce a total that the
// chunks don't respect.
Bytes ChunkPayload(int32_t total, const Bytes& chunk) {
    return PayloadWriter().Int(total).Int(static_cast<int32_t>(chunk.size())).Raw(chunk.data(), chunk.size());
}

class RecordingTracker : public CDownloadTracker {
public:
    void OnProgress(int32_t bytesSoFar, int32_t totalBytes) override {
        // Recorded before the hook runs, so a hook that cancels or drops the connection still
        // leaves its own report in the list.
        progress.emplace_back(bytesSoFar, totalBytes);
        if (onProgress) onProgress();
    }
    bool IsCancelled() override {
        // The hook comes before the flag is read, so a cancel set in it would count in the same
        // call.
        if (onRound) onRound();
        return cancel;
    }

    std::vector<std::pair<int32_t, int32_t>> progress;
    std::function<void()> onProgress;
    std::function<void()> onRound;
    bool cancel = false;
};

class DownloadFiles : public testing::Test {
protected:
    std::string Path() const { return dir.File("vistrel.new"); }
    // Nothing but the downloaded file, if any, is in the folder.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(entry.path().filename());
        // Directory order is unspecified, which is harmless while the tests expect one entry at
        // most.
        return names;
    }
    Bytes Written() const {
        std::string text = testsupport::ReadFileText(Path());
        return Bytes(text.begin(), text.end());
    }

    // Folder and tracker sit in the base class so that they outlive the downloader and server
    // members of the derived fixtures, which are destroyed first.
    testsupport::TempDir dir;
    RecordingTracker tracker;
};

// What reaches the downloader, handed to it directly -------------------------------------

class DownloaderMessages : public DownloadFiles {
protected:
    // A message for the downloader with the payload's bytes.
    void Deliver(uint16_t id, const Bytes& payload, std::optional<uint16_t> sender = std::nullopt) {
        // Without an explicit sender the message carries the downloader's own id, the one it
        // accepts.
        CZVMSG message(sender.value_or(downloader.GetId()), id, 0, 1, ZVVariant::Tablet);
        message.WriteBytes(payload.data(), static_cast<int32_t>(payload.size()));
        // Reading has to start at the first payload byte, not behind the bytes just written.
        message.ResetPosition();
        downloader.OnMessage(&message);
    }

    CZVServer server{ZVVariant::Tablet};
    // Must stay below the server, which its initializer uses.
    CFileDownloader downloader{server, &tracker, Path()};
};

// The 2500 bytes arrive as 1000, 1000 and 500. Each report gives the bytes held before its chunk,
// so the list ends at 2000 and not at 2500.
TEST_F(DownloaderMessages, ChunksFillTheFileInOrder) {
    const Bytes file = Pattern(2500);
    for (std::ptrdiff_t at : {0, 1000, 2000}) {
        const std::ptrdiff_t size = at == 2000 ? 500 : 1000;
        Deliver(ZVM_UPDATE_FILECHUNK, ChunkPayload(2500, Bytes(file.begin() + at, file.begin() + at + size)));
    }
    EXPECT_EQ(downloader.GetState(), CFileDownloader::kWritten);
    EXPECT_EQ(Written(), file);
    EXPECT_THAT(tracker.progress, ElementsAre(std::pair(0, 2500), std::pair(1000, 2500), std::pair(2000, 2500)));
    EXPECT_THAT(Files(), ElementsAre("vistrel.new"));
}

// Both payloads are complete one-byte files, so only the foreign sender id can keep the state at
// kWaiting.
TEST_F(DownloaderMessages, OnlyItsOwnMessagesCount) {
    Deliver(ZVM_UPDATE_FILEDATA, PayloadWriter().Int(1).Byte(1), 0x7FFF);
    Deliver(ZVM_UPDATE_FILEDATA, PayloadWriter().Int(1).Byte(1), static_cast<uint16_t>(downloader.GetId() + 1));
    EXPECT_EQ(downloader.GetState(), CFileDownloader::kWaiting);
    EXPECT_TRUE(Files().empty());
}

// The first chunk fixes the total at 8. The second claims 1000, which raises one assert, yet its 4
// bytes complete the file because 4 + 4 = 8.
TEST_F(DownloaderMessages, ALaterTotalIsReportedAndIgnored) {
    testsupport::AssertCounter asserts;
    Deliver(ZVM_UPDATE_FILECHUNK, ChunkPayload(8, Bytes(4, 1)));
    Deliver(ZVM_UPDATE_FILECHUNK, ChunkPayload(1000, Bytes(4, 2)));
    EXPECT_EQ(asserts.Count(), 1);
    EXPECT_EQ(downloader.GetState(), CFileDownloader::kWritten);
    EXPECT_EQ(Written(), Bytes({1, 1, 1, 1, 2, 2, 2, 2}));
}

TEST_F(DownloaderMessages, AFileThatCannotBeWrittenLeavesNothingBehind) {
    // A directory occupying the target path makes the file impossible to create. It must survive
    // the failure, which is why it is still the one name listed afterwards.
    std::filesystem::create_directory(Path());
    Deliver(ZVM_UPDATE_FILEDATA, PayloadWriter().Int(4).Int(7));
    EXPECT_EQ(downloader.GetState(), CFileDownloader::kFailed);
    EXPECT_THAT(Files(), ElementsAre("vistrel.new"));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
}

struct BadInput {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<std::pair<uint16_t, Bytes>> messages;
};

class DownloaderRefuses : public DownloaderMessages, public testing::WithParamInterface<BadInput> {};

TEST_P(DownloaderRefuses, FailsAndLeavesNoFile) {
    for (const auto& [id, payload] : GetParam().messages) Deliver(id, payload);
    EXPECT_EQ(downloader.GetState(), CFileDownloader::kFailed);
    EXPECT_TRUE(Files().empty());
}

// Most cases fail on their first message. Two begin with a valid chunk, so what was already
// received must be discarded as well: 60 + 60 bytes pass the total of 100, and the unexpected id
// arrives when 50 of 100 bytes are in.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloaderRefuses,
    testing::Values(BadInput{"chunk_larger_than_the_file", {{ZVM_UPDATE_FILECHUNK, ChunkPayload(100, Pattern(200))}}},
                    BadInput{"chunks_running_past_the_total",
                             {{ZVM_UPDATE_FILECHUNK, ChunkPayload(100, Pattern(60))},
                              {ZVM_UPDATE_FILECHUNK, ChunkPayload(100, Pattern(60))}}},
                    BadInput{"chunk_longer_than_its_message",
                             {{ZVM_UPDATE_FILECHUNK, PayloadWriter().Int(100).Int(100).Raw(Pattern(10).data(), 10)}}},
                    BadInput{"negative_total", {{ZVM_UPDATE_FILECHUNK, PayloadWriter().Int(-4).Int(0)}}},
                    BadInput{"negative_chunk", {{ZVM_UPDATE_FILECHUNK, PayloadWriter().Int(8).Int(-4)}}},
                    BadInput{"chunk_without_lengths", {{ZVM_UPDATE_FILECHUNK, PayloadWriter().Int(8)}}},
                    BadInput{"file_longer_than_its_message",
                             {{ZVM_UPDATE_FILEDATA, PayloadWriter().Int(100).Raw(Pattern(10).data(), 10)}}},
                    BadInput{"negative_file_length", {{ZVM_UPDATE_FILEDATA2, PayloadWriter().Int(-1)}}},
                    BadInput{"unexpected_message",
                             {{ZVM_UPDATE_FILECHUNK, ChunkPayload(100, Pattern(50))}, {0x1FC6, {}}}}),
    [](const testing::TestParamInfo<BadInput>& info) { return info.param.name; });

// Downloads from a gateway -----------------------------------------------------------------
// On the system clock, so that every wait ends when the gateway's data arrives.

class Downloads : public DownloadFiles {
protected:
    // A failed assertion here skips the test body, so no test runs without a connection.
    void SetUp() override { ASSERT_EQ(server.ConnectLocal(htonl(INADDR_LOOPBACK), gateway.Port(), 0), 1); }

    // The gateway answers the file request with these frames, addressed to the requester.
    void AnswerWith(const std::vector<std::pair<uint16_t, Bytes>>& answers) {
        // The answers are captured by copy because the handler runs later, when the caller's list
        // may be gone. Taking the receiver from the request lets the same answers serve any
        // downloader.
        gateway.On(ZVM_UPDATE_GETTABLETFILEQ, [answers](const Frame& request) {
            std::vector<Frame> frames;
            for (const auto& [id, payload] : answers) frames.push_back({request.sender, id, payload});
            return frames;
        });
    }
    void AnswerWithChunks(const Bytes& file, size_t chunkSize) {
        std::vector<std::pair<uint16_t, Bytes>> answers;
        // The last chunk is cut to what remains, so 2500 bytes in steps of 1000 end with 500. The
        // chunk size must not be zero, or the loop would never advance.
        for (size_t at = 0; at < file.size(); at += chunkSize) {
            const auto begin = file.begin() + static_cast<std::ptrdiff_t>(at);
            const Bytes chunk(begin, begin + static_cast<std::ptrdiff_t>(std::min(chunkSize, file.size() - at)));
            answers.emplace_back(ZVM_UPDATE_FILECHUNK, ChunkPayload(static_cast<int32_t>(file.size()), chunk));
        }
        AnswerWith(answers);
    }
    int Download(CFileDownloader& downloader) {
        // The request names the downloader as its sender, and the gateway addresses its answer to
        // that id.
        CZVMSG request(downloader.GetId(), ZVM_UPDATE_GETTABLETFILEQ);
        return downloader.Download(&request);
    }

    // Declared before the server, so it is still there when the server is destroyed.
    testsupport::FakeGateway gateway;
    CZVServer server{ZVVariant::Tablet};
};

TEST_F(Downloads, WholeFilesOfEachKind) {
    struct Case {
        uint16_t id;
        size_t size;
    };
    for (const Case c :
         {Case{ZVM_UPDATE_FILEDATA, 0}, Case{ZVM_UPDATE_GETSIBLINGFILEQ, 4999}, Case{ZVM_UPDATE_FILEDATA2, 300001}}) {
        SCOPED_TRACE(c.id);
        const Bytes file = Pattern(c.size);
        AnswerWith({{c.id, PayloadWriter().Int(static_cast<int32_t>(file.size())).Raw(file.data(), file.size())}});
        // Drops the reports of the previous case, so the checks below see only this download.
        tracker.progress.clear();
        CFileDownloader downloader(server, &tracker, Path());
        ASSERT_EQ(Download(downloader), 1);
        EXPECT_EQ(Written(), file);
        EXPECT_THAT(Files(), ElementsAre("vistrel.new"));
        // The socket told of the arriving bytes.
        ASSERT_FALSE(tracker.progress.empty());
        // The expected total is the 4-byte length plus the data rounded up to a multiple of 4:
        // 4999 bytes give 4 + 5000 = 5004, and an empty file gives 4.
        EXPECT_EQ(tracker.progress.back().second, static_cast<int32_t>(4 + (c.size + 3) / 4 * 4));
        EXPECT_TRUE(server.IsConnected());
    }
}

TEST_F(Downloads, ChunkedFile) {
    const Bytes file = Pattern(2500);
    AnswerWithChunks(file, 1000);
    CFileDownloader downloader(server, &tracker, Path());
    ASSERT_EQ(Download(downloader), 1);
    EXPECT_EQ(Written(), file);
    EXPECT_THAT(tracker.progress, ElementsAre(std::pair(0, 2500), std::pair(1000, 2500), std::pair(2000, 2500)));
}

// The second chunk would bring the file to 1200 of 1000 bytes; the refusal has to come out of
// Download as 0.
TEST_F(Downloads, AnOversizedChunkFailsTheDownload) {
    AnswerWith({{ZVM_UPDATE_FILECHUNK, ChunkPayload(1000, Pattern(600))},
                {ZVM_UPDATE_FILECHUNK, ChunkPayload(1000, Pattern(600))}});
    CFileDownloader downloader(server, &tracker, Path());
    EXPECT_EQ(Download(downloader), 0);
    EXPECT_TRUE(Files().empty());
}

TEST_F(Downloads, ACutOffDownloadLeavesNoFile) {
    gateway.On(ZVM_UPDATE_GETTABLETFILEQ, [](const Frame& request) {
        return std::vector<Frame>{{request.sender, ZVM_UPDATE_FILECHUNK, ChunkPayload(2500, Pattern(1000))}};
    });
    // The connection drops during the first report, with at most 1000 of 2500 bytes delivered.
    tracker.onProgress = [this] { gateway.Drop(); };
    CFileDownloader downloader(server, &tracker, Path());
    EXPECT_EQ(Download(downloader), 0);
    EXPECT_TRUE(Files().empty());
    EXPECT_FALSE(server.IsConnected());
    // The downloader is a local object, so the server must not keep it registered once Download
    // has returned.
    EXPECT_FALSE(server.IsRegistered(&downloader));
}

TEST_F(Downloads, ACancelEndsTheDownloadWhileChunksStillCome) {
    AnswerWithChunks(Pattern(2500), 1000);
    // Cancelling from inside the first report means a second entry in the list would show that
    // another chunk was still processed.
    tracker.onProgress = [this] { tracker.cancel = true; };
    CFileDownloader downloader(server, &tracker, Path());
    EXPECT_EQ(Download(downloader), 0);
    EXPECT_EQ(tracker.progress.size(), 1u);
    EXPECT_TRUE(Files().empty());
    EXPECT_TRUE(server.IsConnected());
}

TEST_F(Downloads, FifteenSecondsOfSilenceEndTheDownload) {
    // An empty list of answers keeps the gateway silent.
    AnswerWith({});
    CFileDownloader downloader(server, &tracker, Path());
    // Starts at 5000 rather than zero, so the limit has to be measured from the start of the wait
    // and not from the clock's origin.
    testsupport::VirtualClock clock(5000);
    std::vector<uint32_t> rounds;
    tracker.onRound = [&] { rounds.push_back(clock.TickCount() - 5000); };
    EXPECT_EQ(Download(downloader), 0);
    // Still polling at 15000 ms, given up at the first look after it.
    ASSERT_GE(rounds.size(), 2u);
    EXPECT_EQ(rounds[rounds.size() - 2], 15000u);
    // The limit itself is still allowed: 15000 ms does not end the wait, the next look 25 ms later
    // does.
    EXPECT_EQ(rounds.back(), 15025u);
    EXPECT_EQ(clock.TickCount() - 5000, 15025u);
    EXPECT_TRUE(Files().empty());
}

// The server is never connected and there is no tracker, so the call has to return 0 without
// either.
TEST(Download, WithoutAConnectionFailsAtOnce) {
    CZVServer server(ZVVariant::Config);
    testsupport::TempDir dir;
    CFileDownloader downloader(server, nullptr, dir.File("x"));
    CZVMSG request(downloader.GetId(), ZVM_UPDATE_GETTABLETFILEQ);
    EXPECT_EQ(downloader.Download(&request), 0);
}

}  // namespace
