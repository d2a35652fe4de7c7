#pragma once
// The LZW data of a GIF image whose unchanged pixels may be written either
// in their own colour or as the transparent index: both show the same
// picture over the image before. giflib's coder takes one index per pixel;
// this one codes such an image in two forms and keeps the shorter (see
// WriteRunsWhole below), one of which takes, pixel by pixel, whichever of
// the two values continues the string it is matching. The codes are those
// of any GIF coder (variable width from the code size + 1 up to 12 bits),
// and any decoder reads them; a full table is cleared only when its
// strings stop paying, not as soon as it fills.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class TGifLzw {
public:
    // Codes Count pixels with codes of CodeBits (2 to 8) and appends the
    // code stream, packed low bit first, to Out (without the code size
    // byte and the sub-block lengths). Pixel I is Pixels[I], or Alternative
    // where Either[I] is set (Either may be null: no pixel has a choice).
    void Encode(const uint8_t* Pixels, const uint8_t* Either, size_t Count, int CodeBits, uint8_t Alternative,
                std::vector<uint8_t>& Out);

private:
    // Where pixels may go either way, the image is coded in two forms and
    // the shorter kept. In the first, each run of such pixels is written
    // whole (FRuns, coded as it is): in its colour where the run has one
    // colour and is shorter than LongRun, as transparent otherwise. In the
    // second, this coder chooses pixel by pixel. Neither is shorter
    // everywhere: on the frames of a palette cycle, whose unchanged pixels
    // lie in short bands of one colour next to changed pixels of the same
    // colour, a table that learns the bands whole reads the next rows
    // better, while the choice pixel by pixel pays on small images where
    // strings either way are long. (On the sample animations, LongRun from
    // 8 to 16 gives the same within 0.01 %; 6 or fewer costs.)
    static constexpr size_t LongRun = 8;
    void WriteRunsWhole(const uint8_t* Pixels, const uint8_t* Either, size_t Count);
    std::vector<uint8_t> FRuns;
    std::vector<uint8_t> FSecond;  // the codes of the second form
    // Codes the pixels and appends the codes to Out. Every MarkEvery
    // pixels, the codes' length so far is noted in Marks or, with Bound,
    // compared with that of the form coded before: as soon as this one is
    // longer, it stops there and returns false. The second form costs
    // several look-ups a pixel where the first costs one; on the sample
    // animations, going on with it while it was up to 1 % behind took a
    // fifth more time and saved 0.01 to 0.1 % of the bytes.
    static constexpr size_t MarkEvery = 4096;
    bool Code(const uint8_t* Pixels, const uint8_t* Either, size_t Count, std::vector<uint8_t>& Out,
              std::vector<uint32_t>* Marks, const std::vector<uint32_t>* Bound);
    std::vector<uint32_t> FMarks;

    struct TMatch {
        uint32_t Code = 0;
        size_t Length = 0;
        uint8_t First = 0;  // the string's first pixel
    };
    // Ways through the table followed for one string, at most.
    static constexpr int SearchBudget = 16;
    TMatch Longest(uint32_t Code, size_t Length, size_t At, int& Budget);
    TMatch LongestAt(size_t At);
    // The longest string from At on where every pixel has one value.
    TMatch LongestAsItIs(size_t At) const;
    // A string the search watches for, and whether it passed it.
    static constexpr uint32_t NoCode = UINT32_MAX;
    uint32_t FWatched = NoCode;
    bool FSeen = false;
    bool Either(size_t At) const { return FEither && FEither[At]; }
    // The code of the string Prefix + Pixel, or -1 (defined below the grid).
    int Find(uint32_t Prefix, uint8_t Pixel) const;
    void Add(uint32_t Prefix, uint8_t Pixel, uint16_t Code);
    // A new table, and codes of its first width.
    void Clear();
    // With the table full, after another code: whether to clear it.
    bool FullTableTiresOf();
    // Pixels and bits since the table was begun; codes since the last
    // check of a full table, and the pixels per bit it found, once taken.
    uint64_t FSincePixels = 0;
    uint64_t FSinceBits = 0;
    uint32_t FWindowCodes = 0;
    bool FRatioTaken = false;
    double FRatio = 0;

    void Put(uint32_t Code);

    // The table of strings as a grid: the code of the string Prefix +
    // Pixel at [Prefix * FStride + FColumn[Pixel]], 0 where there is none
    // (no string made has code 0). A look-up is one load; a new string's
    // row is cleared as it is made, so a new table clears only the rows of
    // the single pixels. A row has a column for each pixel value the image
    // holds, not for every value its codes could: the grid of an image of
    // few colours stays small enough for the caches near the core, and each
    // look-up waits on the one before it.
    void TakeColumns(const uint8_t* Pixels, size_t Count, uint8_t Alternative);
    std::vector<uint16_t> FChildren;
    std::array<uint16_t, 256> FColumn{};
    uint32_t FStride = 0;
    std::vector<uint8_t>* FOut = nullptr;
    const uint8_t* FPixels = nullptr;
    const uint8_t* FEither = nullptr;
    size_t FCount = 0;
    uint8_t FAlternative = 0;
    uint32_t FBits = 0;      // not yet written, low bit first
    int FBitCount = 0;
    int FWidth = 0;          // of the next code
    uint32_t FNext = 0;      // the next free code
    int FCodeBits = 0;
    uint32_t FClearCode = 0;
};

// One load a look-up, on the search's path for every pixel: inline.
inline int TGifLzw::Find(uint32_t Prefix, uint8_t Pixel) const
{
    const uint16_t Code = FChildren[size_t(Prefix) * FStride + FColumn[Pixel]];
    return Code != 0 ? int(Code) : -1;
}
