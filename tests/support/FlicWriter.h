#pragma once
// A small FLIC writer for tests and tools: builds FLI and FLC files in memory
// from a list of frames and chunks, with every size field computed unless a
// test overrides it to make a damaged file.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace flic {

using Bytes = std::vector<uint8_t>;

struct Chunk {
    uint16_t Type = 0;
    Bytes Data;
    std::optional<int32_t> Size;  // default: 6 + Data.size()
};

struct Frame {
    std::vector<Chunk> Chunks;
    uint16_t FrameType = 0xF1FA;
    std::optional<int32_t> Size;            // default: 16 + the chunks
    std::optional<uint16_t> ChunkCount;     // default: Chunks.size()
    Bytes Trailer;                          // bytes after the chunks, inside Size
    std::optional<Bytes> Raw;               // emitted verbatim instead of a frame
};

struct Animation {
    uint16_t Magic = 0xAF12;
    uint16_t Width = 0;
    uint16_t Height = 0;
    uint32_t Speed = 0;  // FLI: jiffies (16 bits used); FLC: milliseconds
    std::optional<uint16_t> FrameCount;  // default: frames that are not prefix or raw
    std::vector<Frame> Frames;
    uint16_t Depth = 8;  // 15 or 16: pixels are 16-bit words
};

Bytes Build(const Animation& Animation);
void WriteFile(const std::string& FileName, const Bytes& Data);
Bytes ReadFile(const std::string& FileName);

// Little-endian helpers for hand-made chunk data.
void PutWord(Bytes& Out, uint16_t Value);
void PutDWord(Bytes& Out, uint32_t Value);

// Chunks.
struct PalettePacket {
    uint8_t Skip = 0;
    uint8_t Count = 0;  // 0 means 256
    std::vector<uint8_t> Rgb;  // 3 bytes per colour
};
Chunk Color256(const std::vector<PalettePacket>& Packets);
Chunk Color64(const std::vector<PalettePacket>& Packets);
// A COLOR_256 chunk setting all 256 entries from Rgb (768 bytes).
Chunk FullPalette256(const Bytes& Rgb);
Chunk Black();
Chunk Copy(const Bytes& Page);
Chunk Raw(uint16_t Type, Bytes Data);

// Encoders of whole pages (Width x Height bytes, rows top-down).
Chunk ByteRun(const Bytes& Page, int Width, int Height);
// Changes from Previous to Current; frames with no change give a chunk that
// changes nothing.
Chunk DeltaFli(const Bytes& Previous, const Bytes& Current, int Width, int Height);
Chunk DeltaFlc(const Bytes& Previous, const Bytes& Current, int Width, int Height);

// Encoders of pages of 16-bit pixels (Width x Height little-endian words, as
// bytes). BYTE_RUN over a row's bytes is ByteRun(Page, 2 x Width, Height).
// PIXEL_RUN (25): runs and literals of pixels.
Chunk PixelRun(const Bytes& Page, int Width, int Height);
// FLI_COPY (16) or PIXEL_COPY (26): rows of odd width padded with a pixel.
Chunk PixelCopy(uint16_t Type, const Bytes& Page, int Width, int Height);
// A Side x Side page of 16-bit pixels, pixel I being Word(I).
Bytes HiColourPage(uint16_t Side, const std::function<uint16_t(int)>& Word);
// A two-frame file of 16-bit pixels: frame 1 the page Word gives (a
// PIXEL_COPY chunk), frame 2 black.
Bytes HiColourFile(uint16_t Magic, uint16_t Depth, uint16_t Side, const std::function<uint16_t(int)>& Word);
// DELTA_FLC (7) or PIXEL_DELTA (27), skips and counts in pixels.
Chunk PixelDelta(uint16_t Type, const Bytes& Previous, const Bytes& Current, int Width, int Height);

}  // namespace flic
