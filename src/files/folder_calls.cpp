/*
 * Thin wrappers over POSIX calls that keep no state and tell of failure by what they return, not
 * by throwing. Making folders follows symbolic links, while lookUp and isPlainFile judge the link
 * itself. absoluteNormal works on the text of the path and asks the system only for the current
 * folder.
 */
#include "files/folder_calls.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace frondel {

// Calls itself on the folder above until one exists, then makes the missing ones from the top
// down.
std::string makeFolders(const std::string& folder) {
    if (folder.empty()) {
        return std::strerror(EINVAL);
    }
    struct stat status {};
    if (stat(folder.c_str(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? "" : std::strerror(ENOTDIR);
    }
    // The folder above, with the blanks of "a//b/" between the names left out.
    const std::string_view path = folder;
    // In "a//b/" the name ends at 3, the slash before it is at 2 and the parent ends at 0, which
    // gives "a".
    const std::size_t nameEnd = path.find_last_not_of('/');
    const std::size_t slash =
        nameEnd == std::string_view::npos ? nameEnd : path.rfind('/', nameEnd);
    if (slash != std::string_view::npos) {
        const std::size_t parentEnd = path.find_last_not_of('/', slash);
        // Nothing but slashes before the name means the parent is the root.
        if (parentEnd != std::string_view::npos) {
            if (std::string why = makeFolders(folder.substr(0, parentEnd + 1)); !why.empty()) {
                return why;
            }
        }
    }
    if (mkdir(folder.c_str(), 0777) == 0) {
        return "";
    }
    // Another program may have made it meanwhile.
    const int reason = errno;
    // The reason is saved first because stat may overwrite errno.
    const bool made =
        reason == EEXIST && stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    return made ? "" : std::strerror(reason);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* const listing = opendir(folder.c_str());
    if (listing == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(listing)) {
        // The view points into the entry, which the next readdir may reuse; emplace_back makes the
        // copy.
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    closedir(listing);
    return names;
}

int lookUp(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? 0 : errno;
}

bool isPlainFile(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

std::string absoluteNormal(const std::string& path) {
    std::string whole = path;
    if (!path.starts_with('/')) {
        // If getcwd fails, the path stays relative and is only tidied.
        std::array<char, PATH_MAX> current{};
        if (getcwd(current.data(), current.size()) != nullptr) {
            whole = std::string(current.data()) + "/" + path;
        }
    }
    std::vector<std::string_view> names;
    // These views point into `whole`, which must not change until the result is joined.
    std::string_view rest = whole;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('/'), rest.size());
        const std::string_view name = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // A relative "../../a" keeps both of its "..", as there is no name to take away; "/../a"
        // becomes "/a", since nothing lies above the root.
        if (name == ".." && !names.empty() && names.back() != "..") {
            names.pop_back();
        } else if (!name.empty() && name != "." && !(name == ".." && whole.starts_with('/'))) {
            names.push_back(name);
        }
    }
    std::string normal = whole.starts_with('/') ? "/" : "";
    for (std::size_t i = 0; i < names.size(); ++i) {
        normal.append(i > 0 ? "/" : "").append(names[i]);
    }
    return normal.empty() ? "." : normal;
}

void removeQuietly(const std::string& path) {
    // A failed removal can change errno, so a caller must save an earlier one first.
    static_cast<void>(std::remove(path.c_str()));
}

}  // namespace frondel
