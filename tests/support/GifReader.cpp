/*
 * Decodes a GIF with giflib and replays its images in file order onto one screen buffer. ReadGif
 * owns the file and the buffer; for each image it gathers the timing and transparency, lets
 * Compose paint over what is already there, then passes on or stores the result. Since the buffer
 * is never cleared between images, only disposals that leave the picture in place can be shown
 * correctly, and others raise an error.
 */
#include "GifReader.h"

#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// As the deleter of a unique_ptr it closes the file on the throwing paths as well.
struct TGifClose {
    void operator()(GifFileType* Gif) const { DGifCloseFile(Gif, nullptr); }
};

bool IsLoopForever(const SavedImage& Image)
{
    // The loop count sits in the block after the name, as the byte 1 and a 16-bit count, so blocks
    // are examined in pairs and a name in last place is ignored.
    for (int I = 0; I + 1 < Image.ExtensionBlockCount; ++I) {
        const ExtensionBlock& Name = Image.ExtensionBlocks[I];
        const ExtensionBlock& Data = Image.ExtensionBlocks[I + 1];
        if (Name.Function == APPLICATION_EXT_FUNC_CODE && Name.ByteCount == 11 &&
            std::memcmp(Name.Bytes, "NETSCAPE2.0", 11) == 0 && Data.Function == CONTINUE_EXT_FUNC_CODE &&
            Data.ByteCount == 3 && Data.Bytes[0] == 1)
            return Data.Bytes[1] == 0 && Data.Bytes[2] == 0;
    }
    return false;
}

void Compose(const GifFileType& Gif, const SavedImage& Image, const TGifImageInfo& Info,
             std::vector<uint32_t>& Screen)
{
    const ColorMapObject* Map = Image.ImageDesc.ColorMap ? Image.ImageDesc.ColorMap : Gif.SColorMap;
    if (!Map)
        throw std::runtime_error("an image without a colour table");
    if (Info.Left + Info.Width > Gif.SWidth || Info.Top + Info.Height > Gif.SHeight)
        throw std::runtime_error("an image leaves the screen");
    for (int Y = 0; Y < Info.Height; ++Y)
        for (int X = 0; X < Info.Width; ++X) {
            const int Index = Image.RasterBits[Y * Info.Width + X];
            // Tested before the range check, so a transparent index may lie beyond the colour
            // table.
            if (Index == Info.Transparent)
                continue;
            if (Index >= Map->ColorCount)
                throw std::runtime_error("an index beyond the colour table");
            const GifColorType& C = Map->Colors[Index];
            // The top byte stays 0, so no painted pixel can equal NotCovered, not even a black
            // one.
            Screen[size_t(Info.Top + Y) * size_t(Gif.SWidth) + size_t(Info.Left + X)] =
                uint32_t(C.Red) << 16 | uint32_t(C.Green) << 8 | C.Blue;
        }
}

}  // namespace

TGifPicture ReadGif(const std::string& FileName, const TScreenVisitor& OnScreen)
{
    int Error = 0;
    const std::unique_ptr<GifFileType, TGifClose> Gif(DGifOpenFileName(FileName.c_str(), &Error));
    if (!Gif)
        throw std::runtime_error(FileName + ": " + GifErrorString(Error));
    if (DGifSlurp(Gif.get()) == GIF_ERROR)
        throw std::runtime_error(FileName + ": " + GifErrorString(Gif->Error));
    TGifPicture Picture;
    Picture.Width = Gif->SWidth;
    Picture.Height = Gif->SHeight;
    Picture.LoopsForever = Gif->ImageCount > 0 && IsLoopForever(Gif->SavedImages[0]);
    std::vector<uint32_t> Screen(size_t(Picture.Width) * size_t(Picture.Height), TGifPicture::NotCovered);
    for (int I = 0; I < Gif->ImageCount; ++I) {
        const SavedImage& Image = Gif->SavedImages[I];
        TGifImageInfo Info{Image.ImageDesc.Left, Image.ImageDesc.Top, Image.ImageDesc.Width, Image.ImageDesc.Height};
        GraphicsControlBlock Control{};
        // Without a control block the defaults stay, and a Transparent of -1 matches no index.
        if (DGifSavedExtensionToGCB(Gif.get(), I, &Control) == GIF_OK) {
            Info.Delay = Control.DelayTime;
            Info.Transparent = Control.TransparentColor;
            Info.Disposal = Control.DisposalMode;
        }
        Info.LocalColours = Image.ImageDesc.ColorMap ? Image.ImageDesc.ColorMap->ColorCount : 0;
        if (Info.Disposal > DISPOSE_DO_NOT)
            throw std::runtime_error("a disposal other than leave in place");
        Compose(*Gif, Image, Info, Screen);
        Picture.Images.push_back(Info);
        if (OnScreen)
            OnScreen(size_t(I), Screen);
        else
            Picture.Screens.push_back(Screen);
    }
    return Picture;
}
