// The main window's inspection of the open file: the walk over the file
// once it is shown, the damage it finds marked on the position bar, and
// File > Properties, the window that shows what the file holds.

#include "ControlHost.h"
#include "ErrorReport.h"
#include "FileSystem.h"
#include "FindingText.h"
#include "PositionBar.h"
#include "unProperties.h"
#include "unTarvoPlayerMain.h"


namespace {

// The walk over the file Stream reads, or nullptr when it cannot be walked.
// A hostile file or one that changes under the walk ends it, never the
// window.
std::shared_ptr<const TFliFileWalk> WalkStream(TStream& Stream, std::stop_token Stop) noexcept
{
    try {
        auto Walk = std::make_shared<TFliFileWalk>(WalkFliFile(Stream, std::move(Stop)));
        Walk->Problem = FileProblemText(*Walk);
        return std::shared_ptr<const TFliFileWalk>(std::move(Walk));
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void TfoMain::StopWalk()
{
    FWalkStop.request_stop();
    FWalkStop = {};
}

void TfoMain::WalkFileLater()
{
    const uint64_t Generation = ++FWalkGeneration;
    StopWalk();
    FileWalked(nullptr);
    if (Fli->FileName().empty())
        return;
    std::shared_ptr<TStream> Stream;
    try {
        // A header in every few kilobytes: through a map, nearly every page
        // of the file would be touched and held while the walk runs.
        Stream = CurrentFileSystem().OpenReadDirect(Fli->FileName());
    } catch (...) {
        return;
    }
    // Headers only, but spread over the whole file: where a large file is not
    // yet in the system's cache, reading them takes seconds. So they are read
    // beside the window, which goes on playing, and the findings come back
    // to it as an event; a walk of a file opened since stops at its next
    // frame and is dropped.
    FWalkers.start([this, Generation, Stream, Stop = FWalkStop.get_token()] {
        if (Generation != FWalkGeneration)
            return;
        std::shared_ptr<const TFliFileWalk> Walk = WalkStream(*Stream, Stop);
        QMetaObject::invokeMethod(
            this,
            [this, Generation, Walk] {
                if (Generation == FWalkGeneration)
                    FileWalked(Walk);
            },
            Qt::QueuedConnection);
    });
}

void TfoMain::FileWalked(std::shared_ptr<const TFliFileWalk> Walk)
{
    FFileWalk = std::move(Walk);
    const bool Damaged = FFileWalk && FFileWalk->FirstDamage;
    PositionBar->SetDamagedFrame(Damaged ? int(FFileWalk->FirstDamage->Frame) : 0);
    if (FProperties)
        FProperties->ShowFile(FFileWalk, Fli->FileName());
}

TfoProperties* TfoMain::Properties() const
{
    return FProperties;
}

void TfoMain::Properties1Click()
{
    if (!FProperties) {
        FProperties = new TfoProperties(*Fli, FHost, this);
        FProperties->setObjectName(QStringLiteral("foProperties"));
        // A bar of the timeline is a frame chosen as on the position bar.
        connect(FProperties, &TfoProperties::FrameChosen, this,
                [this](int FrameNo) { RunReportingErrors([this, FrameNo] { PositionBarChange(FrameNo); }); });
        FProperties->ShowFile(FFileWalk, Fli->FileName());
        FProperties->FrameShown(TrackedFrame);
    }
    FProperties->ShowBeside(*this);
}
