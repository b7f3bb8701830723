#pragma once
// How much a folder's disk can still take, read in one place: the swap and
// undo files of the tiled images grow on the disk of the private temporary
// folder, and a canvas is weighed against it as well as against the memory.
#include <QString>
#include <cstdint>
#include <functional>

namespace platform {

// Bytes an ordinary user may still write on the file system that holds
// `path`, a folder or a file (statvfs: blocks available times the fragment
// size); -1 when it cannot be told.
std::int64_t FreeDiskBytes(const QString& path);

// What FreeDiskBytes asks in place of the file system: a host that must not
// fill a disk to show a full one (a test) gives its own figures. An empty
// function asks the file system again.
using TFreeDiskProbe = std::function<std::int64_t(const QString& path)>;
void SetFreeDiskProbe(TFreeDiskProbe probe);

} // namespace platform
