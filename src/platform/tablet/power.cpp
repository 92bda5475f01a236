#include "platform/tablet/power.h"

#include "platform/report.h"
#include "platform/serviceslot.h"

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
ServiceSlot<PowerSource> g_power;

}  // namespace

PowerSource& GetPowerSource() { return g_power.InstalledOr(g_noPowerControl); }

PowerSource* InstallPowerSource(PowerSource* source) { return g_power.Install(source); }

}  // namespace platform
