/*
 * Notes the first stop signal in GReceived while an object lives, and puts back the handling saved
 * in GBefore afterwards. Both are shared by the whole program, so only one object may live at a
 * time.
 */
#include "StopSignals.h"

#include <array>
#include <csignal>

namespace {

volatile std::sig_atomic_t GReceived = 0;

constexpr std::array<int, 4> Handled{SIGINT, SIGTERM, SIGHUP, SIGXFSZ};
std::array<struct sigaction, Handled.size()> GBefore{};

void Note(int Signal)
{
    if (GReceived == 0)
        GReceived = Signal;
}

void RestoreBefore()
{
    for (size_t I = 0; I < Handled.size(); ++I)
        sigaction(Handled[I], &GBefore[I], nullptr);
}

}  // namespace

TStopSignals::TStopSignals()
{
    GReceived = 0;
    for (size_t I = 0; I < Handled.size(); ++I) {
        sigaction(Handled[I], nullptr, &GBefore[I]);
        // Left untouched: a program started with SIGHUP ignored goes on ignoring it.
        if (GBefore[I].sa_handler == SIG_IGN)
            continue;
        struct sigaction Action {};
        sigemptyset(&Action.sa_mask);
        if (Handled[I] == SIGXFSZ) {
            Action.sa_handler = SIG_IGN;
        } else {
            Action.sa_handler = Note;
            // The first delivery resets the signal to its default action, so a second one ends the
            // program.
            Action.sa_flags = SA_RESETHAND;
        }
        sigaction(Handled[I], &Action, nullptr);
    }
}

TStopSignals::~TStopSignals()
{
    RestoreBefore();
}

int TStopSignals::Received()
{
    return GReceived;
}

void TStopSignals::Reraise()
{
    const int Signal = GReceived;
    // Must come before the raise, so that the signal meets the earlier handling and not Note.
    RestoreBefore();
    if (Signal != 0)
        std::raise(Signal);
}
