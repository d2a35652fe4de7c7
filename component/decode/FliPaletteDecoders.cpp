// The palette chunks, COLOR_256 and COLOR_64. The colour index wraps past
// 255 by the format's own rule, so only data that ends inside the packets
// is noted.

#include "FliChunkDecoders.h"

namespace FliDecoders {

namespace {

// The data ended inside packet Whole of Packets (-1 and 0: before the count).
TPaletteEntrySet EndsEarly(TPaletteEntrySet Written, TChunkFinding* Finding, int64_t Packets, int64_t Whole)
{
    if (Finding)
        Finding->Note(TFliFindingKind::DataEndsEarly, -1, Packets, Whole);
    return Written;
}

}  // namespace

TPaletteEntrySet ColorPackets(TChunkReader Data, PALETTEENTRY (&Entries)[256], unsigned Shift,
                              TChunkFinding* Finding)
{
    TPaletteEntrySet Written;
    uint16_t Packets = 0;
    if (!Data.Word(Packets))  // an empty chunk changes nothing
        return Data.Remaining() > 0 ? EndsEarly(Written, Finding, 0, 0) : Written;
    // The colour index is 8 bits wide: skips and colours wrap past 255 to 0.
    uint8_t Index = 0;
    for (uint32_t Packet = 0; Packet < Packets; ++Packet) {
        uint8_t Skip = 0;
        uint8_t Count = 0;
        if (!Data.Byte(Skip) || !Data.Byte(Count))
            return EndsEarly(Written, Finding, Packets, Packet);
        Index = static_cast<uint8_t>(Index + Skip);
        const unsigned Colours = Count == 0 ? 256 : Count;
        for (unsigned Colour = 0; Colour < Colours; ++Colour, ++Index) {
            const uint8_t* Rgb = Data.Take(3);
            if (!Rgb)
                return EndsEarly(Written, Finding, Packets, Packet);
            PALETTEENTRY& Entry = Entries[Index];
            Entry.peRed = static_cast<uint8_t>(Rgb[0] << Shift);
            Entry.peGreen = static_cast<uint8_t>(Rgb[1] << Shift);
            Entry.peBlue = static_cast<uint8_t>(Rgb[2] << Shift);
            Written.set(Index);
        }
    }
    return Written;
}

}  // namespace FliDecoders
