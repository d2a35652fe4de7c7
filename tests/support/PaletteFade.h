#pragma once
// A palette fade whose frames can only be shown right in their own colours:
// every odd frame brings a palette (frame 1 all 256 entries, the later ones
// only the 32 entries of the background, one step further down the fade,
// alternately as COLOR_256 and COLOR_64), and every frame moves a small box
// of a colour of its own, so that no frame looks like another one painted
// with a neighbour's palette. A 4 x 4 checker mark at the top-left corner
// keeps its colours throughout, so that the picture can be found on a
// screen whatever frame it shows.

#include "FlicWriter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace flic {

struct FadeFrame {
    Bytes Page;                        // Width x Height colour indices
    std::array<uint32_t, 256> Colours; // 0x00RRGGBB, as the frame's chunks leave the palette
    bool NewPalette = false;           // the frame carries a palette chunk
};

struct Fade {
    Animation File;
    std::vector<FadeFrame> Frames;
};

// Count frames of Width x Height (at least 12 x 6), Speed milliseconds apart.
Fade PaletteFade(uint16_t Width, uint16_t Height, int Count, uint32_t Speed);

// Where the mark sits: its top-left corner is the picture's.
constexpr int FadeMarkSize = 4;
// The colour of the mark's pixel (X, Y), 0 <= X, Y < FadeMarkSize.
uint32_t FadeMarkColour(int X, int Y);

}  // namespace flic
