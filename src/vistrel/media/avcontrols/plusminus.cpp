#include "vistrel/media/avcontrols/plusminus.h"

#include <algorithm>

#include "core/messages/mediamessages.h"
#include "gfx/icon.h"
#include "vistrel/media/videoregistry/livevideowindow.h"
#include "widgets/buttons/buttonfactory.h"
#include "widgets/buttons/zv3dbutton.h"
#include "widgets/window/gateway.h"
#include "widgets/window/styleclass.h"

namespace {

constexpr COLORREF kResetIconColour = 0x0000FF;  // red
constexpr int kPlusMinusGap = 2;
constexpr const char* kMinusIcon = "TRANSPORT\\ICON32_MINUS_GREEN";
constexpr const char* kPlusIcon = "TRANSPORT\\ICON32_PLUS_GREEN";

}  // namespace

CPlusMinusCtl::CPlusMinusCtl(CZVWindow* parent, int source, CZVRect rect, int flags)
    : CZVWindow(parent, rect, kClassPage), m_source(source) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    CZVRect area;
    GetClientRect(&area);
    const bool withReset = (flags & CLiveVideoWindow::kCapZoomRect) != 0;
    const int columns = withReset ? 3 : 2;
    const int step = area.w / columns;
    const int fontSize = std::min(area.h, kMaxFontSize);
    int column = 0;
    auto cell = [&] { return CZVRect(area.x + step * column++, area.y, step, area.h).LeftPart(step - kPlusMinusGap); };
    CZV3DButton* buttons[3] = {};
    int count = 0;
    if (withReset)
        buttons[count++] =
            AddImageButton(this, cell(), kResetCommand, kClassMediumButton, kStockMinus, kResetIconColour);
    buttons[count++] = AddIconButton(this, cell(), kMinusCommand, kClassMediumButton, kMinusIcon, 0);
    buttons[count++] = AddIconButton(this, cell(), kPlusCommand, kClassMediumButton, kPlusIcon, 0);
    for (int i = 0; i < count; ++i) buttons[i]->SetFontSize(fontSize);
}

int CPlusMinusCtl::OnCommand(int id) {
    switch (id) {
    case kMinusCommand: GatewayOf(this).Send(ZVM_AV_STEP, {m_source, 1}); break;
    case kPlusCommand: GatewayOf(this).Send(ZVM_AV_STEP, {m_source, 0}); break;
    case kResetCommand: GatewayOf(this).Send(ZVM_AV_SETAXIS, {m_source, 0}); break;
    default: break;
    }
    return 1;
}
