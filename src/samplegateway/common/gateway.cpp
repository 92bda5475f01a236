/*
 * Serves TCP clients on a loopback port from one background thread. That thread loops in Run: it
 * polls the listener, a wake signal and the open sockets, then accepts, flushes, reads and closes.
 * Bytes read pass through the preamble check and the frame decoder to a script handler or the
 * built-in answers, and the frames that result are grouped by connection and queued in outlets.
 * Other threads may push through the same outlets, but only the gateway's thread closes a
 * connection's socket. m_mutex guards the script, flags and outlets, m_owingMutex what Owes looks
 * at; where both are held, m_owingMutex is taken first.
 */
#include "samplegateway/common/gateway.h"

#include <arpa/inet.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "core/zvcode.h"
#include "samplegateway/common/framedecoder.h"
#include "samplegateway/common/loopbackservice.h"
#include "samplegateway/common/payloadreader.h"
#include "samplegateway/common/payloadwriter.h"

namespace samplegateway {
namespace {

// Leaves out the string's terminating null, which is not part of what a client sends.
constexpr size_t kPreambleSize = sizeof kConnectPreamble - 1;
// Both the interval at which a paused gateway looks again and the gap between the pieces of an
// answer.
constexpr int kPollMs = 5;
constexpr int kBacklog = 16;

sockaddr_in LoopbackAddress(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// A TCP socket listening on 127.0.0.1 at the port (an ephemeral one for 0), which lands in
// *port; -1 when none can be had.
int ListenOnLoopback(uint16_t* port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // A gateway started again on its port takes it at once, while the connections of the one
    // before still wait out their close.
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address = LoopbackAddress(*port);
    socklen_t size = sizeof address;
    // getsockname overwrites the address with the one really bound, which is how a request for
    // port 0 learns its port.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, kBacklog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

// Waits up to `wait_ms` for the descriptor to become readable; true when it is.
bool Readable(int fd, int wait_ms = kPollMs) {
    pollfd entry{fd, POLLIN, 0};
    // A timeout (0) and a failed poll (-1) both count as not readable. poll ignores a negative
    // descriptor, so a gateway without a listener gets false here too.
    return poll(&entry, 1, wait_ms) > 0;
}

}  // namespace

// What the gateway knows of one open connection, while it is open.
struct Gateway::Connection {
    ConnectionId id = 0;
    int fd = -1;
    bool greeted = false;  // its preamble was read
    Bytes unread;          // before the preamble
    FrameDecoder decoder;
    // Never lowered again: once a challenge was asked for, every later login on the connection is
    // judged as one after a challenge.
    bool challenge_asked = false;
    int32_t client_type = 0;  // of the accepted login
};

Gateway::Gateway() : Gateway(Options{}) {}

Gateway::Gateway(Options options, Hooks hooks) : m_options(std::move(options)), m_hooks(std::move(hooks)) {
    // Goes in as the port asked for and comes out as the port bound; it stays as asked when no
    // socket could be had.
    m_port = m_options.port;
    m_listener = ListenOnLoopback(&m_port);
    // Started last, when every member the thread uses has its value. Without a listener there is
    // no thread at all.
    if (m_listener != -1) m_thread = std::thread([this] { Run(); });
}

// The flag is set before the wake is raised, so the thread, which may sleep in poll without a
// timeout, finds it when it wakes. The listener is closed after the join because the thread polls
// it until then. Must not run on the gateway's own thread, which cannot join itself.
Gateway::~Gateway() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.Raise();
    if (m_thread.joinable()) m_thread.join();
    if (m_listener != -1) close(m_listener);
}

sockaddr_in Gateway::Address() const { return LoopbackAddress(m_port); }

// Replaces whatever the id had, handlers added by AlsoOn included. A handler running at that
// moment finishes undisturbed, as it runs from a copy.
void Gateway::On(uint16_t request_id, Handler handler) {
    std::lock_guard lock(m_mutex);
    m_script[request_id] = std::move(handler);
}

void Gateway::AlsoOn(uint16_t request_id, Handler handler) {
    std::lock_guard lock(m_mutex);
    Handler& slot = m_script[request_id];
    // Each call wraps the entry before it: after On(A), AlsoOn(B) and AlsoOn(C) a request runs A,
    // B, C and their frames leave in that order. With no entry yet, `earlier` is empty and adds
    // nothing; the new entry still takes the place of a built-in answer for that id.
    slot = [earlier = std::move(slot), later = std::move(handler)](const Frame& request) {
        std::vector<Frame> frames = earlier ? earlier(request) : std::vector<Frame>{};
        std::vector<Frame> more = later(request);
        frames.insert(frames.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        return frames;
    };
}

// The frame names no connection, so Deliver sends it to the requester. The id is cut to 16 bits: a
// request 0xFFFF would be answered with 0.
void Gateway::Answer(uint16_t request_id, Bytes payload) {
    On(request_id, [request_id, payload](const Frame& request) {
        return std::vector<Frame>{{request.sender, static_cast<uint16_t>(request_id + 1), payload}};
    });
}

void Gateway::Listen(ConnectionListener listener) {
    std::lock_guard lock(m_mutex);
    m_listeners.push_back(std::move(listener));
}

// Returns a copy so that the callbacks run without m_mutex held and may call the gateway's locking
// methods themselves.
std::vector<Gateway::ConnectionListener> Gateway::Listeners() const {
    std::lock_guard lock(m_mutex);
    return m_listeners;
}

bool Gateway::Push(uint16_t id, Bytes payload, uint16_t sender) {
    return PushFrames({{sender, id, std::move(payload)}});
}

// Requester 0 means there is none: a frame that names no connection then goes to every client,
// whatever its sender.
bool Gateway::PushFrames(const std::vector<Frame>& frames) { return Deliver(frames, 0, 0); }

bool Gateway::PushBytes(const Bytes& bytes) {
    std::lock_guard lock(m_mutex);
    bool written = false;
    // The send stands left of the ||, so that one success does not skip the clients after it.
    for (auto& [id, outlet] : m_clients) written = SendLocked(outlet, bytes) || written;
    return written;
}

// Only shuts the sockets down; the gateway's thread sees their end and closes them. The lock is
// released before the wait, which takes it again. Calling this on the gateway's thread would hold
// up the very closing it waits for, until the wait times out.
void Gateway::Drop() {
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [id, outlet] : m_clients) shutdown(outlet.fd, SHUT_RDWR);
    }
    WaitForDisconnect();
}

void Gateway::SetSilent(bool silent) {
    std::lock_guard lock(m_mutex);
    m_silent = silent;
}

bool Gateway::Silent() const {
    std::lock_guard lock(m_mutex);
    return m_silent;
}

void Gateway::SetSilentOn(uint16_t request_id, bool silent) {
    std::lock_guard lock(m_mutex);
    if (silent)
        m_silentIds.insert(request_id);
    else
        m_silentIds.erase(request_id);
}

// Looked at in SendLocked alone, which is why handlers still run and change their state while
// muted.
void Gateway::SetMuted(bool muted) {
    std::lock_guard lock(m_mutex);
    m_muted = muted;
}

bool Gateway::SilentOn(uint16_t request_id) const {
    std::lock_guard lock(m_mutex);
    return m_silent || m_silentIds.count(request_id) != 0;
}

// The condition runs with m_mutex held, so it must read members directly and not call a method
// that locks. It is checked before the first sleep and again after each notify; at the timeout its
// last value is returned. Code that changes what a condition reads has to notify m_changed.
template <class Condition>
bool Gateway::WaitUntil(uint32_t real_ms, Condition condition) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(real_ms), condition);
}

bool Gateway::WaitForClient(uint32_t real_ms) {
    return WaitUntil(real_ms, [this] { return !m_clients.empty(); });
}

// True at once when no client ever connected.
bool Gateway::WaitForDisconnect(uint32_t real_ms) {
    return WaitUntil(real_ms, [this] { return m_clients.empty(); });
}

void Gateway::SetLoginResponse(Bytes response) {
    std::lock_guard lock(m_mutex);
    m_loginResponse = std::move(response);
}

std::vector<std::string> Gateway::Errors() const {
    std::lock_guard lock(m_mutex);
    return m_errors;
}

int Gateway::Connections() const {
    std::lock_guard lock(m_mutex);
    return m_connections;
}

int Gateway::OpenConnections() const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_clients.size());
}

bool Gateway::Connected() const { return OpenConnections() > 0; }

// Holds m_owingMutex throughout, so a connection cannot slip from one stage to the next unseen
// between two checks. The paused hook is called under that lock and therefore must not call Owes
// itself.
bool Gateway::Owes() const {
    std::lock_guard owing(m_owingMutex);
    if (Paused()) return false;
    // A client the kernel has connected already counts, before it is accepted: its login may be on
    // its way.
    if (m_accepting || m_answering || Readable(m_listener, 0)) return true;
    // FIONREAD gives the bytes received but not read, SIOCOUTQNSD those written but not yet sent.
    // The descriptors are sure to be open: Close takes one out of m_serving under this lock before
    // closing it. A failed ioctl counts as nothing waiting.
    const bool inKernel = std::any_of(m_serving.begin(), m_serving.end(), [](int fd) {
        int waiting = 0;
        int unsent = 0;
        return (ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) ||
               (ioctl(fd, SIOCOUTQNSD, &unsent) == 0 && unsent > 0);
    });
    std::lock_guard lock(m_mutex);
    return inKernel || std::any_of(m_clients.begin(), m_clients.end(),
                                   [](const auto& client) { return client.second.Waiting() > 0; });
}

size_t Gateway::Queued(ConnectionId connection) const {
    std::lock_guard lock(m_mutex);
    const auto client = m_clients.find(connection);
    return client != m_clients.end() ? client->second.Waiting() : 0;
}

void Gateway::NoteError(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_errors.push_back(text);
    m_changed.notify_all();
}

bool Gateway::Stopping() const {
    std::lock_guard lock(m_mutex);
    return m_stopping;
}

void Gateway::SetAccepting(bool accepting) {
    std::lock_guard lock(m_owingMutex);
    m_accepting = accepting;
}

void Gateway::SetAnswering(bool answering) {
    std::lock_guard lock(m_owingMutex);
    m_answering = answering;
}

void Gateway::Run() {
    {
        std::lock_guard lock(m_mutex);
        // Lets FlushLocked tell whether it runs on this thread, which needs no wake signal to
        // itself.
        m_runner = std::this_thread::get_id();
    }
    while (!Stopping()) {
        // Done before the poll list is built, so that no ending connection is polled again.
        // EndLocked raises the wake signal, which brings the loop back here.
        for (ConnectionId id : Ending()) Close(id);
        // The listener and the wake signal first, then every connection: to read from, unless
        // reading is paused, and to write to while output waits for its socket. One that is
        // neither is left out, so that a socket that has nothing to give and cannot take anything
        // wakes nobody.
        constexpr size_t kFirstConnection = 2;
        std::vector<pollfd> entries{{m_listener, POLLIN, 0}, m_wake.Entry()};
        std::vector<ConnectionId> polled;
        bool reading = !Paused();
        {
            std::lock_guard lock(m_mutex);
            for (const auto& [id, outlet] : m_clients) {
                const short events = static_cast<short>((reading ? POLLIN : 0) | (outlet.Waiting() ? POLLOUT : 0));
                // poll skips an entry with descriptor -1, whereas one with no events would still
                // report a hang-up and wake the thread again and again. The entry is kept all the
                // same, so that entries[at + 2] goes on matching polled[at].
                entries.push_back({events ? outlet.fd : -1, events, 0});
                polled.push_back(id);
            }
        }
        // Nothing tells the gateway that a pause has ended: while paused it looks again soon.
        if (poll(entries.data(), entries.size(), reading ? -1 : kPollMs) <= 0) continue;
        // Cleared before the loop returns to its top, where the stop flag and the outlets are read
        // again. A raise that comes after this stays and ends the next poll.
        if (entries[1].revents) m_wake.Clear();
        // The new connection is not in `polled` yet; it is first read from on the next pass.
        if (entries[0].revents) Accept();
        // A pause that began during the wait holds from now on.
        reading = reading && !Paused();
        // Closing waits until the loop is done, so each id in `polled` is still in m_open when it
        // is looked up. Errors and hang-ups also go to Serve, whose recv then reports the end.
        std::vector<ConnectionId> ended;
        for (size_t at = 0; at < polled.size(); ++at) {
            const short revents = entries[at + kFirstConnection].revents;
            if (revents & (POLLOUT | POLLERR | POLLHUP)) Flush(polled[at]);
            if (reading && (revents & (POLLIN | POLLERR | POLLHUP)) && !Serve(*m_open.at(polled[at])))
                ended.push_back(polled[at]);
        }
        for (ConnectionId id : ended) Close(id);
        // Serve raised this for each connection it read; it stays up until all answers are written
        // and the ended connections closed.
        SetAnswering(false);
    }
    while (!m_open.empty()) Close(m_open.begin()->first);
}

// Collects ids instead of closing here, because Close takes m_mutex and erases from the map being
// walked.
std::vector<ConnectionId> Gateway::Ending() const {
    std::lock_guard lock(m_mutex);
    std::vector<ConnectionId> ending;
    for (const auto& [id, outlet] : m_clients)
        if (outlet.ending) ending.push_back(id);
    return ending;
}

void Gateway::Accept() {
    // Raised before accept4 takes the client off the listener. Otherwise Owes would miss it
    // between that moment and its entry in m_serving, which is made under the same lock that
    // lowers the flag.
    SetAccepting(true);
    // Never waits on the socket: what it does not take at once waits in its outlet.
    const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
        SetAccepting(false);
        return;
    }
    // Answers leave as soon as they are written.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    auto connection = std::make_unique<Connection>();
    connection->fd = fd;
    connection->greeted = !m_options.expect_preamble;
    {
        std::lock_guard lock(m_mutex);
        // Ids count up from 1 and are not used again, which leaves 0 free to mean no connection.
        connection->id = static_cast<ConnectionId>(++m_connections);
        m_clients[connection->id].fd = fd;
        m_changed.notify_all();
    }
    {
        std::lock_guard lock(m_owingMutex);
        m_serving.push_back(fd);
        m_accepting = false;
    }
    // The id is read before the pointer is emptied: std::move is only a cast, and the move happens
    // in the assignment itself.
    m_open[connection->id] = std::move(connection);
}

// The order matters. The descriptor leaves m_serving first, so that Owes never queries a closed
// one, and it is closed under the same lock that removes the outlet, so that no other thread
// writes to a number the system has given out again. An unknown id is ignored.
void Gateway::Close(ConnectionId id) {
    const auto open = m_open.find(id);
    if (open == m_open.end()) return;
    const int fd = open->second->fd;
    m_open.erase(open);
    {
        std::lock_guard owing(m_owingMutex);
        std::erase(m_serving, fd);
    }
    {
        std::lock_guard lock(m_mutex);
        m_clients.erase(id);
        close(fd);
    }
    // Runs with no lock held and after the outlet is gone, so a listener that sends to this id
    // reaches nobody.
    for (const ConnectionListener& listener : Listeners())
        if (listener.closed) listener.closed(id);
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

// True also while too few bytes have come: they stay in `unread` until the next read. With the
// 21-byte preamble, 30 bytes collected hand the last 9 to the decoder as the start of the first
// frame.
bool Gateway::TakePreamble(Connection& connection) {
    Bytes& unread = connection.unread;
    if (unread.size() < kPreambleSize) return true;
    if (std::memcmp(unread.data(), kConnectPreamble, kPreambleSize) != 0) {
        NoteError("bad preamble");
        return false;
    }
    connection.greeted = true;
    connection.decoder.Feed(unread.data() + kPreambleSize, unread.size() - kPreambleSize);
    unread = {};
    return true;
}

bool Gateway::Serve(Connection& connection) {
    // Raised before recv, since bytes taken from the kernel no longer show in FIONREAD and Owes
    // would otherwise miss them.
    SetAnswering(true);
    uint8_t buffer[65536];
    const ssize_t got = recv(connection.fd, buffer, sizeof buffer, 0);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    // 0 is the client's orderly end; any other error ends the connection too, and neither is noted
    // in Errors().
    if (got <= 0) return false;
    AcknowledgeAtOnce(connection.fd);
    if (connection.greeted) {
        connection.decoder.Feed(buffer, static_cast<size_t>(got));
    } else {
        connection.unread.insert(connection.unread.end(), buffer, buffer + got);
        if (!TakePreamble(connection)) return false;
    }
    // What one read brought is answered together, in one write: the client mostly waits for the
    // last of it, and each write of its own costs a send.
    std::vector<Frame> sent;
    Frame frame;
    bool keep = true;
    bool handled = false;
    while (keep && connection.decoder.Next(&frame)) {
        // Set for each frame anew: a request that follows an accepted login in the same read
        // already carries the login's client type, while the login itself carries the one before.
        frame.client_type = connection.client_type;
        frame.connection = connection.id;
        keep = HandleFrame(frame, connection, &sent);
        handled = true;
    }
    // Also done when a request was refused: if the second of three is, the first one's answer is
    // still written and the third is not handled.
    Deliver(sent, connection.id, m_hooks.piece_size ? m_hooks.piece_size() : 0);
    if (handled)
        for (const ConnectionListener& listener : Listeners())
            if (listener.handled) listener.handled(connection.id);
    // Looked at only after the whole frames ahead of the bad header have been handled and
    // answered.
    if (keep && connection.decoder.Broken()) {
        NoteError("malformed frame header");
        return false;
    }
    // Run closes the socket only after serving the round's other connections; this ends it for the
    // client now.
    if (!keep) shutdown(connection.fd, SHUT_RDWR);
    return keep;
}

bool Gateway::HandleFrame(const Frame& request, Connection& connection, std::vector<Frame>* sent) {
    // A stuck gateway reads what it is asked and does none of it. Whether it does is settled as the
    // request is read, before any hook sees it: what was read while silent stays undone though the
    // gateway speaks again before coming to it.
    const bool undone = SilentOn(request.id);
    if (m_hooks.on_request && !m_hooks.on_request(request)) return false;
    if (undone) return true;
    // A copy, run without m_mutex, so a handler may push or change the script, even its own entry.
    const Handler handler = HandlerOf(request.id);
    // An entry for the login id replaces all of the built-in handling: no client type is then
    // recorded and no login listener called.
    const std::vector<Frame> frames = handler ? handler(request) : BuiltInAnswer(request, connection);
    if (m_hooks.on_handled) m_hooks.on_handled(request, frames);
    sent->insert(sent->end(), frames.begin(), frames.end());
    return true;
}

Gateway::Handler Gateway::HandlerOf(uint16_t request_id) const {
    std::lock_guard lock(m_mutex);
    const auto entry = m_script.find(request_id);
    return entry != m_script.end() ? entry->second : Handler{};
}

// Runs on the caller's thread and passes by the hooks, the built-in answers and the silence check.
// A handler may thus run here and on the gateway's thread at the same time.
std::vector<Frame> Gateway::Handle(const Frame& request) {
    const Handler handler = HandlerOf(request.id);
    return handler ? handler(request) : std::vector<Frame>{};
}

LoginRecord Gateway::ReadLogin(const Frame& request, bool after_challenge) const {
    LoginRecord login;
    PayloadReader reader(request.payload);
    login.after_challenge = after_challenge;
    // Read in wire order, stopping at the first field that fails; the fields after it keep their
    // defaults.
    login.well_formed = reader.Int(&login.revision) && reader.Int(&login.client_type) &&
                        reader.String(&login.client_name) && reader.Int(&login.response_length) &&
                        login.response_length == 16;
    if (login.well_formed) {
        login.response.resize(16);
        login.well_formed = reader.Raw(login.response.data(), 16) && reader.Int(&login.trailer);
    }
    std::string client_id;
    // The client id is optional: a payload that ends after the trailer is well formed without it.
    // Bytes left over after it make the login malformed.
    if (login.well_formed && reader.Left() > 0) {
        login.well_formed = reader.String(&client_id);
        login.client_id = client_id;
    }
    login.well_formed = login.well_formed && reader.Left() == 0;
    std::optional<Bytes> expected;
    {
        std::lock_guard lock(m_mutex);
        expected = m_loginResponse;
    }
    // A response set by SetLoginResponse goes before the password, which is then not encrypted at
    // all.
    if (!expected && m_options.password) {
        const auto response = EncryptPasswordBlock(*m_options.password, m_options.challenge);
        expected.emplace(response.begin(), response.end());
    }
    // With a password set, a wrong 16-byte response is refused after a challenge and accepted
    // without one. With neither password nor response set, any well-formed login passes;
    // reject_logins refuses them all.
    login.accepted = login.well_formed && !m_options.reject_logins &&
                     (!login.after_challenge || !expected || login.response == *expected);
    return login;
}

std::vector<Frame> Gateway::BuiltInAnswer(const Frame& request, Connection& connection) {
    if (request.id == ZVM_LOGIN_GETCHALLENGEQ) {
        connection.challenge_asked = true;
        return {{request.sender, ZVM_LOGIN_GETCHALLENGEA, PayloadWriter().String(m_options.challenge)}};
    }
    if (request.id != ZVM_LOGIN_LOGINQ) return {};
    const LoginRecord login = ReadLogin(request, connection.challenge_asked);
    if (!login.well_formed) NoteError("malformed login");
    // A refused login leaves the type of an earlier accepted one in place.
    if (login.accepted) connection.client_type = login.client_type;
    for (const ConnectionListener& listener : Listeners())
        if (listener.login) listener.login(connection.id, login);
    return {{request.sender, login.accepted ? ZVM_LOGIN_LOGINA : ZVM_LOGIN_REJECTED, {}}};
}

bool Gateway::Deliver(const std::vector<Frame>& frames, ConnectionId requester, size_t piece_size) {
    if (frames.empty()) return false;
    std::map<ConnectionId, Bytes> writes;
    std::vector<ConnectionId> order;
    std::vector<ConnectionId> everyone;
    {
        // The ids are copied so that the writes below can lock for themselves. A connection that
        // closes meanwhile is found missing in WriteInPieces and skipped.
        std::lock_guard lock(m_mutex);
        for (const auto& [id, fd] : m_clients) everyone.push_back(id);
    }
    // `order` keeps the sequence of first mention, each id once, as the map would sort by id. For
    // requester 3 and a notice to clients 1, 2 and 3 it becomes 3, 1, 2.
    auto add = [&](ConnectionId to, const Bytes& image) {
        Bytes& bytes = writes[to];
        if (bytes.empty() && std::find(order.begin(), order.end(), to) == order.end()) order.push_back(to);
        bytes.insert(bytes.end(), image.begin(), image.end());
    };
    // Adds no bytes and only claims the first place; a requester that gets no frame is passed over
    // when writing.
    if (requester) add(requester, {});
    for (const Frame& frame : frames) {
        const Bytes image = EncodeFrame(frame);
        // A named connection outweighs the sender, and the sender for every sink outweighs the
        // requester.
        if (frame.connection)
            add(frame.connection, image);
        else if (frame.sender == kEverySink || !requester)
            for (ConnectionId to : everyone) add(to, image);
        else
            add(requester, image);
    }
    bool delivered = false;
    for (ConnectionId to : order)
        if (!writes[to].empty())
            delivered = WriteInPieces(to, writes[to], to == requester ? piece_size : 0) || delivered;
    return delivered;
}

// The caller holds m_mutex, as for the other methods ending in Locked. New bytes go behind those
// still waiting, which keeps the order of sending.
bool Gateway::SendLocked(Outlet& outlet, const Bytes& bytes) {
    if (outlet.ending) return false;
    if (m_silent || m_muted) return true;
    outlet.queued.insert(outlet.queued.end(), bytes.begin(), bytes.end());
    return FlushLocked(outlet);
}

bool Gateway::FlushLocked(Outlet& outlet) {
    if (outlet.ending) return false;
    while (outlet.Waiting() > 0) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the process. A full socket leaves the loop, an interrupted call tries again,
        // and anything else ends the connection.
        const ssize_t sent =
            send(outlet.fd, outlet.queued.data() + outlet.taken, outlet.Waiting(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0)
            outlet.taken += static_cast<size_t>(sent);
        else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        else if (sent == 0 || errno != EINTR)
            return EndLocked(outlet);
    }
    // Checked after the socket took what it could, so only the remainder counts; exactly 8,388,608
    // bytes still pass.
    if (outlet.Waiting() > kMostQueued) return EndLocked(outlet);
    // The gateway's thread writes the rest as the socket takes it; another thread wakes it to.
    if (outlet.Waiting() > 0 && std::this_thread::get_id() != m_runner) m_wake.Raise();
    // What the socket took goes once it is at least half of what is held, so that moving the rest
    // costs no more than what was written.
    if (outlet.taken * 2 >= outlet.queued.size()) {
        // With 100 bytes held, 40 taken stay in place (80 < 100); at 50 they are erased and
        // `taken` starts again from 0.
        outlet.queued.erase(outlet.queued.begin(), outlet.queued.begin() + static_cast<ptrdiff_t>(outlet.taken));
        outlet.taken = 0;
    }
    return true;
}

void Gateway::Flush(ConnectionId id) {
    std::lock_guard lock(m_mutex);
    const auto client = m_clients.find(id);
    if (client != m_clients.end()) FlushLocked(client->second);
}

// Leaves the descriptor open, since the gateway's thread may be polling it. The emptied queue
// makes Waiting() 0, so neither Run nor Owes counts on output that will not leave. Returns false
// for its callers to pass on.
bool Gateway::EndLocked(Outlet& outlet) {
    outlet.ending = true;
    outlet.queued = {};
    outlet.taken = 0;
    // Whatever the gateway thread waits on for this socket wakes at once, and the thread closes
    // the connection.
    shutdown(outlet.fd, SHUT_RDWR);
    m_wake.Raise();
    return false;
}

bool Gateway::WriteInPieces(ConnectionId to, const Bytes& bytes, size_t piece_size) {
    // Ten bytes in pieces of 4 go out as 4, 4 and 2; with piece size 0 the loop runs once.
    const size_t piece = piece_size ? piece_size : bytes.size();
    for (size_t at = 0; at < bytes.size(); at += piece) {
        if (at > 0) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
        // Taken anew for each piece, after the sleep, so that the gap holds up no other thread.
        // The connection may have closed during it and is therefore looked up again.
        std::lock_guard lock(m_mutex);
        // Written only while the connection is open: its socket is closed under this lock.
        const auto client = m_clients.find(to);
        if (client == m_clients.end()) return false;
        if (!SendLocked(client->second,
                        Bytes(bytes.begin() + static_cast<ptrdiff_t>(at),
                              bytes.begin() + static_cast<ptrdiff_t>(std::min(bytes.size(), at + piece)))))
            return false;
    }
    return true;
}

}  // namespace samplegateway
