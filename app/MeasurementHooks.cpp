#include "MeasurementHooks.h"

#include "ControlHost.h"
#include "ErrorReport.h"
#include "TickCount.h"
#include "unTarvoPlayerMain.h"

#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool EnvironmentSays(const char* Name, const char* Value)
{
    const char* Set = std::getenv(Name);
    return Set && std::strcmp(Set, Value) == 0;
}

// The frame log. A frame's line waits for the window's next paint, which
// puts it on the screen, or for the next frame, which means it never was.
class TFrameLog final : public QObject {
public:
    TFrameLog(std::FILE* File, QObject* Parent) : QObject(Parent), FFile(File)
    {
        std::fputs("# frame due shown on_screen\n", FFile);
        std::fflush(FFile);
    }
    ~TFrameLog() override
    {
        Flush("-");
        std::fclose(FFile);
    }
    TFrameLog(const TFrameLog&) = delete;
    TFrameLog& operator=(const TFrameLog&) = delete;

    void Shown(uint16_t Frame, uint32_t Due, uint32_t Now)
    {
        Flush("-");
        std::snprintf(FPending, sizeof FPending, "%u %u %u", Frame, Due, Now);
    }

protected:
    // Installed on the player's host widget: its paint shows the picture.
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint && FPending[0] != 0)
            Flush(std::to_string(GetTickCount()).c_str());
        return QObject::eventFilter(Watched, Event);
    }

private:
    void Flush(const char* OnScreen)
    {
        if (FPending[0] == 0)
            return;
        std::fprintf(FFile, "%s %s\n", FPending, OnScreen);
        std::fflush(FFile);
        FPending[0] = 0;
    }

    std::FILE* FFile;
    char FPending[48] = {};
};

void StartFrameLog(TfoMain& Main, std::FILE* File)
{
    auto* Log = new TFrameLog(File, &Main);
    if (auto* Host = Main.findChild<TControlHost*>(QStringLiteral("FliHost")))
        Host->installEventFilter(Log);
    TFliPlayerTimer& Fli = *Main.Fli;
    // Chained in front of the window's own handler, which stays as it is.
    Fli.OnFliNextFrame = [Log, Window = Fli.OnFliNextFrame](TFliPlayerTimer& Sender, uint16_t FrameNo) {
        if (Sender.State() == FliPlaying) {
            // The tick has already moved the due time on by one interval.
            const int32_t Interval = Sender.SpeedOverride != 0 ? Sender.SpeedOverride : Sender.FrameInterval();
            const uint32_t Now = GetTickCount();
            Log->Shown(FrameNo, Interval > 0 ? Sender.DueTick() - uint32_t(Interval) : Now, Now);
        }
        if (Window)
            Window(Sender, FrameNo);
    };
}

}  // namespace

void InstallMeasurementHooks(TfoMain& Main)
{
    const bool AutoPlay = EnvironmentSays("TARVO_AUTOPLAY", "1");
    const char* LogPath = std::getenv("TARVO_FRAME_LOG");
    std::FILE* LogFile = LogPath && *LogPath ? std::fopen(LogPath, "w") : nullptr;
    if (LogPath && *LogPath && !LogFile)
        std::fprintf(stderr, "tarvoplayer: cannot write the frame log %s\n", LogPath);
    if (!AutoPlay && !LogFile)
        return;
    // Queued after the opening of the file: the log leaves out the frame
    // that opening shows, and Play finds the file open.
    QTimer::singleShot(0, &Main, [&Main, AutoPlay, LogFile] {
        if (LogFile)
            StartFrameLog(Main, LogFile);
        if (AutoPlay)
            RunReportingErrors([&Main] { Main.Play1Click(); });
    });
}
