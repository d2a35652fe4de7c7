#pragma once
// The FLIC file layout as the player reads it: a 128-byte file header, then
// frames, each a 16-byte frame header followed by chunks with 6-byte headers.
// All integers are little-endian; the records are read field by field from
// bytes, so they are right on any host.

#include <cstdint>

constexpr uint16_t FliMagic = 0xAF11;  // FLI: speed in jiffies (1/70 s)
constexpr uint16_t FlcMagic = 0xAF12;  // FLC: speed in milliseconds
// An FLC whose pixels are 16-bit colours, never palette indices; its
// speed counts milliseconds as an FLC's does.
constexpr uint16_t FlcHiColourMagic = 0xAF44;
constexpr uint16_t FrameTypeFrame = 0xF1FA;
constexpr uint16_t FrameTypePrefix = 0xF100;

constexpr int FliHeaderSize = 128;
constexpr int FliFrameHeaderSize = 16;
constexpr int FliChunkHeaderSize = 6;

// The widest and tallest picture the player takes. Real animations are far
// smaller; a header beyond it is a damaged or hostile file, refused before
// anything of its size is allocated.
constexpr uint16_t MaxPictureSide = 16384;

// Whether a picture of Width x Height can be shown. Beyond MaxPictureSide it
// is too large, and with no row or no column there is nothing to show: the
// player opens neither, and so nothing is ever made up for them.
enum class TFliPictureSize : uint8_t { Fits, TooLarge, Empty };
TFliPictureSize PictureSizeCheck(uint16_t Width, uint16_t Height);

// Chunk types the decoders handle; every other type is skipped.
enum TFliChunkType : uint16_t {
    COLOR_256 = 4,
    DELTA_FLC = 7,
    COLOR_64 = 11,
    DELTA_FLI = 12,
    BLACK = 13,
    BYTE_RUN = 15,
    FLI_COPY = 16,
    // Only in files of 16-bit pixels (the hi-colour FLC): BYTE_RUN whose
    // counts and values are pixels, FLI_COPY and DELTA_FLC again.
    PIXEL_RUN = 25,
    PIXEL_COPY = 26,
    PIXEL_DELTA = 27,
};

// What a pixel of the page holds, from the header's magic and its depth
// (the word at offset 12). FLI files are 8-bit whatever their depth says
// (some say 255), and so are files of other magics; an FLC says 8, or 0 for
// the same. Both hi-colour
// layouts keep a pixel in a little-endian 16-bit word, blue in the low
// bits: 5-5-5 leaves bit 15 unused, 5-6-5 gives green six bits.
enum class TFliPixelFormat : uint8_t {
    Indexed,     // a colour index of 8 bits, into the palette
    Rgb555,      // an FLC of depth 15 or 16, or the hi-colour FLC of depth 15
    Rgb565,      // the hi-colour FLC of depth 16
    Unknown,     // another depth (24 among them): what its pixels hold is not known here
};
TFliPixelFormat PixelFormatFor(uint16_t Magic, uint16_t Depth);
// The bytes one pixel of the page takes: 1 or 2.
constexpr unsigned PixelBytes(TFliPixelFormat Format)
{
    return Format == TFliPixelFormat::Rgb555 || Format == TFliPixelFormat::Rgb565 ? 2 : 1;
}

inline uint16_t ReadWordLE(const uint8_t* Bytes)
{
    return static_cast<uint16_t>(Bytes[0] | (Bytes[1] << 8));
}

inline uint32_t ReadDWordLE(const uint8_t* Bytes)
{
    return uint32_t(Bytes[0]) | (uint32_t(Bytes[1]) << 8) | (uint32_t(Bytes[2]) << 16) | (uint32_t(Bytes[3]) << 24);
}

struct TFliHeader {
    uint8_t Reserved0[4] = {};  // not interpreted (the file size)
    uint16_t Magic = 0;
    uint16_t Frames = 0;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint8_t Reserved12[4] = {};  // the depth, then flags (not interpreted)
    int16_t Speed = 0;           // FLC: low half of a 32-bit field
    uint8_t Reserved18[110] = {};

    void Read(const uint8_t (&Bytes)[FliHeaderSize]);
    // FLC: the pixel aspect the animation was made for, the words at
    // offsets 38 and 40 (kept among the reserved bytes): a square on the
    // screen takes AspectDx pixels across for every AspectDy pixels down.
    // FLI files leave them 0.
    uint16_t AspectDx() const;
    uint16_t AspectDy() const;
    uint16_t Depth() const { return ReadWordLE(Reserved12); }
    TFliPixelFormat PixelFormat() const { return PixelFormatFor(Magic, Depth()); }
};

struct TFliFrameHeader {
    int32_t Size = 0;  // the whole frame, this header included
    uint16_t FrameType = 0;
    uint16_t Chunks = 0;
    uint8_t Reserved[8] = {};

    void Read(const uint8_t (&Bytes)[FliFrameHeaderSize]);
    void Write(uint8_t (&Bytes)[FliFrameHeaderSize]) const;
};

struct TFliChunkHeader {
    int32_t Size = 0;  // the whole chunk, this header included
    uint16_t ChunkType = 0;

    void Read(const uint8_t (&Bytes)[FliChunkHeaderSize]);
    void Write(uint8_t (&Bytes)[FliChunkHeaderSize]) const;
};

inline void WriteWordLE(uint8_t* Bytes, uint16_t Value)
{
    Bytes[0] = static_cast<uint8_t>(Value);
    Bytes[1] = static_cast<uint8_t>(Value >> 8);
}

inline void WriteDWordLE(uint8_t* Bytes, uint32_t Value)
{
    WriteWordLE(Bytes, static_cast<uint16_t>(Value));
    WriteWordLE(Bytes + 2, static_cast<uint16_t>(Value >> 16));
}

// Where each field of the file header lies, for a writer that fills them
// all. The player reads only magic, frames, size and speed; other readers
// and the original tools look at the rest.
namespace FliHeaderField {
constexpr int FileSize = 0;   // 32 bits: the whole file
constexpr int Magic = 4;
constexpr int Frames = 6;     // the ring frame not counted
constexpr int Width = 8;
constexpr int Height = 10;
constexpr int Depth = 12;     // bits per pixel
constexpr int Flags = 14;
constexpr int Speed = 16;     // FLI: 16 bits of jiffies; FLC: 32 bits of milliseconds
// FLC only from here on; an FLI leaves them 0.
constexpr int Created = 22;   // MS-DOS date and time
constexpr int Creator = 26;   // the writing program's serial number
constexpr int Updated = 30;
constexpr int Updater = 34;
constexpr int AspectDx = 38;
constexpr int AspectDy = 40;
constexpr int OFrame1 = 80;   // 32 bits: where frame 1 starts
constexpr int OFrame2 = 84;   // 32 bits: where frame 2 starts, for playing the loop again
}  // namespace FliHeaderField

constexpr uint16_t FliDepth8 = 8;
// An FLC header whose fields were written after its last frame.
constexpr uint16_t FlcFlagsComplete = 3;
// A palette packet's entries: a count byte of 0 stands for this many.
constexpr int FliPaletteEntries = 256;
