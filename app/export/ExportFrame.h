#pragma once
// One frame of an animation as the exports write it: the picture as the
// player decoded it (8-bit colour indices, rows from the top, no padding)
// and the 256 colours of its palette; or, for a picture of 16-bit colours,
// each pixel's colour.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TUniDIB;

// Colours as 0xRRGGBB.
using TExportPalette = std::array<uint32_t, 256>;

struct TExportFrame {
    uint16_t FrameNo = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<uint8_t> Pixels;  // Width x Height
    TExportPalette Palette{};
    // A picture of 16-bit colours: Width x Height colours, each component
    // widened to 8 bits by repeating its top bits; Pixels and Palette are
    // not used then.
    std::vector<uint32_t> Colours;

    bool Indexed() const { return Colours.empty(); }
    const uint8_t* Row(int32_t Y) const { return Pixels.data() + std::size_t(Y) * std::size_t(Width); }
};

// The picture and colour table of an 8-bit surface, or the colours of a
// 16-bit one, into Frame, reusing its memory.
void CaptureFrame(const TUniDIB& Dib, uint16_t FrameNo, TExportFrame& Frame);
// Frame's colours as indices into a palette of its own, where it holds no
// more than 256 colours; false (and Frame unchanged) where it holds more.
bool IndexColours(TExportFrame& Frame);
