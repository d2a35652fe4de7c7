#include "FileOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The file a name stands for: the name itself, or the end of its chain of
// symbolic links (which need not exist yet). A loop is left as it is, for
// stat to refuse.
fs::path FollowLinks(const std::string& Name)
{
    fs::path Path(Name);
    for (int Depth = 0; Depth < 40; ++Depth) {
        std::error_code Error;
        if (!fs::is_symlink(fs::symlink_status(Path, Error)))
            break;
        const fs::path Link = fs::read_symlink(Path, Error);
        if (Error)
            break;
        Path = Link.is_absolute() ? Link : Path.parent_path() / Link;
    }
    return Path;
}

// Creates a new file named after Target in its folder, as the umask allows
// 0666; returns the descriptor, or -1 with errno set.
int CreateBeside(const fs::path& Target, std::string& Name)
{
    static std::atomic<unsigned> Counter{0};
    const fs::path Folder = Target.has_parent_path() ? Target.parent_path() : fs::path(".");
    // Hidden, and short enough for any name the target can have.
    const std::string Stem = "." + Target.filename().string().substr(0, 200) + "." + std::to_string(getpid()) + ".";
    for (int Try = 0; Try < 100; ++Try) {
        Name = (Folder / (Stem + std::to_string(Counter++))).string();
        const int Descriptor = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (Descriptor >= 0 || errno != EEXIST)
            return Descriptor;
    }
    return -1;
}

}  // namespace

TFileOutput::TFileOutput(std::string FileName, TFlush Flush) : FName(std::move(FileName)), FFlush(Flush) {}

TFileOutput::~TFileOutput()
{
    Discard();
}

void TFileOutput::Open()
{
    const fs::path Target = FollowLinks(FName);
    struct stat Existing {};
    const bool Exists = ::stat(Target.c_str(), &Existing) == 0;
    if (!Exists && errno != ENOENT)
        Fail("Cannot create file", errno);
    if (Exists && S_ISDIR(Existing.st_mode))
        Fail("Cannot create file", EISDIR);
    if (Exists && !S_ISREG(Existing.st_mode))
        throw EOutputError("Cannot create file", FName, "Not a regular file");
    FTarget = Target.string();
    FEnd = 0;
    FDescriptor = CreateBeside(Target, FTemporary);
    if (FDescriptor < 0) {
        FTemporary.clear();
        Fail("Cannot create file", errno);
    }
    // Replacing a file changes its content, not who may read it.
    if (Exists)
        ::fchmod(FDescriptor, Existing.st_mode & 07777);
}

void TFileOutput::Write(const uint8_t* Data, size_t Size)
{
    WriteAt(FEnd, Data, Size);
}

void TFileOutput::WriteAt(uint64_t Offset, const uint8_t* Data, size_t Size)
{
    while (Size > 0) {
        const ssize_t Done = ::pwrite(FDescriptor, Data, Size, off_t(Offset));
        if (Done < 0 && errno == EINTR)
            continue;
        if (Done <= 0)
            Fail("Cannot write", Done < 0 ? errno : EIO);
        Data += Done;
        Size -= size_t(Done);
        Offset += uint64_t(Done);
    }
    FEnd = std::max(FEnd, Offset);
}

void TFileOutput::Commit()
{
    if (FFlush == TFlush::ToDisk && ::fsync(FDescriptor) != 0)
        Fail("Cannot write", errno);
    // Some file systems report a failed write only when the file closes.
    if (::close(std::exchange(FDescriptor, -1)) != 0 && errno != EINTR)
        Fail("Cannot write", errno);
    if (::rename(FTemporary.c_str(), FTarget.c_str()) != 0)
        Fail("Cannot write", errno);
    FTemporary.clear();
}

void TFileOutput::Discard() noexcept
{
    if (FDescriptor >= 0)
        ::close(std::exchange(FDescriptor, -1));
    if (!FTemporary.empty())
        ::unlink(std::exchange(FTemporary, {}).c_str());
}

void TFileOutput::Fail(const char* Doing, int Error)
{
    Discard();
    throw EOutputError(Doing, FName, std::strerror(Error));
}
