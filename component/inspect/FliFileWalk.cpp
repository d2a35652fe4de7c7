#include "FliFileWalk.h"

#include "FliFrameScan.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Frame numbers are 16-bit; one more frame may follow as the ring frame.
constexpr size_t MostFrames = 65536;
// Chunk types are 16-bit.
constexpr size_t ChunkTypes = 65536;
// Bytes a frame may reach past the end of the file: some writers leave the
// last frame's pad byte out.
constexpr int64_t PadByte = 1;

std::string N(int64_t Value)
{
    return GroupedNumber(Value);
}

std::string Hex4(uint16_t Value)
{
    static const char Digits[] = "0123456789ABCDEF";
    std::string Text = "0x";
    for (int Shift = 12; Shift >= 0; Shift -= 4)
        Text += Digits[(Value >> Shift) & 0xF];
    return Text;
}

// Reads the file through a small window, so that a frame header and the
// chunk header after it cost one read of the file.
class TReadWindow {
public:
    TReadWindow(TStream& Stream, int64_t FileSize) : FStream(Stream), FFileSize(FileSize) {}

    // Count bytes at At into Bytes; they must lie within the file.
    template <size_t Count>
    void Read(int64_t At, uint8_t (&Bytes)[Count])
    {
        if (At < FStart || At + int64_t(Count) > FStart + FCount) {
            FStart = At;
            FCount = std::min<int64_t>(sizeof FData, FFileSize - At);
            FStream.Seek(At, TSeekOrigin::Beginning);
            FStream.ReadBuffer(FData, FCount);
        }
        std::copy_n(FData + (At - FStart), Count, Bytes);
    }

private:
    TStream& FStream;
    int64_t FFileSize;
    uint8_t FData[512];
    int64_t FStart = 0;
    int64_t FCount = 0;
};

struct TFault {
    int64_t Offset = 0;
    std::string Text;
};

class TWalker {
public:
    TWalker(TStream& Stream, TFliFileWalk& Walk, std::stop_token Stop)
        : FStream(Stream), FWindow(Stream, Walk.FileSize), FWalk(Walk), FStop(std::move(Stop))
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
    bool FindFrameHeader(TFliFrameInfo& Frame, TFliFrameHeader& Header);
    TFault FileEndsFault(uint32_t Number, int64_t At) const;
    uint32_t ReadExtraFrames();
    bool ReadFrameHeader(int64_t At, TFliFrameHeader& Header);
    std::optional<int64_t> NextFrameHeader(int64_t From);
    bool SkipPrefixFrame(int64_t At, const TFliFrameHeader& Header, uint32_t Number, std::string& Fault);
    std::optional<TFault> SizeFault(int64_t At, const TFliFrameHeader& Header, uint32_t Number) const;
    std::optional<TFault> ReadChunks(int64_t At, const TFliFrameHeader& Header, TFliFrameInfo& Frame);
    std::optional<TFault> TallyChunks(int64_t At, const TFliFrameHeader& Header, TFliFrameInfo& Frame);
    void ReadChunkHeader(int64_t At, TFliChunkHeader& Chunk);
    void Tally(TFliFrameInfo& Frame, uint16_t ChunkType);
    void Note(TFliFrameInfo& Frame, TFault Fault);
    void Keep(TFliFrameInfo Frame, int64_t End);

    TStream& FStream;
    TReadWindow FWindow;
    TFliFileWalk& FWalk;
    std::stop_token FStop;
    // Where the next frame header is, or, with FScan, where to start
    // looking for it.
    int64_t FPosition = FliHeaderSize;
    bool FScan = false;
    // The end of the last frame (or prefix frame, or the file header).
    int64_t FLastEnd = FliHeaderSize;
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
    // Past the declared frames only frames without fault count: the player
    // never reads there, so what looks damaged is just bytes after the end.
    const uint32_t Extra = Whole && !FScan && !Stopped() ? ReadExtraFrames() : 0;
    FWalk.HasRingFrame = Extra == 1 && FWalk.Header.Frames > 0;
    FWalk.FramesFound = static_cast<uint32_t>(FWalk.Frames.size()) - (FWalk.HasRingFrame ? 1 : 0);
    FWalk.BytesAfterLastFrame = std::max<int64_t>(0, FWalk.FileSize - FLastEnd);
}

// Reads frame Number as the player does; false when the file holds no
// such frame, and with it the walk ends.
bool TWalker::ReadPlayerFrame(uint32_t Number)
{
    TFliFrameInfo Frame;
    Frame.Number = Number;
    TFliFrameHeader Header;
    if (!FindFrameHeader(Frame, Header))
        return false;
    const int64_t At = FPosition;
    Frame.Offset = At;
    Frame.Size = Header.Size;
    if (std::optional<TFault> Impossible = SizeFault(At, Header, Number)) {
        Note(Frame, std::move(*Impossible));
        FPosition = At + 1;
        FScan = true;
        Keep(std::move(Frame), At + std::max<int64_t>(Header.Size, FliFrameHeaderSize));
        return true;
    }
    if (std::optional<TFault> Chunk = ReadChunks(At, Header, Frame))
        Note(Frame, std::move(*Chunk));
    FPosition = At + Header.Size;
    Keep(std::move(Frame), FPosition);
    return true;
}

// Reads the header of the frame the player takes as Frame.Number: past one
// prefix frame, and found again past bytes that are no frame header. False
// when the file holds none.
bool TWalker::FindFrameHeader(TFliFrameInfo& Frame, TFliFrameHeader& Header)
{
    if (FScan) {
        FScan = false;
        const std::optional<int64_t> Found = NextFrameHeader(FPosition);
        if (!Found)
            return false;
        FPosition = *Found;
    }
    bool PrefixSkipped = false;
    for (;;) {
        const int64_t At = FPosition;
        if (!ReadFrameHeader(At, Header)) {
            Note(Frame, FileEndsFault(Frame.Number, At));
            return false;
        }
        std::string Fault;
        if (Header.FrameType == FrameTypePrefix && !PrefixSkipped) {
            PrefixSkipped = true;
            if (SkipPrefixFrame(At, Header, Frame.Number, Fault))
                continue;
        } else if (Header.FrameType != FrameTypeFrame) {
            Fault = "frame " + N(Frame.Number) + " should start at offset " + N(At) +
                    ", but there is no frame header there (type " + Hex4(Header.FrameType) + " instead of 0xF1FA)";
        }
        if (Fault.empty())
            return true;
        const std::optional<int64_t> Next = NextFrameHeader(At + 1);
        Note(Frame, {At, Fault + (Next ? "; the next frame header is at offset " + N(*Next)
                                       : "; no frame header follows in the rest of the file")});
        if (!Next)
            return false;
        FPosition = *Next;
    }
}

TFault TWalker::FileEndsFault(uint32_t Number, int64_t At) const
{
    const int64_t Left = FWalk.FileSize - At;
    const std::string Where = "frame " + N(Number) + " should start at offset " + N(At);
    const std::string Declared = " (the header declares " + N(FWalk.Header.Frames) + " frames)";
    if (Left <= 0)
        return {At, Where + ", but the file ends at offset " + N(FWalk.FileSize) + Declared};
    return {At, Where + ", but only " + N(Left) + " bytes are left in the file, too few for a frame header" + Declared};
}

// Frames after the declared ones, as long as they are whole.
uint32_t TWalker::ReadExtraFrames()
{
    uint32_t Count = 0;
    while (FWalk.Frames.size() < MostFrames && !Stopped()) {
        const int64_t At = FPosition;
        TFliFrameHeader Header;
        TFliFrameInfo Frame;
        Frame.Number = static_cast<uint32_t>(FWalk.Frames.size() + 1);
        Frame.Offset = At;
        if (!ReadFrameHeader(At, Header) || Header.FrameType != FrameTypeFrame || SizeFault(At, Header, 0)
            || ReadChunks(At, Header, Frame))
            break;
        Frame.Size = Header.Size;
        FPosition = At + Header.Size;
        Keep(std::move(Frame), FPosition);
        ++Count;
    }
    return Count;
}

bool TWalker::ReadFrameHeader(int64_t At, TFliFrameHeader& Header)
{
    if (FWalk.FileSize - At < FliFrameHeaderSize)
        return false;
    uint8_t Bytes[FliFrameHeaderSize];
    FWindow.Read(At, Bytes);
    Header.Read(Bytes);
    return true;
}

std::optional<int64_t> TWalker::NextFrameHeader(int64_t From)
{
    if (From >= FWalk.FileSize)
        return std::nullopt;
    FStream.Seek(From, TSeekOrigin::Beginning);
    if (!SeekNextFrameHeader(FStream, From, FWalk.FileSize))
        return std::nullopt;
    return FStream.Position();
}

// One prefix frame before a frame is passed over whole; one whose size
// cannot be right is a fault, described in Fault.
bool TWalker::SkipPrefixFrame(int64_t At, const TFliFrameHeader& Header, uint32_t Number, std::string& Fault)
{
    const int64_t Left = FWalk.FileSize - At;
    const std::string Prefix = "the prefix frame before frame " + N(Number) + " at offset " + N(At) + " claims " +
                               N(Header.Size) + " bytes";
    if (Header.Size < FliFrameHeaderSize) {
        Fault = Prefix + ", less than its own 16-byte header";
        return false;
    }
    if (Header.Size > Left) {
        Fault = Prefix + " but " + N(Left) + " are left in the file";
        return false;
    }
    FWalk.PrefixFrames.push_back({At, Header.Size, Number});
    FPosition = At + Header.Size;
    FLastEnd = FPosition;
    return true;
}

// A frame header of the frame type whose size cannot be right.
std::optional<TFault> TWalker::SizeFault(int64_t At, const TFliFrameHeader& Header, uint32_t Number) const
{
    const int64_t Left = FWalk.FileSize - At;
    const bool TooSmall = Header.Size < FliFrameHeaderSize;
    if (!TooSmall && Header.Size <= Left + PadByte)
        return std::nullopt;
    const std::string Claim = "frame " + N(Number) + " at offset " + N(At) + " claims " + N(Header.Size) + " bytes";
    return TFault{At, TooSmall ? Claim + ", less than its own 16-byte header"
                               : Claim + " but " + N(Left) + " are left in the file"};
}

// Tallies the chunks of the frame at At up to the first that cannot be
// right, which is returned: that one ends the frame.
std::optional<TFault> TWalker::ReadChunks(int64_t At, const TFliFrameHeader& Header, TFliFrameInfo& Frame)
{
    std::optional<TFault> Fault = TallyChunks(At, Header, Frame);
    // Only the types of this frame were marked, so forgetting them costs
    // this frame alone.
    for (const TFliChunkTally& Tally : Frame.Chunks)
        TallyAt(Tally.ChunkType) = 0;
    return Fault;
}

std::optional<TFault> TWalker::TallyChunks(int64_t At, const TFliFrameHeader& Header, TFliFrameInfo& Frame)
{
    int64_t Position = At + FliFrameHeaderSize;
    int64_t FrameLeft = int64_t(Header.Size) - FliFrameHeaderSize;
    int64_t FileLeft = FWalk.FileSize - Position;
    for (uint32_t Index = 1; Index <= Header.Chunks; ++Index) {
        // The texts are made only for a fault: a file may hold millions of chunks.
        const auto Fault = [&](const std::string& What) {
            return TFault{Position, "chunk " + N(Index) + " of frame " + N(Frame.Number) + " at offset " +
                                        N(Position) + What};
        };
        const auto Left = [&] {
            return FrameLeft <= FileLeft ? N(FrameLeft) + " are left in the frame"
                                         : N(FileLeft) + " are left in the file";
        };
        const int64_t Room = std::min(FrameLeft, FileLeft);
        if (Room < FliChunkHeaderSize)
            return Fault(" has no room for its 6-byte header: " + Left());
        TFliChunkHeader Chunk;
        ReadChunkHeader(Position, Chunk);
        if (Chunk.Size < FliChunkHeaderSize)
            return Fault(" claims " + N(Chunk.Size) + " bytes, less than its own 6-byte header");
        if (Chunk.Size > Room)
            return Fault(" claims " + N(Chunk.Size) + " bytes but " + Left());
        Tally(Frame, Chunk.ChunkType);
        Position += Chunk.Size;
        FrameLeft -= Chunk.Size;
        FileLeft -= Chunk.Size;
    }
    return std::nullopt;
}

void TWalker::ReadChunkHeader(int64_t At, TFliChunkHeader& Chunk)
{
    uint8_t Bytes[FliChunkHeaderSize];
    FWindow.Read(At, Bytes);
    Chunk.Read(Bytes);
}

void TWalker::Tally(TFliFrameInfo& Frame, uint16_t ChunkType)
{
    uint32_t& At = TallyAt(ChunkType);
    if (At == 0) {
        Frame.Chunks.push_back({ChunkType, 0});
        At = static_cast<uint32_t>(Frame.Chunks.size());
    }
    ++Frame.Chunks[At - 1].Count;
    if (ChunkType == COLOR_256 || ChunkType == COLOR_64)
        Frame.PaletteChanges = true;
}

void TWalker::Note(TFliFrameInfo& Frame, TFault Fault)
{
    if (!FWalk.FirstDamage)
        FWalk.FirstDamage = TFliFirstDamage{Frame.Number, Fault.Offset, Fault.Text};
    if (Frame.Damage.empty()) {
        Frame.Damage = std::move(Fault.Text);
        Frame.DamageOffset = Fault.Offset;
    }
}

void TWalker::Keep(TFliFrameInfo Frame, int64_t End)
{
    FWalk.Frames.push_back(std::move(Frame));
    FLastEnd = std::min(End, FWalk.FileSize);
}

}  // namespace

TFliFrameKind TFliFrameInfo::Kind() const
{
    if (Damaged())
        return TFliFrameKind::Damaged;
    if (ChunkCount(BYTE_RUN) + ChunkCount(FLI_COPY) + ChunkCount(BLACK) > 0)
        return TFliFrameKind::WholePicture;
    if (PaletteChanges)
        return TFliFrameKind::PaletteChange;
    if (ChunkCount(DELTA_FLI) + ChunkCount(DELTA_FLC) > 0)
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

uint32_t TFliFileWalk::DamagedFrames() const
{
    return static_cast<uint32_t>(
        std::count_if(Frames.begin(), Frames.end(), [](const TFliFrameInfo& Frame) { return Frame.Damaged(); }));
}

TFliFileWalk WalkFliFile(TStream& Stream, std::stop_token Stop)
{
    TFliFileWalk Walk;
    Walk.FileSize = Stream.Size();
    if (Walk.FileSize < FliHeaderSize) {
        Walk.Status = TFliFileStatus::Unreadable;
        Walk.Problem = "Shorter than a file header (" + N(Walk.FileSize) + " of 128 bytes)";
        return Walk;
    }
    uint8_t Bytes[FliHeaderSize];
    Stream.Seek(0, TSeekOrigin::Beginning);
    Stream.ReadBuffer(Bytes, sizeof Bytes);
    Walk.Header.Read(Bytes);
    if (Walk.Header.Magic != FliMagic && Walk.Header.Magic != FlcMagic) {
        Walk.Status = TFliFileStatus::Unreadable;
        Walk.Problem = "Not an FLI or FLC file (its magic number is " + Hex4(Walk.Header.Magic) + ")";
        return Walk;
    }
    TWalker(Stream, Walk, std::move(Stop)).Run();
    Walk.Problem = PictureSizeProblem(Walk.Header.Width, Walk.Header.Height);
    Walk.Status = !Walk.Problem.empty() ? TFliFileStatus::Unshowable
                  : Walk.FirstDamage    ? TFliFileStatus::Damaged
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
        default: return "";
    }
}

const char* FrameKindName(TFliFrameKind Kind)
{
    switch (Kind) {
        case TFliFrameKind::WholePicture: return "whole_picture";
        case TFliFrameKind::Delta: return "delta";
        case TFliFrameKind::PaletteChange: return "palette_change";
        case TFliFrameKind::Empty: return "empty";
        case TFliFrameKind::Damaged: return "damaged";
    }
    return "";
}

std::string GroupedNumber(int64_t Value)
{
    const bool Negative = Value < 0;
    // Through the unsigned type, so that the most negative value has a magnitude.
    uint64_t Magnitude = Negative ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
    std::string Digits;
    int Count = 0;
    do {
        if (Count > 0 && Count % 3 == 0)
            Digits += ',';
        Digits += static_cast<char>('0' + Magnitude % 10);
        Magnitude /= 10;
        ++Count;
    } while (Magnitude > 0);
    if (Negative)
        Digits += '-';
    return std::string(Digits.rbegin(), Digits.rend());
}
