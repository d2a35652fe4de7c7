#pragma once
// Disk helpers shared by the tests of the file layer: a count of this
// process's open descriptors, to see that a file was closed again, and names
// that exist but cannot be opened whoever runs the tests.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

inline int OpenFileCount()
{
    int Count = 0;
    for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++Count;
    return Count;
}

// A Unix socket bound at Path. The name is there and is no directory, yet
// open() refuses it even for root, for whom file permissions block nothing.
inline void MakeSocketFile(const std::string& Path)
{
    sockaddr_un Address{};
    Address.sun_family = AF_UNIX;
    if (Path.size() >= sizeof Address.sun_path)
        throw std::runtime_error("socket path too long: " + Path);
    Path.copy(Address.sun_path, Path.size());
    const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool Bound = Socket >= 0 && ::bind(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address) == 0;
    if (Socket >= 0)
        ::close(Socket);
    if (!Bound)
        throw std::runtime_error("cannot bind a socket at " + Path);
}

// A named pipe: opening it for reading waits for a writer unless the opener
// takes care not to.
inline void MakeFifo(const std::string& Path)
{
    if (::mkfifo(Path.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make a named pipe at " + Path);
}
