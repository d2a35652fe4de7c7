#include "FliFrameEncoder.h"

#include "FliFileLayout.h"

#include <algorithm>
#include <cstring>

namespace {

size_t PageSize(int Width, int Height)
{
    return size_t(Width) * size_t(Height);
}

bool AllBlack(const uint8_t* Page, size_t Size)
{
    return std::all_of(Page, Page + Size, [](uint8_t Index) { return Index == 0; });
}

// Fewer bytes than BYTE_RUN can take for Page: a row's count byte, and for
// each stretch of one repeated value one byte, or two from two pixels on.
// Headers of literals are left out. Cheaper to find than the coding itself,
// which a small delta then need not try.
size_t ByteRunFloor(const uint8_t* Page, int Width, int Height)
{
    size_t Floor = size_t(Height);
    for (int Y = 0; Y < Height; ++Y) {
        const uint8_t* Row = Page + size_t(Y) * size_t(Width);
        for (int X = 0; X < Width;) {
            const int Start = X;
            while (++X < Width && Row[X] == Row[Start]) {
            }
            Floor += X - Start > 1 ? 2 : 1;
        }
    }
    return Floor;
}

}  // namespace

TFliFrameEncoder::TFliFrameEncoder(TFliTarget Target, int Width, int Height)
    : FTarget(Target), FWidth(Width), FHeight(Height)
{
}

void TFliFrameEncoder::Encode(const TFliFramePages& Pages, TFliBytes& Frame)
{
    Frame.assign(FliFrameHeaderSize, 0);
    TFliFrameHeader Header;
    Header.FrameType = FrameTypeFrame;
    FColours.clear();
    if (EncodeColours(Pages.BeforeColours, *Pages.AfterColours, FTarget == TFliTarget::Fli, FColours)) {
        AppendChunk(Frame, FTarget == TFliTarget::Fli ? COLOR_64 : COLOR_256, FColours.data(), FColours.size());
        ++Header.Chunks;
    }
    if (const std::optional<TPicture> Picture = ChoosePicture(Pages)) {
        AppendChunk(Frame, Picture->ChunkType, Picture->Data, Picture->Size);
        ++Header.Chunks;
    }
    Header.Size = static_cast<int32_t>(Frame.size());
    uint8_t Bytes[FliFrameHeaderSize];
    Header.Write(Bytes);
    std::memcpy(Frame.data(), Bytes, sizeof Bytes);
}

std::optional<TFliFrameEncoder::TPicture> TFliFrameEncoder::ChoosePicture(const TFliFramePages& Pages)
{
    const size_t Size = PageSize(FWidth, FHeight);
    if (Pages.Before && std::memcmp(Pages.Before, Pages.After, Size) == 0)
        return std::nullopt;
    if (AllBlack(Pages.After, Size))
        return TPicture{BLACK, nullptr, 0};
    // The delta first: where it is small, the whole picture need not be
    // coded to know that it is larger.
    const bool Fli = FTarget == TFliTarget::Fli;
    FDelta.clear();
    const bool Made = Pages.Before && (Fli ? EncodeDeltaFli(Pages.Before, Pages.After, FWidth, FHeight, FDelta)
                                           : EncodeDeltaFlc(Pages.Before, Pages.After, FWidth, FHeight, FDelta));
    const TPicture Delta{uint16_t(Fli ? DELTA_FLI : DELTA_FLC), FDelta.data(), FDelta.size()};
    if (Made && Delta.Size <= ByteRunFloor(Pages.After, FWidth, FHeight))
        return Delta;
    FByteRun.clear();
    EncodeByteRun(Pages.After, FWidth, FHeight, FByteRun);
    TPicture Best{FLI_COPY, Pages.After, Size};
    if (FByteRun.size() <= Best.Size)
        Best = {BYTE_RUN, FByteRun.data(), FByteRun.size()};
    if (Made && Delta.Size <= Best.Size)
        Best = Delta;
    return Best;
}

void TFliFrameEncoder::AppendChunk(TFliBytes& Frame, uint16_t ChunkType, const uint8_t* Data, size_t Size)
{
    const size_t Padded = Size + (Size & 1);
    TFliChunkHeader Header;
    Header.Size = static_cast<int32_t>(FliChunkHeaderSize + Padded);
    Header.ChunkType = ChunkType;
    uint8_t Bytes[FliChunkHeaderSize];
    Header.Write(Bytes);
    Frame.insert(Frame.end(), Bytes, Bytes + sizeof Bytes);
    if (Size > 0)
        Frame.insert(Frame.end(), Data, Data + Size);
    Frame.resize(Frame.size() + (Padded - Size), 0);
}
