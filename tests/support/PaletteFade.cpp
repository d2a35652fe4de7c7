/*
 * Builds the animation and, beside it, the page and palette expected after each frame. PaletteFade
 * runs one loop over the frames: FadePage draws the indices, FadeChunk or FullPalette encodes the
 * colours, and the Colours array follows what those chunks leave behind. The first frame stores
 * its page whole, the later ones as a delta against the page before, so the frames must be made in
 * order.
 */
#include "PaletteFade.h"

namespace flic {

namespace {

constexpr int FadeEntries = 32;  // the background's colours: 0 .. 31
constexpr int FadeSteps = 6;
constexpr uint8_t MarkIndex = 250;  // and 251

// Entries from FadeEntries on keep frame 1's colours.
uint32_t FixedColour(int Index)
{
    return uint32_t(Index) << 16 | uint32_t(255 - Index) << 8 | 0x40;
}

// The 6-bit components of background entry Index at a step of the fade, so
// that COLOR_64 and COLOR_256 (four times as much) carry the same colour.
std::array<uint8_t, 3> FadeComponents(int Index, int Step)
{
    // Runs from 6 down to 1, never 0, and starts again at step 6. Entry 31 at step 3 has Bright 3
    // and the components 31, 0 and 16; the largest possible component is 63, which fits 6 bits.
    const int Bright = FadeSteps - Step % FadeSteps;
    return {uint8_t(2 * Index * Bright / FadeSteps), uint8_t((63 - 2 * Index) * Bright / FadeSteps),
            uint8_t(32 * Bright / FadeSteps)};
}

uint32_t FadeColour(int Index, int Step)
{
    const std::array<uint8_t, 3> C = FadeComponents(Index, Step);
    return uint32_t(C[0] * 4) << 16 | uint32_t(C[1] * 4) << 8 | uint32_t(C[2] * 4);
}

Chunk FadeChunk(int Step, bool SixBits)
{
    PalettePacket Packet{0, FadeEntries, {}};
    for (int Index = 0; Index < FadeEntries; ++Index)
        for (const uint8_t Component : FadeComponents(Index, Step))
            Packet.Rgb.push_back(SixBits ? Component : uint8_t(Component * 4));
    return SixBits ? Color64({Packet}) : Color256({Packet});
}

Chunk FullPalette(const std::array<uint32_t, 256>& Colours)
{
    Bytes Rgb;
    for (const uint32_t C : Colours)
        Rgb.insert(Rgb.end(), {uint8_t(C >> 16), uint8_t(C >> 8), uint8_t(C)});
    return FullPalette256(Rgb);
}

Bytes FadePage(uint16_t Width, uint16_t Height, int FrameNo)
{
    Bytes Page(size_t(Width) * Height);
    // The box starts right of the mark and stays inside the picture: at Width 12 the remainder is
    // 0 to 4, so BoxX is 4 to 8 and the box ends by column 10. A Width of 7 or a Height of 3 would
    // divide by zero.
    const int BoxX = FadeMarkSize + (3 * FrameNo) % (Width - FadeMarkSize - 3);
    const int BoxY = FrameNo % (Height - 3);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            uint8_t Index = uint8_t((X + 2 * Y) % FadeEntries);
            if (X < FadeMarkSize && Y < FadeMarkSize)
                Index = uint8_t(MarkIndex + (X + Y) % 2);
            else if (X >= BoxX && X < BoxX + 3 && Y >= BoxY && Y < BoxY + 3)
                Index = uint8_t(64 + FrameNo % 128);
            Page[size_t(Y) * Width + X] = Index;
        }
    return Page;
}

}  // namespace

uint32_t FadeMarkColour(int X, int Y)
{
    // Must stay the same formula as the mark in FadePage.
    return FixedColour(MarkIndex + (X + Y) % 2);
}

Fade PaletteFade(uint16_t Width, uint16_t Height, int Count, uint32_t Speed)
{
    Fade Result{Animation{0xAF12, Width, Height, Speed, {}, {}}, {}};
    std::array<uint32_t, 256> Colours{};
    for (int Index = 0; Index < 256; ++Index)
        Colours[size_t(Index)] = Index < FadeEntries ? FadeColour(Index, 0) : FixedColour(Index);
    Bytes Previous;
    for (int FrameNo = 1; FrameNo <= Count; ++FrameNo) {
        FadeFrame Shown{FadePage(Width, Height, FrameNo), {}, FrameNo % 2 == 1};
        Frame Data;
        if (FrameNo == 1) {
            Data.Chunks = {FullPalette(Colours), Copy(Shown.Page)};
        } else {
            // Frames 3, 5 and 7 get steps 1, 2 and 3; step 0 is already in frame 1's palette.
            const int Step = FrameNo / 2;
            if (Shown.NewPalette) {
                Data.Chunks.push_back(FadeChunk(Step, Step % 2 == 0));
                for (int Index = 0; Index < FadeEntries; ++Index)
                    Colours[size_t(Index)] = FadeColour(Index, Step);
            }
            Data.Chunks.push_back(DeltaFlc(Previous, Shown.Page, Width, Height));
        }
        Shown.Colours = Colours;
        Previous = Shown.Page;
        Result.File.Frames.push_back(Data);
        Result.Frames.push_back(Shown);
    }
    return Result;
}

}  // namespace flic
