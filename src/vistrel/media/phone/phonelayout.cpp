/*
 * Cuts the page's client rectangle from the top down and hands back the one piece asked for.
 */
#include "vistrel/media/phone/phonelayout.h"

#include "widgets/window/zvwindow.h"

void GetPhoneAreaRect(CZVRect* out, CZVWindow* page, PhoneArea area) {
    CZVRect client;
    page->GetClientRect(&client);
    CZVRect rest = client;
    CZVRect top = rest.CutTop(67, 2);
    // The cut shrinks top, which leaves the info panel's part; the strip must be cut after the top
    // band.
    const CZVRect volume = top.CutRight(150, 2);
    const CZVRect level = rest.CutTop(12, 2);
    switch (area) {
    case PhoneArea::kInfo: *out = top; break;
    case PhoneArea::kVolume: *out = volume; break;
    case PhoneArea::kLevel: *out = level; break;
    case PhoneArea::kMain: *out = rest; break;
    }
}
