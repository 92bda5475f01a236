#pragma once
// The machine's power: mains or battery, the battery's charge, keeping the
// desktop's own screen saver away, and suspending. The program reads them
// through one power source: the system's, which the program installs
// (platform/sdl/sdlpower.h), or a test's.
namespace platform {

class PowerSource {
public:
    static constexpr int kFullBattery = 100;

    virtual ~PowerSource() = default;
    // false only when the machine is known to run on its battery.
    virtual bool IsOnAc() = 0;
    // The battery's charge in per cent; kFullBattery without a battery or without a reading.
    virtual int ReadBatteryPercent() = 0;
    // Keeps the desktop from blanking or locking the display by itself.
    virtual void KeepAwake() = 0;
    // Asks the system to suspend; false (and a trace) when it could not.
    virtual bool Suspend() = 0;
};

// The power source in use; until one is installed, a machine on mains power that neither
// blanks its screen nor suspends.
PowerSource& GetPowerSource();
// Makes source the one in use (null: none again); returns the one before (null for none).
PowerSource* InstallPowerSource(PowerSource* source);

}  // namespace platform
