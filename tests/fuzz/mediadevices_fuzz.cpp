// Media device answers of any bytes: the device's list to the list page, the
// source information to the information panel and the device menu, and a
// zone's menu (zone 1 is current) to the zone menu. The list holds exactly the
// rows the answer announces (at most kMaxFuzzedRows here), none where the
// answer is too short for its count, top and unused fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/messages/mediamessages.h"
#include "core/zvserver.h"
#include "fuzz/readerfuzz.h"
#include "vistrel/media/devices/mediabrowsectl.h"
#include "vistrel/media/devices/medialistpage.h"
#include "vistrel/media/devices/videoinfoctl.h"
#include "vistrel/media/mediapages.h"
#include "widgets/window/gateway.h"

namespace {

constexpr int kZone = 1;
constexpr int kDevice = 4;
// The list answer's count, first row shown and unused field.
constexpr int32_t kListHeaderBytes = 12;

// The pages, hidden (what arrives is taken in, not drawn), for the whole run, as the tablet keeps
// them: building them costs many times what an answer does.
struct Pages {
    explicit Pages(CZVServer& server) : gateway(&server) {
        gateway.BindAudioZone(kZone, list);
        for (CZVWindow* window : {static_cast<CZVWindow*>(&list), static_cast<CZVWindow*>(&info),
                                  static_cast<CZVWindow*>(&deviceMenu), static_cast<CZVWindow*>(&zoneMenu)})
            window->Show(false, true);
    }

    CGatewayFace gateway;
    CMediaListPage list{nullptr, CZVRect(0, 0, 200, 160), gateway, kDevice, 0, 4};
    CVideoInfoCtl info{nullptr, CZVRect(0, 0, 200, 80), gateway, kDevice, 0};
    CMediaBrowseCtl deviceMenu{nullptr, CZVRect(0, 0, 200, 100), gateway, 0, CMediaBrowseCtl::kDeviceMenuType, kDevice};
    CMediaBrowseCtl zoneMenu{nullptr, CZVRect(0, 0, 200, 100), gateway, 0, CMediaBrowseCtl::kZoneMenuType, 0};
};

Pages& KeptPages() {
    static CZVServer server(ZVVariant::Tablet);
    static const bool ready = [] {
        RegisterMediaPages();
        return true;
    }();
    (void)ready;
    static Pages pages(server);
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pages& pages = KeptPages();
    // Its rows go first, so that an answer the list does not take meets no rows of an earlier input.
    pages.list.RemoveAll(false);
    return fuzzing::FeedReaders(
        data, size,
        {{ZVM_MEDIA_GETLISTA,
          [&](CZVMSG& m) {
              const int32_t announced = fuzzing::FoldCount(m, 0);
              pages.list.OnMessage(&m);
              fuzzing::Check(pages.list.GetCount() == (m.GetLength() >= kListHeaderBytes ? std::max(announced, 0) : 0));
          }},
         {ZVM_MEDIA_GETSOURCEINFOA, [&](CZVMSG& m) { pages.info.OnMessage(&m); }},
         {ZVM_MEDIA_GETSOURCEINFOA, [&](CZVMSG& m) { pages.deviceMenu.OnMessage(&m); }},
         {ZVM_AUDIO_GETMENUA, [&](CZVMSG& m) { pages.zoneMenu.OnMessage(&m); }}});
}
