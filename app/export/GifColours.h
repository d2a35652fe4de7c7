#pragma once
// The colour tables of a GIF and what an image's indices become in them.
// The global table holds every colour the animation's images use, where a
// survey of the frames found that they fit; else the colours the first
// frame's picture uses, the most used first, so that the images need few
// index bits, and the entries left up to its power-of-two size take the
// palette's other colours (a later palette that only moves colours between
// indices, colour cycling, finds them all there still). An image that needs
// a colour the global table lacks takes a table of its own with just the
// colours it uses.
// The highest index an image uses decides its LZW code size: every bit
// less shortens the codes of its data.

#include "ExportFrame.h"
#include "FrameChange.h"

#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

// The colour table of one image and its pixels' indices in it.
struct TImageColours {
    std::array<uint8_t, 256> Map{};      // the frame's index -> the table's
    std::optional<uint8_t> Transparent;  // the table's index for "unchanged"
    bool Own = false;                    // a table of its own, else the global one
    TExportPalette Table{};              // with Own: its first 2^CodeBits colours
    int CodeBits = 8;                    // LZW code size: every index is below 2^CodeBits
    // The frame's indices whose colours the table holds below 2^CodeBits
    // (Map gives their entries): the used ones, and any other of the same
    // colours, which an unchanged pixel may be written in.
    TIndexSet Holds;
};

class TGifColours {
public:
    // The global table, from the first frame.
    void Start(const TExportFrame& First);
    // The global table of Colours (at most 256), in their order.
    void StartWith(const std::vector<uint32_t>& Colours);
    const TExportPalette& Global() const { return FGlobal; }
    int GlobalSize() const { return FGlobalSize; }

    // An image of a frame with Palette whose pixels (the changed ones when
    // Transparent) use the indices Used, on the global table; false when
    // the table lacks one of their colours or has no index left for
    // "unchanged".
    bool InGlobal(const TExportPalette& Palette, const TIndexSet& Used, bool Transparent, TImageColours& Out);
    // The same image with a table of its own; false when a transparent
    // image's pixels take all 256 entries.
    static bool InOwn(const TExportPalette& Palette, const TIndexSet& Used, bool Transparent, TImageColours& Out);

private:
    void Clear();
    void Add(uint32_t Colour);
    void MapPalette(const TExportPalette& Palette);

    TExportPalette FGlobal{};
    int FGlobalSize = 2;
    int FGlobalCount = 0;  // colours in the global table
    std::unordered_map<uint32_t, uint8_t> FIndexOf;  // colour -> global index
    // The last palette looked up, and each of its indices' global one (-1: none).
    TExportPalette FMapped{};
    std::array<int16_t, 256> FToGlobal{};
    bool FHaveMapped = false;
};
