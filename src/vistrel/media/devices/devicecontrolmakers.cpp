/*
 * Makes the windows for four page control types and registers their makers with the page control
 * factory. Each maker takes the gateway from the parent window and returns an empty pointer when
 * that gateway has no server, because the controls' constructors dereference the server to set up
 * their sink base.
 */
#include "vistrel/media/devices/devicecontrolmakers.h"

#include "vistrel/media/devices/mediabrowsectl.h"
#include "vistrel/media/devices/medialistpage.h"
#include "vistrel/media/devices/videoinfoctl.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"
#include "widgets/window/gateway.h"

std::unique_ptr<CZVWindow> MakeVideoInfo(CPageControlArgs& args) {
    const CGatewayFace& gateway = GatewayOf(args.parent);
    return gateway.GetServer()
               ? std::make_unique<CVideoInfoCtl>(args.parent, args.rect, gateway, args.desc.GetId(), args.fontSize)
               : nullptr;
}

// Serves both menu types: the control gets the type from the description and chooses its messages
// by it. The id matters only as a device id, and a zone menu ignores it.
std::unique_ptr<CZVWindow> MakeMediaBrowse(CPageControlArgs& args) {
    const CGatewayFace& gateway = GatewayOf(args.parent);
    return gateway.GetServer() ? std::make_unique<CMediaBrowseCtl>(args.parent, args.rect, gateway, args.fontSize,
                                                                   args.desc.GetType(), args.desc.GetId())
                               : nullptr;
}

std::unique_ptr<CZVWindow> MakeMediaList(CPageControlArgs& args) {
    const CGatewayFace& gateway = GatewayOf(args.parent);
    return gateway.GetServer() ? std::make_unique<CMediaListPage>(args.parent, args.rect, gateway, args.desc.GetId(),
                                                                  args.fontSize, args.parameter)
                               : nullptr;
}

void RegisterDeviceControls() {
    // Static storage keeps the rows valid after this function returns.
    static constexpr CControlMakerRow kControls[] = {
        {kVideoInfoType, MakeVideoInfo, kSkipCommon},
        {CMediaBrowseCtl::kZoneMenuType, MakeMediaBrowse, kSkipCommon},
        {CMediaBrowseCtl::kDeviceMenuType, MakeMediaBrowse, kSkipCommon},
        {kMediaListType, MakeMediaList, kSkipCommon},
    };
    RegisterControlMakers(kControls);
}
