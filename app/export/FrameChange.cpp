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
    }

    bool Same(const uint8_t* BeforeRow, const uint8_t* AfterRow, int32_t X) const
    {
        return (FSamePalette && BeforeRow[X] == AfterRow[X]) ||
               FBefore.Palette[BeforeRow[X]] == FAfter.Palette[AfterRow[X]];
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
    const TExportFrame& FBefore;
    const TExportFrame& FAfter;
    bool FSamePalette;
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
    // Counted in plain locals: the loop runs over every pixel of the rectangle.
    bool Used[256] = {};
    bool UsedChanged[256] = {};
    uint64_t Unchanged = 0;
    uint64_t OpaqueRuns = 0;
    uint64_t TransparentRuns = 0;
    for (int32_t Y = Change.Rect.Top; Y < Change.Rect.Bottom; ++Y) {
        const uint8_t* B = Before.Row(Y);
        const uint8_t* A = After.Row(Y);
        // The pixel left of the rectangle, as a run of its own.
        int LastIndex = -1;
        int LastKept = -1;
        for (int32_t X = Change.Rect.Left; X < Change.Rect.Right; ++X) {
            const bool Same = Compare.Same(B, A, X);
            Used[A[X]] = true;
            UsedChanged[A[X]] = UsedChanged[A[X]] || !Same;
            Unchanged += Same ? 1 : 0;
            OpaqueRuns += A[X] != LastIndex ? 1 : 0;
            TransparentRuns += (Same ? LastKept != 1 : (LastKept != 0 || A[X] != LastIndex)) ? 1 : 0;
            LastIndex = A[X];
            LastKept = Same ? 1 : 0;
        }
    }
    for (size_t Index = 0; Index < 256; ++Index) {
        Change.Used[Index] = Used[Index];
        Change.UsedChanged[Index] = UsedChanged[Index];
    }
    Change.Unchanged = Unchanged;
    Change.OpaqueRuns = OpaqueRuns;
    Change.TransparentRuns = TransparentRuns;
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
    const TColourCompare Compare(Before, After);
    const size_t Count = size_t(Rect.Width()) * size_t(Rect.Height());
    Out.resize(Count);
    uint8_t* Next = Out.data();
    uint8_t* Choice = nullptr;
    if (Writable) {
        Either->assign(Count, 0);
        Choice = Either->data();
    }
    for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y) {
        const uint8_t* B = Before.Row(Y);
        const uint8_t* A = After.Row(Y);
        if (!Transparent) {
            Next = std::transform(A + Rect.Left, A + Rect.Right, Next, [&Map](uint8_t Index) { return Map[Index]; });
            continue;
        }
        for (int32_t X = Rect.Left; X < Rect.Right; ++X, ++Next) {
            const bool Same = Compare.Same(B, A, X);
            const bool Own = !Same || (Writable && Writable->test(A[X]));
            *Next = Own ? Map[A[X]] : *Transparent;
            if (Choice)
                *Choice++ = Same && Own ? 1 : 0;
        }
    }
}
