/*
 * Ties version, configuration, status, commands and texts into one model of the controller. The
 * constructor loads the configuration over the link and hands its set point ranges to the status,
 * and ReadConfig repeats that hand-over for a message it is given.
 */
#include "core/basinsetup.h"

// Later parts are built from earlier ones, so the order in which the class declares them matters.
CBasinSetup::CBasinSetup(CGatewayLink& link, ZVVariant variant, int controllerIndex, uint16_t major, uint16_t minor)
    : m_link(link),
      m_version(variant, major, minor),
      m_config(m_version, this, controllerIndex),
      m_status(m_version, m_config),
      m_commands(m_version, link, m_config, m_status),
      m_texts(m_version, m_config, m_status) {
    const int loaded = m_config.Load(link);
    // Comes before the check, so the status gets the configuration's ranges even when the load
    // failed.
    m_status.SetSetPointRanges(m_config.GetSetPointRanges());
    if (!loaded) return;
    m_status.SetLinkState(PoolLink::kReady);
    m_loaded = true;
}

CBasinSetup::~CBasinSetup() = default;

int CBasinSetup::ReadConfig(CZVMSG& message) {
    const int read = m_config.ReadConfig(message);
    m_status.SetSetPointRanges(m_config.GetSetPointRanges());
    return read;
}

int CBasinSetup::ReadRunTimes(CZVMSG& message) {
    // The answer is parsed into a temporary configuration, so that only its run times reach the
    // model; circuits the model does not know are skipped.
    CPoolConfiguration answer(m_version, nullptr, GetControllerIndex());
    message.ResetPosition();
    if (!answer.ReadConfig(message)) return 0;
    for (int i = 0; i < answer.GetCircuitCount(); ++i) {
        const CPoolCircuit* given = answer.GetCircuit(i);
        if (CPoolCircuit* circuit = FindCircuitById(given->GetCircuitId()))
            circuit->SetRunTime(-1, given->GetRunTime());
    }
    return 1;
}

void CBasinSetup::SendRunTime(int controllerIndex, int32_t circuitId, int minutes) {
    auto message = MakePoolRequest(GetVariant(), ZVM_POOL_SETRUNTIME, {controllerIndex, circuitId, minutes});
    m_link.Send(*message);
}
