#include "foundation/ColorPicker.h"

#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

TEST(ColorPicker, PaletteChangeColoursTheCheckedKindOnly) {
    TColorPicker dlg;
    EXPECT_TRUE(dlg.rzrbGrid->isChecked());
    for (int tag = 0; tag < 7; ++tag)
        dlg.SetSwatchColor(tag, QColor(10 * tag, 20, 30));

    dlg.rzrbBlock->setChecked(true);
    for (int tag = 0; tag < 7; ++tag) // switching alone changes nothing
        EXPECT_EQ(dlg.SwatchColor(tag), QColor(10 * tag, 20, 30));

    dlg.RzColorPicker1->SelectColor(Qt::red);
    EXPECT_EQ(dlg.SwatchColor(2), QColor(Qt::red));
    EXPECT_EQ(dlg.plBlock->palette().color(QPalette::Window), QColor(Qt::red));
    for (int tag : {0, 1, 3, 4, 5, 6})
        EXPECT_EQ(dlg.SwatchColor(tag), QColor(10 * tag, 20, 30));

    // A colour outside the grid lands in the custom cell.
    dlg.rzrbOther->setChecked(true);
    dlg.RzColorPicker1->SelectColor(QColor(1, 2, 3));
    const TColorPaletteGrid* grid = dlg.RzColorPicker1;
    EXPECT_EQ(grid->CellColor(grid->CellCount() - 1), QColor(1, 2, 3));
    EXPECT_EQ(dlg.SwatchColor(6), QColor(1, 2, 3));
}

TEST(ColorPicker, ButtonsCloseWithResult) {
    TColorPicker dlg;
    EXPECT_EQ(dlg.windowTitle(), "Color");
    EXPECT_EQ(dlg.rzrbSelect->text(), "Select");
    dlg.btnCancel->click();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    dlg.btnOk->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

} // namespace
