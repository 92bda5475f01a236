#include "samplegateway/common/style.h"

#include "core/messages/toolkitmessages.h"
#include "samplegateway/common/gateway.h"
#include "samplegateway/common/house.h"
#include "samplegateway/common/payloadwriter.h"
#include "samplegateway/common/pngmaker.h"

namespace samplegateway {
namespace {

constexpr int32_t kPngType = 5;
constexpr int kSkinSize = 64;
// The themed flags of the house file, and the bits the compact look adds: layout 0x300 and skins.
constexpr int64_t kThemedFlags = 0x21081;
constexpr int64_t kCompactBits = 0x40300;
// The bits the drop-down look adds: a tab row too long for its page drops down (0x400000), and a
// zone of more than four sources shows them in a bar with a drop-down list (0x2000000).
constexpr int64_t kDropDownBits = 0x2400000;

}  // namespace

std::optional<Style> StyleNamed(std::string_view name) {
    if (name == "plain") return Style::kPlain;
    if (name == "standard") return Style::kStandard;
    if (name == "themed") return Style::kThemed;
    if (name == "compact") return Style::kCompact;
    if (name == "dropdowns") return Style::kDropDowns;
    return std::nullopt;
}

bool ApplyStyle(House& house, Style style) {
    const bool themed = style == Style::kThemed || style == Style::kCompact || style == Style::kDropDowns;
    int64_t flags = kThemedFlags;
    if (style == Style::kCompact) flags |= kCompactBits;
    if (style == Style::kDropDowns) flags |= kDropDownBits;
    return house.SetSwitch("style_plain", style == Style::kPlain) &&
           house.SetSwitch("style_standard", style == Style::kStandard) && house.SetSwitch("style_themed", themed) &&
           house.Set("style_flags", flags);
}

bool ThemesTheTablet(const House& house) { return !house.IsOn("style_plain"); }

Bytes SkinPicture() {
    return MakePng(kSkinSize, kSkinSize, [](int x, int y) {
        const int shade = 96 + (x + y) * 64 / (2 * kSkinSize);
        return Rgb{static_cast<uint8_t>(shade), static_cast<uint8_t>(shade + 16), static_cast<uint8_t>(shade + 48)};
    });
}

void ServeSkinPicture(Gateway& gateway) {
    const Bytes picture = SkinPicture();
    PayloadWriter answer;
    answer.Int(kPngType).Int(kSkinSize).Int(kSkinSize).Int(static_cast<int32_t>(picture.size()));
    answer.Raw(picture.data(), picture.size());
    gateway.Answer(ZVM_IMAGE_GETPLAINQ, answer);
}

}  // namespace samplegateway
