// Where the Properties window goes beside the main window: on a 1024 x 768
// screen, a window that would like 560 x 640 and can do with 300 x 200.

#include "BesidePlacement.h"

#include <gtest/gtest.h>

namespace {

const QRect Screen(0, 0, 1024, 768);
const QSize Wanted(560, 640), Least(300, 200);
constexpr int Gap = 8;

struct TBesideCase {
    const char* Name;
    QRect Main;
    QRect Expected;
};

class BesidePlacement : public testing::TestWithParam<TBesideCase> {};

TEST_P(BesidePlacement, KeepsTheMainWindowVisibleAndStaysOnTheScreen)
{
    const TBesideCase& Case = GetParam();
    const QRect Placed = PlaceBeside(Case.Main, Screen, Wanted, Least, Gap);
    EXPECT_EQ(Placed, Case.Expected);
    EXPECT_TRUE(Screen.contains(Placed)) << "partly off the screen";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BesidePlacement,
    testing::Values(
        TBesideCase{"RightWhereThereIsRoom", {10, 40, 100, 100}, {118, 40, 560, 640}},
        TBesideCase{"LeftWhereOnlyLeftHasRoom", {600, 40, 400, 300}, {32, 40, 560, 640}},
        TBesideCase{"LowEnoughToStayOnTheScreen", {10, 500, 100, 100}, {118, 128, 560, 640}},
        // A 2x 320 x 200 window in the middle: too wide for either side at
        // the size wanted, narrower on the roomier side.
        TBesideCase{"NarrowerOnTheRoomierSide", {50, 40, 650, 500}, {708, 40, 316, 640}},
        TBesideCase{"NarrowerOnTheLeftWhenItIsRoomier", {350, 40, 650, 500}, {0, 40, 342, 640}},
        // No side room even for the least width: below it, shorter.
        TBesideCase{"BelowWhereTheSidesHaveNoRoom", {150, 0, 700, 480}, {150, 488, 560, 280}},
        TBesideCase{"AboveWhenItIsRoomier", {150, 300, 700, 468}, {150, 0, 560, 292}},
        // Nowhere: at the screen's edge on the roomier side, as narrow as it can be.
        TBesideCase{"AtTheEdgeWhereNothingFits", {60, 30, 900, 700}, {724, 30, 300, 640}}),
    [](const testing::TestParamInfo<TBesideCase>& Info) { return std::string(Info.param.Name); });

TEST(BesidePlacementArea, NeverLargerThanTheScreen)
{
    const QRect Small(0, 0, 400, 300);
    const QRect Placed = PlaceBeside({0, 0, 100, 100}, Small, Wanted, Least, Gap);
    EXPECT_TRUE(Small.contains(Placed));
    EXPECT_EQ(Placed.height(), 300);
}

}  // namespace
