#pragma once
// Steps the 3D grid-mapping cases share: the tool started on the garment
// picture, the Grid item's Create step, and a fabric picture added through
// the Fabric item's dialog (its folder shown, the file double-clicked) and
// given to the first group.
#include "CanvasCase.h"

#include "image/window/MainImageForm.h"
#include "mapping3d/Fabric3DForm.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/core/Data3D.h"

#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <QPushButton>

namespace e2e {

class TGrid3DCase : public TCanvasCase {
protected:
    // The tool on the garment picture, no main item chosen yet.
    TMenu3DForm* StartTool() {
        StartWith(e2edesign::TFixture::Pattern, "garment.tfc");
        ClickPalette("sb3D");
        return static_cast<TMenu3DForm*>(WaitForShown("Menu3DForm"));
    }
    // The Grid item shown (chosen again when another item is).
    void GridItem(TMenu3DForm* tool) {
        if (!tool->sbMGrid->isChecked()) Click(tool->sbMGrid);
    }
    // The Grid item's Create step: the next two presses make a grid.
    void CreateStep(TMenu3DForm* tool) {
        GridItem(tool);
        Click(tool->sbGDCreate);
    }
    // A grid from the box of two presses, in the Create step.
    void BoxGrid(TMenu3DForm* tool, QPoint from, QPoint to) {
        CreateStep(tool);
        ClickAt(from.x(), from.y());
        Move((from.x() + to.x()) / 2, (from.y() + to.y()) / 2);
        ClickAt(to.x(), to.y());
    }
    // The Fabric item's dialog, shown.
    TFabric3DForm* FabricItem(TMenu3DForm* tool) {
        if (!tool->sbMFabric->isChecked()) Click(tool->sbMFabric);
        return static_cast<TFabric3DForm*>(WaitForShown("Fabric3DForm"));
    }
    void DoubleClickItem(QListWidget* list, int row) {
        QListWidgetItem* item = list->item(row);
        ASSERT_NE(item, nullptr);
        list->scrollToItem(item);
        // An icon view lays its items out on a timer: the click waits for the place.
        ASSERT_TRUE(WaitUntil([&] { return !list->visualItemRect(item).isEmpty(); }, "the item laid out"));
        const QRect rect = list->visualItemRect(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
    // The tool started, a grid laid and the Fabric item's dialog showing
    // `folder`'s files of list entry `filter` (0 256-colour designs, 5 PNG).
    TFabric3DForm* FabricDialogOn(const QString& folder, int filter) {
        TMenu3DForm* tool = StartTool();
        EXPECT_NE(tool, nullptr);
        if (!tool) return nullptr;
        BoxGrid(tool, {40, 40}, {240, 140});
        TFabric3DForm* dialog = FabricItem(tool);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        dialog->SetFolder(folder);
        dialog->FilterComboBox->setCurrentIndex(filter);
        return dialog;
    }
    // The picture at `path` (a PNG) added as the next fabric and given to the
    // first group, in the Fabric item's dialog, which stays shown.
    TFabric3DForm* AddFabric(TMenu3DForm* tool, const QString& path) {
        TFabric3DForm* dialog = FabricItem(tool);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        const QFileInfo file(path);
        dialog->SetFolder(file.absolutePath());
        dialog->FilterComboBox->setCurrentIndex(5);  // PNG
        const int row = int(dialog->FileList.indexOf(file.fileName()));
        EXPECT_GE(row, 0) << file.fileName().toStdString();
        TData3D& data = *ActiveDesign()->Data3D;
        const std::size_t before = data.FabricList.size();
        DoubleClickItem(dialog->lvView, row);
        EXPECT_TRUE(WaitUntil([&] { return data.FabricList.size() == before + 1; }, "the fabric added"));
        dialog->cbFabric[0]->setCurrentIndex(int(data.FabricList.size()));
        return dialog;
    }
};

} // namespace e2e
