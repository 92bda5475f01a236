#pragma once
// The frames of the zoom from one picture to another of its size: the old one grows away while
// the new one grows in from a slight enlargement, each frame blended further towards the new one.
#include <memory>

#include "gfx/dibdc.h"

// The frames the zoom takes.
constexpr int kZoomFrames = 8;

// Frame step (0 .. kZoomFrames - 1) of the zoom from old to fresh; old has fresh's size.
std::unique_ptr<CDibDC> DrawZoomFrame(CDibDC& old, CDibDC& fresh, int step);
