#include "GifLzw.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint32_t MaxCodes = 4096;  // 12-bit codes

}  // namespace

void TGifLzw::Add(uint32_t Prefix, uint8_t Pixel, uint16_t Code)
{
    FChildren[size_t(Prefix) * FStride + FColumn[Pixel]] = Code;
    std::fill_n(FChildren.begin() + std::ptrdiff_t(size_t(Code) * FStride), FStride, uint16_t(0));
}

void TGifLzw::TakeColumns(const uint8_t* Pixels, size_t Count, uint8_t Alternative)
{
    std::array<bool, 256> Present{};
    for (size_t At = 0; At < Count; ++At)
        Present[Pixels[At]] = true;
    Present[Alternative] = true;
    FColumn.fill(0);
    FStride = 0;
    for (size_t Value = 0; Value < Present.size(); ++Value)
        if (Present[Value])
            FColumn[Value] = uint16_t(FStride++);
}

void TGifLzw::Put(uint32_t Code)
{
    FBits |= Code << FBitCount;
    FBitCount += FWidth;
    FSinceBits += uint64_t(FWidth);
    while (FBitCount >= 8) {
        FOut->push_back(uint8_t(FBits & 0xFF));
        FBits >>= 8;
        FBitCount -= 8;
    }
    // The decoder widens its codes as its table reaches the width's limit,
    // one code after the coder's entry: widen after the code that tells it.
    if (FNext >= (1u << FWidth) && FWidth < 12)
        ++FWidth;
}

void TGifLzw::Clear()
{
    std::fill_n(FChildren.begin(), size_t(FClearCode) * FStride, uint16_t(0));
    FNext = FClearCode + 2;
    FWidth = FCodeBits + 1;
    FRatioTaken = false;
    FWindowCodes = 0;
    FSincePixels = 0;
    FSinceBits = 0;
}

bool TGifLzw::FullTableTiresOf()
{
    // A full table is kept while the pixels per bit since it was begun go
    // on rising, checked every Window codes; once they fall, a table made
    // anew from the pixels at hand pays. (Decoders stop adding strings to
    // a full table and read on: the clear code is the coder's choice.)
    constexpr uint32_t Window = 256;
    if (++FWindowCodes < Window && FRatioTaken)
        return false;
    FWindowCodes = 0;
    const double Ratio = double(FSincePixels) / double(FSinceBits);
    // A table that filled up with short strings (noise, gradients) is made
    // anew at once, as the pixels ahead are as unlike them as they were
    // unlike each other: measured on the sample animations, below 0.45
    // pixels a bit keeping it costs, above it pays.
    if (!FRatioTaken && Ratio < 0.45)
        return true;
    const bool Falling = FRatioTaken && Ratio < FRatio;
    FRatio = Ratio;
    FRatioTaken = true;
    return Falling;
}

// The longest string the table holds that the pixels from At on can be
// read as, starting from the string Code (of Length pixels) that ends at
// At - 1: where a pixel may be written either way, both ways are followed,
// as far as Budget allows, and the longer kept.
TGifLzw::TMatch TGifLzw::Longest(uint32_t Code, size_t Length, size_t At, int& Budget)
{
    TMatch Best{Code, Length};
    while (At < FCount) {
        FSeen = FSeen || Code == FWatched;
        const int Own = Find(Code, FPixels[At]);
        // With the budget spent (at 1 or below no way is followed both
        // ways), a string that goes on in the pixel's own colour goes on so
        // whatever the other way holds: that look-up is spared.
        const int Other = Either(At) && (Own < 0 || Budget > 1) ? Find(Code, FAlternative) : -1;
        if (Own >= 0 && Other >= 0 && --Budget > 0) {
            const TMatch ByOther = Longest(uint32_t(Other), Length + 1, At + 1, Budget);
            const TMatch ByOwn = Longest(uint32_t(Own), Length + 1, At + 1, Budget);
            return ByOther.Length > ByOwn.Length ? ByOther : ByOwn;
        }
        const int Next = Own >= 0 ? Own : Other;
        if (Next < 0)
            break;
        Code = uint32_t(Next);
        ++Length;
        ++At;
        Best = {Code, Length};
    }
    return Best;
}

TGifLzw::TMatch TGifLzw::LongestAsItIs(size_t At) const
{
    const uint8_t First = FPixels[At];
    uint32_t Code = First;
    size_t End = At + 1;
    for (; End < FCount; ++End) {
        const int Next = Find(Code, FPixels[End]);
        if (Next < 0)
            break;
        Code = uint32_t(Next);
    }
    return {Code, End - At, First};
}

// The string that starts at At. Where its first pixel may be written
// either way, the string in the pixel's own colour, unless the transparent
// way reaches more than half as far again: strings of the picture's own
// colours are what the rest of the image can reuse (a band of colours that
// stayed where it was on one row is the same band where it moved on the
// next), while a table that took every such pixel as "unchanged" learns
// none of them and must build them anew where they change. (Measured on
// the sample animations against the longest string either way: 0.3 to
// 0.7 % fewer bytes; 1.25 or 1.75 in place of 1.5 give nearly the same.)
// A single pixel goes on as transparent.
TGifLzw::TMatch TGifLzw::LongestAt(size_t At)
{
    int Budget = SearchBudget;
    TMatch ByOwn = Longest(FPixels[At], 1, At + 1, Budget);
    ByOwn.First = FPixels[At];
    if (!Either(At))
        return ByOwn;
    Budget = SearchBudget;
    TMatch ByOther = Longest(FAlternative, 1, At + 1, Budget);
    ByOther.First = FAlternative;
    return ByOwn.Length >= 2 && 2 * ByOther.Length <= 3 * ByOwn.Length ? ByOwn : ByOther;
}

void TGifLzw::WriteRunsWhole(const uint8_t* Pixels, const uint8_t* Either, size_t Count)
{
    FRuns.assign(Pixels, Pixels + Count);
    const uint8_t* const EitherEnd = Either + Count;
    size_t At = 0;
    while (At < Count) {
        At = size_t(std::find(Either + At, EitherEnd, 1) - Either);
        if (At == Count)
            break;
        size_t End = At + 1;
        bool OneColour = true;
        for (; End < Count && Either[End]; ++End)
            OneColour = OneColour && Pixels[End] == Pixels[At];
        if (!OneColour || End - At >= LongRun)
            std::fill(FRuns.begin() + std::ptrdiff_t(At), FRuns.begin() + std::ptrdiff_t(End), FAlternative);
        At = End;
    }
}

void TGifLzw::Encode(const uint8_t* Pixels, const uint8_t* Either, size_t Count, int CodeBits, uint8_t Alternative,
                     std::vector<uint8_t>& Out)
{
    FAlternative = Alternative;
    FCodeBits = CodeBits;
    FClearCode = 1u << CodeBits;
    TakeColumns(Pixels, Count, Alternative);
    FChildren.resize(size_t(MaxCodes) * FStride);
    if (!Either) {
        Code(Pixels, nullptr, Count, Out, nullptr, nullptr);
        return;
    }
    WriteRunsWhole(Pixels, Either, Count);
    const size_t Mark = Out.size();
    Code(FRuns.data(), nullptr, Count, Out, &FMarks, nullptr);
    FSecond.clear();
    if (Code(Pixels, Either, Count, FSecond, nullptr, &FMarks) && FSecond.size() < Out.size() - Mark) {
        Out.resize(Mark);
        Out.insert(Out.end(), FSecond.begin(), FSecond.end());
    }
}

bool TGifLzw::Code(const uint8_t* Pixels, const uint8_t* Either, size_t Count, std::vector<uint8_t>& Out,
                   std::vector<uint32_t>* Marks, const std::vector<uint32_t>* Bound)
{
    FOut = &Out;
    FPixels = Pixels;
    FEither = Either;
    FCount = Count;
    FBits = 0;
    FBitCount = 0;
    const size_t Start = Out.size();
    if (Marks)
        Marks->clear();
    size_t NextMark = MarkEvery;
    size_t MarkIndex = 0;
    Clear();
    Put(FClearCode);
    size_t At = 0;
    // The string written last, and whether it was written into this table.
    uint32_t Previous = 0;
    bool HavePrevious = false;
    while (At < Count) {
        TMatch Match;
        const bool Adds = HavePrevious && FNext < MaxCodes - 1;
        if (!Either) {
            // Each pixel has one value: the string before and this pixel
            // join the table before the search, as in any LZW coder.
            if (Adds)
                Add(Previous, Pixels[At], uint16_t(FNext++));
            Match = LongestAsItIs(At);
        } else {
            FWatched = HavePrevious ? Previous : NoCode;
            FSeen = false;
            Match = LongestAt(At);
            if (Adds) {
                // The string before and the first pixel of this one join
                // the table: where the string before lay on the way just
                // taken, a run goes on in the string they make, and is
                // looked for again.
                Add(Previous, Match.First, uint16_t(FNext++));
                if (FSeen) {
                    const uint8_t First = Match.First;
                    FWatched = NoCode;
                    int Budget = SearchBudget;
                    Match = Longest(First, 1, At + 1, Budget);
                    Match.First = First;
                }
            }
        }
        Put(Match.Code);
        Previous = Match.Code;
        HavePrevious = true;
        At += Match.Length;
        FSincePixels += Match.Length;
        for (; At >= NextMark; NextMark += MarkEvery, ++MarkIndex) {
            const size_t Written = Out.size() - Start;
            if (Marks)
                Marks->push_back(uint32_t(Written));
            else if (Bound && MarkIndex < Bound->size() && Written > (*Bound)[MarkIndex])
                return false;
        }
        if (FNext >= MaxCodes - 1 && FullTableTiresOf()) {
            Put(FClearCode);
            Clear();
            HavePrevious = false;
        }
    }
    Put(FClearCode + 1);
    if (FBitCount > 0)
        Out.push_back(uint8_t(FBits & 0xFF));
    return true;
}
