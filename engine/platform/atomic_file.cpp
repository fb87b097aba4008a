#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

std::string Reason(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Reason("cannot create", temp);

    std::optional<std::string> failure;
    size_t done = 0;
    while (done < bytes.size() && !failure) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failure = Reason("cannot write", temp);
        else done += static_cast<size_t>(n);
    }
    // Without the flush a crash after the rename could leave an empty file under the old name.
    if (!failure && ::fsync(fd) != 0) failure = Reason("cannot flush", temp);
    if (::close(fd) != 0 && !failure) failure = Reason("cannot close", temp);
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) failure = Reason("cannot rename over", path);
    if (failure) {
        ::unlink(temp.c_str());
        return failure;
    }
    // Flush the folder too, so the rename itself survives a power cut. Not every file system
    // allows it; the data is already safe either way.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace engine
