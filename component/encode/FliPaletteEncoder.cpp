#include "FliByteAppend.h"
#include "FliChunkEncoders.h"

namespace {

bool EntryChanged(const TFliColours* Before, const TFliColours& After, int Index)
{
    return !Before || (*Before)[3 * Index] != After[3 * Index] || (*Before)[3 * Index + 1] != After[3 * Index + 1] ||
           (*Before)[3 * Index + 2] != After[3 * Index + 2];
}

}  // namespace

bool EncodeColours(const TFliColours* Before, const TFliColours& After, bool SixBit, TFliBytes& Data)
{
    const size_t PacketsAt = Data.size();
    AppendWord(Data, 0);
    int Packets = 0;
    int Index = 0;  // where the reader's index stands
    // Each packet skips to a stretch of changed entries and sets them: an
    // unchanged entry costs three bytes to repeat, a new packet two.
    for (int First = 0; First < FliPaletteEntries; ++First) {
        if (!EntryChanged(Before, After, First))
            continue;
        int End = First + 1;
        while (End < FliPaletteEntries && EntryChanged(Before, After, End))
            ++End;
        Data.push_back(static_cast<uint8_t>(First - Index));
        Data.push_back(static_cast<uint8_t>(End - First));  // 256 is written as 0
        for (int Component = 3 * First; Component < 3 * End; ++Component)
            Data.push_back(SixBit ? After[Component] >> 2 : After[Component]);
        ++Packets;
        Index = End;
        First = End;
    }
    PatchWord(Data, PacketsAt, static_cast<uint16_t>(Packets));
    return Packets > 0;
}
