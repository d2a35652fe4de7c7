#pragma once
// Cuts a stretch of the page into packets: runs of one repeated unit and
// literals, so that the packets take the fewest bytes. A unit is a pixel,
// or a pair of pixels for DELTA_FLC. The same cut serves BYTE_RUN and both
// line deltas; only what a packet costs differs.

#include <cstdint>
#include <vector>

struct TFliPacketCosts {
    int Unit = 1;    // bytes in a unit
    int Header = 1;  // bytes a packet costs before its data
};

// Units in one packet at most: the count is a signed byte, and 127 fits
// both signs.
constexpr int FliPacketMaxUnits = 127;

struct TFliPacket {
    bool IsRun = false;
    int First = 0;  // the first unit
    int Units = 0;
};

// The packets for Units[0, Count), in order. A run costs a header and one
// unit, a literal a header and its units. The result is valid until the
// next call on the same thread.
const std::vector<TFliPacket>& SplitIntoPackets(const uint8_t* Units, int Count, const TFliPacketCosts& Costs);
