#pragma once
#include <cstdint>
#include <memory>

#include "core/basinsetup.h"

// The side dialog that picks a circuit for the high-speed list.
class CStep3Sides {
public:
    virtual ~CStep3Sides() = default;
    // True with the chosen code after "OK".
    virtual bool RunSelectCircuit(std::shared_ptr<CBasinSetup> model, uint8_t& code) = 0;
};
