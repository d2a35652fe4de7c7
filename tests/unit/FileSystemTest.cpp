// Names on disk: what counts as an existing file, why a name cannot be
// opened, and the file name that is left when drive and folders are dropped.

#include "DiskFixtures.h"
#include "FileSystem.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Links are judged by what they point to: one to a file counts, one to a folder or to nothing does
// not.
TEST(FileExistsOnDisk, OnlyNamesOfFilesCountNeverFolders)
{
    const TScratchFolder Folder;
    const std::string File = Folder.File("anim.fli");
    const std::string Empty = Folder.File("empty.fli");
    flic::WriteFile(File, {1, 2, 3});
    // A file of no bytes must count as existing, so the size cannot be the test.
    flic::WriteFile(Empty, {});
    std::filesystem::create_symlink(File, Folder.File("to-file"));
    std::filesystem::create_symlink(Folder.Path(), Folder.File("to-folder"));
    // "gone" is never created, so this link leads nowhere.
    std::filesystem::create_symlink(Folder.File("gone"), Folder.File("dangling"));

    // A trailing slash asks for a folder, which is why File + "/" does not exist although File
    // does.
    const struct {
        std::string Name;
        bool Exists;
    } Cases[] = {{File, true},
                 {Empty, true},
                 {Folder.File("to-file"), true},
                 {Folder.Path(), false},
                 {Folder.Path() + "/", false},
                 {Folder.File("to-folder"), false},
                 {Folder.File("dangling"), false},
                 {Folder.File("missing.fli"), false},
                 {File + "/", false},
                 {"", false}};
    // The quotes make the empty name visible in a failure message.
    for (const auto& Case : Cases)
        EXPECT_EQ(FileExists(Case.Name), Case.Exists) << '"' << Case.Name << '"';
}

// The reason every mode gives, in the system's words; names are bytes, so
// one that is no UTF-8 opens as well as any other.
TEST(OpenProblemOnDisk, SaysWhyANameCannotBeOpened)
{
    const TScratchFolder Folder;
    // In UTF-8 the byte E9 starts a sequence of three bytes, but a '.' follows it here, so the
    // name is not valid UTF-8. The '.' also ends the hex escape, being no hex digit.
    const std::string Latin1 = Folder.File("lat\xe9.flc");
    flic::WriteFile(Latin1, {1, 2, 3});
    std::filesystem::create_symlink(Folder.Path(), Folder.File("to-folder"));
    // No one writes to this pipe, so an OpenProblem that waited for a writer would hang the test.
    MakeFifo(Folder.File("pipe.flc"));

    // An empty Problem means that the name can be opened. Latin1 + "/x" uses a regular file as if
    // it were a folder, which has its own reason, apart from a missing name.
    const struct {
        std::string Name;
        const char* Problem;
    } Cases[] = {{Latin1, ""},
                 {Folder.Path(), "Is a directory"},
                 {Folder.File("to-folder"), "Is a directory"},
                 {Folder.File("missing.fli"), "No such file or directory"},
                 {Latin1 + "/x", "Not a directory"},
                 {Folder.File("pipe.flc"), "Not a regular file"},
                 {"", "No such file or directory"}};
    for (const auto& Case : Cases)
        EXPECT_EQ(OpenProblem(Case.Name), Case.Problem) << '"' << Case.Name << '"';
}

// Either kind of slash ends a folder, and a colon ends a drive even with no slash after it. A path
// that ends in a slash leaves an empty name.
TEST(ExtractFileName, DropsDriveAndFolders)
{
    const struct {
        const char* Path;
        const char* Name;
    } Cases[] = {{"/home/user/anims/demo.fli", "demo.fli"},
                 {"C:\\Anims\\demo.flc", "demo.flc"},
                 {"D:demo.fli", "demo.fli"},
                 {"demo.fli", "demo.fli"},
                 {"relative/dir/demo.fli", "demo.fli"},
                 {"/home/user/", ""},
                 {"", ""}};
    for (const auto& Case : Cases)
        EXPECT_EQ(ExtractFileName(Case.Path), Case.Name) << Case.Path;
}

}  // namespace
