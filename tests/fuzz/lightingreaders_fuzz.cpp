// Feeds arbitrary payloads to the readers of the lighting messages: the
// keypad description, the LED lists, the editor rows, the two-value
// messages of switches, scenes and bindings, the button grid, the areas,
// every device and the scene's devices.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/messages/lightingmessages.h"
#include "core/messages/schedulemessages.h"
#include "fuzz/readerfuzz.h"
#include "vistrel/home/lighting/lightingreaders.h"
#include "vistrel/home/schedule/schedulereaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The records are locals, unlike a window kept for the whole run, so nothing read from one
    // input is left for the next and a failing input can be replayed alone.
    CKeypadRecord keypad;
    // Filled by both the LED answer and the LED change notice, which go through the same reader.
    std::vector<int32_t> leds;
    CKeypadEntryRecord entry;
    int32_t first = 0, second = 0;
    // Six message ids share this reader. The table's copies of it capture by reference, so all of
    // them write to the same first and second.
    const auto readTwoValues = [&](CZVMSG& m) { ReadTwoValues(m, &first, &second); };
    std::vector<CGridEntryRecord> grid;
    std::vector<CLightingAreaRecord> areas;
    std::vector<CLightItemRecord> devices;
    std::vector<CSceneDeviceRecord> sceneDevices;
    // The lambdas hold references to the locals above, which stay alive until this call has
    // returned. No entry checks what was read, so a fault shows only as a crash or a sanitizer
    // report. A new lighting reader needs its own row here, with its message id, to be reached.
    return fuzzing::FeedReaders(data, size,
                                {
                                    {ZVM_LIGHTS_GETKEYPADA, [&](CZVMSG& m) { ReadKeypad(m, &keypad); }},
                                    {ZVM_LIGHTS_GETKEYPADLEDSA, [&](CZVMSG& m) { ReadKeypadLeds(m, &leds); }},
                                    {ZVM_LIGHTS_KEYPADLEDSCHANGED, [&](CZVMSG& m) { ReadKeypadLeds(m, &leds); }},
                                    {ZVM_LIGHTS_KEYPADENTRYCHANGED, [&](CZVMSG& m) { ReadKeypadEntry(m, &entry); }},
                                    {ZVM_LIGHTS_GETSWITCHA, readTwoValues},
                                    {ZVM_LIGHTS_SWITCHCHANGED, readTwoValues},
                                    {ZVM_LIGHTS_SWITCHVALUE, readTwoValues},
                                    {ZVM_SCENES_GETSCENEA, readTwoValues},
                                    {ZVM_LIGHTS_SCENECHANGED, readTwoValues},
                                    {ZVM_LIGHTS_GETBUTTONBINDINGA, readTwoValues},
                                    {ZVM_LIGHTS_GETBUTTONGRIDA, [&](CZVMSG& m) { ReadGridEntries(m, &grid); }},
                                    {ZVM_LIGHTS_GETAREASA, [&](CZVMSG& m) { ReadLightingAreas(m, &areas); }},
                                    {ZVM_LIGHTS_GETDEVICESA, [&](CZVMSG& m) { ReadLightItems(m, &devices); }},
                                    {ZVM_SCENES_GETDEVICESA, [&](CZVMSG& m) { ReadSceneDevices(m, &sceneDevices); }},
                                });
}
