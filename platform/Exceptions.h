#pragma once
// The platform's exceptions. Their messages are the texts the user sees in
// the application's error report, so they are kept exactly as written here.

#include <exception>
#include <string>
#include <utility>

class Exception : public std::exception {
public:
    explicit Exception(std::string Message) : FMessage(std::move(Message)) {}
    const char* what() const noexcept override { return FMessage.c_str(); }
    const std::string& Message() const noexcept { return FMessage; }

private:
    std::string FMessage;
};

// File layer.
// The message names the file; Reason says why in the system's words ("No
// such file or directory", "Is a directory", "Permission denied"), for
// reports that give both.
class EFOpenError : public Exception {
public:
    EFOpenError(const std::string& FileName, std::string Reason)
        : Exception("Cannot open file " + FileName), FReason(std::move(Reason))
    {
    }
    const std::string& Reason() const noexcept { return FReason; }

private:
    std::string FReason;
};

class EReadError : public Exception {
public:
    EReadError() : Exception("Stream read error") {}
};

// Text conversion.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// A request the machine cannot satisfy (a picture too large to allocate).
class EOutOfMemory : public Exception {
public:
    using Exception::Exception;
};

// A programming error that must be reported rather than crash.
class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};
