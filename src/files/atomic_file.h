// Output files that appear whole or not at all: written to a temporary file in the target's
// directory, flushed to the disk, then renamed over the target, so no end of the program leaves
// half a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>

namespace frondel {

// A file that cannot be read or written; the message names the file and the reason.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One output file on its way to the disk. Everything that can be found out before the run is
// checked when it is made, so that a typo in a path or a file held by another game loses no
// game; the bytes go to the temporary file as they come.
class OutputFile {
  public:
    // A symbolic link is written through, to the file it points to. Refuses a target that is not
    // a regular file, one that the final rename could not replace, and one that another running
    // FRONDEL is writing. Throws FileError.
    explicit OutputFile(std::string path);
    // Removes the temporary file, unless it was committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Buffered; a failure to write is kept and reported by commit(), so that a full disk does
    // not stop the game.
    void write(std::string_view bytes);

    // Puts the file in place of the target, with the target's permissions. When the target
    // cannot be replaced after all, the file is kept beside it under a new name, and the
    // FileError thrown says where. Throws FileError.
    void commit();

  private:
    void flush();

    std::string path_;    // as given, for the messages
    std::string target_;  // the file the path leads to
    std::string temporary_;
    int fd_ = -1;
    std::string buffer_;
    int writeError_ = 0;  // the first errno of a failed write
};

// Throws FileError.
void writeFileAtomically(const std::string& path, std::string_view contents);

// The names a new file may take, from the first choice on (1, 2, ...); nothing when none is left.
using NameChoice = std::function<std::optional<std::string>(int choice)>;

// Writes `contents` whole into `folder` under the first name of `nameFor` that nothing holds,
// not even a symbolic link: the name is taken by the same step that puts the file there, so two
// programs keeping a file at once both keep theirs. Returns the file's path. Throws FileError.
std::filesystem::path writeNewFile(const std::filesystem::path& folder, const NameChoice& nameFor,
                                   std::string_view contents);

// Removes from one of the program's own folders the temporary files that a FRONDEL killed while
// writing left there: this user's that no running program holds locked.
void removeLeftTemporaryFiles(const std::filesystem::path& folder);

// Which file a path leads to, however it is spelled: through symbolic links, hard links and bind
// mounts alike. A file still to be made is known by its folder and its name.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string name;  // only for a file still to be made
    bool operator<(const FileIdentity& other) const {
        return std::tie(device, inode, name) < std::tie(other.device, other.inode, other.name);
    }
};

FileIdentity fileIdentity(const std::string& path);

// Makes sure `path` can be written later, as OutputFile does, without keeping anything. Throws
// FileError.
void checkWritable(const std::string& path);

}  // namespace frondel
