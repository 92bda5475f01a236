// The control factory knows every control type of the gateway's range, 100
// to 190, once the program's page libraries have registered theirs; types
// outside the range have no maker.
#include <gtest/gtest.h>

#include "vistrel/home/homepages.h"
#include "vistrel/media/mediapages.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"

namespace {

constexpr int kFirstType = CPageControlDesc::kFirstType;
constexpr int kLastType = CPageControlDesc::kLastType;

TEST(PageControlTypes, EveryTypeOfTheRangeHasItsMaker) {
    RegisterHomePages();
    RegisterMediaPages();
    for (int type = kFirstType; type <= kLastType; ++type)
        EXPECT_NE(FindPageControlMaker(type), nullptr) << "type " << type;
    for (int type : {0, kFirstType - 1, kLastType + 1, 0x7FFF})
        EXPECT_EQ(FindPageControlMaker(type), nullptr) << "type " << type;
}

}  // namespace
