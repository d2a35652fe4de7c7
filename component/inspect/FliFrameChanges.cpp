#include "FliFrameChanges.h"

#include "Exceptions.h"
#include "FliPlayerTimer.h"
#include "FliReadInOrder.h"

#include <cstring>
#include <exception>
#include <vector>

namespace {

// Larger pages than any real animation's are not decoded.
constexpr uint64_t MostPixels = uint64_t(4096) * 4096;
// About a second of work: bytes of file read plus bytes of page written and
// compared.
constexpr uint64_t MostWork = uint64_t(4) << 30;

// The frames the player shows, from frame 1, before the first damaged one.
uint32_t CountableFrames(const TFliFileWalk& Walk)
{
    uint32_t Count = 0;
    while (Count < Walk.Header.Frames && Count < Walk.Frames.size() && !Walk.Frames[Count].Damage)
        ++Count;
    return Count;
}

// What decoding and comparing the first Count frames costs: each frame is
// compared whole, each chunk that draws the whole page writes it, and every
// byte of the frame is read.
uint64_t DecodeWork(const TFliFileWalk& Walk, uint32_t Count)
{
    const uint64_t Pixels = uint64_t(Walk.Header.Width) * Walk.Header.Height;
    uint64_t Work = 0;
    for (uint32_t Index = 0; Index < Count; ++Index) {
        const TFliFrameInfo& Frame = Walk.Frames[Index];
        const uint64_t WholePages =
            Frame.ChunkCount(BLACK) + Frame.ChunkCount(BYTE_RUN) + Frame.ChunkCount(FLI_COPY) + 1;
        Work += Pixels * WholePages + uint64_t(Frame.Size > 0 ? Frame.Size : 0);
    }
    return Work;
}

// How many of the Size bytes of Now differ from Before; Before becomes Now.
// Eight bytes at a time: a byte of their difference is zero exactly when
// adding 0x7F to its low seven bits leaves its top bit clear and its own
// top bit is clear.
uint64_t TakeChanges(const uint8_t* Now, uint8_t* Before, size_t Size)
{
    constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7FULL;
    uint64_t Changed = 0;
    size_t Index = 0;
    for (; Index + 8 <= Size; Index += 8) {
        uint64_t A = 0;
        uint64_t B = 0;
        std::memcpy(&A, Now + Index, 8);
        std::memcpy(&B, Before + Index, 8);
        const uint64_t Difference = A ^ B;
        if (Difference == 0)
            continue;
        const uint64_t NonZero = (((Difference & Low7) + Low7) | Difference) & ~Low7;
        Changed += uint64_t(__builtin_popcountll(NonZero));
        std::memcpy(Before + Index, &A, 8);
    }
    for (; Index < Size; ++Index) {
        Changed += Now[Index] != Before[Index];
        Before[Index] = Now[Index];
    }
    return Changed;
}

std::string CountedUpTo(uint32_t Frames)
{
    return Frames == 0 ? "not counted: " : "counted up to frame " + std::to_string(Frames) + ": ";
}

}  // namespace

void CountFrameChanges(const std::string& FileName, TFliFileWalk& Walk)
{
    Walk.PixelsCounted = false;
    Walk.PixelsNote.clear();
    const uint32_t Count = CountableFrames(Walk);
    const uint64_t Pixels = uint64_t(Walk.Header.Width) * Walk.Header.Height;
    if (Count == 0) {
        Walk.PixelsNote = Walk.Header.Frames == 0 ? "" : CountedUpTo(0) + "frame 1 is damaged or missing";
        return;
    }
    if (Pixels > MostPixels || DecodeWork(Walk, Count) > MostWork) {
        Walk.PixelsNote = "not counted: decoding this file would take too long";
        return;
    }
    TFliPlayerTimer Player;
    uint32_t Number = 1;
    try {
        OpenToReadInOrder(Player, FileName);
        std::vector<uint8_t> Before(static_cast<size_t>(Pixels), 0);
        TPaletteBlock PaletteBefore{};
        for (; Number <= Count; ++Number) {
            if (!Player.GotoFrame(static_cast<uint16_t>(Number)))
                throw Exception("the player did not reach it");
            TFliFrameInfo& Frame = Walk.Frames[Number - 1];
            Frame.ChangedPixels = TakeChanges(Player.Page(), Before.data(), Before.size());
            Frame.PaletteChanges = std::memcmp(&Player.PaletteBlock(), &PaletteBefore, sizeof PaletteBefore) != 0;
            PaletteBefore = Player.PaletteBlock();
        }
    } catch (const std::exception& Error) {
        Walk.PixelsNote = CountedUpTo(Number - 1) + "frame " + std::to_string(Number) + " could not be decoded (" +
                          Error.what() + ")";
    }
    Walk.PixelsCounted = true;
    if (Walk.PixelsNote.empty() && Count < Walk.Header.Frames)
        Walk.PixelsNote = CountedUpTo(Count) + "frame " + std::to_string(Count + 1) +
                          (Count < Walk.Frames.size() ? " is damaged" : " is missing");
}
