// One of the program's data folders held exclusively, by an advisory lock on the folder itself:
// the files in it are replaced by a rename, so a lock on a file would not outlive a write.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace frondel {

class FolderLock {
  public:
    // Waits up to `wait` for another FRONDEL that holds it; throws FileError, naming `what` is
    // being written, when it still does. A file system that has no locks to give (ENOLCK over
    // NFS) leaves the folder to be written without one.
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds wait,
               const std::string& what);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    int fd_;
};

}  // namespace frondel
