/*
 * Sends the program's file reads through one replaceable file system. The free functions ask
 * CurrentFileSystem on each call, so a replacement takes effect from the next call on. The
 * replacement is a borrowed pointer: whoever sets it must keep it alive until another one is set.
 */
#include "FileSystem.h"

#include "Exceptions.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

// Returns a reference to the pointer, so SetFileSystem can assign through it. Null stands for the
// disk.
const TFileSystem*& Installed()
{
    static const TFileSystem* Current = nullptr;
    return Current;
}

}  // namespace

bool TDiskFileSystem::FileExists(const std::string& FileName) const
{
    struct stat Info {};
    return !FileName.empty() && ::stat(FileName.c_str(), &Info) == 0 && !S_ISDIR(Info.st_mode);
}

std::unique_ptr<TStream> TDiskFileSystem::OpenRead(const std::string& FileName) const
{
    return std::make_unique<TFileStream>(FileName);
}

std::unique_ptr<TStream> TDiskFileSystem::OpenReadDirect(const std::string& FileName) const
{
    return std::make_unique<TFileStream>(FileName, TFileStream::TAccess::Direct);
}

bool TMemoryFileSystem::FileExists(const std::string& FileName) const
{
    return FFiles.count(FileName) != 0;
}

std::unique_ptr<TStream> TMemoryFileSystem::OpenRead(const std::string& FileName) const
{
    const auto Found = FFiles.find(FileName);
    if (Found == FFiles.end())
        throw EFOpenError(FileName, std::strerror(ENOENT));
    return std::make_unique<TMemoryStream>(Found->second);
}

const TFileSystem& CurrentFileSystem()
{
    static const TDiskFileSystem Disk;
    return Installed() ? *Installed() : Disk;
}

const TFileSystem* SetFileSystem(const TFileSystem* FileSystem)
{
    const TFileSystem* Previous = Installed();
    Installed() = FileSystem;
    return Previous;
}

bool FileExists(const std::string& FileName)
{
    return CurrentFileSystem().FileExists(FileName);
}

std::string OpenProblem(const std::string& FileName)
{
    try {
        // The stream is dropped at once, since only a failing open matters here; exceptions other
        // than EFOpenError pass through to the caller.
        CurrentFileSystem().OpenRead(FileName);
    } catch (const EFOpenError& Error) {
        return Error.Reason();
    }
    return {};
}

std::string ExtractFileName(const std::string& Path)
{
    // With no separator the whole path is the name; a path that ends in a separator gives "".
    const auto Last = Path.find_last_of("/\\:");
    return Last == std::string::npos ? Path : Path.substr(Last + 1);
}
