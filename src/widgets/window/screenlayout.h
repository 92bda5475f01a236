#pragma once
// The layout types of the tablet's screen sizes: the gateway chooses the layouts and the style it
// sends by them, and the toolkit some of its sizes. And the sizes that pages pick by the screen's
// height.
class CZVWindow;

enum ScreenLayout : int {
    kLayout800x600 = 0,
    kLayout240x320 = 1,
    kLayout800x480 = 2,
    kLayout320x240 = 3,
    kLayout240x240 = 4,
    kLayout320x320 = 5,
};

// The layout type of a screen of this size: the nearest of the sizes above, and past them the
// 800x600 or the 800x480 one, whichever shape is nearer.
int LayoutTypeOf(int width, int height);

// Screens lower than this are small: pages take their smaller sizes there.
inline constexpr int kSmallScreen = 600;

// `small` when the screen that the window's tree fills is lower than threshold; `large` when it is
// not, and for a window outside a host's tree.
int PickByScreenHeight(CZVWindow& window, int threshold, int small, int large);
