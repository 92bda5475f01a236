/*
 * Reads pool status messages into the model and answers questions about the values held.
 * ReadStatus walks the message strictly in order: link state, flags, air temperature, body
 * records, circuit records and, for the monitor, chemistry. ReadBody and ReadCircuitStatus each
 * consume one record from the same message, so a field gated wrongly would shift the values after
 * it. Body values stay here, while circuit states go to the configuration's circuits.
 */
#include "core/poolstatus.h"

#include "core/msgreader.h"
#include "platform/report.h"

namespace {

// The freeze test of gateways that do not report freeze mode.
constexpr int kFreezeFahrenheit = 36;
// 2 C is 35.6 F, the whole degree nearest to the 36 F limit.
constexpr int kFreezeCelsius = 2;

// Smallest wire size of each kind of record, to bound a count by what is left.
constexpr int kBodyBytes = 20;
// Two 4-byte integers and four single bytes.
constexpr int kCircuitStatusBytes = 12;

}  // namespace

void CPoolStatus::SetSetPointRanges(const std::array<CPoolSetPointRange, 2>& ranges) {
    for (size_t body = 0; body < m_bodies.size(); ++body) {
        m_bodies[body].setPointMin = ranges[body].min;
        m_bodies[body].setPointMax = ranges[body].max;
    }
}

// A failure returns 0 but undoes nothing: values read before the message ran out stay stored.
int CPoolStatus::ReadStatus(CZVMSG& message) {
    if (message.GetId() != ZVM_POOL_GETSTATUSA && message.GetId() != ZVM_POOL_STATUSCHANGED) return 0;
    int32_t link = 0;
    if (!message.ReadInt(link)) {
        SetLinkState(PoolLink::kNone);
        return 0;
    }
    m_linkState = static_cast<uint8_t>(link);
    const bool freezeByte = m_version.Gate(3, 378);
    CMsgReader in(message);
    if (freezeByte) in.Byte(m_freezeMode);
    in.Byte(m_remotesEnabled).Byte(m_delayFlags[0]).Byte(m_delayFlags[1]).Byte(m_delayFlags[2]);
    if (freezeByte) {
        // These bytes come with the freeze byte and are dropped; left unread, they would be taken
        // as the start of the air temperature.
        uint8_t skipped[3];
        in.Byte(skipped[0]).Byte(skipped[1]).Byte(skipped[2]);
    }
    int32_t count = 0;
    in.Int(m_airTemp).Int(count);
    if (!in) return 0;
    if (count > 2 && m_version.IsTablet()) ReportAssert("basinsetup", 570, AssertReach::kGateway);
    // Cleared only once the head has been read, so a message that breaks off earlier keeps the
    // previous flags.
    m_bodyRead = {};
    // Records beyond the second body are read past, never taken as circuits.
    if (!ReadRecords(message, count, kBodyBytes, [&](int index) { return ReadBody(message, index < 2); })) return 0;
    if (!message.ReadInt(count) ||
        !ReadRecords(message, count, kCircuitStatusBytes, [&](int) { return ReadCircuitStatus(message); }))
        return 0;
    if (m_version.IsMonitor() && m_version.IsAtLeast(5, 1)) {
        for (int32_t& value : m_chemistry) in.Int(value);
    }
    return in ? 1 : 0;
}

// Reads into a local record first, so a body cut short changes nothing in the model. A record that
// is not stored still returns 1, which lets the walk go on.
int CPoolStatus::ReadBody(CZVMSG& message, bool store) {
    int32_t number = 0;
    CPoolBody read;
    CMsgReader in(message);
    in.Int(number).Int(read.temperature).Int(read.heatStatus).Int(read.setPoint);
    if (m_version.IsMonitor() && m_version.IsAtLeast(5, 1)) in.Int(read.extra);
    in.Int(read.heatMode);
    if (!in) return 0;
    if (!store) return 1;
    if (number != 0 && number != 1) {
        // A body the model does not know never overwrites the pool's values.
        if (m_version.IsTablet()) ReportAssert("basinsetup", 582, AssertReach::kGateway);
        return 1;
    }
    // Copied field by field: assigning the whole record would reset the set point limits that
    // SetSetPointRanges put there.
    CPoolBody& body = m_bodies[static_cast<size_t>(number)];
    body.temperature = read.temperature;
    body.heatStatus = read.heatStatus;
    body.setPoint = read.setPoint;
    body.extra = read.extra;
    body.heatMode = read.heatMode;
    m_bodyRead[static_cast<size_t>(number)] = true;
    return 1;
}

int CPoolStatus::ReadCircuitStatus(CZVMSG& message) {
    int32_t id = 0, state = 0;
    uint8_t colorSet = 0, colorPosition = 0, colorStagger = 0, delay = 0;
    if (!CMsgReader(message).Int(id).Int(state).Byte(colorSet).Byte(colorPosition).Byte(colorStagger).Byte(delay))
        return 0;
    // An id the configuration lacks is passed over; its bytes are already consumed, so the next
    // record starts in the right place.
    if (CPoolCircuit* circuit = m_config.FindCircuitById(id)) {
        circuit->SetState(state);
        circuit->SetColorSet(colorSet);
        circuit->SetColorPosition(colorPosition);
        circuit->SetColorStagger(colorStagger);
        circuit->SetDelay(delay);
    }
    return 1;
}

// Without the freeze byte, 36 F gives 1 and 37 F gives 0.
int CPoolStatus::GetFreezeFlag() const {
    if (m_version.Gate(3, 378)) return m_freezeMode;
    return m_airTemp <= (m_config.IsCelsius() ? kFreezeCelsius : kFreezeFahrenheit) ? 1 : 0;
}

const CPoolBody* CPoolStatus::GetBody(int body) const {
    return body == 0 || body == 1 ? &m_bodies[static_cast<size_t>(body)] : nullptr;
}

bool CPoolStatus::HasBodyStatus(int body) const {
    return (body == 0 || body == 1) && m_bodyRead[static_cast<size_t>(body)];
}

int32_t CPoolStatus::GetChemistry(int i) const {
    return i >= 0 && i < kPoolChemistryCount ? m_chemistry[static_cast<size_t>(i)] : 0;
}

CPoolSensorReadings CPoolStatus::GetSensorReadings() const {
    return {m_airTemp, m_bodies[0].temperature, m_bodies[1].temperature};
}

// Takes the order GetSensorReadings returns. The corrected values last until a later status
// overwrites them.
void CPoolStatus::SetSensorReadings(const CPoolSensorReadings& readings) {
    m_airTemp = readings[0];
    m_bodies[0].temperature = readings[1];
    m_bodies[1].temperature = readings[2];
}
