#pragma once
// Hooks for measuring the program from outside (bench/playback_cost.sh),
// switched on by environment variables and doing nothing without them:
//
//   TARVO_FRAME_LOG=PATH  write a line per frame that playback shows: its
//                         number, and the tick counts (milliseconds) when it
//                         was due, when the tick showed it and when the
//                         window next painted, as "frame due shown on_screen"
//                         ("-" when another frame was shown first)
//   TARVO_SEEK_INDEX_MB=MB the seek index's memory budget (0: no index)
//
// The log is written line by line as frames go by, so a measurement may end
// the program with a signal.

class TfoMain;

// Call once the main window exists, before the file named on the command
// line is opened (it starts playing as it opens).
void InstallMeasurementHooks(TfoMain& Main);
