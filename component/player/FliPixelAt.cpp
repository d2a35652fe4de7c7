// Which pixel of the picture a point of the control shows: the paint's
// placement read backwards, with the same rules for a stretched and a
// zoomed picture as the drawing, so that what the point names is what the
// screen shows there.

#include "FliPicturePainter.h"

std::optional<TShownPixel> TFliPicturePainter::PixelAt(int32_t X, int32_t Y) const
{
    const TDibSection& Surface = *FSurface->Bitmap;
    if (!FControl.Visible() || FControl.Designing() || (Surface.BitCount != 8 && Surface.BitCount != 16))
        return std::nullopt;
    if (X < 0 || Y < 0 || X >= FControl.Width() || Y >= FControl.Height())
        return std::nullopt;
    int64_t Column = 0, Row = 0;
    if (Placement.Stretch) {
        Column = StretchSourceOffset(X, Surface.Width, FControl.Width());
        Row = StretchSourceOffset(Y, Surface.Rows(), FControl.Height());
    } else {
        const TPictureScale Scale = DisplayScale();
        int32_t Left = 0, Top = 0;
        PlacePicture(Scale, Left, Top);
        const int64_t Across = int64_t(X) - Left, Down = int64_t(Y) - Top;
        if (Across < 0 || Down < 0 || Across >= Scale.Width || Down >= Scale.Height)
            return std::nullopt;
        Column = Across / Scale.Zoom;
        Row = NearestSourceLine(Down, Surface.Rows(), Scale.Height);
    }
    if (Column >= Surface.Width || Row >= Surface.Rows())
        return std::nullopt;
    if (Surface.BitCount == 16)
        return TShownPixel{int32_t(Column), int32_t(Row), 0, GetPixelRgb(Surface, int32_t(Column), int32_t(Row)),
                           false};
    const uint8_t Index = Surface.PictureRow(int32_t(Row))[Column];
    const RGBQUAD& Colour = Surface.ColorTable[Index];
    return TShownPixel{int32_t(Column), int32_t(Row), Index,
                       uint32_t(Colour.rgbRed) << 16 | uint32_t(Colour.rgbGreen) << 8 | Colour.rgbBlue};
}
