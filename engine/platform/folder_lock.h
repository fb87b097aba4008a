// Holding a folder for one running copy of the program: an advisory lock on a lock file inside
// it, held until the lock is released or the program ends (the system drops it even on a kill).
// It keeps nothing out by itself; those who write in the folder ask it first.
#pragma once
#include <string>

namespace engine {

class FolderLock {
public:
    // The lock file's name inside the folder.
    static constexpr const char* kFileName = "trivium.lock";

    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { Release(); }

    // Tries once, without waiting. Busy when another holder has it; when the lock file cannot be
    // made at all (a read-only or missing folder) the lock is not held and not busy, so the
    // writes themselves fail and say why.
    void Take(const std::string& folder);
    void Release();
    bool held() const { return fd_ >= 0; }
    // True when another running copy (or another holder in this one) has the folder.
    bool busy() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

}  // namespace engine
