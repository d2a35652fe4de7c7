// Putting the surface on the screen: the paint with its placements and the
// stretched mode, the designer outline, and the palette messages.

#include "FliPlayerTimer.h"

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
    TCanvas& Screen = Canvas();
    // Whatever this paint draws, only a whole surface drawn at its place
    // is something the next one can build on.
    const TPaintedSurface Before = FPainted;
    FPainted = {};
    if (Designing()) {
        FPaintedFrame = FCurrentFrame;
        Screen.Pen.Style = TPenStyle::psDashDotDot;
        Screen.Brush.Style = TBrushStyle::bsClear;
        Screen.Rectangle(0, 0, Width(), Height());
        OutlineZoomedPicture();
        return;
    }
    DoFliPaint(FCurrentFrame);
    FPaintedFrame = FCurrentFrame;
    if (!FHaveFrame)
        return;
    if (FStretch) {
        FDib->StretchDraw(Screen.Handle(), 0, 0, Width(), Height());
        return;
    }
    const TPictureScale Scale = DisplayScale();
    int32_t X = 0, Y = 0;
    PlacePicture(Scale, X, Y);
    // The picture still holds the last paint, in the surface's colours, at
    // this place and size: only the part the transfers changed needs drawing.
    const bool Unchanged = Before.Valid && Before.Generation == ScreenGeneration() && Before.X == X &&
                           Before.Y == Y && Before.Scale == Scale;
    const bool OnlyChanges = ChangesOnly && Unchanged && !FColorsChanged;
    if (!Scale.OwnSize) {
        DrawZoomed(X, Y, Scale, OnlyChanges);
    } else if (OnlyChanges) {
        if (!FChanged.Empty())
            FDib->DrawPart(Screen.Handle(), X, Y, FChanged);
    } else {
        FDib->Draw(Screen.Handle(), X, Y);
    }
    FPainted = {true, ScreenGeneration(), X, Y, Scale};
    FChanged = {};
    ForgetUnshown();
    FColorsChanged = false;
}

void TFliPlayerTimer::PlacePicture(const TPictureScale& Scale, int32_t& X, int32_t& Y) const
{
    // Integer division truncates toward zero: a picture larger than the
    // control is cut equally on both sides.
    X = 0;
    Y = 0;
    switch (FFliPos) {
    case FliCentre:
        X = (Width() - Scale.Width) / 2;
        Y = (Height() - Scale.Height) / 2;
        break;
    case FliRight: X = Width() - Scale.Width; break;
    default: break;
    }
}

void TFliPlayerTimer::SetFliPos(TFliPos Value)
{
    if (Value == FFliPos)
        return;
    // Stored before the invalidation, so that a host which repaints at once
    // already paints at the new place.
    FFliPos = Value;
    Canvas().Brush.Style = TBrushStyle::bsClear;
    Invalidate();
}

void TFliPlayerTimer::SetStretch(bool Value)
{
    if (Value == FStretch)
        return;
    FStretch = Value;
    // Either way the picture on the screen is wrong at once: a stopped or
    // paused player paints nothing by itself until something repaints.
    if (!Value)
        Canvas().Brush.Style = TBrushStyle::bsClear;
    Invalidate();
}

uint32_t TFliPlayerTimer::WMQueryNewPalette()
{
    const HDC DC = Canvas().Handle();
    const HPALETTE Previous = SelectPalette(DC, FDib->Palette, false);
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
    const HPALETTE Previous = SelectPalette(DC, FDib->Palette, true);
    RealizePalette(DC);
    UpdateColors(DC);
    SelectPalette(DC, Previous, false);
}
