// The path colour button: the colour the selection's edit marks are drawn
// in, chosen in the colour dialog.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "vector/VectorServices.h"

#include <QColorDialog>

void TVectorForm::sbPathColorClick() {
    LOG_SCOPE("");
    ToolGroup = 1;
    ToolCode = vtPathColor;
    TVecDraw* engine = Engine();
    if (engine) engine->ExitMerge();
    TNVector* layer = NVector();
    if (!layer) return;
    const platform::COLORREF mark = layer->MarkColour;
    const QColor start(int(mark & 0xFF), int((mark >> 8) & 0xFF), int((mark >> 16) & 0xFF));
    const QColor chosen = QColorDialog::getColor(start, this, T(206, "Path colour"));
    // The layer may have gone with its window while the dialog was open.
    if (chosen.isValid() && (layer = NVector()))
        layer->MarkColour = platform::COLORREF(chosen.red()) | (platform::COLORREF(chosen.green()) << 8) |
                            (platform::COLORREF(chosen.blue()) << 16);
    RepaintDesign();
}
