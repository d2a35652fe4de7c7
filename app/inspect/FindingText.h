#pragma once
// The words for what reading a file found wrong in it: one sentence per
// finding, the same in --info, Properties, the message boxes and the
// one-line errors of the modes without a window.

#include "FliFinding.h"

#include <cstdint>
#include <string>

// "frame 12: ..." for any finding.
std::string FindingText(const TFliFinding& Finding);
// The sentence for a finding inside a chunk's data (IsInChunkFinding).
std::string ChunkFindingText(const TFliFinding& Finding);
// GroupedNumber(81204) is "81,204" (for now from the file walk).
#include "FliFileWalk.h"
