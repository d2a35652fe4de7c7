// libFuzzer target: arbitrary bytes as an animation file, decoded by the
// player frame after frame, then every frame shown written again with the
// encoder, as an FLC and, where the colours allow, as an FLI, and decoded
// once more: the frames and colours must come back exactly (trap
// otherwise). Damaged inputs take part as the player shows them; what the
// encoder writes must never be damaged.

#include "Exceptions.h"
#include "FileSystem.h"
#include "FliEncoder.h"
#include "FliPlayerTimer.h"
#include "FliReadInOrder.h"
#include "UniDIB.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Small pictures and few frames make many iterations a second.
constexpr uint32_t MaxPixels = 1u << 16;
constexpr uint32_t MaxFrames = 48;

struct TShown {
    std::vector<uint8_t> Page;
    TFliColours Colours{};
};

class TMemorySink final : public TFliByteSink {
public:
    void Append(const uint8_t* Data, size_t Size) override { Bytes.insert(Bytes.end(), Data, Data + Size); }
    void Overwrite(uint64_t Offset, const uint8_t* Data, size_t Size) override
    {
        if (Offset + Size > Bytes.size())
            __builtin_trap();
        std::copy(Data, Data + Size, Bytes.begin() + std::ptrdiff_t(Offset));
    }
    std::vector<uint8_t> Bytes;
};

TShown Capture(const TFliPlayerTimer& Player)
{
    TShown Shown;
    // The picture as it is shown, as the exports take it.
    const TDibSection& Bitmap = *Player.Dib().Bitmap;
    for (int32_t Line = 0; Line < Bitmap.Rows(); ++Line)
        Shown.Page.insert(Shown.Page.end(), Bitmap.PictureRow(Line), Bitmap.PictureRow(Line) + Bitmap.Width);
    const auto& Table = Bitmap.ColorTable;
    for (size_t Index = 0; Index < 256; ++Index) {
        Shown.Colours[3 * Index] = Table[Index].rgbRed;
        Shown.Colours[3 * Index + 1] = Table[Index].rgbGreen;
        Shown.Colours[3 * Index + 2] = Table[Index].rgbBlue;
    }
    return Shown;
}

// The frames the player shows of FileName, up to the first it cannot.
std::vector<TShown> Frames(const std::string& FileName, uint32_t Limit)
{
    std::vector<TShown> Shown;
    TFliPlayerTimer Player;
    try {
        OpenToReadInOrder(Player, FileName);
        // Pictures of 16-bit colours reach the writer as colours, through
        // the command line's front end: not this target's business.
        if (Player.Dib().Bitmap->BitCount != 8)
            return Shown;
        const uint32_t Count = std::min<uint32_t>(Player.Header().Frames, Limit);
        for (uint32_t FrameNo = 1; FrameNo <= Count && Player.GotoFrame(uint16_t(FrameNo)); ++FrameNo)
            Shown.push_back(Capture(Player));
    } catch (const Exception&) {
    }
    return Shown;
}

std::vector<uint8_t> Encode(const std::vector<TShown>& Shown, TFliTarget Target, uint16_t Width, uint16_t Height)
{
    TMemorySink Sink;
    TFliEncoder Encoder(Sink, {Target, Width, Height, 5, true, 0});
    for (const TShown& Frame : Shown)
        Encoder.Add(Frame.Page.data(), Frame.Colours);
    Encoder.Finish();
    return Sink.Bytes;
}

void ExpectSame(TMemoryFileSystem& Files, const std::vector<TShown>& Shown, std::vector<uint8_t> Written)
{
    Files.Add("out.flc", std::move(Written));
    const std::vector<TShown> Again = Frames("out.flc", MaxFrames);
    if (Again.size() != Shown.size())
        __builtin_trap();
    for (size_t I = 0; I < Shown.size(); ++I)
        if (Again[I].Page != Shown[I].Page || Again[I].Colours != Shown[I].Colours)
            __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const uint32_t Width = Size >= 12 ? uint32_t(Data[8] | Data[9] << 8) : 0;
    const uint32_t Height = Size >= 12 ? uint32_t(Data[10] | Data[11] << 8) : 0;
    if (Width * Height > MaxPixels)
        return -1;  // not worth adding to the corpus
    static TMemoryFileSystem Files;
    SetFileSystem(&Files);
    Files.Add("in.flc", std::vector<uint8_t>(Data, Data + Size));
    const std::vector<TShown> Shown = Frames("in.flc", MaxFrames);
    if (Shown.empty())
        return 0;
    ExpectSame(Files, Shown, Encode(Shown, TFliTarget::Flc, uint16_t(Width), uint16_t(Height)));
    if (std::all_of(Shown.begin(), Shown.end(), [](const TShown& Frame) { return FitsSixBits(Frame.Colours); }))
        ExpectSame(Files, Shown, Encode(Shown, TFliTarget::Fli, uint16_t(Width), uint16_t(Height)));
    return 0;
}
