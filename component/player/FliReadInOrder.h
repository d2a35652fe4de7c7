#pragma once
// A player of a tool's own that reads an animation frame after frame, never
// back (an export, the pass that counts each frame's changes): it paints
// nowhere, its timer is off so that only the tool moves it on, and it keeps
// no seek index, whose snapshots would only be copies of the page that no
// seek ever uses.

#include "FliPlayerTimer.h"

#include <string>

// Opens FileName in Player, paused before frame 1 is shown; raises what
// Play raises.
void OpenToReadInOrder(TFliPlayerTimer& Player, const std::string& FileName);
