#pragma once
// The style classes: every window takes one row of the style object's tables
// by its class at construction. The members convert to the int that windows
// and the style object take, so a class is named, never numbered, at a call.

enum StyleClass : int {
    kClassDefault = 0,  // also the row of every class outside the table
    kClassMainWindow = 1,
    kClassMainMenu = 2,  // main menu and overlay panel
    kClassTabRow = 3,
    kClassIndicator = 4,  // indicator colour
    kClassPage = 5,
    kClassPanel = 6,
    kClassZoomBar = 7,
    kClassGroupPanel = 8,  // 8 to 10: the grey group panels
    kClassGroupPanel2 = 9,
    kClassGroupPanel3 = 10,
    kClassList = 11,
    kClassListCheck = 12,  // check colour of text lists
    kClassScrollBar = 13,
    kClassEntry = 14,  // text entry fields
    kClassColumnHeader = 15,
    kClassSmallButton = 16,
    kClassMediumButton = 17,
    kClassLargeButton = 18,  // also knobs, slider thumbs and the highlight glow
    // 19 to 24: round faces (the radius half the size), by size.
    kClassRound20 = 19,
    kClassRound30 = 20,
    kClassRound50 = 21,
    kClassThinRound10 = 22,
    kClassThinRound20 = 23,
    kClassThinRound30 = 24,
    // 25 to 34 share one row and differ in their face colour.
    kClassGraph1 = 25,
    kClassZoomButton = kClassGraph1,
    kClassGraph2 = 26,
    kClassGraph3 = 27,
    kClassGraph4 = 28,
    kClassGraph5 = 29,
    kClassGraph6 = 30,
    kClassGraph7 = 31,
    kClassGraph8 = 32,
    kClassIrrigationBar1 = 33,
    kClassIrrigationBar2 = 34,
    // 35 to 37: grey faces.
    kClassGreyBar = 35,
    kClassGreyRound = 36,
    kClassGreyStrip = 37,
    kStyleClassCount = 38,
    // Classes outside the table: they take the default row, and the window
    // keeps its own class for those that look for it.
    kClassUntabled = 100,
    kClassVideo = 101,
};
