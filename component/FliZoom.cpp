// The picture's size on the screen: the zoom by whole pixels, the pixel
// aspect the animation was made for, the zoom that fits the control, and
// drawing the surface at that size.

#include "FliPlayerTimer.h"

#include <algorithm>

void TFliPlayerTimer::SetZoom(int32_t Value)
{
    Value = std::clamp(Value, 1, MaxZoom);
    if (Value == FZoom)
        return;
    FZoom = Value;
    Invalidate();
}

void TFliPlayerTimer::SetCorrectAspect(bool Value)
{
    if (Value == FCorrectAspect)
        return;
    FCorrectAspect = Value;
    Invalidate();
}

void TFliPlayerTimer::SetZoomToFit(bool Value)
{
    if (Value == FZoomToFit)
        return;
    FZoomToFit = Value;
    Invalidate();
}

TPictureScale TFliPlayerTimer::ScaleFor(const TFliHeader& Header, int32_t Width, int32_t Height, bool Fit) const
{
    const TPixelAspect Aspect = FCorrectAspect ? PixelAspectOf(Width, Height, Header) : TPixelAspect{};
    const int32_t Zoom = Fit ? FitZoom(this->Width(), this->Height(), Width, Height, Aspect) : FZoom;
    return ScalePicture(Width, Height, Zoom, Aspect);
}

TPictureScale TFliPlayerTimer::DisplayScale() const
{
    return ScaleFor(FHeader, FPageWidth, FPageHeight, FZoomToFit);
}

TPictureScale TFliPlayerTimer::ScaleOf(const TFliHeader& Header) const
{
    return ScaleFor(Header, Header.Width, Header.Height, false);
}

void TFliPlayerTimer::DrawPicture(int32_t X, int32_t Y, const TPictureScale& Scale, const TArea& Part)
{
    const HDC Screen = Canvas().Handle();
    // At its own size the surface is copied as it is.
    if (Scale.OwnSize)
        FDib->DrawPart(Screen, X, Y, Part);
    else
        FDib->ZoomDraw(Screen, X, Y, Scale.Zoom, Scale.Height, Part);
}

void TFliPlayerTimer::OutlineZoomedPicture()
{
    // The control's own outline shows a picture at its own size; a zoomed
    // one gets a second outline where it would be.
    const TPictureScale Scale = ScaleFor(FHeader, FDib->PictureWidth(), FDib->PictureHeight(), FZoomToFit);
    if (FStretch || Scale.OwnSize)
        return;
    int32_t X = 0, Y = 0;
    PlacePicture(Scale, X, Y);
    Canvas().Rectangle(X, Y, X + Scale.Width, Y + Scale.Height);
}
