#pragma once
// What the tests read of a player's inner state, which no host has any use
// for: the frame read ahead and the frame painted, the reading's progress
// and buffers, and when the next frame is due.

#include "FliPlayerTimer.h"

#include <cstdint>

struct TFliPlayerProbe {
    static uint16_t DecodedFrame(const TFliPlayerTimer& Player) { return Player.FReader.DecodedFrame(); }
    static uint16_t PaintedFrame(const TFliPlayerTimer& Player) { return Player.FPaintedFrame; }
    static bool NeedDecode(const TFliPlayerTimer& Player) { return Player.FNeedDecode; }
    static uint32_t DueTick(const TFliPlayerTimer& Player) { return Player.FDueTick; }
    static int32_t ChunkBufferSize(const TFliPlayerTimer& Player) { return Player.FReader.ChunkBufferSize(); }
    static uint32_t FirstFrameOffset(const TFliPlayerTimer& Player) { return Player.FReader.FirstFrameOffset(); }
    static uint16_t PageWidth(const TFliPlayerTimer& Player) { return Player.FReader.PageWidth(); }
    static uint16_t PageHeight(const TFliPlayerTimer& Player) { return Player.FReader.PageHeight(); }
    static int64_t StreamPosition(const TFliPlayerTimer& Player) { return Player.FReader.StreamPosition(); }
};
