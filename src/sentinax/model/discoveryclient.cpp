/*
 * Sends one request at a time to the discovery service and waits on the calling thread for its
 * answer. Both lookups build a message and pass it to Ask, which uses Exchange for the sending and
 * waiting and then runs the reader that fits the expected answer. A single lookup leaves its
 * findings in the members, a batch lookup in the caller's list. Results are 1 or 0 for a single
 * lookup; whenever a step fails, the reason is in m_errorText.
 */
#include "sentinax/model/discoveryclient.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "core/formatted.h"
#include "core/msgreader.h"
#include "core/zvlogin.h"
#include "core/zvmsg.h"
#include "core/zvsock.h"
#include "platform/clock.h"
#include "platform/socket.h"

namespace {

// How long the wait for an answer sleeps between looks.
constexpr uint32_t kAnswerPollMs = 50;
// The smallest entry of a batch answer: six empty strings, five shorts and
// thirteen bytes.
constexpr int32_t kBatchEntryBytes = 6 * 4 + 5 * 2 + 13;
constexpr int32_t kBatchRequestVersion = 3;

std::string Unrecognized(uint16_t id) { return Formatted("Unrecognized response (%d)", id); }

// Hands the reader back so that a skip can stand at the head of a chain of reads or be tested like
// one.
CMsgReader& SkipBytes(CMsgReader& in, int count) {
    uint8_t skipped = 0;
    for (int i = 0; i < count; ++i) in.Byte(skipped);
    return in;
}

}  // namespace

CDiscoveryClient::CDiscoveryClient(const uint8_t address[4], uint16_t servicePort, CStatusSink* status)
    : m_socket(std::make_unique<CSocketZV>(address, servicePort, kSilenceLimit, status)) {
    // IsConnected keeps reporting the outcome of this first attempt. Exchange asks the socket
    // itself, which may have been closed since.
    m_connected = m_socket->IsOk();
    if (!m_connected)
        m_errorText = Formatted("Cannot connect to Discovery Service. %s\n", m_socket->GetError().c_str());
}

CDiscoveryClient::~CDiscoveryClient() { m_socket->Close(); }

std::unique_ptr<CZVMSG> CDiscoveryClient::Exchange(CZVMSG& request, CStatusSink* status) {
    if (!m_socket->IsConnected()) {
        m_errorText = Formatted("Not connected to Discovery Service. %s", m_socket->GetError().c_str());
        return nullptr;
    }
    if (!m_socket->Send(request.GetTotalSize(), request.GetBuffer())) {
        m_errorText = Formatted("Send failed. %s", m_socket->GetError().c_str());
        return nullptr;
    }
    // A service that keeps trickling bytes never goes silent; the wait ends
    // after the silence limit all the same. The limit is judged before each
    // look, so an answer there when looked for is taken.
    const uint32_t start = platform::GetTickCount();
    for (;;) {
        const bool late = platform::TicksSince(start) > static_cast<uint32_t>(kSilenceLimit);
        if (m_socket->Receive()) {
            const std::span<uint8_t> frame = m_socket->GetMessage();
            return CZVMSG(frame, ZVVariant::Monitor).Clone();
        }
        if (!m_socket->IsConnected() || late || !ZVContinue(status)) {
            // Closed so that an answer arriving after the wait was given up cannot be taken for
            // the answer to a later request.
            m_socket->Close();
            m_errorText = "Communication to Discovery Service failed";
            return nullptr;
        }
        m_socket->WaitForData(kAnswerPollMs);
    }
}

// The answer lives only until this returns, so `read` has to copy what it wants to keep. The
// result is that of `read`, or 0 when no fitting answer came.
int CDiscoveryClient::Ask(CZVMSG& request, uint16_t answerId, CStatusSink* status,
                          const std::function<int(CZVMSG&)>& read) {
    std::unique_ptr<CZVMSG> answer = Exchange(request, status);
    if (!answer) return 0;
    if (answer->GetId() == answerId) return read(*answer);
    if (answer->GetId() == ZVM_DISCOVERY_ERROR) {
        // Cleared first, so that the text of an earlier failure does not stand in for the
        // service's own when that cannot be read.
        m_errorText.clear();
        answer->ReadString(m_errorText);
    } else {
        m_errorText = Unrecognized(answer->GetId());
    }
    return 0;
}

// The findings are stored only after every field was read. A broken answer or "Gateway not found"
// therefore leaves those of the previous lookup in place, and the getters count only after a
// result of 1.
int CDiscoveryClient::ReadLookupAnswer(CZVMSG& answer) {
    uint8_t found = 0;
    if (!answer.ReadByte(found)) {
        m_errorText = Unrecognized(answer.GetId());
        return 0;
    }
    if (!found) {
        m_errorText = "Gateway not found";
        return 0;
    }
    uint8_t second = 0, open = 0, relay = 0;
    std::string text;
    uint16_t publicPort = 0;
    if (!CMsgReader(answer).Byte(second).String(text).Short(publicPort).Byte(open).Byte(relay)) {
        m_errorText = Unrecognized(answer.GetId());
        return 0;
    }
    // Newer services add the record's time stamp, which nothing here uses.
    m_addressText = text;
    m_port = publicPort;
    m_publicPortOpen = open;
    m_relayMode = relay;
    return 1;
}

// The list is emptied first and again after a broken entry, so the caller gets either all the
// entries wanted or none. With 3 names sent, a count of 5 in the answer reads 3 entries and a
// count of -1 reads none.
int CDiscoveryClient::ReadLookupManyAnswer(CZVMSG& answer, size_t sent, std::vector<LookupResult>& results) {
    results.clear();
    int32_t unused = 0, count = 0;
    if (!CMsgReader(answer).Int(unused).Int(count)) {
        m_errorText = Unrecognized(answer.GetId());
        return 0;
    }
    // The answer may not fill more entries than systems were asked for.
    const int32_t wanted = static_cast<int32_t>(std::min<int64_t>(std::max(count, 0), static_cast<int64_t>(sent)));
    const int whole = ReadRecords(answer, wanted, kBatchEntryBytes, [&](int32_t) {
        // Entries carry no field marks, so the fields not kept are read too, in exactly this
        // order. The reads have to agree with kBatchEntryBytes: 24 bytes for the strings, 10 for
        // the shorts and 13 single bytes make 47.
        LookupResult entry;
        std::string skippedText;
        uint16_t skippedShort = 0;
        uint8_t posting = 0;
        CMsgReader in(answer);
        in.String(skippedText).String(entry.name).String(skippedText).Short(skippedShort);
        in.String(skippedText).Short(skippedShort).String(skippedText);
        SkipBytes(in, 2).String(entry.address).Short(entry.port).Short(skippedShort);
        SkipBytes(in, 5).Byte(posting).Short(skippedShort);
        if (!SkipBytes(in, 5)) return false;
        entry.posting = posting;
        results.push_back(std::move(entry));
        return true;
    });
    if (!whole) {
        results.clear();
        m_errorText = Unrecognized(answer.GetId());
    }
    return whole;
}

int CDiscoveryClient::Lookup(const std::string& systemName, const std::string& requester, CStatusSink* status) {
    CZVMSG request(0, ZVM_DISCOVERY_LOOKUPQ, 0, 1, ZVVariant::Monitor);
    request.WriteString(systemName);
    request.WriteString(requester);
    return Ask(request, ZVM_DISCOVERY_LOOKUPA, status, [this](CZVMSG& answer) { return ReadLookupAnswer(answer); });
}

// The request holds the version, the number of names and then the names. The list is emptied here
// already, so it is also empty when the request cannot be built or no answer comes.
int CDiscoveryClient::LookupMany(const std::vector<std::string>& adapterNames, std::vector<LookupResult>& results,
                                 CStatusSink* status) {
    results.clear();
    ZVStatus(status, "Sending GATEWAY remote connections request...");
    CZVMSG request(0, ZVM_DISCOVERY_LOOKUPMANYQ, 0, 1, ZVVariant::Monitor);
    bool built = request.WriteInt(kBatchRequestVersion) && request.WriteInt(static_cast<int32_t>(adapterNames.size()));
    for (const std::string& name : adapterNames) built = built && request.WriteString(name);
    if (!built) {
        m_errorText = "Send failed. Too many systems";
        return 0;
    }
    // The reader refers to the caller's list and names, which works because Ask runs it before
    // returning.
    return Ask(request, ZVM_DISCOVERY_LOOKUPMANYA, status,
               [&](CZVMSG& answer) { return ReadLookupManyAnswer(answer, adapterNames.size(), results); });
}

// A closed public port or relay mode changes only the progress lines; the result is still 1.
int CDiscoveryClient::RequestRemoteConnection(const std::string& systemName, const std::string& requester,
                                              CStatusSink* status) {
    ZVStatus(status, "Sending GATEWAY remote connection request...");
    if (!Lookup(systemName, requester, status)) {
        ZVStatus(status, "ERROR: " + m_errorText);
        return 0;
    }
    ZVStatus(status, "Remote connection authorized.");
    ZVStatus(status, "Found system at " + m_addressText + ":" + std::to_string(m_port) + ".");
    if (!m_publicPortOpen) ZVStatus(status, "Public port closed.");
    if (m_relayMode) ZVStatus(status, "Relay mode is ON.");
    return 1;
}
