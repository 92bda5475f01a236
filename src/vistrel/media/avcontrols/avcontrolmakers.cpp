#include "vistrel/media/avcontrols/avcontrolmakers.h"

#include "vistrel/media/avcontrols/levelselect.h"
#include "vistrel/media/avcontrols/xypadctl.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagemakers.h"

std::unique_ptr<CZVWindow> MakeXYPad(CPageControlArgs& args) {
    return std::make_unique<CXYPadCtl>(args.parent, args.desc.GetId(), args.rect, args.textColor, args.bevelType,
                                       args.desc.GetType(), args.parameter);
}

std::unique_ptr<CZVWindow> MakeLevelSelect(CPageControlArgs& args) {
    return std::make_unique<CLevelSelectCtl>(args.parent, args.desc.GetId(), args.rect);
}

void RegisterAvControls() {
    static constexpr CControlMakerRow kControls[] = {
        {CXYPadCtl::kPadType, MakeXYPad, kSkipCommon},
        {CXYPadCtl::kBarType, MakeXYPad, kSkipCommon},
        {kLevelSelectType, MakeLevelSelect, kSkipCommon},
    };
    RegisterControlMakers(kControls);
}
