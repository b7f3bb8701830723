// Motif library files (.mtl: a zip archive, or the old single-file layout)
// from outside, merged with the program's own limits.
#include "FuzzSupport.h"

#include "platform/Paths.h"
#include "tools/motif/core/MotifLibrary.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A megabyte of deflated entries unpacks into at most 128 MiB (the free
    // allowance, more than 100 times a megabyte), and only as motifs of
    // designs that large.
    if (size > (1u << 20)) return 0;
    fuzzsupport::Start();
    const QString path = fuzzsupport::InputFile(data, size, QStringLiteral("input.mtl"));
    TMotifLibrary library;
    library.MotifFolder = platform::JoinPath(fuzzsupport::ScratchDir(), QStringLiteral("motifs"));
    library.LibraryFolder = fuzzsupport::ScratchDir();
    library.MergeMotifLibraryFile(path);
    QDir(library.MotifFolder).removeRecursively();
    return 0;
}
