/*
 * Runs one encode for the command line and turns its outcome into an exit status. The encoder is
 * stepped in a loop that looks for a stop signal before each step, and what it has to tell is
 * passed on as the work goes.
 */
#include "AnimationEncode.h"

#include "FrameRange.h"
#include "StopSignals.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// Each notice once, as it comes up.
void Tell(const std::vector<std::string>& Notices, std::vector<std::string>& Told)
{
    for (const std::string& Notice : Notices) {
        if (std::find(Told.begin(), Told.end(), Notice) != Told.end())
            continue;
        std::fprintf(stderr, "tarvoplayer: %s\n", Notice.c_str());
        Told.push_back(Notice);
    }
}

}  // namespace

int EncodeAnimation(const TEncodeRequest& Request)
{
    TStopSignals Signals;
    std::vector<std::string> Told;
    try {
        auto Encode = std::make_unique<TFlicEncode>(Request);
        Tell(Encode->Notices(), Told);
        while (!TStopSignals::Received() && Encode->Step())
            Tell(Encode->Notices(), Told);
        if (const int Signal = TStopSignals::Received()) {
            Encode.reset();  // drops what was written
            // Comes after the reset, because the signal may end the process here and the encoder's
            // destructor would then not run.
            Signals.Reraise();
            return 128 + Signal;
        }
        Encode->Finish();
        // Also passes on notices of the Step that returned false, which ended the loop before its
        // Tell.
        Tell(Encode->Notices(), Told);
        std::printf("Encoded %s to %s (%llu bytes)\n", FramesText(Encode->Written()).c_str(), Request.Out.c_str(),
                    static_cast<unsigned long long>(Encode->Size()));
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "tarvoplayer: %s\n", Error.what());
        return 1;
    }
}
