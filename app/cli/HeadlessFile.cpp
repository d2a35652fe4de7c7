#include "HeadlessFile.h"

#include "Exceptions.h"
#include "FileSystem.h"
#include "FindingText.h"
#include "FliPlayerTimer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

TFliHeader CheckAnimationFile(const std::string& File)
{
    // Opening says why a name cannot be read (missing, a folder, no
    // permission); the probe then reads the magic number.
    CurrentFileSystem().OpenRead(File);
    TFliHeader Header;
    bool Animation = false;
    try {
        Animation = TFliPlayerTimer::IsFliFile(File, Header);
    } catch (const EReadError&) {
        // Shorter than a header.
    }
    if (!Animation)
        throw Exception("Not an FLI or FLC file");
    return Header;
}

void OpenAnimationFile(TFliPlayerTimer& Player, const std::string& File, const TPrivateReading& How)
{
    CheckAnimationFile(File);
    OpenToReadInOrder(Player, File, How);
    // A file gone since the check would only be drawn as a text on the control.
    if (Player.State() == FliStopped)
        throw EFOpenError(File, std::strerror(ENOENT));
}

void ReportFileError(const std::string& Name, const std::exception& Error)
{
    const auto* OpenError = dynamic_cast<const EFOpenError*>(&Error);
    const std::string Reason = OpenError ? OpenError->Reason() : ErrorText(Error);
    std::fprintf(stderr, "tarvoplayer: %s: %s\n", Name.c_str(), Reason.c_str());
}

void ReportFileDamage(const std::string& Name, const TFliFinding& Damage)
{
    ReportFileError(Name, Exception(FindingSentence(Damage)));
}
