/*
 * Turns export frames into QImages, encodes them as PNG and runs the folder export. Begin must
 * come first, as it makes the staging folder that Write saves into; Write notes each saved name,
 * and Finish renames the noted files into the real folder. Discard undoes what is unfinished, and
 * the destructor calls it too.
 */
#include "PngFrames.h"

#include "Exceptions.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string FrameFileName(unsigned FrameNo)
{
    char Name[32];
    // Five digits keep the names in frame order when sorted: 7 gives frame-00007.png. Numbers from
    // 100000 on just grow longer.
    std::snprintf(Name, sizeof Name, "frame-%05u.png", FrameNo);
    return Name;
}

// A new hidden folder inside Dir, or "" with errno set.
std::string MakeStagingFolder(const std::string& Dir)
{
    // mkdtemp replaces the X's in Template itself, which then holds the folder's real name.
    std::string Template = (fs::path(Dir) / ".tarvoplayer-frames-XXXXXX").string();
    return ::mkdtemp(Template.data()) ? Template : std::string();
}

}  // namespace

QImage IndexedImage(const TExportFrame& Frame)
{
    QImage Image(Frame.Width, Frame.Height, QImage::Format_Indexed8);
    // A null image, from a bad size or too little memory, is passed on; SavePng then fails to
    // encode it and raises the error.
    if (Image.isNull())
        return Image;
    QList<QRgb> Colours;
    Colours.reserve(int(Frame.Palette.size()));
    // The palette's top byte is replaced by full opacity: 0x00102030 becomes 0xFF102030.
    for (const uint32_t Colour : Frame.Palette)
        Colours.push_back(0xFF000000u | Colour);
    Image.setColorTable(Colours);
    // Copied line by line because QImage pads each line to a multiple of 4 bytes: a width of 5
    // takes 8.
    for (int32_t Line = 0; Line < Frame.Height; ++Line)
        std::copy_n(Frame.Row(Line), Frame.Width, Image.scanLine(Line));
    return Image;
}

QImage FrameImage(const TExportFrame& Frame)
{
    if (Frame.Indexed())
        return IndexedImage(Frame);
    QImage Image(Frame.Width, Frame.Height, QImage::Format_RGB888);
    if (Image.isNull())
        return Image;
    for (int32_t Line = 0; Line < Frame.Height; ++Line) {
        uchar* Out = Image.scanLine(Line);
        const uint32_t* In = Frame.Colours.data() + size_t(Line) * size_t(Frame.Width);
        for (int32_t X = 0; X < Frame.Width; ++X) {
            // The casts keep the low byte: 0x00102030 gives 0x10, 0x20, 0x30, the R, G, B order of
            // RGB888.
            Out[3 * X] = uchar(In[X] >> 16);
            Out[3 * X + 1] = uchar(In[X] >> 8);
            Out[3 * X + 2] = uchar(In[X]);
        }
    }
    return Image;
}

void SavePng(const QImage& Image, const std::string& FileName, TFileOutput::TFlush Flush)
{
    // Encoded in memory first: the file gets one checked write, under the
    // name's own bytes (a name that is no UTF-8 would not come through a
    // QString unchanged).
    QByteArray Png;
    QBuffer Buffer(&Png);
    Buffer.open(QIODevice::WriteOnly);
    if (!Image.save(&Buffer, "PNG"))
        throw EOutputError("Cannot write", FileName, "the picture cannot be encoded as PNG");
    TFileOutput Output(FileName, Flush);
    Output.Open();
    Output.Write(reinterpret_cast<const uint8_t*>(Png.constData()), size_t(Png.size()));
    Output.Commit();
}

TPngFramesSink::TPngFramesSink(std::string Dir) : FDir(std::move(Dir)) {}

TPngFramesSink::~TPngFramesSink()
{
    // After a completed Finish this finds nothing to remove.
    Discard();
}

void TPngFramesSink::Begin(const TExportTiming& /*Timing*/)
{
    std::error_code Error;
    // True only when a folder was made; one already there gives false, and Discard then leaves it.
    FMadeDir = fs::create_directories(FDir, Error);
    if (!Error && !fs::is_directory(FDir))
        Error = std::make_error_code(std::errc::not_a_directory);
    if (Error)
        throw Exception("Cannot create folder " + FDir + ": " + Error.message());
    FStaging = MakeStagingFolder(FDir);
    if (FStaging.empty()) {
        // Kept before Discard, whose own file calls can change errno.
        const int Reason = errno;
        Discard();
        throw Exception("Cannot write into folder " + FDir + ": " + std::strerror(Reason));
    }
}

void TPngFramesSink::Write(const TExportFrame& Frame)
{
    const std::string Name = FrameFileName(Frame.FrameNo);
    try {
        // The hidden folder is moved out of only at the end: its frames
        // need not each wait for the disk.
        SavePng(FrameImage(Frame), (fs::path(FStaging) / Name).string(), TFileOutput::TFlush::None);
    } catch (const EOutputError& Error) {
        // The error names the file in the hidden folder; the message gives the place the user
        // asked for instead.
        throw Exception("Frame " + std::to_string(Frame.FrameNo) + " cannot be written to " +
                        (fs::path(FDir) / Name).string() + ": " + Error.Reason());
    }
    // Noted only once saved, so Finish moves complete files only.
    FNames.push_back(Name);
}

void TPngFramesSink::Finish()
{
    for (const std::string& Name : FNames) {
        const fs::path Final = fs::path(FDir) / Name;
        if (::rename((fs::path(FStaging) / Name).c_str(), Final.c_str()) != 0)
            throw Exception("Cannot write " + Final.string() + ": " + std::strerror(errno));
    }
    FNames.clear();
    // The folder now belongs to the finished export. Left true, a later Discard would remove it if
    // the export had no frames.
    FMadeDir = false;
    std::error_code Ignored;
    fs::remove(std::exchange(FStaging, {}), Ignored);
}

void TPngFramesSink::Discard() noexcept
{
    std::error_code Ignored;
    // The hidden folder goes first, or the folder around it would not be empty and would stay.
    if (!FStaging.empty())
        fs::remove_all(std::exchange(FStaging, {}), Ignored);
    FNames.clear();
    if (FMadeDir)
        fs::remove(FDir, Ignored);  // only when empty
    FMadeDir = false;
}
