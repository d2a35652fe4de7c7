#include "FrameSequence.h"

#include "Exceptions.h"
#include "FileSystem.h"
#include "FliDamage.h"
#include "FliReadInOrder.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

TFrameSequence::TFrameSequence(const std::string& FileName) : FFileName(FileName)
{
    // A missing file would only be drawn as a text on the control.
    if (!FileExists(FileName))
        throw EFOpenError(FileName, std::strerror(ENOENT));
    OpenToReadInOrder(FPlayer, FileName);
}

void TFrameSequence::Show(uint16_t FrameNo, TExportFrame& Frame)
{
    const std::string Name = "Frame " + std::to_string(FrameNo);
    bool Shown = false;
    try {
        // A frame that could not be read has closed the file.
        if (FPlayer.State() == FliStopped)
            OpenToReadInOrder(FPlayer, FFileName);
        Shown = FPlayer.GotoFrame(FrameNo);
    } catch (const EFliUnreadable&) {
        throw;  // carries the frame and the damage itself
    } catch (const std::exception& Error) {
        throw Exception(Name + " cannot be read: " + Error.what());
    }
    if (!Shown)
        throw Exception(Name + " cannot be shown: the rest of the file is damaged");
    CaptureFrame(FPlayer.Dib(), FrameNo, Frame);
}
