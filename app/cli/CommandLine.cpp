/*
 * Turns the argument list into a TCommandLine, or into one whose Action is Error and whose Error
 * holds the message. Three tables, of modes, mode options and window options, both register the
 * options with Qt's parser and drive the checks on what may be combined. TParse parses in its
 * constructor; Result then finds the mode, refuses options that do not belong to it and hands over
 * to ModeResult or PlayResult, which read the values and check their ranges. The usage text and
 * the test for a display stand beside this.
 */
#include "CommandLine.h"

#include "FliPlayerTimer.h"
#include "Thumbnail.h"

#include <QCommandLineParser>

#include <cstdlib>
#include <optional>

namespace {

using TAction = TCommandLine::TAction;

// Shared by the mode table and ThumbnailOptions. The limit is written out here while the check
// uses MaxThumbnailSize, so a change of that constant has to be repeated in this text.
const char* const ThumbnailMistake = "--thumbnail needs FILE, OUT and a SIZE from 1 to 2048";

// The options that choose what the program does, and the one-line error
// each gives when what follows it does not fit.
struct TMode {
    const char* Name;
    TAction Action;
    const char* ValueName;  // nullptr for a mode that takes no value
    int Files;              // FILE arguments the mode takes; -1 for one or more
    const char* Mistake;
};

// Files counts what is left after the option has taken its own value. For --export the value is
// OUT and one FILE remains; for --thumbnail the value is the animation, so the two that remain are
// OUT and SIZE.
constexpr TMode Modes[] = {
    {"help", TAction::Help, nullptr, 0, "--help takes no arguments"},
    {"version", TAction::Version, nullptr, 0, "--version takes no arguments"},
    {"export", TAction::Export, "OUT", 1, "--export needs OUT and FILE"},
    {"export-frames", TAction::ExportFrames, "DIR", 1, "--export-frames needs DIR and FILE"},
    {"benchmark", TAction::Benchmark, nullptr, 1, "--benchmark needs FILE"},
    {"info", TAction::Info, nullptr, 1, "--info needs FILE"},
    {"thumbnail", TAction::Thumbnail, "FILE", 2, ThumbnailMistake},
    {"encode", TAction::Encode, "OUT", -1, "--encode needs OUT and one or more INPUT"},
};

// Options that only go with one mode, and their error.
struct TModeOption {
    const char* Name;
    const char* ValueName;
    const char* Modes;  // the modes it goes with, separated by spaces
    const char* Mistake;
};

// Compares whole words of the list: "export encode" admits export and encode, but not
// export-frames.
bool GoesWith(const TModeOption& Option, const char* Mode)
{
    return QString::fromLatin1(Option.Modes).split(u' ').contains(QString::fromLatin1(Mode));
}

constexpr const char* RepeatMistake = "--benchmark takes FILE and an optional --repeat N (N > 0)";
constexpr const char* SeekMistake =
    "--benchmark takes FILE and an optional --repeat N (N > 0), or FILE --seek [--seed S] [--index-mb MB]";
constexpr const char* InfoMistake = "--json, --pixels and --headers-only go with --info";
constexpr const char* FrameMistake =
    "--from and --to go with --export or --encode and take a frame number from 1 to 65535";
constexpr const char* SpeedMistake = "--speed takes milliseconds from 0 to 32767, --fps frames per second from 1 to "
                                     "1000, one of them, with --encode";

// Result walks this table from the top and reports the first option that does not fit, so the
// message follows the order here and not the order typed. The same Mistake answers when the option
// ends the command line without its value.
constexpr TModeOption ModeOptions[] = {
    {"repeat", "N", "benchmark", RepeatMistake},
    {"seek", nullptr, "benchmark", SeekMistake},
    {"seed", "S", "benchmark", SeekMistake},
    {"index-mb", "MB", "benchmark", SeekMistake},
    {"from", "N", "export encode", FrameMistake},
    {"to", "M", "export encode", FrameMistake},
    {"speed", "MS", "encode", SpeedMistake},
    {"fps", "N", "encode", SpeedMistake},
    {"palette", "FILE", "encode", "--palette goes with --encode and takes a FILE"},
    {"no-ring", nullptr, "encode", "--no-ring goes with --encode"},
    {"round-palette", nullptr, "encode", "--round-palette goes with --encode"},
    {"no-loop", nullptr, "export", "--no-loop goes with --export"},
    {"fast-delays", nullptr, "export", "--fast-delays goes with --export"},
    {"json", nullptr, "info", InfoMistake},
    {"pixels", nullptr, "info", InfoMistake},
    {"headers-only", nullptr, "info", InfoMistake},
};

// Options of the window: they go with no mode.
struct TPlayOption {
    const char* Name;
    const char* ValueName;
};

// These carry no message of their own: PlayMistake serves for all of them beside a mode, and the
// missing value of --zoom is handled by name in ParseError.
constexpr TPlayOption PlayOptions[] = {
    {"zoom", "N"}, {"aspect", nullptr}, {"fullscreen", nullptr}, {"paused", nullptr}, {"no-settings", nullptr}};
constexpr const char* PlayMistake = "--zoom, --aspect, --fullscreen, --paused and --no-settings go with the window";
// Built at start-up so that the text follows MaxZoom, unlike the constant messages above.
// ParseCommandLine should therefore not be called from another file's static initialiser, which
// may run before this string exists.
const std::string ZoomMistake = "--zoom takes a whole number from 1 to " + std::to_string(TFliPlayerTimer::MaxZoom);

// Starts from a fresh TCommandLine, so that nothing read before the mistake reaches the caller.
TCommandLine Fail(std::string Error)
{
    TCommandLine Result;
    Result.Action = TAction::Error;
    Result.Error = std::move(Error);
    return Result;
}

// A whole number of up to nine digits, 0 included; none when Text is not one.
std::optional<uint32_t> WholeNumber(const QString& Text)
{
    // Nine digits give at most 999999999, which fits in 32 bits, so the conversion below cannot
    // overflow. Leading zeros count as digits: "0000000001" is refused.
    if (Text.isEmpty() || Text.size() > 9)
        return std::nullopt;
    // Checked by hand because toUInt alone is more lenient: it would take "+5" or a number with
    // spaces around it.
    for (const QChar Digit : Text)
        if (Digit < u'0' || Digit > u'9')
            return std::nullopt;
    return Text.toUInt();
}

// A whole positive number up to Largest, or 0 when Text is none.
int PositiveNumber(const QString& Text, int Largest)
{
    // A single 0 stands for every refusal, so callers have one value to test. With Largest 8, "8"
    // gives 8, while "9", "0" and "x" all give 0. Largest must not be negative, since the cast
    // would turn it into a huge limit.
    const std::optional<uint32_t> Value = WholeNumber(Text);
    return Value && *Value <= uint32_t(Largest) ? int(*Value) : 0;
}

// ValueName decides how Qt reads the option: with one, the option takes a value, from after "=" or
// from the next argument; with nullptr it is a plain switch. The description stays empty because
// the help is written out in UsageText.
void AddOption(QCommandLineParser& Parser, const QStringList& Names, const char* ValueName)
{
    Parser.addOption(ValueName ? QCommandLineOption(Names, QString(), QString::fromLatin1(ValueName))
                               : QCommandLineOption(Names));
}

// An argument as the parser sees it: each byte one character, so that
// the options' ASCII reads as ever and a name comes back byte for byte,
// whatever its encoding (a name that is no UTF-8 would not survive a
// decoding, and two such names could come back as one).
QString AsParsed(const std::string& Arg)
{
    return QString::fromLatin1(Arg.data(), qsizetype(Arg.size()));
}

// Undoes AsParsed without loss, because each character made there lies between 0 and 255. Text
// from elsewhere, such as Qt's own error text, has no such guarantee.
std::string Bytes(const QString& Parsed)
{
    return Parsed.toLatin1().toStdString();
}

// Reads the arguments; file names are kept as the bytes given.
class TParse {
public:
    explicit TParse(const std::vector<std::string>& Args)
    {
        // Qt's parser skips the first element as the program's name, which Args does not contain;
        // without this entry the first real argument would be lost.
        QStringList Arguments{QStringLiteral("tarvoplayer")};
        for (const std::string& Arg : Args)
            Arguments.push_back(AsParsed(Arg));
        // "-name" reads as "--name"; "-h" is help.
        FParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        AddOption(FParser, {QStringLiteral("h"), QStringLiteral("help")}, nullptr);
        // Help is left out of the loop because it was registered above with its short form, and Qt
        // refuses a second option of the same name.
        for (const TMode& Mode : Modes)
            if (Mode.Action != TAction::Help)
                AddOption(FParser, {QString::fromLatin1(Mode.Name)}, Mode.ValueName);
        for (const TModeOption& Option : ModeOptions)
            AddOption(FParser, {QString::fromLatin1(Option.Name)}, Option.ValueName);
        for (const TPlayOption& Option : PlayOptions)
            AddOption(FParser, {QString::fromLatin1(Option.Name)}, Option.ValueName);
        // parse reports a mistake by its return value, where process would print a message and end
        // the program itself. The outcome is kept for Result to turn into an error.
        FParsed = FParser.parse(Arguments);
        FArgs = Args;
    }

    TCommandLine Result() const
    {
        if (!FParsed)
            return Fail(ParseError());
        const TMode* Mode = nullptr;
        // Goes through the whole table even after a match, to catch a second mode. Names appear in
        // table order: "--info --export a b" gives "--export and --info cannot be used together".
        // The same mode given twice counts once.
        for (const TMode& Candidate : Modes) {
            if (!FParser.isSet(QString::fromLatin1(Candidate.Name)))
                continue;
            if (Mode)
                return Fail(std::string("--") + Mode->Name + " and --" + Candidate.Name + " cannot be used together");
            Mode = &Candidate;
        }
        // Without a mode each of these options is a mistake: "--json a.flc" ends here with
        // InfoMistake. Mode is tested for null before its name is read.
        for (const TModeOption& Option : ModeOptions)
            if (FParser.isSet(QString::fromLatin1(Option.Name)) && (!Mode || !GoesWith(Option, Mode->Name)))
                return Fail(Option.Mistake);
        if (Mode)
            for (const TPlayOption& Option : PlayOptions)
                if (FParser.isSet(QString::fromLatin1(Option.Name)))
                    return Fail(PlayMistake);
        return Mode ? ModeResult(*Mode) : PlayResult();
    }

private:
    // An option's name as the command line wrote it: "-odd", "--frobnicate".
    std::string AsTyped(const QString& Name) const
    {
        // Qt gives unknown names without their dashes, so the arguments are searched for the
        // spelling to show. For "--frob=3" the part before "=" is "--frob"; without its two dashes
        // it is compared with "frob", and "--frob" is returned.
        for (const std::string& Arg : FArgs) {
            // What follows a bare "--" is a file name even when it starts with a dash, so it
            // cannot be the unknown option.
            if (Arg == "--")
                break;
            const QString Typed = AsParsed(Arg).section(u'=', 0, 0);
            if (Typed.startsWith(u'-') && QStringView(Typed).mid(Typed.startsWith(QStringLiteral("--")) ? 2 : 1) == Name)
                return Bytes(Typed);
        }
        // Used when no argument matches the name as a whole; the long form is then assumed.
        return "--" + Bytes(Name);
    }

    std::string ParseError() const
    {
        // Looked at first, because the tests below assume that the names themselves were known.
        // One unknown option is reported at a time.
        const QStringList Unknown = FParser.unknownOptionNames();
        if (!Unknown.isEmpty())
            return "unknown option " + AsTyped(Unknown.front());
        // The only other error: the last option lacks its value.
        const std::string Last = FArgs.empty() ? std::string() : FArgs.back();
        // An option that lacks its value must be the last argument, as otherwise Qt would have
        // taken the next one for it. The comparison wants exactly two dashes and the full name.
        for (const TMode& Mode : Modes)
            if (Last == std::string("--") + Mode.Name)
                return Mode.Mistake;
        for (const TModeOption& Option : ModeOptions)
            if (Last == std::string("--") + Option.Name)
                return Option.Mistake;
        if (Last == "--zoom")
            return ZoomMistake;
        // Reached for other spellings, for example "-export" with a single dash at the end; Qt's
        // wording has to do there.
        return Bytes(FParser.errorText());
    }

    TCommandLine PlayResult() const
    {
        const QStringList Files = FParser.positionalArguments();
        // No file at all is allowed: File stays empty and the window starts without an animation.
        if (Files.size() > 1)
            return Fail("only one FILE can be opened");
        TCommandLine Result;
        Result.File = Files.isEmpty() ? std::string() : Bytes(Files.front());
        if (FParser.isSet(QStringLiteral("zoom"))) {
            // Zoom is 1 by default, so this flag is what tells "--zoom 1" from no --zoom.
            Result.ZoomSet = true;
            // When --zoom is given more than once, value returns the last one.
            Result.Zoom = PositiveNumber(FParser.value(QStringLiteral("zoom")), TFliPlayerTimer::MaxZoom);
            if (Result.Zoom == 0)
                return Fail(ZoomMistake);
        }
        Result.Aspect = FParser.isSet(QStringLiteral("aspect"));
        Result.FullScreen = FParser.isSet(QStringLiteral("fullscreen"));
        Result.Paused = FParser.isSet(QStringLiteral("paused"));
        Result.NoSettings = FParser.isSet(QStringLiteral("no-settings"));
        return Result;
    }

    TCommandLine ModeResult(const TMode& Mode) const
    {
        const QStringList Files = FParser.positionalArguments();
        // A negative count asks for at least one file, any other for exactly that many. The
        // helpers below rely on this: ThumbnailOptions takes the first and last argument without
        // testing for an empty list.
        if (Mode.Files < 0 ? Files.isEmpty() : Files.size() != Mode.Files)
            return Fail(Mode.Mistake);
        TCommandLine Result;
        Result.Action = Mode.Action;
        // Provisional for --thumbnail, where the first argument is OUT; ThumbnailOptions replaces
        // it. For --encode this is the first input, which also goes into Encode.Inputs.
        Result.File = Files.isEmpty() ? std::string() : Bytes(Files.front());
        const QString Value = Mode.ValueName ? FParser.value(QString::fromLatin1(Mode.Name)) : QString();
        // The option helpers take Result by value and return either it, filled in, or a Fail in
        // its place, so a half-read command line does not get out.
        switch (Mode.Action) {
        case TAction::ExportFrames:
            Result.Dir = Bytes(Value);
            break;
        case TAction::Export:
            Result.Out = Bytes(Value);
            return ExportOptions(std::move(Result));
        case TAction::Encode:
            return EncodeOptions(std::move(Result), Value, Files);
        case TAction::Benchmark:
            return BenchmarkOptions(std::move(Result));
        case TAction::Thumbnail:
            return ThumbnailOptions(std::move(Result), Value, Files);
        case TAction::Info:
            Result.Json = FParser.isSet(QStringLiteral("json"));
            Result.Pixels = FParser.isSet(QStringLiteral("pixels"));
            Result.HeadersOnly = FParser.isSet(QStringLiteral("headers-only"));
            // Counting pixels means decoding the frames.
            if (Result.Pixels && Result.HeadersOnly)
                return Fail("--pixels decodes the frames: it does not go with --headers-only");
            break;
        // Help and Version need nothing beyond their Action; Play and Error have no entry in
        // Modes.
        default:
            break;
        }
        return Result;
    }

    // --from and --to into From and To; false when one is no frame number.
    bool FrameOptions(uint16_t& From, uint16_t& To) const
    {
        // Frame numbers start at 1, which leaves 0 free to mark a bad one. An option that was not
        // given leaves its target untouched. The cast to 16 bits loses nothing, since
        // PositiveNumber lets through at most 65535.
        for (auto [Name, Frame] : {std::pair{"from", &From}, std::pair{"to", &To}}) {
            if (!FParser.isSet(QString::fromLatin1(Name)))
                continue;
            *Frame = static_cast<uint16_t>(PositiveNumber(FParser.value(QString::fromLatin1(Name)), 65535));
            if (*Frame == 0)
                return false;
        }
        return true;
    }

    TCommandLine EncodeOptions(TCommandLine Result, const QString& Out, const QStringList& Inputs) const
    {
        // A reference into Result, so filling it fills what is returned. The frame range goes into
        // the request's own From and To, not into those of TCommandLine, which serve --export.
        TEncodeRequest& Encode = Result.Encode;
        Encode.Out = Bytes(Out);
        for (const QString& Input : Inputs)
            Encode.Inputs.push_back(Bytes(Input));
        if (!FrameOptions(Encode.From, Encode.To))
            return Fail(FrameMistake);
        const bool Speed = FParser.isSet(QStringLiteral("speed"));
        const bool Fps = FParser.isSet(QStringLiteral("fps"));
        // Both options set the same Milliseconds, so one would silently override the other. With
        // neither, the field keeps the request's default.
        if (Speed && Fps)
            return Fail(SpeedMistake);
        if (Speed) {
            // Read with WholeNumber because 0 is a valid speed here, while PositiveNumber would
            // return the same 0 for a mistake.
            const std::optional<uint32_t> Milliseconds = WholeNumber(FParser.value(QStringLiteral("speed")));
            if (!Milliseconds || *Milliseconds > 32767)
                return Fail(SpeedMistake);
            Encode.Milliseconds = int32_t(*Milliseconds);
        }
        if (Fps) {
            const int PerSecond = PositiveNumber(FParser.value(QStringLiteral("fps")), 1000);
            if (PerSecond == 0)
                return Fail(SpeedMistake);
            // Adding half the divisor rounds to the nearest millisecond: 30 frames per second give
            // 1015 / 30 = 33, and 60 give 1030 / 60 = 17. At the upper limit of 1000 the result is
            // 1500 / 1000 = 1, so it does not fall to 0.
            Encode.Milliseconds = (1000 + PerSecond / 2) / PerSecond;
        }
        Encode.Palette = Bytes(FParser.value(QStringLiteral("palette")));
        // value is empty both for a missing option and for "--palette=", so isSet is needed to
        // refuse the second and let the first mean no palette.
        if (FParser.isSet(QStringLiteral("palette")) && Encode.Palette.empty())
            return Fail("--palette goes with --encode and takes a FILE");
        Encode.RingFrame = !FParser.isSet(QStringLiteral("no-ring"));
        Encode.RoundPalette = FParser.isSet(QStringLiteral("round-palette"));
        return Result;
    }

    TCommandLine ExportOptions(TCommandLine Result) const
    {
        // Here the range goes into TCommandLine's own fields, where 0 stands for the first or last
        // frame.
        if (!FrameOptions(Result.From, Result.To))
            return Fail(FrameMistake);
        Result.Loop = !FParser.isSet(QStringLiteral("no-loop"));
        Result.FastDelays = FParser.isSet(QStringLiteral("fast-delays"));
        return Result;
    }

    // FILE is the option's value; OUT and SIZE follow it.
    TCommandLine ThumbnailOptions(TCommandLine Result, const QString& File, const QStringList& Rest) const
    {
        Result.File = Bytes(File);
        // ModeResult has made sure of exactly two arguments, so front is OUT and back is SIZE.
        // "--thumbnail a.flc a.png 128" gives File a.flc, Out a.png and Size 128.
        Result.Out = Bytes(Rest.front());
        Result.Size = PositiveNumber(Rest.back(), MaxThumbnailSize);
        if (Result.Size == 0)
            return Fail(ThumbnailMistake);
        return Result;
    }

    TCommandLine BenchmarkOptions(TCommandLine Result) const
    {
        const bool Repeated = FParser.isSet(QStringLiteral("repeat"));
        if (Repeated) {
            // The limit is the largest number WholeNumber can return, and it fits in an int.
            Result.Repeat = PositiveNumber(FParser.value(QStringLiteral("repeat")), 999999999);
            if (Result.Repeat == 0)
                return Fail(RepeatMistake);
        }
        // The repeat belongs to the decoding benchmark, seed and index to seeking.
        Result.Seek = FParser.isSet(QStringLiteral("seek"));
        // Both targets are optionals: left empty they say that the option was not given, which
        // differs from a given 0, since an index of 0 MiB means no index.
        for (auto [Name, Number] : {std::pair{"seed", &Result.Seed}, std::pair{"index-mb", &Result.IndexMiB}}) {
            if (!FParser.isSet(QString::fromLatin1(Name)))
                continue;
            *Number = WholeNumber(FParser.value(QString::fromLatin1(Name)));
            // The first test asks whether the optional is empty, not whether the number is 0, so
            // "--seed 0" passes. Either option without --seek is a mistake, even with a good
            // number.
            if (!*Number || !Result.Seek)
                return Fail(SeekMistake);
        }
        // Seeking makes no use of a repeat count, so the pair is refused rather than the count
        // ignored.
        if (Result.Seek && Repeated)
            return Fail(SeekMistake);
        return Result;
    }

    QCommandLineParser FParser;
    // Kept beside the parser because AsTyped and ParseError need the arguments as they were
    // written, dashes included.
    std::vector<std::string> FArgs;
    bool FParsed = false;
};

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& Args)
{
    // The parser lives for this one expression; the result holds its own strings and does not
    // refer back to it.
    return TParse(Args).Result();
}

std::string UsageText()
{
    // Nothing ties this text to the tables above: a new option, or a changed limit such as the
    // zoom's 8 or the thumbnail's 2048, has to be entered here as well.
    return "Usage: tarvoplayer [--zoom N] [--aspect] [--fullscreen] [--paused] [--no-settings] [FILE]\n"
           "       tarvoplayer --export OUT FILE [--from N] [--to M] [--no-loop] [--fast-delays]\n"
           "       tarvoplayer --export-frames DIR FILE\n"
           "       tarvoplayer --encode OUT INPUT... [--speed MS | --fps N] [--palette FILE]\n"
           "                   [--no-ring] [--from N] [--to M] [--round-palette]\n"
           "       tarvoplayer --benchmark FILE [--repeat N]\n"
           "       tarvoplayer --benchmark FILE --seek [--seed S] [--index-mb MB]\n"
           "       tarvoplayer --info FILE [--json] [--pixels | --headers-only]\n"
           "       tarvoplayer --thumbnail FILE OUT SIZE\n"
           "       tarvoplayer --version | --help\n"
           "\n"
           "Plays the FLI or FLC animation FILE in a window.\n"
           "\n"
           "  --zoom N                  show each pixel as an N x N block (1 to 8)\n"
           "  --aspect                  show the pixels as tall as the animation was made for\n"
           "                            (320 x 200 on a 4:3 screen: 320 x 240)\n"
           "  --fullscreen              start in full screen (F11 or Escape leaves it)\n"
           "  --paused                  open FILE stopped on frame 1 instead of playing it\n"
           "  --no-settings             start with the default view and placement, and\n"
           "                            remember nothing of this run\n"
           "  --export OUT FILE         write frames N to M of FILE (all by default) as the\n"
           "                            animated GIF OUT when it ends in .gif, else as\n"
           "                            OUT/frame-00001.png, ...; the GIF loops unless\n"
           "                            --no-loop; needs no display\n"
           "    --fast-delays           keep GIF frames shorter than 20 ms to the animation's\n"
           "                            time (browsers show them slower) instead of 20 ms each\n"
           "  --export-frames DIR FILE  write every frame of FILE as DIR/frame-00001.png, ...\n"
           "                            and exit; needs no display\n"
           "  --encode OUT INPUT...     write frames N to M of INPUT (all by default) as the\n"
           "                            FLC or FLI file OUT (by its ending); INPUT is an FLI\n"
           "                            or FLC file, an animated GIF, a folder of PNG files or\n"
           "                            PNG files; each frame's colours are kept exactly; the\n"
           "                            file is read back and checked before it takes its name\n"
           "    --speed MS | --fps N    time per frame (default: the input's own; PNG 100 ms)\n"
           "    --palette FILE          write every frame with the palette of FILE (FLI, FLC,\n"
           "                            GIF, PNG or JASC .pal); a colour not in it is refused\n"
           "    --no-ring               leave out the ring frame (last frame back to the first)\n"
           "    --round-palette         FLI: round colours to its 6 bits instead of refusing\n"
           "  --benchmark FILE          decode every frame of FILE N times (default 1) as fast\n"
           "                            as possible and print the frame rate\n"
           "    --seek                  instead, after one pass through FILE, go to 1000 frames\n"
           "                            chosen at random (from seed S) and print the time per\n"
           "                            seek; MB is the seek index's memory (default 64, 0 for none)\n"
           "  --info FILE               describe what FILE holds: header, frames, damage (every\n"
           "                            frame's data decoded once); exit status 0 sound,\n"
           "                            1 damaged, 2 unreadable; needs no display\n"
           "    --json                  as one JSON document\n"
           "    --pixels                also count the pixels each frame changes\n"
           "    --headers-only          read the headers only, not the frames' data (faster)\n"
           "  --thumbnail FILE OUT SIZE write the first frame of FILE as the PNG file OUT,\n"
           "                            fitted into SIZE x SIZE pixels (1 to 2048); exit\n"
           "                            status 1 and no OUT when FILE cannot be shown;\n"
           "                            needs no display\n"
           "  --version                 print the version and exit\n"
           "  --help                    print this text and exit\n";
}

bool HaveDisplay()
{
    // One variable that is set and not empty is enough; an empty one counts as missing.
    // QT_QPA_PLATFORM is included because a platform such as "offscreen" needs no display server.
    // No connection is tried, so a display that is named but unreachable still gives true.
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* Value = std::getenv(Name);
        if (Value && *Value)
            return true;
    }
    return false;
}
