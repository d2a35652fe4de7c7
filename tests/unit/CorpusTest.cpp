// Real FLIC files from the shared corpus: every frame of the good ones must
// decode to its golden index plane and palette, and reach the surface with
// them when it is shown; each hostile file must be handled without a crash
// (the sanitizer build proves the "without").

#include "CorpusFixture.h"
#include "Exceptions.h"
#include "FliPlayerProbe.h"
#include "FliPlayerTimer.h"

#include <QCryptographicHash>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

std::string Sha256Hex(const void* Data, size_t Size)
{
    const QByteArrayView Bytes(static_cast<const char*>(Data), qsizetype(Size));
    return QCryptographicHash::hash(Bytes, QCryptographicHash::Sha256).toHex().toStdString();
}

std::string PageHash(const TFliPlayerTimer& Player)
{
    return Sha256Hex(Player.Page(), size_t(TFliPlayerProbe::PageWidth(Player)) * TFliPlayerProbe::PageHeight(Player));
}

// A palette as the manifest stores it: 256 entries of red, green, blue.
template <typename TEntry, typename TRgb>
std::string PaletteHash(const TEntry* Entries, TRgb Rgb)
{
    uint8_t Bytes[768];
    for (int Index = 0; Index < 256; ++Index) {
        const std::array<uint8_t, 3> Components = Rgb(Entries[Index]);
        std::copy(Components.begin(), Components.end(), Bytes + 3 * Index);
    }
    return Sha256Hex(Bytes, sizeof Bytes);
}

std::string PaletteHash(const TFliPlayerTimer& Player)
{
    return PaletteHash(Player.PaletteBlock().palPalEntry, [](const PALETTEENTRY& Entry) {
        return std::array<uint8_t, 3>{Entry.peRed, Entry.peGreen, Entry.peBlue};
    });
}

// What the surface shows: its picture's index plane and its colour table.
std::string SurfacePageHash(const TFliPlayerTimer& Player)
{
    const TDibSection& Surface = *Player.Dib().Bitmap;
    std::vector<uint8_t> Plane;
    Plane.reserve(size_t(Surface.Width) * Surface.Rows());
    for (int32_t Line = 0; Line < Surface.Rows(); ++Line)
        Plane.insert(Plane.end(), Surface.PictureRow(Line), Surface.PictureRow(Line) + Surface.Width);
    return Sha256Hex(Plane.data(), Plane.size());
}

std::string SurfacePaletteHash(const TFliPlayerTimer& Player)
{
    return PaletteHash(Player.Dib().Bitmap->ColorTable.data(), [](const RGBQUAD& Entry) {
        return std::array<uint8_t, 3>{Entry.rgbRed, Entry.rgbGreen, Entry.rgbBlue};
    });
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
            ASSERT_EQ(TFliPlayerProbe::DecodedFrame(Player), FrameNo);
            EXPECT_EQ(PageHash(Player), Golden["index_sha256"].toString().toStdString()) << "frame " << FrameNo;
            EXPECT_EQ(PaletteHash(Player), Golden["palette_sha256"].toString().toStdString()) << "frame " << FrameNo;
        }
        EXPECT_FALSE(Player.FileDamage()) << "frame " << Player.FileDamage().Frame;
    }
}

// Played through twice, paused, sought forwards and back, shown while
// stopped: after each, the surface holds the frame shown in its own
// palette, not in that of the frame read ahead onto the page.
TEST_F(CorpusTest, EveryShownFrameIsOnTheSurfaceInItsOwnPalette)
{
    const QJsonObject Files = Manifest["files"].toObject();
    for (auto File = Files.begin(); File != Files.end(); ++File) {
        const std::string Name = File.key().toStdString();
        SCOPED_TRACE(Name);
        const QJsonArray Frames = File.value().toObject()["per_frame"].toArray();
        const auto Count = static_cast<uint16_t>(Frames.size());
        TFliPlayerTimer Player;
        Player.SpeedOverride = -1;  // every tick shows a frame
        Player.SetFileName(Folder + "/" + Name);
        int Failures = 0;
        const auto Expect = [&](uint16_t FrameNo, const char* When) {
            ASSERT_TRUE(FrameNo >= 1 && FrameNo <= Count) << When;
            const QJsonObject Golden = Frames[FrameNo - 1].toObject();
            const bool Same = SurfacePageHash(Player) == Golden["index_sha256"].toString().toStdString() &&
                              SurfacePaletteHash(Player) == Golden["palette_sha256"].toString().toStdString();
            if (!Same && ++Failures <= 3)
                ADD_FAILURE() << When << ": frame " << FrameNo << " is not on the surface in its own palette";
        };
        Player.Play();
        for (int Tick = 0; Tick < 2 * Count + 1; ++Tick) {
            Player.Timer().Tick();
            Expect(Player.CurrentFrame(), "after a tick");
        }
        Player.Pause();
        for (const int FrameNo : {Count / 2 + 1, int(Count), 2, 1, Count - 1})
            if (FrameNo >= 1 && Player.GotoFrame(static_cast<uint16_t>(FrameNo)))
                Expect(static_cast<uint16_t>(FrameNo), "after GotoFrame");
        Player.Stop();
        for (const int FrameNo : {int(Count), Count / 3 + 1})
            if (Player.ShowFrame(static_cast<uint16_t>(FrameNo)))
                Expect(static_cast<uint16_t>(FrameNo), "after ShowFrame");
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
