// The chunk decoders on tiny hand-made chunks, with exact pixel checks, and
// round trips through the writer's encoders on larger pages.

#include "DecoderFixtures.h"
#include "FliChunkDecoders.h"
#include "FlicWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using flic::Bytes;

// Above 15, so that Text can tell it from the small pixel values the chunks in the table write.
constexpr uint8_t Untouched = 0xEE;  // the page before the chunk

// A page with guard bytes around it, so a test sees any write outside it.
class GuardedPage {
public:
    // GuardedMemory puts the guard bytes around Width * Height pixels, so the first write before
    // or after the page shows in GuardsIntact.
    GuardedPage(uint16_t Width, uint16_t Height, uint8_t Fill = Untouched)
        : FWidth(Width), FHeight(Height), FMemory(size_t(Width) * Height, Fill)
    {
    }

    TPageView View(TChunkFinding* Finding = nullptr)
    {
        // The null argument leaves out the record of changed rows, which these tests do not need.
        // Finding may be null too, for tests that look at the pixels alone.
        return TPageView(FMemory.Data(), FWidth, FHeight, nullptr, Finding);
    }
    Bytes Pixels() const { return FMemory.Bytes(); }
    // Pixels must be no longer than the page, or the copy itself would overwrite the guard bytes.
    void SetPixels(const Bytes& Pixels) { std::copy(Pixels.begin(), Pixels.end(), FMemory.Data()); }
    bool GuardsIntact() const { return FMemory.GuardsIntact(); }

    // The page as text: a hex digit per pixel, '.' for an untouched one.
    std::string Text() const
    {
        std::string Out;
        // A '?' marks a value of 16 or more that is not Untouched. No expected text contains one,
        // so such a pixel fails the comparison.
        for (uint8_t Pixel : Pixels())
            Out += Pixel == Untouched ? '.' : Pixel < 16 ? "0123456789abcdef"[Pixel] : '?';
        return Out;
    }

private:
    uint16_t FWidth;
    uint16_t FHeight;
    GuardedMemory FMemory;
};

using K = TFliFindingKind;

// Decode returns void so that decoders with a bool result and the lambda for Black fit the same
// field; std::function drops the result. An empty Noted means that the decoder must report
// nothing, which is checked as strictly as a clip.
struct PageCase {
    const char* Name;
    std::function<void(TChunkReader, TPageView)> Decode;
    uint16_t Width;
    uint16_t Height;
    Bytes Data;
    std::string Expected;  // rows one after another, as GuardedPage::Text
    std::optional<Clip> Noted = std::nullopt;
};

// Makes GoogleTest print the case's name in a failure instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& Out, const PageCase& Case)
{
    return Out << Case.Name;
}

class PageDecoderTest : public ::testing::TestWithParam<PageCase> {};

// Each case checks three things: the pixels, the guard bytes and the finding. A decoder that clips
// correctly but does not say so fails, and so does one that reports sound data.
TEST_P(PageDecoderTest, WritesExactlyTheExpectedPixels)
{
    const PageCase& Case = GetParam();
    GuardedPage Page(Case.Width, Case.Height);
    // The reader gets a copy without slack, so reading past it would be
    // caught by the sanitizer build.
    const std::vector<uint8_t> Data(Case.Data);
    // Starts without a finding, so a decoder that notes nothing compares as "none", the same text
    // that an empty Noted gives.
    TChunkFinding Found;
    Case.Decode(TChunkReader(Data.data(), Data.size()), Page.View(&Found));
    EXPECT_EQ(Page.Text(), Case.Expected);
    EXPECT_TRUE(Page.GuardsIntact());
    EXPECT_EQ(ClipText(Found), ClipText(Case.Noted));
}

// Adjacent strings in Expected are the page's rows. In ByteRunRunsAndLiterals the 9 is skipped,
// 2,1 gives "11", FE (-2) copies 2 and 3, and after the second 9 the pair 4,5 gives "5555". In
// ByteRunSurplusLandsOnNextRow a run of 6 on a row of 4 leaves 2 pixels over, which land on the
// next row until that row's own literal overwrites the first. Its Clip gives the kind, row 0, 2
// pixels too many and the width 4. A line of -1 means that no single row is concerned.
const PageCase PageCases[] = {
    // BYTE_RUN: per row a count byte (unused), then packets: c >= 0 runs one
    // byte c times, c < 0 copies -c bytes.
    {"ByteRunRunsAndLiterals", FliDecoders::ByteRun, 4, 2, {9, 2, 1, 0xFE, 2, 3, 9, 4, 5}, "1123" "5555"},
    {"ByteRunZeroRunConsumesTwoBytes", FliDecoders::ByteRun, 4, 1, {1, 0, 9, 4, 1}, "1111"},
    {"ByteRunSurplusLandsOnNextRow", FliDecoders::ByteRun, 4, 2, {1, 6, 1, 1, 0xFF, 2}, "1111" "21..",
     Clip{K::RunPastRightEdge, 0, 2, 4}},
    {"ByteRunClipsAtPageEnd", FliDecoders::ByteRun, 4, 1, {1, 100, 7}, "7777", Clip{K::RunPastRightEdge, 0, 96, 4}},
    {"ByteRunLiteralPastLastRowClipped", FliDecoders::ByteRun, 4, 2, {1, 4, 1, 1, 2, 2, 0xFD, 3, 4, 5}, "1111" "2234",
     Clip{K::RunPastRightEdge, 1, 1, 4}},
    {"ByteRunStopsAtShortLiteral", FliDecoders::ByteRun, 4, 1, {1, 1, 3, 0xFD, 1, 2}, "3...",
     Clip{K::PictureNotFilled, 0, 4, 1}},
    {"ByteRunStopsWhenDataEnds", FliDecoders::ByteRun, 4, 2, {1, 4, 6}, "6666" "....", Clip{K::PictureNotFilled, 1, 8, 4}},
    {"ByteRunPadByteIsNoSurplus", FliDecoders::ByteRun, 4, 1, {1, 4, 6, 0}, "6666"},
    {"ByteRunDataPastPicture", FliDecoders::ByteRun, 4, 1, {1, 4, 6, 1, 4, 7}, "6666", Clip{K::DataPastPicture, -1, 6, 3}},

    // DELTA_FLI: first row, row count, then per row a packet count and
    // packets of a skip and a size (>= 0 literal, < 0 run).
    {"DeltaFliLiteralAndRun", FliDecoders::DeltaFli, 4, 3, {1, 0, 1, 0, 2, 1, 2, 1, 2, 0, 0xFF, 3}, "...." ".123" "...."},
    {"DeltaFliZeroRowsChangesNothing", FliDecoders::DeltaFli, 4, 2, {0, 0, 0, 0}, "...." "...."},
    {"DeltaFliZeroPacketsKeepsRow", FliDecoders::DeltaFli, 4, 2, {0, 0, 2, 0, 0, 1, 2, 0xFE, 4}, "...." "..44"},
    {"DeltaFliRowsBelowPageClipped", FliDecoders::DeltaFli, 4, 3,
     {2, 0, 3, 0, 1, 0, 0xFC, 5, 1, 0, 0xFC, 6, 1, 0, 0xFC, 7}, "...." "...." "5555", Clip{K::LinesPastLastLine, 3, 3, 3}},
    {"DeltaFliLiteralPastRowEndContinues", FliDecoders::DeltaFli, 4, 2, {0, 0, 1, 0, 1, 3, 2, 1, 2}, "...1" "2...",
     Clip{K::RunPastRightEdge, 0, 1, 4}},
    {"DeltaFliFarRowClipped", FliDecoders::DeltaFli, 4, 2, {0xFF, 0xFF, 1, 0, 1, 0, 0xFC, 5}, "...." "....",
     Clip{K::StartLineBelowPicture, 65535, 65535, 2}},
    {"DeltaFliFarRowWithoutRowsIsSound", FliDecoders::DeltaFli, 4, 2, {0xFF, 0xFF, 0, 0}, "...." "...."},
    {"DeltaFliStopsWhenDataEnds", FliDecoders::DeltaFli, 4, 3, {1, 0, 2, 0, 1, 0, 0xFC, 5, 1, 0, 2, 6}, "...." "5555" "....",
     Clip{K::DataEndsEarly, 2, 2, 1}},
    {"DeltaFliNoRowCount", FliDecoders::DeltaFli, 4, 1, {1, 0}, "....", Clip{K::DataEndsEarly, -1, 0, 0}},
    {"DeltaFliEmptyChangesNothing", FliDecoders::DeltaFli, 4, 1, {}, "...."},
    {"DeltaFlcEmptyChangesNothing", FliDecoders::DeltaFlc, 4, 1, {}, "...."},
    {"DeltaFlcLineCountCut", FliDecoders::DeltaFlc, 4, 1, {1}, "....", Clip{K::DataEndsEarly, -1, 0, 0}},

    // DELTA_FLC: line count, then per line option words and a packet-count
    // word, packets in words.
    {"DeltaFlcSkipTotalRunsOverLines", FliDecoders::DeltaFlc, 4, 4,
     {2, 0, 0xFF, 0xFF, 1, 0, 0, 1, 1, 2, 1, 0, 2, 0xFF, 3, 4}, "...." "12.." "..34" "...."},
    {"DeltaFlcSkipWordsAddUp", FliDecoders::DeltaFlc, 4, 4, {1, 0, 0xFF, 0xFF, 0xFE, 0xFF, 1, 0, 0, 0xFE, 5, 6},
     "...." "...." "...." "5656"},
    {"DeltaFlcPacketCountIsLowByte", FliDecoders::DeltaFlc, 4, 1, {1, 0, 1, 1, 1, 1, 7, 8, 0, 1, 9, 9}, ".78."},
    {"DeltaFlcEmptyLineStillCounts", FliDecoders::DeltaFlc, 4, 2, {2, 0, 0, 0, 1, 0, 0, 1, 1, 2}, "...." "12.."},
    {"DeltaFlcBit14WordIgnored", FliDecoders::DeltaFlc, 4, 1, {1, 0, 5, 0x40, 1, 0, 0, 1, 1, 2}, "12.."},
    {"DeltaFlcLastPixelOfOddLine", FliDecoders::DeltaFlc, 3, 2, {2, 0, 9, 0x80, 1, 0, 0, 1, 1, 2, 5, 0x80, 0, 0},
     "129" "..5"},
    {"DeltaFlcLastPixelAfterSkip", FliDecoders::DeltaFlc, 3, 2, {1, 0, 0xFF, 0xFF, 7, 0x80, 0, 0}, "..." "..7"},
    {"DeltaFlcLinesBelowPageClipped", FliDecoders::DeltaFlc, 4, 2, {1, 0, 0xFE, 0xFF, 1, 0, 0, 0xFE, 1, 1},
     "...." "....", Clip{K::LinesPastLastLine, 2, 2, 2}},
    {"DeltaFlcStopsWhenDataEnds", FliDecoders::DeltaFlc, 4, 2, {3, 0, 1, 0, 0, 1, 1, 2, 1, 0}, "12.." "....",
     Clip{K::DataEndsEarly, 1, 3, 1}},
    {"DeltaFlcWordRunPastRightEdge", FliDecoders::DeltaFlc, 4, 2, {1, 0, 1, 0, 2, 0xFE, 1, 2}, "..12" "12..",
     Clip{K::RunPastRightEdge, 0, 2, 4}},

    // BLACK and FLI_COPY.
    {"BlackClearsWholePage", [](TChunkReader, TPageView Page) { FliDecoders::Black(Page); }, 3, 2, {}, "000" "000"},
    {"CopyShortDataCopiesWhatIsThere", FliDecoders::Copy, 2, 2, {1, 2, 3}, "12" "3.", Clip{K::PictureNotFilled, -1, 4, 3}},
    {"CopyLongDataFillsPageOnly", FliDecoders::Copy, 2, 1, {1, 2, 3, 4}, "12", Clip{K::DataPastPicture, -1, 4, 2}},
    {"CopyPadByteIsNoSurplus", FliDecoders::Copy, 3, 1, {1, 2, 3, 0}, "123"},
};

// The case names become parts of test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Decoders, PageDecoderTest, ::testing::ValuesIn(PageCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Whether a chunk set the whole page: only then is the page the same
// whatever it held before, which the seek index relies on.
TEST(PageDecoders, SayWhetherTheDataReachedThePagesEnd)
{
    // The one page is used for all the calls and is not reset, so the results must follow from the
    // chunk's data and not from pixels already there.
    GuardedPage Page(4, 2);
    // Takes a plain function pointer with a bool result, because that result is what this test is
    // about; PageCase throws it away.
    const auto Decode = [&Page](bool (*Decoder)(TChunkReader, TPageView), const Bytes& Data) {
        return Decoder(TChunkReader(Data.data(), Data.size()), Page.View());
    };
    EXPECT_TRUE(Decode(FliDecoders::ByteRun, {9, 2, 1, 0xFE, 2, 3, 9, 4, 5}));
    EXPECT_FALSE(Decode(FliDecoders::ByteRun, {1, 6, 1, 1, 0xFF, 2}));  // a surplus is no row of its own
    EXPECT_FALSE(Decode(FliDecoders::ByteRun, {1, 4, 6}));             // no second row
    EXPECT_FALSE(Decode(FliDecoders::ByteRun, {1, 4, 6, 1, 0xFD, 1, 2}));  // its literal cut short
    // The page has 8 pixels: 9 bytes cover it with one to spare, 7 leave the last pixel unset.
    EXPECT_TRUE(Decode(FliDecoders::Copy, Bytes(9, 1)));
    EXPECT_FALSE(Decode(FliDecoders::Copy, Bytes(7, 1)));
}

// Palettes.

struct Rgb {
    uint8_t R, G, B;
    // Compares the three colour components. peFlags is not part of Rgb, so the tests that care
    // about it check it on the entry itself.
    bool operator==(const Rgb&) const = default;
};

// Taking the array by reference keeps its length of 256 in the type, so a shorter palette does not
// compile.
Rgb EntryAt(const PALETTEENTRY (&Entries)[256], int Index)
{
    return {Entries[Index].peRed, Entries[Index].peGreen, Entries[Index].peBlue};
}

// Shift is 0 for components of eight bits and 2 for those of six bits, which are multiplied by 4.
void DecodePalette(const Bytes& Data, PALETTEENTRY (&Entries)[256], unsigned Shift)
{
    FliDecoders::ColorPackets(TChunkReader(Data.data(), Data.size()), Entries, Shift);
}

TEST(PaletteDecoder, CountZeroSetsAll256EntriesWrappingFromTheSkip)
{
    // The chunk holds one packet with a skip of 5 and a count of 0, which stands for 256 colours
    // because a byte cannot hold that number.
    Bytes Data{1, 0, 5, 0};
    for (int Colour = 0; Colour < 256; ++Colour)
        Data.insert(Data.end(), {uint8_t(Colour), uint8_t(255 - Colour), 7});
    PALETTEENTRY Entries[256] = {};
    DecodePalette(Data, Entries, 0);
    // Colours 0 to 250 land on entries 5 to 255 and colours 251 to 255 on entries 0 to 4. For
    // example, colour 251 goes to (5 + 251) % 256 = 0.
    for (int Colour = 0; Colour < 256; ++Colour)
        ASSERT_EQ(EntryAt(Entries, (5 + Colour) % 256), (Rgb{uint8_t(Colour), uint8_t(255 - Colour), 7}));
}

TEST(PaletteDecoder, SkipsWrapAndUntouchedEntriesKeepTheirColours)
{
    PALETTEENTRY Entries[256] = {};
    // This entry lies outside both packets. Its odd flag value would show a decoder that rewrites
    // whole entries.
    Entries[100] = {1, 2, 3, 0x55};
    // Two packets: skip 250 and set two colours, which leaves the position at 252, then skip 10
    // more and set one. Skips count from the end of the previous packet, not from entry 0.
    DecodePalette({2, 0, 250, 2, 10, 11, 12, 20, 21, 22, 10, 1, 30, 31, 32}, Entries, 0);
    EXPECT_EQ(EntryAt(Entries, 250), (Rgb{10, 11, 12}));
    EXPECT_EQ(EntryAt(Entries, 251), (Rgb{20, 21, 22}));
    EXPECT_EQ(EntryAt(Entries, 6), (Rgb{30, 31, 32}));  // 252 + 10 wraps to 6
    EXPECT_EQ(EntryAt(Entries, 100), (Rgb{1, 2, 3}));
    EXPECT_EQ(Entries[100].peFlags, 0x55) << "flags are never written";
    EXPECT_EQ(Entries[250].peFlags, 0);
}

TEST(PaletteDecoder, SaysWhichEntriesItWrote)
{
    // The palette starts all 0 and the first chunk writes only 0s, so the set has to record which
    // entries were written, not which ones changed.
    PALETTEENTRY Entries[256] = {};
    const auto Written = [&Entries](const Bytes& Data) {
        return FliDecoders::ColorPackets(TChunkReader(Data.data(), Data.size()), Entries, 0);
    };
    Bytes All{1, 0, 5, 0};
    // Adds 256 colours of three 0 bytes each, the full amount that a count of 0 asks for.
    All.resize(All.size() + 768);
    EXPECT_TRUE(Written(All).all());
    // The skip of 255 puts the first colour on the last entry and the second on entry 0.
    const TPaletteEntrySet Wrapped = Written({1, 0, 255, 2, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(Wrapped.count(), 2u);
    EXPECT_TRUE(Wrapped[255] && Wrapped[0]);
    // A colour cut short is not written.
    EXPECT_EQ(Written({1, 0, 0, 2, 1, 2, 3, 4}).count(), 1u);
}

TEST(PaletteDecoder, Color64ScalesByFourModulo256)
{
    PALETTEENTRY Entries[256] = {};
    // With a shift of 2, 63 becomes 252, 64 becomes 256 and so 0, and 65 becomes 260 and so 4.
    // Values above 63 lose their high bits; they are not limited to 255.
    DecodePalette({1, 0, 0, 2, 63, 64, 65, 1, 0, 32}, Entries, 2);
    EXPECT_EQ(EntryAt(Entries, 0), (Rgb{252, 0, 4}));
    EXPECT_EQ(EntryAt(Entries, 1), (Rgb{4, 0, 128}));
}

TEST(PaletteDecoder, DataEndingInsideAPacketKeepsTheColoursBeforeItAndIsNoted)
{
    PALETTEENTRY Entries[256] = {};
    // The first packet claims three colours, but five bytes follow: one whole colour and two
    // thirds of the next. The decoder must not write that part of a colour.
    const Bytes Data{2, 0, 0, 3, 1, 2, 3, 4, 5};
    TChunkFinding Found;
    FliDecoders::ColorPackets(TChunkReader(Data.data(), Data.size()), Entries, 0, &Found);
    EXPECT_EQ(EntryAt(Entries, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(EntryAt(Entries, 1), (Rgb{0, 0, 0}));
    // The first of its two packets is cut short.
    EXPECT_EQ(ClipText(Found), ClipText(Clip{K::DataEndsEarly, -1, 2, 0}));
    // An empty chunk changes nothing and is sound.
    TChunkFinding Empty;
    // The size is 0 although the pointer is valid, so the chunk has not even a packet count. This
    // is different from the data above, which ends inside a packet.
    FliDecoders::ColorPackets(TChunkReader(Data.data(), 0), Entries, 0, &Empty);
    EXPECT_FALSE(Empty.Found());
}

// Round trips: what the writer's encoders produce decodes back to the page
// they encoded, at even and odd widths, with skips longer than a byte.

Bytes Pattern(int Width, int Height, uint32_t Seed)
{
    // The page depends on the sizes and the seed alone, so a failing round trip can be repeated
    // exactly.
    Bytes Page(size_t(Width) * Height);
    uint32_t State = Seed;
    for (size_t I = 0; I < Page.size(); ++I) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform.
        // The top four bits then choose: 5 of their 16 values give a noise pixel, the others a
        // value that stays the same for 7 pixels and cycles through 0 to 4.
        State = State * 1664525u + 1013904223u;
        // Mostly runs with some noise, so both packet kinds occur.
        Page[I] = (State >> 28) < 5 ? uint8_t(State >> 20) : uint8_t((I / 7) % 5);
    }
    return Page;
}

// The frame after Previous: a few rectangles changed, the rest kept.
Bytes Changed(const Bytes& Previous, int Width, int Height, uint32_t Seed)
{
    // Starts from a copy so that all pixels outside the boxes are equal in both pages, which gives
    // the delta encoders something to skip.
    Bytes Next = Previous;
    const Bytes Noise = Pattern(Width, Height, Seed);
    // Each box is up to 13 wide and 9 high and is cut at the page's edges. With seed 12345 on a 64
    // x 8 page, box 0 starts at 37035 % 64 = 43 and 61725 % 8 = 5, so it covers columns 43 to 55
    // and rows 5 to 7. Boxes may overlap.
    for (int Box = 0; Box < 4; ++Box) {
        const int X0 = int((Seed * (Box + 3)) % unsigned(Width));
        const int Y0 = int((Seed * (Box + 5)) % unsigned(Height));
        for (int Y = Y0; Y < std::min(Height, Y0 + 9); ++Y)
            for (int X = X0; X < std::min(Width, X0 + 13); ++X)
                Next[size_t(Y) * Width + X] = Noise[size_t(Y) * Width + X];
    }
    // Comes after the boxes so that none of them can undo it. It makes the two pages differ
    // whatever the noise was, and puts a change in the final column, which DELTA_FLC's packets of
    // words can miss at an odd width. A pixel of 255 wraps to 0. The page must not be empty.
    Next.back() = uint8_t(Previous.back() + 1);  // the last pixel of the last line
    return Next;
}

struct RoundTripCase {
    int Width;
    int Height;
};

// Gives GoogleTest a readable size to print for a failing case.
std::ostream& operator<<(std::ostream& Out, const RoundTripCase& Case)
{
    return Out << Case.Width << " x " << Case.Height;
}

// Runs each round trip for all the sizes listed at the end of the file.
class EncoderRoundTrip : public ::testing::TestWithParam<RoundTripCase> {
protected:
    // Decodes Chunk onto a page that holds Start and returns the result. For a delta, Start must
    // be the page that the encoder compared against, since the pixels it skips are taken from
    // there.
    static Bytes Decoded(const flic::Chunk& Chunk, const std::function<void(TChunkReader, TPageView)>& Decode,
                         const Bytes& Start,
                         int Width, int Height)
    {
        GuardedPage Page{uint16_t(Width), uint16_t(Height)};
        // Must come before decoding, or skipped pixels would keep the Untouched value.
        Page.SetPixels(Start);
        Decode(TChunkReader(Chunk.Data.data(), Chunk.Data.size()), Page.View());
        EXPECT_TRUE(Page.GuardsIntact());
        return Page.Pixels();
    }
};

TEST_P(EncoderRoundTrip, ByteRunGivesBackThePage)
{
    const auto [Width, Height] = GetParam();
    const Bytes Page = Pattern(Width, Height, 7);
    // BYTE_RUN sets the whole page, so what was there before must not show through. Starting from
    // a page unlike the expected one reveals pixels that were left out.
    const Bytes Garbage(Page.size(), 0x33);
    EXPECT_EQ(Decoded(flic::ByteRun(Page, Width, Height), FliDecoders::ByteRun, Garbage, Width, Height), Page);
}

TEST_P(EncoderRoundTrip, DeltasGiveBackTheNextPage)
{
    const auto [Width, Height] = GetParam();
    const Bytes First = Pattern(Width, Height, 11);
    // Both delta kinds encode the same pair of pages, and both are decoded onto First.
    const Bytes Second = Changed(First, Width, Height, 12345);
    EXPECT_EQ(Decoded(flic::DeltaFli(First, Second, Width, Height), FliDecoders::DeltaFli, First, Width, Height),
              Second);
    EXPECT_EQ(Decoded(flic::DeltaFlc(First, Second, Width, Height), FliDecoders::DeltaFlc, First, Width, Height),
              Second);
}

TEST_P(EncoderRoundTrip, UnchangedPageGivesADeltaThatChangesNothing)
{
    const auto [Width, Height] = GetParam();
    const Bytes Page = Pattern(Width, Height, 3);
    // The FLI form is two words, a first row of 0 and a row count of 0. The FLC form has just the
    // line count. Comparing the bytes also shows that the encoder writes no empty packets for
    // unchanged rows.
    EXPECT_EQ(flic::DeltaFli(Page, Page, Width, Height).Data, (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(flic::DeltaFlc(Page, Page, Width, Height).Data, (Bytes{0, 0}));
}

// Width 1 has no pair of pixels for a word, 3 and 321 leave one over, and 321 and 640 are wider
// than a skip byte can reach (255), so a far change there needs more than one packet.
INSTANTIATE_TEST_SUITE_P(Widths, EncoderRoundTrip,
                         ::testing::Values(RoundTripCase{1, 3}, RoundTripCase{3, 5}, RoundTripCase{64, 8},
                                           RoundTripCase{321, 7}, RoundTripCase{640, 4}),
                         [](const auto& Info) {
                             // Gives names such as "321x7". The text from operator<< has spaces,
                             // which a test name may not contain.
                             return std::to_string(Info.param.Width) + "x" + std::to_string(Info.param.Height);
                         });

}  // namespace
