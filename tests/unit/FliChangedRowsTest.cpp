// BLACK through the page's changed rows: it clears only what has been written
// since the page was last all 0, so that a frame of many BLACK chunks costs
// what its other chunks wrote rather than a page per chunk, and what it
// cleared still reaches the surface.

#include "FliChangedRows.h"
#include "FliPageView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint16_t Width = 8;
constexpr uint16_t Height = 6;

using TSpans = std::vector<std::pair<size_t, size_t>>;  // page offset, length

// A page of 0s with its changed rows, as the player opens one.
struct TPage {
    TPage() { Changed.Reset(Width, Height); }

    TPageView View() { return TPageView(Pixels.data(), Width, Height, &Changed); }
    // What BLACK clears, leaving the page as it is.
    TSpans Black()
    {
        TSpans Cleared;
        Changed.Black([&](size_t Start, size_t Length) { Cleared.emplace_back(Start, Length); });
        return Cleared;
    }
    // What the transfer of a shown frame moves: "whole" or "row:left+count" each.
    std::string Take()
    {
        std::string Moved;
        Changed.Take([&] { Moved += "whole "; },
                    [&](uint32_t Row, uint32_t Left, uint32_t Count) {
                        Moved += std::to_string(Row) + ":" + std::to_string(Left) + "+" + std::to_string(Count) + " ";
                    });
        return Moved;
    }

    std::vector<uint8_t> Pixels = std::vector<uint8_t>(size_t(Width) * Height, 0);
    TChangedRows Changed;
};

TEST(ChangedRowsBlack, ClearsOnlyWhatWasWrittenSinceThePageWasLastAllZero)
{
    TPage Page;
    EXPECT_EQ(Page.Black(), TSpans{}) << "a new page";
    EXPECT_EQ(Page.Take(), "") << "a new page matches its new surface";

    Page.View().Fill(Width + 2, 3, 9);  // row 1, columns 2 .. 4
    EXPECT_EQ(Page.Black(), (TSpans{{Width + 2, 3}}));
    EXPECT_EQ(Page.Black(), TSpans{}) << "a second BLACK with nothing written between";

    // Rows that earlier frames wrote go whole; this frame's writes as marked.
    Page.View().Fill(2 * Width + 1, 2, 9);
    Page.View().Fill(3 * Width + 5, 1, 9);
    Page.Take();
    Page.View().Fill(5 * Width + 7, 1, 9);
    Page.View().Fill(2 * Width + 6, 1, 9);  // in a row cleared whole anyway
    EXPECT_EQ(Page.Black(), (TSpans{{2 * Width, 2 * Width}, {5 * Width + 7, 1}}));
    EXPECT_EQ(Page.Black(), TSpans{});

    // A write of the whole page, in an earlier frame or in this one.
    for (const bool Shown : {true, false}) {
        SCOPED_TRACE(Shown ? "shown" : "in this frame");
        Page.View().Fill(0, Page.Pixels.size(), 9);
        if (Shown)
            Page.Take();
        EXPECT_EQ(Page.Black(), (TSpans{{0, Page.Pixels.size()}}));
        EXPECT_EQ(Page.Black(), TSpans{});
        Page.Take();
    }
}

TEST(ChangedRowsBlack, WhatBlackClearedReachesTheSurface)
{
    TPage Page;
    Page.View().Fill(Width + 2, 3, 9);
    Page.Black();
    Page.View().Fill(4 * Width + 3, 2, 9);  // after the BLACK, as marked
    EXPECT_EQ(Page.Take(), "1:0+8 4:3+2 ");
    EXPECT_EQ(Page.Take(), "");

    // Rows cleared over the whole height: the whole page, in one move.
    Page.View().Fill(0, 1, 9);
    Page.Take();
    Page.View().Fill(size_t(Width) * Height - 1, 1, 9);
    Page.Black();
    EXPECT_EQ(Page.Take(), "whole ");
}

// Writes and BLACKs in any order leave the page all 0 after each BLACK.
TEST(ChangedRowsBlack, LeavesThePageAllZero)
{
    TPage Page;
    uint32_t Seed = 1;
    const auto Next = [&Seed](uint32_t Below) {
        Seed = Seed * 1103515245u + 12345u;
        return (Seed >> 16) % Below;
    };
    for (int Step = 0; Step < 500; ++Step) {
        switch (Next(4)) {
        case 0: Page.Take(); break;
        case 1: Page.View().Clear(); break;
        default: {
            const uint32_t Start = Next(uint32_t(Page.Pixels.size()));
            Page.View().Fill(Start, Next(uint32_t(Page.Pixels.size()) - Start) + 1, uint8_t(1 + Next(255)));
        }
        }
        if (Step % 4 == 1) {
            Page.View().Clear();
            ASSERT_TRUE(std::all_of(Page.Pixels.begin(), Page.Pixels.end(), [](uint8_t P) { return P == 0; }))
                << "step " << Step;
        }
    }
}

}  // namespace
