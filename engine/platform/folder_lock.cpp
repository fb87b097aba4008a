#include "engine/platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

void FolderLock::Take(const std::string& folder) {
    Release();
    if (folder.empty()) return;
    const std::string path = folder + "/" + kFileName;
    // Never through a link: the lock file is ours, and nothing is written to it.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return;
    // flock, not fcntl: its lock belongs to this open file, so a second holder in the same process
    // is refused too, and closing another descriptor of the file does not drop it.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        busy_ = errno == EWOULDBLOCK;
        ::close(fd);
        return;
    }
    fd_ = fd;
}

void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    busy_ = false;
}

}  // namespace engine
