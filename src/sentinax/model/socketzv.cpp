/*
 * Carries framed messages over one TCP connection without making the sender wait. Send hands the
 * socket what it takes at once and keeps the rest in m_output, which moves on only when Send,
 * Receive or FlushOutput is called again. Receive gathers bytes in m_input, from which TakeFrame
 * cuts one frame at a time into m_message. Errors end in Close, which empties all three buffers,
 * so a message has to be used before the next call that may close.
 */
#include "sentinax/model/socketzv.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/formatted.h"
#include "core/zvframe.h"
#include "core/zvlogin.h"
#include "core/zvsock.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "sentinax/model/wsaerror.h"

namespace {

// Receive reads at most this many bytes at a time.
constexpr size_t kReadPiece = 4096;

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// One send without waiting: the bytes taken, or -1 with errno.
ssize_t SendNow(int fd, const uint8_t* bytes, size_t count) {
    ssize_t sent;
    do {
        // MSG_NOSIGNAL turns a broken connection into an error instead of a SIGPIPE that would end
        // the process; MSG_DONTWAIT holds even when the socket is in blocking mode.
        sent = send(fd, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (sent < 0 && errno == EINTR);
    return sent;
}

}  // namespace

CSocketZV::CSocketZV(const uint8_t address[4], uint16_t port, int32_t silenceLimit, CStatusSink* status)
    : m_silenceLimit(silenceLimit), m_lastReceiveTick(platform::GetTickCount()) {
    Connect(address, port, status);
}

CSocketZV::CSocketZV(const std::string& addressText, uint16_t port, int32_t silenceLimit, CStatusSink* status)
    : m_silenceLimit(silenceLimit), m_lastReceiveTick(platform::GetTickCount()) {
    uint8_t address[4] = {};
    if (!ParseDiscoveryText(addressText, "", &address[0], &address[1], &address[2], &address[3], nullptr)) {
        m_errorText = "Address invalid";
        return;
    }
    Connect(address, port, status);
}

CSocketZV::~CSocketZV() { Close(); }

// Reads the last system error, so it has to run before any call that may change it; Connect
// therefore calls it ahead of CloseSocket.
void CSocketZV::Fail(const char* call) {
    int code = 0;
    const std::string text = LastWsaErrorText(&code);
    m_errorText = Formatted("Error #%d in %s(): %s", code, call, text.c_str());
}

void CSocketZV::Connect(const uint8_t address[4], uint16_t port, CStatusSink* status) {
    m_handle = platform::OpenTcpSocket();
    if (m_handle < 0) {
        Fail("socket");
        m_handle = -1;
        return;
    }
    sockaddr_in to{};
    MakeSockAddr(&to, address[0], address[1], address[2], address[3], port);
    const platform::ConnectResult result =
        platform::ConnectWithin(m_handle, to, kConnectLimitMs, [status] { return ZVContinue(status); });
    if (result != platform::ConnectResult::kConnected) {
        // A wait that ran out is no failed system call, so errno is set here to give Fail a
        // fitting text.
        if (result == platform::ConnectResult::kTimedOut) errno = ETIMEDOUT;
        Fail("connect");
        platform::CloseSocket(m_handle);
        m_handle = -1;
        return;
    }
    m_connected = true;
    SetBlocking(m_blocking);
    SetNoDelay(m_noDelay);
    // The silence clock starts again here, so the time spent connecting does not count against the
    // limit.
    m_lastReceiveTick = platform::GetTickCount();
    m_ok = true;
}

void CSocketZV::SetBlocking(bool blocking) {
    m_blocking = blocking;
    platform::SetNonBlocking(m_handle, !blocking);
}

void CSocketZV::SetNoDelay(bool on) {
    m_noDelay = on;
    platform::SetNoDelay(m_handle, on);
}

void CSocketZV::Hold(const uint8_t* bytes, size_t count) {
    // Closing is the only way out when the bytes do not fit: leaving some out would put a gap in
    // the stream, and the peer could no longer tell the frames apart.
    if (m_output.size() + count > kOutputSize) {
        Close();
        return;
    }
    m_output.insert(m_output.end(), bytes, bytes + count);
}

// A result of 1 means the bytes were sent or are held, not that the peer has them. If the socket
// takes 600 of 1000 bytes, the other 400 go to m_output and the result is still 1.
int CSocketZV::Send(int32_t count, const void* bytes) {
    if (!m_connected || count < 0) return 0;
    const auto* data = static_cast<const uint8_t*>(bytes);
    const size_t size = static_cast<size_t>(count);
    // Bytes held from before go first, so that the stream keeps its order.
    if (!FlushOutput()) {
        // FlushOutput also gives 0 when it had to close; only a connection that still stands may
        // hold more.
        if (m_connected) Hold(data, size);
        return m_connected;
    }
    const ssize_t sent = size ? SendNow(m_handle, data, size) : 0;
    if (sent < 0 && !WouldBlock(errno)) {
        Close();
        return 0;
    }
    const size_t taken = sent < 0 ? 0 : static_cast<size_t>(sent);
    if (taken < size) Hold(data + taken, size - taken);
    return m_connected;
}

int CSocketZV::FlushOutput() {
    if (m_output.empty()) return 1;
    if (!m_connected) return 0;
    // One call sends at most kFlushPiece bytes, so a long backlog needs several calls, and the
    // result is 1 only once nothing is left.
    const ssize_t sent = SendNow(m_handle, m_output.data(), std::min(m_output.size(), kFlushPiece));
    if (sent < 0) {
        if (!WouldBlock(errno)) Close();
        return 0;
    }
    m_output.erase(m_output.begin(), m_output.begin() + sent);
    return m_output.empty() ? 1 : 0;
}

int CSocketZV::TakeFrame() {
    const ZVFrameCut cut = CutFrame(m_input, kMaxPayload);
    // After a bad frame there is no telling where the next one starts, so the connection cannot go
    // on.
    if (cut.state == ZVFrameCut::kBad) Close();
    if (cut.state != ZVFrameCut::kWhole) return 0;
    const auto end = m_input.begin() + static_cast<ptrdiff_t>(cut.size);
    m_message.assign(m_input.begin(), end);
    m_input.erase(m_input.begin(), end);
    return 1;
}

// Reads the bytes that FIONREAD announced (for ReceiveRaw); the rest of a
// short read must follow within kShortReadMs.
int CSocketZV::ReadWaiting(int32_t waiting) {
    const size_t start = m_input.size();
    // Makes room behind what is already buffered; the size is put back if the read brings nothing.
    m_input.resize(start + static_cast<size_t>(waiting));
    ssize_t got = platform::ReceiveSome(m_handle, m_input.data() + start, static_cast<size_t>(waiting));
    if (got <= 0) {
        m_input.resize(start);
        Close();
        return 0;
    }
    m_lastReceiveTick = platform::GetTickCount();
    size_t have = static_cast<size_t>(got);
    const uint32_t shortSince = platform::GetTickCount();
    while (have < static_cast<size_t>(waiting)) {
        // Judged before the read: bytes that are there when looked for count, however long
        // this thread took to get to them.
        const bool late = platform::TicksSince(shortSince) > kShortReadMs;
        got = platform::ReceiveSome(m_handle, m_input.data() + start + have, static_cast<size_t>(waiting) - have);
        if (got > 0) {
            have += static_cast<size_t>(got);
        } else if (late) {
            m_input.resize(start + have);
            Close();
            return 0;
        } else {
            platform::WaitForSocket(m_handle, POLLIN, kShortReadMs);
        }
    }
    return 1;
}

// Gives 1 with a frame in m_message. 0 means either nothing whole yet or a closed connection,
// which the caller has to tell apart by the connection's state.
int CSocketZV::Receive() {
    // While output is still held, the call ends here, before any read and before the silence is
    // judged.
    if (!FlushOutput()) return 0;
    // One read may bring several frames; those left over are handed out first, one per call,
    // without touching the socket.
    if (TakeFrame()) return 1;
    if (!m_connected) return 0;
    // One read of what waits, without asking first how much: nothing to read
    // comes back as a read that would block, a closed peer as the end of the
    // stream. A frame larger than the piece comes over several calls.
    // The silence is judged before the read: bytes that are there when looked for are taken,
    // however long this thread took to get to them.
    const bool silentTooLong =
        m_silenceLimit >= 0 && platform::TicksSince(m_lastReceiveTick) > static_cast<uint32_t>(m_silenceLimit);
    uint8_t piece[kReadPiece];
    const ssize_t got = platform::ReceiveSome(m_handle, piece, sizeof piece);
    const int error = errno;
    if (got > 0) {
        m_lastReceiveTick = platform::GetTickCount();
        m_input.insert(m_input.end(), piece, piece + got);
        return TakeFrame();
    }
    // Reached only when the read brought nothing. With a limit of 60000 ms and the last bytes
    // 61000 ms ago this closes, while bytes found just now would have restarted the clock. A
    // negative limit switches the check off.
    if (silentTooLong) {
        Close();
        return 0;
    }
    if (got < 0 && WouldBlock(error)) return 0;
    // What remains is the end of the stream or a real error.
    Close();
    return 0;
}

// Takes bytes without looking for frames. With count 16 and 10 bytes waiting it gives 0 and leaves
// them in the socket; with count 0 it takes all 10.
int CSocketZV::ReceiveRaw(int32_t count) {
    if (!m_connected || count < 0) return 0;
    int waiting = 0;
    if (!platform::BytesWaiting(m_handle, &waiting)) {
        Close();
        return 0;
    }
    // No waiting bytes can mean a quiet peer or one that has gone, so this is asked separately.
    if (waiting == 0 && platform::PeerHasClosed(m_handle)) {
        Close();
        return 0;
    }
    if (waiting < std::max(count, 1)) return 0;
    const int32_t wanted = count ? count : waiting;
    if (!ReadWaiting(wanted)) return 0;
    // New bytes were added behind older ones, so anything an earlier Receive left in m_input comes
    // out first.
    const auto end = m_input.begin() + wanted;
    m_message.assign(m_input.begin(), end);
    m_input.erase(m_input.begin(), end);
    return 1;
}

// Looks at the socket only. A frame already in m_input does not end the wait, so call Receive
// until it gives 0 before waiting.
bool CSocketZV::WaitForData(uint32_t ms) const { return m_connected && platform::WaitForSocket(m_handle, POLLIN, ms); }

void CSocketZV::Close() {
    platform::CloseSocket(m_handle);
    m_handle = -1;
    m_connected = false;
    m_input = {};
    m_message = {};
    m_output = {};
}

int CSocketZV::TakeHandle() {
    if (!m_connected) return -1;
    const int handle = m_handle;
    // Cleared first so that Close leaves the socket open; from here the caller owns it and has to
    // close it. Buffered input and held output are dropped, not passed on.
    m_handle = -1;
    Close();
    return handle;
}
