#pragma once
// The names of the kinds of frame, as --info, its JSON and the timeline's
// legend show them.

#include "FliFileWalk.h"

// "whole_picture", "delta", "palette_change", "empty", "damaged".
const char* FrameKindName(TFliFrameKind Kind);
