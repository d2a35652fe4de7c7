#pragma once
// While a command-line export runs, SIGINT, SIGTERM and SIGHUP do not end
// the program at once: they are noted, for the export to drop what it has
// written between two frames, after which the program ends by the same
// signal, as it would have without it. The same signal again ends it at
// once. SIGXFSZ (a file grown past the size the process may write) is
// ignored, so that the write fails and is handled as any other failed
// write. A signal the program was started ignoring stays ignored.

class TStopSignals {
public:
    TStopSignals();
    // Restores the handling there was before.
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

    // The signal received since, or 0.
    static int Received();
    // Restores the handling there was before and raises the signal
    // received again: ends the program unless it was handled before.
    void Reraise();
};
