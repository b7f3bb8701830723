/*
 * Keeps a design window's style headers in a child object, made on first request, and creates new
 * design windows sized for a style.
 */
#include "style/DesignStyleHeaders.h"

#include "foundation/core/CanvasInfor.h"
#include "image/window/MainImageForm.h"

std::vector<stylefile::TStyleDataFileHeader>& StyleHeadersOf(QObject& design) {
    // Only direct children count, so a record held by a nested object is not mistaken for this
    // window's own.
    auto* list = design.findChild<TDesignStyleHeaders*>(QString(), Qt::FindDirectChildrenOnly);
    if (!list)
        list = new TDesignStyleHeaders(&design);
    return list->Headers;
}

TMainImageForm* NewStyleDesign(std::int32_t width, std::int32_t height) {
    TCanvasInfor canvas;
    canvas.SizeType = 5;
    canvas.DPI = 160;
    canvas.Width = width;
    canvas.Height = height;
    return TMainImageForm::Create([&canvas](TMainImageForm& form) { return form.InitFormWithImage(&canvas, 24, 0); });
}
