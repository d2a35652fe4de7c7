#pragma once
// Turns each frame to write into colour indices and a palette of 256
// colours, every colour kept exactly.
//
// Without a fixed palette, a frame of indices keeps its own indices and
// colours; a frame of colours takes the palette of the frame before, with
// each colour that frame had keeping its index and new colours taking
// entries this frame does not use -- so that deltas stay small. A frame of
// more than 256 colours is refused.
//
// With a fixed palette (a game's own, say) every frame is written with it:
// each colour takes the first entry of that colour, and a colour it lacks
// is refused.

#include "ExportFrame.h"
#include "FliChunkEncoders.h"

#include <QHash>
#include <QImage>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A palette of Count colours; the entries after them are black and take
// no colour.
struct TFixedPalette {
    TFliColours Colours{};
    int Count = 0;
};

class TFrameColours {
public:
    explicit TFrameColours(std::optional<TFixedPalette> Fixed = std::nullopt);

    // Frame's indices into Pixels (width x height, rows from the top) and
    // its palette into Colours. Raises an Exception that names FrameNo
    // when its colours cannot be kept.
    void Map(const QImage& Frame, uint32_t FrameNo, std::vector<uint8_t>& Pixels, TFliColours& Colours);
    // The same into Out: its indices, its palette, its size and FrameNo.
    void Map(const QImage& Frame, uint32_t FrameNo, TExportFrame& Out);

private:
    void KeepIndices(const QImage& Frame, std::vector<uint8_t>& Pixels);
    void MapToFixed(const QImage& Frame, uint32_t FrameNo, std::vector<uint8_t>& Pixels);
    void MapToFree(const QImage& Frame, uint32_t FrameNo, std::vector<uint8_t>& Pixels);
    // The distinct colours of a frame of colours, first met first.
    const std::vector<QRgb>& DistinctColours(const QImage& Frame, uint32_t FrameNo);
    void PlaceColours(const std::vector<QRgb>& Colours);
    void Translate(const QImage& Frame, std::vector<uint8_t>& Pixels) const;

    std::optional<TFixedPalette> FFixed;
    // The palette being built, and where each of its colours stands.
    TFliColours FColours{};
    std::array<bool, 256> FAssigned{};
    QHash<QRgb, int> FIndexOf;
    std::vector<QRgb> FDistinct;
};

// "#rrggbb".
std::string ColourText(QRgb Colour);
