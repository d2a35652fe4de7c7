/*
 * Tells the kind of a palette file by its first bytes, not its name, and has the reader for that
 * kind collect the colours. The readers bring them into a table of QRgb, which FromTable packs
 * into the fixed palette. What a reader raises passes through ReadPaletteFile, which puts the
 * file's name in front.
 */
#include "PaletteFile.h"

#include "EncodeSource.h"
#include "Exceptions.h"
#include "FlicSource.h"

#include <QFile>
#include <QImageReader>
#include <QTextStream>

#include <gif_lib.h>

namespace {

TFixedPalette FromTable(const QList<QRgb>& Table)
{
    TFixedPalette Palette;
    // Colours past the 256th are dropped. Each takes three bytes, red first: colour 2 fills bytes
    // 6 to 8.
    Palette.Count = std::min(int(Table.size()), 256);
    for (int Index = 0; Index < Palette.Count; ++Index) {
        Palette.Colours[size_t(3 * Index)] = uint8_t(qRed(Table[Index]));
        Palette.Colours[size_t(3 * Index + 1)] = uint8_t(qGreen(Table[Index]));
        Palette.Colours[size_t(3 * Index + 2)] = uint8_t(qBlue(Table[Index]));
    }
    return Palette;
}

// "JASC-PAL", "0100", the count, then a line "r g b" per colour.
TFixedPalette ReadJasc(QFile& File)
{
    QTextStream Text(&File);
    const QString Magic = Text.readLine().trimmed();
    // Read to move on to the count line; its text decides nothing.
    const QString Version = Text.readLine().trimmed();
    bool Number = false;
    const int Count = Text.readLine().trimmed().toInt(&Number);
    if (Magic != QStringLiteral("JASC-PAL") || !Number || Count < 1 || Count > 256)
        throw Exception("not a JASC palette of 1 to 256 colours");
    QList<QRgb> Table;
    for (int Index = 0; Index < Count; ++Index) {
        // Runs of blanks or tabs count as one separator, and parts after the third are ignored.
        // Past the end of the file the line is empty and gives too few parts, so a file with fewer
        // colours than its count is refused.
        const QStringList Parts = Text.readLine().simplified().split(u' ');
        int Rgb[3] = {};
        bool Valid = Parts.size() >= 3;
        for (int Component = 0; Valid && Component < 3; ++Component) {
            Rgb[Component] = Parts[Component].toInt(&Valid);
            Valid = Valid && Rgb[Component] >= 0 && Rgb[Component] <= 255;
        }
        if (!Valid)
            throw Exception("colour " + std::to_string(Index) + " of the JASC palette is not three numbers from 0 to 255");
        Table.push_back(qRgb(Rgb[0], Rgb[1], Rgb[2]));
    }
    (void)Version;
    return FromTable(Table);
}

TFixedPalette ReadGifColours(const std::string& Name)
{
    int Error = 0;
    GifFileType* Gif = DGifOpenFileName(Name.c_str(), &Error);
    if (!Gif)
        throw Exception(GifErrorString(Error));
    // A failed read is not an error yet: the global map came with the header when the file was
    // opened, so it serves even where the images are damaged. Only the first image's own map needs
    // the full read.
    const bool Read = DGifSlurp(Gif) == GIF_OK;
    const ColorMapObject* Map = Gif->SColorMap ? Gif->SColorMap
                                : Read && Gif->ImageCount > 0 ? Gif->SavedImages[0].ImageDesc.ColorMap
                                                              : nullptr;
    // The colours are copied out before the GIF is closed, which frees its maps.
    QList<QRgb> Table;
    for (int Index = 0; Map && Index < Map->ColorCount; ++Index)
        Table.push_back(qRgb(Map->Colors[Index].Red, Map->Colors[Index].Green, Map->Colors[Index].Blue));
    DGifCloseFile(Gif, &Error);
    if (Table.isEmpty())
        throw Exception("the GIF has no colour map");
    return FromTable(Table);
}

TFixedPalette ReadFlicColours(const std::string& Name)
{
    // Only frame 1 counts, as a FLIC can change its palette from frame to frame.
    const QImage First = TFlicSource(Name).Frame(1);
    return FromTable(First.colorTable());
}

TFixedPalette ReadPngColours(const std::string& Name)
{
    QImageReader Reader(QString::fromStdString(Name));
    const QImage Image = Reader.read();
    if (Image.isNull())
        throw Exception(Reader.errorString().toStdString());
    if (Image.format() != QImage::Format_Indexed8)
        throw Exception("the PNG has no palette (it is not 8-bit indexed)");
    return FromTable(Image.colorTable());
}

}  // namespace

TFixedPalette ReadPaletteFile(const std::string& Name)
{
    QFile File(QString::fromStdString(Name));
    if (!File.open(QIODevice::ReadOnly))
        throw Exception(Name + ": " + File.errorString().toStdString());
    // Peeking leaves the position at the start, so ReadJasc still finds the magic line. The other
    // readers open the file again by name.
    const QByteArray Start = File.peek(8);
    try {
        if (Start.startsWith("JASC-PAL"))
            return ReadJasc(File);
        switch (InputKindOf(Start)) {
        case TInputKind::Gif:
            return ReadGifColours(Name);
        case TInputKind::Png:
            return ReadPngColours(Name);
        case TInputKind::Flic:
            return ReadFlicColours(Name);
        case TInputKind::Unknown:
            break;
        }
    } catch (const std::exception& Error) {
        throw Exception(Name + ": " + Error.what());
    }
    // Stands outside the try block, so that the name is not put in front twice.
    throw Exception(Name + ": not a palette (FLI, FLC, GIF, PNG or JASC .pal)");
}
