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
    uint16_t ChunkType = 0;
    const TFliBytes* Data = nullptr;
    if (ChoosePicture(Pages, ChunkType, Data)) {
        AppendChunk(Frame, ChunkType, Data ? Data->data() : nullptr, Data ? Data->size() : 0);
        ++Header.Chunks;
    }
    Header.Size = static_cast<int32_t>(Frame.size());
    uint8_t Bytes[FliFrameHeaderSize];
    Header.Write(Bytes);
    std::memcpy(Frame.data(), Bytes, sizeof Bytes);
}

bool TFliFrameEncoder::ChoosePicture(const TFliFramePages& Pages, uint16_t& ChunkType, const TFliBytes*& Data)
{
    const size_t Size = PageSize(FWidth, FHeight);
    if (Pages.Before && std::memcmp(Pages.Before, Pages.After, Size) == 0)
        return false;
    Data = nullptr;
    if (AllBlack(Pages.After, Size)) {
        ChunkType = BLACK;
        return true;
    }
    FCopy.assign(Pages.After, Pages.After + Size);
    ChunkType = FLI_COPY;
    Data = &FCopy;
    FByteRun.clear();
    EncodeByteRun(Pages.After, FWidth, FHeight, FByteRun);
    if (FByteRun.size() <= Data->size()) {
        ChunkType = BYTE_RUN;
        Data = &FByteRun;
    }
    if (!Pages.Before)
        return true;
    FDelta.clear();
    const bool Fli = FTarget == TFliTarget::Fli;
    const bool Made = Fli ? EncodeDeltaFli(Pages.Before, Pages.After, FWidth, FHeight, FDelta)
                          : EncodeDeltaFlc(Pages.Before, Pages.After, FWidth, FHeight, FDelta);
    if (Made && FDelta.size() <= Data->size()) {
        ChunkType = Fli ? DELTA_FLI : DELTA_FLC;
        Data = &FDelta;
    }
    return true;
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
