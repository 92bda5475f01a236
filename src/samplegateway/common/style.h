#pragma once
// The tablet's looks that the sample gateway can serve: the built-in unthemed style, the tablet's
// own tables served as full settings (the default), the themed one, the compact one, whose skin
// picture it makes itself, and the themed one with drop-downs: a page's tab row too long for it
// drops down a panel of every tab, and a zone of more than four sources lists them in a bar that
// drops down the list of every source.
#include <optional>
#include <string_view>

#include "samplegateway/common/wire.h"

namespace samplegateway {

class Gateway;
class House;

enum class Style { kPlain, kStandard, kThemed, kCompact, kDropDowns };

// The style of a name given on the command line: plain, standard, themed, compact or dropdowns.
std::optional<Style> StyleNamed(std::string_view name);
// Turns the house's style answer to the style; false when the house has no style switches.
bool ApplyStyle(House& house, Style style);
// Whether the house's style answer carries full settings, which make the tablet themed: answers
// whose form differs for a themed tablet (icons, climate zones) take the themed form.
bool ThemesTheTablet(const House& house);
// The skin picture, a small PNG file: a diagonal blue-grey gradient.
Bytes SkinPicture();
// Answers requests for plain pictures (0x23A4) with the skin picture.
void ServeSkinPicture(Gateway& gateway);

}  // namespace samplegateway
