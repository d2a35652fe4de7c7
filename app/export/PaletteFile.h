#pragma once
// The fixed palette an encode writes every frame with, read from a file:
// the colours of an FLI or FLC file's first frame, a GIF's global colour
// map (or its first frame's own), an 8-bit indexed PNG's colour table, or
// a JASC (Paint Shop) ".pal" file.

#include "FrameColours.h"

#include <string>

// Raises an Exception that says why File gives no palette.
TFixedPalette ReadPaletteFile(const std::string& File);
