// End to end: the real program on a virtual X server, checked pixel by
// pixel in screenshots. Started on the sample with --paused, it fits its
// window to the animation, names it and frame 1 in its caption (the window is
// found by that caption) and shows frame 1 at the top-left of the animation
// area; started on a palette fade, it plays it, and every screenshot shows one of the frames that
// --export-frames writes, exactly, in that frame's own colours.
//
// Skipped when Xvfb or ImageMagick's import is not installed, or when the
// program has not been built next to this runner. TARVO_PLAYER names the
// program to use instead of the one in the build tree.

#include "FliFileLayout.h"
#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "PaletteFade.h"
#include "TestDoubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

QString PlayerProgram()
{
    const QString Named = qEnvironmentVariable("TARVO_PLAYER");
    if (!Named.isEmpty())
        return Named;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../../app/tarvoplayer");
}

// The bundled sample, or a small animation of our own while there is none.
std::string SampleFile(const TScratchFolder& Scratch)
{
    const std::string Sample = qEnvironmentVariable("TARVO_SOURCE_DIR").toStdString() + "/samples/demo.flc";
    if (QFileInfo::exists(QString::fromStdString(Sample)))
        return Sample;
    flic::Animation Animation;
    Animation.Width = 90;
    Animation.Height = 60;
    Animation.Speed = 50;
    flic::Bytes Rgb(768);
    for (size_t I = 0; I < Rgb.size(); ++I)
        Rgb[I] = uint8_t(I * 7);
    flic::Bytes Page(size_t(Animation.Width) * Animation.Height);
    for (size_t I = 0; I < Page.size(); ++I)
        Page[I] = uint8_t(I % 251);
    Animation.Frames.resize(2);
    Animation.Frames[0].Chunks = {flic::FullPalette256(Rgb), flic::Copy(Page)};
    Animation.Frames[1].Chunks = {flic::Black()};
    const std::string FileName = Scratch.File("scene.flc");
    flic::WriteFile(FileName, flic::Build(Animation));
    return FileName;
}

// Frame 1 as the player paints it into an area of the frame's size.
QImage FrameOne(const std::string& FileName)
{
    TFliHeader Header;
    if (!TFliPlayerTimer::IsFliFile(FileName, Header))
        return {};
    TFliPlayerTimer Player;
    Player.SetBounds(Header.Width, Header.Height);
    Player.SetFileName(FileName);
    Player.ShowFrame(1);
    QImage Frame(Header.Width, Header.Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Frame.height(); ++Y)
        for (int X = 0; X < Frame.width(); ++X)
            Frame.setPixel(X, Y, 0xFF000000u | GetPixelRgb(Player.Screen(), X, Y));
    return Frame;
}

// The caption of the window stopped on frame 1 of FileName.
QString CaptionOnFrameOne(const std::string& FileName)
{
    TFliHeader Header;
    if (!TFliPlayerTimer::IsFliFile(FileName, Header))
        return {};
    return QStringLiteral("Tarvo Play - %1(Stop, Frm:1/%2)")
        .arg(QFileInfo(QString::fromStdString(FileName)).baseName())
        .arg(Header.Frames);
}

// Whether Shot holds Frame with its top-left corner at At.
bool Holds(const QImage& Shot, const QImage& Frame, QPoint At)
{
    if (!Shot.rect().contains(QRect(At, Frame.size())))
        return false;
    for (int Y = 0; Y < Frame.height(); ++Y)
        for (int X = 0; X < Frame.width(); ++X)
            if ((Shot.pixel(At.x() + X, At.y() + Y) & 0xFFFFFFu) != (Frame.pixel(X, Y) & 0xFFFFFFu))
                return false;
    return true;
}

// A process that is ended when the test ends. Asked first: an X server
// killed outright leaves its lock file behind, and two servers starting at
// once may both take that stale display.
struct TRunning : QProcess {
    ~TRunning() override
    {
        terminate();
        if (!waitForFinished(3000)) {
            kill();
            waitForFinished(3000);
        }
    }
};

// A virtual X server for each test, and the program's environment on it.
class AppOnScreen : public testing::Test {
protected:
    void SetUp() override
    {
        const QString Xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        Import = QStandardPaths::findExecutable(QStringLiteral("import"));
        if (Xvfb.isEmpty() || Import.isEmpty())
            GTEST_SKIP() << "Xvfb or ImageMagick's import is not installed";
        if (!QFileInfo(PlayerProgram()).isExecutable())
            GTEST_SKIP() << "no program at " << PlayerProgram().toStdString();

        // Xvfb picks a free display and writes its number.
        Server.start(Xvfb, {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
        ASSERT_TRUE(Server.waitForReadyRead(10000)) << "Xvfb did not start";
        const QString Display = QStringLiteral(":") + QString::fromLatin1(Server.readLine()).trimmed();
        Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("DISPLAY"), Display);
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }

    void Start(TRunning& Player, const std::string& FileName, QStringList Options = {})
    {
        Player.setProcessEnvironment(Environment);
        Player.setProcessChannelMode(QProcess::ForwardedChannels);
        Player.start(PlayerProgram(), Options << QString::fromStdString(FileName));
        ASSERT_TRUE(Player.waitForStarted(5000));
    }

    // A screenshot of the window of that caption, or of the whole screen
    // ("root"); a null image when there is none.
    QImage Grab(const QString& Window)
    {
        QProcess Grabber;
        Grabber.setProcessEnvironment(Environment);
        Grabber.start(Import, {"-window", Window, "png:-"});
        if (!Grabber.waitForFinished(10000) || Grabber.exitCode() != 0)
            return {};
        return QImage::fromData(Grabber.readAllStandardOutput(), "PNG");
    }

    QString Import;
    TRunning Server;
    QProcessEnvironment Environment;
};

TEST_F(AppOnScreen, OpensTheSampleFittedWithFrameOneAtTheTopLeft)
{
    const TScratchFolder Scratch;
    const std::string Sample = SampleFile(Scratch);
    const QImage Frame = FrameOne(Sample);
    ASSERT_FALSE(Frame.isNull());
    const QString Caption = CaptionOnFrameOne(Sample);
    TRunning Player;
    Start(Player, Sample, {QStringLiteral("--paused")});

    // The window, once it is fitted: the frame's width plus the panel's
    // border, and frame 1 just inside the border's bottom-left corner.
    QImage Shot;
    bool Fitted = false;
    for (int Attempt = 0; Attempt < 40 && !Fitted && Player.state() == QProcess::Running; ++Attempt) {
        QTest::qWait(250);
        Shot = Grab(Caption);
        Fitted = !Shot.isNull() && Shot.width() == Frame.width() + 4 &&
                 Holds(Shot, Frame, QPoint(2, Shot.height() - 2 - Frame.height()));
    }
    const QString Kept = QDir::tempPath() + QStringLiteral("/tarvoplayer-on-screen.png");
    if (!Fitted && !Shot.isNull())
        Shot.save(Kept);
    ASSERT_TRUE(Fitted) << "no window \"" << Caption.toStdString() << "\" showed frame 1 fitted; last window picture (" << Shot.width() << " x "
                        << Shot.height() << ") kept as " << Kept.toStdString() << "; frame " << Frame.width()
                        << " x " << Frame.height();
    // Above the animation area: its border, the toolbar and the menu bar.
    EXPECT_GT(Shot.height() - Frame.height(), 4 + 24);
}

// Where the fade's mark is on the screen: the picture's top-left corner.
std::optional<QPoint> FindFade(const QImage& Shot)
{
    const auto MarkAt = [&Shot](int Left, int Top) {
        for (int Y = 0; Y < flic::FadeMarkSize; ++Y)
            for (int X = 0; X < flic::FadeMarkSize; ++X)
                if ((Shot.pixel(Left + X, Top + Y) & 0xFFFFFFu) != flic::FadeMarkColour(X, Y))
                    return false;
        return true;
    };
    for (int Top = 0; Top + flic::FadeMarkSize <= Shot.height(); ++Top)
        for (int Left = 0; Left + flic::FadeMarkSize <= Shot.width(); ++Left)
            if (MarkAt(Left, Top))
                return QPoint(Left, Top);
    return std::nullopt;
}

// The frames that --export-frames writes, in RGB; empty when it fails.
std::vector<QImage> ExportedFrames(const std::string& FileName, const TScratchFolder& Scratch, int Count)
{
    const QString Folder = QString::fromStdString(Scratch.File("frames"));
    QProcess Export;
    Export.start(PlayerProgram(), {QStringLiteral("--export-frames"), Folder, QString::fromStdString(FileName)});
    if (!Export.waitForFinished(10000) || Export.exitCode() != 0)
        return {};
    std::vector<QImage> Frames;
    for (int FrameNo = 1; FrameNo <= Count; ++FrameNo)
        Frames.push_back(QImage(Folder + QStringLiteral("/frame-%1.png").arg(FrameNo, 5, 10, QLatin1Char('0')))
                             .convertToFormat(QImage::Format_RGB32));
    return Frames;
}

// How many pixels of Shot at At differ from Frame.
int Differences(const QImage& Shot, QPoint At, const QImage& Frame)
{
    int Count = 0;
    for (int Y = 0; Y < Frame.height(); ++Y)
        for (int X = 0; X < Frame.width(); ++X)
            Count += !Shot.valid(At.x() + X, At.y() + Y) ||
                     (Shot.pixel(At.x() + X, At.y() + Y) & 0xFFFFFFu) != (Frame.pixel(X, Y) & 0xFFFFFFu);
    return Count;
}

TEST_F(AppOnScreen, PlaysAPaletteFadeWithEveryFrameInItsOwnColours)
{
    constexpr int Count = 12;
    const flic::Fade Fade = flic::PaletteFade(160, 100, Count, 80);
    const TScratchFolder Scratch;
    const std::string FileName = Scratch.File("fade.flc");
    flic::WriteFile(FileName, flic::Build(Fade.File));
    const std::vector<QImage> Frames = ExportedFrames(FileName, Scratch, Count);
    ASSERT_EQ(Frames.size(), size_t(Count)) << "--export-frames failed";
    for (int FrameNo = 1; FrameNo <= Count; ++FrameNo) {
        const flic::FadeFrame& Expected = Fade.Frames[size_t(FrameNo - 1)];
        const QImage& Frame = Frames[size_t(FrameNo - 1)];
        ASSERT_EQ(Frame.size(), QSize(160, 100)) << "exported frame " << FrameNo;
        for (int Y = 0; Y < Frame.height(); ++Y)
            for (int X = 0; X < Frame.width(); ++X)
                ASSERT_EQ(Frame.pixel(X, Y) & 0xFFFFFFu, Expected.Colours[Expected.Page[size_t(Y) * 160 + X]])
                    << "exported frame " << FrameNo << " at (" << X << ", " << Y << ")";
    }

    // Named on the command line, it plays at once.
    TRunning Player;
    Start(Player, FileName);

    // A screenshot may fall between two frames, but never between a frame's
    // pixels and its colours. Bounded: a few seconds once the window is up.
    std::set<int> Seen;
    int Shots = 0;
    QElapsedTimer Clock;
    Clock.start();
    while ((Shots < 12 || Seen.size() < 4) && Clock.elapsed() < 10000 && Player.state() == QProcess::Running) {
        const QImage Shot = Grab(QStringLiteral("root"));
        const std::optional<QPoint> At = Shot.isNull() ? std::nullopt : FindFade(Shot);
        if (!At) {
            ASSERT_EQ(Shots, 0) << "the picture has gone from the screen";
            QTest::qWait(100);
            continue;
        }
        ++Shots;
        int Closest = 0, Fewest = INT_MAX;
        for (int FrameNo = 1; FrameNo <= Count && Fewest > 0; ++FrameNo) {
            const int Wrong = Differences(Shot, *At, Frames[size_t(FrameNo - 1)]);
            if (Wrong < Fewest) {
                Closest = FrameNo;
                Fewest = Wrong;
            }
        }
        if (Fewest != 0) {
            const QString Kept = QDir::tempPath() + QStringLiteral("/tarvoplayer-fade.png");
            Shot.save(Kept);
            FAIL() << "screenshot " << Shots << " shows no exported frame; the closest, frame " << Closest << ", differs in "
                   << Fewest << " pixels; kept as " << Kept.toStdString();
        }
        Seen.insert(Closest);
    }
    EXPECT_GE(Shots, 12) << "the picture never appeared, or the program ended";
    EXPECT_GE(Seen.size(), 4u) << "playback did not move on";
}

}  // namespace
