// Page encoders of the FLIC writer: BYTE_RUN for whole pages, DELTA_FLI and
// DELTA_FLC for the changes between two pages, and their kin for pages of
// 16-bit pixels. They aim for compact data a
// decoder can check exactly, not for the smallest possible files.

#include "FlicWriter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace flic {

namespace {

// A line as a sequence of elements: bytes (BYTE_RUN, DELTA_FLI) or 16-bit
// words (DELTA_FLC, and the pixels of 16-bit pages). A delta's column skip
// counts bytes, or elements where SkipInElements.
struct Line {
    const uint8_t* Bytes;
    size_t Elements;
    size_t ElementSize;
    bool SkipInElements = false;

    const uint8_t* At(size_t Index) const { return Bytes + Index * ElementSize; }
    bool Same(size_t A, size_t B) const { return std::memcmp(At(A), At(B), ElementSize) == 0; }
};

// One stretch of a line coded as a run (one element repeated) or a literal.
struct Piece {
    bool Run;
    size_t Start;
    size_t Length;
};

// Splits [Start, End) of a line into runs and literals. A run pays when it
// saves more than the two bytes of a packet that interrupts a literal.
std::vector<Piece> Segment(const Line& L, size_t Start, size_t End, size_t MaxRun, size_t MaxLiteral)
{
    const size_t MinRun = L.ElementSize == 1 ? 4 : 3;
    std::vector<Piece> Pieces;
    size_t At = Start;
    size_t LiteralStart = Start;
    auto FlushLiteral = [&](size_t Until) {
        for (size_t From = LiteralStart; From < Until; From += MaxLiteral)
            Pieces.push_back({false, From, std::min(MaxLiteral, Until - From)});
    };
    while (At < End) {
        size_t Repeat = 1;
        while (At + Repeat < End && Repeat < MaxRun && L.Same(At, At + Repeat))
            ++Repeat;
        if (Repeat >= MinRun || (Repeat > 1 && At == LiteralStart && At + Repeat == End)) {
            FlushLiteral(At);
            Pieces.push_back({true, At, Repeat});
            At += Repeat;
            LiteralStart = At;
        } else {
            At += Repeat;
        }
    }
    FlushLiteral(End);
    return Pieces;
}

// The packets of one delta line (DELTA_FLI in bytes, DELTA_FLC in words):
// a column skip in bytes, then a size, positive for a literal of that many
// elements and negative for a run.
struct DeltaLine {
    Bytes Data;
    size_t Packets = 0;
};

void AddDeltaPacket(DeltaLine& Out, size_t& Skip, int Size, const uint8_t* Payload, size_t PayloadBytes)
{
    // Skips beyond a byte are spent on empty literals.
    while (Skip > 255) {
        Out.Data.push_back(255);
        Out.Data.push_back(0);
        ++Out.Packets;
        Skip -= 255;
    }
    Out.Data.push_back(uint8_t(Skip));
    Out.Data.push_back(uint8_t(int8_t(Size)));
    Out.Data.insert(Out.Data.end(), Payload, Payload + PayloadBytes);
    ++Out.Packets;
    Skip = 0;
}

// Changed spans of a line, with short unchanged gaps folded in where a new
// packet would cost more than repeating the gap.
std::vector<std::pair<size_t, size_t>> ChangedSpans(const Line& Before, const Line& After, size_t MaxGap)
{
    std::vector<std::pair<size_t, size_t>> Spans;
    auto Changed = [&](size_t I) { return std::memcmp(Before.At(I), After.At(I), After.ElementSize) != 0; };
    for (size_t I = 0; I < After.Elements;) {
        if (!Changed(I)) {
            ++I;
            continue;
        }
        size_t End = I + 1;
        for (size_t Next = End; Next < After.Elements; ++Next) {
            if (Changed(Next)) {
                if (Next - End <= MaxGap)
                    End = Next + 1;
                else
                    break;
            }
        }
        Spans.push_back({I, End});
        I = End;
    }
    return Spans;
}

DeltaLine EncodeDeltaSpans(const Line& After, const std::vector<std::pair<size_t, size_t>>& Spans, bool Runs)
{
    DeltaLine Out;
    size_t Column = 0;  // in elements
    for (const auto& [Start, End] : Spans) {
        size_t Skip = (Start - Column) * (After.SkipInElements ? 1 : After.ElementSize);
        const size_t MaxRun = Runs ? 128 : 0;
        for (const Piece& P : Segment(After, Start, End, std::max<size_t>(MaxRun, 1), 127)) {
            if (P.Run && Runs)
                AddDeltaPacket(Out, Skip, -int(P.Length), After.At(P.Start), After.ElementSize);
            else
                AddDeltaPacket(Out, Skip, int(P.Length), After.At(P.Start), P.Length * After.ElementSize);
        }
        Column = End;
    }
    return Out;
}

DeltaLine EncodeDeltaLine(const Line& Before, const Line& After)
{
    DeltaLine Out = EncodeDeltaSpans(After, ChangedSpans(Before, After, 2 / After.ElementSize), true);
    if (Out.Packets <= 255)
        return Out;
    // Too many packets for the count byte: one span from the first change
    // to the last, in long literals.
    const auto Spans = ChangedSpans(Before, After, After.Elements);
    Out = EncodeDeltaSpans(After, Spans, false);
    if (Out.Packets > 255)
        throw std::length_error("line too wide for a delta chunk");
    return Out;
}

void CheckPages(const Bytes& Previous, const Bytes& Current, int Width, int Height)
{
    const size_t PageBytes = size_t(Width) * size_t(Height);
    if (Current.size() != PageBytes || Previous.size() != PageBytes)
        throw std::invalid_argument("page size does not match width x height");
}

// Rows of Width elements of ElementSize bytes each, run-length coded: per
// row a packet count, then a count c < 0x80 repeating one element c times
// or -c elements copied.
Chunk RunRows(uint16_t Type, const Bytes& Page, int Width, int Height, size_t ElementSize)
{
    if (Page.size() != size_t(Width) * size_t(Height) * ElementSize)
        throw std::invalid_argument("page size does not match width x height");
    Chunk Result{Type, {}, {}};
    const size_t RowBytes = size_t(Width) * ElementSize;
    for (int Y = 0; Y < Height; ++Y) {
        const Line Row{Page.data() + size_t(Y) * RowBytes, size_t(Width), ElementSize};
        const std::vector<Piece> Pieces = Segment(Row, 0, Row.Elements, 127, 128);
        // The per-row packet count is not used by decoders; it saturates.
        Result.Data.push_back(uint8_t(std::min<size_t>(Pieces.size(), 255)));
        for (const Piece& P : Pieces) {
            if (P.Run) {
                Result.Data.push_back(uint8_t(P.Length));
                Result.Data.insert(Result.Data.end(), Row.At(P.Start), Row.At(P.Start) + ElementSize);
            } else {
                Result.Data.push_back(uint8_t(-int(P.Length)));
                Result.Data.insert(Result.Data.end(), Row.At(P.Start), Row.At(P.Start) + P.Length * ElementSize);
            }
        }
    }
    return Result;
}

}  // namespace

Chunk ByteRun(const Bytes& Page, int Width, int Height)
{
    return RunRows(15, Page, Width, Height, 1);
}

Chunk DeltaFli(const Bytes& Previous, const Bytes& Current, int Width, int Height)
{
    CheckPages(Previous, Current, Width, Height);
    const size_t RowBytes = size_t(Width);
    auto RowChanged = [&](int Y) {
        return std::memcmp(Previous.data() + Y * RowBytes, Current.data() + Y * RowBytes, RowBytes) != 0;
    };
    int First = 0;
    while (First < Height && !RowChanged(First))
        ++First;
    int Last = Height - 1;
    while (Last >= First && !RowChanged(Last))
        --Last;
    if (First > 0xFFFF)
        throw std::length_error("picture too tall for a DELTA_FLI chunk");

    Chunk Result{12, {}, {}};
    const int Rows = Last >= First ? Last - First + 1 : 0;
    PutWord(Result.Data, uint16_t(Rows > 0 ? First : 0));
    PutWord(Result.Data, uint16_t(Rows));
    for (int Y = First; Y <= Last; ++Y) {
        const Line Before{Previous.data() + Y * RowBytes, RowBytes, 1};
        const Line After{Current.data() + Y * RowBytes, RowBytes, 1};
        const DeltaLine Encoded = EncodeDeltaLine(Before, After);
        Result.Data.push_back(uint8_t(Encoded.Packets));
        Result.Data.insert(Result.Data.end(), Encoded.Data.begin(), Encoded.Data.end());
    }
    return Result;
}

namespace {

// DELTA_FLC's lines: the rows that changed, each as packets of Words
// elements. A page of 8-bit pixels keeps an odd width's last pixel in an
// option word of its own; on a page of 16-bit pixels every element is a
// pixel and the skips count pixels.
Chunk DeltaLines(uint16_t Type, const Bytes& Previous, const Bytes& Current, size_t RowBytes, int Height,
                 bool PixelWords)
{
    const size_t Words = RowBytes / 2;
    const bool OddWidth = RowBytes % 2 != 0;

    Chunk Result{Type, {}, {}};
    PutWord(Result.Data, 0);  // the line count, filled in below
    uint16_t Lines = 0;
    int NextRow = 0;  // the row the next line would reach without a skip
    for (int Y = 0; Y < Height; ++Y) {
        const uint8_t* Before = Previous.data() + Y * RowBytes;
        const uint8_t* After = Current.data() + Y * RowBytes;
        if (std::memcmp(Before, After, RowBytes) == 0)
            continue;
        // Skipped rows as line-skip words, each at most 16384 rows.
        for (int Skip = Y - NextRow; Skip > 0; Skip -= std::min(Skip, 0x4000))
            PutWord(Result.Data, uint16_t(-std::min(Skip, 0x4000)));
        // The last pixel of an odd-width line lies outside the word packets.
        if (OddWidth && Before[RowBytes - 1] != After[RowBytes - 1])
            PutWord(Result.Data, uint16_t(0x8000 | After[RowBytes - 1]));
        const DeltaLine Encoded =
            EncodeDeltaLine(Line{Before, Words, 2, PixelWords}, Line{After, Words, 2, PixelWords});
        PutWord(Result.Data, uint16_t(Encoded.Packets));
        Result.Data.insert(Result.Data.end(), Encoded.Data.begin(), Encoded.Data.end());
        ++Lines;
        NextRow = Y + 1;
    }
    Result.Data[0] = uint8_t(Lines);
    Result.Data[1] = uint8_t(Lines >> 8);
    return Result;
}

}  // namespace

Chunk DeltaFlc(const Bytes& Previous, const Bytes& Current, int Width, int Height)
{
    CheckPages(Previous, Current, Width, Height);
    return DeltaLines(7, Previous, Current, size_t(Width), Height, false);
}

Chunk PixelRun(const Bytes& Page, int Width, int Height)
{
    return RunRows(25, Page, Width, Height, 2);
}

Chunk PixelCopy(uint16_t Type, const Bytes& Page, int Width, int Height)
{
    if (Page.size() != size_t(Width) * size_t(Height) * 2)
        throw std::invalid_argument("page size does not match width x height");
    Chunk Result{Type, {}, {}};
    const size_t RowBytes = 2 * size_t(Width);
    for (int Y = 0; Y < Height; ++Y) {
        Result.Data.insert(Result.Data.end(), Page.begin() + Y * RowBytes, Page.begin() + (Y + 1) * RowBytes);
        if (Width % 2 != 0)
            Result.Data.insert(Result.Data.end(), 2, 0);
    }
    return Result;
}

Chunk PixelDelta(uint16_t Type, const Bytes& Previous, const Bytes& Current, int Width, int Height)
{
    CheckPages(Previous, Current, 2 * Width, Height);
    return DeltaLines(Type, Previous, Current, 2 * size_t(Width), Height, true);
}

Bytes HiColourPage(uint16_t Side, const std::function<uint16_t(int)>& Word)
{
    Bytes Page;
    for (int I = 0; I < Side * Side; ++I)
        PutWord(Page, Word(I));
    return Page;
}

Bytes HiColourFile(uint16_t Magic, uint16_t Depth, uint16_t Side, const std::function<uint16_t(int)>& Word)
{
    Frame First;
    First.Chunks = {PixelCopy(26, HiColourPage(Side, Word), Side, Side)};
    Frame Second;
    Second.Chunks = {Black()};
    return Build(Animation{Magic, Side, Side, 40, {}, {First, Second}, Depth});
}

}  // namespace flic
