/*
 * Decodes the file, frame and chunk headers from their bytes, writes the latter two back, and
 * judges from header fields whether and how a picture can be shown. Bytes without a field of their
 * own are kept raw, and the depth and the aspect are decoded from them on request.
 */
#include "FliFileLayout.h"

#include <cstring>

TFliPictureSize PictureSizeCheck(uint16_t Width, uint16_t Height)
{
    // Tested before Empty, so 20000 x 0 is TooLarge; a side of exactly 16384 still fits.
    if (Width > MaxPictureSide || Height > MaxPictureSide)
        return TFliPictureSize::TooLarge;
    if (Width == 0 || Height == 0)
        return TFliPictureSize::Empty;
    return TFliPictureSize::Fits;
}

TFliPixelFormat PixelFormatFor(uint16_t Magic, uint16_t Depth)
{
    if (Magic == FliMagic)
        return TFliPixelFormat::Indexed;
    if (Magic == FlcMagic) {
        if (Depth == 0 || Depth == 8)
            return TFliPixelFormat::Indexed;
        // Depth 16 means 5-5-5 under this magic but 5-6-5 under the hi-colour one, so the magic
        // must be tested first.
        if (Depth == 15 || Depth == 16)
            return TFliPixelFormat::Rgb555;
    }
    if (Magic == FlcHiColourMagic) {
        if (Depth == 15)
            return TFliPixelFormat::Rgb555;
        if (Depth == 16)
            return TFliPixelFormat::Rgb565;
    }
    // Reached by these two magics only with a depth not matched above, such as 24, or 8 in a
    // hi-colour file.
    if (Magic == FlcMagic || Magic == FlcHiColourMagic)
        return TFliPixelFormat::Unknown;
    // A file of another magic that the user has the player load anyway is
    // read as FLC, and so as 8-bit.
    return TFliPixelFormat::Indexed;
}

void TFliHeader::Read(const uint8_t (&Bytes)[FliHeaderSize])
{
    std::memcpy(Reserved0, Bytes, 4);
    Magic = ReadWordLE(Bytes + 4);
    Frames = ReadWordLE(Bytes + 6);
    Width = ReadWordLE(Bytes + 8);
    Height = ReadWordLE(Bytes + 10);
    std::memcpy(Reserved12, Bytes + 12, 4);
    // Values from 0x8000 up turn negative; an FLC's upper half lands in the first two bytes of
    // Reserved18.
    Speed = static_cast<int16_t>(ReadWordLE(Bytes + 16));
    std::memcpy(Reserved18, Bytes + 18, sizeof Reserved18);
}

uint16_t TFliHeader::AspectDx() const
{
    // Reserved18 begins at offset 18 of the file, so offset 38 is its index 20.
    return ReadWordLE(Reserved18 + (38 - 18));
}

uint16_t TFliHeader::AspectDy() const
{
    return ReadWordLE(Reserved18 + (40 - 18));
}

void TFliFrameHeader::Read(const uint8_t (&Bytes)[FliFrameHeaderSize])
{
    // A stored size of 0x80000000 or more becomes negative, and so fails the frame cursor's test
    // against the header size.
    Size = static_cast<int32_t>(ReadDWordLE(Bytes));
    FrameType = ReadWordLE(Bytes + 4);
    Chunks = ReadWordLE(Bytes + 6);
    std::memcpy(Reserved, Bytes + 8, sizeof Reserved);
}

void TFliChunkHeader::Read(const uint8_t (&Bytes)[FliChunkHeaderSize])
{
    Size = static_cast<int32_t>(ReadDWordLE(Bytes));
    ChunkType = ReadWordLE(Bytes + 4);
}

void TFliFrameHeader::Write(uint8_t (&Bytes)[FliFrameHeaderSize]) const
{
    WriteDWordLE(Bytes, static_cast<uint32_t>(Size));
    WriteWordLE(Bytes + 4, FrameType);
    WriteWordLE(Bytes + 6, Chunks);
    std::memcpy(Bytes + 8, Reserved, sizeof Reserved);
}

void TFliChunkHeader::Write(uint8_t (&Bytes)[FliChunkHeaderSize]) const
{
    WriteDWordLE(Bytes, static_cast<uint32_t>(Size));
    WriteWordLE(Bytes + 4, ChunkType);
}
