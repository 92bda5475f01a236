#pragma once
// A gateway on a loopback port, served by its own thread: the sample gateway program's engine,
// on which the tests' fake gateway builds.
//
//   samplegateway::Gateway gateway;                    // listens on 127.0.0.1:<ephemeral>
//   gateway.Answer(0x3000, PayloadWriter().Int(7));    // request 0x3000 -> answer 0x3001
//   gateway.Push(0x4000, PayloadWriter().String("x")); // notification for every sink
//
// Several clients are served at once, each connection with its own login, one request at a
// time in the order they are read. Each connection must open with the preamble
// "CONNECTSERVERHOST\r\n\r\n"; a wrong preamble or a malformed frame is noted in Errors() and
// ends that connection. Built in, unless a script entry replaces them: the challenge request
// (0x000E) is answered with the configured challenge (0x000F), and a login (0x001B) is answered
// with 0x001C (accepted) or 0x000D (refused); the client type an accepted login names goes with
// every later request of its connection (Frame::client_type), as does the connection
// (Frame::connection). With a password set, a login after a challenge is accepted only with the
// correct response; a login without a challenge (the local login after a search) needs none.
// Answers go to the requester's sender id on its connection, notices for every sink to every
// connection, and a frame that names a connection to that one (see Frame). The gateway keeps
// nothing of a connection once it has closed. All waits are real time and end as soon as their
// condition holds.
//
// No client holds up another: what a connection's socket does not take at once waits in the
// gateway, in the order it was sent, and leaves as the socket takes it; the gateway never
// waits on a socket. A connection whose waiting output passes kMostQueued ends: its client
// has stopped reading.
//
// At rest the gateway's thread sleeps: it waits on its sockets alone, and a thread that leaves
// output waiting or ends a connection wakes it. Only while reading is paused does it look again
// every few milliseconds, as the pause is a hook it is not told of.
#include <netinet/in.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/messages/coremessages.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/wakesignal.h"
#include "samplegateway/common/wire.h"

namespace samplegateway {

// One login request as the gateway read it.
struct LoginRecord {
    bool well_formed = false;
    int32_t revision = 0;
    int32_t client_type = 0;
    std::string client_name;
    int32_t response_length = 0;
    Bytes response;
    int32_t trailer = 0;
    std::optional<std::string> client_id;  // the tablet's extra field, when present
    bool after_challenge = false;
    bool accepted = false;
};

class Gateway {
public:
    // The most a connection's output may hold that its socket has not taken. A client that
    // reads never comes near it: the largest the gateway sends at once (a full-size picture,
    // a page of a list) is a small fraction of it, and the kernel's buffers take most of that.
    // Past it the client has stopped reading, and keeping more for it only takes memory.
    static constexpr size_t kMostQueued = size_t{8} << 20;

    struct Options {
        std::string challenge = "Kx4mQ9tRz2LpW7vB";
        std::optional<std::string> password;
        bool reject_logins = false;
        bool expect_preamble = true;
        uint16_t port = 0;  // 0 takes a free one
    };

    // What a test double adds to the serving. Each one that is set is called on the gateway's
    // thread; `paused` also from Owes().
    struct Hooks {
        // Sees every request before it is answered, once whether a silent gateway leaves it undone
        // is settled; false ends the connection instead.
        std::function<bool(const Frame& request)> on_request;
        // Sees what the request's handling sent back, answers and notices (never while silent:
        // then nothing is handled).
        std::function<void(const Frame& request, const std::vector<Frame>& frames)> on_handled;
        // True while the gateway should read nothing from its clients.
        std::function<bool()> paused;
        // The size of the pieces answers are written in, a few milliseconds apart; 0 writes
        // them whole.
        std::function<size_t()> piece_size;
    };

    // What a script entry sends back for a request: any number of frames, written together.
    using Handler = std::function<std::vector<Frame>(const Frame& request)>;

    // What a service hears of the connections, on the gateway's thread: every login read
    // (accepted or refused), the requests of a read handled (what they changed is in place), and
    // the end of a connection, after which nothing sent to it goes anywhere and what the service
    // keeps for it can go.
    struct ConnectionListener {
        std::function<void(ConnectionId connection, const LoginRecord& login)> login;
        std::function<void(ConnectionId connection)> handled;
        std::function<void(ConnectionId connection)> closed;
    };

    Gateway();
    explicit Gateway(Options options, Hooks hooks = {});
    ~Gateway();
    Gateway(const Gateway&) = delete;
    Gateway& operator=(const Gateway&) = delete;

    // False when no loopback port could be had; such a gateway serves nothing.
    bool Listening() const { return m_listener != -1; }
    sockaddr_in Address() const;
    uint16_t Port() const { return m_port; }

    // Script, keyed by request id.
    void On(uint16_t request_id, Handler handler);
    // Adds a handler after the one the request has: both see every request, and the answers
    // of both go out, the earlier handler's first. For requests that several modules serve
    // by their fields (the zone commands).
    void AlsoOn(uint16_t request_id, Handler handler);
    // Answers the request with id + 1 and the payload, to the requester.
    void Answer(uint16_t request_id, Bytes payload);
    void Listen(ConnectionListener listener);

    // Writes to every connected client from the caller's thread, as much as each socket takes at
    // once (the rest waits for it, and the gateway's thread writes it from its next poll on);
    // false without one.
    bool Push(uint16_t id, Bytes payload, uint16_t sender = kEverySink);
    // Each frame to the connection it names, or to every one (Frame::connection 0); the frames
    // of one connection in one write. False when none of them had a connection to go to.
    bool PushFrames(const std::vector<Frame>& frames);
    bool PushBytes(const Bytes& bytes);  // anything, as it is, to every client
    // Closes every client's connection in order and waits until they are gone.
    void Drop();
    // A silent gateway hangs as a stuck one does: the connections stay open and requests are
    // read, but none is carried out and nothing new is written: no answer, late answer, stream
    // or push (writes report success and go nowhere; what waited for a socket still leaves), and nothing the clients
    // ask changes. What was read while silent stays unanswered after the gateway speaks again, even a request it had
    // read but not yet come to.
    void SetSilent(bool silent);
    bool Silent() const;
    // The same for one request id only, as a gateway that never answers one question while it
    // answers every other: requests with the id are read and none is carried out.
    void SetSilentOn(uint16_t request_id, bool silent);
    // A gateway that loses what it says: every request is carried out as ever (a write changes
    // what the house answers afterwards), but nothing is written, no answer, stream or push
    // (writes report success and go nowhere), until it is no longer muted.
    void SetMuted(bool muted);
    // What the script sends back for the request (nothing for one it has no entry for), as if a
    // client had sent it, silent or not; a request of no connection gets no notice of one.
    std::vector<Frame> Handle(const Frame& request);

    bool WaitForClient(uint32_t real_ms = 5000);      // until a client is connected
    bool WaitForDisconnect(uint32_t real_ms = 5000);  // until none is

    // From now on a login after a challenge is accepted only with this response (the challenge
    // encrypted with the password as its key), in place of the password of the options.
    void SetLoginResponse(Bytes response);

    std::vector<std::string> Errors() const;
    int Connections() const;  // connections accepted so far
    int OpenConnections() const;
    bool Connected() const;
    // True while a connection waits to be accepted, a client's bytes wait unread, what was
    // read is still being answered, or an answer written still waits in the gateway or the
    // kernel to be sent (what was sent is the client's, even before the client acknowledges
    // it); false while reading is paused. Safe to ask from any thread at any time.
    bool Owes() const;
    // The bytes written to the connection that its socket has not taken yet; 0 once it has
    // closed.
    size_t Queued(ConnectionId connection) const;

private:
    struct Connection;
    // Where an open connection's bytes go: its socket, and what the socket has not taken yet.
    struct Outlet {
        int fd = -1;
        Bytes queued;
        size_t taken = 0;     // of queued, the bytes the socket has taken
        bool ending = false;  // broken, or past its bound: closed on the gateway's thread
        size_t Waiting() const { return queued.size() - taken; }
    };
    void Run();
    // The connections whose outlet is ending.
    std::vector<ConnectionId> Ending() const;
    void Accept();
    // Reads what the client sent and answers it; false once the connection is to end.
    bool Serve(Connection& connection);
    bool TakePreamble(Connection& connection);
    // Runs the request's handler and appends what it sends; false drops the connection.
    bool HandleFrame(const Frame& request, Connection& connection, std::vector<Frame>* sent);
    Handler HandlerOf(uint16_t request_id) const;
    // Whether requests with the id are left undone: the whole gateway is silent, or that id.
    bool SilentOn(uint16_t request_id) const;
    std::vector<Frame> BuiltInAnswer(const Frame& request, Connection& connection);
    LoginRecord ReadLogin(const Frame& request, bool after_challenge) const;
    void Close(ConnectionId id);
    std::vector<ConnectionListener> Listeners() const;
    bool Paused() const { return m_hooks.paused && m_hooks.paused(); }
    bool Stopping() const;
    void SetAccepting(bool accepting);
    void SetAnswering(bool answering);
    // The frames, each to its connection (the requester's for an answer, 0 for none), in one
    // write per connection, the requester's first; false when none had a connection to go to.
    bool Deliver(const std::vector<Frame>& frames, ConnectionId requester, size_t piece_size);
    // Adds the bytes behind what waits for the socket and writes what it takes; nothing while
    // silent. False once the connection is ending.
    bool SendLocked(Outlet& outlet, const Bytes& bytes);
    // Writes what waits as far as the socket takes it; ends the connection on a broken socket
    // or past kMostQueued. False once the connection is ending.
    bool FlushLocked(Outlet& outlet);
    void Flush(ConnectionId id);
    bool EndLocked(Outlet& outlet);
    // In pieces of that size a few milliseconds apart (whole for 0); false once the connection
    // has closed.
    bool WriteInPieces(ConnectionId to, const Bytes& bytes, size_t piece_size);
    void NoteError(const std::string& text);
    template <class Condition>
    bool WaitUntil(uint32_t real_ms, Condition condition) const;

    const Options m_options;
    const Hooks m_hooks;
    int m_listener = -1;
    uint16_t m_port = 0;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    bool m_silent = false;
    bool m_muted = false;
    std::set<uint16_t> m_silentIds;            // the requests left undone
    std::map<ConnectionId, Outlet> m_clients;  // the open connections' outlets
    int m_connections = 0;
    std::map<uint16_t, Handler> m_script;
    std::vector<ConnectionListener> m_listeners;
    // Raised for the gateway's thread: a stop, output left waiting, a connection ending.
    WakeSignal m_wake;
    std::thread::id m_runner;  // the gateway's thread, once it runs
    std::optional<Bytes> m_loginResponse;
    std::vector<std::string> m_errors;

    // The gateway thread's own: what it knows of each open connection.
    std::map<ConnectionId, std::unique_ptr<Connection>> m_open;

    // What Owes looks at; never held during a blocking call.
    mutable std::mutex m_owingMutex;
    std::vector<int> m_serving;
    bool m_accepting = false;  // between the listener's readiness and m_serving
    bool m_answering = false;

    std::thread m_thread;
};

// One request of a service, served by a member function of the service's state. A shared
// request (Gateway::AlsoOn) is served beside the handlers other services have for it.
template <class State>
struct Served {
    uint16_t request_id;
    std::vector<Frame> (State::*handler)(const Frame& request);
    bool shared = false;
};

// Serves every request of the table by the state, which lives as long as the handlers.
template <class State, size_t N>
void ServeTable(Gateway& gateway, const std::shared_ptr<State>& state, const Served<State> (&table)[N]) {
    for (const Served<State>& served : table) {
        Gateway::Handler handler = [state, method = served.handler](const Frame& request) {
            return ((*state).*method)(request);
        };
        if (served.shared)
            gateway.AlsoOn(served.request_id, std::move(handler));
        else
            gateway.On(served.request_id, std::move(handler));
    }
}

// Has the state forget what it keeps for a connection once that has closed (State::Closed).
template <class State>
void ForgetClosed(Gateway& gateway, const std::shared_ptr<State>& state) {
    gateway.Listen({.closed = [state](ConnectionId connection) { state->Closed(connection); }});
}

}  // namespace samplegateway
