#pragma once
// The headless exports of the command line:
//   tarvoplayer --export OUT FILE [--from N] [--to M] [--no-loop] [--fast-delays]
//   tarvoplayer --export-frames DIR FILE
// Both read FILE with a player of their own (no window) and write the
// frames as the player decodes them: --export as the animated GIF OUT
// (a name ending in .gif) or as OUT/frame-0000n.png, --export-frames every
// frame as DIR/frame-0000n.png, 8 bits per pixel with the frame's 256
// colours. A folder is created when it is not there.
//
// The output takes the place of what OUT or DIR held only when it is
// complete (TFileOutput, TPngFramesSink): a failure leaves what was there.
//
// While standard error is a terminal it shows which frame is being
// written; a GIF that plays slower than the animation (its frames are
// shorter than browsers show, and --fast-delays was not given) is told in
// one line there. At the end a summary line goes to standard output when
// frames were written. The result is the process exit code: 0 when every
// frame was written and none was damaged; otherwise 1, after the damage and
// the error on standard error in the form of HeadlessFile.h. A damaged frame
// is written as the player shows it; a frame that cannot be read ends the
// export with the frames before it kept; a frame or a file that cannot be
// written ends it with nothing kept. A file that is not an FLI or FLC file
// is refused before anything is written. SIGINT, SIGTERM and SIGHUP drop
// the output and end the program by that signal (StopSignals.h).

#include <cstdint>
#include <string>

int ExportAnimation(const std::string& Out, const std::string& File, uint16_t From, uint16_t To, bool Loop,
                    bool FastDelays = false);

int ExportFrames(const std::string& Dir, const std::string& File);
