// The program's modes without a window, their standard output a full
// disk: none may end as if all had been said.

#include "FlicWriter.h"
#include "StandardOutput.h"
#include "TestDoubles.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StandardOutput, AFullDiskIsAFailureInEveryMode)
{
    TScratchFolder Scratch;
    const QString File = QString::fromStdString(Scratch.File("anim.flc"));
    {
        flic::Animation Animation{0xAF12, 4, 2, 50, {}, {}};
        for (uint8_t FrameNo = 1; FrameNo <= 3; ++FrameNo) {
            flic::Frame Frame;
            Frame.Chunks.push_back(flic::Copy(flic::Bytes(8, FrameNo)));
            Animation.Frames.push_back(Frame);
        }
        flic::WriteFile(File.toStdString(), flic::Build(Animation));
    }
    const QString Gif = QString::fromStdString(Scratch.File("out.gif"));
    // The exports put their pictures in the scratch folder, yet a full standard output must fail
    // them too.
    const QStringList Cases[] = {
        {"--info", File},      {"--info", "--json", File}, {"--help"},
        {"--version"},         {"--benchmark", File},      {"--export", Gif, File},
        {"--export-frames", QString::fromStdString(Scratch.File("frames")), File},
    };
    for (const QStringList& Args : Cases) {
        SCOPED_TRACE(Args.join(' ').toStdString());
        QProcess Program;
        // On Linux /dev/full opens normally and fails each write with "no space left", so a
        // program learns of it only when it writes or flushes.
        Program.setStandardOutputFile(QStringLiteral("/dev/full"));
        Program.start(QStringLiteral(TARVO_PLAYER), Args);
        // This is false on a timeout and also when the program could not start; the remaining
        // cases are then not run.
        ASSERT_TRUE(Program.waitForFinished(20000));
        const QString Told = QString::fromUtf8(Program.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Program.exitCode(), OutputFailedStatus);
        EXPECT_TRUE(Told.startsWith(QStringLiteral("tarvoplayer: cannot write to standard output"))) << Told.toStdString();
        // One line end means the failure is told once, not again for each write that fails.
        EXPECT_EQ(Told.count('\n'), 1) << Told.toStdString();
    }
}

}  // namespace
