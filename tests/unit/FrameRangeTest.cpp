// Which frames an export writes.

#include "Exceptions.h"
#include "FrameRange.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameRange, ZeroStandsForTheFirstAndTheLastFrame)
{
    struct TCase {
        uint16_t From, To, Frames, First, Last;
    };
    // Both ends are inclusive and count from 1: in the second row To 0 becomes 10, so 3..10 is 8
    // frames. The last row takes the range to the top of uint16_t.
    const TCase Cases[] = {
        {0, 0, 10, 1, 10}, {3, 0, 10, 3, 10}, {0, 4, 10, 1, 4}, {5, 5, 10, 5, 5}, {1, 65535, 65535, 1, 65535},
    };
    for (const TCase& Case : Cases) {
        const TFrameRange Range = ResolveFrameRange(Case.From, Case.To, Case.Frames);
        EXPECT_EQ(Range.First, Case.First) << Case.From << ".." << Case.To;
        EXPECT_EQ(Range.Last, Case.Last) << Case.From << ".." << Case.To;
        EXPECT_EQ(Range.Count(), uint32_t(Case.Last - Case.First + 1));
    }
}

TEST(FrameRange, ARangeOutsideTheAnimationIsRefusedWithAReason)
{
    struct TCase {
        uint16_t From, To, Frames;
        const char* Message;
    };
    // In the 12, 0 row the message names 10, so the zero must be resolved before the order is
    // checked. One frame takes the singular wording.
    const TCase Cases[] = {
        {0, 11, 10, "The animation has 10 frames: there is no frame 11"},
        {12, 0, 10, "No frames from 12 to 10"},
        {6, 5, 10, "No frames from 6 to 5"},
        {0, 2, 1, "The animation has 1 frame: there is no frame 2"},
        {0, 0, 0, "The animation has no frames"},
    };
    for (const TCase& Case : Cases) {
        try {
            ResolveFrameRange(Case.From, Case.To, Case.Frames);
            // Reached only when the call returns without throwing; the failure is non-fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << Case.Message;
        } catch (const Exception& Error) {
            EXPECT_EQ(Error.Message(), Case.Message);
        }
    }
}

}  // namespace
