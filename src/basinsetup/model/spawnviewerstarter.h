#pragma once
#include <string>
#include <vector>

#include "basinsetup/model/viewerstarter.h"

// Starts the program that the setting Program of section [Viewer] names, by
// default "vistrel"; a bare name is looked for beside this program, else on PATH.
class CSpawnViewerStarter : public CViewerStarter {
public:
    bool Start(const std::vector<std::string>& arguments) override;
};
