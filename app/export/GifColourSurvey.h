#pragma once
// The colours an animation's images will need, found in a pass over its
// frames before the GIF is written: when all of them fit one table of 256,
// the global table holds them all and no image needs a table of its own.
// The colours most images use come first, so that most images need only
// the low indices and so fewer bits for each pixel.
// The change of each frame found on the way is kept for the writing, which
// takes it where the frame and the one before it are the same as surveyed
// (a file may change between the two passes).
// The changes of several frames are found at once, on threads of the
// survey's own, while the caller reads the next frames; what they show is
// counted in the frames' order.

#include "ExportFrame.h"
#include "FrameChange.h"

#include <QThreadPool>

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <unordered_map>
#include <vector>

class TGifColourSurvey {
public:
    // Threads: frames whose change is found at once (1: in the caller's
    // thread, as each frame is taken).
    explicit TGifColourSurvey(size_t Threads = 1);
    ~TGifColourSurvey();
    TGifColourSurvey(const TGifColourSurvey&) = delete;
    TGifColourSurvey& operator=(const TGifColourSurvey&) = delete;

    // Takes the next frame, in order; costs little once more colours than
    // one table holds have been seen.
    void Take(const TExportFrame& Frame);
    // Whether more frames can still change the outcome (known a few frames
    // late when changes are found on other threads).
    bool WantsMore() const { return !FTooMany; }
    // The colours, the most used first; empty when no frame was taken or
    // they do not fit one table.
    std::vector<uint32_t> Colours();
    // The change that frame Index (from 0) of the survey made, where Frame
    // is that frame as surveyed and so was the frame before it when this
    // was last asked; nullptr otherwise. Asked in order, once a frame.
    const TFrameChange* ChangeOf(size_t Index, const TExportFrame& Frame);

private:
    struct TUse {
        uint32_t Images = 0;  // images whose rectangle shows the colour
        uint32_t First = 0;   // the order in which it was first seen
    };
    // What the survey keeps of a frame.
    struct TSurveyed {
        size_t Hash = 0;  // of the frame's pixels and palette
        TFrameChange Change;
    };
    // What one frame tells: its hash and change, and the colours its
    // image shows (each once, ascending).
    struct TFound {
        TSurveyed Surveyed;
        std::vector<uint32_t> Shown;
    };
    static TFound Find(const TExportFrame* Before, const TExportFrame& After);
    static size_t HashOf(const TExportFrame& Frame);
    // Counts what a frame shows, after the frames before it.
    void Count(TFound Found);
    // Counts the frames whose changes are found, the oldest first: all of
    // them, or those ready and as many more as keep the frames in hand few.
    void CountFound(bool All);
    void GiveUp();

    std::unordered_map<uint32_t, TUse> FUses;
    std::vector<TSurveyed> FFrames;
    bool FSameSoFar = true;
    std::shared_ptr<const TExportFrame> FPrevious;
    bool FTooMany = false;
    size_t FThreadCount;
    std::deque<std::future<TFound>> FFinding;
    QThreadPool FThreads;  // last: ends its work before the rest goes
};
