#include "FliFileWalk.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Frame numbers are 16-bit; one more frame may follow as the ring frame.
constexpr size_t MostFrames = 65536;
// Chunk types are 16-bit.
constexpr size_t ChunkTypes = 65536;

class TWalker {
public:
    TWalker(TStream& Stream, TFliFileWalk& Walk, std::stop_token Stop)
        : FCursor(Stream, Walk.FileSize, TFliCursorReads::HeadersOnly, FFound), FWalk(Walk), FStop(std::move(Stop))
    {
    }

    void Run();

private:
    bool Stopped()
    {
        FWalk.Stopped = FWalk.Stopped || FStop.stop_requested();
        return FWalk.Stopped;
    }
    bool ReadPlayerFrame(uint32_t Number);
    uint32_t ReadExtraFrames();
    TFliFrameInfo FrameFound(uint32_t Number);
    void TallyChunks(TFliFrameInfo& Frame);
    void Tally(TFliFrameInfo& Frame, uint16_t ChunkType);
    // Takes what the cursor found in the frame, and keeps its first with Frame.
    void TakeFindings(TFliFrameInfo* Frame);

    std::vector<TFliFinding> FFound;
    TFliFrameCursor FCursor;
    TFliFileWalk& FWalk;
    std::stop_token FStop;
    // For each chunk type, where the frame being read keeps its count in
    // its Chunks, plus one; 0 for the types it has not met. A frame may
    // hold thousands of types: each chunk costs one look-up, not a search.
    // The table is kept in blocks of 256 types, made when a type of the
    // block is first met: a file of a few types costs a few kilobytes, not
    // the whole table's 256.
    uint32_t& TallyAt(uint16_t ChunkType)
    {
        std::unique_ptr<uint32_t[]>& Block = FTallyAt[ChunkType >> 8];
        if (!Block)
            Block = std::make_unique<uint32_t[]>(256);
        return Block[ChunkType & 0xFF];
    }
    std::array<std::unique_ptr<uint32_t[]>, ChunkTypes / 256> FTallyAt;
};

void TWalker::Run()
{
    // Room for the frames the header declares, as far as the file can hold
    // them: the list of a long file is made once, not copied as it grows
    // (memory not reached is never touched).
    FWalk.Frames.reserve(size_t(std::min<int64_t>(int64_t(FWalk.Header.Frames) + 1,
                                                  FWalk.FileSize / FliFrameHeaderSize + 1)));
    bool Whole = true;
    for (uint32_t Number = 1; Number <= FWalk.Header.Frames && Whole && !Stopped(); ++Number)
        Whole = ReadPlayerFrame(Number);
    const uint32_t Extra = Whole && !Stopped() ? ReadExtraFrames() : 0;
    FWalk.HasRingFrame = Extra == 1 && FWalk.Header.Frames > 0;
    FWalk.FramesFound = static_cast<uint32_t>(FWalk.Frames.size()) - (FWalk.HasRingFrame ? 1 : 0);
    FWalk.BytesAfterLastFrame = std::max<int64_t>(0, FWalk.FileSize - FCursor.LastEnd());
}

// Reads frame Number as the player does; false when the file holds no
// such frame, and with it the walk ends.
bool TWalker::ReadPlayerFrame(uint32_t Number)
{
    FFound.clear();
    const TFliFrameFound Found = FCursor.NextFrame(Number);
    if (const TFliPrefixFrame& Prefix = FCursor.PrefixPassed(); Prefix.Size > 0)
        FWalk.PrefixFrames.push_back(Prefix);
    if (Found == TFliFrameFound::None) {
        TakeFindings(nullptr);
        return false;
    }
    TFliFrameInfo Frame = FrameFound(Number);
    if (Found == TFliFrameFound::Frame)
        TallyChunks(Frame);
    TakeFindings(&Frame);
    FWalk.Frames.push_back(std::move(Frame));
    return true;
}

// Frames after the declared ones, as long as they are whole.
uint32_t TWalker::ReadExtraFrames()
{
    uint32_t Count = 0;
    while (FWalk.Frames.size() < MostFrames && !Stopped()) {
        const auto Number = static_cast<uint32_t>(FWalk.Frames.size() + 1);
        if (!FCursor.NextExtraFrame(Number))
            break;
        TFliFrameInfo Frame = FrameFound(Number);
        TallyChunks(Frame);
        FWalk.Frames.push_back(std::move(Frame));
        ++Count;
    }
    return Count;
}

TFliFrameInfo TWalker::FrameFound(uint32_t Number)
{
    TFliFrameInfo Frame;
    Frame.Number = Number;
    Frame.Offset = FCursor.FrameStart();
    Frame.Size = FCursor.FrameHeader().Size;
    return Frame;
}

void TWalker::TallyChunks(TFliFrameInfo& Frame)
{
    while (FCursor.NextChunk())
        Tally(Frame, FCursor.ChunkHeader().ChunkType);
    // Only the types of this frame were marked, so forgetting them costs
    // this frame alone.
    for (const TFliChunkTally& Tally : Frame.Chunks)
        TallyAt(Tally.ChunkType) = 0;
}

void TWalker::Tally(TFliFrameInfo& Frame, uint16_t ChunkType)
{
    uint32_t& At = TallyAt(ChunkType);
    if (At == 0) {
        Frame.Chunks.push_back({ChunkType, 0});
        At = static_cast<uint32_t>(Frame.Chunks.size());
    }
    ++Frame.Chunks[At - 1].Count;
    // A picture of 16-bit colours has no palette for such chunks to change.
    if ((ChunkType == COLOR_256 || ChunkType == COLOR_64) && FWalk.Header.PixelFormat() == TFliPixelFormat::Indexed)
        Frame.PaletteChanges = true;
}

void TWalker::TakeFindings(TFliFrameInfo* Frame)
{
    if (FFound.empty())
        return;
    if (!FWalk.FirstDamage)
        FWalk.FirstDamage = FFound.front();
    if (Frame)
        Frame->Damage = FFound.front();
    FWalk.Findings.insert(FWalk.Findings.end(), FFound.begin(), FFound.end());
}

}  // namespace

TFliFrameKind TFliFrameInfo::Kind() const
{
    if (Damaged())
        return TFliFrameKind::Damaged;
    // The hi-colour types count as their kin do (only files of 16-bit
    // pixels hold them).
    if (ChunkCount(BYTE_RUN) + ChunkCount(FLI_COPY) + ChunkCount(BLACK) + ChunkCount(PIXEL_RUN) +
            ChunkCount(PIXEL_COPY) >
        0)
        return TFliFrameKind::WholePicture;
    if (PaletteChanges)
        return TFliFrameKind::PaletteChange;
    if (ChunkCount(DELTA_FLI) + ChunkCount(DELTA_FLC) + ChunkCount(PIXEL_DELTA) > 0)
        return TFliFrameKind::Delta;
    return TFliFrameKind::Empty;
}

uint32_t TFliFrameInfo::ChunkCount(uint16_t ChunkType) const
{
    for (const TFliChunkTally& Tally : Chunks)
        if (Tally.ChunkType == ChunkType)
            return Tally.Count;
    return 0;
}

const TFliFinding& TFliFrameDamage::Finding() const
{
    static const TFliFinding None{};
    return FFound ? *FFound : None;
}

uint32_t TFliFileWalk::DamagedFrames() const
{
    return static_cast<uint32_t>(
        std::count_if(Frames.begin(), Frames.end(), [](const TFliFrameInfo& Frame) { return Frame.Damaged(); }));
}

TFliFileWalk WalkFliFile(TStream& Stream, std::stop_token Stop)
{
    TFliFileWalk Walk;
    Walk.FileSize = Stream.Size();
    uint8_t Bytes[FliHeaderSize];
    Walk.Check = ReadFileHeader(Stream, Bytes);
    Walk.Header.Read(Bytes);
    if (Walk.Check != TFliFileCheck::Flic) {
        Walk.Status = TFliFileStatus::Unreadable;
        return Walk;
    }
    TWalker(Stream, Walk, std::move(Stop)).Run();
    Walk.Status = PictureSizeCheck(Walk.Header.Width, Walk.Header.Height) != TFliPictureSize::Fits
                      ? TFliFileStatus::Unshowable
                  : Walk.FirstDamage ? TFliFileStatus::Damaged
                                     : TFliFileStatus::Sound;
    return Walk;
}

const char* ChunkTypeName(uint16_t ChunkType)
{
    switch (ChunkType) {
        case COLOR_256: return "COLOR_256";
        case DELTA_FLC: return "DELTA_FLC";
        case COLOR_64: return "COLOR_64";
        case DELTA_FLI: return "DELTA_FLI";
        case BLACK: return "BLACK";
        case BYTE_RUN: return "BYTE_RUN";
        case FLI_COPY: return "FLI_COPY";
        case PIXEL_RUN: return "PIXEL_RUN";
        case PIXEL_COPY: return "PIXEL_COPY";
        case PIXEL_DELTA: return "PIXEL_DELTA";
        default: return "";
    }
}
