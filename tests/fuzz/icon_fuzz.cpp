// Icon answers from the gateway: any payload read as a themed or an unthemed
// answer, then drawn into a small surface.
// Input: one byte of options (bit 0 themed), then the payload.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/messages/toolkitmessages.h"
#include "core/zvserver.h"
#include "gfx/dibdc.h"
#include "widgets/fetch/gatewayicon.h"
#include "widgets/fetch/zvimagehost.h"

namespace {

class Theme : public CZVImageHost {
public:
    bool IsThemed() override { return themed; }
    bool themed = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 65536) return 0;
    static Theme theme;
    static CZVServer server(ZVVariant::Tablet);
    InstallImageHost(&theme);
    theme.themed = data[0] & 1;
    CZVMSG message(1, ZVM_IMAGE_GETICONA, static_cast<int32_t>(size - 1));
    if (size > 1) std::memcpy(message.GetData(), data + 1, size - 1);
    CGatewayIcon icon(server);
    icon.ReadReply(&message);
    // The box is just wide enough for the rows the drawing copies 32 pixels at a time: smoothing
    // an icon costs by the pixel, and a bigger box reaches nothing more.
    CDibDC surface(36, 24, 0, 0, false);
    surface.FillRect(0, 0, 0, 36, 24, false);
    icon.Draw(nullptr, &surface, 0x808080, {2, 3, 32, 18}, data[0] >> 1, nullptr);
    return 0;
}
