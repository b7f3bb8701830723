#pragma once
// Whether two paths lead to one file on disk.
#include <QString>

namespace platform {

// True when both paths exist and are the same file: the same device and
// inode, so a link to it, a path through "." or "..", a hard link or
// another letter case on a folder that ignores case count as that file.
bool IsSameFile(const QString& a, const QString& b);

} // namespace platform
