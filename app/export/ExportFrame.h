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
// For an image of what changed between two pictures of 16-bit colours:
// Before (null for the first picture) and After as indexed frames on one
// palette, that of the colours in the rectangle where After differs from
// Before (all of After for the first). Outside that rectangle both hold the
// same index; inside it Before's pixels keep their colours where the
// palette has them and get another than After's where it has not, so that
// a comparison of colours finds exactly what changed or more. False where
// the rectangle holds more than 256 colours.
bool IndexChanges(const TExportFrame* Before, const TExportFrame& After, TExportFrame& BeforeOut,
                  TExportFrame& AfterOut);
