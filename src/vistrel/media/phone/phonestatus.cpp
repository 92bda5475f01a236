/*
 * Builds the parts that the phone pages have in common and reads and writes wave formats in
 * messages. AddPageTop puts together the info panel, volume column and level strip and returns
 * plain pointers to them, which stay valid as long as the page keeps those children. Later updates
 * go through those pointers, with SetLabelText skipping texts that have not changed.
 */
#include "vistrel/media/phone/phonestatus.h"

#include "av/audioface.h"
#include "gfx/icon.h"
#include "vistrel/media/audio/volumewnd.h"
#include "vistrel/media/phone/phonelayout.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/gauges/levelbar.h"
#include "widgets/regions/rregion.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/audioof.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kArrowColour = 0x960000;  // RGB(0, 0, 150)
constexpr int kVolumeGap = 2;

}  // namespace

void SetLabelText(CZVLabel* label, const std::string& text, bool redraw) {
    // Pages refresh their status often, so an equal text is left alone and causes no repaint.
    if (label->GetText().Compare(text.c_str()) != 0) label->SetText(CZVString(text.c_str()), redraw);
}

bool ReadWaveFormat(CZVMSG& message, platform::WaveFormat* format) {
    uint8_t bytes[platform::WaveFormat::kWireSize];
    // A short message leaves *format as it was.
    if (!message.ReadBytes(bytes, sizeof bytes)) return false;
    *format = platform::WaveFormat::FromBytes(bytes);
    return true;
}

void WriteWaveFormat(CZVMSG& message, const platform::WaveFormat& format) {
    uint8_t bytes[platform::WaveFormat::kWireSize];
    format.ToBytes(bytes);
    message.WriteBytes(bytes, sizeof bytes);
}

void AddArrowButtons(CZVWindow* page, CZVRect column, int upId, int downId, CZV3DButton** up, CZV3DButton** down) {
    // The cut takes the upper half out of column, so what remains is the down button's place. An
    // odd height gives the extra pixel to the lower one: 101 splits into 50 and 51.
    const CZVRect upper = column.CutTop(column.h / 2, 0);
    *up = AddImageButton(page, upper, upId, kClassMediumButton, kStockUp, kArrowColour);
    *down = AddImageButton(page, column, downId, kClassMediumButton, kStockDown, kArrowColour);
    for (CZV3DButton* button : {*up, *down}) button->SetIconLayout(kIconCentred);
}

CZV3DButton* AddCaptionedButton(CZVWindow* parent, CZVRect rect, int id, const char* caption, int iconKind,
                                COLORREF colour, int layout) {
    CZV3DButton* button = AddImageButton(parent, rect, id, kClassMediumButton, iconKind, colour);
    button->SetText(caption, false);
    button->SetIconLayout(layout);
    return button;
}

void AddInfoPanel(CZVWindow* page, CZVRect area, CZVLabel** line1, CZVLabel** line2) {
    auto* info = &page->AddChild<CRRegion>(area, kClassGroupPanel);
    CZVRect lines;
    info->GetContentRect(&lines);
    // As with the arrows, lines keeps the lower half after the cut and serves the second label.
    const CZVRect top = lines.CutTop(lines.h / 2, 0);
    *line1 = &info->AddChild<CZVLabel>(top, "", kClassGroupPanel);
    *line2 = &info->AddChild<CZVLabel>(lines, "", kClassGroupPanel);
}

CVolumeWnd* AddVolumeColumn(CZVWindow* page, int volumeId) {
    CZVRect area;
    GetPhoneAreaRect(&area, page, PhoneArea::kVolume);
    auto* volume = &page->AddChild<CVolumeWnd>(area, kClassMediumButton, volumeId, kVolumeGap, 0, 0, 0);
    // The column starts at the player's present volume; without a player it keeps the value it was
    // built with. volumeId is the command the page handles when the volume changes.
    if (IAudioPlayer* audio = AudioOf(page)) volume->SetValue(audio->GetVolume(), 0, false);
    return volume;
}

PhonePageTop AddPageTop(CZVWindow* page, int volumeId) {
    PhonePageTop top;
    CZVRect area;
    GetPhoneAreaRect(&area, page, PhoneArea::kInfo);
    AddInfoPanel(page, area, &top.line1, &top.line2);
    top.volume = AddVolumeColumn(page, volumeId);
    // Areas are worked out afresh from the client rectangle at every request, so the order in
    // which the parts are added does not shift them.
    GetPhoneAreaRect(&area, page, PhoneArea::kLevel);
    top.level = &page->AddChild<CZVLevelBar>(area, 0, 0);
    return top;
}
