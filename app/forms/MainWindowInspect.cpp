// The main window's inspection of the open file: the walk over the file
// once it is shown, then, while Properties is open, the check of every
// frame's data; the damage they find marked on the position bar; and
// File > Properties, the window that shows what the file holds.

#include "ControlHost.h"
#include "ErrorReport.h"
#include "FileSystem.h"
#include "FindingText.h"
#include "FirstDamage.h"
#include "FliFrameChanges.h"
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

// The walk with every frame's data checked, decoded from FileName; nullptr
// when the check did not run to its end.
std::shared_ptr<const TFliFileWalk> CheckData(const TFliFileWalk& Walk, const std::string& FileName,
                                              std::stop_token Stop) noexcept
{
    if (Walk.Stopped || Walk.Status == TFliFileStatus::Unreadable || Walk.Status == TFliFileStatus::Unshowable)
        return nullptr;
    try {
        auto Checked = std::make_shared<TFliFileWalk>(Walk);
        DecodeFrames(FileName, *Checked, {.CheckData = true}, Stop);
        return Checked->DataChecked ? Checked : nullptr;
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
        DeliverWalk(Generation, std::move(Walk));
    });
}

void TfoMain::DeliverWalk(uint64_t Generation, std::shared_ptr<const TFliFileWalk> Walk)
{
    QMetaObject::invokeMethod(
        this,
        [this, Generation, Walk] {
            if (Generation == FWalkGeneration)
                FileWalked(Walk);
        },
        Qt::QueuedConnection);
}

void TfoMain::CheckFramesLater()
{
    // The frames' data is checked by decoding them with a player of its
    // own, only while Properties is open (playing should not pay for a
    // second decode of the file that nobody looks at), once a file; the
    // walk comes again with what that found.
    const uint64_t Generation = FWalkGeneration;
    if (!FFileWalk || FFileWalk->DataChecked || FCheckedGeneration == Generation || !FProperties ||
        !FProperties->isVisible())
        return;
    FCheckedGeneration = Generation;
    FWalkers.start([this, Generation, Walk = FFileWalk, FileName = Fli->FileName(), Stop = FWalkStop.get_token()] {
        if (Generation != FWalkGeneration)
            return;
        if (std::shared_ptr<const TFliFileWalk> Checked = CheckData(*Walk, FileName, Stop))
            DeliverWalk(Generation, std::move(Checked));
    });
}

void TfoMain::FileWalked(std::shared_ptr<const TFliFileWalk> Walk)
{
    FFileWalk = std::move(Walk);
    const std::optional<TFliFinding> Damage = FFileWalk ? FirstDamageOf(*FFileWalk) : std::nullopt;
    PositionBar->SetDamagedFrame(Damage ? int(Damage->Frame) : 0);
    if (FProperties)
        FProperties->ShowFile(FFileWalk, Fli->FileName());
    CheckFramesLater();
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
    CheckFramesLater();
}
