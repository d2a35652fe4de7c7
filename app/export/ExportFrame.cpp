#include "ExportFrame.h"

#include "UniDIB.h"

#include <algorithm>

void CaptureFrame(const TUniDIB& Dib, uint16_t FrameNo, TExportFrame& Frame)
{
    const TDibSection& Bitmap = *Dib.Bitmap;
    Frame.FrameNo = FrameNo;
    Frame.Width = Bitmap.Width;
    Frame.Height = Bitmap.Rows();
    Frame.Pixels.resize(size_t(Frame.Width) * size_t(Frame.Height));
    for (int32_t Line = 0; Line < Frame.Height; ++Line)
        std::copy_n(Bitmap.PictureRow(Line), Frame.Width, Frame.Pixels.data() + size_t(Line) * size_t(Frame.Width));
    for (size_t I = 0; I < Frame.Palette.size(); ++I) {
        const RGBQUAD& Entry = Bitmap.ColorTable[I];
        Frame.Palette[I] = uint32_t(Entry.rgbRed) << 16 | uint32_t(Entry.rgbGreen) << 8 | Entry.rgbBlue;
    }
}
