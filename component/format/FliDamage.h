#pragma once
// Damage the frame reader meets in a file, in the words the user is told.
//
// Damage that costs one frame is recorded and playback goes on past it;
// damage after which no frame can be found ends playback with EFliDamaged,
// which reaches the caller like a read error.

#include "Exceptions.h"

#include <cstdint>
#include <string>
#include <utility>

struct TFliDamage {
    uint16_t FrameNo = 0;  // the frame it concerns; 0 when there was none
    int64_t Offset = 0;    // the byte of the file where it begins
    std::string Text;      // what the user is told

    explicit operator bool() const { return FrameNo != 0; }
};

class EFliDamaged : public Exception {
public:
    explicit EFliDamaged(const TFliDamage& Damage) : Exception(Damage.Text) {}
};

// A chunk whose size cannot be right ends its frame's decoding.
TFliDamage DamagedChunk(uint16_t FrameNo, int64_t Offset);
// A frame header whose size cannot be right: smaller than the header, or
// running past the end of the file. The frame is left out.
TFliDamage ImpossibleFrameSize(uint16_t FrameNo, int64_t Offset, int32_t Size);
// Bytes that are no frame, passed over on the way to the frame FrameNo.
TFliDamage SkippedBytes(uint16_t FrameNo, int64_t From, int64_t To);
// Damage with no frame after it: frame FrameNo cannot be read.
TFliDamage NoFrameAfter(uint16_t FrameNo, int64_t Offset);
// The file ends at FileSize before frame FrameNo, which starts at
// FrameStart, does (or where it should start).
TFliDamage FileEndsIn(uint16_t FrameNo, int64_t FrameStart, int64_t FileSize);

// A read past the end of the file. Shown as ever, it is the stream's read
// error; a reader that says where the file ends finds that in Damage().
class EFliFileEnds : public EReadError {
public:
    explicit EFliFileEnds(TFliDamage Damage) : FDamage(std::move(Damage)) {}
    const TFliDamage& Damage() const { return FDamage; }

private:
    TFliDamage FDamage;
};
