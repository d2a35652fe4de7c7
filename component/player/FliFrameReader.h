#pragma once
// The player's reading part: one animation file read frame by frame through
// the frame cursor, each chunk's data handed to its decoder, onto a page of
// 8-bit colour indices and a palette block, or a page of 16-bit colours; the
// seek index keeps snapshots of both on the way and gives them back for a
// seek.
//
// It knows nothing of time, of showing or of the player's state: it reads
// the frame after the one on the page (after the last, frame 1 again) or
// goes back to frame 1, and says what it found wrong. Ownership: the header,
// the palette block and the seek index's settings live as long as the
// reader; the stream, the cursor, the chunk buffer and the page exist from
// Open to Close.

#include "FliChangedRows.h"
#include "FliChunkFinding.h"
#include "FliFileLayout.h"
#include "FliFinding.h"
#include "FliFrameCursor.h"
#include "FliPageView.h"
#include "FliSeekIndex.h"
#include "Stream.h"
#include "UniDIB.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

class TFliFrameReader {
public:
    TFliFrameReader();
    ~TFliFrameReader();
    TFliFrameReader(const TFliFrameReader&) = delete;
    TFliFrameReader& operator=(const TFliFrameReader&) = delete;

    // Takes the file Stream holds and reads its header, which stays after
    // Close. Raises the stream's errors, EFliPictureSize for a picture too
    // large or empty and EFliPixelFormat for pixels of an unknown depth; the
    // reader is not ready then, and Close frees it.
    void Open(std::unique_ptr<TStream> Stream);
    // Makes the page (cleared to 0), the chunk buffer, the cursor and the
    // seek index for the picture opened, before frame 1; false where the
    // page's memory cannot be had.
    bool Prepare();
    void Close();
    bool IsOpen() const { return FStream != nullptr; }
    const TFliHeader& Header() const { return FHeader; }

    // The frame on the page: 0 before frame 1.
    uint16_t DecodedFrame() const { return FDecodedFrame; }
    // Reads the next frame onto the page and the palette block: frame 1
    // after the last one. Damage costs the damaged frame only: the frame
    // keeps its number and is shown as far as it is sound. Raises
    // EFliFileEnds where the file ends before a frame header, EFliDamaged
    // where damage is followed by no frame, and the stream's errors.
    void ReadNextFrame();
    // Back before frame 1: the next read is frame 1, from the file's start.
    void Rewind();
    // Goes on from the seek index's snapshot nearest before FrameNo, where
    // that is nearer than the frame on the page; false where none is.
    bool GoOnFromSnapshot(uint16_t FrameNo);

    // What reading the last frame found wrong in it: in its frame structure
    // and in its chunks' data; empty for a sound frame.
    const std::vector<TFliFinding>& FrameFindings() const { return FFrameFindings; }
    // The first of those that cost the frame a part (clipped data does
    // not), or nullptr.
    const TFliFinding* FrameDamage() const;

    // PageWidth x PageHeight pixels of PixelBytes bytes each (a 16-bit
    // pixel a little-endian word), rows top-down with no padding.
    const uint8_t* Page() const { return FPage.get(); }
    unsigned PixelBytes() const { return ::PixelBytes(FPixelFormat); }
    size_t PageBytes() const { return size_t(FPageWidth) * FPageHeight * PixelBytes(); }
    TFliPixelFormat PixelFormat() const { return FPixelFormat; }
    uint16_t PageWidth() const { return FPageWidth; }
    uint16_t PageHeight() const { return FPageHeight; }
    // What of the page has changed since whoever shows it last took it, in
    // bytes: on a page of 16-bit pixels, two columns a pixel.
    TChangedRows& ChangedRows() { return FChangedRows; }
    const TPaletteBlock& PaletteBlock() const { return FPaletteBlock; }
    // Whether the palette block has changed since the last call: a palette
    // chunk or a snapshot's palette waits for the frame it belongs to.
    bool TakePaletteChange();

    TFliSeekIndex& SeekIndex() { return FSeekIndex; }
    const TFliSeekIndex& SeekIndex() const { return FSeekIndex; }

    // The reading's buffers and progress, for tests.
    int32_t ChunkBufferSize() const { return FChunkBufferSize; }
    uint32_t FirstFrameOffset() const { return FFirstFrameOffset; }
    int64_t StreamPosition() const { return FStream ? FStream->Position() : -1; }

private:
    [[noreturn]] static void NoFrame(const TFliFinding& Why);
    void ReadChunks();
    void ReadChunkData();
    void NoteDamage();
    void OfferSnapshot();
    void RestoreSnapshot(const TFliSnapshot& Snapshot);

    // The decoders, one a chunk type, and what they found.
    void DecodeChunk();
    void DecodeDeltaFlc();
    void DecodeDeltaFli();
    void DecodeBlack();
    void DecodeByteRun();
    void DecodeCopy();
    // Both colour chunks: packets of palette entries, each component shifted
    // left by Shift (2 for 64 levels).
    void DecodeColorPackets(unsigned Shift);
    // Every chunk of a page of 16-bit pixels.
    void DecodeHiColourChunk();
    // The page as bytes, for the decoders: what they write marks
    // FChangedRows, what they clip is noted in Finding.
    TPageView PageView(TChunkFinding* Finding = nullptr);
    // A chunk decoder's finding, placed at the chunk just decoded.
    void NoteChunkFinding(const TChunkFinding& Found);

    TFliHeader FHeader{};
    std::unique_ptr<TStream> FStream;
    // Where the frames lie, found in the file as opened; its findings go to
    // FFrameFindings.
    std::unique_ptr<TFliFrameCursor> FCursor;
    std::vector<TFliFinding> FFrameFindings;
    std::unique_ptr<uint8_t[]> FChunkBuffer;
    int32_t FChunkBufferSize = 0;
    // The chunk being decoded, as the file holds it, and its data: in the
    // chunk buffer, or in place where the stream holds the file in memory.
    TFliChunkHeader FChunkHeader{};
    const uint8_t* FChunkData = nullptr;
    uint32_t FFirstFrameOffset = 0;
    uint16_t FDecodedFrame = 0;
    TFliPixelFormat FPixelFormat = TFliPixelFormat::Indexed;
    uint16_t FPageWidth = 0;
    uint16_t FPageHeight = 0;
    // Zeroed memory the system commits only as frames write to it.
    struct TFreePage {
        void operator()(uint8_t* Page) const noexcept { std::free(Page); }
    };
    std::unique_ptr<uint8_t[], TFreePage> FPage;
    TChangedRows FChangedRows;
    TPaletteBlock FPaletteBlock{};
    bool FPaletteChanged = false;
    TFliSeekIndex FSeekIndex;
};
