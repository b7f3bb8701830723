#pragma once
// Why a picture file that a reader recognised was still refused, so the user
// learns what to change rather than only that the file could not be read.
#include "image/SelvanBitmap.h"

#include <QString>
#include <cstdint>

enum class TPictureRefusal : std::uint8_t {
    None,          // unreadable, or no more is known
    PsdLab,        // a Photoshop file in Lab colour
    PsdMultichannel,
    PsdFloat,      // a Photoshop file of 32-bit float channels
    SizeBeyondFile,  // a header claiming more pixels than the file's bytes can hold
    PostScript,    // an EPS or other PostScript file, which the program does not run
    PixelsBeyondLimit,  // a picture of more pixels than the picture library reads
};

// The file information of TSelvanBitmap::GetFileInfo, with the reason when
// the file is refused (None when it was read or nothing more is known).
bool ReadPictureInfo(const QString& fileName, TFileInfo& info, TPictureRefusal& refusal);

// The message naming the refusal (language table section [PictureFile]);
// empty for None.
QString PictureRefusalText(TPictureRefusal refusal, const QString& fileName);
