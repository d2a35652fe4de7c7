#include "DecodeBenchmark.h"

#include "FliPlayerTimer.h"
#include "HeadlessFile.h"

#include <chrono>
#include <cstdio>
#include <exception>

int RunDecodeBenchmark(const std::string& FileName, int Repeat)
{
    try {
        // Driven by hand, as fast as the frames can be made: every tick is
        // due, and the control has no area for painting to cost anything.
        // Decoding and the transfer alone, as other decoders are measured:
        // no seek index (its snapshots are --seek's to measure).
        TFliPlayerTimer Player;
        Player.SpeedOverride = -1;
        OpenAnimationFile(Player, FileName, {.Ticked = true});
        const uint32_t FramesPerPass = Player.Header().Frames;
        const uint64_t Wanted = uint64_t(FramesPerPass) * uint64_t(Repeat > 0 ? Repeat : 1);
        uint64_t Shown = 0;
        // The clock stops as the last wanted frame reaches the surface: the
        // read of the frame after it, which the same tick makes, is not part
        // of the work asked for.
        const auto Start = std::chrono::steady_clock::now();
        auto End = Start;
        Player.OnFliNextFrame = [&](TFliPlayerTimer&, uint16_t) {
            if (++Shown == Wanted)
                End = std::chrono::steady_clock::now();
        };
        while (Shown < Wanted && Player.State() == FliPlaying)
            Player.Timer().Tick();
        if (Shown < Wanted)
            End = std::chrono::steady_clock::now();
        const double Seconds = std::chrono::duration<double>(End - Start).count();

        std::printf("frames=%llu seconds=%.6f fps=%.1f\n", static_cast<unsigned long long>(Shown), Seconds,
                    Seconds > 0 ? double(Shown) / Seconds : 0.0);
        // Damage that cost a frame did not stop the run; it is told all the
        // same, and the status says the file is damaged.
        if (Player.FileDamage())
            ReportFileDamage(FileName, Player.FileDamage());
        return Shown == Wanted && !Player.FileDamage() ? 0 : 1;
    } catch (const std::exception& Error) {
        ReportFileError(FileName, Error);
        return 1;
    }
}
