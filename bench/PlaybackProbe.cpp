// tarvo_playback_probe: what a player costs while it plays, measured from
// outside in the same way for any player program:
//
//   tarvo_playback_probe --picture PNG... [--seconds S] [--settle S] -- COMMAND ARGS...
//
// starts COMMAND, watches the X screen (DISPLAY) until one of the pictures
// (the animation's first frames, given in order) appears on it whole, then
// lets the player run for --settle seconds
// (default 1) and measures its CPU time over the next --seconds (default 20)
// of wall time. It prints one line:
//
//   first_picture_s=F first_picture=N cpu_s_per_s=C peak_rss_mib=M
//
// F counts from the start of COMMAND to the first screen grab that shows a
// picture whole (grabs are some milliseconds apart), and N says which
// picture it was (1 for the first given); F is "nan" when none appeared. A
// player may show its first frame before its window is on the screen, so
// the first picture seen need not be the first frame. M is the peak
// resident memory the kernel kept for the process (VmHWM). The player is
// then ended with SIGTERM.
//
// The picture matches where every pixel is within a few levels of the
// screen's in each colour channel, so players that expand 6-bit palettes
// differently still match.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using TClock = std::chrono::steady_clock;

struct TOptions {
    std::vector<QString> Pictures;
    double Seconds = 20;
    double Settle = 1;
    std::vector<char*> Command;
};

[[noreturn]] void Usage()
{
    std::fprintf(stderr,
                 "usage: tarvo_playback_probe --picture PNG... [--seconds S] [--settle S] -- COMMAND ARGS...\n");
    std::exit(2);
}

TOptions ParseOptions(int argc, char** argv)
{
    TOptions Options;
    int I = 1;
    for (; I < argc && std::strcmp(argv[I], "--") != 0; ++I) {
        const std::string Arg = argv[I];
        if (I + 1 >= argc)
            Usage();
        if (Arg == "--picture")
            Options.Pictures.push_back(QString::fromLocal8Bit(argv[++I]));
        else if (Arg == "--seconds")
            Options.Seconds = std::atof(argv[++I]);
        else if (Arg == "--settle")
            Options.Settle = std::atof(argv[++I]);
        else
            Usage();
    }
    for (++I; I < argc; ++I)
        Options.Command.push_back(argv[I]);
    if (Options.Pictures.empty() || Options.Command.empty() || Options.Seconds <= 0)
        Usage();
    Options.Command.push_back(nullptr);
    return Options;
}

bool Near(QRgb A, QRgb B)
{
    constexpr int Tolerance = 6;
    return std::abs(qRed(A) - qRed(B)) <= Tolerance && std::abs(qGreen(A) - qGreen(B)) <= Tolerance &&
           std::abs(qBlue(A) - qBlue(B)) <= Tolerance;
}

// Whether Picture lies on Screen with its top left corner at X, Y.
bool ShownAt(const QImage& Screen, const QImage& Picture, int X, int Y)
{
    for (int Row = 0; Row < Picture.height(); ++Row) {
        const auto* On = reinterpret_cast<const QRgb*>(Screen.constScanLine(Y + Row)) + X;
        const auto* Want = reinterpret_cast<const QRgb*>(Picture.constScanLine(Row));
        for (int Column = 0; Column < Picture.width(); ++Column)
            if (!Near(On[Column], Want[Column]))
                return false;
    }
    return true;
}

// The number (from 1) of the first picture that lies whole on Screen, or 0.
// The pictures are frames of one animation, of one size.
size_t Shown(const QImage& Screen, const std::vector<QImage>& Pictures)
{
    const QSize Size = Pictures.front().size();
    for (int Y = 0; Y + Size.height() <= Screen.height(); ++Y) {
        const auto* Row = reinterpret_cast<const QRgb*>(Screen.constScanLine(Y));
        for (int X = 0; X + Size.width() <= Screen.width(); ++X)
            for (size_t Index = 0; Index < Pictures.size(); ++Index)
                if (Near(Row[X], Pictures[Index].pixel(0, 0)) && ShownAt(Screen, Pictures[Index], X, Y))
                    return Index + 1;
    }
    return 0;
}

// Seconds of CPU the process has used, user and system.
double CpuSeconds(pid_t Child)
{
    std::ifstream Stat("/proc/" + std::to_string(Child) + "/stat");
    std::string Text((std::istreambuf_iterator<char>(Stat)), std::istreambuf_iterator<char>());
    if (Text.find(')') == std::string::npos)
        return NAN;  // the process has ended
    // Fields after the command name, which is in parentheses and may hold spaces.
    std::istringstream Fields(Text.substr(Text.rfind(')') + 2));
    std::string Field;
    unsigned long long User = 0, System = 0;
    for (int Index = 3; Fields >> Field; ++Index) {
        if (Index == 14)
            User = std::stoull(Field);
        else if (Index == 15) {
            System = std::stoull(Field);
            break;
        }
    }
    return double(User + System) / double(sysconf(_SC_CLK_TCK));
}

double PeakResidentMiB(pid_t Child)
{
    std::ifstream Status("/proc/" + std::to_string(Child) + "/status");
    std::string Line;
    while (std::getline(Status, Line))
        if (Line.rfind("VmHWM:", 0) == 0)
            return std::atof(Line.c_str() + 6) / 1024.0;
    return NAN;
}

double SecondsSince(TClock::time_point Start)
{
    return std::chrono::duration<double>(TClock::now() - Start).count();
}

void SleepSeconds(double Seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
}

void End(pid_t Child)
{
    kill(Child, SIGTERM);
    for (int Wait = 0; Wait < 100; ++Wait) {
        if (waitpid(Child, nullptr, WNOHANG) == Child)
            return;
        SleepSeconds(0.02);
    }
    kill(Child, SIGKILL);
    waitpid(Child, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const TOptions Options = ParseOptions(argc, argv);
    QGuiApplication Application(argc, argv);
    std::vector<QImage> Pictures;
    for (const QString& Name : Options.Pictures) {
        Pictures.push_back(QImage(Name).convertToFormat(QImage::Format_RGB32));
        if (Pictures.back().isNull() || Pictures.back().size() != Pictures.front().size()) {
            std::fprintf(stderr, "tarvo_playback_probe: cannot read %s, or not of the first's size\n",
                         qPrintable(Name));
            return 1;
        }
    }
    QScreen* Screen = QGuiApplication::primaryScreen();

    pid_t Child = 0;
    const TClock::time_point Launch = TClock::now();
    if (posix_spawnp(&Child, Options.Command[0], nullptr, nullptr, Options.Command.data(), environ) != 0) {
        std::fprintf(stderr, "tarvo_playback_probe: cannot start %s\n", Options.Command[0]);
        return 1;
    }

    double FirstPicture = NAN;
    size_t Which = 0;
    constexpr double GiveUp = 15;
    while (SecondsSince(Launch) < GiveUp && waitpid(Child, nullptr, WNOHANG) == 0) {
        const double Before = SecondsSince(Launch);
        const QImage Grab = Screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        Which = Shown(Grab, Pictures);
        if (Which > 0) {
            FirstPicture = Before;
            break;
        }
        SleepSeconds(0.005);
    }

    SleepSeconds(Options.Settle);
    const double CpuBefore = CpuSeconds(Child);
    const TClock::time_point From = TClock::now();
    SleepSeconds(Options.Seconds);
    const double CpuPerSecond = (CpuSeconds(Child) - CpuBefore) / SecondsSince(From);
    const double Peak = PeakResidentMiB(Child);
    End(Child);

    std::printf("first_picture_s=%.3f first_picture=%zu cpu_s_per_s=%.4f peak_rss_mib=%.1f\n", FirstPicture, Which,
                CpuPerSecond, Peak);
    return std::isnan(FirstPicture) ? 1 : 0;
}
