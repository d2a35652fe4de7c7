#include "FrameExport.h"

#include "Exceptions.h"
#include "FliPlayerTimer.h"
#include "HeadlessFile.h"

#include <QImage>
#include <QImageWriter>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The surface of an 8-bit player as an indexed image, top row first.
QImage SurfaceImage(const TUniDIB& Dib)
{
    const TDibSection& Bitmap = *Dib.Bitmap;
    QImage Image(Bitmap.Width, Bitmap.Rows(), QImage::Format_Indexed8);
    if (Image.isNull())
        throw EOutOfMemory("Not enough memory for a picture of " + std::to_string(Bitmap.Width) + " x " +
                           std::to_string(Bitmap.Rows()) + " pixels");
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

// "1 frame", "2 frames".
std::string Frames(unsigned Count)
{
    return std::to_string(Count) + (Count == 1 ? " frame" : " frames");
}

// Writes frames 1 to Header.Frames; counts each one written in Written.
// Returns false once one cannot be shown or written, after saying why.
bool WriteFrames(TFliPlayerTimer& Player, const std::string& File, const std::string& Dir, unsigned& Written)
{
    const unsigned Count = Player.Header().Frames;
    for (unsigned FrameNo = 1; FrameNo <= Count; ++FrameNo) {
        if (!Player.GotoFrame(static_cast<uint16_t>(FrameNo))) {
            ReportFileError(File, Exception("Frame " + std::to_string(FrameNo) +
                                            " cannot be shown: the rest of the file is damaged"));
            return false;
        }
        const std::string Name = FrameFileName(Dir, FrameNo);
        QImageWriter Writer(QString::fromStdString(Name), "png");
        if (!Writer.write(SurfaceImage(Player.Dib()))) {
            ReportFileError(Name, Exception(Writer.errorString().toStdString()));
            return false;
        }
        ++Written;
    }
    return true;
}

// The folder, made when it is not there; false after saying why not.
bool MakeFolder(const std::string& Dir)
{
    std::error_code Error;
    std::filesystem::create_directories(Dir, Error);
    if (!Error && !std::filesystem::is_directory(Dir))
        Error = std::make_error_code(std::errc::not_a_directory);
    if (Error)
        ReportFileError(Dir, Exception("Cannot create folder: " + Error.message()));
    return !Error;
}

}  // namespace

int ExportFrames(const std::string& Dir, const std::string& File)
{
    TFliPlayerTimer Player;
    try {
        PlayAnimationFile(Player, File);
    } catch (const std::exception& Error) {
        ReportFileError(File, Error);
        return 1;
    }
    Player.Pause();
    if (!MakeFolder(Dir))
        return 1;
    unsigned Written = 0;
    bool Done = false;
    try {
        Done = WriteFrames(Player, File, Dir, Written);
    } catch (const std::exception& Error) {
        ReportFileError(File, Error);  // the file cannot be read on
    }
    // A damaged frame is written as the player shows it, and told.
    if (Done && Player.FileDamage())
        ReportFileError(File, Exception(Player.FileDamage().Text));
    if (Done)
        std::printf("Exported %s of %s to %s\n", Frames(Written).c_str(), File.c_str(), Dir.c_str());
    else
        std::printf("Exported %u of %s of %s to %s\n", Written, Frames(Player.Header().Frames).c_str(), File.c_str(),
                    Dir.c_str());
    return Done ? 0 : 1;
}
