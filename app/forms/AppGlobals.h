#pragma once
// State shared by the main window and the animation settings dialog for the
// length of a run: the frame limit of playback and the Test run with the
// settings it will restore.

#include <cstdint>

extern int32_t FrameLimit;         // frames to show before playback stops; 0 or less: no limit
extern uint32_t FramesShown;       // the main window's count of player events since the last reset
extern bool TestMode;              // a Test run of the settings dialog is in progress

extern int32_t SavedFrameLimit;
extern uint32_t SavedTimerInterval;
extern int32_t SavedSpeedOverride;
extern bool SavedLoop;
extern bool SavedStretch;
extern bool SavedFullScreen;
