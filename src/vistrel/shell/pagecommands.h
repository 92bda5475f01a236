#pragma once
// The commands that open the tablet's pages and run its slide show, and the page variables that
// the pages of commands 5000 + k read when they are built.

// The idle screen's slide show's commands, issued by its buttons and keys.
enum : int { kSlidePrevious = 2000, kSlideNext = 2001, kSlidePause = 2002 };

// Page commands.
enum : int {
    kCommandHome = 5000,
    kCommandClimate = 5002,
    kCommandClimateSensors = 5003,
    kCommandClimateSchedule = 5004,
    kCommandPoolControl = 5010,
    kCommandWeb = 5012,
    kCommandDvr = 5013,
    kCommandExit = 5014,
    kCommandSlidePrevious = kSlidePrevious,
    kCommandSlidePause = kSlidePause,
    kCommandLogin = 2003,
    kCommandClimateTabFirst = 2100,
    kCommandClimateTabLast = 2200,
    kCommandOverlayClosed = 10000,
};

// The pages the main window shows of itself, never for a command (commands are positive): their
// makers are registered under these keys.
enum : int { kPageFont = -2, kPageUpdate = -3 };

// The page variables; process-wide, 0 at start. Variables 1 to kPageVariables - 1 exist.
inline constexpr int kPageVariables = 10;
int GetPageVariable(int index);
// 1 when the value changed; 0 for an index without a variable.
int SetPageVariable(int index, int value);
