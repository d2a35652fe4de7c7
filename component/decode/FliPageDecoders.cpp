// The chunks that set the whole page: BLACK, FLI_COPY and BYTE_RUN.

#include "FliChunkDecoders.h"
#include "FliLineCursor.h"

#include <algorithm>

namespace FliDecoders {

void Black(TPageView Page)
{
    Page.Clear();
}

bool Copy(TChunkReader Data, TPageView Page)
{
    const size_t Count = std::min(Data.Remaining(), Page.Size());
    Page.Copy(0, Data.Take(Count), Count);
    return Count == Page.Size();
}

bool ByteRun(TChunkReader Data, TPageView Page)
{
    for (uint32_t Row = 0; Row < Page.Height(); ++Row) {
        TLineCursor Line(Page, Row);
        if (!Data.Skip(1))  // the row's packet count; the width ends the row
            return false;
        // The row's end is tested only between packets: a packet that runs
        // past it goes on at the start of the next row.
        while (Line.X() < Page.Width()) {
            uint8_t Count = 0;
            if (!Data.Byte(Count))
                return false;
            if (Count < 0x80) {
                uint8_t Value = 0;
                if (!Data.Byte(Value))
                    return false;
                Line.Run(Count, Value);
            } else {
                const size_t Length = 0x100 - Count;
                const uint8_t* Literal = Data.Take(Length);
                if (!Literal)
                    return false;
                Line.Literal(Literal, Length);
            }
        }
    }
    return true;
}

}  // namespace FliDecoders
