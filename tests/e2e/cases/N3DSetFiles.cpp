// The N3D manager's sets in the tree: a set dragged onto another takes its
// place in the list, and a set saved to a .3d file from the tree's pop-up comes
// back from it as a new set of the document.
#include "N3DCase.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/ToolNumbers.h"
#include "mapping3d/n3d/core/3CP.h"

#include <QPushButton>

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>

namespace {

class N3DSetFiles : public N3DCase {
protected:
    QTreeWidgetItem* SetRow(int k) const { return Tree()->topLevelItem(2)->child(k); }
    // The selected row dragged over `target` and, when the tree takes it there, dropped.
    bool DragSelectedOnto(QTreeWidgetItem* target) {
        QWidget* viewport = Tree()->viewport();
        const QPoint below(5, Tree()->visualItemRect(SetRow(Tree()->topLevelItem(2)->childCount() - 1)).bottom() + 3);
        const QPoint at = target ? RowCentre(target) : below;
        EXPECT_TRUE(target || (viewport->rect().contains(at) && !Tree()->itemAt(at)));
        std::unique_ptr<QMimeData> rows(Tree()->model()->mimeData({Tree()->currentIndex()}));
        QDragEnterEvent enter(at, Qt::MoveAction, rows.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, rows.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QApplication::sendEvent(viewport, &leave);
            return false;
        }
        QDropEvent drop(at, Qt::MoveAction, rows.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        return true;
    }
    void ChooseFromTreePopup(QTreeWidgetItem* row, const QString& entry) {
        ContextClick(Tree()->viewport(), RowCentre(row));
        ChooseFromPopup({entry});
    }
};

TEST_F(N3DSetFiles, ASetDraggedOntoAnotherTakesItsPlace) {
    Start();
    TN3D& doc = OpenGarment(80, 60);
    ChooseFromTreePopup(Tree()->topLevelItem(2), "Add");
    ChooseFromTreePopup(Tree()->topLevelItem(2), "Add");
    ASSERT_EQ(doc.Sets.size(), 3u);
    T3CP* first = doc.Sets[0].get();
    T3CP* second = doc.Sets[1].get();
    T3CP* third = doc.Sets[2].get();
    SelectSet(0);
    ASSERT_EQ(doc.GetSelected(), 3);
    // Onto itself, onto a root and onto no row: refused.
    EXPECT_FALSE(DragSelectedOnto(SetRow(0)));
    EXPECT_FALSE(DragSelectedOnto(Tree()->topLevelItem(1)));
    EXPECT_FALSE(DragSelectedOnto(nullptr));
    EXPECT_EQ(doc.Sets[0].get(), first);

    // The first onto the third: the order 2, 3, 1, the moved set still selected.
    ASSERT_TRUE(DragSelectedOnto(SetRow(2)));
    EXPECT_EQ(doc.Sets[0].get(), second);
    EXPECT_EQ(doc.Sets[1].get(), third);
    EXPECT_EQ(doc.Sets[2].get(), first);
    EXPECT_EQ(doc.GetSelected(), 5);
    EXPECT_EQ(Tree()->currentItem(), SetRow(2));
    EXPECT_EQ(SelectedN3DSet(), first);
}

TEST_F(N3DSetFiles, ASetSavedToADotThreeDFileComesBackAsANewSet) {
    Start();
    TN3D& doc = OpenGarment(80, 60);
    SelectSet(0);
    PlaceGrid(QRect(10, 10, 60, 40));
    T3CP& set = *doc.Sets[0];
    ASSERT_TRUE(set.Grids.front()->HasPoints());
    set.Name = QStringLiteral("sleeve");
    set.Density = 64;

    const QString path = Scratch("sleeve.3d");
    WithModal([&] { ChooseFromTreePopup(SetRow(0), "Save"); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitForFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 32);
    // The tag: the container's signature, version 303, 24 bits, storage kind 2, the size.
    EXPECT_EQ(bytes.left(4), QByteArray("SV\x2F\x01", 4));
    EXPECT_EQ(bytes.mid(8, 8), QByteArray("\x50\0\0\0\x3C\0\0\0", 8));
    EXPECT_EQ(bytes.mid(16, 3), QByteArray("\x18\0\x02", 3));

    WithModal([&] { ChooseFromTreePopup(Tree()->topLevelItem(2), "Load"); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitUntil([&] { return doc.Sets.size() == 2; }, "the loaded set"));
    const T3CP& loaded = *doc.Sets[1];
    EXPECT_EQ(loaded.Name, QStringLiteral("sleeve"));
    EXPECT_EQ(loaded.Density, 64);
    ASSERT_EQ(loaded.Grids.size(), set.Grids.size());
    EXPECT_EQ(loaded.Grids[0]->XUnitCount, set.Grids[0]->XUnitCount);
    EXPECT_EQ(SetRow(1)->text(0), QStringLiteral("sleeve"));

    // Loaded into a smaller document, the set brings its canvas size: the
    // layers grow to 80 x 60 with white new area.
    const QString small = Scratch("small.png");
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(90, 120, 150));
    ASSERT_TRUE(picture.save(small));
    OpenFromManager(small);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->N3D && ActiveDesign()->N3D.get() != &doc; },
                          "the smaller document"));
    TN3D& smaller = *ActiveDesign()->N3D;
    ASSERT_EQ(smaller.Width, 40);
    WithModal([&] { ChooseFromTreePopup(Tree()->topLevelItem(2), "Load"); },
              [&](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    ASSERT_TRUE(WaitUntil([&] { return smaller.Sets.size() == 2; }, "the set in the smaller document"));
    EXPECT_EQ(smaller.Width, 80);
    EXPECT_EQ(smaller.Height, 60);
    TUnionBitmap* base = ActiveDesign()->iMainImage->GetLayerBitmap(0);
    EXPECT_EQ(base->Width, 80);
    EXPECT_EQ(base->GetPixel(70, 50), 0xFFFFFFu);
    EXPECT_EQ(base->GetPixel(10, 10), qRgb(150, 120, 90) & 0xFFFFFF);
}

TEST_F(N3DSetFiles, NewMakesAnEmptyN3DDocumentAndEndsTheTool) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    Menu({"View", "N3D Mapping"});
    ASSERT_TRUE(WaitUntil([] { return N3DMappingForm && N3DMappingForm->isVisible(); }, "the N3D manager"));
    // No N3D document: an empty tree and the small window.
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(N3DMappingForm->PageControl->isVisible());
    // Cancelled: no window, and the tool has ended all the same.
    ClickPalette("sbFill");
    ASSERT_TRUE(WaitForTool(toolFill));
    TMainImageForm* pattern = ActiveDesign();
    WithModal([] { Click(N3DMappingForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Escape); });
    EXPECT_TRUE(WaitForTool(toolNone));
    EXPECT_EQ(ActiveDesign(), pattern);
    // Accepted: a full-colour N3D document with its three roots and one set.
    WithModal([] { Click(N3DMappingForm->sbNew); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != pattern && ActiveDesign()->N3D; }, "the new N3D document"));
    EXPECT_EQ(ActiveDesign()->BitsPerPixel(), 24);
    ASSERT_EQ(Tree()->topLevelItemCount(), 3);
    EXPECT_EQ(Tree()->topLevelItem(2)->childCount(), 1);
}

} // namespace
