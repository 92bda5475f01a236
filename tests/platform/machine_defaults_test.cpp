// What the tablet's libraries meet before the program chooses SDL's sound and power, as every
// test does that installs no fake: no sound device, and a machine on mains power that stays
// awake on its own and never suspends.
#include <gtest/gtest.h>

#include "platform/tablet/acgauge.h"
#include "platform/tablet/batterygauge.h"
#include "platform/tablet/power.h"
#include "platform/wave.h"
#include "support/pcm_format.h"

namespace platform {
namespace {

void IgnoreHandedBack(void*, WaveHeader*) {}

TEST(MachineDefaults, SoundHasNoDeviceOpensNothingAndKeepsTheVolume) {
    ASSERT_EQ(InstalledWaveBackend(), nullptr);
    WaveBackend& wave = Wave();
    EXPECT_FALSE(wave.HasDevice());
    EXPECT_EQ(wave.OpenOutput(testsupport::Pcm(8000), IgnoreHandedBack, nullptr), 0u);
    EXPECT_EQ(wave.OpenInput(testsupport::Pcm(8000), IgnoreHandedBack, nullptr), 0u);
    WaveHeader header;
    EXPECT_EQ(wave.Submit(0, &header), WaveSubmit::Failed);
    EXPECT_FALSE(wave.AddInputBuffer(0, &header));
    EXPECT_FALSE(wave.StartInput(0));
    EXPECT_TRUE(wave.CloseInput(0));

    const uint32_t before = wave.GetVolume();
    wave.SetVolume(0x40008000);
    EXPECT_EQ(wave.GetVolume(), 0x40008000u);
    wave.SetVolume(before);
}

TEST(MachineDefaults, PowerIsOnMainsAtFullChargeAndNeverSuspends) {
    PowerSource& power = GetPowerSource();
    EXPECT_TRUE(power.IsOnAc());
    EXPECT_EQ(power.ReadBatteryPercent(), PowerSource::kFullBattery);
    EXPECT_FALSE(power.Suspend());
    BatteryGauge battery;
    EXPECT_EQ(battery.GetPercent(), PowerSource::kFullBattery);
}

}  // namespace
}  // namespace platform
