// The program TarvoPlayer: reads the command line, then creates the four
// forms -- the main window first, so that closing it ends the program --
// and runs the message loop.

#include "AppResources.h"
#include "CommandLine.h"
#include "DecodeBenchmark.h"
#include "ErrorReport.h"
#include "FrameExport.h"
#include "MeasurementHooks.h"
#include "QtPlatform.h"
#include "SeekBenchmark.h"
#include "unAboutTarvo.h"
#include "unAniSettings2.h"
#include "unSeekFrame.h"
#include "unTarvoPlayerMain.h"

#include <QApplication>

#include <cstdio>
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

int RunPlayer(const std::string& FileName)
{
    // Qt reads no options of its own from our command line.
    int Argc = 1;
    char Name[] = "tarvoplayer";
    char* Argv[] = {Name, nullptr};
    TApplication Application(Argc, Argv);
    // The name titles the error report's box; the desktop file ties the
    // windows to the menu entry and its icon.
    QApplication::setApplicationName(QStringLiteral("TarvoPlayer"));
    QApplication::setDesktopFileName(QStringLiteral("tarvoplayer"));
    QApplication::setWindowIcon(ApplicationIcon());
    InstallQtPlatform();

    foMain = new TfoMain;
    foAbout = new TfoAbout(foMain);
    foAniSettings2 = new TfoAniSettings2(foMain);
    foSeekFrame = new TfoSeekFrame(foMain);
    foMain->show();
    if (!FileName.empty())
        foMain->OpenAnimationLater(FileName);
    InstallMeasurementHooks(*foMain);
    const int Result = Application.exec();

    // The dialogs are the main window's children and go with it, after its player.
    delete foMain;
    foMain = nullptr;
    foAbout = nullptr;
    foAniSettings2 = nullptr;
    foSeekFrame = nullptr;
    return Result;
}

}  // namespace

int main(int argc, char** argv)
{
    const TCommandLine Command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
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
    case TCommandLine::TAction::ExportFrames:
        return ExportFrames(Command.Dir, Command.File);
    case TCommandLine::TAction::Benchmark:
        if (Command.Seek)
            return RunSeekBenchmark(Command.File, Command.Seed, Command.IndexMiB);
        return RunDecodeBenchmark(Command.File, Command.Repeat);
    case TCommandLine::TAction::Play:
        break;
    }
    if (!HaveDisplay()) {
        std::fprintf(stderr,
                     "tarvoplayer: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return 1;
    }
    return RunPlayer(Command.File);
}
