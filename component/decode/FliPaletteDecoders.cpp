// The palette chunks, COLOR_256 and COLOR_64.

#include "FliChunkDecoders.h"

namespace FliDecoders {

TPaletteEntrySet ColorPackets(TChunkReader Data, PALETTEENTRY (&Entries)[256], unsigned Shift)
{
    TPaletteEntrySet Written;
    uint16_t Packets = 0;
    if (!Data.Word(Packets))
        return Written;
    // The colour index is 8 bits wide: skips and colours wrap past 255 to 0.
    uint8_t Index = 0;
    for (uint32_t Packet = 0; Packet < Packets; ++Packet) {
        uint8_t Skip = 0;
        uint8_t Count = 0;
        if (!Data.Byte(Skip) || !Data.Byte(Count))
            return Written;
        Index = static_cast<uint8_t>(Index + Skip);
        const unsigned Colours = Count == 0 ? 256 : Count;
        for (unsigned Colour = 0; Colour < Colours; ++Colour, ++Index) {
            const uint8_t* Rgb = Data.Take(3);
            if (!Rgb)
                return Written;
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
