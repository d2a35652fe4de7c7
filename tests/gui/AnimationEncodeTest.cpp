// The encode of the command line: each kind of input written as FLC and
// FLI and read back as it was given, a GIF composed as browsers compose
// it, the inputs refused with a message and no file left behind, and what
// FFmpeg and Pillow read from the files written.

#include "AnimationEncode.h"
#include "AnimationExport.h"
#include "FlicSink.h"
#include "FlicWriter.h"
#include "FrameExport.h"
#include "FrameSequence.h"
#include "PngFrames.h"
#include "TestDoubles.h"

#include <QCryptographicHash>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

constexpr int Width = 9;  // odd: a pair of pixels cannot end every row
// Rows 0 to 6 use indices 0 to 18 in steps of 3 for their ground, and the block covers rows 2 to
// 4, so rows above and below it stay the same in every frame.
constexpr int Height = 7;
// The block of frame 5 covers columns 5 to 7, which still fits in a row of 9. With many more
// frames the block would leave the picture, and neighbouring frames could become equal.
constexpr int FrameCount = 5;

// Colours every target holds: components multiples of 4.
QList<QRgb> SixBitColours()
{
    // All 256 entries differ: red repeats every 64 entries, but blue has then dropped by 64. Entry
    // 0 is (0, 0, 252) and entry 64 is (0, 0, 188). Because of this a colour leads back to exactly
    // one index, which the tests of palettes count on.
    QList<QRgb> Colours;
    for (int Index = 0; Index < 256; ++Index)
        Colours.push_back(qRgb((Index * 4) & 0xFC, (Index * 12) & 0xFC, (255 - Index) & 0xFC));
    return Colours;
}

// Frame n: a ground of stripes with a block that moves.
QImage IndexedFrame(int FrameNo)
{
    QImage Image(Width, Height, QImage::Format_Indexed8);
    Image.setColorTable(SixBitColours());
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X) {
            // Frame 1 has its block in columns 1 to 3 with index 201, frame 2 in columns 2 to 4
            // with index 202. From one frame to the next both the place and the index of the block
            // change, and no ground index reaches 200.
            const bool Block = X >= FrameNo && X < FrameNo + 3 && Y >= 2 && Y < 5;
            Image.setPixel(X, Y, uint(Block ? 200 + FrameNo : Y * 3));
        }
    return Image;
}

// Saves f1.png to f5.png in a new folder and returns their paths in frame order. A Format without
// a colour table, such as RGB32, throws the indices away, so the encoder gets nothing but colours.
// A failed save is an EXPECT, since gtest's ASSERT cannot be used in a function that returns a
// value.
std::vector<std::string> WritePngFrames(const TScratchFolder& Scratch, const std::string& Folder,
                                        QImage::Format Format = QImage::Format_Indexed8)
{
    std::filesystem::create_directory(Scratch.File(Folder));
    std::vector<std::string> Files;
    for (int FrameNo = 1; FrameNo <= FrameCount; ++FrameNo) {
        Files.push_back(Scratch.File(Folder + "/f" + std::to_string(FrameNo) + ".png"));
        EXPECT_TRUE(IndexedFrame(FrameNo).convertToFormat(Format).save(QString::fromStdString(Files.back())));
    }
    return Files;
}

// The frames of an FLI or FLC file as the player shows them.
std::vector<QImage> ShownFrames(const std::string& File)
{
    TFrameSequence Sequence(File);
    std::vector<QImage> Frames;
    TExportFrame Frame;
    // Frames are numbered from 1, and the count comes from the header, so a ring frame at the end
    // of the file is not among the pictures returned.
    for (uint16_t FrameNo = 1; FrameNo <= Sequence.Header().Frames; ++FrameNo) {
        Sequence.Show(FrameNo, Frame);
        Frames.push_back(IndexedImage(Frame));
    }
    return Frames;
}

// What one encode gave back. Out and Err hold all that was written to each stream, so a test can
// compare them whole and notice an extra line.
struct TRun {
    int Status = 0;
    std::string Out;
    std::string Err;
};

// Change runs last and so can alter any field, Out and Inputs included. Left out, it is an empty
// std::function, which would throw if called; hence the test before the call.
TEncodeRequest Request(const std::string& Out, std::vector<std::string> Inputs,
                       const std::function<void(TEncodeRequest&)>& Change = {})
{
    TEncodeRequest Result;
    Result.Out = Out;
    Result.Inputs = std::move(Inputs);
    if (Change)
        Change(Result);
    return Result;
}

// Runs the encode inside the test's own process, with both output streams caught.
TRun Encode(const TEncodeRequest& Request)
{
    // gtest allows one capture per stream at a time, so both must be fetched again before this
    // returns, or the next call would abort the test program.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    TRun Run;
    Run.Status = EncodeAnimation(Request);
    Run.Out = testing::internal::GetCapturedStdout();
    Run.Err = testing::internal::GetCapturedStderr();
    return Run;
}

// Compares pictures after bringing the given ones to Indexed8, the format that the player's frames
// are compared in. A failed ASSERT here leaves this helper only; the test that called it goes on.
void ExpectSameIndexedFrames(const std::vector<QImage>& Shown, const std::vector<QImage>& Given)
{
    // The loop indexes both lists with one counter, so a missing frame has to stop it here.
    ASSERT_EQ(Shown.size(), Given.size());
    for (size_t I = 0; I < Shown.size(); ++I) {
        EXPECT_EQ(Shown[I], Given[I].convertToFormat(QImage::Format_Indexed8)) << "frame " << I + 1;
    }
}

// Both sides become RGB32 before they are compared, so two frames are equal when they look the
// same, even if their palettes are in a different order. Use this where the encoder was free to
// choose the indices.
void ExpectSameColours(const std::vector<QImage>& Shown, const std::vector<QImage>& Given)
{
    ASSERT_EQ(Shown.size(), Given.size());
    for (size_t I = 0; I < Shown.size(); ++I)
        EXPECT_EQ(Shown[I].convertToFormat(QImage::Format_RGB32), Given[I].convertToFormat(QImage::Format_RGB32))
            << "frame " << I + 1;
}

// The pictures WritePngFrames starts from, drawn afresh in memory, so the expected side never
// passes through a PNG file.
std::vector<QImage> GivenFrames()
{
    std::vector<QImage> Frames;
    for (int FrameNo = 1; FrameNo <= FrameCount; ++FrameNo)
        Frames.push_back(IndexedFrame(FrameNo));
    return Frames;
}

TEST(AnimationEncode, PngFramesPlayBackExactlyInBothTargets)
{
    TScratchFolder Scratch;
    // Only these paths are kept, for the run that names its files one by one; the RGB folder below
    // is passed to the encoder as a whole.
    const std::vector<std::string> Files = WritePngFrames(Scratch, "indexed");
    WritePngFrames(Scratch, "rgb", QImage::Format_RGB32);
    for (const char* Out : {"a.flc", "a.fli"}) {
        SCOPED_TRACE(Out);
        // A folder of indexed frames keeps their indices; files given one
        // by one are taken in that order.
        const TRun Folder = Encode(Request(Scratch.File(Out), {Scratch.File("indexed")}));
        ASSERT_EQ(Folder.Status, 0) << Folder.Err;
        // The size in the message is checked against the file on disk, so it has to be the final
        // size, after everything has been written.
        EXPECT_EQ(Folder.Out, "Encoded 5 frames to " + Scratch.File(Out) + " (" +
                                  std::to_string(std::filesystem::file_size(Scratch.File(Out))) + " bytes)\n");
        ExpectSameIndexedFrames(ShownFrames(Scratch.File(Out)), GivenFrames());
        const TRun Reversed = Encode(Request(Scratch.File(Out), {Files[4], Files[3], Files[2], Files[1], Files[0]}));
        ASSERT_EQ(Reversed.Status, 0) << Reversed.Err;
        // The run above wrote over the file of the first run. If it had kept the old file or
        // sorted its inputs by name, the frames would come out forwards and fail here.
        std::vector<QImage> Backwards = GivenFrames();
        std::reverse(Backwards.begin(), Backwards.end());
        ExpectSameIndexedFrames(ShownFrames(Scratch.File(Out)), Backwards);
        // Frames of colours keep every colour.
        const TRun Rgb = Encode(Request(Scratch.File(Out), {Scratch.File("rgb")}, [&](TEncodeRequest& R) { R.From = 2; R.To = 4; }));
        ASSERT_EQ(Rgb.Status, 0) << Rgb.Err;
        const std::vector<QImage> Shown = ShownFrames(Scratch.File(Out));
        // From and To count from 1 and both ends belong to the range: 2 to 4 is three frames,
        // which are elements 1, 2 and 3 of a list that counts from 0.
        ExpectSameColours(Shown, {GivenFrames()[1], GivenFrames()[2], GivenFrames()[3]});
        // A pixel whose colour stays keeps its index, so deltas stay small.
        for (size_t I = 1; I < Shown.size(); ++I)
            for (int Y = 0; Y < Height; ++Y)
                for (int X = 0; X < Width; ++X)
                    if (Shown[I].pixel(X, Y) == Shown[I - 1].pixel(X, Y)) {
                        // The RGB input carries no indices, so these are the encoder's own choice.
                        // Colours alone would also match if it reordered the palette at each
                        // frame, but then pixels that look unchanged would have to be stored
                        // again.
                        ASSERT_EQ(Shown[I].pixelIndex(X, Y), Shown[I - 1].pixelIndex(X, Y)) << X << ", " << Y;
                    }
    }
}

TEST(AnimationEncode, AFlicWrittenAgainKeepsIndicesColoursAndSpeed)
{
    TScratchFolder Scratch;
    WritePngFrames(Scratch, "frames");
    ASSERT_EQ(Encode(Request(Scratch.File("a.fli"), {Scratch.File("frames")}, [&](TEncodeRequest& R) { R.Milliseconds = 50; })).Status, 0);
    // The second encode gets no speed of its own, so it must take the one in the FLI. It also
    // leaves out the ring frame, which must not cost any of the five real frames.
    const TRun Again = Encode(Request(Scratch.File("b.flc"), {Scratch.File("a.fli")}, [&](TEncodeRequest& R) { R.RingFrame = false; }));
    ASSERT_EQ(Again.Status, 0) << Again.Err;
    ExpectSameIndexedFrames(ShownFrames(Scratch.File("b.flc")), GivenFrames());
    TFrameSequence Fli(Scratch.File("a.fli"));
    TFrameSequence Flc(Scratch.File("b.flc"));
    EXPECT_EQ(Fli.Header().Speed, 4);   // 50 ms: 3.5 jiffies, the nearest up
    // An FLI counts its speed in jiffies of 1/70 second, an FLC in milliseconds. 4 x 1000 / 70 is
    // 57.1, so the FLC carries on from the rounded speed of the FLI and not from the 50 ms first
    // asked for.
    EXPECT_EQ(Flc.Header().Speed, 57);  // 4 jiffies
}

// A GIF written by hand with giflib: 4 x 3, four images that use each
// disposal, transparency and an image larger than the screen.
struct TGifImage {
    int Left, Top, Width, Height;
    // Indices into the GIF's four colours, row after row, Width x Height of them, including those
    // that fall outside the screen.
    std::vector<uint8_t> Pixels;
    // What becomes of this image's area before the next image is drawn; it has no effect on the
    // frame that shows the image itself.
    int Disposal;
    // The index that lets the picture below show through, or NO_TRANSPARENT_COLOR.
    int Transparent;
    // In hundredths of a second, as GIF stores it: 10 is 100 ms.
    int Delay;
};

void WriteGif(const std::string& Name, const std::vector<TGifImage>& Images)
{
    int Error = 0;
    GifFileType* Gif = EGifOpenFileName(Name.c_str(), false, &Error);
    ASSERT_NE(Gif, nullptr);
    const GifColorType Colours[4] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}, {255, 255, 255}};
    ColorMapObject* Map = GifMakeMapObject(4, Colours);
    // Graphics control extensions belong to GIF89a. The version goes out with the screen
    // descriptor, so it has to be set before that is written.
    EGifSetGifVersion(Gif, true);
    ASSERT_EQ(EGifPutScreenDesc(Gif, 4, 3, 2, 0, Map), GIF_OK);
    for (const TGifImage& Image : Images) {
        // The control block applies to the image that follows it in the file, so it is written
        // ahead of that image's descriptor.
        GraphicsControlBlock Control{Image.Disposal, false, Image.Delay, Image.Transparent};
        GifByteType Extension[4];
        EGifGCBToExtension(&Control, Extension);
        EGifPutExtension(Gif, GRAPHICS_EXT_FUNC_CODE, 4, Extension);
        ASSERT_EQ(EGifPutImageDesc(Gif, Image.Left, Image.Top, Image.Width, Image.Height, false, nullptr), GIF_OK);
        // giflib takes a pointer to pixels it may write to, while Image is const, so it gets a
        // copy.
        std::vector<uint8_t> Pixels = Image.Pixels;
        // All rows go out in one call, which giflib accepts as long as the length does not pass
        // the Width x Height announced in the descriptor.
        ASSERT_EQ(EGifPutLine(Gif, Pixels.data(), int(Pixels.size())), GIF_OK);
    }
    // giflib made its own copy of the map for the screen descriptor; this one still belongs to the
    // caller.
    GifFreeMapObject(Map);
    EGifCloseFile(Gif, &Error);
}

// Draws a 4 x 3 picture from twelve letters, row by row: letter 6 lands at column 2, row 1. The
// place of a letter in ".RGBW" is its place in Colours, so the two must stay in the same order,
// and no other letter may be used.
QImage Screen(const char* Rows)
{
    QImage Image(4, 3, QImage::Format_RGB32);
    const QRgb Colours[] = {qRgb(0, 0, 0), qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(255, 255, 255)};
    for (int I = 0; I < 12; ++I)
        Image.setPixel(I % 4, I / 4, Colours[std::string(".RGBW").find(Rows[I])]);
    return Image;
}

TEST(AnimationEncode, AGifIsComposedAsBrowsersShowIt)
{
    TScratchFolder Scratch;
    const std::string Gif = Scratch.File("in.gif");
    // Image 1 paints all red and stays. Image 2 covers columns 1 and 2 of rows 1 and 2; its first
    // pixel is transparent and leaves red showing. Its disposal then clears the whole 2 x 2 area,
    // that pixel's place included, which is shown black. Image 3 sets the top left pixel blue and
    // is undone to red afterwards. Image 4 starts at column 2, row 2 and is 6 x 2, so only two of
    // its white pixels are on the screen.
    WriteGif(Gif, {{0, 0, 4, 3, std::vector<uint8_t>(12, 0), DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR, 10},
                   {1, 1, 2, 2, {3, 1, 1, 1}, DISPOSE_BACKGROUND, 3, 10},
                   {0, 0, 1, 1, {2}, DISPOSE_PREVIOUS, NO_TRANSPARENT_COLOR, 20},
                   {2, 2, 6, 2, std::vector<uint8_t>(12, 3), DISPOSE_DO_NOT, NO_TRANSPARENT_COLOR, 10}});
    const TRun Run = Encode(Request(Scratch.File("out.flc"), {Gif}));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    // The delays are 10, 10, 20 and 10 hundredths: two different values, of which 10 occurs three
    // times. The message is a notice, and the encode still succeeds.
    EXPECT_EQ(Run.Err, "tarvoplayer: the GIF's frames have 2 different delays; every frame takes the most "
                       "common, 100 ms\n");
    ExpectSameColours(ShownFrames(Scratch.File("out.flc")),
                      {Screen("RRRR" "RRRR" "RRRR"), Screen("RRRR" "RRGR" "RGGR"), Screen("BRRR" "R..R" "R..R"),
                       Screen("RRRR" "R..R" "R.WW")});
    EXPECT_EQ(TFrameSequence(Scratch.File("out.flc")).Header().Speed, 100);
}

// Everything an encode refuses: a message that says why, exit status 1,
// and no file left behind, whole or in part.
TEST(AnimationEncode, RefusalsSayWhyAndLeaveNoFile)
{
    TScratchFolder Scratch;
    WritePngFrames(Scratch, "frames");
    const std::string Frame1 = Scratch.File("frames/f1.png");
    // Red is I % 256 and green I / 256, so no two of the 400 pixels share a colour: pixel 0 is (0,
    // 0, 7) and pixel 256 is (0, 1, 7).
    QImage Many(20, 20, QImage::Format_RGB32);
    for (int I = 0; I < 400; ++I)
        Many.setPixel(I % 20, I / 20, qRgb(I % 256, I / 256, 7));
    Many.save(QString::fromStdString(Scratch.File("many.png")));
    QImage Odd = IndexedFrame(1).convertToFormat(QImage::Format_RGB32);
    // None of 1, 2 and 3 is a multiple of 4, so 6 bits per component cannot hold this colour
    // exactly.
    Odd.setPixel(0, 0, qRgb(1, 2, 3));
    Odd.save(QString::fromStdString(Scratch.File("odd.png")));
    IndexedFrame(1).scaled(4, 4).save(QString::fromStdString(Scratch.File("small.png")));
    std::ofstream(Scratch.File("two.pal")) << "JASC-PAL\r\n0100\r\n2\r\n0 0 0\r\n255 255 255\r\n";
    std::ofstream(Scratch.File("text.txt")) << "not a picture";
    const std::string Out = Scratch.File("out.flc");
    struct TCase {
        const char* Name;
        TEncodeRequest Request;
        // A part of the message that must appear in it. An empty string is found in any text, so
        // such a case checks only the status, the prefix and the folder.
        std::string Says;
    };
    const TCase Cases[] = {
        {"TooManyColours", Request(Out, {Scratch.File("many.png")}), "Frame 1 has 400 colours; a frame can hold 256"},
        {"ColourNotInPalette", Request(Out, {Frame1}, [&](TEncodeRequest& R) { R.Palette = Scratch.File("two.pal"); }), "Frame 1: colour #0000fc"},
        {"UnreadablePalette", Request(Out, {Frame1}, [&](TEncodeRequest& R) { R.Palette = Scratch.File("none.pal"); }), "none.pal: "},
        {"NoPaletteInFile", Request(Out, {Frame1}, [&](TEncodeRequest& R) { R.Palette = Scratch.File("text.txt"); }), "not a palette"},
        {"FliColours", Request(Scratch.File("out.fli"), {Scratch.File("odd.png")}), "write an FLC, or round the colours (--round-palette)"},
        {"OverItsInput", Request(Frame1 + ".flc", {Frame1 + ".flc"}), ""},
        {"MixedSizes", Request(Out, {Frame1, Scratch.File("small.png")}), "is 4 x 4, frame 1 is 9 x 7"},
        {"NoFlicName", Request(Scratch.File("out.gif"), {Frame1}), "the name must end in .flc or .fli"},
        {"NotAPicture", Request(Out, {Scratch.File("text.txt")}), "neither FLI, FLC, GIF nor PNG"},
        {"PastTheLastFrame", Request(Out, {Scratch.File("frames")}, [&](TEncodeRequest& R) { R.To = 6; }), "there is no frame 6"},
        {"MissingInput", Request(Out, {Scratch.File("gone.gif")}), "gone.gif: "},
        {"EmptyFolder", Request(Out, {Scratch.Path() + "/empty"}), "no PNG files"},
    };
    // The cases above hold paths only, so the folder can be made after them, but it must be there
    // before the loop runs.
    std::filesystem::create_directory(Scratch.Path() + "/empty");
    // OverItsInput needs a real FLC that is both input and output; otherwise it would be refused
    // merely because the input is missing.
    ASSERT_EQ(Encode(Request(Frame1 + ".flc", {Frame1})).Status, 0);
    // Taken once every input exists, so any difference seen in the loop was made by an encode.
    const std::vector<std::string> Before = FolderEntries(Scratch.Path());
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TRun Run = Encode(Case.Request);
        EXPECT_EQ(Run.Status, 1);
        EXPECT_EQ(Run.Out, "");
        // rfind with position 0 looks only at the start of the text, so this asks whether the
        // message begins with the program's name.
        EXPECT_EQ(Run.Err.rfind("tarvoplayer: ", 0), 0u) << Run.Err;
        EXPECT_NE(Run.Err.find(Case.Says), std::string::npos) << Run.Err;
        EXPECT_EQ(FolderEntries(Scratch.Path()), Before);
    }
    // The same picture that FliColours refuses: with rounding allowed it is written, and the
    // message becomes a notice with status 0.
    const TRun Rounded = Encode(Request(Scratch.File("out.fli"), {Scratch.File("odd.png")}, [&](TEncodeRequest& R) { R.RoundPalette = true; }));
    EXPECT_EQ(Rounded.Status, 0);
    EXPECT_EQ(Rounded.Err, "tarvoplayer: colours rounded to the FLI's 6 bits from frame 1 on\n");
}

// The window's export of the open animation as FLIC: its own frames to the
// writer, as the player shows them. Returns the export's error, "" for none.
std::string ExportAsFlic(const std::string& In, const std::string& Out)
{
    // The sink is handed over to the export, which owns it from here on.
    TAnimationExport Export(In, 0, 0, std::make_unique<TFlicSink>(Out, TFliTarget::Flc));
    // Each Step does a part of the work and returns false when there is no more to do, whether
    // finished or failed; only Error tells the two apart.
    while (Export.Step()) {
    }
    return Export.Error();
}

// A file of 16-bit pixels is written as an 8-bit FLC in its own colours
// where each frame holds no more than 256 of them, in either variant and
// by either road (the command line's encode, the window's export), and
// refused naming the frame where one holds more.
TEST(AnimationEncode, AFileOfSixteenBitPixelsKeepsItsColoursOrIsRefused)
{
    TScratchFolder Scratch;
    // At most 37 different values, far below the 256 a palette can hold, so both variants must
    // come through without loss.
    const auto FewColours = [](int I) { return uint16_t((I % 37) * 0x0421); };
    for (const uint16_t Magic : {uint16_t(0xAF12), uint16_t(0xAF44)}) {
        for (const bool Window : {false, true}) {
            SCOPED_TRACE(std::to_string(Magic) + (Window ? " exported" : " encoded"));
            const std::string In = Scratch.File("few.flc");
            flic::WriteFile(In, flic::HiColourFile(Magic, 16, 20, FewColours));
            const std::string Out = Scratch.File("few-8.flc");
            if (Window) {
                ASSERT_EQ(ExportAsFlic(In, Out), "");
            } else {
                const TRun Run = Encode(Request(Out, {In}));
                ASSERT_EQ(Run.Status, 0) << Run.Err;
            }
            // The 16-bit source is opened with the player as well, so the expected colours are
            // those the player makes of the 16-bit pixels, and no conversion is repeated in the
            // test.
            TFrameSequence Given(In);
            TExportFrame Frame;
            const std::vector<QImage> Written = ShownFrames(Out);
            // Must hold before the loop, which reads Written[0] and Written[1].
            ASSERT_EQ(Written.size(), 2u);
            for (uint16_t FrameNo = 1; FrameNo <= 2; ++FrameNo) {
                Given.Show(FrameNo, Frame);
                const QImage Shown = Written[FrameNo - 1].convertToFormat(QImage::Format_RGB32);
                // QImage::pixel returns an alpha of 255 in the top byte, which the mask removes
                // before the comparison with the frame's 24-bit colour.
                for (int I = 0; I < 400; ++I)
                    ASSERT_EQ(Shown.pixel(I % 20, I / 20) & 0xFFFFFFu, Frame.Colours[size_t(I)]) << "frame " << FrameNo;
            }
        }
    }
    const std::string Many = Scratch.File("many.flc");
    // Each of the 400 pixels takes its own number as its value, so the first frame already holds
    // too many colours.
    flic::WriteFile(Many, flic::HiColourFile(0xAF12, 16, 20, [](int I) { return uint16_t(I); }));
    const TRun Refused = Encode(Request(Scratch.File("many-8.flc"), {Many}));
    EXPECT_EQ(Refused.Status, 1);
    EXPECT_NE(Refused.Err.find("Frame 1 has 400 colours"), std::string::npos) << Refused.Err;
    // Checked before the window's export uses the same name, so that a file left behind is blamed
    // on the right one of the two.
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("many-8.flc")));
    EXPECT_NE(ExportAsFlic(Many, Scratch.File("many-8.flc")).find("Frame 1 has 400 colours"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Scratch.File("many-8.flc")));
}

TEST(AnimationEncode, AFixedPaletteGivesEveryFrameItsIndices)
{
    TScratchFolder Scratch;
    WritePngFrames(Scratch, "rgb", QImage::Format_RGB32);
    // The palette of frame 1, read from the PNG, written backwards into a
    // JASC file: the indices must follow it.
    std::ofstream Pal(Scratch.File("game.pal"));
    Pal << "JASC-PAL\n0100\n256\n";
    const QList<QRgb> Colours = SixBitColours();
    // Entry k of the file holds colour 255 - k: the first line written is colour 255, the last is
    // colour 0.
    for (int Index = 255; Index >= 0; --Index)
        Pal << qRed(Colours[Index]) << ' ' << qGreen(Colours[Index]) << ' ' << qBlue(Colours[Index]) << '\n';
    // Closing writes out what the stream still buffers; the encoder opens the file by name and
    // would otherwise find it cut short.
    Pal.close();
    const TRun Run = Encode(Request(Scratch.File("out.flc"), {Scratch.File("rgb")}, [&](TEncodeRequest& R) { R.Palette = Scratch.File("game.pal"); }));
    ASSERT_EQ(Run.Status, 0) << Run.Err;
    const std::vector<QImage> Shown = ShownFrames(Scratch.File("out.flc"));
    ExpectSameColours(Shown, GivenFrames());
    // The pixel at (0, 0) is ground of row 0, so its index was 0. As all colours differ, only one
    // entry of the reversed palette fits it.
    EXPECT_EQ(Shown[0].pixelIndex(0, 0), 255);  // colour 0 of the frames is entry 255 of the palette
}

// A Python with Pillow, or "" when there is none.
QString PythonWithPillow()
{
    // The python3 found first on the path may lack Pillow while the system's has it, so both are
    // tried in turn.
    for (const QString& Candidate : {QStandardPaths::findExecutable(QStringLiteral("python3")), QStringLiteral("/usr/bin/python3")}) {
        if (Candidate.isEmpty())
            continue;
        QProcess Probe;
        Probe.start(Candidate, {QStringLiteral("-c"), QStringLiteral("import PIL")});
        // The wait also fails when the program could not be started, and an exit code means
        // something only after a normal exit.
        if (Probe.waitForFinished(30000) && Probe.exitStatus() == QProcess::NormalExit && Probe.exitCode() == 0)
            return Candidate;
    }
    return {};
}

// The frames of File as FFmpeg decodes them, 24-bit pixels one after
// another, and what it said on standard error.
std::pair<QByteArray, QByteArray> FfmpegFrames(const QString& Ffmpeg, const std::string& File)
{
    QProcess Process;
    Process.start(Ffmpeg, {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), QString::fromStdString(File),
                           QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                           QStringLiteral("rgb24"), QStringLiteral("-")});
    // The result is not tested here: if FFmpeg does not start or runs out of time, its output is
    // missing or short, and the caller's comparison fails.
    Process.waitForFinished(120000);
    return {Process.readAllStandardOutput(), Process.readAllStandardError()};
}

QByteArray Rgb24(const QImage& Frame)
{
    const QImage Rgb = Frame.convertToFormat(QImage::Format_RGB888);
    QByteArray Bytes;
    // QImage pads each row to a multiple of 4 bytes: 9 pixels take 27 bytes but occupy 28. Copying
    // row by row leaves out the padding, which FFmpeg's raw output does not have.
    for (int Y = 0; Y < Rgb.height(); ++Y)
        Bytes.append(reinterpret_cast<const char*>(Rgb.constScanLine(Y)), qsizetype(Rgb.width()) * 3);
    return Bytes;
}

// gtest makes a new fixture for each test, so each has its own folder with an FLC and an FLI of
// the same five frames, written with the default settings.
class AnimationEncodeReaders : public testing::Test {
protected:
    // A failed ASSERT in here keeps the test's body from running, so the readers are not tried on
    // files that were never written.
    void SetUp() override
    {
        WritePngFrames(Scratch, "frames");
        for (const char* Out : {"out.flc", "out.fli"})
            ASSERT_EQ(Encode(Request(Scratch.File(Out), {Scratch.File("frames")})).Status, 0);
    }
    TScratchFolder Scratch;
};

// FFmpeg shows every frame as the player does, the ring frame back to
// frame 1 after them, and has nothing to complain of.
TEST_F(AnimationEncodeReaders, FfmpegDecodesTheSameFrames)
{
    const QString Ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (Ffmpeg.isEmpty())
        GTEST_SKIP() << "ffmpeg is not installed";
    for (const char* Out : {"out.flc", "out.fli"}) {
        SCOPED_TRACE(Out);
        const auto [Frames, Said] = FfmpegFrames(Ffmpeg, Scratch.File(Out));
        EXPECT_EQ(Said, QByteArray());
        // For the FLI, the top two bits of each component are copied into its empty low bits: 200
        // becomes 203 and 252 becomes 255. The FLC is compared as it is.
        QByteArray Expected;
        for (const QImage& Frame : ShownFrames(Scratch.File(Out)))
            Expected += Rgb24(Frame);
        // FFmpeg decodes the ring frame as a sixth picture, equal to frame 1, whereas ShownFrames
        // stops at the five the header counts.
        Expected += Rgb24(ShownFrames(Scratch.File(Out)).front());
        // FFmpeg widens an FLI's 6-bit components to the full 8 bits (63
        // to 255, where the player shows 252): the same colours.
        if (std::string(Out).ends_with(".fli"))
            for (char& Component : Expected)
                Component = char(uint8_t(Component) | uint8_t(Component) >> 6);
        EXPECT_EQ(Frames, Expected);
    }
}

// Pillow opens the files, goes through every frame and finds the indices
// the player shows.
TEST_F(AnimationEncodeReaders, PillowOpensAndSeeksThroughEveryFrame)
{
    const QString Python = PythonWithPillow();
    if (Python.isEmpty())
        GTEST_SKIP() << "no Python with Pillow";
    // Prints one hash per frame. For a picture with a palette, tobytes gives the indices without
    // row padding, so this checks indices and not colours.
    const char* Script = "import sys, hashlib\n"
                         "from PIL import Image\n"
                         "im = Image.open(sys.argv[1])\n"
                         "for n in range(im.n_frames):\n"
                         "    im.seek(n)\n"
                         "    print(hashlib.sha256(im.tobytes()).hexdigest())\n";
    for (const char* Out : {"out.flc", "out.fli"}) {
        SCOPED_TRACE(Out);
        QProcess Process;
        Process.start(Python, {QStringLiteral("-c"), QString::fromLatin1(Script), QString::fromStdString(Scratch.File(Out))});
        ASSERT_TRUE(Process.waitForFinished(60000));
        EXPECT_EQ(Process.exitCode(), 0) << Process.readAllStandardError().toStdString();
        QByteArray Expected;
        for (const QImage& Frame : ShownFrames(Scratch.File(Out))) {
            QByteArray Indices;
            // Only the 9 bytes of pixels are taken from each row, as the padding up to 12 would
            // change the hash.
            for (int Y = 0; Y < Frame.height(); ++Y)
                Indices.append(reinterpret_cast<const char*>(Frame.constScanLine(Y)), Frame.width());
            // toHex writes small letters, as hexdigest does, and the line break matches the one
            // print adds, so the two texts can be compared whole.
            Expected += QCryptographicHash::hash(Indices, QCryptographicHash::Sha256).toHex() + "\n";
        }
        EXPECT_EQ(Process.readAllStandardOutput(), Expected);
    }
}

}  // namespace
