#include "foundation/DialogForm.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <vector>
#include <gtest/gtest.h>

namespace {

TEST(DialogForm, JpegPanelEnablesLevelForCompressedKinds) {
    TDialogForm form;
    ASSERT_EQ(form.cbComKind->count(), 3);
    EXPECT_EQ(form.cbComKind->currentIndex(), 0);
    EXPECT_EQ(form.cbComKind->currentText(), "Low (Best Quality)");
    EXPECT_FALSE(form.spQFactor->isEnabled());
    EXPECT_FALSE(form.lbQFactor->isEnabled());
    form.cbComKind->setCurrentIndex(1);
    EXPECT_TRUE(form.spQFactor->isEnabled());
    EXPECT_EQ(form.spQFactor->value(), 3);
    form.cbComKind->setCurrentIndex(0);
    EXPECT_FALSE(form.spQFactor->isEnabled());
}

TEST(DialogForm, NameInputModes) {
    TDialogForm form;
    form.InitNameInput(7, "Layer 3", 1);
    EXPECT_EQ(form.EditCopy->text(), "Layer 3");
    EXPECT_EQ(form.TntEditCopy->text(), "Layer 3");
    EXPECT_EQ(form.spSrc->maximum(), 7);

    TDialogForm exchange;
    exchange.ShowPanel(exchange.PanelExchange);
    exchange.InitNameInput(5, "ignored", 2);
    EXPECT_EQ(exchange.EditCopy->text(), "Noname");
    EXPECT_EQ(exchange.spDst->maximum(), 5);
    exchange.show();
    QApplication::processEvents();
    exchange.activateWindow();
    exchange.FormShow();
    EXPECT_TRUE(exchange.spSrc->hasFocus() || exchange.focusWidget() == exchange.spSrc
                || exchange.spSrc->isAncestorOf(exchange.focusWidget()));
}

TEST(DialogForm, TextInputSetsCaptionAndLabel) {
    TDialogForm form;
    form.setWindowTitle("Earlier");
    form.InitTextInput("Insert", "Name of the row");
    EXPECT_EQ(form.windowTitle(), "Insert");
    EXPECT_EQ(form.InputLabel->text(), "Name of the row");
    // Shown, the text input takes the focus.
    form.show();
    QApplication::processEvents();
    form.activateWindow();
    form.FormShow();
    EXPECT_TRUE(form.InputEdit->hasFocus() || form.focusWidget() == form.InputEdit);
}

// Each question shows its own panel alone, every control of it inside the form.
TEST(DialogForm, EachPanelShowsAloneAndWhole) {
    TDialogForm form;
    form.show();
    const std::vector<QWidget*> panels{form.PanelJPEG, form.PanelCopy, form.PanelExchange, form.InputPanel};
    for (QWidget* shown : panels) {
        form.ShowPanel(shown);
        for (QWidget* panel : panels)
            EXPECT_EQ(panel->isVisibleTo(&form), panel == shown) << panel->objectName().toStdString();
        for (const QWidget* child : shown->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect placed(child->mapTo(&form, QPoint(0, 0)), child->size());
            EXPECT_TRUE(form.rect().contains(placed)) << child->objectName().toStdString();
            if (const auto* label = qobject_cast<const QLabel*>(child)) {
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                    << label->objectName().toStdString();
            }
        }
    }
}

} // namespace
