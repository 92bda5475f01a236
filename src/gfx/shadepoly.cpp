/*
 * Traces quarter circles as point lists around (0, 0), from (0, radius) down to y = 0, and derives
 * the other corner outlines from them. BuildCornerOutline picks the variant, building on the
 * circle tracer and, for mode 1, on ShrinkOutline.
 */
#include "gfx/shadepoly.h"

void BuildCircleOutline(CPointList* list, int radius, bool trim) {
    if (!list) return;
    list->Clear();
    list->Add(0, radius);
    if (radius < 0) return;
    // d is (x + 1)² + (y - 1)² - radius², the error of the diagonal neighbour; its sign tells
    // which step stays closest to the circle. Radius 2 gives (0,2), (1,2), (2,1), (2,0), and
    // trimming drops (0,2).
    int x = 0, y = radius, d = 2 - 2 * radius, c = 2 * radius;
    while (true) {
        bool down = false, across = false;
        if (d > 0 && 2 * d - 2 * x - 1 >= 0) {
            down = true;
        } else if (d < 0 && 2 * y + 2 * d - 1 < 0) {
            across = true;
        } else {
            down = across = true;
        }
        if (down && y == 0) break;
        if (down && across)
            d += 2 * x - 2 * y + 6;
        else if (down)
            d += 3 - c;
        else
            d += 2 * x + 3;
        if (across) ++x;
        if (down) --y;
        c = 2 * y;
        if (trim && !down) list->RemoveLast();
        list->Add(x, y);
    }
}

void ShrinkOutline(CPointList* list) {
    if (!list) return;
    for (int i = 0; i < list->GetCount(); ++i) {
        // A tie moves x. Both (1,2) and (2,1) become (1,1), hence the removal of duplicates.
        if (list->GetX(i) >= list->GetY(i))
            list->SetX(i, list->GetX(i) - 1);
        else
            list->SetY(i, list->GetY(i) - 1);
    }
    list->RemoveDuplicates();
}

void BuildCornerOutline(CPointList* list, int radius, bool trim, int mode) {
    if (!list) return;
    switch (mode & 0x23) {
    case 0: BuildCircleOutline(list, radius, trim); return;
    case 1:
        BuildCircleOutline(list, radius + 1, trim);
        ShrinkOutline(list);
        return;
    case 2:
    case 0x20: break;
    default: return;
    }
    CPointList circle;
    BuildCircleOutline(&circle, (mode & 0x23) == 2 ? radius - 1 : radius, false);
    list->Clear();
    bool belowSeen = false;
    int cornerX = 0, cornerY = 0;
    for (int i = 0; i < circle.GetCount(); ++i) {
        int x = circle.GetX(i), y = circle.GetY(i);
        if (y >= x) {
            ++y;
        } else {
            // Moving the upper half up and the lower half right opens a gap where they part, which
            // this extra point fills. For mode 2 and radius 3 it is (2,2), between (1,3) and
            // (3,1).
            if (!belowSeen) {
                belowSeen = true;
                cornerX = x + (i == 0 || circle.GetX(i - 1) >= x ? 1 : 0);
                cornerY = y + 1;
            }
            ++x;
        }
        if (x <= radius && y <= radius) list->Add(x, y);
    }
    if (belowSeen && cornerX <= radius && cornerY <= radius) list->Add(cornerX, cornerY);
    if (!trim) return;
    for (int i = list->GetCount() - 2; i >= 0; --i)
        if (list->GetY(i) == list->GetY(i + 1)) list->RemoveAt(i);
}
