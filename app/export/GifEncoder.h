#pragma once
// giflib's encoder writing into memory, the images' data coded by TGifLzw. What it encodes collects in Bytes()
// for the caller to store; the bytes of the last image can be cut off again,
// so that two forms of a frame can be encoded and the shorter one kept.

#include "ExportFrame.h"
#include "FrameChange.h"
#include "GifLzw.h"

#include <cstdint>
#include <optional>
#include <vector>

struct GifFileType;

// One image of the animation, with its graphic control block.
struct TGifImage {
    TPixelRect Rect;
    const std::vector<uint8_t>* Pixels = nullptr;  // Rect's pixels, row after row
    // Where set (1), the pixel may be written as Transparent instead; none
    // when no pixel may.
    const std::vector<uint8_t>* Either = nullptr;
    uint16_t Delay = 0;                            // hundredths of a second
    std::optional<uint8_t> Transparent;
    // The first 2^CodeBits entries of Palette as the image's own colour
    // table, or none for the global one.
    const TExportPalette* Palette = nullptr;
    // The LZW code size, 2 to 8: every pixel of the image is below 2^CodeBits.
    int CodeBits = 8;
};

class TGifEncoder {
public:
    TGifEncoder();
    ~TGifEncoder();
    TGifEncoder(const TGifEncoder&) = delete;
    TGifEncoder& operator=(const TGifEncoder&) = delete;

    // The header, the screen and its global colour table of the first
    // Count entries of Colours (a power of two from 2 to 256).
    void PutScreen(int32_t Width, int32_t Height, const TExportPalette& Colours, int Count);
    // The NETSCAPE2.0 application block: play the images again forever.
    void PutLoopForever();
    // Graphic control block, image descriptor and data. Every image stays on
    // the screen under the next one, whose transparent pixels show it.
    void PutImage(const TGifImage& Image);
    // An image coded by another encoder (a TGifImageCoder's), its bytes
    // as they are.
    void PutCoded(const std::vector<uint8_t>& Image);
    // The trailer; the encoder takes nothing more.
    void Close();

    std::vector<uint8_t>& Bytes() { return FBytes; }

private:
    [[noreturn]] void Fail() const;
    static int Output(GifFileType* Gif, const uint8_t* Data, int Length);

    GifFileType* FGif = nullptr;
    std::vector<uint8_t> FBytes;
    TGifLzw FLzw;
    std::vector<uint8_t> FCodes;  // the image's code stream
    std::vector<uint8_t> FBlock;  // one sub-block of it: its length, then its bytes
};
