// Names on disk: what counts as an existing file, and the file name that is
// left when drive and folders are dropped.

#include "FileSystem.h"
#include "FlicWriter.h"
#include "TestDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(FileExistsOnDisk, OnlyNamesOfFilesCountNeverFolders)
{
    const TScratchFolder Folder;
    const std::string File = Folder.File("anim.fli");
    const std::string Empty = Folder.File("empty.fli");
    flic::WriteFile(File, {1, 2, 3});
    flic::WriteFile(Empty, {});
    std::filesystem::create_symlink(File, Folder.File("to-file"));
    std::filesystem::create_symlink(Folder.Path(), Folder.File("to-folder"));
    std::filesystem::create_symlink(Folder.File("gone"), Folder.File("dangling"));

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
    for (const auto& Case : Cases)
        EXPECT_EQ(FileExists(Case.Name), Case.Exists) << '"' << Case.Name << '"';
}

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
