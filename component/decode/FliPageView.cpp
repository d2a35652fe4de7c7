/*
 * Carries out the page view's writes, cutting each one to the page before touching memory. Fill,
 * Copy and FillPairs get their span from Clip, write only that part and pass it on to be marked as
 * changed. Clear covers the page by itself and does not use Clip.
 */
#include "FliPageView.h"

#include <algorithm>
#include <cstring>

TPageView::TSpan TPageView::Clip(int64_t Offset, size_t Count) const noexcept
{
    TSpan Span;
    const auto PageEnd = static_cast<int64_t>(FSize);
    if (Count == 0 || Offset >= PageEnd)
        return Span;
    // Count never exceeds a chunk's data (or the page), so the sum cannot
    // overflow; anything ending before the page start is dropped whole.
    const int64_t End = Offset + static_cast<int64_t>(Count);
    if (End <= 0)
        return Span;
    const int64_t Start = std::max<int64_t>(Offset, 0);
    Span.Start = static_cast<size_t>(Start);
    Span.Length = static_cast<size_t>(std::min(End, PageEnd) - Start);
    // A run of 10 at offset -3 gives Start 0, Length 7 and Skipped 3; Copy and FillPairs need
    // Skipped to stay in step with their source.
    Span.Skipped = static_cast<size_t>(Start - Offset);
    return Span;
}

void TPageView::Fill(int64_t Offset, size_t Count, uint8_t Value) noexcept
{
    const TSpan Span = Clip(Offset, Count);
    if (Span.Length > 0)
        std::memset(FPixels + Span.Start, Value, Span.Length);
    Mark(Span);
}

void TPageView::Copy(int64_t Offset, const uint8_t* Source, size_t Count) noexcept
{
    const TSpan Span = Clip(Offset, Count);
    if (Span.Length > 0)
        std::memmove(FPixels + Span.Start, Source + Span.Skipped, Span.Length);
    Mark(Span);
}

void TPageView::FillPairs(int64_t Offset, size_t Count, uint8_t Low, uint8_t High) noexcept
{
    const TSpan Span = Clip(Offset, 2 * Count);
    if (Span.Length == 0)
        return;
    Mark(Span);
    if (Low == High) {
        std::memset(FPixels + Span.Start, Low, Span.Length);
        return;
    }
    // The pattern keeps its phase from Offset even when the start was clipped.
    const uint8_t Pair[2] = {Low, High};
    uint8_t* Out = FPixels + Span.Start;
    // With 3 bytes skipped, the first byte written is High. The page's end may also cut the last
    // pair in half.
    for (size_t Index = 0; Index < Span.Length; ++Index)
        Out[Index] = Pair[(Span.Skipped + Index) & 1];
}

void TPageView::Clear()
{
    if (!FChangedRows) {
        std::memset(FPixels, 0, FSize);
        return;
    }
    // The changed rows choose the ranges to zero, so a write that was never marked could survive
    // this.
    FChangedRows->Black([this](size_t Start, size_t Length) { std::memset(FPixels + Start, 0, Length); });
}
