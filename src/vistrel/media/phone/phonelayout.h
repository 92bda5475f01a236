#pragma once
// The layout the phone panel's tab pages share, from a page's client
// rectangle: the info panel, the volume column right of it, the level strip,
// and the main area below.
#include "gfx/zvrect.h"

class CZVWindow;

enum class PhoneArea { kInfo, kVolume, kLevel, kMain };

void GetPhoneAreaRect(CZVRect* out, CZVWindow* page, PhoneArea area);
