/*
 * Moves frames from a sequence into a sink, one for each call of Step. A sink that surveys is
 * first shown the range, which is then gone through again from its start for the writing. Both
 * passes fill the same FFrame. FEnded, set by End, Fail or Cancel, stops further steps and keeps
 * the destructor from discarding a finished output.
 */
#include "AnimationExport.h"

#include "FliDamage.h"

#include <exception>
#include <utility>

TAnimationExport::TAnimationExport(const std::string& File, uint16_t From, uint16_t To,
                                   std::unique_ptr<TFrameSink> Sink)
    : FFrames(File), FRange(ResolveFrameRange(From, To, FFrames.Header().Frames)), FSink(std::move(Sink))
{
    FSink->Begin(TExportTiming{FFrames.Header().Magic, FFrames.Header().Speed});
    FSurveying = FSink->Surveys();
}

TAnimationExport::~TAnimationExport()
{
    if (!FEnded)
        FSink->Discard();
}

bool TAnimationExport::Step()
{
    if (FEnded)
        return false;
    if (FSurveying) {
        SurveyNext();
        return true;
    }
    // With First 5 and 3 frames written, the next is frame 8.
    const auto FrameNo = static_cast<uint16_t>(FRange.First + FWritten);
    try {
        FFrames.Show(FrameNo, FFrame);
    } catch (const EFliUnreadable& Error) {
        // A frame that cannot be read still keeps those before it, through End; a failed write
        // below drops them all, through Fail.
        FEndedBy = Error.Finding();
        End(Error.what());
        return false;
    } catch (const std::exception& Error) {
        End(Error.what());
        return false;
    }
    try {
        FSink->Write(FFrame);
    } catch (const std::exception& Error) {
        Fail(Error.what());
        return false;
    }
    if (++FWritten < Total())
        return true;
    End({});
    return false;
}

void TAnimationExport::SurveyNext()
{
    const auto FrameNo = static_cast<uint16_t>(FRange.First + FSurveyed);
    try {
        FFrames.Show(FrameNo, FFrame);
        FSink->Survey(FFrame);
    } catch (const std::exception&) {
        // The writing meets the same frame and says what is wrong with it.
        FSurveying = false;
        return;
    }
    // FWritten is still 0 when the survey stops, so the writing begins at the first frame.
    FSurveying = ++FSurveyed < Total();
}

void TAnimationExport::End(std::string Error)
{
    FEnded = true;
    FError = std::move(Error);
    // Without a single frame there is nothing to complete.
    if (FWritten == 0) {
        FSink->Discard();
        return;
    }
    try {
        FSink->Finish();
        FKept = true;
    } catch (const std::exception& Failure) {
        // Nothing is kept: that matters more than where the frames ended.
        Fail(Failure.what());
    }
}

void TAnimationExport::Fail(std::string Error)
{
    FEnded = true;
    FError = std::move(Error);
    FSink->Discard();
}

void TAnimationExport::Cancel()
{
    if (FEnded)
        return;
    FEnded = true;
    FSink->Discard();
}
