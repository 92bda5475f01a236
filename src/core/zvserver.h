#pragma once
// The connection manager: one gateway connection, the receivers registered
// on it (sinks), their ids, dispatch of incoming messages, the messages held
// back while somebody waits for one particular answer, reconnection and the
// keep-alive watch.
//
// Everything that belongs to a connection lives in its CZVServer, so several
// managers may run at once, each on its own thread. A manager, its socket,
// its sinks and its queries are used only by the thread that polls it.
#include <netinet/in.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/loginrenewal.h"
#include "core/messages/coremessages.h"
#include "core/statussink.h"
#include "core/typedlist.h"
#include "core/zvmsg.h"
#include "core/zvsocket.h"
#include "core/zvvariant.h"

class CZVServer;
class CQACacheList;

// A receiver of gateway messages. Its owner registers it with the manager
// once it is fully built (RegisterSink); its destructor unregisters it.
// The manager knows every sink built on it, registered or not, and detaches
// them all when it goes, so sinks and manager may be destroyed in any order.
class CSocketSink {
public:
    // A fresh id from the manager's counter.
    explicit CSocketSink(CZVServer& server);
    // The given id (the manager itself uses 0).
    CSocketSink(CZVServer& server, uint16_t id);
    CSocketSink(const CSocketSink&) = delete;
    CSocketSink& operator=(const CSocketSink&) = delete;
    virtual ~CSocketSink();

    // The message is valid only during the call; a sink that keeps it clones it.
    virtual void OnMessage(CZVMSG* message);
    virtual void OnConnect(bool connected);
    // The gateway was silent (CZVServer::IsSilent) and has sent something again. It may have
    // taken a change and lost only its answer: a sink that shows the gateway's state asks again.
    virtual void OnHeardAgain() {}

    uint16_t GetId() const { return m_id; }
    void SetId(uint16_t id) { m_id = id; }
    // A new id from the manager's counter.
    void RenewId();
    // Exchanges the ids of the two sinks; nothing for null.
    void SwapId(CSocketSink* other);

    // Null once the manager is gone.
    CZVServer* GetServer() const { return m_server; }
    bool IsBusy() const { return m_busy; }
    // A derived sink sets this while it considers itself busy.
    void SetBusy(bool busy) { m_busy = busy; }

private:
    friend class CZVServer;
    CZVServer* m_server;
    uint16_t m_id;
    bool m_busy = false;
};

class CZVServer : public CSocketSink, public CSocketOwner {
public:
    // Ids with special meaning in a message's sender field.
    static constexpr uint16_t kManagerId = 0;
    static constexpr uint16_t kEverySink = 0x7FFF;
    static constexpr uint16_t kLastSinkId = 0x7FFE;
    // At most one reconnection attempt per this many milliseconds.
    static constexpr uint32_t kReconnectInterval = 1000;
    // A silent keep-alive drops the connection only after this long without
    // bytes on the connection itself.
    static constexpr uint32_t kReceiveSilence = 2000;
    // The pace of an asker whose question the gateway left unanswered (the
    // tablet's version check), and of the probe of a silent gateway.
    static constexpr uint32_t kUnansweredPause = 5000;

    // Poll results.
    enum { kPollDown = 0, kPollIdle = 1, kPollWork = 2 };

    explicit CZVServer(ZVVariant variant);
    // Closes the connection. Every sink built on the manager, registered or
    // not, is detached from it, so that its destructor no longer reaches it.
    ~CZVServer() override;

    ZVVariant GetVariant() const { return m_variant; }

    // Sinks.
    uint16_t NextQueryId();
    // 1 when added; 0, nothing changed, for null or a sink already registered.
    int RegisterSink(CSocketSink* sink);
    void UnregisterSink(CSocketSink* sink);
    bool IsRegistered(const CSocketSink* sink) const;
    // The oldest registered sink holding the id, else null.
    CSocketSink* FindSink(uint16_t id) const;
    bool AnyBusy() const;

    // Delivery.
    void Dispatch(CZVMSG* message);
    void Broadcast(CZVMSG* message);
    void NotifyConnect(bool connected);
    // The connection came or went; the new connection holds no query back,
    // and nothing gathered for the old one goes out on it.
    void SetChanged() override {
        m_changed = 1;
        m_queryUnanswered = false;
        m_silent = false;
        m_heardAgain = false;
        m_gathered.clear();
    }

    // Connection and traffic.
    CZVSocket* GetSocket() const { return m_socket.get(); }
    bool IsConnected() const;
    // Fire and forget: 1 when the whole message went out, or, while sends
    // are gathered, when it was kept to go out with the others.
    int Send(const CZVMSG* message);
    // While gathering (calls nest), Send keeps the messages in order and they
    // leave together in one write: at the next poll, at FlushSends, when the
    // outermost gathering ends, or first when a message would take the kept
    // bytes past kGatherLimit. The tablet's main loop gathers what one pass
    // sends, so that building a page that subscribes to many things makes one
    // write, not one a message.
    void BeginGathering() { ++m_gathering; }
    void EndGathering();
    // Writes what was gathered: 1 when it went out or nothing waited; 0 when
    // the write failed, which closes the connection as a failed Send does.
    int FlushSends();
    static constexpr size_t kGatherLimit = 65536;
    // A poll on behalf of every sink.
    int PollAll(uint32_t waitMs = 0);
    // One step of the connection for the wanted sink id (0x7FFF or 0: every
    // sink): deliver a held-back message, reconnect, watch the keep-alive,
    // receive and handle at most one message. waitMs bounds how long the
    // socket may wait for data when nothing has arrived. Returns kPollDown,
    // kPollIdle or kPollWork.
    int Poll(CStatusSink* status, uint16_t wanted, uint32_t waitMs = 0);
    int Rediscover();
    void Disconnect();

    // Logging in, by the manager's login (CLoginRenewal). Progress lines go to the status sink,
    // which may be null and may cancel the lengthy steps. A login that fails leaves no
    // connection behind.
    //
    // A direct connection to an address (network order) and port on the home network, and a
    // challenge login as "Local Config". 1 or 0.
    int ConnectLocal(uint32_t address, uint16_t port, int clientType) {
        return m_login->ConnectLocal(address, port, clientType);
    }
    // Asks the address server where the named system is, connects there, or through the
    // relay server when that fails, and logs in. 1 or 0.
    int ConnectRemote(const std::string& name, const std::string& password, CStatusSink* status, int clientType) {
        return m_login->ConnectRemote(name, password, status, clientType);
    }
    // Where the address server says the system is (core/zvlogin.h).
    static int FindSystem(CStatusSink* status, const std::string& name, bool alternative, sockaddr_in* address,
                          std::string* challenge);

    // Settings the host program and the login keep on the manager.
    void SetName(const std::string& name);
    const std::string& GetName() const { return m_name; }
    const sockaddr_in& GetGatewayAddress() const { return m_gatewayAddress; }
    void SetGatewayAddress(const sockaddr_in& address) { m_gatewayAddress = address; }
    void SetReconnect(bool reconnect) { m_reconnect = reconnect; }
    void SetKeepAlive(bool keepAlive) { m_keepAlive = keepAlive; }
    bool IsRemoteMode() const override { return m_remoteMode; }
    void SetRemoteMode(bool remote) { m_remoteMode = remote; }
    // A login since the last connect request was not accepted: refused, or left unanswered.
    int GetLoginRefused() const { return m_login->Refused(); }
    // The last ConnectRemote needed the relay and could not get through it.
    int GetRelayFailed() const { return m_login->RelayFailed(); }
    const std::string& GetUserName() const { return m_userName; }
    void SetUserName(const std::string& name) { m_userName = name; }
    const std::string& GetLocalPassword() const { return m_localPassword; }
    void SetLocalPassword(const std::string& password) { m_localPassword = password; }
    // The tablet's machine id, sent with its logins.
    std::string ClientId() const override { return m_clientId; }
    void SetClientId(const std::string& id) { m_clientId = id; }
    // The tablet's client type from its screen layout, for a login given -1.
    int DefaultClientType() const override { return m_defaultClientType; }
    void SetDefaultClientType(int clientType) { m_defaultClientType = clientType; }
    // Set by the tablet's remote login page while it connects.
    bool IsConnecting() const { return m_connecting; }
    void SetConnecting(bool connecting) { m_connecting = connecting; }

    // The tablet's main loop starts each pass as an action: what one touch or
    // one idle pass does. Once a blocking query of an action went unanswered
    // on a connection that stays up (a gateway that hangs), the action's
    // further blocking queries fail at once, unsent: the screen freezes for
    // one time-out an action, not one a query. The next action asks again.
    // Without actions (the other programs) every query is waited out.
    void StartAction();
    // The request is the question left unanswered, when the caller has it (UnansweredSince).
    void NoteQueryUnanswered(const CZVMSG* request = nullptr);
    bool IsHoldingQueries() const { return m_queryUnanswered; }
    // Once a question of an action went unanswered, or a change the tablet
    // sent was not confirmed in time (NoteSilence), on a connection that
    // stays up, the gateway counts as silent until it sends anything. The
    // tablet's retries wait meanwhile, since each would only wait out its
    // time-out, and its probe asks every kUnansweredPause. The first frame
    // that comes ends the silence, and the next poll for every sink tells
    // every sink (OnHeardAgain). Without actions nothing counts as silent.
    void NoteSilence();
    bool IsSilent() const { return m_silent; }
    // How many blocking queries went unanswered or were held back so far: an
    // asker compares two readings to learn whether its answers came.
    uint64_t GetUnansweredCount() const { return m_unansweredCount; }
    void CountUnanswered(const CZVMSG* request = nullptr);
    // The questions counted unanswered after the reading `count`, oldest first, into `out`, for
    // an asker that asks them again without waiting: false when one of them was counted without
    // its request, or is no longer kept (the latest kKeptQuestions are).
    bool UnansweredSince(uint64_t count, std::vector<std::unique_ptr<CZVMSG>>* out) const;
    static constexpr size_t kKeptQuestions = 16;

    // The tablet's answer cache, owned here; null until QACacheInit.
    CQACacheList* GetAnswerCache() const { return m_cache.get(); }
    void SetAnswerCache(std::unique_ptr<CQACacheList> cache);

private:
    friend class CSocketSink;
    // Every sink built on the manager, the manager itself aside; kept by the
    // sinks' constructors and destructors.
    void Adopt(CSocketSink* sink);
    void Release(CSocketSink* sink);

    // A walk over the sinks that survives changes made from inside the calls.
    template <typename Call>
    void WalkSinks(Call call);
    int TakeHeldBack(uint16_t wanted);
    int Reconnect(CStatusSink* status);
    int ReceiveOne(uint16_t wanted, uint32_t waitMs);
    // The connection counts as dead; the monitor checks it only on its own polls (everySink).
    bool KeepAliveLost(bool everySink);
    void Check(bool ok, int line) const;

    const ZVVariant m_variant;
    std::unique_ptr<CZVSocket> m_socket;
    CTypedList<CSocketSink> m_sinks;
    std::unordered_set<CSocketSink*> m_built;
    std::deque<std::unique_ptr<CZVMSG>> m_heldBack;  // oldest first
    int16_t m_lastSinkId = 1;
    bool m_reconnect = false;
    sockaddr_in m_gatewayAddress{};
    std::string m_name;
    bool m_keepAlive = true;
    bool m_remoteMode = false;
    std::string m_userName;
    std::string m_localPassword;
    int m_changed = 0;
    std::string m_clientId;
    int m_defaultClientType = 0;
    bool m_connecting = false;
    // Whether the main loop runs actions, and whether the current one holds
    // its queries back.
    bool m_actions = false;
    bool m_queryUnanswered = false;
    bool m_silent = false;
    bool m_heardAgain = false;  // the sinks are still to be told
    uint64_t m_unansweredCount = 0;
    // The latest questions counted unanswered, with the count each one made.
    std::deque<std::pair<uint64_t, std::unique_ptr<CZVMSG>>> m_unansweredQuestions;
    std::unique_ptr<CQACacheList> m_cache;
    int m_gathering = 0;
    std::vector<uint8_t> m_gathered;
    // The next position of every walk in progress, innermost last; a sink
    // that unregisters moves them past its node.
    std::vector<ZVPOSITION*> m_walks;
    // The login, which works through the manager's public face.
    std::unique_ptr<CLoginRenewal> m_login;
};
