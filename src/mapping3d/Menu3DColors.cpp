// The 3D tool's grid colours: the Color button's dialog gives each drawn
// element of the grids its colour.
#include "mapping3d/Menu3DForm.h"

#include "colour/ColorRefQt.h"
#include "controls/SvLayerImage.h"
#include "foundation/ColorPicker.h"
#include "image/window/MainImageForm.h"

void TMenu3DForm::SelectColor() {
    TColorPicker picker(this);
    picker.setObjectName("ColorPicker3D");
    // Beside the tool window, its top a little below the window's.
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    picker.adjustSize();
    picker.move(corner.x() - picker.width(), corner.y() + 46);
    for (int element = 0; element < 7; ++element)
        picker.SetSwatchColor(element, FromColorRef(GridPens[std::size_t(ColorIndex[std::size_t(element)])]));
    if (picker.exec() == QDialog::Accepted)
        // Elements sharing an entry: the later element's colour wins.
        for (int element = 0; element < 7; ++element) {
            const QColor c = picker.SwatchColor(element);
            GridPens[std::size_t(ColorIndex[std::size_t(element)])] =
                std::uint32_t(c.red()) | std::uint32_t(c.green()) << 8 | std::uint32_t(c.blue()) << 16;
        }
    InvalidateView();
}
