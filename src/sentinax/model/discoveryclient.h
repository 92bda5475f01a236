#pragma once
// The discovery service knows, for each gateway name, the public address and
// port under which the gateway posts itself. CDiscoveryClient asks it, for
// one system or for many at once, over a plain connection in gateway framing
// (no opening text, no login).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/messages/monitormessages.h"
#include "core/statussink.h"
#include "sentinax/model/lookupresult.h"
#include "sentinax/model/socketzv.h"

class CZVMSG;

// The name this program asks under.
inline constexpr char kRequesterName[] = "Zavoro Service";
class CDiscoveryClient {
public:
    // A silent service is given up after this, and so is one that has not
    // answered whole within it.
    static constexpr int32_t kSilenceLimit = 60000;

    // `status`, when given, may cancel the connection attempt.
    CDiscoveryClient(const uint8_t address[4], uint16_t port, CStatusSink* status = nullptr);
    ~CDiscoveryClient();
    CDiscoveryClient(const CDiscoveryClient&) = delete;
    CDiscoveryClient& operator=(const CDiscoveryClient&) = delete;

    bool IsConnected() const { return m_connected; }

    // Asks where the named system posts itself. The status sink, when given,
    // may cancel the wait.
    int Lookup(const std::string& systemName, const std::string& requester, CStatusSink* status = nullptr);
    // Asks for many systems at once. `results` receives one entry per entry
    // of the answer, in its order, and never more than names were sent.
    int LookupMany(const std::vector<std::string>& adapterNames, std::vector<LookupResult>& results,
                   CStatusSink* status);
    // Lookup with progress lines.
    int RequestRemoteConnection(const std::string& systemName, const std::string& requester, CStatusSink* status);

    // Readers of the answers; 1 when the answer was whole. Used by the
    // lookups, and by tests and the fuzzer directly.
    int ReadLookupAnswer(CZVMSG& answer);
    int ReadLookupManyAnswer(CZVMSG& answer, size_t sent, std::vector<LookupResult>& results);

    // What the last single lookup found.
    std::string GetAddressText() const { return m_addressText; }
    uint16_t GetPort() const { return m_port; }
    int32_t IsPublicPortOpen() const { return m_publicPortOpen; }
    std::string GetError() const { return m_errorText; }

private:
    // Sends the request and waits for the service's answer; null, with the
    // error text set, when none came.
    std::unique_ptr<CZVMSG> Exchange(CZVMSG& request, CStatusSink* status);
    // Exchange, then `read` for an answer of answerId. The service's error
    // answer gives the error text; any other answer is unrecognized.
    int Ask(CZVMSG& request, uint16_t answerId, CStatusSink* status, const std::function<int(CZVMSG&)>& read);

    bool m_connected = false;
    std::string m_errorText;
    std::string m_addressText;
    uint16_t m_port = 0xFFFF;
    int32_t m_publicPortOpen = 0;
    int32_t m_relayMode = 0;
    std::unique_ptr<CSocketZV> m_socket;
};
