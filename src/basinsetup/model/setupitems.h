#pragma once
// What the wizard steps share of the pool model: reading the configuration
// byte tables by their own numbers (1 to 9), and the lists of circuits that
// the steps offer.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "basinsetup/model/dialogcontrols.h"
#include "core/basinsetup.h"

// Configuration byte table n (1 to 9) is the model's table n + 1; the
// model's first table holds the controller's firmware.
uint8_t ConfigByte(const CBasinSetup& model, int table, int index);
int ConfigTableSize(const CBasinSetup& model, int table);

// Function code of circuits that no list of the steps offers.
inline constexpr uint8_t kHiddenFunction = 17;

// Device ids from here on are feature circuits, each with a macro record of
// its own (the first record is device 41's); device 40 is the third
// expansion unit's last circuit.
inline constexpr int kFirstFeatureDevice = 41;

// A circuit that the lists of steps 3 to 5 and the macros offer: one with a
// name (name index 0 and 255 mark a slot not in use) and not hidden.
bool IsOfferedCircuit(const CPoolCircuit& circuit);

// The controllers that offer only part of the equipment.
bool IsCompactController(const CBasinSetup& model);

// Items {text, device id} for the model's circuits in list order that pass;
// the text is the circuit's name, or with byTrigger the trigger name of its
// device id (the first circuit with that device id, or a heating function).
std::vector<CListItem> CircuitItems(const CBasinSetup& model, bool byTrigger,
                                    const std::function<bool(const CPoolCircuit&)>& take);
// Items {trigger name, code} for the codes.
std::vector<CListItem> TriggerItems(const CBasinSetup& model, std::initializer_list<uint8_t> codes);

// Puts the offered items into a box and selects the stored code; a code
// that the box does not offer gets an entry of its own, "Unknown (code)",
// so that it shows as what it is and stays stored until the user changes it.
void ShowStoredCode(CDialogControls& controls, int id, std::vector<CListItem> offered, uint8_t code);

// Items {"value unit", value} from first to last by step.
std::vector<CListItem> RangeItems(int first, int last, int step, const char* unit);

// The wizard's buttons besides "Next >>" (IDC_OK); step 4 has "Finish" on IDC_CANCEL.
enum : int { IDC_STEP_BACK = 1064, IDC_STEP_FINISH = 1066 };
// Ends the step for its "Next >>", "<< Back" and "Finish" buttons; false for
// any other control.
bool EndWizardStep(CDialogControls& controls, int id);
