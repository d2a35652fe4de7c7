#pragma once
// One export of an animation, a frame at a time, so that a window can run
// it between its events and a command line in one go: the frame sequence feeds
// the range's frames to an output until all are written, a frame cannot
// be read or written, or the export is cancelled.

#include "FrameRange.h"
#include "FrameSink.h"
#include "FrameSequence.h"

#include <cstdint>
#include <memory>
#include <string>

class TAnimationExport {
public:
    // Opens File, settles the frames from From to To (0: the first, the
    // last) and makes the output ready. Raises an Exception when any of
    // them cannot be done.
    TAnimationExport(const std::string& File, uint16_t From, uint16_t To, std::unique_ptr<TFrameSink> Sink);
    // An export left unfinished drops its output.
    ~TAnimationExport();
    TAnimationExport(const TAnimationExport&) = delete;
    TAnimationExport& operator=(const TAnimationExport&) = delete;

    const TFrameRange& Range() const { return FRange; }
    uint32_t Total() const { return FRange.Count(); }
    uint32_t Written() const { return FWritten; }
    // While the output surveys the frames before the writing: how many it
    // has seen.
    bool Surveying() const { return FSurveying; }
    uint32_t Surveyed() const { return FSurveyed; }
    bool Ended() const { return FEnded; }
    // Why the export ended before its last frame, or why its output
    // failed; "" when neither happened.
    const std::string& Error() const { return FError; }
    // The damage that ended the frames early, for the caller to tell in
    // its words in place of Error(); empty when none did.
    const TFliFinding& EndedBy() const { return FEndedBy; }
    // Damage passed on the way, each frame written as the player shows it.
    const TFliFinding& Damage() const { return FFrames.Damage(); }
    // The output is in place, with the frames written; false after an
    // output that failed, and then nothing was kept.
    bool Kept() const { return FKept; }
    bool Complete() const { return FKept && FError.empty() && FWritten == Total(); }
    // What the output tells of itself (a GIF that plays slower), or "".
    std::string Notice() const { return FSink->Notice(); }

    // Shows the output the next frame of its survey, when it wants one;
    // else writes the next frame. After the last one, or when a frame cannot be
    // read, the output is completed with the frames written and put in
    // place (dropped when there are none) and the export ends; when a
    // frame or the output cannot be written, the output is dropped and
    // what its name held before stays. Returns whether frames remain.
    bool Step();
    // Ends the export at once and drops its output.
    void Cancel();

private:
    void SurveyNext();
    void End(std::string Error);
    void Fail(std::string Error);

    TFrameSequence FFrames;
    TFrameRange FRange;
    std::unique_ptr<TFrameSink> FSink;
    TExportFrame FFrame;
    uint32_t FWritten = 0;
    // Frames the output has surveyed, while it still wants more.
    bool FSurveying = false;
    uint32_t FSurveyed = 0;
    bool FEnded = false;
    bool FKept = false;
    std::string FError;
    TFliFinding FEndedBy;
};
