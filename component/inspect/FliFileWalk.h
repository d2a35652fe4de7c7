#pragma once
// What an animation file holds, found by reading it once, headers only: the
// file header, every frame with where it lies, how large it is and which
// chunks it carries, a prefix frame, a ring frame, bytes after the last
// frame, and the damage met on the way.
//
// The walk finds the frames through the frame cursor, as the player does, so
// it numbers them as the player does and finds the same damage. Each read is
// bounded by the file, and the work by the file's size: a header may claim
// 65535 frames or sizes that overflow, and nothing beyond the file is read.

#include "FliFinding.h"
#include "FliFrameCursor.h"
#include "FliHeaderDetails.h"
#include "Stream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// What a frame holds, for a glance (a timeline's colours): damaged before
// all, then a chunk that draws the whole page, then a change of colours,
// then changes to the page; a frame with none of these is empty.
enum class TFliFrameKind : uint8_t { WholePicture, Delta, PaletteChange, Empty, Damaged };

// How many chunks of one type a frame holds.
struct TFliChunkTally {
    uint16_t ChunkType = 0;
    uint32_t Count = 0;
};

// A frame's damage in its structure, kept apart from the frame's record:
// few frames have any, and a walk keeps a record for every frame (a finding
// in each would be most of a record). Reads as the finding, empty where
// there is none.
class TFliFrameDamage {
public:
    TFliFrameDamage() = default;
    TFliFrameDamage(const TFliFrameDamage& Other) { *this = Other; }
    TFliFrameDamage(TFliFrameDamage&&) noexcept = default;
    TFliFrameDamage& operator=(const TFliFrameDamage& Other) { return *this = Other.Finding(); }
    TFliFrameDamage& operator=(TFliFrameDamage&&) noexcept = default;
    TFliFrameDamage& operator=(const TFliFinding& Found)
    {
        FFound = Found ? std::make_unique<TFliFinding>(Found) : nullptr;
        return *this;
    }

    explicit operator bool() const { return FFound != nullptr; }
    const TFliFinding& Finding() const;
    operator const TFliFinding&() const { return Finding(); }
    const TFliFinding* operator->() const { return &Finding(); }

private:
    std::unique_ptr<TFliFinding> FFound;
};

// (The fields are ordered so that no padding lies between them: a walk
// keeps one of these for every frame of the file.)
struct TFliFrameInfo {
    uint32_t Number = 0;  // as the player counts it, from 1
    int32_t Size = 0;     // as stored: the whole frame, its header included
    int64_t Offset = 0;   // of the frame header
    // The chunks read whole, by type, in the order each type first appears.
    std::vector<TFliChunkTally> Chunks;
    // What the decoders clipped or ran short of in the frame's chunk data,
    // a finding per chunk, once the frame has been decoded (CheckFrameData).
    std::vector<TFliFinding> DataFindings;
    // Pixels whose colour index differs from the frame before (frame 1:
    // from a page of index 0); known once the frame has been decoded.
    std::optional<uint64_t> ChangedPixels;
    // The first thing wrong in the frame's structure; empty when nothing is.
    TFliFrameDamage Damage;
    // Whether the frame sets colours: it has a palette chunk, or, once its
    // frame has been decoded, the colours after it differ from those before.
    bool PaletteChanges = false;

    // Damage in the frame's structure or inside its chunks' data.
    bool Damaged() const { return bool(Damage) || !DataFindings.empty(); }
    TFliFrameKind Kind() const;
    uint32_t ChunkCount(uint16_t ChunkType) const;
};

// Why frames were left without a count of their changed pixels.
struct TFliPixelsGap {
    enum class TReason : uint8_t {
        None,         // every frame counted, or no count asked for
        Damaged,      // frame Frame is damaged
        Missing,      // frame Frame is not in the file
        FirstFrame,   // frame 1 is damaged or missing
        TooCostly,    // decoding the file would take too long
        Unshowable,   // the player refuses the picture
        Undecodable,  // frame Frame could not be decoded; Error says why
    };
    TReason Reason = TReason::None;
    uint32_t Counted = 0;  // frames counted before the gap
    uint32_t Frame = 0;
    std::string Error;     // the error's own text (such as "Stream read error")

    explicit operator bool() const { return Reason != TReason::None; }
};

enum class TFliFileStatus : uint8_t { Sound, Damaged, Unreadable, Unshowable };

struct TFliFileWalk {
    // Unreadable: shorter than a header, or neither FLI nor FLC (Check says
    // which), or not to be opened at all. Unshowable: walked, but its
    // picture is one the player refuses (too large, or empty).
    TFliFileStatus Status = TFliFileStatus::Sound;
    TFliFileCheck Check = TFliFileCheck::Flic;
    // What the program tells of an unreadable or unshowable file, in its
    // words; the walk leaves it empty.
    std::string Problem;
    int64_t FileSize = 0;
    TFliHeaderDetails Header;
    // Every frame found, in file order; the ring frame, when there is one,
    // is the last.
    std::vector<TFliFrameInfo> Frames;
    // The frames of the animation: all found but the ring frame.
    uint32_t FramesFound = 0;
    // A single frame found after the frames the header declares: the frame
    // that leads from the last frame back to the first.
    bool HasRingFrame = false;
    std::vector<TFliPrefixFrame> PrefixFrames;
    int64_t BytesAfterLastFrame = 0;
    // Everything found wrong in the frame structure, in file order, also of
    // a frame that could not be read; and the first of them.
    std::vector<TFliFinding> Findings;
    std::optional<TFliFinding> FirstDamage;
    // Whether the frames were decoded to count their changed pixels, and,
    // when that was asked for but not done for every frame, why not.
    bool PixelsCounted = false;
    TFliPixelsGap PixelsGap;
    // Whether the frames' data was decoded to find damage inside chunks,
    // and how many frames of the animation that reached (all of them, but
    // where the file's structure or cost stopped it).
    bool DataChecked = false;
    uint32_t FramesChecked = 0;
    // The walk was told to stop before its end: what it holds is a part of
    // the file only.
    bool Stopped = false;

    uint32_t DamagedFrames() const;
    const TFliFrameInfo* RingFrame() const { return HasRingFrame ? &Frames.back() : nullptr; }
};

// Walks the animation in Stream from its start. Raises only what the stream
// raises when the file changes under the walk. Stop is asked before each
// frame: a walk whose findings nobody wants any more (the file was closed)
// ends there, marked Stopped, instead of reading the rest of a large file.
TFliFileWalk WalkFliFile(TStream& Stream, std::stop_token Stop = {});

// "COLOR_256", "DELTA_FLC", ... for the chunk types the player decodes; ""
// for the types it skips.
const char* ChunkTypeName(uint16_t ChunkType);
