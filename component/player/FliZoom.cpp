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

void TFliPlayerTimer::DrawZoomed(int32_t X, int32_t Y, const TPictureScale& Scale, bool OnlyChanges)
{
    // A zoomed frame costs Zoom squared times the pixels it draws: only the
    // changed span of each row is drawn, not the box around them all.
    const TArea Whole{0, 0, FDib->PictureWidth(), FDib->PictureHeight()};
    FUnshownParts.clear();
    FUnshown.Take([&] { FUnshownParts.assign(1, Whole); },
                  [&](uint32_t Row, uint32_t Left, uint32_t Count) {
                      FUnshownParts.push_back(
                          TArea{int32_t(Left), int32_t(Row), int32_t(Left + Count), int32_t(Row) + 1});
                  });
    if (!OnlyChanges)
        FUnshownParts.assign(1, Whole);
    if (!FUnshownParts.empty())
        FDib->ZoomDraw(Canvas().Handle(), X, Y, Scale.Zoom, Scale.Height, FUnshownParts);
}

void TFliPlayerTimer::ForgetUnshown()
{
    FUnshown.Take([] {}, [](uint32_t, uint32_t, uint32_t) {});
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
