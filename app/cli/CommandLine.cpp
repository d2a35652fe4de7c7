#include "CommandLine.h"

#include "FliPlayerTimer.h"
#include "Thumbnail.h"

#include <QCommandLineParser>

#include <cstdlib>
#include <optional>

namespace {

using TAction = TCommandLine::TAction;

const char* const ThumbnailMistake = "--thumbnail needs FILE, OUT and a SIZE from 1 to 2048";

// The options that choose what the program does, and the one-line error
// each gives when what follows it does not fit.
struct TMode {
    const char* Name;
    TAction Action;
    const char* ValueName;  // nullptr for a mode that takes no value
    int Files;              // FILE arguments the mode takes
    const char* Mistake;
};

constexpr TMode Modes[] = {
    {"help", TAction::Help, nullptr, 0, "--help takes no arguments"},
    {"version", TAction::Version, nullptr, 0, "--version takes no arguments"},
    {"export", TAction::Export, "OUT", 1, "--export needs OUT and FILE"},
    {"export-frames", TAction::ExportFrames, "DIR", 1, "--export-frames needs DIR and FILE"},
    {"benchmark", TAction::Benchmark, nullptr, 1, "--benchmark needs FILE"},
    {"info", TAction::Info, nullptr, 1, "--info needs FILE"},
    {"thumbnail", TAction::Thumbnail, "FILE", 2, ThumbnailMistake},
};

// Options that only go with one mode, and their error.
struct TModeOption {
    const char* Name;
    const char* ValueName;
    const char* Mode;
    const char* Mistake;
};

constexpr const char* RepeatMistake = "--benchmark takes FILE and an optional --repeat N (N > 0)";
constexpr const char* SeekMistake =
    "--benchmark takes FILE and an optional --repeat N (N > 0), or FILE --seek [--seed S] [--index-mb MB]";
constexpr const char* InfoMistake = "--json, --pixels and --headers-only go with --info";
constexpr const char* FrameMistake = "--from and --to go with --export and take a frame number from 1 to 65535";

constexpr TModeOption ModeOptions[] = {
    {"repeat", "N", "benchmark", RepeatMistake},
    {"seek", nullptr, "benchmark", SeekMistake},
    {"seed", "S", "benchmark", SeekMistake},
    {"index-mb", "MB", "benchmark", SeekMistake},
    {"from", "N", "export", FrameMistake},
    {"to", "M", "export", FrameMistake},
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

constexpr TPlayOption PlayOptions[] = {
    {"zoom", "N"}, {"aspect", nullptr}, {"fullscreen", nullptr}, {"paused", nullptr}, {"no-settings", nullptr}};
constexpr const char* PlayMistake = "--zoom, --aspect, --fullscreen, --paused and --no-settings go with the window";
const std::string ZoomMistake = "--zoom takes a whole number from 1 to " + std::to_string(TFliPlayerTimer::MaxZoom);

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
    if (Text.isEmpty() || Text.size() > 9)
        return std::nullopt;
    for (const QChar Digit : Text)
        if (Digit < u'0' || Digit > u'9')
            return std::nullopt;
    return Text.toUInt();
}

// A whole positive number up to Largest, or 0 when Text is none.
int PositiveNumber(const QString& Text, int Largest)
{
    const std::optional<uint32_t> Value = WholeNumber(Text);
    return Value && *Value <= uint32_t(Largest) ? int(*Value) : 0;
}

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

std::string Bytes(const QString& Parsed)
{
    return Parsed.toLatin1().toStdString();
}

// Reads the arguments; file names are kept as the bytes given.
class TParse {
public:
    explicit TParse(const std::vector<std::string>& Args)
    {
        QStringList Arguments{QStringLiteral("tarvoplayer")};
        for (const std::string& Arg : Args)
            Arguments.push_back(AsParsed(Arg));
        // "-name" reads as "--name"; "-h" is help.
        FParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        AddOption(FParser, {QStringLiteral("h"), QStringLiteral("help")}, nullptr);
        for (const TMode& Mode : Modes)
            if (Mode.Action != TAction::Help)
                AddOption(FParser, {QString::fromLatin1(Mode.Name)}, Mode.ValueName);
        for (const TModeOption& Option : ModeOptions)
            AddOption(FParser, {QString::fromLatin1(Option.Name)}, Option.ValueName);
        for (const TPlayOption& Option : PlayOptions)
            AddOption(FParser, {QString::fromLatin1(Option.Name)}, Option.ValueName);
        FParsed = FParser.parse(Arguments);
        FArgs = Args;
    }

    TCommandLine Result() const
    {
        if (!FParsed)
            return Fail(ParseError());
        const TMode* Mode = nullptr;
        for (const TMode& Candidate : Modes) {
            if (!FParser.isSet(QString::fromLatin1(Candidate.Name)))
                continue;
            if (Mode)
                return Fail(std::string("--") + Mode->Name + " and --" + Candidate.Name + " cannot be used together");
            Mode = &Candidate;
        }
        for (const TModeOption& Option : ModeOptions)
            if (FParser.isSet(QString::fromLatin1(Option.Name)) && (!Mode || std::string(Mode->Name) != Option.Mode))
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
        for (const std::string& Arg : FArgs) {
            if (Arg == "--")
                break;
            const QString Typed = AsParsed(Arg).section(u'=', 0, 0);
            if (Typed.startsWith(u'-') && QStringView(Typed).mid(Typed.startsWith(QStringLiteral("--")) ? 2 : 1) == Name)
                return Bytes(Typed);
        }
        return "--" + Bytes(Name);
    }

    std::string ParseError() const
    {
        const QStringList Unknown = FParser.unknownOptionNames();
        if (!Unknown.isEmpty())
            return "unknown option " + AsTyped(Unknown.front());
        // The only other error: the last option lacks its value.
        const std::string Last = FArgs.empty() ? std::string() : FArgs.back();
        for (const TMode& Mode : Modes)
            if (Last == std::string("--") + Mode.Name)
                return Mode.Mistake;
        for (const TModeOption& Option : ModeOptions)
            if (Last == std::string("--") + Option.Name)
                return Option.Mistake;
        if (Last == "--zoom")
            return ZoomMistake;
        return Bytes(FParser.errorText());
    }

    TCommandLine PlayResult() const
    {
        const QStringList Files = FParser.positionalArguments();
        if (Files.size() > 1)
            return Fail("only one FILE can be opened");
        TCommandLine Result;
        Result.File = Files.isEmpty() ? std::string() : Bytes(Files.front());
        if (FParser.isSet(QStringLiteral("zoom"))) {
            Result.ZoomSet = true;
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
        if (Files.size() != Mode.Files)
            return Fail(Mode.Mistake);
        TCommandLine Result;
        Result.Action = Mode.Action;
        Result.File = Files.isEmpty() ? std::string() : Bytes(Files.front());
        const QString Value = Mode.ValueName ? FParser.value(QString::fromLatin1(Mode.Name)) : QString();
        switch (Mode.Action) {
        case TAction::ExportFrames:
            Result.Dir = Bytes(Value);
            break;
        case TAction::Export:
            Result.Out = Bytes(Value);
            return ExportOptions(std::move(Result));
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
        default:
            break;
        }
        return Result;
    }

    TCommandLine ExportOptions(TCommandLine Result) const
    {
        for (auto [Name, Frame] : {std::pair{"from", &Result.From}, std::pair{"to", &Result.To}}) {
            if (!FParser.isSet(QString::fromLatin1(Name)))
                continue;
            *Frame = static_cast<uint16_t>(PositiveNumber(FParser.value(QString::fromLatin1(Name)), 65535));
            if (*Frame == 0)
                return Fail(FrameMistake);
        }
        Result.Loop = !FParser.isSet(QStringLiteral("no-loop"));
        Result.FastDelays = FParser.isSet(QStringLiteral("fast-delays"));
        return Result;
    }

    // FILE is the option's value; OUT and SIZE follow it.
    TCommandLine ThumbnailOptions(TCommandLine Result, const QString& File, const QStringList& Rest) const
    {
        Result.File = Bytes(File);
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
            Result.Repeat = PositiveNumber(FParser.value(QStringLiteral("repeat")), 999999999);
            if (Result.Repeat == 0)
                return Fail(RepeatMistake);
        }
        // The repeat belongs to the decoding benchmark, seed and index to seeking.
        Result.Seek = FParser.isSet(QStringLiteral("seek"));
        for (auto [Name, Number] : {std::pair{"seed", &Result.Seed}, std::pair{"index-mb", &Result.IndexMiB}}) {
            if (!FParser.isSet(QString::fromLatin1(Name)))
                continue;
            *Number = WholeNumber(FParser.value(QString::fromLatin1(Name)));
            if (!*Number || !Result.Seek)
                return Fail(SeekMistake);
        }
        if (Result.Seek && Repeated)
            return Fail(SeekMistake);
        return Result;
    }

    QCommandLineParser FParser;
    std::vector<std::string> FArgs;
    bool FParsed = false;
};

}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& Args)
{
    return TParse(Args).Result();
}

std::string UsageText()
{
    return "Usage: tarvoplayer [--zoom N] [--aspect] [--fullscreen] [--paused] [--no-settings] [FILE]\n"
           "       tarvoplayer --export OUT FILE [--from N] [--to M] [--no-loop] [--fast-delays]\n"
           "       tarvoplayer --export-frames DIR FILE\n"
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
    for (const char* Name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* Value = std::getenv(Name);
        if (Value && *Value)
            return true;
    }
    return false;
}
