// Motif library files (.mtl: a zip archive, or the old single-file layout) from outside.
#include "FuzzSupport.h"

#include "platform/Paths.h"
#include "tools/motif/core/MotifLibrary.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (4u << 20)) return 0;
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.mtl"));
    TMotifLibrary library;
    library.MotifFolder = platform::JoinPath(fuzzsupport::ScratchDir(), QStringLiteral("motifs"));
    library.LibraryFolder = fuzzsupport::ScratchDir();
    // A small input may not unpack into much.
    library.Limits.entryBytes = 16 << 20;
    library.Limits.totalBytes = 32 << 20;
    library.Limits.entries = 4096;
    library.MergeMotifLibraryFile(path);
    QDir(library.MotifFolder).removeRecursively();
    return 0;
}
