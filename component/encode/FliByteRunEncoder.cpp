#include "FliChunkEncoders.h"
#include "FliPacketSplit.h"

#include <algorithm>

namespace {

// A run: a positive count and the value; a literal: a negative count and
// the bytes.
void EncodeRow(const uint8_t* Row, int Width, TFliBytes& Data)
{
    const size_t CountAt = Data.size();
    Data.push_back(0);
    const std::vector<TFliPacket>& Packets = SplitIntoPackets(Row, Width, TFliPacketCosts{1, 1});
    for (const TFliPacket& Packet : Packets) {
        Data.push_back(static_cast<uint8_t>(Packet.IsRun ? Packet.Units : -Packet.Units));
        if (Packet.IsRun)
            Data.push_back(Row[Packet.First]);
        else
            Data.insert(Data.end(), Row + Packet.First, Row + Packet.First + Packet.Units);
    }
    // Readers go by the row's width; the count is for the old ones that
    // look at it, and a byte holds no more.
    Data[CountAt] = static_cast<uint8_t>(std::min<size_t>(Packets.size(), 255));
}

}  // namespace

void EncodeByteRun(const uint8_t* Page, int Width, int Height, TFliBytes& Data)
{
    for (int Y = 0; Y < Height; ++Y)
        EncodeRow(Page + size_t(Y) * size_t(Width), Width, Data);
}
