#pragma once
// tarvoplayer --info FILE [--json] [--pixels]: what an animation file holds
// and where it is damaged, for a person or a script.

#include "FliFileWalk.h"

#include <string>

// Walks File (and, with Pixels, decodes it once to count the pixels each
// frame changes). A file that cannot be walked -- missing, a directory,
// unreadable, too short, not FLI or FLC -- comes back Unreadable with the
// reason in Problem.
TFliFileWalk InspectFile(const std::string& File, bool Pixels);

// The exit status for scripts: 0 sound, 1 damaged, 2 unreadable.
int InfoExitStatus(const TFliFileWalk& Walk);

// Prints the inspection of File on standard output, as text or as one JSON
// document (an unreadable file's reason goes to standard error in text).
// Returns InfoExitStatus.
int RunFileInfo(const std::string& File, bool Json, bool Pixels);
