/*
 * Fetches a file by sending a request and polling the server until the state leaves kWaiting, the
 * time runs out or the owner cancels. Messages for this sink arrive in OnMessage, which writes the
 * file from one whole message or from chunks collected in a buffer. Arriving data restarts the
 * silence clock m_lastData, which Download checks before each poll. An object serves one download,
 * since nothing sets the state back to kWaiting.
 */
#include "core/downloader.h"

#include <new>
#include <string_view>

#include "platform/clock.h"
#include "platform/fileio.h"
#include "platform/report.h"

namespace {

constexpr int kReportOtherTotal = 206;
constexpr int kReportNoBuffer = 209;
constexpr uint32_t kIdleWaitMs = 25;
constexpr int32_t kLengthField = 4;
// The file takes this suffix until every byte of it is on disk.
constexpr char kPartialSuffix[] = ".part";

bool IsWholeFile(uint16_t id) {
    return id == ZVM_UPDATE_FILEDATA || id == ZVM_UPDATE_GETSIBLINGFILEQ || id == ZVM_UPDATE_FILEDATA2;
}

}  // namespace

CFileDownloader::CFileDownloader(CZVServer& server, CDownloadTracker* tracker, std::string fileName)
    : CSocketSink(server),
      m_fileName(std::move(fileName)),
      m_tracker(tracker),
      m_lastData(platform::GetTickCount()),
      m_variant(server.GetVariant()) {
    server.RegisterSink(this);
}

CFileDownloader::~CFileDownloader() = default;

int CFileDownloader::Download(CZVMSG* request) {
    CZVServer* server = GetServer();
    if (!server || !server->Send(request)) return 0;
    CZVSocket* socket = server->GetSocket();
    socket->SetTracker(this);
    // Restarted here because the object may have been built long before the request went out.
    m_lastData = platform::GetTickCount();
    while (m_state == kWaiting && !(m_tracker && m_tracker->IsCancelled()) &&
           platform::TicksSince(m_lastData) <= kSilenceLimit) {
        // Each poll waits for the socket a while, and ends as soon as data arrives.
        if (server->Poll(nullptr, GetId(), kIdleWaitMs) == CZVServer::kPollDown) {
            server->UnregisterSink(this);
            socket->Disconnect();
            break;
        }
    }
    // The socket must not keep a pointer to this object, which the caller may destroy after the
    // return.
    socket->SetTracker(nullptr);
    return m_state == kWritten ? 1 : 0;
}

void CFileDownloader::OnMessage(CZVMSG* message) {
    // Messages for other sinks are ignored, and so is whatever comes after the file has been
    // written or has failed.
    if (!message || message->GetSenderId() != GetId() || m_state != kWaiting) return;
    if (IsWholeFile(message->GetId()))
        ReceiveFile(*message);
    else if (message->GetId() == ZVM_UPDATE_FILECHUNK)
        ReceiveChunk(*message);
    else
        m_state = kFailed;
}

// A large file may take longer than the silence limit to come in, so its arriving bytes restart
// the clock. Chunks do this in ReceiveChunk.
void CFileDownloader::OnTraffic(uint16_t id, uint16_t sender, int32_t received, int32_t length) {
    (void)sender;
    if (!IsWholeFile(id)) return;
    Progress(received, length);
    m_lastData = platform::GetTickCount();
}

void CFileDownloader::ReceiveFile(CZVMSG& message) {
    // With a message of 104 bytes, a length of up to 100 is accepted, as the length field itself
    // takes four.
    int32_t length = 0;
    // The file must be all there: no more than the message carries after its length.
    if (!message.ReadInt(length) || length < 0 || length > message.GetLength() - kLengthField) {
        m_state = kFailed;
        return;
    }
    WriteFile(message.GetData() + kLengthField, length);
}

void CFileDownloader::ReceiveChunk(CZVMSG& message) {
    m_lastData = platform::GetTickCount();
    int32_t total = 0;
    int32_t length = 0;
    if (!message.ReadInt(total) || !message.ReadInt(length) || total < 0 || length < 0) {
        m_state = kFailed;
        return;
    }
    if (!m_chunks) {
        // The total comes from the message, so a size that memory cannot supply must end as a
        // failed download and not as an exception.
        m_chunks.reset(new (std::nothrow) uint8_t[total > 0 ? total : 1]);
        if (!m_chunks) {
            Report(kReportNoBuffer);
            m_state = kFailed;
            return;
        }
        m_total = total;
    } else if (total != m_total) {
        // The first total stays in force, because the buffer was sized for it.
        Report(kReportOtherTotal);
    }
    // A chunk must fit in what the first chunk announced, and the message must hold it.
    if (length > m_total - m_received) {
        // With 1000 bytes announced and 900 received, a chunk of 101 ends here and one of 100 goes
        // on.
        m_state = kFailed;
        return;
    }
    // Told before the chunk is taken, so four chunks of 250 show as 0, 250, 500 and 750 of 1000.
    Progress(m_received, m_total);
    if (!message.ReadBytes(m_chunks.get() + m_received, length)) {
        m_state = kFailed;
        return;
    }
    m_received += length;
    if (m_received == m_total) WriteFile(m_chunks.get(), m_total);
}

void CFileDownloader::Progress(int32_t bytesSoFar, int32_t totalBytes) {
    if (m_tracker) m_tracker->OnProgress(bytesSoFar, totalBytes);
}

void CFileDownloader::WriteFile(const uint8_t* bytes, int32_t count) {
    const std::string_view contents(reinterpret_cast<const char*>(bytes), static_cast<size_t>(count));
    m_state =
        platform::ReplaceFile(m_fileName, m_fileName + kPartialSuffix, std::nullopt, contents) ? kWritten : kFailed;
}

// Only the tablet variant reports; for other variants the call does nothing.
void CFileDownloader::Report(int line) const {
    if (m_variant == ZVVariant::Tablet) ReportAssert("downloader", line, AssertReach::kGateway);
}
