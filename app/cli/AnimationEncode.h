#pragma once
// The encode of the command line:
//   tarvoplayer --encode OUT.flc|OUT.fli INPUT... [--speed MS | --fps N]
//               [--palette FILE] [--no-ring] [--from N] [--to M] [--round-palette]
// writes the frames of INPUT (an FLI or FLC file, an animated GIF, a folder
// of PNG files or PNG files) as the FLC or FLI file OUT (FlicEncode.h).
// What the encode should tell (delays merged, colours rounded) goes to
// standard error, a summary line to standard output. The result is the
// process exit code: 0 when OUT was written and checked, 1 otherwise, after
// one line "tarvoplayer: NAME: reason" on standard error; no OUT is left
// then. SIGINT, SIGTERM and SIGHUP drop the output and end the program by
// that signal (StopSignals.h).

#include "FlicEncode.h"

int EncodeAnimation(const TEncodeRequest& Request);
