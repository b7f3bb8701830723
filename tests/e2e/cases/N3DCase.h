#pragma once
// The N3D manager's runs: the manager's tree, pages and boxes worked as a user
// works them, and a garment picture opened from the manager as an N3D document.
#include "inprocess/Harness.h"

#include "app/Shell.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/N3DMappingForm.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/N3D.h"

#include <QApplication>
#include <QButtonGroup>
#include <QPushButton>
#include <QDragEnterEvent>
#include <QListWidget>
#include <QMimeData>
#include <memory>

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
    // The pattern manager's Read: a file read into a new pattern group.
    void ReadPattern(const QString& path) {
        WithModal([] { Click(N3DPatternForm->sbNewGroup); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    }
    // Pattern item `group` dragged from the pattern list and dropped on grid item `grid`.
    void DropPatternOnGrid(int group, int grid) {
        QListWidget* patterns = N3DPatternForm->lvPattern;
        QListWidget* grids = N3DPatternForm->lvGrid;
        ASSERT_LT(group, patterns->count());
        ASSERT_LT(grid, grids->count());
        patterns->setCurrentRow(group);
        std::unique_ptr<QMimeData> data(patterns->model()->mimeData({patterns->model()->index(group, 0)}));
        ASSERT_TRUE(data);
        ASSERT_TRUE(WaitUntil([&] { return !grids->visualItemRect(grids->item(grid)).isEmpty(); }, "the grid item laid out"));
        const QPointF at = grids->visualItemRect(grids->item(grid)).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grids->viewport(), &enter);
        ASSERT_TRUE(enter.isAccepted()) << "the grid list refused the pattern " << qPrintable(data->formats().join(","));
        QDragMoveEvent move(at.toPoint(), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grids->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grids->viewport(), &drop);
    }
    // A garment picture of `picture` with one piece, its grid placed over
    // `grid` and its region filled; the pattern page and its manager shown.
    T3CP& GarmentWithGrid(QSize picture, QRect grid) {
        TN3D& doc = OpenGarment(picture.width(), picture.height());
        SelectSet(0);
        T3CP& set = *doc.Sets[0];
        PlaceGrid(grid);
        Click(Find(N3DMappingForm, "rgGrid1"));
        EXPECT_TRUE(WaitForTool(toolFill));
        ClickAt(grid.center().x(), grid.center().y());
        ChoosePage(N3DMappingForm->TabSheetPattern);
        EXPECT_TRUE(WaitUntil([] { return N3DPatternForm && N3DPatternForm->isVisible(); }, "the pattern manager"));
        return set;
    }
    // The heights view (the ` key) and the grid point at (x, y) dragged
    // `up` pixels up the screen: its height.
    void RaisePoint(int x, int y, int up) {
        Key(Qt::Key_QuoteLeft);
        ASSERT_EQ(ActiveDesign()->N3D->SelectedSet()->EditMode, 4);
        Move(x + 2, y - 1);
        QTest::mousePress(Canvas(), Qt::LeftButton, Qt::NoModifier, CanvasPoint(x, y));
        Move(x + 30, y - up, Qt::LeftButton);
        QTest::mouseRelease(Canvas(), Qt::LeftButton, Qt::NoModifier, CanvasPoint(x + 30, y - up));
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
