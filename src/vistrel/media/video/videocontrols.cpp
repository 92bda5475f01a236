/*
 * Turns a page definition into a video window that is already started, and registers the maker for
 * its control type. Without a gateway server no window is made.
 */
#include "vistrel/media/video/videocontrols.h"

#include "vistrel/media/video/videownd.h"
#include "vistrel/media/videoregistry/pvideo.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/style/setserver.h"
#include "widgets/window/gateway.h"

namespace {

constexpr int kAttrAlign = 5;

}  // namespace

std::unique_ptr<CZVWindow> MakeVideoWindow(CPageControlArgs& args) {
    if (!GatewayOf(args.parent).GetServer()) return nullptr;
    const int inset = CSetServer::GetBevelInset(args.bevelType);
    // Only the picture inside the bevel is aligned. The bevel is then added back on both sides, so
    // the window follows the aligned picture and may differ in size from the rectangle asked for.
    int w = args.rect.w - 2 * inset;
    int h = args.rect.h - 2 * inset;
    AlignVideoSize(&w, &h, static_cast<uint8_t>(args.desc.Attribute(kAttrAlign)));
    const CZVRect rect(args.rect.x, args.rect.y, w + 2 * inset, h + 2 * inset);
    const int input = args.parameter - 1;
    auto window = std::make_unique<CVideoWnd>(args.parent, rect, w, h, nullptr, inset, args.desc.GetId(), input, true);
    window->Start(args.desc.GetId(), input);
    return window;
}

void RegisterVideoControls() {
    static constexpr CControlMakerRow kControls[] = {{kVideoWindowType, MakeVideoWindow, kSkipCommon}};
    RegisterControlMakers(kControls);
}
