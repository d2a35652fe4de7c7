#include "MeasurementHooks.h"

#include "ControlHost.h"
#include "FrameLog.h"
#include "TickCount.h"
#include "unTarvoPlayerMain.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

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
    const char* LogPath = std::getenv("TARVO_FRAME_LOG");
    if (!LogPath || !*LogPath)
        return;
    std::unique_ptr<TFrameLog> Log = TFrameLog::Open(LogPath);
    if (!Log) {
        std::fprintf(stderr, "tarvoplayer: cannot write the frame log %s\n", LogPath);
        return;
    }
    StartFrameLog(Main, *Log);
    // The main window owns the log: it is closed with the window.
    Log.release()->setParent(&Main);
}
