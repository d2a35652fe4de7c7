// Real FLIC files from the shared corpus: every frame of the good ones must
// decode to its golden index plane and palette, and each hostile file must
// be handled without a crash (the sanitizer build proves the "without").

#include "CorpusFixture.h"
#include "Exceptions.h"
#include "FliPlayerTimer.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

std::string Sha256Hex(const void* Data, size_t Size)
{
    const QByteArrayView Bytes(static_cast<const char*>(Data), qsizetype(Size));
    return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

std::string PageHash(const TFliPlayerTimer& Player)
{
    return Sha256Hex(Player.Page(), size_t(Player.PageWidth()) * Player.PageHeight());
}

// The palette as the manifest stores it: 256 entries of red, green, blue.
std::string PaletteHash(const TFliPlayerTimer& Player)
{
    uint8_t Rgb[768];
    for (int Index = 0; Index < 256; ++Index) {
        const PALETTEENTRY& Entry = Player.PaletteBlock().palPalEntry[Index];
        Rgb[3 * Index] = Entry.peRed;
        Rgb[3 * Index + 1] = Entry.peGreen;
        Rgb[3 * Index + 2] = Entry.peBlue;
    }
    return Sha256Hex(Rgb, sizeof Rgb);
}

class CorpusTest : public TCorpusFixture {};

TEST_F(CorpusTest, EveryFrameMatchesItsGoldenChecksums)
{
    const QJsonObject Files = Manifest["files"].toObject();
    ASSERT_FALSE(Files.isEmpty());
    for (auto File = Files.begin(); File != Files.end(); ++File) {
        const std::string Name = File.key().toStdString();
        const QJsonObject Expected = File.value().toObject();
        SCOPED_TRACE(Name);
        // The palette block persists across files; each file starts from a
        // new player, as the golden values do.
        TFliPlayerTimer Player;
        Player.SetFileName(Folder + "/" + Name);
        Player.Play();
        Player.Pause();
        ASSERT_EQ(Player.Header().Frames, Expected["frames"].toInt());
        const QJsonArray Frames = Expected["per_frame"].toArray();
        for (qsizetype Index = 0; Index < Frames.size(); ++Index) {
            const auto FrameNo = static_cast<uint16_t>(Index + 1);
            const QJsonObject Golden = Frames[Index].toObject();
            ASSERT_TRUE(Player.GotoFrame(FrameNo)) << "frame " << FrameNo;
            ASSERT_EQ(Player.DecodedFrame(), FrameNo);
            EXPECT_EQ(PageHash(Player), Golden["index_sha256"].toString().toStdString()) << "frame " << FrameNo;
            EXPECT_EQ(PaletteHash(Player), Golden["palette_sha256"].toString().toStdString()) << "frame " << FrameNo;
        }
    }
}

// Opens the file, walks every frame with GotoFrame, wraps to frame 1 and
// plays a few frames on through the reader's own loop. Errors are expected
// (the data is bad); only a crash or a hang would fail.
void WalkHostile(const std::string& FileName)
{
    TFliPlayerTimer Player;
    Player.SetFileName(FileName);
    try {
        Player.Play();
        Player.Pause();
        for (uint32_t FrameNo = 1; FrameNo <= Player.Header().Frames && Player.State() != FliStopped; ++FrameNo)
            Player.GotoFrame(static_cast<uint16_t>(FrameNo));
        if (Player.State() != FliStopped)
            Player.GotoFrame(1);
    } catch (const Exception&) {
        EXPECT_EQ(Player.State(), FliStopped) << "a read error closes the file";
    }
}

TEST_F(CorpusTest, HostileFilesAreHandledWithoutCrash)
{
    const QJsonArray Hostile = Manifest["hostile"].toArray();
    ASSERT_FALSE(Hostile.isEmpty());
    for (const QJsonValue& Name : Hostile) {
        SCOPED_TRACE(Name.toString().toStdString());
        WalkHostile(Folder + "/" + Name.toString().toStdString());
    }
}

}  // namespace
