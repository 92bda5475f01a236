/*
 * Builds the house-mode controls that gateway pages name by type number. RegisterHouseControls
 * hands the shell a table of types, makers and flags; a maker looks up the server of the parent's
 * page and builds its control with it, and HouseModeOfType turns a button's type into the mode it
 * stands for.
 */
#include "vistrel/home/house/housecontrols.h"

#include "vistrel/home/house/housemodebutton.h"
#include "vistrel/home/house/housemodewnd.h"
#include "vistrel/home/house/remotestatuswnd.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"

namespace {

constexpr int kFirstModeButtons = 101;  // modes 0..2
constexpr int kLastFirstButtons = 103;
constexpr int kMoreModeButtons = 133;  // modes 3..9
constexpr int kLastModeButton = 139;
// Subtracted from the second range of button types, so 133 becomes mode 3 and 139 becomes mode 9.
constexpr int kMoreModesBase = 130;
constexpr int kModeLineType = 104;
constexpr int kRemoteStatusType = 187;

std::unique_ptr<CZVWindow> MakeHouseModeButton(CPageControlArgs& a) {
    CZVServer* server = PageServerOf(a.parent);
    // Each maker returns null when the page has no server, since the controls take the server by
    // reference.
    if (!server) return nullptr;
    return std::make_unique<CHouseModeButton>(a.parent, a.rect, *server, a.desc.GetText(), a.fontSize, a.textColor,
                                              a.faceColor, HouseModeOfType(a.desc.GetType()));
}

std::unique_ptr<CZVWindow> MakeHouseModeLine(CPageControlArgs& a) {
    CZVServer* server = PageServerOf(a.parent);
    return server ? std::make_unique<CHouseModeWnd>(a.parent, a.rect, *server) : nullptr;
}

std::unique_ptr<CZVWindow> MakeRemoteStatus(CPageControlArgs& a) {
    CZVServer* server = PageServerOf(a.parent);
    return server ? std::make_unique<CRemoteStatusWnd>(a.parent, a.rect, *server) : nullptr;
}

constexpr int kButtonSteps = k3DButton | kFormat18;

}  // namespace

int HouseModeOfType(int type) {
    if (type >= kFirstModeButtons && type <= kLastFirstButtons) return type - kFirstModeButtons;
    if (type >= kMoreModeButtons && type <= kLastModeButton) return type - kMoreModesBase;
    return -1;
}

void RegisterHouseControls() {
    // A button type listed here must also lie in one of the ranges of HouseModeOfType, or its
    // button is made for mode -1. The table is static, so its rows outlive this call.
    static constexpr CControlMakerRow kControls[] = {
        {101, MakeHouseModeButton, kButtonSteps},        {102, MakeHouseModeButton, kButtonSteps},
        {103, MakeHouseModeButton, kButtonSteps},        {133, MakeHouseModeButton, kButtonSteps},
        {134, MakeHouseModeButton, kButtonSteps},        {135, MakeHouseModeButton, kButtonSteps},
        {136, MakeHouseModeButton, kButtonSteps},        {137, MakeHouseModeButton, kButtonSteps},
        {138, MakeHouseModeButton, kButtonSteps},        {139, MakeHouseModeButton, kButtonSteps},
        {kModeLineType, MakeHouseModeLine, kSmoothText}, {kRemoteStatusType, MakeRemoteStatus, 0},
    };
    RegisterControlMakers(kControls);
}
