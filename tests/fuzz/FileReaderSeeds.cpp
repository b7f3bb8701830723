// Seeds of the readers that take a file where another target takes the same
// bytes from memory: those targets' seeds and findings, after the leading
// bytes each file reader's target takes as its parameters.
#include "FuzzSeedWriting.h"

namespace seedwriting {

void FileReaderSeeds() {
    CopySeeds("dxf", "dxf_file");
    for (const char kind : {char(0), char(4)}) CopySeeds("style_cache", "style_cache_file", QByteArray(1, kind));
    for (const char keep : {char(0), char(1)}) CopySeeds("region_file", "region_load", QByteArray(1, keep));
    CopySeeds("ini", "single_ini_values");
    Seed("single_ini_values", QStringLiteral("start-values.ini"),
         "[Font]\r\nName=DejaVu Sans\r\n[CanvasInfor]\r\nDPI=300\r\n[MainImage]\r\nSize=2\r\n[Starter]\r\nParts=0\r\n");
    Seed("single_ini_values", QStringLiteral("out-of-range.ini"),
         "[CanvasInfor]\nDPI=-70000\n[Starter]\nParts=yes\n[Font]\nName=\n");
}

} // namespace seedwriting
