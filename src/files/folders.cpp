#include "files/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "files/messages.h"
#include "files/small_file.h"

namespace frondel {

namespace {

constexpr const char* gameFolder = "frondel";

std::filesystem::path home() {
    if (const char* value = std::getenv("HOME"); value != nullptr && *value == '/') {
        return value;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return "/";
}

// Relative paths in these variables are to be ignored, as if unset.
std::optional<std::filesystem::path> absoluteVariable(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value != '/') {
        return std::nullopt;
    }
    return value;
}

std::filesystem::path base(const char* variable, const char* underHome) {
    return absoluteVariable(variable).value_or(home() / underHome);
}

// user-dirs.dirs holds lines such as XDG_PICTURES_DIR="$HOME/Pictures"; only that form, a path
// in quotes that starts with $HOME/ or /, is taken. A file that cannot be read is told (a run
// asks for the folder once).
std::optional<std::filesystem::path> picturesFromUserDirs() {
    // The desktop's file is a few lines; anything far larger is not it.
    constexpr std::size_t maxUserDirsBytes = std::size_t{64} * 1024;
    const std::filesystem::path path = base("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs";
    const SmallFile file = readSmallFile(path, maxUserDirsBytes);
    const auto tell = [&](const std::string& what) {
        complain("cannot read " + path.string() + ": " + what +
                 "; the pictures folder is taken to be " + (home() / "Pictures").string());
    };
    if (!file.problem.empty()) {
        tell(file.problem);
        return std::nullopt;
    }
    constexpr std::string_view key = "XDG_PICTURES_DIR=\"";
    std::string_view rest = file.text;
    while (!rest.empty()) {
        const std::size_t lineEnd = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
        if (!line.starts_with(key) || !line.ends_with('"')) {
            continue;
        }
        std::string value(line.substr(key.size(), line.size() - key.size() - 1));
        if (value.find('\0') != std::string::npos) {
            tell("a NUL character in XDG_PICTURES_DIR");
            return std::nullopt;
        }
        if (value.starts_with("$HOME/")) {
            return home() / value.substr(6);
        }
        if (value.starts_with('/')) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

std::filesystem::path configFolder() {
    return base("XDG_CONFIG_HOME", ".config") / gameFolder;
}

std::filesystem::path dataFolder() {
    return base("XDG_DATA_HOME", ".local/share") / gameFolder;
}

std::filesystem::path stateFolder() {
    return base("XDG_STATE_HOME", ".local/state") / gameFolder;
}

std::filesystem::path picturesFolder() {
    if (const auto variable = absoluteVariable("XDG_PICTURES_DIR")) {
        return *variable / gameFolder;
    }
    return picturesFromUserDirs().value_or(home() / "Pictures") / gameFolder;
}

}  // namespace frondel
