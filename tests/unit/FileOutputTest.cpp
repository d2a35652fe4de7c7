// A file written whole or not at all: the name holds what it held until
// the new file is complete, whatever ends the writing early; a link is
// written through; a name that is no regular file is refused.

#include "FileOutput.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// The stream is a temporary, so it closes at the end of the statement and the text is on disk when
// Put returns.
void Put(const std::string& Name, const std::string& Text)
{
    std::ofstream(Name, std::ios::binary) << Text;
}

// Lets the tests pass text where TFileOutput takes bytes and a count.
void Write(TFileOutput& Output, const std::string& Text)
{
    Output.Write(reinterpret_cast<const uint8_t*>(Text.data()), Text.size());
}

TEST(FileOutput, ReplacesTheFileOnlyWhenCommittedAndKeepsItsPermissions)
{
    TScratchFolder Scratch;
    const std::string Name = Scratch.File("out.gif");
    Put(Name, "old");
    // A usual umask of 022 gives a new file 0644, so 0640 shows at the end whether the old
    // permissions were carried over to the new contents.
    fs::permissions(Name, fs::perms(0640));
    TFileOutput Output(Name);
    Output.Open();
    Write(Output, "new ");
    Write(Output, "data");
    // Both writes are done but not committed, so a reader of the name must still get the old text.
    EXPECT_EQ(FileText(Name), "old");
    Output.Commit();
    EXPECT_EQ(FileText(Name), "new data");
    EXPECT_EQ(fs::status(Name).permissions(), fs::perms(0640));
    // Nothing else may be left in the folder, such as a temporary file beside the finished one.
    EXPECT_EQ(FolderEntries(Scratch.Path()), std::vector<std::string>{"out.gif"});
}

// Runs each ending twice, over an existing file and for a new name, since what must be left
// differs: the old text in one case, an empty folder in the other.
TEST(FileOutput, WhatEndsItEarlyLeavesWhatWasThere)
{
    struct TCase {
        const char* Name;
        std::function<void(TFileOutput&)> End;
        std::string Reason;  // why the write failed; "" for no failure
    };
    const std::string Big(40000, 'x');
    const TCase Cases[] = {
        {"discarded", [](TFileOutput& Output) { Output.Discard(); }, ""},
        {"dropped unfinished", [](TFileOutput&) {}, ""},
        {"a full disk",
         [&](TFileOutput& Output) {
             // The 40000 bytes of Big cannot fit under a limit of 10000, which stands in for a
             // full disk. The limit is local to the lambda, so it is gone before the checks below
             // run, even when Write throws.
             const TFileSizeLimit Full(10000);
             Write(Output, Big);
         },
         "File too large"},
    };
    for (const bool Existed : {true, false})
        for (const TCase& Case : Cases) {
            SCOPED_TRACE(std::string(Case.Name) + (Existed ? ", over a file" : ", a new file"));
            TScratchFolder Scratch;
            const std::string Name = Scratch.File("keep.gif");
            if (Existed)
                Put(Name, "old");
            std::string Error;
            {
                // Output lives in this inner block so that its destructor has run before the
                // checks. For "dropped unfinished", whose End does nothing, that destructor is the
                // whole ending.
                TFileOutput Output(Name);
                Output.Open();
                Write(Output, "new");
                // Just the ending is inside the try: an error from Open or from the first Write is
                // not expected and fails the test.
                try {
                    Case.End(Output);
                } catch (const EOutputError& Failure) {
                    Error = Failure.Message();
                }
            }
            EXPECT_EQ(Error, Case.Reason.empty() ? "" : "Cannot write " + Name + ": " + Case.Reason);
            // For a new file the folder must be empty again, holding neither the name nor any
            // temporary file.
            EXPECT_EQ(FolderEntries(Scratch.Path()), Existed ? std::vector<std::string>{"keep.gif"}
                                                             : std::vector<std::string>{});
            if (Existed) {
                EXPECT_EQ(FileText(Name), "old");
            }
        }
}

// A link to a missing target has to work too: Commit then creates the target.
TEST(FileOutput, WritesWhereALinkPointsAndKeepsTheLink)
{
    for (const bool TargetExists : {true, false}) {
        SCOPED_TRACE(TargetExists ? "the target exists" : "a dangling link");
        TScratchFolder Scratch;
        fs::create_directory(Scratch.File("shared"));
        const std::string Target = Scratch.File("shared/anim.gif");
        if (TargetExists)
            Put(Target, "old");
        // The link's text is relative, so it is resolved from the folder of the link and not from
        // the current directory of the test.
        fs::create_symlink("shared/anim.gif", Scratch.File("link.gif"));
        TFileOutput Output(Scratch.File("link.gif"));
        Output.Open();
        Write(Output, "new");
        EXPECT_EQ(fs::exists(Target) ? FileText(Target) : "none", TargetExists ? "old" : "none");
        Output.Commit();
        // Reading the link itself shows that it was not replaced by a regular file, which a plain
        // rename onto its name would do.
        EXPECT_EQ(fs::read_symlink(Scratch.File("link.gif")), "shared/anim.gif");
        EXPECT_EQ(FileText(Target), "new");
        EXPECT_EQ(FolderEntries(Scratch.File("shared")), std::vector<std::string>{"anim.gif"});
    }
}

TEST(FileOutput, RefusesANameThatIsNoRegularFile)
{
    TScratchFolder Scratch;
    const std::string Fifo = Scratch.File("pipe.gif");
    ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
    fs::create_directory(Scratch.File("folder.gif"));
    fs::create_symlink("pipe.gif", Scratch.File("to-pipe.gif"));
    // The link to the pipe must be judged by what it points to. The last name fails because its
    // folder does not exist.
    const std::pair<std::string, std::string> Cases[] = {
        {"pipe.gif", "Not a regular file"},
        {"to-pipe.gif", "Not a regular file"},
        {"folder.gif", "Is a directory"},
        {"missing/out.gif", "No such file or directory"},
    };
    for (const auto& [Name, Reason] : Cases) {
        TFileOutput Output(Scratch.File(Name));
        try {
            // The refusal has to come from Open, before any data is written.
            Output.Open();
            ADD_FAILURE() << Name << ": no error";
        } catch (const EOutputError& Error) {
            EXPECT_EQ(Error.Message(), "Cannot create file " + Scratch.File(Name) + ": " + Reason);
        }
    }
    // A refused name keeps its kind and its contents, and no attempt leaves an extra entry behind.
    EXPECT_TRUE(fs::is_fifo(Fifo));
    EXPECT_TRUE(fs::is_empty(Scratch.File("folder.gif")));
    EXPECT_EQ(FolderEntries(Scratch.Path()), (std::vector<std::string>{"folder.gif", "pipe.gif", "to-pipe.gif"}));
}

}  // namespace
