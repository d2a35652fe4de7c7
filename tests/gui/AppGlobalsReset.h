#pragma once
// Puts the application's Test-run globals back to their start-up values, so
// each test begins like a fresh run of the program.

#include "AppGlobals.h"
#include "unTarvoPlayerMain.h"

inline void ResetTestRunGlobals()
{
    FrameLimit = 0;
    FramesShown = 0;
    TestMode = false;
    SavedFrameLimit = 0;
    SavedTimerInterval = 0;
    SavedSpeedOverride = 0;
    SavedLoop = false;
    SavedStretch = false;
    SavedFullScreen = false;
}

// The same, and the main window's globals: no animation, frame 1.
inline void ResetWindowGlobals()
{
    ResetTestRunGlobals();
    TrackedFrame = 1;
    AniHeader = TFliHeader{};
    AniName.clear();
}
