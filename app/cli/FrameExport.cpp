#include "FrameExport.h"

#include "Exceptions.h"
#include "FileSystem.h"
#include "FliPlayerTimer.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The surface of an 8-bit player as an indexed image, top row first.
QImage SurfaceImage(const TUniDIB& Dib)
{
    const TDibSection& Bitmap = *Dib.Bitmap;
    QImage Image(Bitmap.Width, Bitmap.Rows(), QImage::Format_Indexed8);
    QList<QRgb> Colours;
    Colours.reserve(256);
    for (const RGBQUAD& Entry : Bitmap.ColorTable)
        Colours.push_back(qRgb(Entry.rgbRed, Entry.rgbGreen, Entry.rgbBlue));
    Image.setColorTable(Colours);
    for (int32_t Line = 0; Line < Bitmap.Rows(); ++Line)
        std::copy_n(Bitmap.PictureRow(Line), Bitmap.Width, Image.scanLine(Line));
    return Image;
}

std::string FrameFileName(const std::string& Dir, unsigned FrameNo)
{
    char Name[32];
    std::snprintf(Name, sizeof Name, "frame-%05u.png", FrameNo);
    return (std::filesystem::path(Dir) / Name).string();
}

// Writes frames 1 to Header.Frames; counts each one written in Written.
void WriteFrames(TFliPlayerTimer& Player, const std::string& Dir, unsigned& Written)
{
    const unsigned Frames = Player.Header().Frames;
    for (unsigned FrameNo = 1; FrameNo <= Frames; ++FrameNo) {
        if (!Player.GotoFrame(static_cast<uint16_t>(FrameNo)))
            throw Exception("Frame " + std::to_string(FrameNo) + " cannot be shown: the rest of the file is damaged");
        const std::string Name = FrameFileName(Dir, FrameNo);
        if (!SurfaceImage(Player.Dib()).save(QString::fromStdString(Name), "PNG"))
            throw Exception("Cannot write " + Name);
        ++Written;
    }
}

void OpenFor(TFliPlayerTimer& Player, const std::string& Dir, const std::string& File)
{
    // A missing file would only be drawn as a text on the control.
    if (!FileExists(File))
        throw EFOpenError(File);
    Player.SetFileName(File);
    Player.Play();
    Player.Pause();
    std::error_code Error;
    std::filesystem::create_directories(Dir, Error);
    if (Error || !std::filesystem::is_directory(Dir))
        throw Exception("Cannot create folder " + Dir);
}

}  // namespace

int ExportFrames(const std::string& Dir, const std::string& File)
{
    TFliPlayerTimer Player;
    unsigned Written = 0;
    try {
        OpenFor(Player, Dir, File);
        WriteFrames(Player, Dir, Written);
        // A damaged frame is written as the player shows it, and told.
        if (Player.FileDamage())
            std::fprintf(stderr, "%s\n", Player.FileDamage().Text.c_str());
    } catch (const std::exception& Error) {
        std::fprintf(stderr, "%s\n", Error.what());
        std::printf("Exported %u of %u frames of %s to %s\n", Written, unsigned(Player.Header().Frames), File.c_str(),
                    Dir.c_str());
        return 1;
    }
    std::printf("Exported %u frames of %s to %s\n", Written, File.c_str(), Dir.c_str());
    return 0;
}
