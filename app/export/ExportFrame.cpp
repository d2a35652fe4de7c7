/*
 * Copies a decoded picture into a TExportFrame, and turns pictures of 16-bit colours into indexed
 * ones for outputs that need a palette. IndexChanges finds the rectangle that changed, gives
 * After's colours in it the first palette entries, and then fits Before's into what is left.
 */
#include "ExportFrame.h"

#include "UniDIB.h"

#include <algorithm>
#include <optional>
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
        // Clearing keeps the memory for the next frame.
        Frame.Pixels.clear();
        return;
    }
    // Indexed() goes by Colours being empty, so a reused frame must lose its old ones.
    Frame.Colours.clear();
    Frame.Pixels.resize(size_t(Frame.Width) * size_t(Frame.Height));
    for (int32_t Line = 0; Line < Frame.Height; ++Line)
        std::copy_n(Bitmap.PictureRow(Line), Frame.Width, Frame.Pixels.data() + size_t(Line) * size_t(Frame.Width));
    for (size_t I = 0; I < Frame.Palette.size(); ++I) {
        const RGBQUAD& Entry = Bitmap.ColorTable[I];
        // Red 255, green 128 and blue 0 make 0xFF8000.
        Frame.Palette[I] = uint32_t(Entry.rgbRed) << 16 | uint32_t(Entry.rgbGreen) << 8 | Entry.rgbBlue;
    }
}

namespace {

// Right and Bottom lie one past the last column and row.
struct TRect {
    int32_t Left, Top, Right, Bottom;
};

// Where After's colours differ from Before's; one pixel where none do.
TRect ChangedRect(const TExportFrame* Before, const TExportFrame& After)
{
    if (!Before)
        return {0, 0, After.Width, After.Height};
    // Starts inside out, so that the first difference sets all four sides: in a 10 x 8 picture
    // where just (3, 2) differs, {10, 8, 0, 0} becomes {3, 2, 4, 3}. With no difference Left stays
    // above Right, which the return tests.
    TRect Rect{After.Width, After.Height, 0, 0};
    for (int32_t Y = 0; Y < After.Height; ++Y)
        for (int32_t X = 0; X < After.Width; ++X) {
            const size_t At = size_t(Y) * size_t(After.Width) + size_t(X);
            if (Before->Colours[At] == After.Colours[At])
                continue;
            Rect = {std::min(Rect.Left, X), std::min(Rect.Top, Y), std::max(Rect.Right, X + 1),
                    std::max(Rect.Bottom, Y + 1)};
        }
    return Rect.Left < Rect.Right ? Rect : TRect{0, 0, 1, 1};
}

void Shape(const TExportFrame& From, TExportFrame& Frame)
{
    Frame.FrameNo = From.FrameNo;
    Frame.Width = From.Width;
    Frame.Height = From.Height;
    Frame.Colours.clear();
    // Index 0 everywhere makes both frames agree outside the rectangle.
    Frame.Pixels.assign(From.Colours.size(), 0);
}

}  // namespace

bool IndexChanges(const TExportFrame* Before, const TExportFrame& After, TExportFrame& BeforeOut,
                  TExportFrame& AfterOut)
{
    // A picture of another size or with indexed pixels cannot be compared colour by colour, so
    // After is then treated as the first. After itself must hold Colours.
    if (Before && (Before->Width != After.Width || Before->Height != After.Height || Before->Indexed()))
        Before = nullptr;
    const TRect Rect = ChangedRect(Before, After);
    std::unordered_map<uint32_t, uint8_t> Indices;
    Shape(After, AfterOut);
    AfterOut.Palette = {};
    // Hands out indices in the order colours are met. The 257th different colour gets none, so
    // Index below stays within 0 to 255.
    const auto IndexOf = [&](uint32_t Colour) -> std::optional<uint8_t> {
        const auto Found = Indices.find(Colour);
        if (Found != Indices.end())
            return Found->second;
        if (Indices.size() == AfterOut.Palette.size())
            return std::nullopt;
        const auto Index = uint8_t(Indices.size());
        Indices.emplace(Colour, Index);
        AfterOut.Palette[Index] = Colour;
        return Index;
    };
    for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
        for (int32_t X = Rect.Left; X < Rect.Right; ++X) {
            const size_t At = size_t(Y) * size_t(After.Width) + size_t(X);
            const std::optional<uint8_t> Index = IndexOf(After.Colours[At]);
            // AfterOut is left half filled here and must not be used after false.
            if (!Index)
                return false;
            AfterOut.Pixels[At] = *Index;
        }
    if (!Before)
        return true;
    // Runs after After's loop, so that Before's colours cannot take entries After needs. For a
    // first picture BeforeOut is not touched.
    Shape(*Before, BeforeOut);
    for (int32_t Y = Rect.Top; Y < Rect.Bottom; ++Y)
        for (int32_t X = Rect.Left; X < Rect.Right; ++X) {
            const size_t At = size_t(Y) * size_t(After.Width) + size_t(X);
            // A colour the palette has no room for shows as another than
            // After's: the pixel counts as changed, and is written.
            const std::optional<uint8_t> Index = IndexOf(Before->Colours[At]);
            // No index means the palette is full with 256 different colours, so the neighbouring
            // entry surely differs from After's; 255 wraps to 0.
            BeforeOut.Pixels[At] = Index ? *Index : uint8_t(AfterOut.Pixels[At] + 1);
        }
    // Copied last, because the loop above may still have added colours.
    BeforeOut.Palette = AfterOut.Palette;
    return true;
}
