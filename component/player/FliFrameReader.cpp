// Reading the animation frame by frame: the file opened and its header
// checked, the next frame's header and chunks as the frame cursor finds
// them, each chunk's data (in place where the stream holds the file in
// memory, else in the chunk buffer) through the decoders.

#include "FliFrameReader.h"

#include "Exceptions.h"
#include "FliDamage.h"

#include <algorithm>
#include <climits>
#include <new>

namespace {

constexpr int32_t InitialChunkBufferSize = 60000;
// Spare bytes of a new chunk buffer beyond the chunk that needed it, so that
// a file allocates again only for a chunk larger than any before it.
constexpr int64_t ChunkBufferSpare = 1000;

}  // namespace

TFliFrameReader::TFliFrameReader() = default;
TFliFrameReader::~TFliFrameReader() = default;

void TFliFrameReader::Open(std::unique_ptr<TStream> Stream)
{
    Close();
    FStream = std::move(Stream);
    FStream->Seek(0, TSeekOrigin::Beginning);
    uint8_t Bytes[FliHeaderSize];
    FStream->ReadBuffer(Bytes, sizeof Bytes);
    FHeader.Read(Bytes);
    if (PictureSizeCheck(FHeader.Width, FHeader.Height) != TFliPictureSize::Fits)
        throw EFliPictureSize(FHeader.Width, FHeader.Height);
    FPixelFormat = FHeader.PixelFormat();
    if (FPixelFormat == TFliPixelFormat::Unknown)
        throw EFliPixelFormat(FHeader.Magic, FHeader.Depth());
    FFirstFrameOffset = static_cast<uint32_t>(FStream->Position());
}

bool TFliFrameReader::Prepare()
{
    // The page starts cleared to 0, as a new surface does, so a first frame
    // that does not cover all of it shows nothing left over in memory. It is
    // zeroed memory that the system fills in only where frames write: a
    // large picture that little of the file draws on costs little.
    FPageWidth = FHeader.Width;
    FPageHeight = FHeader.Height;
    FPage.reset(static_cast<uint8_t*>(std::calloc(std::max<size_t>(PageBytes(), 1), 1)));
    if (!FPage)
        return false;
    FChangedRows.Reset(static_cast<uint16_t>(FPageWidth * PixelBytes()), FPageHeight);
    FChunkBuffer = std::make_unique<uint8_t[]>(InitialChunkBufferSize);
    FChunkBufferSize = InitialChunkBufferSize;
    const int64_t FileSize = FStream->Size();
    FCursor = std::make_unique<TFliFrameCursor>(*FStream, FileSize, TFliCursorReads::InOrder, FFrameFindings);
    FSeekIndex.Open(FHeader.Frames, FFirstFrameOffset, FileSize, PageBytes(),
                    FPixelFormat != TFliPixelFormat::Indexed);
    FDecodedFrame = 0;
    return true;
}

void TFliFrameReader::Close()
{
    FCursor.reset();
    FStream.reset();
    FChunkBuffer.reset();
    FChunkBufferSize = 0;
    FChunkData = nullptr;
    FPage.reset();
    // A palette read ahead belongs to a frame that will never be shown.
    FPaletteChanged = false;
    FSeekIndex.Clear();
    FFirstFrameOffset = 0;
    FDecodedFrame = 0;
}

void TFliFrameReader::Rewind()
{
    FCursor->Rewind();
    FDecodedFrame = 0;
}

void TFliFrameReader::ReadNextFrame()
{
    if (FDecodedFrame >= FHeader.Frames)
        Rewind();
    ++FDecodedFrame;
    if (FDecodedFrame == 1)
        FSeekIndex.BeginPass();
    FFrameFindings.clear();
    const TFliFrameFound Found = FCursor->NextFrame(FDecodedFrame);
    if (Found == TFliFrameFound::None)
        NoFrame(FFrameFindings.back());
    if (Found == TFliFrameFound::Frame)
        ReadChunks();
    // The stream stands where the next frame starts, as after a restore
    // from the seek index.
    FStream->Seek(FCursor->Place().Position, TSeekOrigin::Beginning);
    NoteDamage();
    OfferSnapshot();
}

[[noreturn]] void TFliFrameReader::NoFrame(const TFliFinding& Why)
{
    if (Why.Kind == TFliFindingKind::FileEnds)
        throw EFliFileEnds(Why);
    throw EFliDamaged(Why);
}

void TFliFrameReader::ReadChunks()
{
    while (FCursor->NextChunk()) {
        FChunkHeader = FCursor->ChunkHeader();
        ReadChunkData();
        DecodeChunk();
        // Data read in place may have turned to zeros under the decoder
        // when the file shrank: that is a read error, like any other.
        if (FChunkData != FChunkBuffer.get() && !FStream->InPlaceIntact())
            throw EReadError();
    }
}

void TFliFrameReader::ReadChunkData()
{
    const int32_t DataSize = FChunkHeader.Size - FliChunkHeaderSize;
    FChunkData = FStream->ReadInPlace(DataSize);
    if (FChunkData)
        return;
    if (DataSize >= FChunkBufferSize) {
        // A chunk the file cannot hold fails before its buffer is allocated.
        // (Asked only here: the size of a file costs a system call, and a
        // read into the buffer in hand fails by itself at the file's end.)
        if (DataSize > FStream->Size() - FStream->Position())
            throw EReadError();
        FChunkBuffer.reset();
        FChunkBufferSize = 0;
        const int64_t NewSize = std::min<int64_t>(int64_t(DataSize) + ChunkBufferSpare, INT32_MAX);
        FChunkBuffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(NewSize)]);
        if (!FChunkBuffer)
            throw EOutOfMemory("Out of memory");
        FChunkBufferSize = static_cast<int32_t>(NewSize);
    }
    FStream->ReadBuffer(FChunkBuffer.get(), DataSize);
    FChunkData = FChunkBuffer.get();
}

const TFliFinding* TFliFrameReader::FrameDamage() const
{
    const auto Damage = std::find_if(FFrameFindings.begin(), FFrameFindings.end(),
                                     [](const TFliFinding& Finding) { return !IsInChunkFinding(Finding.Kind); });
    return Damage == FFrameFindings.end() ? nullptr : &*Damage;
}

void TFliFrameReader::NoteDamage()
{
    if (FrameDamage())
        FSeekIndex.PassDamaged();
}

bool TFliFrameReader::TakePaletteChange()
{
    const bool Changed = FPaletteChanged;
    FPaletteChanged = false;
    return Changed;
}
