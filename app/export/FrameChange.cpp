#include "FrameChange.h"

#include <algorithm>
#include <cstring>

namespace {

// Compares the colours of two frames pixel by pixel.
class TColourCompare {
public:
    TColourCompare(const TExportFrame& Before, const TExportFrame& After)
        : FBefore(Before), FAfter(After), FSamePalette(Before.Palette == After.Palette)
    {
        if (FSamePalette)
            FSameColourAs = FirstOfEachColour(After.Palette);
    }

    bool Same(const uint8_t* BeforeRow, const uint8_t* AfterRow, int32_t X) const
    {
        return (FSamePalette && BeforeRow[X] == AfterRow[X]) ||
               FBefore.Palette[BeforeRow[X]] == FAfter.Palette[AfterRow[X]];
    }

    // Same for the pixels From .. To - 1 of row Y into Out, 1 or 0 each,
    // without a branch on a pixel: with one palette, two indices show the
    // same colour where they have the same first index of that colour.
    void SameRow(int32_t Y, int32_t From, int32_t To, uint8_t* Out) const
    {
        const uint8_t* B = FBefore.Row(Y);
        const uint8_t* A = FAfter.Row(Y);
        if (FSamePalette) {
            for (int32_t X = From; X < To; ++X)
                *Out++ = FSameColourAs[B[X]] == FSameColourAs[A[X]] ? 1 : 0;
            return;
        }
        for (int32_t X = From; X < To; ++X)
            *Out++ = FBefore.Palette[B[X]] == FAfter.Palette[A[X]] ? 1 : 0;
    }

    // Whether row Y differs at all; with one palette, equal bytes are the
    // quick answer for the rows nothing touched.
    bool RowChanged(int32_t Y) const
    {
        if (FSamePalette && std::memcmp(FBefore.Row(Y), FAfter.Row(Y), size_t(FAfter.Width)) == 0)
            return false;
        return FirstChange(Y, FAfter.Width) < FAfter.Width;
    }

    // The first changed pixel of row Y left of Limit, or Limit when none is.
    int32_t FirstChange(int32_t Y, int32_t Limit) const
    {
        const uint8_t* B = FBefore.Row(Y);
        const uint8_t* A = FAfter.Row(Y);
        int32_t X = 0;
        while (X < Limit && Same(B, A, X))
            ++X;
        return X;
    }

    // One past the last changed pixel of row Y at or right of Limit, or
    // Limit when none is.
    int32_t LastChange(int32_t Y, int32_t Limit) const
    {
        const uint8_t* B = FBefore.Row(Y);
        const uint8_t* A = FAfter.Row(Y);
        int32_t End = FAfter.Width;
        while (End > Limit && Same(B, A, End - 1))
            --End;
        return End;
    }

private:
    // For each index, the lowest index of the same colour.
    static std::array<uint8_t, 256> FirstOfEachColour(const TExportPalette& Palette)
    {
        // Sorted by colour, then index: each colour's first index leads its group.
        std::array<std::pair<uint32_t, uint8_t>, 256> ByColour;
        for (size_t Index = 0; Index < 256; ++Index)
            ByColour[Index] = {Palette[Index], uint8_t(Index)};
        std::sort(ByColour.begin(), ByColour.end());
        std::array<uint8_t, 256> First{};
        uint8_t Lead = ByColour[0].second;
        for (size_t At = 0; At < 256; ++At) {
            if (At > 0 && ByColour[At].first != ByColour[At - 1].first)
                Lead = ByColour[At].second;
            First[ByColour[At].second] = Lead;
        }
        return First;
    }

    const TExportFrame& FBefore;
    const TExportFrame& FAfter;
    bool FSamePalette;
    std::array<uint8_t, 256> FSameColourAs{};
};

// The counts of one row's pixels Row[0 .. Count - 1], Same[X] telling
// which kept their colour. Each count is a loop of its own over the row,
// with no branch on a pixel and nothing carried but the sum, so that the
// compiler can take many pixels at a time.
struct TRowCounts {
    uint64_t Unchanged = 0;
    uint64_t OpaqueRuns = 0;
    uint64_t TransparentRuns = 0;

    void Add(const uint8_t* Row, const uint8_t* Same, size_t Count)
    {
        if (Count == 0)
            return;
        uint32_t Kept = Same[0];
        uint32_t Steps = 0;
        uint32_t TransparentSteps = 0;
        for (size_t X = 1; X < Count; ++X) {
            Kept += Same[X];
            const uint32_t Step = Row[X] != Row[X - 1] ? 1 : 0;
            Steps += Step;
            // A run of unchanged pixels is one transparent run; a changed
            // pixel begins a run after an unchanged one or another index.
            TransparentSteps += Same[X] ? (Same[X - 1] ^ 1u) : (Same[X - 1] | Step);
        }
        Unchanged += Kept;
        OpaqueRuns += 1 + Steps;
        TransparentRuns += 1 + TransparentSteps;
    }
};

TPixelRect ChangedRect(const TColourCompare& Compare, int32_t Width, int32_t Height)
{
    int32_t Top = 0;
    while (Top < Height && !Compare.RowChanged(Top))
        ++Top;
    if (Top == Height)
        return {};
    int32_t Bottom = Height;
    while (Bottom - 1 > Top && !Compare.RowChanged(Bottom - 1))
        --Bottom;
    // Each row is looked at only outside the columns already in.
    int32_t Left = Width;
    int32_t Right = 0;
    for (int32_t Y = Top; Y < Bottom; ++Y) {
        Left = Compare.FirstChange(Y, Left);
        Right = Compare.LastChange(Y, Right);
    }
    return {Left, Top, Right, Bottom};
}

}  // namespace

std::optional<uint8_t> TFrameChange::FreeIndex() const
{
    for (size_t Index = 0; Index < UsedChanged.size(); ++Index)
        if (!UsedChanged[Index])
            return static_cast<uint8_t>(Index);
    return std::nullopt;
}

TFrameChange FindChange(const TExportFrame& Before, const TExportFrame& After)
{
    const TColourCompare Compare(Before, After);
    TFrameChange Change;
    Change.Rect = ChangedRect(Compare, After.Width, After.Height);
    if (Change.Rect.Empty())
        Change.Rect = {0, 0, 1, 1};
    // Each index as seen in a changed pixel (Seen[Index]) or in an
    // unchanged one (Seen[256 + Index]): a store a pixel, nothing read.
    bool Seen[512] = {};
    std::vector<uint8_t> Same(size_t(Change.Rect.Width()));
    TRowCounts Counts;
    for (int32_t Y = Change.Rect.Top; Y < Change.Rect.Bottom; ++Y) {
        const uint8_t* A = After.Row(Y) + Change.Rect.Left;
        Compare.SameRow(Y, Change.Rect.Left, Change.Rect.Right, Same.data());
        for (size_t X = 0; X < Same.size(); ++X)
            Seen[size_t(Same[X]) << 8 | A[X]] = true;
        Counts.Add(A, Same.data(), Same.size());
    }
    for (size_t Index = 0; Index < 256; ++Index) {
        Change.Used[Index] = Seen[Index] || Seen[256 + Index];
        Change.UsedChanged[Index] = Seen[Index];
    }
    Change.Unchanged = Counts.Unchanged;
    Change.OpaqueRuns = Counts.OpaqueRuns;
    Change.TransparentRuns = Counts.TransparentRuns;
    return Change;
}

TFrameChange WholeFrame(const TExportFrame& Frame)
{
    TFrameChange Change;
    Change.Rect = {0, 0, Frame.Width, Frame.Height};
    for (const uint8_t Index : Frame.Pixels)
        Change.Used[Index] = true;
    Change.UsedChanged = Change.Used;
    // Only ever written whole: its runs are not asked for.
    return Change;
}

void RectPixels(const TExportFrame& Before, const TExportFrame& After, const TPixelRect& Rect,
                const std::array<uint8_t, 256>& Map, std::optional<uint8_t> Transparent, std::vector<uint8_t>& Out,
                const TIndexSet* Writable, std::vector<uint8_t>* Either)
{
    const size_t Count = size_t(Rect.Width()) * size_t(Rect.Height());
    Out.resize(Count);
    uint8_t* Next = Out.data();
    uint8_t* Choice = nullptr;
    if (Writable) {
        Either->assign(Count, 0);
        Choice = Either->data();
    }
    if (!Transparent) {
        for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y) {
            const uint8_t* A = After.Row(Y);
            Next = std::transform(A + Rect.Left, A + Rect.Right, Next, [&Map](uint8_t Index) { return Map[Index]; });
        }
        return;
    }
    // What a pixel of each index is written as: Written[Index] where its
    // colour changed, Written[256 + Index] where it did not; and whether an
    // unchanged pixel of the index may be written either way.
    std::array<uint8_t, 512> Written{};
    std::array<uint8_t, 256> Choosable{};
    for (size_t Index = 0; Index < 256; ++Index) {
        const bool Keep = Writable && Writable->test(Index);
        Written[Index] = Map[Index];
        Written[256 + Index] = Keep ? Map[Index] : *Transparent;
        Choosable[Index] = Keep ? 1 : 0;
    }
    const TColourCompare Compare(Before, After);
    std::vector<uint8_t> Same(size_t(Rect.Width()));
    for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y) {
        const uint8_t* A = After.Row(Y) + Rect.Left;
        Compare.SameRow(Y, Rect.Left, Rect.Right, Same.data());
        for (size_t X = 0; X < Same.size(); ++X)
            *Next++ = Written[size_t(Same[X]) << 8 | A[X]];
        if (Choice)
            for (size_t X = 0; X < Same.size(); ++X)
                *Choice++ = Same[X] & Choosable[A[X]];
    }
}
