/*
 * Defines the shared playback state, starting with no frame limit and no Test run.
 */
#include "AppGlobals.h"

int32_t FrameLimit = 0;
uint32_t FramesShown = 0;
bool TestMode = false;

int32_t SavedFrameLimit = 0;
uint32_t SavedTimerInterval = 0;
int32_t SavedSpeedOverride = 0;
bool SavedLoop = false;
bool SavedStretch = false;
bool SavedFullScreen = false;
