#include "Stream.h"

#include "Exceptions.h"
#include "MappedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int64_t SeekTarget(int64_t Position, int64_t Size, int64_t Offset, TSeekOrigin Origin)
{
    const int64_t Base = Origin == TSeekOrigin::Beginning ? 0 : Origin == TSeekOrigin::Current ? Position : Size;
    int64_t Target = 0;
    if (__builtin_add_overflow(Base, Offset, &Target) || Target < 0)
        throw EReadError();
    return Target;
}

// Linux has no share modes: the file is opened read-only and other programs
// stay free to write it. A file that shrinks while it is read simply meets a
// read error at its new end.
//
// Reads come from a memory map of the file as it was opened (no system call,
// no copy in the kernel); what lies beyond it, and everything once a page of
// the map has been lost to the file shrinking, is read from the file itself.
//
// Only regular files are opened. Opening a named pipe that has no writer
// would wait for one and freeze the program, so the open never waits
// (O_NONBLOCK, cleared again for reading) and anything but a regular file —
// pipe, socket, device — is refused with the open error.
TFileStream::TFileStream(const std::string& FileName, TAccess Access)
{
    FHandle = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (FHandle < 0)
        throw EFOpenError(FileName, std::strerror(errno));
    struct stat Info {};
    const char* Refused = nullptr;
    if (::fstat(FHandle, &Info) != 0)
        Refused = std::strerror(errno);
    else if (S_ISDIR(Info.st_mode))
        Refused = std::strerror(EISDIR);
    else if (!S_ISREG(Info.st_mode))
        Refused = "Not a regular file";
    else if (::fcntl(FHandle, F_SETFL, ::fcntl(FHandle, F_GETFL) & ~O_NONBLOCK) != 0)
        Refused = std::strerror(errno);
    if (Refused) {
        ::close(FHandle);
        throw EFOpenError(FileName, Refused);
    }
    if (Access == TAccess::Direct)
        return;
    auto Map = std::make_unique<TMappedFile>(FHandle, Info.st_size);
    if (Map->Valid())
        FMap = std::move(Map);
}

TFileStream::~TFileStream()
{
    if (FHandle >= 0)
        ::close(FHandle);
}

void TFileStream::ReadBuffer(void* Buffer, int64_t Count)
{
    if (Count < 0)
        throw EReadError();
    auto* Out = static_cast<uint8_t*>(Buffer);
    if (const uint8_t* Mapped = MappedBytes(Count)) {
        if (Count > 0)
            std::memcpy(Out, Mapped, static_cast<size_t>(Count));
        if (FMap->StillHolds(FPosition + Count)) {
            FPosition += Count;
            return;
        }
        FMap.reset();
    }
    int64_t Done = 0;
    while (Done < Count) {
        const ssize_t Got = ::pread(FHandle, Out + Done, static_cast<size_t>(Count - Done), FPosition + Done);
        if (Got < 0 && errno == EINTR)
            continue;
        if (Got <= 0)
            throw EReadError();
        Done += Got;
    }
    FPosition += Count;
}

const uint8_t* TFileStream::MappedBytes(int64_t Count) const
{
    if (!FMap || Count < 0 || FPosition > FMap->Size() || Count > FMap->Size() - FPosition)
        return nullptr;
    return FMap->Data() + FPosition;
}

const uint8_t* TFileStream::ReadInPlace(int64_t Count)
{
    const uint8_t* Data = MappedBytes(Count);
    if (!Data || FMap->Damaged())
        return nullptr;
    FPosition += Count;
    FInPlaceEnd = FPosition;
    return Data;
}

bool TFileStream::InPlaceIntact() const
{
    return !FMap || FMap->StillHolds(FInPlaceEnd);
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    FPosition = SeekTarget(FPosition, Origin == TSeekOrigin::End ? Size() : 0, Offset, Origin);
    return FPosition;
}

int64_t TFileStream::Size() const
{
    struct stat Info {};
    if (::fstat(FHandle, &Info) != 0)
        throw EReadError();
    return Info.st_size;
}

void TMemoryStream::ReadBuffer(void* Buffer, int64_t Count)
{
    if (Count < 0 || FPosition > Size() || Count > Size() - FPosition)
        throw EReadError();
    if (Count > 0)
        std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(Count));
    FPosition += Count;
}

int64_t TMemoryStream::Seek(int64_t Offset, TSeekOrigin Origin)
{
    FPosition = SeekTarget(FPosition, Size(), Offset, Origin);
    return FPosition;
}
