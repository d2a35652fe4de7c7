#include "FliFrameChanges.h"

#include "Exceptions.h"
#include "FliPlayerTimer.h"
#include "FliReadInOrder.h"

#include <algorithm>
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

// The frames of the animation that the walk found, by number: the player
// reads each of them, whatever damage lies before it.
std::vector<TFliFrameInfo*> FramesByNumber(TFliFileWalk& Walk)
{
    uint32_t Last = 0;
    for (const TFliFrameInfo& Frame : Walk.Frames)
        if (Frame.Number <= Walk.Header.Frames)
            Last = std::max(Last, Frame.Number);
    std::vector<TFliFrameInfo*> ByNumber(size_t(Last) + 1, nullptr);
    for (TFliFrameInfo& Frame : Walk.Frames)
        if (Frame.Number <= Last && !ByNumber[Frame.Number])
            ByNumber[Frame.Number] = &Frame;
    return ByNumber;
}

// What decoding and comparing the first Count frames costs: each frame is
// compared whole, each chunk that draws the whole page writes it, and every
// byte of the frame is read.
uint64_t DecodeWork(const TFliFileWalk& Walk, uint32_t Count)
{
    const uint64_t Pixels = uint64_t(Walk.Header.Width) * Walk.Header.Height;
    uint64_t Work = 0;
    for (uint32_t Index = 0; Index < Count && Index < Walk.Frames.size(); ++Index) {
        const TFliFrameInfo& Frame = Walk.Frames[Index];
        const uint64_t WholePages =
            Frame.ChunkCount(BLACK) + Frame.ChunkCount(BYTE_RUN) + Frame.ChunkCount(FLI_COPY) + 1;
        Work += Pixels * WholePages + uint64_t(Frame.Size > 0 ? Frame.Size : 0);
    }
    return Work;
}

// How many of the pixels in the Size bytes of Now differ from Before, a
// pixel one byte or (Wide) two; Before becomes Now. Eight bytes at a time:
// a byte of their difference is zero exactly when adding 0x7F to its low
// seven bits leaves its top bit clear and its own top bit is clear; a
// two-byte pixel, when both of its bytes are.
uint64_t TakeChanges(const uint8_t* Now, uint8_t* Before, size_t Size, bool Wide)
{
    constexpr uint64_t PixelTops = 0x0080008000800080ULL;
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
        uint64_t NonZero = (((Difference & Low7) + Low7) | Difference) & ~Low7;
        if (Wide)
            NonZero = (NonZero | NonZero >> 8) & PixelTops;
        Changed += uint64_t(__builtin_popcountll(NonZero));
        std::memcpy(Before + Index, &A, 8);
    }
    const size_t Step = Wide ? 2 : 1;
    for (; Index + Step <= Size; Index += Step) {
        Changed += std::memcmp(Now + Index, Before + Index, Step) != 0;
        std::memcpy(Before + Index, Now + Index, Step);
    }
    return Changed;
}

// The page and colours of the frame last shown against those before it.
class TChangeCount {
public:
    TChangeCount(size_t Pixels, unsigned PixelBytes) : FBefore(Pixels * PixelBytes, 0), FWide(PixelBytes == 2) {}
    void Take(const TFliPlayerTimer& Player, TFliFrameInfo& Frame)
    {
        Frame.ChangedPixels = TakeChanges(Player.Page(), FBefore.data(), FBefore.size(), FWide);
        Frame.PaletteChanges = std::memcmp(&Player.PaletteBlock(), &FPaletteBefore, sizeof FPaletteBefore) != 0;
        FPaletteBefore = Player.PaletteBlock();
    }

private:
    std::vector<uint8_t> FBefore;
    bool FWide;
    TPaletteBlock FPaletteBefore{};
};

// What the decoders found in the data of the frame the player read last.
void TakeDataFindings(const TFliPlayerTimer& Player, TFliFrameInfo* Frame, TFliFileWalk& Walk)
{
    if (!Frame)
        return;
    Frame->DataFindings.clear();
    for (const TFliFinding& Finding : Player.FrameFindings())
        if (IsInChunkFinding(Finding.Kind))
            Frame->DataFindings.push_back(Finding);
    if (!Frame->DataFindings.empty() && Walk.Status == TFliFileStatus::Sound)
        Walk.Status = TFliFileStatus::Damaged;
}

}  // namespace

void DecodeFrames(const std::string& FileName, TFliFileWalk& Walk, TFrameDecoding What, std::stop_token Stop)
{
    const uint32_t Countable = What.CountPixels ? CountableFrames(Walk) : 0;
    std::vector<TFliFrameInfo*> ByNumber = What.CheckData ? FramesByNumber(Walk) : std::vector<TFliFrameInfo*>{};
    const uint32_t Last = std::max<uint32_t>(Countable, uint32_t(ByNumber.empty() ? 0 : ByNumber.size() - 1));
    const uint64_t Pixels = uint64_t(Walk.Header.Width) * Walk.Header.Height;
    if (What.CountPixels) {
        Walk.PixelsCounted = false;
        Walk.PixelsGap = {};
        if (Countable == 0 && Walk.Header.Frames > 0)
            Walk.PixelsGap = {TFliPixelsGap::TReason::FirstFrame, 0, 1, {}};
    }
    if (Last == 0) {
        Walk.DataChecked = What.CheckData;
        return;
    }
    if (Pixels > MostPixels || DecodeWork(Walk, Last) > MostWork) {
        if (What.CountPixels)
            Walk.PixelsGap = {TFliPixelsGap::TReason::TooCostly, 0, 0, {}};
        return;
    }
    TFliPlayerTimer Player;
    uint32_t Number = 1;
    // Frame Number cannot be decoded: what was decoded before it stands.
    const auto NotDecoded = [&](const char* Why) {
        if (Number <= Countable)
            Walk.PixelsGap = {TFliPixelsGap::TReason::Undecodable, Number - 1, Number, Why};
    };
    try {
        OpenToReadInOrder(Player, FileName);
        TChangeCount Changes(Countable > 0 ? static_cast<size_t>(Pixels) : 0, Player.PixelBytes());
        for (; Number <= Last; ++Number) {
            if (Stop.stop_requested())
                return;
            if (!Player.GotoFrame(static_cast<uint16_t>(Number))) {
                NotDecoded("");
                break;
            }
            if (What.CheckData)
                TakeDataFindings(Player, ByNumber[Number], Walk);
            if (Number <= Countable)
                Changes.Take(Player, Walk.Frames[Number - 1]);
        }
    } catch (const std::exception& Error) {
        // Damage that no frame follows, or a file that changed.
        NotDecoded(Error.what());
    }
    Walk.DataChecked = What.CheckData;
    Walk.FramesChecked = What.CheckData ? Number - 1 : 0;
    if (!What.CountPixels)
        return;
    Walk.PixelsCounted = Countable > 0;
    if (!Walk.PixelsGap && Countable < Walk.Header.Frames)
        Walk.PixelsGap = {Countable < Walk.Frames.size() ? TFliPixelsGap::TReason::Damaged
                                                         : TFliPixelsGap::TReason::Missing,
                          Countable, Countable + 1, {}};
}
