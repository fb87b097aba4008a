#include "engine/platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine {
namespace {

WriteFailure Reason(const char* what, const std::string& path) {
    int error = errno;
    return {error, std::string(what) + " " + path + ": " + std::strerror(error)};
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}
std::string NameOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Earlier versions wrote one fixed temporary name; it is as stale as the numbered ones.
bool IsTemporaryOf(const std::string& entry, const std::string& name) {
    const std::string base = name + ".tmp";
    return entry == base || entry.rfind(base + "-", 0) == 0;
}

}  // namespace

std::optional<WriteFailure> WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    // O_EXCL and O_NOFOLLOW: a file (or a link) already at the name is never written through.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Reason("cannot create", temp);
    // Held until the file is renamed or removed, so a second copy starting now leaves it alone.
    ::flock(fd, LOCK_EX | LOCK_NB);

    std::optional<WriteFailure> failure;
    size_t done = 0;
    while (done < bytes.size() && !failure) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = Reason("cannot write", temp);
        else if (n == 0) failure = WriteFailure{EIO, "cannot write " + temp + ": nothing was written"};
        else done += static_cast<size_t>(n);
    }
    // Without the flush a crash after the rename could leave an empty file under the old name.
    if (!failure && ::fsync(fd) != 0) failure = Reason("cannot flush", temp);
    if (!failure && std::rename(temp.c_str(), path.c_str()) != 0) failure = Reason("cannot rename over", path);
    if (failure) ::unlink(temp.c_str());
    if (::close(fd) != 0 && !failure) failure = Reason("cannot close", path);
    if (failure) return failure;
    // Flush the folder too, so the rename itself survives a power cut. Not every file system
    // allows it; the data is already safe either way.
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

int RemoveStaleTemporaryFiles(const std::string& path) {
    const std::string folder = FolderOf(path), name = NameOf(path);
    std::vector<std::string> found;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (IsTemporaryOf(entry->d_name, name)) found.push_back(entry->d_name);
        ::closedir(dir);
    }
    int removed = 0;
    for (const std::string& entry : found) {
        const std::string full = folder + "/" + entry;
        struct stat st {};
        if (::lstat(full.c_str(), &st) != 0) continue;
        if (!S_ISREG(st.st_mode)) {
            // A link or anything else at a temporary name was never ours to write: only the
            // name goes, never what it points to.
            if (!S_ISDIR(st.st_mode) && ::unlink(full.c_str()) == 0) ++removed;
            continue;
        }
        int fd = ::open(full.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        // A running copy holds its temporary locked while it writes.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(full.c_str()) == 0) ++removed;
        ::close(fd);
    }
    return removed;
}

std::string DescribeWriteError(int error) {
    switch (error) {
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return "disk full";
        case EROFS:
            return "the storage is read-only";
        case EACCES:
        case EPERM:
            return "no permission to write the data folder";
        case ENOENT:
        case ENOTDIR:
            return "the data folder is missing";
        case EIO:
            return "the storage reported an error";
        default:
            return std::strerror(error);
    }
}

}  // namespace engine
