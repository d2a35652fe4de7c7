#pragma once
// What an animation file holds, found by reading it once, headers only: the
// file header, every frame with where it lies, how large it is and which
// chunks it carries, a prefix frame, a ring frame, bytes after the last
// frame, and the damage met on the way.
//
// The walk follows the frames as the player reads them, and describes
// damage as the player treats it: a damaged chunk (smaller than its own
// header, or larger than what is left of its frame) ends that frame, and
// reading goes on at the frame's own end; a frame header of the frame type
// with an impossible size (below 16, or beyond the end of the file) uses up
// its frame number, and the next frame is then looked for from just past
// that header's type; bytes where a frame header should be but is not are
// skipped by looking for the next frame header from one byte after their
// start, and the frame found there takes the number. Each read is bounded
// by the file, and the work by the file's size: a header may claim 65535
// frames or sizes that overflow, and nothing beyond the file is read.

#include "FliFinding.h"
#include "FliHeaderDetails.h"
#include "Stream.h"

#include <cstdint>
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
    // What is wrong with the frame, in plain words, and where it lies; empty
    // when nothing is.
    std::string Damage;
    int64_t DamageOffset = 0;
    // Whether the frame sets colours: it has a palette chunk, or, once its
    // frame has been decoded, the colours after it differ from those before.
    bool PaletteChanges = false;

    // Damage in the frame's structure or inside its chunks' data.
    bool Damaged() const { return !Damage.empty() || !DataFindings.empty(); }
    TFliFrameKind Kind() const;
    uint32_t ChunkCount(uint16_t ChunkType) const;
};

struct TFliPrefixFrame {
    int64_t Offset = 0;
    int32_t Size = 0;
    uint32_t BeforeFrame = 0;
};

// The first damage in the file: which frame it costs, where it lies, and
// what is wrong.
struct TFliFirstDamage {
    uint32_t Frame = 0;
    int64_t Offset = 0;
    std::string Text;
};

enum class TFliFileStatus : uint8_t { Sound, Damaged, Unreadable, Unshowable };

struct TFliFileWalk {
    // Unreadable: shorter than a header, or neither FLI nor FLC; Problem
    // says which. Unshowable: walked, but its picture is one the player
    // refuses (too large, or empty); Problem says so in the player's words.
    TFliFileStatus Status = TFliFileStatus::Sound;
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
    std::optional<TFliFirstDamage> FirstDamage;
    // Whether the frames were decoded to count their changed pixels, and,
    // when that was asked for but not done for every frame, why not.
    bool PixelsCounted = false;
    std::string PixelsNote;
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
// "whole_picture", "delta", "palette_change", "empty", "damaged".
const char* FrameKindName(TFliFrameKind Kind);
// 81204 as "81,204".
std::string GroupedNumber(int64_t Value);
