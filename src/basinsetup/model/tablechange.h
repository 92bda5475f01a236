#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "basinsetup/model/dialogview.h"
#include "core/basinsetup.h"

// (index, value) pairs of one table.
using TableBytes = std::vector<std::pair<int, uint8_t>>;

// Told when the gateway did not take a change; the screen then shows again
// what the gateway holds.
inline constexpr char kChangeRefused[] = "ERROR: Could not change settings on controller";

// One change of the configuration tables, sent as one table write. When the
// gateway does not take it, the model gets back the bytes it had, so that
// it holds what the gateway holds, and the user is told.
class CTableChange {
public:
    explicit CTableChange(CBasinSetup& model) : m_model(model) {}

    // Stores a byte of configuration table `table` (1 to 9); a byte outside
    // its table is left out. 1 when stored.
    int Set(int table, int index, uint8_t value);
    void Set(int table, const TableBytes& bytes);
    // Sends every table once when any byte was stored; 1 when the gateway
    // took them, 0 when it did not or nothing was stored. A refusal is told
    // through the view.
    int Write(CDialogView& view);
    // The same, telling nobody.
    int Write();
    bool IsEmpty() const { return m_before.empty(); }

private:
    struct Before {
        int table, index;
        uint8_t value;
    };

    CBasinSetup& m_model;
    std::vector<Before> m_before;
};
