#pragma once
// Each kind of finding's name for scripts: snake_case, and never changed
// once given, as the JSON of --info hands it out.

#include "FliFinding.h"

// "run_past_right_edge", "data_ends_early", ...
const char* FindingKindName(TFliFindingKind Kind);
