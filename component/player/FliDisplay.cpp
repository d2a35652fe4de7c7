// The player's side of putting frames on the screen: the paint and its
// event, the placement properties that ask for a repaint, and the palette
// messages. The drawing itself is the painter's.

#include "FliPlayerTimer.h"

#include <algorithm>

void TFliPlayerTimer::Paint()
{
    PaintFrame(false);
}

void TFliPlayerTimer::PaintChanges()
{
    PaintFrame(true);
}

void TFliPlayerTimer::PaintFrame(bool ChangesOnly)
{
    const TFliPicturePainter::TPainted Before = FPainter.BeginPaint();
    if (Designing()) {
        FPaintedFrame = FCurrentFrame;
        FPainter.DrawOutline();
        return;
    }
    DoFliPaint(FCurrentFrame);
    FPaintedFrame = FCurrentFrame;
    if (FHaveFrame)
        FPainter.Draw(Before, ChangesOnly);
}

std::optional<TShownPixel> TFliPlayerTimer::PixelAt(int32_t X, int32_t Y) const
{
    if (!FHaveFrame)
        return std::nullopt;
    return FPainter.PixelAt(X, Y);
}

void TFliPlayerTimer::SetFliPos(TFliPos Value)
{
    if (Value == FPainter.Placement.Pos)
        return;
    // Stored before the invalidation, so that a host which repaints at once
    // already paints at the new place.
    FPainter.Placement.Pos = Value;
    Canvas().Brush.Style = TBrushStyle::bsClear;
    Invalidate();
}

void TFliPlayerTimer::SetStretch(bool Value)
{
    if (Value == FPainter.Placement.Stretch)
        return;
    FPainter.Placement.Stretch = Value;
    // Either way the picture on the screen is wrong at once: a stopped or
    // paused player paints nothing by itself until something repaints.
    if (!Value)
        Canvas().Brush.Style = TBrushStyle::bsClear;
    Invalidate();
}

void TFliPlayerTimer::SetZoom(int32_t Value)
{
    Value = std::clamp(Value, 1, MaxZoom);
    if (Value == FPainter.Placement.Zoom)
        return;
    FPainter.Placement.Zoom = Value;
    Invalidate();
}

void TFliPlayerTimer::SetCorrectAspect(bool Value)
{
    if (Value == FPainter.Placement.CorrectAspect)
        return;
    FPainter.Placement.CorrectAspect = Value;
    Invalidate();
}

void TFliPlayerTimer::SetZoomToFit(bool Value)
{
    if (Value == FPainter.Placement.ZoomToFit)
        return;
    FPainter.Placement.ZoomToFit = Value;
    Invalidate();
}

TPictureScale TFliPlayerTimer::ScaleOf(const TFliHeader& Header) const
{
    return FPainter.ScaleFor(Header, Header.Width, Header.Height, false);
}

uint32_t TFliPlayerTimer::WMQueryNewPalette()
{
    const HDC DC = Canvas().Handle();
    const HPALETTE Previous = SelectPalette(DC, FPainter.Surface().Palette, false);
    const uint32_t Changed = RealizePalette(DC) & 0xFFFF;
    SelectPalette(DC, Previous, false);
    if (Changed != 0)
        InvalidateWindow();
    return Changed;
}

void TFliPlayerTimer::WMPaletteChanged(const void* ChangingWindow)
{
    if (ChangingWindow == ParentWindow)
        return;
    const HDC DC = Canvas().Handle();
    const HPALETTE Previous = SelectPalette(DC, FPainter.Surface().Palette, true);
    RealizePalette(DC);
    UpdateColors(DC);
    SelectPalette(DC, Previous, false);
}
