/*
 * Turns each kind of damage into a sentence for the user, returned with the frame number and a
 * byte offset. The functions keep no state and read nothing from the file: they trust the
 * positions and sizes the caller passes in.
 */
#include "FliDamage.h"

#include "FliFileLayout.h"

namespace {

std::string Frame(uint16_t FrameNo)
{
    return "Frame " + std::to_string(FrameNo);
}

std::string Byte(int64_t Offset)
{
    return "byte " + std::to_string(Offset);
}

}  // namespace

TFliDamage DamagedChunk(uint16_t FrameNo, int64_t Offset)
{
    return {FrameNo, Offset,
            Frame(FrameNo) + " is damaged at " + Byte(Offset) +
                ": its chunks do not fit in the frame from there on. The frame shows only what its chunks "
                "before that byte draw."};
}

TFliDamage ImpossibleFrameSize(uint16_t FrameNo, int64_t Offset, int32_t Size)
{
    // The file's size is not known here, so every size not below the header's is worded as running
    // past the end. A size of 10, or a negative one, is quoted as it stands.
    const std::string Why = Size < FliFrameHeaderSize ? "gives it a size of " + std::to_string(Size) + " bytes"
                                                      : "gives it a size that runs past the end of the file";
    return {FrameNo, Offset,
            Frame(FrameNo) + " is damaged: its header at " + Byte(Offset) + " " + Why +
                ". The frame is left out, and the picture before it stays."};
}

TFliDamage SkippedBytes(uint16_t FrameNo, int64_t From, int64_t To)
{
    // To is the first byte after the gap: From 100 and To 120 give "bytes 100 to 119".
    return {FrameNo, From,
            "The file is damaged before frame " + std::to_string(FrameNo) + ": bytes " + std::to_string(From) +
                " to " + std::to_string(To - 1) + " are no frame and were passed over."};
}

TFliDamage NoFrameAfter(uint16_t FrameNo, int64_t Offset)
{
    return {FrameNo, Offset,
            Frame(FrameNo) + " cannot be read: the file is damaged from " + Byte(Offset) +
                " on, and no frame follows."};
}

TFliDamage FileEndsIn(uint16_t FrameNo, int64_t FrameStart, int64_t FileSize)
{
    // With a file of 1000 bytes, a frame due at 1000 has no byte at all, while one starting at 990
    // is cut short.
    const std::string Where = FrameStart >= FileSize
                                  ? ", where the frame should start."
                                  : ", inside the frame, which starts at " + Byte(FrameStart) + ".";
    return {FrameNo, FileSize, Frame(FrameNo) + " cannot be read: the file ends at " + Byte(FileSize) + Where};
}
