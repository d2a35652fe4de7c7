// The program TarvoPlayer: reads the command line, then creates the four
// forms -- the main window first, so that closing it ends the program --
// and runs the message loop.

#include "AnimationEncode.h"
#include "AppResources.h"
#include "CommandLine.h"
#include "DecodeBenchmark.h"
#include "ErrorReport.h"
#include "FileInfo.h"
#include "FrameExport.h"
#include "MeasurementHooks.h"
#include "QtPlatform.h"
#include "SeekBenchmark.h"
#include "StandardOutput.h"
#include "Thumbnail.h"
#include "unAboutTarvo.h"
#include "unAniSettings2.h"
#include "unSeekFrame.h"
#include "unTarvoPlayerMain.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The application object. What a command, a dialog or a timer tick lets
// through reaches the default error report: a message box, after which the
// program goes on.
class TApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* Receiver, QEvent* Event) override
    {
        bool Result = false;
        RunReportingErrors([&] { Result = QApplication::notify(Receiver, Event); });
        return Result;
    }
};

// The window's view as the command line chose it, over what was remembered:
// the zoom and the aspect before the file opens, so that the window is
// fitted to them; full screen once it has opened, so that leaving it
// returns to the fitted window.
void ApplyViewOptions(const TCommandLine& Command)
{
    if (Command.ZoomSet)
        foMain->ZoomTo(Command.Zoom);
    if (Command.Aspect && !foMain->Fli->CorrectAspect())
        foMain->CorrectAspectRatio1Click();
    if (Command.FullScreen)
        QTimer::singleShot(0, foMain, [] { foMain->SetFullScreen(true); });
}

int RunPlayer(const TCommandLine& Command)
{
    const std::string& FileName = Command.File;
    // Qt reads no options of its own from our command line.
    int Argc = 1;
    char Name[] = "tarvoplayer";
    char* Argv[] = {Name, nullptr};
    TApplication Application(Argc, Argv);
    // The name titles the error report's box; the desktop file ties the
    // windows to the menu entry and its icon.
    QApplication::setApplicationName(QStringLiteral("TarvoPlayer"));
    QApplication::setDesktopFileName(QStringLiteral("org.tarvoplayer.TarvoPlayer"));
    QApplication::setWindowIcon(ApplicationIcon());
    InstallQtPlatform();

    foMain = new TfoMain;
    foAbout = new TfoAbout(foMain);
    foAniSettings2 = new TfoAniSettings2(foMain);
    foSeekFrame = new TfoSeekFrame(foMain);
    // The desktop's usual place: ~/.config/tarvoplayer/tarvoplayer.ini.
    std::unique_ptr<QSettings> Settings;
    if (!Command.NoSettings) {
        Settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                               QStringLiteral("tarvoplayer"), QStringLiteral("tarvoplayer"));
        foMain->LoadSettings(*Settings);
    }
    foMain->show();
    // The frame log starts before the file opens, and so sees playback from
    // its first frame.
    InstallMeasurementHooks(*foMain);
    if (!FileName.empty())
        foMain->OpenAnimationLater(FileName, Command.Paused);
    ApplyViewOptions(Command);
    const int Result = Application.exec();
    if (Settings)
        foMain->SaveSettings(*Settings);

    // The dialogs are the main window's children and go with it, after its player.
    delete foMain;
    foMain = nullptr;
    foAbout = nullptr;
    foAniSettings2 = nullptr;
    foSeekFrame = nullptr;
    return Result;
}

// The modes that need no window; returns the exit status.
int RunWithoutWindow(const TCommandLine& Command)
{
    switch (Command.Action) {
    case TCommandLine::TAction::Help:
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    case TCommandLine::TAction::Version:
        std::printf("tarvoplayer %s\n", TARVO_VERSION);
        return 0;
    case TCommandLine::TAction::Error:
        std::fprintf(stderr, "tarvoplayer: %s\nTry 'tarvoplayer --help'.\n", Command.Error.c_str());
        return 2;
    case TCommandLine::TAction::Export:
        return ExportAnimation(Command.Out, Command.File, Command.From, Command.To, Command.Loop, Command.FastDelays);
    case TCommandLine::TAction::ExportFrames:
        return ExportFrames(Command.Dir, Command.File);
    case TCommandLine::TAction::Encode:
        return EncodeAnimation(Command.Encode);
    case TCommandLine::TAction::Benchmark:
        if (Command.Seek)
            return RunSeekBenchmark(Command.File, Command.Seed, Command.IndexMiB);
        return RunDecodeBenchmark(Command.File, Command.Repeat);
    case TCommandLine::TAction::Info:
        return RunFileInfo(Command.File, Command.Json, {.HeadersOnly = Command.HeadersOnly, .Pixels = Command.Pixels});
    case TCommandLine::TAction::Thumbnail:
        return WriteThumbnail(Command.File, Command.Out, Command.Size);
    case TCommandLine::TAction::Play:
        break;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const TCommandLine Command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (Command.Action != TCommandLine::TAction::Play)
        return CheckStandardOutput(RunWithoutWindow(Command));
    if (!HaveDisplay()) {
        std::fprintf(stderr,
                     "tarvoplayer: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return 1;
    }
    return RunPlayer(Command);
}
