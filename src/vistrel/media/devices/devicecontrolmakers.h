#pragma once
// The page controls of media devices: the source information panel (161),
// the zone and device menus (168, 184) and the device's list (190).
#include <memory>

struct CPageControlArgs;
class CZVWindow;

inline constexpr int kVideoInfoType = 161;
inline constexpr int kMediaListType = 190;

std::unique_ptr<CZVWindow> MakeVideoInfo(CPageControlArgs& args);
std::unique_ptr<CZVWindow> MakeMediaBrowse(CPageControlArgs& args);
std::unique_ptr<CZVWindow> MakeMediaList(CPageControlArgs& args);
void RegisterDeviceControls();
