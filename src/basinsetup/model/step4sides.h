#pragma once
#include <memory>

#include "core/basinsetup.h"

// The side dialog that step 4 opens, run modally on the step's model.
class CStep4Sides {
public:
    virtual ~CStep4Sides() = default;
    virtual void RunFlows(std::shared_ptr<CBasinSetup> model, int pump) = 0;
};
