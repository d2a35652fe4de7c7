#include "FliPacketSplit.h"

#include <algorithm>
#include <climits>

namespace {

// The cheapest cut found by going through the units once: the cost of
// coding the first J units is the cost up to where its last packet starts
// plus that packet. A literal may start at any of the last 127 units (the
// cheapest start kept in a sliding window); a run is taken at its longest
// from every unit on.
class TCheapestCut {
public:
    const std::vector<TFliPacket>& Cut(const uint8_t* Units, int Count, const TFliPacketCosts& Costs)
    {
        Prepare(Units, Count, Costs.Unit);
        FCost[0] = 0;
        for (int J = 0; J <= Count; ++J) {
            if (J > 0)
                TakeLiteral(J, Costs);
            if (J < Count && FSame[size_t(J)] > 1)
                Relax(J + FSame[size_t(J)], FCost[size_t(J)] + Costs.Header + Costs.Unit, J, true);
        }
        return Trace(Count);
    }

private:
    // Whether the unit at At repeats in the next.
    static bool SameUnit(const uint8_t* At, int Unit)
    {
        return At[0] == At[Unit] && (Unit == 1 || At[1] == At[Unit + 1]);
    }

    // FSame[i]: how many units from i on repeat unit i, up to a packet's.
    void Prepare(const uint8_t* Units, int Count, int Unit)
    {
        FCost.assign(size_t(Count) + 1, INT_MAX);
        FFrom.assign(size_t(Count) + 1, 0);
        FRun.assign(size_t(Count) + 1, 0);
        FSame.assign(size_t(Count), 1);
        for (int I = Count - 2; I >= 0; --I)
            if (SameUnit(Units + I * Unit, Unit))
                FSame[size_t(I)] = std::min(FSame[size_t(I) + 1] + 1, FliPacketMaxUnits);
        FWindow.clear();
        FWindowFront = 0;
    }

    // The cheapest literal ending at J, against what runs reached.
    void TakeLiteral(int J, const TFliPacketCosts& Costs)
    {
        const int Start = J - 1;  // the newest start the window takes
        const auto Key = [&](int I) { return FCost[size_t(I)] - I * Costs.Unit; };
        while (FWindow.size() > FWindowFront && Key(FWindow.back()) >= Key(Start))
            FWindow.pop_back();
        FWindow.push_back(Start);
        if (FWindow[FWindowFront] < J - FliPacketMaxUnits)
            ++FWindowFront;
        const int From = FWindow[FWindowFront];
        Relax(J, FCost[size_t(From)] + Costs.Header + (J - From) * Costs.Unit, From, false);
    }

    void Relax(int To, int Cost, int From, bool Run)
    {
        if (Cost >= FCost[size_t(To)])
            return;
        FCost[size_t(To)] = Cost;
        FFrom[size_t(To)] = From;
        FRun[size_t(To)] = Run ? 1 : 0;
    }

    const std::vector<TFliPacket>& Trace(int Count)
    {
        FPackets.clear();
        for (int J = Count; J > 0; J = FFrom[size_t(J)])
            FPackets.push_back({FRun[size_t(J)] != 0, FFrom[size_t(J)], J - FFrom[size_t(J)]});
        std::reverse(FPackets.begin(), FPackets.end());
        return FPackets;
    }

    std::vector<int> FCost;
    std::vector<int> FFrom;
    std::vector<uint8_t> FRun;
    std::vector<int> FSame;
    std::vector<int> FWindow;  // literal starts, cheapest first
    size_t FWindowFront = 0;
    std::vector<TFliPacket> FPackets;
};

}  // namespace

const std::vector<TFliPacket>& SplitIntoPackets(const uint8_t* Units, int Count, const TFliPacketCosts& Costs)
{
    // Scratch that keeps its memory from row to row.
    thread_local TCheapestCut Cut;
    return Cut.Cut(Units, Count, Costs);
}
