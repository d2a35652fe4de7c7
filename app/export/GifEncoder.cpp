#include "GifEncoder.h"

#include "Exceptions.h"

#include <gif_lib.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

struct TColorMapFree {
    void operator()(ColorMapObject* Map) const { GifFreeMapObject(Map); }
};
using TColorMap = std::unique_ptr<ColorMapObject, TColorMapFree>;

TColorMap MakeColorMap(const TExportPalette& Palette, int Count)
{
    GifColorType Colors[256];
    for (int I = 0; I < Count; ++I) {
        Colors[I].Red = static_cast<GifByteType>(Palette[size_t(I)] >> 16);
        Colors[I].Green = static_cast<GifByteType>(Palette[size_t(I)] >> 8);
        Colors[I].Blue = static_cast<GifByteType>(Palette[size_t(I)]);
    }
    TColorMap Map(GifMakeMapObject(Count, Colors));
    if (!Map)
        throw EOutOfMemory("Out of memory");
    return Map;
}

}  // namespace

TGifEncoder::TGifEncoder()
{
    int Error = 0;
    FGif = EGifOpen(this, &TGifEncoder::Output, &Error);
    if (!FGif)
        throw Exception(std::string("GIF encoder: ") + GifErrorString(Error));
    EGifSetGifVersion(FGif, true);
}

TGifEncoder::~TGifEncoder()
{
    if (FGif)
        EGifCloseFile(FGif, nullptr);
}

int TGifEncoder::Output(GifFileType* Gif, const uint8_t* Data, int Length)
{
    auto& Bytes = static_cast<TGifEncoder*>(Gif->UserData)->FBytes;
    Bytes.insert(Bytes.end(), Data, Data + Length);
    return Length;
}

void TGifEncoder::Fail() const
{
    throw Exception(std::string("GIF encoder: ") + GifErrorString(FGif->Error));
}

void TGifEncoder::PutScreen(int32_t Width, int32_t Height, const TExportPalette& Colours, int Count)
{
    const TColorMap Map = MakeColorMap(Colours, Count);
    if (EGifPutScreenDesc(FGif, Width, Height, 8, 0, Map.get()) == GIF_ERROR)
        Fail();
}

void TGifEncoder::PutLoopForever()
{
    static const char Application[] = "NETSCAPE2.0";
    // Sub-block 1: the loop count, 0 for ever.
    const GifByteType Loops[] = {1, 0, 0};
    if (EGifPutExtensionLeader(FGif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(FGif, 11, Application) == GIF_ERROR ||
        EGifPutExtensionBlock(FGif, sizeof Loops, Loops) == GIF_ERROR || EGifPutExtensionTrailer(FGif) == GIF_ERROR)
        Fail();
}

void TGifEncoder::PutImage(const TGifImage& Image)
{
    GraphicsControlBlock Control{};
    Control.DisposalMode = DISPOSE_DO_NOT;
    Control.DelayTime = Image.Delay;
    Control.TransparentColor = Image.Transparent ? *Image.Transparent : NO_TRANSPARENT_COLOR;
    GifByteType Extension[4];
    const size_t Length = EGifGCBToExtension(&Control, Extension);
    if (EGifPutExtension(FGif, GRAPHICS_EXT_FUNC_CODE, int(Length), Extension) == GIF_ERROR)
        Fail();

    const TPixelRect& Rect = Image.Rect;
    const TColorMap Local = Image.Palette ? MakeColorMap(*Image.Palette, 1 << Image.CodeBits) : nullptr;
    // giflib 5.2 keeps a copy of the last image's own colour table and, for
    // an image without one, drops that copy without freeing it.
    if (!Local && FGif->Image.ColorMap) {
        GifFreeMapObject(FGif->Image.ColorMap);
        FGif->Image.ColorMap = nullptr;
    }
    // giflib takes the code size from the image's colour table, or the
    // global one's: for an image on the global table that uses only its
    // first entries, the global table says fewer bits while the image's
    // coder is set up.
    const int GlobalBits = FGif->SColorMap->BitsPerPixel;
    if (!Local)
        FGif->SColorMap->BitsPerPixel = Image.CodeBits;
    const int Put = EGifPutImageDesc(FGif, Rect.Left, Rect.Top, Rect.Width(), Rect.Height(), false, Local.get());
    FGif->SColorMap->BitsPerPixel = GlobalBits;
    if (Put == GIF_ERROR)
        Fail();
    // giflib has written the code size; the data follows in sub-blocks of
    // at most 255 bytes, and an empty one ends it.
    FCodes.clear();
    FLzw.Encode(Image.Pixels->data(), Image.Either ? Image.Either->data() : nullptr, Image.Pixels->size(),
                std::max(2, Image.CodeBits), Image.Transparent.value_or(0), FCodes);
    for (size_t At = 0; At < FCodes.size(); At += 255) {
        const size_t Length = std::min<size_t>(255, FCodes.size() - At);
        FBlock.assign(1, uint8_t(Length));
        FBlock.insert(FBlock.end(), FCodes.begin() + std::ptrdiff_t(At), FCodes.begin() + std::ptrdiff_t(At + Length));
        if (EGifPutCodeNext(FGif, FBlock.data()) == GIF_ERROR)
            Fail();
    }
    if (EGifPutCodeNext(FGif, nullptr) == GIF_ERROR)
        Fail();
}

void TGifEncoder::PutCoded(const std::vector<uint8_t>& Image)
{
    FBytes.insert(FBytes.end(), Image.begin(), Image.end());
}

void TGifEncoder::Close()
{
    GifFileType* Gif = FGif;
    FGif = nullptr;
    int Error = 0;
    if (EGifCloseFile(Gif, &Error) == GIF_ERROR)
        throw Exception(std::string("GIF encoder: ") + GifErrorString(Error));
}
