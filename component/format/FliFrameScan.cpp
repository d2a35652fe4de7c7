#include "FliFrameScan.h"

#include "FliFileLayout.h"

#include <algorithm>

namespace {

constexpr uint8_t PairLow = FrameTypeFrame & 0xFF;
constexpr uint8_t PairHigh = FrameTypeFrame >> 8;
constexpr int64_t FrameTypeOffset = 4;  // of the frame type in a frame header

}  // namespace

bool SeekNextFrameHeader(TStream& Stream, int64_t From, int64_t End)
{
    uint8_t Block[4096];
    // The frame type's pair lies from From + 4 on, and no later than where
    // a header holding it still ends by End.
    int64_t Start = From + FrameTypeOffset;
    const int64_t PairEnd = End - (FliFrameHeaderSize - FrameTypeOffset) + 2;
    while (PairEnd - Start >= 2) {
        const int64_t Count = std::min<int64_t>(sizeof Block, PairEnd - Start);
        Stream.Seek(Start, TSeekOrigin::Beginning);
        Stream.ReadBuffer(Block, Count);
        for (int64_t Index = 0; Index + 1 < Count; ++Index) {
            if (Block[Index] == PairLow && Block[Index + 1] == PairHigh) {
                Stream.Seek(Start + Index - FrameTypeOffset, TSeekOrigin::Beginning);
                return true;
            }
        }
        // The last byte of a block may start a pair that the next completes.
        Start += Count - 1;
    }
    return false;
}
