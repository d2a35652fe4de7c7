#pragma once
// One frame of an animation as the exports write it: the picture as the
// player decoded it (8-bit colour indices, rows from the top, no padding)
// and the 256 colours of its palette.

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

    const uint8_t* Row(int32_t Y) const { return Pixels.data() + std::size_t(Y) * std::size_t(Width); }
};

// The picture and colour table of an 8-bit surface into Frame, reusing its
// memory.
void CaptureFrame(const TUniDIB& Dib, uint16_t FrameNo, TExportFrame& Frame);
