/*
 * Builds a global colour table and translates images' palette indices into it or into a table of
 * their own. Start or StartWith fills the table through Add and has to run before InGlobal, which
 * looks colours up through MapPalette. InOwn uses none of that state. Either may have changed part
 * of Out when it returns false.
 */
#include "GifColours.h"

#include <algorithm>
#include <numeric>

namespace {

// The fewest bits that hold every index below Count; at least 2, the
// smallest LZW code size.
int BitsFor(int Count)
{
    // 5 colours need 3 bits, as 4 < 5 <= 8; 4 or fewer stay at 2.
    int Bits = 2;
    while ((1 << Bits) < Count)
        ++Bits;
    return Bits;
}

}  // namespace

void TGifColours::Clear()
{
    FIndexOf.clear();
    FGlobal.fill(0);
    FGlobalCount = 0;
    // The cached translation points into the old table, so it has to go with it.
    FHaveMapped = false;
}

void TGifColours::Add(uint32_t Colour)
{
    // A colour already present keeps its index and takes no new entry. Callers keep the count
    // within 256, so the index fits a byte.
    if (FIndexOf.emplace(Colour, uint8_t(FGlobalCount)).second)
        FGlobal[size_t(FGlobalCount++)] = Colour;
}

void TGifColours::Start(const TExportFrame& First)
{
    uint64_t Counts[256] = {};
    for (const uint8_t Index : First.Pixels)
        ++Counts[Index];
    std::array<uint8_t, 256> Order;
    std::iota(Order.begin(), Order.end(), 0);
    std::stable_sort(Order.begin(), Order.end(), [&](uint8_t A, uint8_t B) { return Counts[A] > Counts[B]; });
    Clear();
    for (const uint8_t Index : Order)
        if (Counts[Index] > 0)
            Add(First.Palette[Index]);
    // Fixed before the filling below: 5 used colours give 8 entries, leaving 3 to fill.
    FGlobalSize = 1 << BitsFor(FGlobalCount);
    // The entries left take the palette's other colours, for later frames.
    for (const uint8_t Index : Order)
        if (Counts[Index] == 0 && FGlobalCount < FGlobalSize)
            Add(First.Palette[Index]);
}

void TGifColours::StartWith(const std::vector<uint32_t>& Colours)
{
    Clear();
    for (const uint32_t Colour : Colours)
        if (FGlobalCount < 256)
            Add(Colour);
    FGlobalSize = 1 << BitsFor(FGlobalCount);
}

void TGifColours::MapPalette(const TExportPalette& Palette)
{
    if (FHaveMapped && Palette == FMapped)
        return;
    for (size_t Index = 0; Index < 256; ++Index) {
        const auto Found = FIndexOf.find(Palette[Index]);
        FToGlobal[Index] = Found == FIndexOf.end() ? int16_t(-1) : int16_t(Found->second);
    }
    FMapped = Palette;
    FHaveMapped = true;
}

bool TGifColours::InGlobal(const TExportPalette& Palette, const TIndexSet& Used, bool Transparent, TImageColours& Out)
{
    MapPalette(Palette);
    std::array<bool, 256> Taken{};
    int Highest = 0;
    for (size_t Index = 0; Index < 256; ++Index) {
        if (!Used[Index])
            continue;
        if (FToGlobal[Index] < 0)
            return false;
        Out.Map[Index] = uint8_t(FToGlobal[Index]);
        Taken[size_t(FToGlobal[Index])] = true;
        Highest = std::max(Highest, int(FToGlobal[Index]));
    }
    Out.Own = false;
    Out.Transparent.reset();
    if (Transparent) {
        // The lowest entry no used pixel needs, to keep the code size small: with 0, 1 and 3 taken
        // it is 2, and 2 bits still do.
        const auto Free = std::find(Taken.begin(), Taken.begin() + FGlobalSize, false);
        if (Free == Taken.begin() + FGlobalSize)
            return false;
        Out.Transparent = uint8_t(Free - Taken.begin());
        Highest = std::max(Highest, int(*Out.Transparent));
    }
    Out.CodeBits = BitsFor(Highest + 1);
    for (size_t Index = 0; Index < 256; ++Index) {
        const int Global = FToGlobal[Index];
        // The transparent entry may carry a real colour of the table; a pixel written with it
        // would show as unchanged, so that colour is not held here. Without transparency the last
        // test is true.
        Out.Holds[Index] = Global >= 0 && Global < (1 << Out.CodeBits) && Global != Out.Transparent;
        if (Out.Holds[Index])
            Out.Map[Index] = uint8_t(Global);
    }
    return true;
}

bool TGifColours::InOwn(const TExportPalette& Palette, const TIndexSet& Used, bool Transparent, TImageColours& Out)
{
    // Indices of one colour share an entry.
    std::unordered_map<uint32_t, uint8_t> Entry;
    int Count = 0;
    for (size_t Index = 0; Index < 256; ++Index) {
        if (!Used[Index])
            continue;
        const auto [Found, Added] = Entry.emplace(Palette[Index], uint8_t(Count));
        if (Added)
            Out.Table[size_t(Count++)] = Palette[Index];
        Out.Map[Index] = Found->second;
    }
    Out.Own = true;
    Out.Transparent.reset();
    if (Transparent) {
        // 255 colours still leave entry 255 for the transparent index.
        if (Count == 256)
            return false;
        // Entry is not told of this black, so a black pixel never maps to the transparent index.
        Out.Table[size_t(Count)] = 0;
        Out.Transparent = uint8_t(Count++);
    }
    Out.CodeBits = BitsFor(Count);
    // Clears what an earlier use of Out may have left: with 5 entries the table is written as 8,
    // the last three black.
    std::fill(Out.Table.begin() + Count, Out.Table.end(), 0u);
    for (size_t Index = 0; Index < 256; ++Index) {
        const auto Found = Entry.find(Palette[Index]);
        Out.Holds[Index] = Found != Entry.end();
        if (Out.Holds[Index])
            Out.Map[Index] = Found->second;
    }
    return true;
}
