#include "platform/serviceslot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Service {};

enum class Op { kInstall, kInstallUnlessTaken, kUninstall };

struct Step {
    Op op;
    int service;  // index into the case's two services
};

// Each case runs its steps on an empty slot and names the service left installed (-1: none): a
// service that goes takes only itself out, and one that waits its turn leaves the one in use.
TEST(ServiceSlot, KeepsTheServiceInUseAsServicesComeAndGo) {
    const struct {
        const char* what;
        std::vector<Step> steps;
        int left;
    } cases[] = {
        {"the latest install replaces", {{Op::kInstall, 0}, {Op::kInstall, 1}}, 1},
        {"a service that waits its turn leaves the first",
         {{Op::kInstallUnlessTaken, 0}, {Op::kInstallUnlessTaken, 1}},
         0},
        {"an empty slot takes the one that waits", {{Op::kInstallUnlessTaken, 1}}, 1},
        {"the one in use going empties the slot", {{Op::kInstall, 0}, {Op::kUninstall, 0}}, -1},
        {"an older one going leaves the one installed since",
         {{Op::kInstall, 0}, {Op::kInstall, 1}, {Op::kUninstall, 0}},
         1},
        {"one never installed going leaves the first",
         {{Op::kInstallUnlessTaken, 0}, {Op::kInstallUnlessTaken, 1}, {Op::kUninstall, 1}},
         0},
    };
    for (const auto& c : cases) {
        Service services[2];
        platform::ServiceSlot<Service> slot;
        for (const Step& step : c.steps) {
            Service* service = &services[step.service];
            switch (step.op) {
            case Op::kInstall: slot.Install(service); break;
            case Op::kInstallUnlessTaken: slot.InstallUnlessTaken(service); break;
            case Op::kUninstall: slot.Uninstall(service); break;
            }
        }
        EXPECT_EQ(slot.Installed(), c.left < 0 ? nullptr : &services[c.left]) << c.what;
    }
}

}  // namespace
