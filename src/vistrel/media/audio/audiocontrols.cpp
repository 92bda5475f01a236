/*
 * Makes the three audio controls from a page's control description and registers their makers by
 * control type, so that the page code can create them without knowing their classes.
 */
#include "vistrel/media/audio/audiocontrols.h"

#include <cstdint>

#include "vistrel/media/audio/amodewnd.h"
#include "vistrel/media/audio/speakerctl.h"
#include "vistrel/media/audio/volumectl.h"
#include "vistrel/shell/pagecontrol.h"
#include "vistrel/shell/pagehost.h"
#include "vistrel/shell/pagemakers.h"

namespace {

// Keeps the low eight bits, so the result is 0 to 255: an attribute of 0x102 gives 2. The mode
// control takes it as its group.
int ParameterByte(const CPageControlArgs& args) { return static_cast<uint8_t>(args.desc.Attribute(kAttrParameter)); }

}  // namespace

std::unique_ptr<CZVWindow> MakeSpeakerControl(CPageControlArgs& args) {
    return std::make_unique<CSpeakerCtl>(args.parent, args.desc.GetId(), args.rect);
}

std::unique_ptr<CZVWindow> MakeVolumeControl(CPageControlArgs& args) {
    CZVServer* server = PageServerOf(args.parent);
    // The control holds on to a server by reference, so without one none is made and the caller
    // gets null.
    if (!server) return nullptr;
    return std::make_unique<CVolumeCtl>(args.parent, args.rect, *server, ParameterByte(args), args.desc.GetText(),
                                        args.fontSize, args.textColor, args.faceColor, args.desc.GetId());
}

std::unique_ptr<CZVWindow> MakeModeControl(CPageControlArgs& args) {
    CZVServer* server = PageServerOf(args.parent);
    if (!server) return nullptr;
    return std::make_unique<CAModeWnd>(args.parent, args.rect, *server, ParameterByte(args), args.desc.GetText(),
                                       args.fontSize, args.textColor, args.faceColor, args.desc.GetId());
}

void RegisterAudioControls() {
    // Static, so the rows outlive this call.
    static constexpr CControlMakerRow kControls[] = {
        {kSpeakerControlType, MakeSpeakerControl, kSkipCommon},
        {kVolumeControlType, MakeVolumeControl, kSkipCommon},
        {kModeControlType, MakeModeControl, kSkipCommon},
    };
    RegisterControlMakers(kControls);
}
