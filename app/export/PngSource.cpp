/*
 * Reads each PNG from disk when its frame is asked for, keeping only the file names and the first
 * picture's size, against which every frame is checked.
 */
#include "PngSource.h"

#include "Exceptions.h"

#include <QDir>
#include <QImageReader>

namespace {

QImage ReadPng(const std::string& File)
{
    QImageReader Reader(QString::fromStdString(File));
    QImage Image = Reader.read();
    if (Image.isNull())
        throw Exception(File + ": " + Reader.errorString().toStdString());
    if (Image.format() == QImage::Format_Indexed8)
        return Image;
    // Drops any alpha channel, so what comes out is either indexed or plain 32-bit colour.
    return Image.convertToFormat(QImage::Format_RGB32);
}

std::string SizeText(const QSize& Size)
{
    return std::to_string(Size.width()) + " x " + std::to_string(Size.height());
}

}  // namespace

TPngSource::TPngSource(std::vector<std::string> Files) : FFiles(std::move(Files))
{
    if (FFiles.empty())
        throw Exception("no PNG frames");
    FSize = ReadPng(FFiles.front()).size();
}

QImage TPngSource::Frame(uint32_t FrameNo)
{
    // Frame numbers start at 1; 0 wraps round to a huge index, which at() refuses with an
    // exception.
    const std::string& File = FFiles.at(FrameNo - 1);
    QImage Image = ReadPng(File);
    if (Image.size() != FSize)
        throw Exception("Frame " + std::to_string(FrameNo) + " (" + File + ") is " + SizeText(Image.size()) +
                        ", frame 1 is " + SizeText(FSize));
    return Image;
}

std::vector<std::string> PngFilesIn(const std::string& Folder)
{
    const QDir Dir(QString::fromStdString(Folder));
    std::vector<std::string> Files;
    // Names sort as text, so frame-10.png comes before frame-2.png unless the numbers are padded
    // with zeros.
    for (const QString& Name : Dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.PNG")}, QDir::Files, QDir::Name))
        Files.push_back(Dir.filePath(Name).toStdString());
    return Files;
}
