// The engine's DXF import: the drawing read into the current layer's objects.
#include "vector/core/edit/VecDraw.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/Fonts.h"
#include "image/SelvanFileHeader.h"
#include "vector/core/dxf/DxfReader.h"
#include "vector/core/objects/NVector.h"

#include <QFont>

// The objects go to `list` when the caller gives one, else into the current vector's own list;
// with neither, nothing is read. Returns 0 once read and ERR_FILE_READ otherwise; the palette
// plays no part.
std::uint32_t TVecFiles::LoadExternalVector(const QString& fileName, const TPalette*, TVecDataList* list,
                                           const SelvanFileHeader& header, QString* why, QString* leftOut,
                                           TDxfFit* fit) {
    LOG_SCOPE("");
    TNVector* current = engine_.CurrentNVector();
    TVecDataList* target = list ? list : current ? &current->ObjectList : nullptr;
    if (!target) {
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        return ERR_FILE_READ;
    }
    TDxfReading how;
    how.windowNumber = engine_.ActiveWindowNumber();
    how.canvasWidth = header.Width;
    how.faceName = AppFont ? AppFont->family() : QFont().family();
    // A header without a positive resolution leaves `how.dpi` as TDxfReading sets it.
    if (header.Resolution > 0) how.dpi = header.Resolution;
    TDxfRefusal refusal = TDxfRefusal::None;
    TDxfLeftOut notDrawn;
    if (!ReadDxfFile(fileName, how, *target, &refusal, &notDrawn, fit)) {
        // `why` is written only when the reader refuses the drawing and `leftOut` only after a
        // successful read; either may be null.
        if (why) *why = DxfRefusalText(refusal, fileName);
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        return ERR_FILE_READ;
    }
    if (leftOut) *leftOut = DxfLeftOutText(notDrawn, fileName);
    return 0;
}
