// Putting the surface on the screen: the transfer of the page into it, the
// paint with its placements, zoom and aspect and the stretched mode, and the
// designer outline.

#include "FliPicturePainter.h"

#include <utility>

TFliPicturePainter::TFliPicturePainter(TGraphicControl& Control, const TFliHeader& Header)
    : FControl(Control), FHeader(Header), FSurface(std::make_unique<TUniDIB>(320, 200, 8, 0))
{
}

void TFliPicturePainter::SetSurface(std::unique_ptr<TUniDIB> Surface)
{
    FSurface = std::move(Surface);
    FPainted = {};
    FWidth = uint16_t(FSurface->PictureWidth());
    FHeight = uint16_t(FSurface->PictureHeight());
    FUnshown.Reset(FWidth, FHeight);
}

void TFliPicturePainter::TakePalette(const TPaletteBlock& Palette)
{
    FSurface->SetPalette(Palette);
    // Every pixel on the screen may now show another colour.
    FColorsChanged = true;
}

void TFliPicturePainter::Transfer(const uint8_t* Page, TChangedRows& Changed)
{
    // A large page and its surface do not stay in the processor's cache from
    // one frame to the next. The rows just below a changed row have mostly
    // changed in the same columns: their surface bytes, asked for while this
    // row is copied, are there when their turn comes. (A small page stays in
    // cache, and asking would only cost time.)
    constexpr uint32_t RowsAhead = 2;
    constexpr size_t CachedPageBytes = 256 * 1024;
    // The surface holds the page as the last transfer left it, so only what
    // the decoders have changed since then needs to move.
    const size_t Width = FWidth;
    // A 16-bit pixel is two bytes of the page; a span of bytes may start or
    // end inside one, and takes the whole pixel.
    const uint32_t Shift = FSurface->Bitmap->BitCount == 16 ? 1 : 0;
    const size_t RowBytes = Width << Shift;
    const bool AskAhead = RowBytes * FHeight > CachedPageBytes;
    Changed.Take(
        [&] {
            SetBitmapBits(FSurface->Bitmap, uint32_t(RowBytes * FHeight), Page);
            FChanged.Include(TArea{0, 0, int32_t(Width), int32_t(FHeight)});
            FUnshown.MarkAll();
        },
        [&](uint32_t Row, uint32_t LeftByte, uint32_t Bytes) {
            const uint32_t Left = LeftByte >> Shift;
            const uint32_t Count = ((LeftByte + Bytes + Shift) >> Shift) - Left;
            if (AskAhead)
                PrefetchBitmapSpan(FSurface->Bitmap, int32_t(Row + RowsAhead), int32_t(Left), int32_t(Count));
            SetBitmapSpan(FSurface->Bitmap, int32_t(Row), int32_t(Left), int32_t(Count),
                          Page + Row * RowBytes + (Left << Shift));
            FChanged.Include(TArea{int32_t(Left), int32_t(Row), int32_t(Left + Count), int32_t(Row) + 1});
            FUnshown.MarkRow(Row, Left, Left + Count);
        });
}

TFliPicturePainter::TPainted TFliPicturePainter::BeginPaint()
{
    return std::exchange(FPainted, {});
}

void TFliPicturePainter::Draw(const TPainted& Before, bool ChangesOnly)
{
    const HDC Screen = FControl.Canvas().Handle();
    if (Placement.Stretch) {
        FSurface->StretchDraw(Screen, 0, 0, FControl.Width(), FControl.Height());
        return;
    }
    const TPictureScale Scale = DisplayScale();
    int32_t X = 0, Y = 0;
    PlacePicture(Scale, X, Y);
    // The picture still holds the last paint, in the surface's colours, at
    // this place and size: only the part the transfers changed needs drawing.
    const bool Unchanged = Before.Valid && Before.Generation == FControl.ScreenGeneration() && Before.X == X &&
                           Before.Y == Y && Before.Scale == Scale;
    const bool OnlyChanges = ChangesOnly && Unchanged && !FColorsChanged;
    if (!Scale.OwnSize) {
        DrawZoomed(X, Y, Scale, OnlyChanges);
    } else if (OnlyChanges) {
        if (!FChanged.Empty())
            FSurface->DrawPart(Screen, X, Y, FChanged);
    } else {
        FSurface->Draw(Screen, X, Y);
    }
    FPainted = {true, FControl.ScreenGeneration(), X, Y, Scale};
    FChanged = {};
    ForgetUnshown();
    FColorsChanged = false;
}

void TFliPicturePainter::PlacePicture(const TPictureScale& Scale, int32_t& X, int32_t& Y) const
{
    // Integer division truncates toward zero: a picture larger than the
    // control is cut equally on both sides.
    X = 0;
    Y = 0;
    switch (Placement.Pos) {
    case FliCentre:
        X = (FControl.Width() - Scale.Width) / 2;
        Y = (FControl.Height() - Scale.Height) / 2;
        break;
    case FliRight: X = FControl.Width() - Scale.Width; break;
    default: break;
    }
}

TPictureScale TFliPicturePainter::ScaleFor(const TFliHeader& Header, int32_t Width, int32_t Height, bool Fit) const
{
    const TPixelAspect Aspect = Placement.CorrectAspect ? PixelAspectOf(Width, Height, Header) : TPixelAspect{};
    const int32_t Zoom = Fit ? FitZoom(FControl.Width(), FControl.Height(), Width, Height, Aspect) : Placement.Zoom;
    return ScalePicture(Width, Height, Zoom, Aspect);
}

TPictureScale TFliPicturePainter::DisplayScale() const
{
    return ScaleFor(FHeader, FWidth, FHeight, Placement.ZoomToFit);
}

void TFliPicturePainter::DrawZoomed(int32_t X, int32_t Y, const TPictureScale& Scale, bool OnlyChanges)
{
    // A zoomed frame costs Zoom squared times the pixels it draws: only the
    // changed span of each row is drawn, not the box around them all.
    const TArea Whole{0, 0, FSurface->PictureWidth(), FSurface->PictureHeight()};
    FUnshownParts.clear();
    FUnshown.Take([&] { FUnshownParts.assign(1, Whole); },
                  [&](uint32_t Row, uint32_t Left, uint32_t Count) {
                      FUnshownParts.push_back(
                          TArea{int32_t(Left), int32_t(Row), int32_t(Left + Count), int32_t(Row) + 1});
                  });
    if (!OnlyChanges)
        FUnshownParts.assign(1, Whole);
    if (!FUnshownParts.empty())
        FSurface->ZoomDraw(FControl.Canvas().Handle(), X, Y, Scale.Zoom, Scale.Height, FUnshownParts);
}

void TFliPicturePainter::ForgetUnshown()
{
    FUnshown.Take([] {}, [](uint32_t, uint32_t, uint32_t) {});
}

void TFliPicturePainter::DrawOutline()
{
    TCanvas& Screen = FControl.Canvas();
    Screen.Pen.Style = TPenStyle::psDashDotDot;
    Screen.Brush.Style = TBrushStyle::bsClear;
    Screen.Rectangle(0, 0, FControl.Width(), FControl.Height());
    // The control's own outline shows a picture at its own size; a zoomed
    // one gets a second outline where it would be.
    const TPictureScale Scale =
        ScaleFor(FHeader, FSurface->PictureWidth(), FSurface->PictureHeight(), Placement.ZoomToFit);
    if (Placement.Stretch || Scale.OwnSize)
        return;
    int32_t X = 0, Y = 0;
    PlacePicture(Scale, X, Y);
    Screen.Rectangle(X, Y, X + Scale.Width, Y + Scale.Height);
}
