#include "MeasurementHooks.h"

#include "ControlHost.h"
#include "ErrorReport.h"
#include "FrameLog.h"
#include "TickCount.h"
#include "unTarvoPlayerMain.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool EnvironmentSays(const char* Name, const char* Value)
{
    const char* Set = std::getenv(Name);
    return Set && std::strcmp(Set, Value) == 0;
}

void StartFrameLog(TfoMain& Main, TFrameLog& Log)
{
    if (auto* Host = Main.findChild<TControlHost*>(QStringLiteral("FliHost")))
        Log.Watch(*Host);
    TFliPlayerTimer& Fli = *Main.Fli;
    // Chained in front of the window's own handler, which stays as it is.
    Fli.OnFliNextFrame = [&Log, Window = Fli.OnFliNextFrame](TFliPlayerTimer& Sender, uint16_t FrameNo) {
        if (Sender.State() == FliPlaying)
            Log.Shown(FrameNo, Sender.ShownDueTick(), GetTickCount());
        if (Window)
            Window(Sender, FrameNo);
    };
}

}  // namespace

void InstallMeasurementHooks(TfoMain& Main)
{
    // The seek index's budget in MiB, so that playback can be measured with
    // and without it.
    const char* IndexMiB = std::getenv("TARVO_SEEK_INDEX_MB");
    if (IndexMiB && *IndexMiB)
        Main.Fli->SetSeekIndexBudget(size_t(std::strtoul(IndexMiB, nullptr, 10)) << 20);
    const bool AutoPlay = EnvironmentSays("TARVO_AUTOPLAY", "1");
    const char* LogPath = std::getenv("TARVO_FRAME_LOG");
    TFrameLog* Log = nullptr;
    if (LogPath && *LogPath) {
        // The main window owns the log: it is closed with the window.
        if (std::unique_ptr<TFrameLog> Opened = TFrameLog::Open(LogPath)) {
            Opened->setParent(&Main);
            Log = Opened.release();
        } else {
            std::fprintf(stderr, "tarvoplayer: cannot write the frame log %s\n", LogPath);
        }
    }
    if (!AutoPlay && !Log)
        return;
    // Queued after the opening of the file: the log leaves out the frame
    // that opening shows, and Play finds the file open.
    QTimer::singleShot(0, &Main, [&Main, AutoPlay, Log] {
        if (Log)
            StartFrameLog(Main, *Log);
        if (AutoPlay)
            RunReportingErrors([&Main] { Main.Play1Click(); });
    });
}
