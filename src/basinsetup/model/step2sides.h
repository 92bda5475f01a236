#pragma once
#include <memory>

#include "core/basinsetup.h"

// The side dialogs that step 2 opens, each run modally on the step's model.
class CStep2Sides {
public:
    virtual ~CStep2Sides() = default;
    virtual void RunCustomNames(std::shared_ptr<CBasinSetup> model) = 0;
    virtual void RunMacros(std::shared_ptr<CBasinSetup> model, CPoolCircuit& circuit) = 0;
    virtual void RunSpecialLights(std::shared_ptr<CBasinSetup> model) = 0;
};
