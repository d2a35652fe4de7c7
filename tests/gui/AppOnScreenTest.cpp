// End to end: the real program on a virtual X server, started on the
// sample, fits its window to the animation, names it and frame 1 in its
// caption, and shows frame 1 at the top-left of the animation area --
// checked pixel by pixel in a screenshot of the window, found by that
// caption.
//
// Skipped when Xvfb or ImageMagick's import is not installed, or when the
// program has not been built next to this runner. TARVO_PLAYER names the
// program to use instead of the one in the build tree.

#include "FliFileLayout.h"
#include "FliPlayerTimer.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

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

// A process that is ended when the test ends.
struct TRunning : QProcess {
    ~TRunning() override
    {
        kill();
        waitForFinished(3000);
    }
};

TEST(AppOnScreen, OpensTheSampleFittedWithFrameOneAtTheTopLeft)
{
    const QString Xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString Import = QStandardPaths::findExecutable(QStringLiteral("import"));
    if (Xvfb.isEmpty() || Import.isEmpty())
        GTEST_SKIP() << "Xvfb or ImageMagick's import is not installed";
    if (!QFileInfo(PlayerProgram()).isExecutable())
        GTEST_SKIP() << "no program at " << PlayerProgram().toStdString();

    const TScratchFolder Scratch;
    const std::string Sample = SampleFile(Scratch);
    const QImage Frame = FrameOne(Sample);
    ASSERT_FALSE(Frame.isNull());
    const QString Caption = CaptionOnFrameOne(Sample);

    // Xvfb picks a free display and writes its number.
    TRunning Server;
    Server.start(Xvfb, {"-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"});
    ASSERT_TRUE(Server.waitForReadyRead(10000)) << "Xvfb did not start";
    const QString Display = QStringLiteral(":") + QString::fromLatin1(Server.readLine()).trimmed();

    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("DISPLAY"), Display);
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    TRunning Player;
    Player.setProcessEnvironment(Environment);
    Player.setProcessChannelMode(QProcess::ForwardedChannels);
    Player.start(PlayerProgram(), {QString::fromStdString(Sample)});
    ASSERT_TRUE(Player.waitForStarted(5000));

    // The window, once it is open on the sample: the frame's width plus the
    // panel's border, and frame 1 just inside the border's bottom-left corner.
    QImage Shot;
    bool Fitted = false;
    for (int Attempt = 0; Attempt < 40 && !Fitted && Player.state() == QProcess::Running; ++Attempt) {
        QTest::qWait(250);
        QProcess Grab;
        Grab.setProcessEnvironment(Environment);
        Grab.start(Import, {"-window", Caption, "png:-"});
        if (!Grab.waitForFinished(10000) || Grab.exitCode() != 0)
            continue;
        Shot = QImage::fromData(Grab.readAllStandardOutput(), "PNG");
        Fitted = Shot.width() == Frame.width() + 4 &&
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

}  // namespace
