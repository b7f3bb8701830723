#pragma once
// The N3D manager's runs: the manager's tree, pages and boxes worked as a user
// works them, and a garment picture opened from the manager as an N3D document.
#include "inprocess/Harness.h"

#include "app/Shell.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/N3DMappingForm.h"
#include "mapping3d/n3d/core/N3D.h"

#include <QButtonGroup>

#include <QCheckBox>
#include <QImage>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

class N3DCase : public e2e::TProgramTest {
protected:
    QTreeWidget* Tree() const { return N3DMappingForm->TreeView; }
    QPoint RowCentre(QTreeWidgetItem* item) const { return Tree()->visualItemRect(item).center(); }
    // A check box clicked on its box (the widget may be wider than box and text).
    static void ClickBox(QCheckBox* box) {
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    }
    void OpenFromManager(const QString& path) {
        WithModal([] { Click(Find(N3DMappingForm, "sbFile")); },
                  [path](QWidget* dialog) { AnswerFileManager(dialog, path, false); });
    }
    // The tab of a page of the manager clicked.
    static void ChoosePage(QWidget* page) {
        QTabWidget* pages = N3DMappingForm->PageControl;
        QTabBar* bar = pages->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(pages->indexOf(page)).center());
    }
    // The manager shown from the View menu and a plain picture of this size
    // opened from it: the N3D document made of it.
    TN3D& OpenGarment(int width, int height) {
        const QString garment = Scratch("garment.png");
        QImage picture(width, height, QImage::Format_RGB32);
        picture.fill(qRgb(90, 120, 150));
        EXPECT_TRUE(picture.save(garment));
        Menu({"View", "N3D Mapping"});
        EXPECT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
        OpenFromManager(garment);
        EXPECT_TRUE(WaitUntil([this] { return ActiveDesign() && ActiveDesign()->N3D; }, "an N3D document"));
        return *ActiveDesign()->N3D;
    }
    // Set k of the tree clicked.
    void SelectSet(int k) {
        QTreeWidgetItem* piece = Tree()->topLevelItem(2)->child(k);
        ASSERT_NE(piece, nullptr);
        QTest::mouseClick(Tree()->viewport(), Qt::LeftButton, Qt::NoModifier, RowCentre(piece));
    }
    // A grid set on the image with four clicks of the grid-set pen.
    void PlaceGrid(QRect box) {
        Click(Find(N3DMappingForm, "rgGrid2"));
        ASSERT_EQ(N3DMappingForm->rgGrid->checkedId(), 2);
        ASSERT_EQ(ActiveDesign()->N3D->SelectedSet()->EditMode, 1);
        for (QPoint corner : {box.topLeft(), box.bottomLeft(), box.bottomRight(), box.topRight()})
            ClickAt(corner.x(), corner.y());
    }
};
