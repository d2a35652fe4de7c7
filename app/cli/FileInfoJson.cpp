/*
 * Turns a finished walk of an animation file into one JSON object, reading nothing but the walk
 * and the name it is given. FileInfoJson builds the top level and hands the header, the frames and
 * the findings to helpers that each return a value of their own, so they share no state. A value
 * that does not apply is mostly written as null, but the problem text, the fields of an FLC header
 * and, for an unreadable file, everything after the problem are left out, so a reader must test
 * for those keys.
 */
#include "FileInfoJson.h"

#include "FileInfoText.h"
#include "FindingKindName.h"
#include "FindingText.h"
#include "FirstDamage.h"
#include "FrameKindName.h"

#include <QJsonArray>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Takes the integers that QJsonValue has no constructor for, such as uint32_t, which widens here
// without loss. The cast is needed because int64_t can be long where qint64 is long long, and the
// call would then be ambiguous.
QJsonValue Number(int64_t Value)
{
    return QJsonValue(qint64(Value));
}

QJsonValue TextOrNull(const std::string& Text)
{
    return Text.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(Text));
}

QString StatusName(TFliFileStatus Status)
{
    switch (Status) {
        case TFliFileStatus::Sound: return u"sound"_s;
        case TFliFileStatus::Damaged: return u"damaged"_s;
        case TFliFileStatus::Unreadable: return u"unreadable"_s;
        case TFliFileStatus::Unshowable: return u"unshowable"_s;
    }
    // Reached only by a value outside the four above; the switch has no default, so a compiler can
    // warn when a new status is not handled.
    return {};
}

QJsonObject SpeedJson(const TFliHeaderDetails& Header)
{
    // A rate that is not above zero becomes null, so that a script does not divide by it; the
    // stored speed is given either way.
    const double Rate = Header.FramesPerSecond();
    return QJsonObject{
        {u"stored"_s, Number(Header.StoredSpeed)},
        {u"unit"_s, Header.SpeedInJiffies() ? u"jiffies"_s : u"milliseconds"_s},
        {u"milliseconds"_s, Header.IntervalMilliseconds()},
        {u"frames_per_second"_s, Rate > 0 ? QJsonValue(Rate) : QJsonValue()},
    };
}

QJsonObject HeaderJson(const TFliHeaderDetails& Header)
{
    QJsonObject Json{
        {u"type"_s, Header.IsFlc() ? u"FLC"_s : u"FLI"_s},
        {u"magic"_s, Header.Magic},
        {u"pixels"_s, QString::fromLatin1(PixelFormatName(Header.PixelFormat()))},
        // What the writer recorded, not the file's real size.
        {u"recorded_size"_s, Number(Header.FileSize)},
        {u"width"_s, Header.Width},
        {u"height"_s, Header.Height},
        {u"depth"_s, Header.Depth},
        {u"frames"_s, Header.Frames},
        {u"speed"_s, SpeedJson(Header)},
        {u"flags"_s, Header.Flags},
    };
    // An FLI object lacks these keys altogether. Adding them late does not affect the output
    // order, as QJsonObject keeps its keys sorted.
    if (Header.IsFlc()) {
        Json[u"created"_s] = Number(Header.Created);
        Json[u"creator"_s] = Number(Header.Creator);
        Json[u"updated"_s] = Number(Header.Updated);
        Json[u"updater"_s] = Number(Header.Updater);
        Json[u"aspect_dx"_s] = Header.AspectDx;
        Json[u"aspect_dy"_s] = Header.AspectDy;
        Json[u"oframe1"_s] = Number(Header.OFrame1);
        Json[u"oframe2"_s] = Number(Header.OFrame2);
    }
    return Json;
}

// A frame's chunks by type name ("type_18" for the types the player
// skips), {"BYTE_RUN": 1, "type_18": 2}: only the types the frame holds, so
// a type costs the frames that hold it and no other.
QJsonObject ChunksJson(const TFliFrameInfo& Frame)
{
    std::vector<std::pair<QString, uint32_t>> Named;
    Named.reserve(Frame.Chunks.size());
    for (const TFliChunkTally& Tally : Frame.Chunks) {
        const char* Name = ChunkTypeName(Tally.ChunkType);
        // An unnamed type is known by an empty name, so the first character decides; ChunkTypeName
        // must not return null, as it is read through at once.
        Named.emplace_back(*Name ? QString::fromLatin1(Name) : u"type_"_s + QString::number(Tally.ChunkType),
                           Tally.Count);
    }
    // In the object's own order of names, so that each goes in at its end
    // rather than moving the ones after it.
    std::sort(Named.begin(), Named.end());
    // Inserting a name again replaces its count and does not add to it: tallies of 2 and 5 under
    // one name would leave 5, which the sort puts last.
    QJsonObject Json;
    for (const auto& [Name, Count] : Named)
        Json.insert(Name, Number(Count));
    return Json;
}

// The frames in columns, one array per field with an entry per frame: a
// few thousand frames cost a few arrays, not a few thousand objects. Only
// the chunks need an object per frame, as the types differ from frame to
// frame.
QJsonObject FrameColumns(const std::vector<TFliFrameInfo>& Frames)
{
    QJsonArray Offset;
    QJsonArray Size;
    QJsonArray Kind;
    QJsonArray Chunks;
    QJsonArray PaletteChanges;
    QJsonArray ChangedPixels;
    // Each pass appends exactly one entry to all six arrays, so entry i of any column belongs to
    // Frames[i]. Skipping a frame or a single append would shift that column against the others.
    for (const TFliFrameInfo& Frame : Frames) {
        Offset.append(Number(Frame.Offset));
        Size.append(Frame.Size);
        Kind.append(QLatin1StringView(FrameKindName(Frame.Kind())));
        Chunks.append(ChunksJson(Frame));
        PaletteChanges.append(Frame.PaletteChanges);
        // Null means the pixels were not counted; 0 means they were and none changed.
        ChangedPixels.append(Frame.ChangedPixels ? Number(int64_t(*Frame.ChangedPixels)) : QJsonValue());
    }
    return QJsonObject{
        {u"offset"_s, Offset},
        {u"size"_s, Size},
        {u"kind"_s, Kind},
        {u"chunks"_s, Chunks},
        {u"palette_changes"_s, PaletteChanges},
        {u"changed_pixels"_s, ChangedPixels},
    };
}

// Serves both the first damage and the list by frame, so a script reads the same four fields in
// either place.
QJsonObject DamageJson(const TFliFinding& Finding)
{
    return QJsonObject{
        {u"frame"_s, Number(Finding.Frame)},
        {u"offset"_s, Number(Finding.Offset)},
        {u"text"_s, QString::fromStdString(FindingText(Finding))},
        {u"kind"_s, QLatin1StringView(FindingKindName(Finding.Kind))},
    };
}

// The frame structure's damage has no kind of its own here yet: null.
QJsonArray DamagedFramesJson(const std::vector<TFliFrameInfo>& Frames)
{
    QJsonArray Json;
    // A frame adds its structural damage first, then each data finding: one with both and two data
    // findings gives three entries. The length of the array is therefore not the number of damaged
    // frames.
    for (const TFliFrameInfo& Frame : Frames) {
        if (Frame.Damage)
            Json.append(DamageJson(Frame.Damage));
        for (const TFliFinding& Finding : Frame.DataFindings)
            Json.append(DamageJson(Finding));
    }
    return Json;
}

QJsonArray PrefixFramesJson(const TFliFileWalk& Walk)
{
    QJsonArray Json;
    for (const TFliPrefixFrame& Prefix : Walk.PrefixFrames)
        Json.append(QJsonObject{
            {u"offset"_s, Number(Prefix.Offset)},
            {u"size"_s, Prefix.Size},
            {u"before_frame"_s, Number(Prefix.BeforeFrame)},
        });
    return Json;
}

QJsonValue RingFrameJson(const TFliFileWalk& Walk)
{
    const TFliFrameInfo* Ring = Walk.RingFrame();
    // No ring frame gives null, whereas a file without prefix frames gives an empty array.
    if (!Ring)
        return QJsonValue();
    return QJsonObject{
        {u"number"_s, Number(Ring->Number)},
        {u"offset"_s, Number(Ring->Offset)},
        {u"size"_s, Ring->Size},
    };
}

}  // namespace

QJsonObject FileInfoJson(const TFliFileWalk& Walk, const std::string& File)
{
    QJsonObject Json{
        {u"file"_s, QString::fromStdString(File)},
        {u"status"_s, StatusName(Walk.Status)},
    };
    if (!Walk.Problem.empty())
        Json[u"problem"_s] = QString::fromStdString(Walk.Problem);
    // Returns before the header and the frames are touched, as an unreadable walk may carry only
    // its status and problem. An unshowable file goes on and gets both its problem and the full
    // description.
    if (Walk.Status == TFliFileStatus::Unreadable)
        return Json;
    const std::optional<TFliFinding> First = FirstDamageOf(Walk);
    Json[u"file_size"_s] = Number(Walk.FileSize);
    Json[u"header"_s] = HeaderJson(Walk.Header);
    Json[u"frames_found"_s] = Number(Walk.FramesFound);
    Json[u"prefix_frames"_s] = PrefixFramesJson(Walk);
    Json[u"ring_frame"_s] = RingFrameJson(Walk);
    Json[u"bytes_after_last_frame"_s] = Number(Walk.BytesAfterLastFrame);
    Json[u"damage"_s] = First ? QJsonValue(DamageJson(*First)) : QJsonValue();
    Json[u"damaged_frames"_s] = DamagedFramesJson(Walk.Frames);
    Json[u"data_checked"_s] = Walk.DataChecked;
    Json[u"frames_checked"_s] = Number(Walk.FramesChecked);
    Json[u"pixels_counted"_s] = Walk.PixelsCounted;
    Json[u"pixels_note"_s] = TextOrNull(PixelsGapText(Walk));
    Json[u"frames"_s] = FrameColumns(Walk.Frames);
    return Json;
}
