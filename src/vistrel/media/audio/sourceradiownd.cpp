/*
 * Lays the zone's sources out as one row of radio buttons, preceded by Off when the zone id is
 * positive. Build creates the region and feeds it buttons held by the base class, giving each its
 * index in the option records. That shared index lets SetSelection and OnCommand carry a choice
 * between the region and the check marks.
 */
#include "vistrel/media/audio/sourceradiownd.h"

#include <algorithm>

#include "platform/report.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/regions/rregionradio.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"

namespace {

constexpr int kIconFontSize = 16;

}  // namespace

void CSourceRadioWnd::Build(const CAudioZone* zone) {
    if (!zone) {
        ReportAssert("sourceselwnd", 586, AssertReach::kGateway);
        return;
    }
    if (m_region) {
        ReportAssert("sourceselwnd", 19, AssertReach::kGateway);
        return;
    }
    CZVRect area;
    GetClientRect(&area);
    int fontSize = CaptionFontSize();
    // The loop below counts sources from 1 and uses 0 for Off, so starting at 1 leaves Off out.
    // Five sources make 6 options with Off and 5 without; the lower limit of 1 keeps the width
    // division valid when there is nothing to show.
    const int first = zone->GetId() > 0 ? 0 : 1;
    const int sources = zone->GetSourceCount();
    const int options = std::max(sources - first + 1, 1);
    m_region = &AddChild<CRRegionRadio>(area, kClassPanel, options, 1, kOptionChosen, CRRegionRadio::kNoOutsideCommand);
    m_region->SetFrameTexture(CSetServer::CurrentSkinsOn());
    // Icons go beside the caption when a source's share of the width is more than three times the
    // height. With 900 pixels and 5 sources the limit is 180 / 3 = 60: a height of 50 puts them
    // beside, 60 above.
    const int layout = sources > 0 && area.h < area.w / sources / 3 ? kIconLeftSquare : kIconAboveCaption;
    const int width = m_region->GetWidth() / options;
    CCaptionFitter fitter(this);
    for (int i = first; i <= sources; ++i) {
        CSourceOption record;
        if (i > 0) {
            const CAudioSource& source = *zone->GetSource(i - 1);
            record = CSourceOption{source.id, source.kind, source.name, source.iconName};
        } else {
            record.name = "Off";
        }
        CZVCheckButton* button = AddOption(this, CZVRect(0, 0, width, m_region->GetHeight()), record);
        button->SetBevel(1);
        button->SetMargin(0);
        m_region->AddOption(button, GetOptionCount() - 1);
        if (!record.iconName.IsEmpty()) {
            button->SetIconName(record.iconName, layout);
            // One source with an icon is enough to lower the size for the whole row, because the
            // fitter is applied once, after the loop.
            fontSize = kIconFontSize;
        }
        fitter.AddWindow(button);
    }
    fitter.Apply(fontSize);
    NoteBuiltFrom(zone);
}

void CSourceRadioWnd::SetSelection(int sourceId, int /*detail*/, bool redraw) {
    int chosen = -1;
    for (int i = 0; i < GetOptionCount(); ++i) {
        // Only the first match is checked, even if ids repeat. Off carries id -1, so -1 selects it
        // where it was built.
        const bool on = chosen < 0 && GetOptionRecord(i).sourceId == sourceId;
        if (on) chosen = i;
        GetOption(i)->SetCheck(on, false);
    }
    if (m_region) m_region->SetSelection(chosen, redraw);
}

int CSourceRadioWnd::OnCommand(int id) {
    if (id != kOptionChosen || !m_region) return 1;
    const int chosen = m_region->GetSelection();
    // The check marks follow the region before SendChoice, as the parent reads them through
    // GetSelectedItem. Here Off yields a record with id -1, not null.
    for (int i = 0; i < GetOptionCount(); ++i) GetOption(i)->SetCheck(i == chosen, false);
    SendChoice();
    return 1;
}
