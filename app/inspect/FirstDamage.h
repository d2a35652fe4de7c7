#pragma once
// The first damage in a file, in its structure (the walk's) or inside a
// frame's chunk data (the data check's), whichever costs the earlier frame.

#include "FliFileWalk.h"

#include <optional>

std::optional<TFliFinding> FirstDamageOf(const TFliFileWalk& Walk);
