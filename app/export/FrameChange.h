#pragma once
// What changed from one frame to the next, as a picture that is painted
// over the last one sees it: the smallest rectangle that holds every pixel
// whose colour changed, which colour indices the rectangle needs, how many
// runs of equal pixels its rows hold (what a compressed picture's size grows
// with), and its pixels with the unchanged ones optionally replaced by a
// transparent index.
// Colours, not indices, decide: a palette change alone changes every pixel
// of the colours it touches, and an index that changes to one of the same
// colour changes nothing.

#include "ExportFrame.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

struct TPixelRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;   // exclusive
    int32_t Bottom = 0;  // exclusive

    bool Empty() const { return Right <= Left || Bottom <= Top; }
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
};

using TIndexSet = std::bitset<256>;

struct TFrameChange {
    TPixelRect Rect;
    TIndexSet Used;         // indices of every pixel in Rect
    TIndexSet UsedChanged;  // indices of the changed pixels in Rect
    uint64_t Unchanged = 0;  // pixels in Rect whose colour stayed
    // Runs of equal pixels along Rect's rows, written as they are, and with
    // the unchanged ones as one transparent index.
    uint64_t OpaqueRuns = 0;
    uint64_t TransparentRuns = 0;

    // The lowest index that no changed pixel uses: the one that can stand
    // for "unchanged"; none when the changed pixels use all 256.
    std::optional<uint8_t> FreeIndex() const;
    // Whether no pixel's colour changed.
    bool Nothing() const { return Unchanged == uint64_t(Rect.Width()) * uint64_t(Rect.Height()); }
};

// The change from Before to After, two frames of one size. When nothing
// changed, Rect is the one pixel at the top left, so that a picture that
// must show a frame has something to show.
TFrameChange FindChange(const TExportFrame& Before, const TExportFrame& After);

// The whole of a first frame, every pixel changed.
TFrameChange WholeFrame(const TExportFrame& Frame);

// The pixels of After inside Rect into Out, row after row, each index as
// Map gives it. With a Transparent index, every pixel whose colour is the
// same in Before is written as that index instead -- unless Writable holds
// its index (its colour has an entry in the image's table): then Out keeps
// it and Either marks it 1, a pixel that may be written either way. Either
// is filled when Writable is given.
void RectPixels(const TExportFrame& Before, const TExportFrame& After, const TPixelRect& Rect,
                const std::array<uint8_t, 256>& Map, std::optional<uint8_t> Transparent, std::vector<uint8_t>& Out,
                const TIndexSet* Writable = nullptr, std::vector<uint8_t>* Either = nullptr);
