/*
 * Wraps an eight-way switch whose command ids are themselves the gateway's key codes, so a command
 * goes out without translation. The factory type picks the switch's look flags, and each pad
 * copies the key table so that its centre key can differ.
 */
#include "widgets/pads/remotekeypadwnd.h"

#include <algorithm>

#include "widgets/pads/keypads.h"
#include "widgets/style/setserver.h"

namespace {

// The remote keys in the switch's slot order: the arrows, the centre and
// the four transport keys.
constexpr int kRemoteKeys[kSwitchCommands] = {1864, 1865, 1866, 1867, kEnterKeyCode, 1857, 1856, 1855, 1854};

}  // namespace

// Type 158 sets both flags, 157 only the round look, 153 only the missing corners, and 156
// neither.
int RemoteKeypadFlags(int type) {
    int flags = 0;
    if (type == kRemoteRoundType || type == kRemoteRoundPlainType) flags |= kSwitchRoundLook;
    if (type == kRemotePlainType || type == kRemoteRoundPlainType) flags |= kSwitchNoCorners;
    return flags;
}

CRemoteKeypadWnd::CRemoteKeypadWnd(CZVWindow* parent, CZVRect rect, int deviceId, COLORREF textColour,
                                   COLORREF partColour, int ringBevel, int extraGap, int fontSize, const CZVString&,
                                   bool alternateCentre, int type)
    : CZVWindow(parent, rect, kClassDefault), m_deviceId(deviceId) {
    TakeParentFace();
    std::copy(kRemoteKeys, kRemoteKeys + kSwitchCommands, m_keys);
    if (alternateCentre) m_keys[kSwitchCentre] = kAlternateCentreCode;
    int flags = RemoteKeypadFlags(type);
    // With no ring bevel given and a style row that has a margin but no bevel, the margin becomes
    // the ring bevel and the round look is used whatever the type.
    if (CSetServer* style = CSetServer::Get(); style && ringBevel == 0 &&
                                               style->GetStyle(kClassMediumButton, kStyleBevel) == 0 &&
                                               style->GetStyle(kClassMediumButton, kStyleMargin) > 0) {
        ringBevel = style->GetStyle(kClassMediumButton, kStyleMargin);
        flags |= kSwitchRoundLook;
    }
    CZVRect client;
    GetClientRect(&client);
    m_switch = &AddChild<CSwitch8Way>(client, textColour, partColour, ringBevel, extraGap, fontSize, m_keys, flags);
}

int CRemoteKeypadWnd::OnCommand(int id) {
    // Searches the pad's own copy, so a replaced centre code is accepted; an id outside it is
    // swallowed unsent.
    if (std::find(m_keys, m_keys + kSwitchCommands, id) != m_keys + kSwitchCommands)
        SendKeypadKey(*this, m_deviceId, id);
    return 1;
}
