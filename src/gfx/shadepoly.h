#pragma once
// The outlines of the shaded corners: circles' outline points, shrunk or
// ringed as the corner's mode asks.
#include "gfx/pointlist.h"

// Quarter-circle outline of the radius; with trim one point per row (the outermost).
void BuildCircleOutline(CPointList* list, int radius, bool trim);
// Moves every point one pixel inward along its larger coordinate, then drops duplicates.
void ShrinkOutline(CPointList* list);
// The outlines of the shaded corners by mode & 0x23: 0 the circle, 1 the
// circle one larger shrunk by a pixel, 2 and 0x20 the ring just outside the
// circle of radius - 1 (2) or radius (0x20); other modes leave the list.
void BuildCornerOutline(CPointList* list, int radius, bool trim, int mode);
