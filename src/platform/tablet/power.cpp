#include "platform/tablet/power.h"

#include "platform/report.h"

namespace platform {
namespace {

// The source in use until the program installs the system's: a machine on mains power that
// neither blanks its screen nor suspends.
class NoPowerControl : public PowerSource {
public:
    bool IsOnAc() override { return true; }
    int ReadBatteryPercent() override { return kFullBattery; }
    void KeepAwake() override {}
    bool Suspend() override {
        ReportTrace("Suspend failed");
        return false;
    }
};

NoPowerControl g_noPowerControl;
PowerSource* g_power = &g_noPowerControl;

}  // namespace

PowerSource& GetPowerSource() { return *g_power; }

PowerSource* InstallPowerSource(PowerSource* source) {
    PowerSource* previous = g_power;
    g_power = source ? source : &g_noPowerControl;
    return previous == &g_noPowerControl ? nullptr : previous;
}

}  // namespace platform
