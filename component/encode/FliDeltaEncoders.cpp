// DELTA_FLI and DELTA_FLC: the rows that change, each as packets that skip
// to a span of changed pixels and write it, in bytes or in pairs.

#include "FliByteAppend.h"
#include "FliChangedSpans.h"
#include "FliChunkEncoders.h"
#include "FliPacketSplit.h"

#include <cstring>

namespace {

constexpr int MaxPacketsInRow = 255;  // the count is a byte
constexpr int MaxSkip = 255;          // so is the skip
// A packet's skip and count bytes: bridging that many unchanged pixels
// costs no more than a new packet.
constexpr TFliPacketCosts BytePackets{1, 2};
constexpr TFliPacketCosts PairPackets{2, 2};

// The packets of one row after its count: each a skip, then a literal (a
// positive count and the units) or a run (a negative count and one unit).
class TRowPackets {
public:
    TRowPackets(const uint8_t* Row, int Unit, TFliBytes& Data) : FRow(Row), FUnit(Unit), FData(Data) {}

    int Count() const { return FPackets; }

    void Span(const TFliSpan& Span)
    {
        // A skip longer than a byte goes by empty literals.
        for (; Span.Start - FX > MaxSkip; FX += MaxSkip)
            Add(MaxSkip, 0, nullptr);
        int Skip = Span.Start - FX;
        const uint8_t* Units = FRow + Span.Start;
        const int UnitCount = (Span.End - Span.Start) / FUnit;
        for (const TFliPacket& Packet : SplitIntoPackets(Units, UnitCount, FUnit == 1 ? BytePackets : PairPackets)) {
            Add(Skip, Packet.IsRun ? -Packet.Units : Packet.Units, Units + Packet.First * FUnit);
            Skip = 0;
        }
        FX = Span.End;
    }

private:
    void Add(int Skip, int SignedCount, const uint8_t* Units)
    {
        ++FPackets;
        FData.push_back(static_cast<uint8_t>(Skip));
        FData.push_back(static_cast<uint8_t>(SignedCount));
        const int Bytes = (SignedCount < 0 ? 1 : SignedCount) * FUnit;
        FData.insert(FData.end(), Units, Units + Bytes);
    }

    const uint8_t* FRow;
    int FUnit;
    TFliBytes& FData;
    int FX = 0;
    int FPackets = 0;
};

// A row's packets; false when they cannot be made or are too many.
bool EncodeRow(const uint8_t* Before, const uint8_t* After, int Width, int Unit, std::vector<TFliSpan>& Spans,
               TFliBytes& Data, int& Packets)
{
    if (!FindChangedSpans(Before, After, Width, BytePackets.Header, Unit == 2, Spans))
        return false;
    TRowPackets Row(After, Unit, Data);
    for (const TFliSpan& Span : Spans)
        Row.Span(Span);
    Packets = Row.Count();
    return Packets <= MaxPacketsInRow;
}

struct TPageRows {
    const uint8_t* Before;
    const uint8_t* After;
    int Width;

    const uint8_t* BeforeRow(int Y) const { return Before + size_t(Y) * size_t(Width); }
    const uint8_t* AfterRow(int Y) const { return After + size_t(Y) * size_t(Width); }
    bool Changed(int Y) const { return std::memcmp(BeforeRow(Y), AfterRow(Y), size_t(Width)) != 0; }
};

}  // namespace

bool EncodeDeltaFli(const uint8_t* Before, const uint8_t* After, int Width, int Height, TFliBytes& Data)
{
    const TPageRows Rows{Before, After, Width};
    int First = 0;
    while (First < Height && !Rows.Changed(First))
        ++First;
    int Last = Height - 1;
    while (Last > First && !Rows.Changed(Last))
        --Last;
    AppendWord(Data, static_cast<uint16_t>(First));
    AppendWord(Data, static_cast<uint16_t>(First < Height ? Last - First + 1 : 0));
    std::vector<TFliSpan> Spans;
    for (int Y = First; Y <= Last && First < Height; ++Y) {
        const size_t CountAt = Data.size();
        Data.push_back(0);
        int Packets = 0;
        if (!EncodeRow(Rows.BeforeRow(Y), Rows.AfterRow(Y), Width, 1, Spans, Data, Packets))
            return false;
        Data[CountAt] = static_cast<uint8_t>(Packets);
    }
    return true;
}

bool EncodeDeltaFlc(const uint8_t* Before, const uint8_t* After, int Width, int Height, TFliBytes& Data)
{
    constexpr int MaxLineSkip = 0x4000;  // a skip word holds -1 to -16384
    const TPageRows Rows{Before, After, Width};
    const size_t LinesAt = Data.size();
    AppendWord(Data, 0);
    int Lines = 0;
    int Skipped = 0;
    std::vector<TFliSpan> Spans;
    for (int Y = 0; Y < Height; ++Y) {
        if (!Rows.Changed(Y)) {
            ++Skipped;
            continue;
        }
        for (; Skipped > 0; Skipped -= MaxLineSkip)
            AppendWord(Data, static_cast<uint16_t>(-(Skipped < MaxLineSkip ? Skipped : MaxLineSkip)));
        Skipped = 0;
        const size_t CountAt = Data.size();
        AppendWord(Data, 0);
        int Packets = 0;
        if (!EncodeRow(Rows.BeforeRow(Y), Rows.AfterRow(Y), Width, 2, Spans, Data, Packets))
            return false;
        PatchWord(Data, CountAt, static_cast<uint16_t>(Packets));
        ++Lines;
    }
    PatchWord(Data, LinesAt, static_cast<uint16_t>(Lines));
    return true;
}
