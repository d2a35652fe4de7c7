#pragma once
// Test doubles: a clock moved by hand, animations served from memory, and
// scratch folders.

#include "FileSystem.h"
#include "TickCount.h"

#include <cstdint>
#include <string>
#include <vector>

// Replaces the tick count while it lives.
class TManualClock {
public:
    explicit TManualClock(uint32_t Start = 1000);
    ~TManualClock();
    TManualClock(const TManualClock&) = delete;
    TManualClock& operator=(const TManualClock&) = delete;

    uint32_t Now() const { return FNow; }
    void Set(uint32_t Value) { FNow = Value; }
    void Advance(uint32_t Milliseconds) { FNow += Milliseconds; }

private:
    uint32_t FNow;
    TTickSource FPrevious;
};

// Serves named files from memory while it lives.
class TScopedMemoryFiles {
public:
    TScopedMemoryFiles();
    ~TScopedMemoryFiles();
    TScopedMemoryFiles(const TScopedMemoryFiles&) = delete;
    TScopedMemoryFiles& operator=(const TScopedMemoryFiles&) = delete;

    void Add(const std::string& FileName, std::vector<uint8_t> Data) { FFiles.Add(FileName, std::move(Data)); }

private:
    TMemoryFileSystem FFiles;
    const TFileSystem* FPrevious;
};

// A new empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TScratchFolder {
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::string& Path() const { return FPath; }
    std::string File(const std::string& Name) const { return FPath + "/" + Name; }

private:
    std::string FPath;
};

// What the file Name holds; "" when it cannot be read.
std::string FileText(const std::string& Name);

// The names in Folder (hidden ones too), sorted.
std::vector<std::string> FolderEntries(const std::string& Folder);

// A disk that fills up: while it lives, no file of this process may grow
// past Bytes, and a write beyond fails with "File too large" (EFBIG)
// instead of ending the process.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(uint64_t Bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    uint64_t FSoft;
    void (*FHandler)(int);
};

// The shared corpus of real FLIC files, or "" when it is not there.
std::string CorpusFolder();
