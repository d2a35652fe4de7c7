#pragma once
// Access to named files, behind a small interface so that tests and the fuzz
// target can serve animations from memory.

#include "Stream.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TFileSystem {
public:
    virtual ~TFileSystem() = default;
    // True for an existing file; a directory does not count.
    virtual bool FileExists(const std::string& FileName) const = 0;
    // Opens for reading; raises EFOpenError when that fails.
    virtual std::unique_ptr<TStream> OpenRead(const std::string& FileName) const = 0;
    // Opens for reading a few bytes here and there across the file (its
    // frame headers, say): without a memory map, whose pages, once touched,
    // would count as the program's memory for as long as the stream is
    // open. Where nothing is mapped, the same as OpenRead.
    virtual std::unique_ptr<TStream> OpenReadDirect(const std::string& FileName) const { return OpenRead(FileName); }
};

// The real disk.
class TDiskFileSystem final : public TFileSystem {
public:
    bool FileExists(const std::string& FileName) const override;
    std::unique_ptr<TStream> OpenRead(const std::string& FileName) const override;
    std::unique_ptr<TStream> OpenReadDirect(const std::string& FileName) const override;
};

// Named byte blocks in memory.
class TMemoryFileSystem final : public TFileSystem {
public:
    void Add(const std::string& FileName, std::vector<uint8_t> Data) { FFiles[FileName] = std::move(Data); }
    bool FileExists(const std::string& FileName) const override;
    std::unique_ptr<TStream> OpenRead(const std::string& FileName) const override;

private:
    std::map<std::string, std::vector<uint8_t>> FFiles;
};

// The file system in use (the disk unless replaced) and its replacement;
// SetFileSystem(nullptr) goes back to the disk. Returns the previous one.
const TFileSystem& CurrentFileSystem();
const TFileSystem* SetFileSystem(const TFileSystem* FileSystem);

bool FileExists(const std::string& FileName);

// Why FileName cannot be opened for reading, in the system's words ("No
// such file or directory", "Is a directory", "Permission denied", "Not a
// regular file"); "" when it opens. Every mode says it in these words.
std::string OpenProblem(const std::string& FileName);

// The file name without drive and folders: what follows the last "/", "\"
// or ":" of a path.
std::string ExtractFileName(const std::string& Path);
