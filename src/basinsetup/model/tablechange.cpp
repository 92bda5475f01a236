/*
 * Gathers byte changes in the model and sends them together, or undoes them. Set stores a byte and
 * remembers the one it replaced; Write sends the tables and, on refusal, puts the remembered bytes
 * back. Both outcomes empty the list, so the object can take another change.
 */
#include "basinsetup/model/tablechange.h"

#include <iterator>

#include "basinsetup/model/setupitems.h"

namespace {

// The writer of configuration table n (1 to 9): (index, value, write).
using TableSetter = int (CBasinSetup::*)(int, uint8_t, bool);
constexpr TableSetter kTableSetters[] = {
    &CBasinSetup::SetTableByte1, &CBasinSetup::SetTableByte2, &CBasinSetup::SetTableByte3,
    &CBasinSetup::SetTableByte4, &CBasinSetup::SetTableByte5, &CBasinSetup::SetTableByte6,
    &CBasinSetup::SetTableByte7, &CBasinSetup::SetTableByte8, &CBasinSetup::SetTableByte9};

int StoreByte(CBasinSetup& model, int table, int index, uint8_t value) {
    if (table < 1 || table > static_cast<int>(std::size(kTableSetters))) return 0;
    // The false keeps the byte in the model only; sending is left to Write.
    return (model.*kTableSetters[table - 1])(index, value, false);
}

}  // namespace

int CTableChange::Set(int table, int index, uint8_t value) {
    const uint8_t old = ConfigByte(m_model, table, index);
    if (!StoreByte(m_model, table, index, value)) return 0;
    m_before.push_back({table, index, old});
    return 1;
}

void CTableChange::Set(int table, const TableBytes& bytes) {
    for (const auto& [index, value] : bytes) Set(table, index, value);
}

int CTableChange::Write() {
    if (m_before.empty()) return 0;
    if (m_model.WriteConfigurationTables()) {
        m_before.clear();
        return 1;
    }
    // Newest first, so a byte set twice gets its first value back: 5 changed to 7 and then 9 is
    // restored to 7, then 5.
    for (auto old = m_before.rbegin(); old != m_before.rend(); ++old)
        StoreByte(m_model, old->table, old->index, old->value);
    m_before.clear();
    return 0;
}

int CTableChange::Write(CDialogView& view) {
    // Write() returns 0 for an empty change too, which must not be reported as a refusal.
    if (m_before.empty()) return 0;
    if (Write()) return 1;
    view.ShowMessage(kChangeRefused);
    return 0;
}
