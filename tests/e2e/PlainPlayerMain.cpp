// tarvo_plain_player: one player in a plain window, playing the file given
// on the command line. It serves the end-to-end test and the measurement of
// frame timing, and shows an animation before the main window exists.
//
//   tarvo_plain_player FILE [--size WxH] [--at X,Y] [--pos left|centre|right]
//                           [--stretch] [--no-loop] [--background RRGGBB]
//                           [--timer-interval MS] [--quit-after MS]
//
// The window is the animation's size unless --size says otherwise. With
// TARVO_FRAME_LOG=PATH set, the program writes when each frame was due,
// shown and put on the screen, and at its end its CPU use, to PATH.

#include "ControlHost.h"
#include "ErrorReport.h"
#include "FliPlayerTimer.h"
#include "FrameLog.h"
#include "QtPlatform.h"
#include "TickCount.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace {

// The initial values are what a missing option means. An empty optional leaves the choice to main:
// the size comes from the animation, the position is not set and the palette stays as it is.
struct TOptions {
    std::string FileName;
    std::optional<QSize> Size;
    std::optional<QPoint> At;
    TFliPos Pos = FliLeft;
    bool Stretch = false;
    bool Loop = true;
    std::optional<QColor> Background;
    uint32_t TimerInterval = 1;
    int QuitAfter = 0;
};

// Prints the syntax and ends the process with status 2. Because it does not return, callers may
// use a parsed value right after their check without an else branch.
[[noreturn]] void Usage()
{
    std::fprintf(stderr,
                 "usage: tarvo_plain_player FILE [--size WxH] [--at X,Y] [--pos left|centre|right]\n"
                 "                          [--stretch] [--no-loop] [--background RRGGBB]\n"
                 "                          [--timer-interval MS] [--quit-after MS]\n");
    std::exit(2);
}

// Two numbers joined by Separator, as in "320x200" or "10,20".
std::optional<std::pair<int, int>> ParsePair(const std::string& Text, char Separator)
{
    int A = 0, B = 0;
    char Between = 0;
    // The count of 3 rejects a missing number, and the comparison rejects a wrong separator:
    // "320,200" read with 'x' converts all three items but still gives nullopt.
    if (std::sscanf(Text.c_str(), "%d%c%d", &A, &Between, &B) != 3 || Between != Separator)
        return std::nullopt;
    return std::make_pair(A, B);
}

// Walks the arguments once, from left to right, so a repeated option overwrites its earlier value.
// An unknown option or a missing file name ends in Usage.
TOptions ParseOptions(int argc, char** argv)
{
    TOptions Options;
    for (int I = 1; I < argc; ++I) {
        const std::string Arg = argv[I];
        const auto Value = [&]() -> std::string {
            if (I + 1 >= argc)
                Usage();
            return argv[++I];
        };
        if (Arg == "--size") {
            const auto Pair = ParsePair(Value(), 'x');
            if (!Pair || Pair->first <= 0 || Pair->second <= 0)
                Usage();
            Options.Size = QSize(Pair->first, Pair->second);
        } else if (Arg == "--at") {
            const auto Pair = ParsePair(Value(), ',');
            if (!Pair)
                Usage();
            Options.At = QPoint(Pair->first, Pair->second);
        } else if (Arg == "--pos") {
            const std::string Pos = Value();
            if (Pos == "left")
                Options.Pos = FliLeft;
            else if (Pos == "centre")
                Options.Pos = FliCentre;
            else if (Pos == "right")
                Options.Pos = FliRight;
            else
                Usage();
        } else if (Arg == "--stretch") {
            Options.Stretch = true;
        } else if (Arg == "--no-loop") {
            Options.Loop = false;
        } else if (Arg == "--background") {
            // With the "#" in front, QColor reads hex digits and not a colour name: "red" becomes
            // "#red", which is invalid.
            const QColor Color(QString::fromStdString("#" + Value()));
            if (!Color.isValid())
                Usage();
            Options.Background = Color;
        } else if (Arg == "--timer-interval") {
            Options.TimerInterval = uint32_t(std::strtoul(Value().c_str(), nullptr, 10));
        } else if (Arg == "--quit-after") {
            Options.QuitAfter = std::atoi(Value().c_str());
        } else if (!Arg.empty() && Arg[0] != '-' && Options.FileName.empty()) {
            // Only the first argument without a dash becomes the file; a second one falls through
            // to Usage.
            Options.FileName = Arg;
        } else {
            Usage();
        }
    }
    if (Options.FileName.empty())
        Usage();
    return Options;
}

// Falls back to 320 x 200 when the header cannot be read or has no positive size. Header starts
// zeroed, so one left unfilled takes the fallback too.
QSize AnimationSize(const std::string& FileName)
{
    TFliHeader Header{};
    try {
        TFliPlayerTimer::IsFliFile(FileName, Header);
    } catch (const std::exception&) {
        return {320, 200};  // Play reports the error
    }
    return Header.Width > 0 && Header.Height > 0 ? QSize(Header.Width, Header.Height) : QSize(320, 200);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication Application(argc, argv);
    QApplication::setApplicationDisplayName("Tarvo Player");
    // Parsing follows the construction of QApplication, which removes Qt's own arguments, such as
    // -platform, from argc and argv; otherwise they would end in Usage.
    const TOptions Options = ParseOptions(argc, argv);
    InstallQtPlatform();

    // Declared before the player, whose handler refers to it, so it is destroyed after the player.
    // Its destructor writes the file as main returns.
    std::unique_ptr<TFrameLog> Log;
    if (const char* Path = std::getenv("TARVO_FRAME_LOG"); Path && *Path)
        Log = TFrameLog::Open(Path);

    TFliPlayerTimer Fli;
    Fli.SetAlign(TAlign::alClient);
    Fli.SetFliPos(Options.Pos);
    Fli.SetStretch(Options.Stretch);
    Fli.Loop = Options.Loop;
    Fli.SetTimerInterval(Options.TimerInterval);
    if (Log)
        Fli.OnFliNextFrame = [&Log](TFliPlayerTimer& Sender, uint16_t Frame) {
            Log->Shown(Frame, Sender.ShownDueTick(), GetTickCount());
        };

    QWidget Window;
    Window.setWindowTitle("Tarvo Player");
    if (Options.Background) {
        QPalette Palette = Window.palette();
        Palette.setColor(QPalette::Window, *Options.Background);
        Window.setPalette(Palette);
        Window.setAutoFillBackground(true);
    }
    auto* Layout = new QVBoxLayout(&Window);
    // Without margins the host fills the window, so a window of the animation's size gives the
    // picture exactly that room.
    Layout->setContentsMargins(0, 0, 0, 0);
    auto* Host = new TControlHost(&Window);
    if (Log)
        Log->Watch(*Host);
    Layout->addWidget(Host);
    Host->SetControl(&Fli);
    // The argument of value_or is evaluated even when --size was given, so the file's header is
    // read either way.
    Window.resize(Options.Size.value_or(AnimationSize(Options.FileName)));
    if (Options.At)
        Window.move(*Options.At);
    Window.show();

    Fli.SetFileName(Options.FileName);
    RunReportingErrors([&Fli] { Fli.Play(); });
    // Zero or less sets no timer, and the program runs until it is closed. The time counts from
    // here, after Play has returned.
    if (Options.QuitAfter > 0)
        QTimer::singleShot(Options.QuitAfter, &Application, &QApplication::quit);
    const int Result = QApplication::exec();
    // The player is a local object, not a child of the window, so it is taken off the host while
    // both still exist.
    Host->SetControl(nullptr);
    return Result;
}
