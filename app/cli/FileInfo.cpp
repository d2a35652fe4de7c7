#include "FileInfo.h"

#include "Exceptions.h"
#include "FileInfoJson.h"
#include "FileInfoText.h"
#include "FileSystem.h"
#include "FindingText.h"
#include "FliFrameChanges.h"
#include "Stream.h"

#include <QJsonDocument>

#include <cstdio>

namespace {

TFliFileWalk Unreadable(std::string Problem)
{
    TFliFileWalk Walk;
    Walk.Status = TFliFileStatus::Unreadable;
    Walk.Problem = std::move(Problem);
    return Walk;
}

}  // namespace

TFliFileWalk InspectFile(const std::string& File, TInfoReading Reading)
{
    try {
        // The name goes to the system as the bytes given, whatever their
        // encoding. A few bytes here and there: each read asks the system,
        // which is cheaper than a page fault for each page of a map.
        TFileStream Stream(File, TFileStream::TAccess::Direct);
        TFliFileWalk Walk = WalkFliFile(Stream);
        Walk.Problem = FileProblemText(Walk);
        if (Reading.Pixels && Walk.Status == TFliFileStatus::Unshowable)
            Walk.PixelsGap = {TFliPixelsGap::TReason::Unshowable, 0, 0, {}};
        else if (!Reading.HeadersOnly && Walk.Status != TFliFileStatus::Unreadable &&
                 Walk.Status != TFliFileStatus::Unshowable)
            DecodeFrames(File, Walk, {.CountPixels = Reading.Pixels, .CheckData = true});
        return Walk;
    } catch (const EFOpenError& Error) {
        // Missing, a folder, not a regular file, no permission: the
        // system's reason alone.
        return Unreadable(Error.Reason());
    } catch (const Exception& Error) {
        // A file that cannot be opened, or changes while it is read.
        return Unreadable(Error.Message());
    }
}

int InfoExitStatus(const TFliFileWalk& Walk)
{
    switch (Walk.Status) {
        case TFliFileStatus::Sound: return 0;
        case TFliFileStatus::Damaged: return 1;
        case TFliFileStatus::Unreadable:
        case TFliFileStatus::Unshowable: return 2;
    }
    return 2;
}

int RunFileInfo(const std::string& File, bool Json, TInfoReading Reading)
{
    const TFliFileWalk Walk = InspectFile(File, Reading);
    if (Json) {
        const QByteArray Text = QJsonDocument(FileInfoJson(Walk, File)).toJson(QJsonDocument::Compact) + '\n';
        std::fwrite(Text.constData(), 1, size_t(Text.size()), stdout);
        return InfoExitStatus(Walk);
    }
    // A file the player refuses is still described; the refusal is said as
    // every mode says it.
    if (Walk.Status == TFliFileStatus::Unreadable || Walk.Status == TFliFileStatus::Unshowable)
        std::fprintf(stderr, "tarvoplayer: %s: %s\n", File.c_str(), Walk.Problem.c_str());
    if (Walk.Status != TFliFileStatus::Unreadable) {
        const std::string Text = FileInfoText(Walk, File);
        std::fwrite(Text.data(), 1, Text.size(), stdout);
    }
    return InfoExitStatus(Walk);
}
