#include "ExportFrame.h"

#include "UniDIB.h"

#include <algorithm>
#include <unordered_map>

void CaptureFrame(const TUniDIB& Dib, uint16_t FrameNo, TExportFrame& Frame)
{
    const TDibSection& Bitmap = *Dib.Bitmap;
    Frame.FrameNo = FrameNo;
    Frame.Width = Bitmap.Width;
    Frame.Height = Bitmap.Rows();
    if (Bitmap.BitCount == 16) {
        Frame.Colours.resize(size_t(Frame.Width) * size_t(Frame.Height));
        for (int32_t Line = 0; Line < Frame.Height; ++Line)
            for (int32_t X = 0; X < Frame.Width; ++X)
                Frame.Colours[size_t(Line) * size_t(Frame.Width) + size_t(X)] = GetPixelRgb(Bitmap, X, Line);
        Frame.Pixels.clear();
        return;
    }
    Frame.Colours.clear();
    Frame.Pixels.resize(size_t(Frame.Width) * size_t(Frame.Height));
    for (int32_t Line = 0; Line < Frame.Height; ++Line)
        std::copy_n(Bitmap.PictureRow(Line), Frame.Width, Frame.Pixels.data() + size_t(Line) * size_t(Frame.Width));
    for (size_t I = 0; I < Frame.Palette.size(); ++I) {
        const RGBQUAD& Entry = Bitmap.ColorTable[I];
        Frame.Palette[I] = uint32_t(Entry.rgbRed) << 16 | uint32_t(Entry.rgbGreen) << 8 | Entry.rgbBlue;
    }
}

bool IndexColours(TExportFrame& Frame)
{
    std::unordered_map<uint32_t, uint8_t> Indices;
    TExportPalette Palette{};
    std::vector<uint8_t> Pixels(Frame.Colours.size());
    for (size_t I = 0; I < Frame.Colours.size(); ++I) {
        const auto [Found, New] = Indices.try_emplace(Frame.Colours[I], uint8_t(Indices.size()));
        if (New && Indices.size() > Palette.size())
            return false;
        Palette[Found->second] = Frame.Colours[I];
        Pixels[I] = Found->second;
    }
    Frame.Pixels = std::move(Pixels);
    Frame.Palette = Palette;
    Frame.Colours.clear();
    return true;
}
