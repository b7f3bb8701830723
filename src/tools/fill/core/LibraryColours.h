#pragma once
// A library pattern brought into a 256-colour design: its colours are added
// after the design's used ones and its pixels renumbered to them; index 0
// stays 0, the pattern's see-through background.
class TPalette;
class TUnionBitmap;

enum class TColourMerge { Merged, NoRoom, Failed };

// `pattern` (8 bits, in `library`'s colours) renumbered into `design`, whose
// entries after its used ones take the library's entries 0 .. its used count.
// NoRoom (nothing changed) when the two used counts reach 250 together;
// Failed when the pattern's rows cannot be read.
TColourMerge MergeLibraryColours(TPalette& design, const TPalette& library, TUnionBitmap& pattern);
