#include "samplegateway/common/searchanswer.h"

#include <arpa/inet.h>
#include <poll.h>

#include <algorithm>
#include <cstring>

#include "core/zvbytes.h"
#include "platform/socket.h"
#include "samplegateway/common/servicewaits.h"

namespace samplegateway {

namespace {

constexpr size_t kProbeSize = 8;
constexpr size_t kRecordSize = 40;
constexpr size_t kNameSize = 28;
constexpr int32_t kProbeType = 1;
constexpr int32_t kAnswerType = 2;
constexpr uint8_t kPoolGatewayKind = 2;
constexpr uint8_t kPoolGatewayModel = 12;
constexpr char kName[] = "Sample Gateway";

}  // namespace

SearchAnswer::SearchAnswer(uint16_t searchPort, uint16_t gatewayPort) : m_gatewayPort(gatewayPort) {
    m_fd = platform::OpenUdpSocket();
    sockaddr_in bound{};
    if (m_fd < 0 || !platform::Bind(m_fd, platform::MakeAddress(htonl(INADDR_LOOPBACK), searchPort)) ||
        !platform::LocalAddress(m_fd, &bound)) {
        platform::CloseSocket(m_fd);
        m_fd = -1;
        return;
    }
    m_port = ntohs(bound.sin_port);
    m_thread = std::thread([this] { Run(); });
}

SearchAnswer::~SearchAnswer() {
    m_stopping = true;
    if (m_thread.joinable()) m_thread.join();
    platform::CloseSocket(m_fd);
}

void SearchAnswer::Run() {
    uint8_t record[kRecordSize] = {};
    StoreLE<int32_t>(record, kAnswerType);
    const uint32_t loopback = htonl(INADDR_LOOPBACK);
    std::memcpy(record + 4, &loopback, 4);  // network order, as an address travels
    StoreLE<uint16_t>(record + 8, m_gatewayPort);
    record[10] = kPoolGatewayKind;
    record[11] = kPoolGatewayModel;
    std::memcpy(record + 12, kName, std::min(sizeof kName - 1, kNameSize));
    while (!m_stopping) {
        // Real time, whatever clock the program runs on: only the stop is waited for.
        pollfd entry{m_fd, POLLIN, 0};
        if (poll(&entry, 1, kStopCheckMs) <= 0) continue;
        uint8_t probe[64];
        sockaddr_in from{};
        const ssize_t size = platform::ReceiveDatagram(m_fd, probe, sizeof probe, &from);
        if (size != static_cast<ssize_t>(kProbeSize)) continue;
        if (LoadLE<int32_t>(probe) == kProbeType) platform::SendDatagram(m_fd, record, sizeof record, from);
    }
}

}  // namespace samplegateway
