/*
 * Builds the search pop-up and passes its result to the owner. "Go" and Enter meet in OnCommand,
 * which copies the field's text into m_text before it calls SearchGo, since the owner reads it
 * from there.
 */
#include "vistrel/media/music/audiolibsearchbox.h"

#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/iconlayout.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/style/setserver.h"
#include "widgets/text/captionfitter.h"
#include "widgets/text/labelfactory.h"
#include "widgets/text/zvedit.h"
#include "widgets/text/zvlabel.h"
#include "widgets/window/inputhost.h"

namespace {

constexpr int kGap = 5;

}  // namespace

CAudioLibSearchBox::CAudioLibSearchBox(CZVWindow* parent, CZVRect rect, Owner* owner, int entryId,
                                       const std::string& caption)
    : CPopupWnd(parent, rect, kClassMediumButton), m_owner(owner), m_entryId(entryId) {
    // Laid out from the right: in a box 60 high, rest is 40 high and "Go" 80 wide; the field then
    // takes half of the remaining width and the caption what is left.
    CZVRect rest(kInset, kInset, rect.w - 2 * kInset, rect.h - 2 * kInset);
    // The magnifier takes the left square of the button, "Go" the rest beside it.
    CZV3DButton* go = AddIconButton(this, rest.CutRight(2 * rest.h, kGap), kGoCommand, kClassMediumButton,
                                    "TRANSPORT\\MUSIC_SEARCH_32", kIconLeftSquare);
    go->SetText("Go", false);
    m_edit = &AddChild<CZVEdit>(rest.CutRight(rest.w / 2, kGap), "", kEditCommand, kNoCommand, kClassList);
    m_edit->SetTextColor(CSetServer::CurrentStyleColor(kClassList, 1));
    CZVLabel* label = AddLabel(this, rest, caption.c_str(), kMaxCaptionFont);
    CCaptionFitter fitter(this);
    fitter.AddWindow(label);
    fitter.Apply(kMaxCaptionFont);
    // Read after the fitter has run, so that the field gets the caption's fitted size and not the
    // maximum of 40.
    m_edit->SetFontSize(label->GetFontSize());
}

CAudioLibSearchBox::~CAudioLibSearchBox() {
    if (m_owner) m_owner->SearchBoxGone(*this);
}

int CAudioLibSearchBox::OnCommand(int id) {
    if (id == kEditCommand) m_goPending = true;
    if (id != kGoCommand) return 0;
    if (CInputHost* input = InputHostOf(this)) input->SetFocusWindow(nullptr);
    m_text = m_edit->GetText().GetAnsi();
    if (!m_owner) return 0;
    // The owner may close the overlay: the main window deletes the box on its next idle pass.
    m_owner->SearchGo();
    return 1;
}

IdleResult CAudioLibSearchBox::OnIdle(bool busy) {
    if (m_goPending) {
        // Cleared first, so one Enter searches once. The base class is not called afterwards, as
        // SearchGo may have closed the overlay.
        m_goPending = false;
        OnCommand(kGoCommand);
        return IdleResult::kWindowGone;
    }
    return CPopupWnd::OnIdle(busy);
}
