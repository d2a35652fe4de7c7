/*
 * Encodes export frames as PNG files and remembers what it made, so that an export can be undone.
 * Begin must run before Write, which expects the folder to exist; Write records each saved name in
 * FWritten, and Discard works from that list and FMadeDir.
 */
#include "PngFrames.h"

#include "Exceptions.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

std::string FrameFileName(const std::string& Dir, unsigned FrameNo)
{
    char Name[32];
    // Five digits keep the names in frame order when sorted as text: frame 7 gives
    // frame-00007.png.
    std::snprintf(Name, sizeof Name, "frame-%05u.png", FrameNo);
    return (std::filesystem::path(Dir) / Name).string();
}

}  // namespace

QImage IndexedImage(const TExportFrame& Frame)
{
    QImage Image(Frame.Width, Frame.Height, QImage::Format_Indexed8);
    // A null image is passed on, and SavePng then raises the error because it cannot be encoded.
    if (Image.isNull())
        return Image;
    QList<QRgb> Colours;
    Colours.reserve(int(Frame.Palette.size()));
    // Sets the alpha byte so the colour is opaque: 0x00102030 becomes 0xFF102030.
    for (const uint32_t Colour : Frame.Palette)
        Colours.push_back(0xFF000000u | Colour);
    Image.setColorTable(Colours);
    // Copied line by line because QImage pads each line to four bytes: a width of 321 takes 324.
    for (int32_t Line = 0; Line < Frame.Height; ++Line)
        std::copy_n(Frame.Row(Line), Frame.Width, Image.scanLine(Line));
    return Image;
}

void SavePng(const QImage& Image, const std::string& FileName)
{
    // Encoded in memory and written under the name's own bytes: a name that
    // is no UTF-8 would not come through a QString unchanged.
    QByteArray Png;
    QBuffer Buffer(&Png);
    const bool Encoded = Buffer.open(QIODevice::WriteOnly) && Image.save(&Buffer, "PNG");
    std::FILE* File = Encoded ? std::fopen(FileName.c_str(), "wb") : nullptr;
    bool Written = File && std::fwrite(Png.constData(), 1, size_t(Png.size()), File) == size_t(Png.size());
    // The close comes first in the condition so that it happens even after a short write; it can
    // also fail itself, when buffered bytes do not reach the disk.
    if (File)
        Written = std::fclose(File) == 0 && Written;
    if (!Written)
        throw Exception("Cannot write " + FileName);
}

TPngFramesSink::TPngFramesSink(std::string Dir) : FDir(std::move(Dir)) {}

void TPngFramesSink::Begin(const TExportTiming& /*Timing*/)
{
    std::error_code Error;
    // True only when a folder was created, so Discard leaves one that was already there.
    FMadeDir = std::filesystem::create_directories(FDir, Error);
    if (!Error && !std::filesystem::is_directory(FDir))
        Error = std::make_error_code(std::errc::not_a_directory);
    if (Error)
        throw Exception("Cannot create folder " + FDir + ": " + Error.message());
}

void TPngFramesSink::Write(const TExportFrame& Frame)
{
    const std::string Name = FrameFileName(FDir, Frame.FrameNo);
    SavePng(IndexedImage(Frame), Name);
    FWritten.push_back(Name);
}

void TPngFramesSink::Discard() noexcept
{
    std::error_code Ignored;
    for (const std::string& Name : FWritten)
        std::filesystem::remove(Name, Ignored);
    FWritten.clear();
    if (FMadeDir)
        std::filesystem::remove(FDir, Ignored);  // only when empty
}
