/*
 * Lays out a grid of numbered check buttons for one source, sends the chosen number to the gateway
 * and keeps one button lit. A tap enters through OnCommand, which lights the button at once; a
 * report from the gateway enters through OnVideoCaps and lights the one it names, so the later of
 * the two decides. The pointer to the Set button stays null when none was asked for.
 */
#include "vistrel/media/avcontrols/presetbuttons.h"

#include <string>

#include "core/messages/mediamessages.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zvchkbutton.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr int kPresetGap = 2;
constexpr int kSetShare = 6;  // the Set strip takes a sixth of the long side

}  // namespace

CPresetButtonsCtl::CPresetButtonsCtl(CZVWindow* parent, int source, CZVRect rect, bool withSet)
    : CZVWindow(parent, rect, kClassPage), CVideoCapsListener(source) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVRect area;
    GetClientRect(&area);
    // Upright controls stack the presets in two columns, wide ones in two rows.
    const bool upright = area.w <= 2 * area.h;
    const int columns = upright ? 2 : 4;
    const int rows = upright ? 4 : 2;
    CZVRect setCell;
    if (withSet)
        setCell =
            upright ? area.CutBottom(area.h / kSetShare, kPresetGap) : area.CutRight(area.w / kSetShare, kPresetGap);
    for (int n = 0; n < kPresetCount; ++n) {
        // Buttons run row by row: n = 5 lands in row 1, column 1 of the wide form and in row 2,
        // column 1 of the upright one.
        const CZVRect cell = area.Row(n / columns, rows, kPresetGap).Column(n % columns, columns, kPresetGap);
        CZVCheckButton* button = AddCheckButton(this, cell, kFirstPresetCommand + n, kClassMediumButton,
                                                CZVString(std::to_string(n + 1).c_str()));
        if (n > 0) button->SetLookSource(m_presets[0]);
        button->SetStyleBit(k3DSmoothFont, false);
        button->SetStaysChecked(1);
        m_presets[n] = button;
    }
    if (withSet) m_set = AddCheckButton(this, setCell, kSetCommand, kClassMediumButton, "Set");
}

int CPresetButtonsCtl::OnCommand(int id) {
    // Set's own id, -1, ends here too: its check is only read at the next preset tap.
    if (id < kFirstPresetCommand || id > kLastPresetCommand) return 1;
    const int set = m_set && m_set->GetCheck() ? 1 : 0;
    GatewayOf(this).Send(ZVM_AV_SETPRESET, {GetSourceKey(), set, id - kFirstPresetCommand});
    if (set) m_set->SetCheck(false, true);
    LightPreset(id - kFirstPresetCommand);
    return 1;
}

void CPresetButtonsCtl::OnVideoCaps(int /*a*/, int /*b*/, int /*c*/, int d) { LightPreset(d); }

void CPresetButtonsCtl::LightPreset(int index) {
    // An index outside 0..7 matches no button and turns them all off.
    for (int k = 0; k < kPresetCount; ++k) m_presets[k]->SetCheck(k == index, true);
}
