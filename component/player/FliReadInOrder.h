#pragma once
// A player of a tool's own (an export, the pass that counts each frame's
// changes, a benchmark, a check that a file plays): it paints nowhere, and
// by default its timer is off so that only the tool moves it on, and it
// keeps no seek index, whose snapshots would only be copies of the page that
// a reader going frame after frame never uses.

#include "FliPlayerTimer.h"

#include <cstddef>
#include <string>

// How a tool drives its player, where it differs from reading in order.
struct TPrivateReading {
    // The seek index's memory; a tool that seeks back and forth keeps one.
    size_t SeekIndexBudget = 0;
    // Left playing with its timer on, for a tool that ticks it by hand;
    // otherwise paused before frame 1 with the timer off.
    bool Ticked = false;
};

// Opens FileName in Player, before frame 1 is shown; raises what Play
// raises.
void OpenToReadInOrder(TFliPlayerTimer& Player, const std::string& FileName, const TPrivateReading& How = {});
