/*
 * Turns findings, walk results, picture sizes, pixel formats and exceptions into English text.
 * FindingText words a finding as a fragment with no capital or full stop, handling some kinds
 * itself and passing the rest to ChunkFindingText; FindingSentence completes the fragment.
 * ErrorText sends exceptions that carry a record through the same functions, so a thrown error and
 * a reported finding read alike. From PictureSizeText and FileProblemText an empty string means
 * there is no problem to tell.
 */
#include "FindingText.h"

#include "FliDamage.h"

#include <QLocale>
#include <QString>

#include <cctype>

namespace {

std::string N(int64_t Value)
{
    return GroupedNumber(Value);
}

// Where reading went on after the bytes that should have been a frame.
std::string FoundAfter(const TFliFinding& Finding)
{
    // A negative Next stands for "none found", so 0 would still be printed as an offset.
    return Finding.Next >= 0 ? "; the next frame header is at offset " + N(Finding.Next)
                             : "; no frame header follows in the rest of the file";
}

// "claims 8 bytes, less than its own 16-byte header" or "claims 100,000
// bytes but 60 are left in the file".
std::string Claim(const TFliFinding& Finding, int HeaderSize, const char* Where)
{
    const std::string Claimed = " claims " + N(Finding.Claimed) + " bytes";
    // The header test comes first: a claim of 8 with 4 bytes left is called too small for its
    // header, not too long for the file. The other wording does not compare the claim with
    // Available; it relies on the finding's kind for that.
    if (Finding.Claimed < HeaderSize)
        return Claimed + ", less than its own " + std::to_string(HeaderSize) + "-byte header";
    return Claimed + " but " + N(Finding.Available) + " are left in the " + Where;
}

std::string FrameAt(const TFliFinding& Finding)
{
    return "frame " + N(Finding.Frame) + " at offset " + N(Finding.Offset);
}

std::string ChunkAt(const TFliFinding& Finding)
{
    return "chunk " + N(Finding.Chunk) + " of " + FrameAt(Finding);
}

}  // namespace

std::string FindingText(const TFliFinding& Finding)
{
    const std::string Frame = "frame " + N(Finding.Frame);
    // Bytes that should have been a frame, with none after them, cost the frame.
    const std::string Lost = Frame + " cannot be read: ";
    // A kind without a case here goes to ChunkFindingText, so a new kind of file or frame damage
    // needs its own case.
    switch (Finding.Kind) {
        case TFliFindingKind::FileEnds:
            // Split off so that the text never says "only 0 bytes are left".
            if (Finding.Available <= 0)
                return Lost + "the file ends at offset " + N(Finding.Offset) + ", where the frame should start";
            return Lost + "at offset " + N(Finding.Offset) + " only " + N(Finding.Available) +
                   " bytes are left in the file, too few for a frame header";
        case TFliFindingKind::NoFrameHeader:
            // Without a later header the frame is lost: "frame 12 cannot be read: it should start
            // at offset 900, ...". With one, the text is only "frame 12 should start at offset
            // 900, ...". The parentheses are needed because + binds tighter than ?:.
            return (Finding.Next < 0 ? Lost + "it" : Frame) + " should start at offset " + N(Finding.Offset) +
                   ", but there is no frame header there (type " + Hex4(uint16_t(Finding.Value)) +
                   " instead of 0xF1FA)" + FoundAfter(Finding);
        case TFliFindingKind::ImpossiblePrefixSize:
            // Finding.Frame is the frame after the prefix, while the offset and the claimed size
            // belong to the prefix itself.
            return (Finding.Next < 0 ? Lost + "the prefix frame before it" : "the prefix frame before " + Frame) +
                   " at offset " + N(Finding.Offset) + Claim(Finding, FliFrameHeaderSize, "file") + FoundAfter(Finding);
        case TFliFindingKind::ImpossibleFrameSize: return FrameAt(Finding) + Claim(Finding, FliFrameHeaderSize, "file");
        case TFliFindingKind::ChunkHeaderCut:
            return ChunkAt(Finding) + " has no room for its 6-byte header: " + N(Finding.Available) + " bytes are left";
        // A chunk is bounded by its frame, hence "left in the frame" where the frame cases say
        // "file".
        case TFliFindingKind::ImpossibleChunkSize: return ChunkAt(Finding) + Claim(Finding, FliChunkHeaderSize, "frame");
        case TFliFindingKind::NoFrameAfter:
            return Lost + "the file is damaged from offset " + N(Finding.Offset) + " on, and no frame follows";
        default: return ChunkFindingText(Finding);
    }
}

std::string FindingSentence(const TFliFinding& Finding)
{
    return Capitalised(FindingText(Finding) + ".");
}

std::string PictureSizeText(uint16_t Width, uint16_t Height)
{
    // Sides are written without grouping, 20000 and not 20,000, unlike the offsets and byte counts
    // in findings.
    const std::string Size = std::to_string(Width) + " x " + std::to_string(Height) + " pixels";
    switch (PictureSizeCheck(Width, Height)) {
        case TFliPictureSize::TooLarge:
            return "Picture too large: " + Size + " (at most " + std::to_string(MaxPictureSide) + " x " +
                   std::to_string(MaxPictureSide) + ")";
        case TFliPictureSize::Empty: return "Picture empty: " + Size + " (at least 1 x 1)";
        case TFliPictureSize::Fits: break;
    }
    return "";
}

std::string FileProblemText(const TFliFileWalk& Walk)
{
    // Tested before Check, because here the reason for refusal is the picture's size, which the
    // switch below does not look at.
    if (Walk.Status == TFliFileStatus::Unshowable)
        return PictureSizeText(Walk.Header.Width, Walk.Header.Height);
    switch (Walk.Check) {
        case TFliFileCheck::TooShort: return "Shorter than a file header (" + N(Walk.FileSize) + " of 128 bytes)";
        case TFliFileCheck::NotFlic:
            return "Not an FLI or FLC file (its magic number is " + Hex4(Walk.Header.Magic) + ")";
        case TFliFileCheck::UnknownPixels: return PixelFormatText(Walk.Header.Magic, Walk.Header.Depth);
        case TFliFileCheck::Flic: break;
    }
    return "";
}

// Tests nothing itself: the caller must already know that the pixels are of an unknown format.
std::string PixelFormatText(uint16_t Magic, uint16_t Depth)
{
    return "FLC of " + std::to_string(Depth) + "-bit pixels (magic " + Hex4(Magic) +
           "): this program shows 8-bit pixels and 16-bit pixels in 5-5-5 or 5-6-5 only";
}

std::string FlicKindText(uint16_t Magic, uint16_t Depth)
{
    // The name comes from the magic number alone; the depth matters only in the switch that
    // follows.
    const std::string Name = Magic == FliMagic ? "FLI" : Magic == FlcMagic ? "FLC" : "FLC (magic " + Hex4(Magic) + ")";
    switch (PixelFormatFor(Magic, Depth)) {
        case TFliPixelFormat::Indexed: return Name;
        case TFliPixelFormat::Rgb555: return Name + ", 16-bit pixels in 5-5-5";
        case TFliPixelFormat::Rgb565: return Name + ", 16-bit pixels in 5-6-5";
        case TFliPixelFormat::Unknown: break;
    }
    return Name + ", pixels of depth " + std::to_string(Depth) + " (not shown)";
}

// Returns string literals, which live as long as the program and must not be freed.
const char* PixelFormatName(TFliPixelFormat Format)
{
    switch (Format) {
        case TFliPixelFormat::Indexed: return "indexed";
        case TFliPixelFormat::Rgb555: return "rgb555";
        case TFliPixelFormat::Rgb565: return "rgb565";
        case TFliPixelFormat::Unknown: break;
    }
    return "unknown";
}

std::string ErrorText(const std::exception& Error)
{
    // The pointer form of dynamic_cast gives null for another type, so each test falls through to
    // the next. Error has to arrive by reference: a copy made as std::exception would lose its
    // type and its record.
    if (const auto* Unreadable = dynamic_cast<const EFliUnreadable*>(&Error))
        return FindingSentence(Unreadable->Finding());
    if (const auto* Size = dynamic_cast<const EFliPictureSize*>(&Error))
        return PictureSizeText(Size->Width(), Size->Height());
    if (const auto* Pixels = dynamic_cast<const EFliPixelFormat*>(&Error))
        return PixelFormatText(Pixels->Magic(), Pixels->Depth());
    if (const auto* Memory = dynamic_cast<const EFliPictureMemory*>(&Error))
        return "Not enough memory for a picture of " + std::to_string(Memory->Width()) + " x " +
               std::to_string(Memory->Height()) + " pixels";
    return Error.what();
}

std::string GroupedNumber(int64_t Value)
{
    // Grouped in threes with commas, whatever the user's locale: the same
    // text for every reader of --info, and for the tests.
    static const QLocale Locale(QLocale::English, QLocale::UnitedStates);
    return Locale.toString(qlonglong(Value)).toStdString();
}

std::string Hex4(uint16_t Value)
{
    // Upper case is applied before "0x" is put in front, so the x stays small: 164 becomes "a4",
    // "A4", "00A4", then "0x00A4".
    return "0x" + QString::number(Value, 16).toUpper().rightJustified(4, QLatin1Char('0')).toStdString();
}

std::string Capitalised(std::string Text)
{
    // Empty text has no first character to change. The cast is needed because toupper is undefined
    // for negative values, which a plain char may hold.
    if (!Text.empty())
        Text[0] = char(std::toupper(static_cast<unsigned char>(Text[0])));
    return Text;
}
