#pragma once
// Where the bytes of an exported file go. The file appears, or replaces
// the one of its name, only when it is complete: until Commit whatever was
// there before stays as it was, and Discard, a failed write or a failed
// Commit leave it so.

#include "Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

// A file that cannot be created or written: "Cannot write NAME: reason",
// with the system's reason on its own for messages that name the file
// otherwise.
class EOutputError : public Exception {
public:
    EOutputError(const std::string& Doing, const std::string& Name, std::string Reason)
        : Exception(Doing + " " + Name + ": " + Reason), FReason(std::move(Reason))
    {
    }
    const std::string& Reason() const noexcept { return FReason; }

private:
    std::string FReason;
};

class TByteOutput {
public:
    virtual ~TByteOutput() = default;
    // Makes ready to write; raises an EOutputError when it cannot (a name
    // that is no regular file is refused).
    virtual void Open() = 0;
    // Writes all of Data or raises an EOutputError.
    virtual void Write(const uint8_t* Data, size_t Size) = 0;
    // Puts the bytes written in place of the file; raises an EOutputError
    // when that fails, and the file is then left as it was.
    virtual void Commit() = 0;
    // Drops what was written; raises nothing.
    virtual void Discard() noexcept = 0;
};
