// --info on small files that ask much of it: frames of chunks of many
// types. The walk keeps for each frame only the types it holds, and the
// text and the JSON grow with the file, never with types x frames.
// Counted, never timed.

#include "FileInfo.h"
#include "FileInfoJson.h"
#include "FileInfoText.h"
#include "HostileFiles.h"
#include "TestDoubles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileInfoHostileCost, ChunkTypesCostOnlyTheFramesThatHoldThem)
{
    const struct {
        const char* Name;
        int Frames;
        int ChunksPerFrame;
    } Cases[] = {
        {"20,000 types, 50 to a frame", 400, 50},
        {"every type but one in one frame", 1, 65535},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TScratchFolder Scratch;
        const std::string File = Scratch.File("types.flc");
        flic::WriteFile(File, flic::Build(flic::ManyChunkTypes(Case.Frames, Case.ChunksPerFrame)));
        const auto Size = std::filesystem::file_size(File);

        // The walk's cost: empty BYTE_RUN and FLI_COPY chunks among the
        // types are damage that decoding would add to what is measured.
        const TFliFileWalk Walk = InspectFile(File, {.HeadersOnly = true});
        ASSERT_EQ(Walk.Status, TFliFileStatus::Sound);
        ASSERT_EQ(Walk.Frames.size(), size_t(Case.Frames));
        for (const TFliFrameInfo& Frame : Walk.Frames)
            ASSERT_EQ(Frame.Chunks.size(), size_t(Case.ChunksPerFrame)) << "frame " << Frame.Number;

        // Every chunk takes 6 bytes of the file, and a dozen or so of either.
        const QByteArray Json = QJsonDocument(FileInfoJson(Walk, File)).toJson(QJsonDocument::Compact);
        const std::string Text = FileInfoText(Walk, File);
        EXPECT_LT(size_t(Json.size()), 4 * Size + 4096);
        EXPECT_LT(Text.size(), 4 * Size + 4096);

        const QJsonArray Chunks = QJsonDocument::fromJson(Json).object()["frames"].toObject()["chunks"].toArray();
        ASSERT_EQ(Chunks.size(), Case.Frames);
        const QJsonObject First = Chunks.first().toObject();
        EXPECT_EQ(First.size(), Case.ChunksPerFrame);
        EXPECT_EQ(First["type_0"], 1);
        EXPECT_EQ(First["BLACK"], 1);
        if (Case.Frames > 1) {
            const QJsonObject Second = Chunks[1].toObject();
            EXPECT_EQ(Second["type_" + QString::number(Case.ChunksPerFrame)], 1);
            EXPECT_FALSE(Second.contains("BLACK"));
        }
    }
}

}  // namespace
