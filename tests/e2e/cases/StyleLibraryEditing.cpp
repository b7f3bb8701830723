// Keeping the vector style library and placing from it: with a rectangle
// drawn by the vector tool and a work area around it, the style window's
// Vector library gets a new category ("Style Bar" mode, Insert) and a new
// style column ("Horizontal" mode, Insert); in "Style" mode Insert and a
// click on the column's first cell write the work area as a vector style.
// The new style shows in the grid; a double click makes it float and a
// click puts its objects onto the design, where the saved design keeps them.
#include "CanvasCase.h"
#include "DesignExpect.h"
#include "VectorDesign.h"

#include "foundation/DialogForm.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/core/NVector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

class StyleLibraryEditing : public e2ecases::TDesignCase {
protected:
    // The name dialog answered with `name`.
    std::function<void(QWidget*)> Name(const QString& name) {
        return [name](QWidget* dialog) {
            auto* form = qobject_cast<TDialogForm*>(dialog);
            ASSERT_NE(form, nullptr);
            form->InputEdit->clear();
            Type(form->InputEdit, name);
            Click(form->Button1);
        };
    }
};

TEST_F(StyleLibraryEditing, AWorkAreaBecomesAVectorStylePlacedAgainElsewhere) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ClickPalette("sbVector");
    ASSERT_TRUE(WaitForTool(toolVector));
    QWidget* vector = WaitForTool(QStringLiteral("VectorForm"));
    ASSERT_NE(vector, nullptr);
    ClickChild(vector, "sbRect");
    ClickAt(40, 40);
    ClickAt(80, 70);
    ASSERT_EQ(ActiveDesign()->NVector->ObjectList.size(), 1u);
    SelectRectangle(30, 30, 90, 80);
    const QRect area = ActiveDesign()->SelectionRegion().boundingRect();

    ClickPalette("sbStyle");
    ASSERT_TRUE(WaitForTool(toolStyle));
    QWidget* window = WaitForTool(QStringLiteral("StyleForm"));
    ASSERT_NE(window, nullptr);
    ClickChild(window, "rzbitbtnVector");
    ClickChild(window, "rbStyleBar");
    WithModal([&] { ClickChild(window, "rztbInsert"); }, Name("Coats"));
    ClickChild(window, "rbHorz");
    WithModal([&] { ClickChild(window, "rztbInsert"); }, Name("Winter"));
    ASSERT_TRUE(QFileInfo(VStyleDir + "/Coats/Winter").isDir());

    ClickChild(window, "rbStyle");
    auto* insert = qobject_cast<QToolButton*>(Find(window, "rztbInsert"));
    ASSERT_TRUE(insert && insert->isEnabled()) << "a work area on a full-colour design in the vector library";
    Click(insert);
    auto* grid = qobject_cast<QTableWidget*>(Find(window, "StringGrid"));
    ASSERT_NE(grid, nullptr);
    const QPoint cell = grid->visualRect(grid->model()->index(1, 1)).center();
    WithModal([&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell); }, Name("box"));
    const QString written = VStyleDir + "/Coats/Winter/box.vst";
    ASSERT_TRUE(WaitForFile(written));
    // The same name in other letters asks first; cancelled, nothing is written.
    const QByteArray before = [&] { QFile f(written); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    const std::size_t asked = Messages().requests.size();
    Messages().answers.push_back(platform::mrCancel);
    Click(insert);
    WithModal([&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell); }, Name("BOX"));
    EXPECT_EQ(Messages().requests.size(), asked + 1);
    EXPECT_EQ(QDir(VStyleDir + "/Coats/Winter").entryList(QDir::Files), QStringList{"box.vst"});
    QFile after(written);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);

    // Placed again from the grid, centred where the user clicks.
    DoubleClick(grid->viewport(), cell);
    Move(200, 150);
    ClickAt(200, 150);
    const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 2u);
    const TVecRect& first = objects[0]->Bounds;
    const TVecRect& placed = objects[1]->Bounds;
    EXPECT_EQ(placed.right - placed.left, first.right - first.left);
    EXPECT_EQ(placed.bottom - placed.top, first.bottom - first.top);
    // The style is the work area's size, the rectangle where it lay in it.
    const int top = 150 - area.height() / 2 + (first.top - area.top());
    EXPECT_EQ(placed.left, 200 - area.width() / 2 + (first.left - area.left()));
    EXPECT_EQ(placed.top, top);

    const QString saved = Scratch("placed.tfc");
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);  // the work area let go before saving
    SaveAs(saved);
    const TVecDataList kept = ReadSavedObjects(saved);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1]->Bounds, placed);
    // The pixels stay the pattern's: a vector style adds objects only.
    const e2edesign::TDesignPixels pixels = ReadDesign(saved);
    EXPECT_EQ(pixels.Colour(200, top), e2edesign::PatternColour(200, top));
}

} // namespace
