#include "AnimationEncode.h"

#include "FrameRange.h"
#include "StopSignals.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

void Tell(const std::vector<std::string>& Notices, size_t& Told)
{
    for (; Told < Notices.size(); ++Told)
        std::fprintf(stderr, "tarvoplayer: %s\n", Notices[Told].c_str());
}

}  // namespace

int EncodeAnimation(const TEncodeRequest& Request)
{
    TStopSignals Signals;
    size_t Told = 0;
    try {
        auto Encode = std::make_unique<TFlicEncode>(Request);
        Tell(Encode->Notices(), Told);
        while (!TStopSignals::Received() && Encode->Step())
            Tell(Encode->Notices(), Told);
        if (const int Signal = TStopSignals::Received()) {
            Encode.reset();  // drops what was written
            Signals.Reraise();
            return 128 + Signal;
        }
        Encode->Finish();
        Tell(Encode->Notices(), Told);
        std::printf("Encoded %s to %s (%llu bytes)\n", FramesText(Encode->Written()).c_str(), Request.Out.c_str(),
                    static_cast<unsigned long long>(Encode->Size()));
        return 0;
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "tarvoplayer: %s\n", Error.what());
        return 1;
    }
}
