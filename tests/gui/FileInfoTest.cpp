// tarvoplayer --info: the exit status that sorts an archive, the JSON
// document's fields, the real corpus (frames found, and where each damaged
// file first breaks), and the program itself answering without a display.

#include "CommandLine.h"
#include "CorpusFixture.h"
#include "DiskFixtures.h"
#include "FileInfo.h"
#include "FileInfoJson.h"
#include "FileInfoText.h"
#include "FlicWriter.h"
#include "HostileFiles.h"
#include "TestDoubles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <ostream>

// Values in failure messages as the JSON they stand for.
static void PrintTo(const QJsonValue& Value, std::ostream* Out)
{
    *Out << QJsonDocument(QJsonArray{Value}).toJson(QJsonDocument::Compact).toStdString();
}
// Handed on as a value, which the overload above puts into a one-element array, since a JSON
// document takes only an array or an object at its top. An object {"a":1} is therefore printed as
// [{"a":1}].
static void PrintTo(const QJsonObject& Value, std::ostream* Out)
{
    PrintTo(QJsonValue(Value), Out);
}
static void PrintTo(const QJsonArray& Value, std::ostream* Out)
{
    PrintTo(QJsonValue(Value), Out);
}

namespace {

// The smallest frame used here with a chunk in it: 16 bytes of frame header and a 6-byte chunk
// header without data, 22 bytes in all. The offsets expected further down count on that size.
flic::Frame BlackFrame()
{
    flic::Frame Frame;
    Frame.Chunks = {flic::Black()};
    return Frame;
}

// Three frames of 4 x 2 behind a prefix frame, a ring frame after them,
// and 5 bytes after that; with Damaged, frame 2's chunk claims 3 bytes.
flic::Bytes Animation(bool Damaged)
{
    // An ordinary black frame with its type changed, so the walk has to tell it from a picture by
    // the type alone and leave it out of the frame count.
    flic::Frame Prefix = BlackFrame();
    Prefix.FrameType = 0xF100;
    flic::Frame First;
    First.Chunks = {flic::Color256({flic::PalettePacket{0, 1, {10, 20, 30}}}), flic::Copy(flic::Bytes(8, 7))};
    flic::Frame Second = BlackFrame();
    // The chunk starts at 128 + 22 + 43 + 16 = 209: file header, prefix frame, first frame, then
    // the header of frame 2. Tests below expect the damage at that offset.
    if (Damaged)
        Second.Chunks[0].Size = 3;
    flic::Frame After;
    After.Raw = flic::Bytes(5, 0x55);
    // The header's count is 3, but four picture frames follow the prefix. That surplus fourth
    // frame is what makes it the ring frame.
    flic::Animation A{0xAF12, 4, 2, 40, uint16_t(3), {Prefix, First, Second, BlackFrame(), BlackFrame(), After}};
    return flic::Build(A);
}

// The document as the program writes it.
QJsonObject Document(const std::string& File, bool Pixels)
{
    // Serialised and parsed again, so the tests compare what a reader of the text gets, not the
    // objects built in memory. HeadersOnly is not set, so the frames are decoded even when Pixels
    // is false.
    const QByteArray Text = QJsonDocument(FileInfoJson(InspectFile(File, {.Pixels = Pixels}), File)).toJson();
    return QJsonDocument::fromJson(Text).object();
}

// Lets a whole column, such as the frames' offsets, be compared in one check that covers length,
// order and values.
QJsonArray Ints(std::initializer_list<int> Values)
{
    QJsonArray Array;
    for (const int Value : Values)
        Array.append(Value);
    return Array;
}

// The status is 0 for a sound file, 1 for a damaged one and 2 for one that cannot be used, the
// last with a sentence that gives the reason.
TEST(FileInfo, ExitStatusSortsAnArchiveAndSaysWhyAFileCannotBeRead)
{
    TScratchFolder Scratch;
    flic::WriteFile(Scratch.File("sound.flc"), Animation(false));
    flic::WriteFile(Scratch.File("damaged.flc"), Animation(true));
    flic::WriteFile(Scratch.File("short.flc"), flic::Bytes(57, 0));
    // Longer than the 128-byte header, so it gets past the length check that short.flc fails and
    // is refused for its magic: two bytes of 'x' (0x78) read as 0x7878.
    flic::WriteFile(Scratch.File("notes.txt"), flic::Bytes(200, 'x'));
    // The last value is the depth. The magic 0xAF44 is accepted with depths 15 and 16 in another
    // test, so here it is the 24 that gets the file refused.
    flic::WriteFile(Scratch.File("deep.flc"), flic::Build(flic::Animation{0xAF44, 4, 2, 50, {}, {flic::Frame{}}, 24}));
    std::filesystem::create_directory(Scratch.File("folder.flc"));
    MakeFifo(Scratch.File("pipe.flc"));  // opening it must not wait for a writer
    const std::pair<const char*, std::string> Unreadable[] = {
        {"missing.flc", "No such file or directory"},
        {"folder.flc", "Is a directory"},
        {"pipe.flc", "Not a regular file"},
        {"short.flc", "Shorter than a file header (57 of 128 bytes)"},
        {"notes.txt", "Not an FLI or FLC file (its magic number is 0x7878)"},
        {"deep.flc",
         "FLC of 24-bit pixels (magic 0xAF44): this program shows 8-bit pixels and 16-bit pixels in 5-5-5 or 5-6-5 only"},
    };
    EXPECT_EQ(InfoExitStatus(InspectFile(Scratch.File("sound.flc"), {})), 0);
    EXPECT_EQ(InfoExitStatus(InspectFile(Scratch.File("damaged.flc"), {})), 1);
    for (const auto& [Name, Problem] : Unreadable) {
        // Asking for the pixel count as well must change neither the status nor the reason.
        const TFliFileWalk Walk = InspectFile(Scratch.File(Name), {.Pixels = true});
        EXPECT_EQ(InfoExitStatus(Walk), 2) << Name;
        EXPECT_EQ(Walk.Problem, Problem);
        // Compared as a whole object, so an unreadable file's document has exactly these three
        // fields; an empty header or frame list in it would fail here.
        EXPECT_EQ(Document(Scratch.File(Name), false),
                  (QJsonObject{{"file", QString::fromStdString(Scratch.File(Name))},
                               {"status", "unreadable"},
                               {"problem", QString::fromStdString(Problem)}}));
    }
}

// A picture the player refuses is described all the same, with the
// player's reason, and sorted with the files that cannot be used.
TEST(FileInfo, APictureThePlayerCannotShowIsDescribedWithItsReasonAndStatusTwo)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("odd.flc");
    for (const flic::UnshowablePicture& Case : flic::UnshowablePictures) {
        SCOPED_TRACE(Case.Reason);
        // The same name is overwritten for each case, so a walk must not depend on anything kept
        // from the file that was there before.
        flic::WriteFile(File, flic::Build(flic::Animation{0xAF12, Case.Width, Case.Height, 40, {}, {BlackFrame(), BlackFrame()}}));
        const TFliFileWalk Walk = InspectFile(File, {.Pixels = true});
        EXPECT_EQ(InfoExitStatus(Walk), 2);
        EXPECT_EQ(Walk.Problem, Case.Reason);
        // The pixel count was asked for, so the walk must also say why there is none, in the same
        // words as the problem.
        EXPECT_EQ(PixelsGapText(Walk), std::string("not counted: ") + Case.Reason);
        // Both lines are searched as one string, which also fixes their order and the padding that
        // lines up the values.
        EXPECT_NE(FileInfoText(Walk, File).find(std::string("Status:           cannot be shown\n"
                                                            "Problem:          ") + Case.Reason + "\n"),
                  std::string::npos);
        const QJsonObject Json = Document(File, false);
        EXPECT_EQ(Json["status"], "unshowable");
        EXPECT_EQ(Json["problem"], Case.Reason);
        // Unlike an unreadable file, this one keeps its header and its frame count in the document
        // next to the problem.
        EXPECT_EQ(Json["header"]["width"], int(Case.Width));
        EXPECT_EQ(Json["frames_found"], 2);
    }
}

// Names are bytes from the command line to the system: two that differ
// only in bytes that are no UTF-8 are two files, each opened as it is.
TEST(FileInfo, NamesThatAreNoUtf8AreOpenedByTheirBytes)
{
    TScratchFolder Scratch;
    // Each of these bytes opens a multi-byte sequence in UTF-8, and the dot after it cannot
    // continue one. Decoding the names as UTF-8 text would put the same replacement character in
    // both and make them one name.
    const std::string Sound = Scratch.File("lat\xe9.flc"), Damaged = Scratch.File("lat\xe8.flc");
    flic::WriteFile(Sound, Animation(false));
    flic::WriteFile(Damaged, Animation(true));
    // One file is sound and the other damaged, so opening the wrong one shows up as the wrong
    // status.
    for (const auto& [Name, Status] : {std::pair{Sound, 0}, std::pair{Damaged, 1}}) {
        const TCommandLine Command = ParseCommandLine({"--info", Name, "--pixels"});
        // The name is compared byte for byte after parsing; if it were changed there, the walk
        // below would be looking for another file.
        ASSERT_EQ(Command.File, Name);
        EXPECT_EQ(InfoExitStatus(InspectFile(Command.File, {.HeadersOnly = Command.HeadersOnly, .Pixels = Command.Pixels})), Status);
    }
}

// Files of 16-bit pixels: the header names the magic and the pixels' layout.
TEST(FileInfo, JsonNamesThePixelsOfHiColourFiles)
{
    TScratchFolder Scratch;
    // Depth alone does not settle the layout: 16 means rgb555 under 0xAF12 but rgb565 under
    // 0xAF44, where rgb555 is written as depth 15.
    const std::tuple<uint16_t, uint16_t, const char*> Cases[] = {
        {0xAF12, 16, "rgb555"}, {0xAF44, 15, "rgb555"}, {0xAF44, 16, "rgb565"}};
    for (const auto& [Magic, Depth, Pixels] : Cases) {
        const std::string File = Scratch.File("hi.flc");
        flic::WriteFile(File, flic::HiColourFile(Magic, Depth, 4, [](int I) { return uint16_t(I * 999); }));
        const QJsonObject Header = Document(File, true)["header"].toObject();
        EXPECT_EQ(Header["magic"], Magic);
        EXPECT_EQ(Header["pixels"], Pixels) << Magic << " " << Depth;
    }
}

// The whole document for one sound file. Its numbers follow from the sizes of the parts that
// Animation() puts together, so a change there has to be carried through here.
TEST(FileInfo, JsonHoldsTheHeaderTheWalkAndTheFramesInColumns)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("anim.flc");
    flic::WriteFile(File, Animation(false));
    const QJsonObject Json = Document(File, true);
    EXPECT_EQ(Json["status"], "sound");
    // File header, prefix frame, first frame, three black frames (the ring frame among them) and
    // the loose bytes: 264 in all.
    EXPECT_EQ(Json["file_size"], 128 + 22 + 43 + 22 * 3 + 5);
    const QJsonObject Header = Json["header"].toObject();
    EXPECT_EQ(Header["type"], "FLC");
    EXPECT_EQ(Header["magic"], 0xAF12);
    EXPECT_EQ(Header["pixels"], "indexed");
    EXPECT_EQ(Header["width"], 4);
    EXPECT_EQ(Header["height"], 2);
    EXPECT_EQ(Header["depth"], 8);
    EXPECT_EQ(Header["frames"], 3);
    // 40 milliseconds a frame gives 1000 / 40 = 25 frames a second.
    EXPECT_EQ(Header["speed"].toObject(), (QJsonObject{{"stored", 40},
                                                       {"unit", "milliseconds"},
                                                       {"milliseconds", 40},
                                                       {"frames_per_second", 25}}));
    // Just their presence as numbers is checked, not their values. A field left out reads as
    // undefined, which is no double, and fails.
    for (const char* Field : {"flags", "created", "creator", "updated", "updater", "aspect_dx", "aspect_dy",
                              "oframe1", "oframe2", "recorded_size"})
        EXPECT_TRUE(Header[Field].isDouble()) << Field;
    // The recorded size has a name of its own: file_size is the real one.
    EXPECT_FALSE(Header.contains("file_size"));
    // The prefix frame and the ring frame are not counted; each is reported in a field of its own.
    EXPECT_EQ(Json["frames_found"], 3);
    EXPECT_EQ(Json["prefix_frames"], (QJsonArray{QJsonObject{{"offset", 128}, {"size", 22}, {"before_frame", 1}}}));
    // 128 + 22 + 43 + 22 + 22 = 237. It is numbered 4, one past the last counted frame.
    EXPECT_EQ(Json["ring_frame"], (QJsonObject{{"number", 4}, {"offset", 237}, {"size", 22}}));
    EXPECT_EQ(Json["bytes_after_last_frame"], 5);
    EXPECT_TRUE(Json["damage"].isNull());
    EXPECT_EQ(Json["damaged_frames"], QJsonArray());
    EXPECT_EQ(Json["pixels_counted"], true);
    EXPECT_TRUE(Json["pixels_note"].isNull());
    const QJsonObject Frames = Json["frames"].toObject();
    EXPECT_EQ(Frames["offset"], Ints({150, 193, 215, 237}));
    // The first frame takes 16 bytes of header, 13 of palette chunk (6 + 2 for the packet count +
    // 2 + 3 for one colour) and 14 of FLI_COPY (6 + 8 pixels), which makes 43.
    EXPECT_EQ(Frames["size"], Ints({43, 22, 22, 22}));
    EXPECT_EQ(Frames["kind"], (QJsonArray{"whole_picture", "whole_picture", "whole_picture", "whole_picture"}));
    const QJsonObject Black{{"BLACK", 1}};
    EXPECT_EQ(Frames["chunks"], (QJsonArray{QJsonObject{{"COLOR_256", 1}, {"FLI_COPY", 1}}, Black, Black, Black}));
    EXPECT_EQ(Frames["palette_changes"], (QJsonArray{true, false, false, false}));
    // The ring frame is never shown, so never counted.
    EXPECT_EQ(Frames["changed_pixels"], (QJsonArray{8, 8, 0, QJsonValue()}));
}

// A chunk size that cannot be true shows in the headers, so this damage needs no decoding to be
// found. The file differs from the sound one in that size alone.
TEST(FileInfo, JsonTellsTheFirstDamageAndEveryDamagedFrame)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("anim.flc");
    flic::WriteFile(File, Animation(true));
    const QJsonObject Json = Document(File, true);
    const QJsonObject Damage{{"frame", 2},
                             {"offset", 209},
                             {"text", "chunk 1 of frame 2 at offset 209 claims 3 bytes, less than its own 6-byte header"},
                             {"kind", "impossible_chunk_size"}};
    EXPECT_EQ(Json["status"], "damaged");
    EXPECT_EQ(Json["damage"], Damage);
    // One frame is damaged, so the list holds the same object as the field for the first damage.
    EXPECT_EQ(Json["damaged_frames"], QJsonArray{Damage});
    // The count ends before the damaged frame, and the note names both the last frame counted and
    // the reason.
    EXPECT_EQ(Json["pixels_note"], "counted up to frame 1: frame 2 is damaged");
    // The column starts at 0, so entry 1 is frame 2.
    EXPECT_EQ(Json["frames"].toObject()["kind"].toArray()[1], "damaged");
}

// Two frames of 4 x 2, the second a BYTE_RUN whose first line runs two
// pixels past the right edge: only decoding finds it.
flic::Bytes ClippedAnimation()
{
    flic::Frame First;
    First.Chunks = {flic::Color256({flic::PalettePacket{0, 1, {10, 20, 30}}}), flic::Copy(flic::Bytes(8, 7))};
    flic::Frame Second;
    Second.Chunks = {flic::Raw(BYTE_RUN, {1, 6, 1, 1, 4, 2})};
    return flic::Build(flic::Animation{0xAF12, 4, 2, 40, uint16_t(2), {First, Second}});
}

// The chunk's own size is in order here, so a walk over the headers alone finds nothing wrong. The
// same file is walked both ways to show the difference.
TEST(FileInfo, DamageInsideAChunkIsFoundByDecodingEveryFrameNotByTheHeaders)
{
    TScratchFolder Scratch;
    const std::string File = Scratch.File("clipped.flc");
    flic::WriteFile(File, ClippedAnimation());
    const TFliFileWalk Walk = InspectFile(File, {});
    EXPECT_EQ(InfoExitStatus(Walk), 1);
    const std::string Sentence = "frame 2: BYTE_RUN line 0 runs 2 pixels past the right edge (clipped)";
    const std::string Text = FileInfoText(Walk, File);
    EXPECT_NE(Text.find("Damage:           " + Sentence + " (1 damaged frame)\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Frame data:       every frame decoded\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("Damaged frames:\n  " + Sentence + "\n"), std::string::npos) << Text;

    // Pixels is false: decoding, and with it this finding, does not depend on asking for the pixel
    // count.
    const QJsonObject Json = Document(File, false);
    // The offset given is that of the chunk, just behind the 16-byte frame header, not that of the
    // faulty line: 128 + 43 + 16 = 187.
    const int ChunkOffset = Walk.Frames[1].Offset + 16;
    const QJsonObject Damage{{"frame", 2},
                             {"offset", ChunkOffset},
                             {"text", QString::fromStdString(Sentence)},
                             {"kind", "run_past_right_edge"}};
    EXPECT_EQ(Json["status"], "damaged");
    EXPECT_EQ(Json["damage"], Damage);
    EXPECT_EQ(Json["damaged_frames"], QJsonArray{Damage});
    EXPECT_EQ(Json["data_checked"], true);
    EXPECT_EQ(Json["frames"].toObject()["kind"], (QJsonArray{"whole_picture", "damaged"}));

    const TFliFileWalk Headers = InspectFile(File, {.HeadersOnly = true});
    // Status 0 for a damaged file: it says only that the headers are in order. DataChecked and the
    // text's "not decoded" line are what tell a reader so.
    EXPECT_EQ(InfoExitStatus(Headers), 0);
    EXPECT_FALSE(Headers.DataChecked);
    EXPECT_NE(FileInfoText(Headers, File).find("Frame data:       not decoded\n"), std::string::npos);
}

// The corpus: each good file is sound with all its frames; each damaged one
// first breaks where a reader with the player's rules finds it.
struct TDamagedFile {
    // Path below the corpus folder, spelled as in the manifest's "hostile" list, since it is the
    // key for the lookup.
    const char* Name;
    int FramesFound;
    // Number of the first damaged frame, counted from 1.
    int Frame;
    // Byte offset in the file of that first damage. 128 is the place right behind the file header,
    // and 144 lies one 16-byte frame header further on.
    int Offset;
};

// One row for each name in the manifest's "hostile" list: the test compares the two sizes and
// looks up every name, so a file added to the corpus needs a row here.
const TDamagedFile DamagedCorpus[] = {
    {"crash-5762152299364352.fli", 1, 1, 128},
    {"fli_oob/02r/02r00.fli", 3, 1, 128},
    {"fli_oob/02r/others/02r01.fli", 2, 1, 128},
    {"fli_oob/02r/others/02r02.fli", 2, 1, 128},
    {"fli_oob/02r/others/02r03.fli", 1, 1, 144},
    {"fli_oob/02r/others/02r04.fli", 1, 1, 128},
    {"fli_oob/03r/03r00.fli", 3, 1, 128},
    {"fli_oob/03r/others/03r01.fli", 1, 1, 128},
    {"fli_oob/03r/others/03r02.fli", 1, 1, 128},
    {"fli_oob/03r/others/03r03.fli", 3, 1, 128},
    {"fli_oob/03r/others/03r04.fli", 2, 1, 128},
    {"fli_oob/03r/others/03r05.fli", 3, 1, 128},
    {"fli_oob/03r/others/03r06.fli", 1, 1, 128},
    {"fli_oob/03r/others/03r07.fli", 1, 1, 128},
    {"fli_oob/03r/others/03r08.fli", 1, 1, 128},
    {"fli_oob/03r/others/03r09.fli", 1, 1, 128},
    {"fli_oob/03r/others/03r10.fli", 1, 1, 144},
    {"fli_oob/03r/others/03r11.fli", 1, 1, 144},
    {"fli_oob/04r/04r00.fli", 2, 1, 128},
    {"fli_oob/04r/initial.fli", 1, 1, 543},
    {"fli_oob/04r/others/04r01.fli", 1, 1, 128},
    {"fli_oob/04r/others/04r02.fli", 1, 1, 128},
    {"fli_oob/04r/others/04r03.fli", 3, 1, 128},
    {"fli_oob/04r/others/04r04.fli", 2, 1, 128},
    {"fli_oob/04r/others/04r05.fli", 1, 1, 128},
    {"fli_oob/05r/05r00.fli", 1, 1, 128},
    {"fli_oob/05r/others/05r01.fli", 2, 1, 128},
    {"fli_oob/05r/others/05r02.fli", 1, 1, 128},
    {"fli_oob/05r/others/05r03.fli", 1, 1, 128},
    {"fli_oob/05r/others/05r04.fli", 1, 1, 128},
    {"fli_oob/05r/others/05r05.fli", 2, 1, 128},
    {"fli_oob/05r/others/05r06.fli", 1, 1, 128},
    {"fli_oob/05r/others/05r07.fli", 1, 1, 128},
    {"fli_oob/06r/06r00.fli", 2, 1, 128},
    {"fli_oob/06r/others/06r01.fli", 2, 1, 128},
    {"fli_oob/06r/others/06r02.fli", 2, 1, 128},
    {"fli_oob/06r/others/06r03.fli", 1, 1, 128},
    {"fli_oob/06r/others/06r04.fli", 1, 1, 128},
    {"fli_oob/patch0/000000", 1, 1, 128},
    {"fli_oob/patch0/000001", 1, 1, 128},
    {"fli_oob/patch0/000002", 1, 1, 128},
    {"fli_oob/patch0/000003", 1, 1, 128},
    {"fli_overflow.fli", 1, 1, 543},
    {"fli_overrun.bin", 1, 1, 128},
    {"fli_overrun2.bin", 1, 1, 128},
    {"timeout-9139147ce93e20eb14088fe238e541443ffd64b3.fli", 1, 1, 128},
    {"timeout-bff0a9dc7243a8e6ede2408d2ffa6a9964698b87.fli", 1, 1, 128},
};

// Damaged files whose headers also claim pictures the player refuses.
const std::set<std::string> PictureTooLarge = {"fli_oob/03r/others/03r05.fli", "fli_oob/04r/initial.fli",
                                               "fli_oob/05r/others/05r01.fli"};

// A damaged FLC whose depth field says 255: no pixels the player knows, so
// it is refused before any frame is read, as FFmpeg refuses it.
const std::set<std::string> UnknownPixels = {"fli_oob/03r/others/03r03.fli"};

// Adds nothing to the corpus fixture, whose Folder and Manifest the tests use; it gives them a
// suite name of their own.
class FileInfoCorpus : public TCorpusFixture {};

TEST_F(FileInfoCorpus, GoodFilesAreSoundWithEveryFrameFoundAndCounted)
{
    const QJsonObject Files = Manifest["files"].toObject();
    // An empty or unread manifest would otherwise let the loop pass without checking a file.
    ASSERT_FALSE(Files.isEmpty());
    for (auto File = Files.begin(); File != Files.end(); ++File) {
        SCOPED_TRACE(File.key().toStdString());
        // Pixels are asked for, so the empty note checked below means that the count ran to the
        // end of the file.
        const QJsonObject Json = Document(Folder + "/" + File.key().toStdString(), true);
        EXPECT_EQ(Json["status"], "sound");
        EXPECT_EQ(Json["frames_found"], File.value().toObject()["frames"]);
        EXPECT_TRUE(Json["damage"].isNull());
        EXPECT_TRUE(Json["pixels_note"].isNull());
    }
}

TEST_F(FileInfoCorpus, DamagedFilesFirstBreakWhereThePlayerMeetsTheDamage)
{
    std::map<std::string, const TDamagedFile*> Expected;
    for (const TDamagedFile& File : DamagedCorpus)
        Expected[File.Name] = &File;
    const QJsonArray Hostile = Manifest["hostile"].toArray();
    ASSERT_EQ(Hostile.size(), qsizetype(std::size(DamagedCorpus)));
    for (const QJsonValue& Name : Hostile) {
        SCOPED_TRACE(Name.toString().toStdString());
        // operator[] puts in a null pointer for a name it does not know, so a corpus file without
        // a row is stopped by the check that follows instead of being dereferenced.
        const TDamagedFile* File = Expected[Name.toString().toStdString()];
        ASSERT_TRUE(File);
        const QJsonObject Json = Document(Folder + "/" + File->Name, true);
        // Refused before the walk, so the document has no frames or damage to compare, and the
        // numbers in this file's row are not used.
        if (UnknownPixels.count(File->Name)) {
            EXPECT_EQ(Json["status"], "unreadable");
            EXPECT_EQ(Json["problem"], "FLC of 255-bit pixels (magic 0xAF12): this program shows 8-bit pixels and "
                                       "16-bit pixels in 5-5-5 or 5-6-5 only");
            continue;
        }
        // A picture that cannot be shown takes precedence over damage in the status, but the
        // damage is still reported and checked below for these files too.
        EXPECT_EQ(Json["status"], PictureTooLarge.count(File->Name) ? "unshowable" : "damaged");
        EXPECT_EQ(Json["frames_found"], File->FramesFound);
        EXPECT_EQ(Json["damage"]["frame"], File->Frame);
        EXPECT_EQ(Json["damage"]["offset"], File->Offset);
    }
}

// The program, with no display: the JSON on standard output and the exit
// status, or the reason on standard error.
TEST(FileInfoProgram, AnswersWithoutADisplay)
{
    TScratchFolder Scratch;
    flic::WriteFile(Scratch.File("sound.flc"), Animation(false));
    flic::WriteFile(Scratch.File("damaged.flc"), Animation(true));
    // Runs the real program to its end and returns its exit status, standard output and standard
    // error, in that order.
    const auto Run = [](const QStringList& Arguments) {
        QProcess Program;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM is removed with the display names: an inherited value such as offscreen
        // would let a graphical start succeed and hide that a display was needed.
        for (const char* Display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            Environment.remove(Display);
        Program.setProcessEnvironment(Environment);
        // The path of the program comes from the environment. Without that variable the start
        // fails, and the wait below reports it.
        Program.start(qEnvironmentVariable("TARVO_PLAYER"), Arguments);
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
        // has to return its tuple. The limit of 10 seconds keeps a stuck program from blocking the
        // tests.
        EXPECT_TRUE(Program.waitForFinished(10000));
        return std::make_tuple(Program.exitCode(), Program.readAllStandardOutput(), Program.readAllStandardError());
    };
    const QString Sound = QString::fromStdString(Scratch.File("sound.flc"));
    const QString Damaged = QString::fromStdString(Scratch.File("damaged.flc"));
    const QString Missing = QString::fromStdString(Scratch.File("missing.flc"));

    const auto [SoundStatus, SoundJson, SoundErrors] = Run({"--info", Sound, "--json"});
    EXPECT_EQ(SoundStatus, 0);
    EXPECT_EQ(QJsonDocument::fromJson(SoundJson).object()["frames_found"], 3);
    EXPECT_TRUE(SoundJson.endsWith("}\n")) << "one line, ended";
    EXPECT_EQ(SoundErrors, "");

    const auto [DamagedStatus, DamagedText, DamagedErrors] = Run({"--info", Damaged});
    // Damage is a finding, not a failure to answer: the description goes to standard output as for
    // a sound file, and the status alone sorts it.
    EXPECT_EQ(DamagedStatus, 1);
    EXPECT_TRUE(DamagedText.contains("Damage:           chunk 1 of frame 2 at offset 209 claims 3 bytes"));

    // Damage inside a chunk: found by default, not by the headers alone.
    const QString Clipped = QString::fromStdString(Scratch.File("clipped.flc"));
    flic::WriteFile(Clipped.toStdString(), ClippedAnimation());
    const auto [ClippedStatus, ClippedText, ClippedErrors] = Run({"--info", Clipped});
    EXPECT_EQ(ClippedStatus, 1);
    EXPECT_TRUE(ClippedText.contains("frame 2: BYTE_RUN line 0 runs 2 pixels past the right edge (clipped)"));
    // The same damaged file passes when only its headers are read.
    EXPECT_EQ(std::get<0>(Run({"--info", Clipped, "--headers-only"})), 0);
    // Counting pixels needs the decoding that --headers-only leaves out, so the two together are
    // refused with status 2, whatever the file holds.
    EXPECT_EQ(std::get<0>(Run({"--info", Clipped, "--headers-only", "--pixels"})), 2) << "a mistake";

    const auto [MissingStatus, MissingText, MissingErrors] = Run({"--info", Missing});
    EXPECT_EQ(MissingStatus, 2);
    // A file that cannot be opened leaves standard output empty, so a script reading it gets no
    // half answer.
    EXPECT_EQ(MissingText, "");
    EXPECT_EQ(MissingErrors, "tarvoplayer: " + Missing.toUtf8() + ": No such file or directory\n");

    // Described, and refused as the window refuses it.
    const QString Flat = QString::fromStdString(Scratch.File("flat.flc"));
    // A height of 0 makes the picture empty, while the file itself can still be read.
    flic::WriteFile(Flat.toStdString(), flic::Build(flic::Animation{0xAF12, 64, 0, 40, {}, {BlackFrame()}}));
    const auto [FlatStatus, FlatText, FlatErrors] = Run({"--info", Flat});
    EXPECT_EQ(FlatStatus, 2);
    // Status 2 as for the missing file, but here both streams are used: the description on
    // standard output and the reason on standard error.
    EXPECT_TRUE(FlatText.contains("Type:             FLC, 64 x 0"));
    EXPECT_EQ(FlatErrors, "tarvoplayer: " + Flat.toUtf8() + ": Picture empty: 64 x 0 pixels (at least 1 x 1)\n");
}

}  // namespace
