#pragma once
// tarvoplayer --info FILE [--json] [--pixels | --headers-only]: what an
// animation file holds and where it is damaged, for a person or a script.

#include "FliFileWalk.h"

#include <string>

// What --info reads: headers only, or every frame's data as well (to find
// damage inside chunks), and with it, when asked, the pixels each frame
// changes.
struct TInfoReading {
    bool HeadersOnly = false;
    bool Pixels = false;
};

// Walks File and, unless told headers only, decodes it once. A file that
// cannot be walked -- missing, a directory,
// unreadable, too short, not FLI or FLC -- comes back Unreadable with the
// reason in Problem; one whose picture the player refuses comes back
// Unshowable, walked all the same, with the player's words in Problem.
TFliFileWalk InspectFile(const std::string& File, TInfoReading Reading);

// The exit status for scripts: 0 sound, 1 damaged, 2 unreadable or cannot
// be shown.
int InfoExitStatus(const TFliFileWalk& Walk);

// Prints the inspection of File on standard output, as text or as one JSON
// document ending in a newline (in text, why a file cannot be read or
// shown goes to standard error).
// Returns InfoExitStatus.
int RunFileInfo(const std::string& File, bool Json, TInfoReading Reading);
