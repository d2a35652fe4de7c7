#include "FlicSource.h"

#include "Exceptions.h"

QImage TFlicSource::Frame(uint32_t FrameNo)
{
    FSequence.Show(static_cast<uint16_t>(FrameNo), FFrame);
    if (FSequence.Damage())
        throw Exception("Frame " + std::to_string(FrameNo) + " is damaged: a damaged file is not written again");
    if (!FFrame.Indexed()) {
        // Pictures of 16-bit colours come as colours, as PNG frames do.
        QImage Image(FFrame.Width, FFrame.Height, QImage::Format_RGB32);
        for (int32_t Y = 0; Y < FFrame.Height; ++Y) {
            const uint32_t* Row = FFrame.Colours.data() + size_t(Y) * size_t(FFrame.Width);
            auto* Line = reinterpret_cast<QRgb*>(Image.scanLine(Y));
            for (int32_t X = 0; X < FFrame.Width; ++X)
                Line[X] = 0xFF000000u | Row[X];
        }
        return Image;
    }
    QImage Image(FFrame.Width, FFrame.Height, QImage::Format_Indexed8);
    for (int32_t Y = 0; Y < FFrame.Height; ++Y)
        std::copy_n(FFrame.Row(Y), FFrame.Width, Image.scanLine(Y));
    QList<QRgb> Colours(FFrame.Palette.size());
    for (size_t I = 0; I < FFrame.Palette.size(); ++I)
        Colours[qsizetype(I)] = 0xFF000000u | FFrame.Palette[I];
    Image.setColorTable(Colours);
    return Image;
}
