// Folders and links by the POSIX calls that the desktop and the page's file system both have,
// without the standard library's filesystem, which would weigh on the page's program.
#pragma once

#include <string>
#include <vector>

namespace frondel {

// Makes `folder` and each missing folder above it; empty when it is there, else why not.
std::string makeFolders(const std::string& folder);

// The names in `folder` but "." and ".."; none when it cannot be read.
std::vector<std::string> namesIn(const std::string& folder);

// What lstat says of `path` (a link is not followed): 0 when something is there, else the errno.
int lookUp(const std::string& path);

// Whether `path` is a regular file itself, not a link to one.
bool isPlainFile(const std::string& path);

// `path` from the root, by the current folder when it is relative, with "." and "//" left out
// and each ".." taking the name before it away; no link is followed.
std::string absoluteNormal(const std::string& path);

// Removes the file (or empty folder) at `path`; one that cannot be removed is left.
void removeQuietly(const std::string& path);

}  // namespace frondel
