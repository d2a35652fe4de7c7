#include "FrameExport.h"

#include "AnimationExport.h"
#include "Exceptions.h"
#include "ExportTarget.h"
#include "FindingText.h"
#include "FliPlayerTimer.h"
#include "HeadlessFile.h"
#include "PngFrames.h"
#include "StopSignals.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// "Exporting frame k of n" on standard error ("Looking through frame k of
// n" while a GIF surveys its frames first), rewritten in place a few times
// a second, and only when a person watches it in a terminal.
class TProgressLine {
public:
    explicit TProgressLine(uint32_t Total) : FTotal(Total), FShown(isatty(STDERR_FILENO) == 1) {}
    ~TProgressLine()
    {
        if (FShown)
            std::fputs("\r\033[K", stderr);
    }
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    void Show(const TAnimationExport& Export)
    {
        const auto Now = std::chrono::steady_clock::now();
        if (!FShown || Now - FLast < std::chrono::milliseconds(100))
            return;
        FLast = Now;
        if (Export.Surveying())
            std::fprintf(stderr, "\r\033[KLooking through frame %u of %u", Export.Surveyed() + 1, FTotal);
        else
            std::fprintf(stderr, "\r\033[KExporting frame %u of %u", Export.Written() + 1, FTotal);
        std::fflush(stderr);
    }

private:
    uint32_t FTotal;
    bool FShown;
    std::chrono::steady_clock::time_point FLast{};
};

// Writes the frames until the last, a failure, or a stop signal.
void RunSteps(TAnimationExport& Export)
{
    TProgressLine Progress(Export.Total());
    do
        Progress.Show(Export);
    while (!TStopSignals::Received() && Export.Step());
}

// What came of the export: damage and errors on standard error, what was
// written on standard output. Returns the exit status.
int ReportExport(const TAnimationExport& Export, const std::string& Out, const std::string& File)
{
    // A damaged frame is written as the player shows it, and told.
    if (Export.Damage())
        ReportFileDamage(File, Export.Damage());
    if (!Export.Error().empty())
        ReportFileError(File, Exception(Export.EndedBy() ? FindingSentence(Export.EndedBy()) : Export.Error()));
    if (Export.Complete())
        std::printf("Exported %s of %s to %s\n", FramesText(Export.Written()).c_str(), File.c_str(), Out.c_str());
    else if (Export.Kept())
        std::printf("Exported %u of %s of %s to %s\n", Export.Written(), FramesText(Export.Total()).c_str(),
                    File.c_str(), Out.c_str());
    return Export.Complete() && !Export.Damage() ? 0 : 1;
}

int RunExport(const std::string& Out, const std::string& File, uint16_t From, uint16_t To,
              std::unique_ptr<TFrameSink> Sink)
{
    TStopSignals Signals;
    std::unique_ptr<TAnimationExport> Export;
    try {
        // With nobody to ask, only an FLI or FLC file is taken, before any
        // output is made.
        TFliPlayerTimer Probe;
        OpenAnimationFile(Probe, File);
        Probe.Stop();
        Export = std::make_unique<TAnimationExport>(File, From, To, std::move(Sink));
    } catch (const std::exception& Error) {
        ReportFileError(File, Error);
        return 1;
    }
    if (const std::string Notice = Export->Notice(); !Notice.empty())
        std::fprintf(stderr, "%s\n", Notice.c_str());
    RunSteps(*Export);
    if (const int Signal = TStopSignals::Received()) {
        Export.reset();  // drops what was written
        Signals.Reraise();
        return 128 + Signal;
    }
    return ReportExport(*Export, Out, File);
}

}  // namespace

int ExportAnimation(const std::string& Out, const std::string& File, uint16_t From, uint16_t To, bool Loop,
                    bool FastDelays)
{
    const TExportFormat Format = ExportFormatOf(Out);
    const auto Delays = FastDelays ? TGifDelays::TRule::Exact : TGifDelays::TRule::Honoured;
    return RunExport(Out, File, From, To, MakeExportSink(Out, Format, Loop, Delays));
}

int ExportFrames(const std::string& Dir, const std::string& File)
{
    return RunExport(Dir, File, 0, 0, std::make_unique<TPngFramesSink>(Dir));
}
