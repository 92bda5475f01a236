/*
 * Turns what a page asks of the pool controller into gateway requests and keeps the model in step.
 * Request builds each message for the program's variant, with the controller and the values in
 * wire order. Plain commands go out through Send and store their value at once, while the writers
 * go through AskAnswered and hand 0 back when no answer comes. Most writers touch the model only
 * after the answer; the byte tables are changed first and then sent as a whole.
 */
#include "core/poolcommands.h"

std::unique_ptr<CZVMSG> CPoolCommands::Request(uint16_t id, std::initializer_list<int32_t> ints) const {
    return MakePoolRequest(m_version.GetVariant(), id, ints);
}

void CPoolCommands::SetCircuitState(CPoolCircuit* circuit, bool on) { SetCircuitLevel(circuit, on ? 1 : 0); }

void CPoolCommands::SetCircuitLevel(CPoolCircuit* circuit, int level) {
    // The state is stored without an answer, so it is what was asked for, not what the controller
    // confirmed.
    if (!circuit) return;
    m_link.Send(*Request(ZVM_POOL_SETCIRCUIT, {m_config.GetControllerIndex(), circuit->GetCircuitId(), level}));
    circuit->SetState(level);
}

void CPoolCommands::SetColorSet(CPoolCircuit* circuit, uint8_t colorSet) {
    if (!circuit) return;
    // Stored before sending, because SetLightParams reads the colour set back from the circuit.
    circuit->SetColorSet(colorSet);
    SetLightParams(circuit);
}

void CPoolCommands::SetLightParams(const CPoolCircuit* circuit) {
    if (!circuit) return;
    m_link.Send(*Request(ZVM_POOL_SETLIGHTCOLOR,
                         {m_config.GetControllerIndex(), circuit->GetCircuitId(), circuit->GetColorSet(),
                          circuit->GetColorPosition(), circuit->GetColorStagger()}));
}

void CPoolCommands::SendLightCommand(int command) {
    m_link.Send(*Request(ZVM_POOL_LIGHTCOMMAND, {m_config.GetControllerIndex(), command}));
}

int CPoolCommands::CancelDelays() {
    return AskAnswered(*Request(ZVM_POOL_CANCELDELAYSQ, {m_config.GetControllerIndex()}));
}

int CPoolCommands::EnableRemotes(bool enabled) {
    return AskAnswered(*Request(ZVM_POOL_SETREMOTESENABLEDQ, {m_config.GetControllerIndex(), enabled ? 1 : 0}));
}

int CPoolCommands::SetLightParamsWait(CPoolCircuit* circuit, uint8_t colorPosition) {
    if (!circuit) return 0;
    // The new position goes out beside the circuit's present set and stagger; the circuit keeps
    // its old position when no answer comes.
    auto request = Request(ZVM_POOL_SETLIGHTCOLOR, {m_config.GetControllerIndex(), circuit->GetCircuitId(),
                                                    circuit->GetColorSet(), colorPosition, circuit->GetColorStagger()});
    if (!AskAnswered(*request)) return 0;
    circuit->SetColorPosition(colorPosition);
    return 1;
}

int CPoolCommands::WriteCircuit(CPoolCircuit* circuit) {
    if (!circuit) return 0;
    // Sends the fields the circuit holds now, so the caller sets them first. This request carries
    // the controller id, not the index.
    auto request =
        Request(ZVM_POOL_SETCIRCUITCONFIGQ,
                {m_config.GetControllerId(), circuit->GetCircuitId(), circuit->GetNameIndex(), circuit->GetFunction(),
                 circuit->GetInterface(), circuit->GetFlags(), circuit->GetColorPosition()});
    if (!AskAnswered(*request)) return 0;
    // The name index may have changed, so the name text is looked up again.
    circuit->SetName(m_config.ResolveName(circuit->GetNameIndex()));
    return 1;
}

int CPoolCommands::SetCustomName(int index, const std::string& text) {
    auto request = Request(ZVM_POOL_SETCUSTOMNAMEQ, {m_config.GetControllerIndex(), index});
    request->WriteString(text);
    if (!AskAnswered(*request)) return 0;
    m_config.SetCustomName(index, text);
    return 1;
}

// The model takes the corrected values only once the gateway has them.
int CPoolCommands::AdjustSensor(int sensor, int delta) {
    // Works on a copy, so a failed request leaves the readings alone. Readings 80, 78, 70 with
    // sensor 1 and delta -2 go out as 0, 80, 76, 70.
    CPoolSensorReadings values = m_status.GetSensorReadings();
    if (sensor >= 0 && sensor < static_cast<int>(values.size())) values[static_cast<size_t>(sensor)] += delta;
    if (!AskAnswered(*Request(ZVM_POOL_ADJUSTSENSORQ, {0, values[0], values[1], values[2]}))) return 0;
    m_status.SetSensorReadings(values);
    return 1;
}

int CPoolCommands::WriteConfigurationTables() {
    auto request = Request(ZVM_POOL_SETEXTCONFIGQ, {m_config.GetControllerIndex()});
    // A table that is too long stops the write before anything is sent.
    if (!m_config.WriteTables(*request)) return 0;
    return AskAnswered(*request);
}

int CPoolCommands::SetTableByte(int table, int index, uint8_t value, bool write) {
    if (!m_config.SetTableByte(table, index, value)) return 0;
    // With write off, several bytes can be set first and then sent by one
    // WriteConfigurationTables.
    return write ? WriteConfigurationTables() : 1;
}
