// Keeping the vector style library and placing from it: with a rectangle
// drawn by the vector tool and a work area around it, the style window's
// Vector library gets a new category ("Style Bar" mode, Insert) and a new
// style column ("Horizontal" mode, Insert); in "Style" mode Insert and a
// click on the column's first cell write the work area as a vector style.
// The new style shows in the grid; a double click makes it float and a
// click puts its objects onto the design, where the saved design keeps them.
// On a 256-colour design the style is a bitmap style carrying the objects.
#include "CanvasCase.h"
#include "DesignExpect.h"
#include "VectorDesign.h"

#include "foundation/DialogForm.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "colour/core/Palette.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/files/VecBlock.h"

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
    // A rectangle drawn with the vector tool from (40, 40) to (80, 70) and a
    // work area from (30, 30) to (90, 80) around it.
    void DrawRectangleInAWorkArea() {
        ClickPalette("sbVector");
        ASSERT_TRUE(WaitForTool(toolVector));
        QWidget* vector = WaitForTool(QStringLiteral("VectorForm"));
        ASSERT_NE(vector, nullptr);
        ClickChild(vector, "sbRect");
        ClickAt(40, 40);
        ClickAt(80, 70);
        ASSERT_EQ(ActiveDesign()->NVector->ObjectList.size(), 1u);
        SelectRectangle(30, 30, 90, 80);
    }
    // Tool 14 on the vector library, with the category "Coats" and its style
    // column "Winter" made ("Style Bar" and "Horizontal" mode, Insert).
    QWidget* VectorLibraryWithAColumn() {
        ClickPalette("sbStyle");
        EXPECT_TRUE(WaitForTool(toolStyle));
        QWidget* window = WaitForTool(QStringLiteral("StyleForm"));
        if (!window)
            return nullptr;
        ClickChild(window, "rzbitbtnVector");
        ClickChild(window, "rbStyleBar");
        WithModal([&] { ClickChild(window, "rztbInsert"); }, Name("Coats"));
        ClickChild(window, "rbHorz");
        WithModal([&] { ClickChild(window, "rztbInsert"); }, Name("Winter"));
        return window;
    }
};

TEST_F(StyleLibraryEditing, AWorkAreaBecomesAVectorStylePlacedAgainElsewhere) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NO_FATAL_FAILURE(DrawRectangleInAWorkArea());
    const QRect area = ActiveDesign()->SelectionRegion().boundingRect();

    QWidget* window = VectorLibraryWithAColumn();
    ASSERT_NE(window, nullptr);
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

// On a 256-colour design the vector library writes a bitmap style (.tex):
// its container, the byte 0 and the vector block of the objects in the work
// area, relative to its corner; its thumbnail shows them. Placed on another
// design the style's objects join that design's vector layer, turned left
// to right when the style is placed mirrored.
TEST_F(StyleLibraryEditing, ABitmapStyleOfTheVectorLibraryCarriesItsObjects) {
    const QString second = Design(e2edesign::TFixture::Paper, "other.tex");
    StartWith(e2edesign::TFixture::Paper, "paper.tex");
    ASSERT_NO_FATAL_FAILURE(DrawRectangleInAWorkArea());
    const TVecData& drawn = *ActiveDesign()->NVector->ObjectList[0];
    const QRect area = ActiveDesign()->SelectionRegion().boundingRect();

    QWidget* window = VectorLibraryWithAColumn();
    ASSERT_NE(window, nullptr);
    ClickChild(window, "rbStyle");
    ClickChild(window, "rztbInsert");
    auto* grid = qobject_cast<QTableWidget*>(Find(window, "StringGrid"));
    ASSERT_NE(grid, nullptr);
    const QPoint cell = grid->visualRect(grid->model()->index(1, 1)).center();
    WithModal([&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell); }, Name("box"));
    const QString written = VStyleDir + "/Coats/Winter/box.tex";
    ASSERT_TRUE(WaitForFile(written));

    // The file: the container, the byte 0, then the block with the rectangle.
    platform::TFile file(written, platform::TFileMode::Read);
    TPalette palette;
    SelvanFileHeader header;
    TSelvanBitmap tag;
    TUnionBitmap image;
    ASSERT_EQ(LoadFromSelvanFile(file, palette, header, &tag, false, 1, &image), 0u);
    EXPECT_EQ(header.Width, area.width());
    EXPECT_EQ(header.Height, area.height());
    std::uint8_t skipped = 1, flag = 0;
    ASSERT_TRUE(file.ReadU8(skipped) && file.ReadU8(flag));
    EXPECT_EQ(skipped, 0);
    ASSERT_EQ(flag, 1) << "objects follow";
    TVecDataList block;
    ASSERT_TRUE(ReadVecBlock(file, block, TVecBlockReading()));
    ASSERT_EQ(block.size(), 1u);
    EXPECT_EQ(block[0]->Kind, drawn.Kind);
    EXPECT_EQ(block[0]->Count, drawn.Count);
    EXPECT_EQ(block[0]->PenWidth, drawn.PenWidth);
    ASSERT_EQ(block[0]->Points.size(), drawn.Points.size());
    for (std::size_t i = 0; i < drawn.Points.size(); ++i) {
        EXPECT_EQ(block[0]->Points[i].x, drawn.Points[i].x - area.left()) << i;
        EXPECT_EQ(block[0]->Points[i].y, drawn.Points[i].y - area.top()) << i;
    }
    // The design's pixels are paper only: whatever the tag shows besides
    // white the objects drew.
    ASSERT_TRUE(tag.IsAllocated());
    int inked = 0;
    for (int y = 0; y < tag.Height; ++y)
        for (int x = 0; x < tag.Width; ++x)
            inked += (tag.GetPixel(x, y) & 0xFFFFFF) != (tag.GetPixel(0, 0) & 0xFFFFFF);
    EXPECT_GT(inked, 20) << "the rectangle drawn onto the thumbnail";

    // Placed on the other design, centred where the user clicks.
    TMainImageForm* designed = ActiveDesign();
    WithModal([this] { Menu({"File", "Open"}); }, [&second](QWidget* dialog) { AnswerFileDialog(dialog, second); });
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != designed; }, "the other design"));
    ClickPalette("sbStyle");
    ASSERT_TRUE(WaitForTool(toolStyle));
    window = WaitForTool(QStringLiteral("StyleForm"));
    ASSERT_NE(window, nullptr);
    grid = qobject_cast<QTableWidget*>(Find(window, "StringGrid"));
    ASSERT_NE(grid, nullptr);
    DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(1, 1)).center());
    Move(120, 90);
    ClickAt(120, 90);
    const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 1u);
    const QPoint corner(120 - area.width() / 2, 90 - area.height() / 2);
    ASSERT_EQ(objects[0]->Points.size(), drawn.Points.size());
    for (std::size_t i = 0; i < drawn.Points.size(); ++i) {
        EXPECT_EQ(objects[0]->Points[i].x, drawn.Points[i].x - area.left() + corner.x()) << i;
        EXPECT_EQ(objects[0]->Points[i].y, drawn.Points[i].y - area.top() + corner.y()) << i;
    }

    // "MirrorRight" from the cell's pop-up: lines and objects turned left to
    // right within the style's width.
    ContextClick(grid->viewport(), grid->visualRect(grid->model()->index(1, 1)).center());
    ChooseFromPopup({"MirrorRight"});
    Move(60, 60);
    ClickAt(60, 60);
    ASSERT_EQ(objects.size(), 2u);
    const QPoint mirrored(60 - area.width() / 2, 60 - area.height() / 2);
    for (std::size_t i = 0; i < drawn.Points.size(); ++i) {
        EXPECT_EQ(objects[1]->Points[i].x, area.width() - (drawn.Points[i].x - area.left()) + mirrored.x()) << i;
        EXPECT_EQ(objects[1]->Points[i].y, drawn.Points[i].y - area.top() + mirrored.y()) << i;
    }
}

// The bitmap library on a 256-colour design: the window opens in "Style"
// mode with Insert and Overwrite ready for the selection (the library
// buttons once took the mode radio's check away), and a line drawing saved
// as a style shows in its cell as dark lines on white paper, not as a dark square.
TEST_F(StyleLibraryEditing, ABitmapStyleShowsItsLinesOnWhitePaperInItsCell) {
    StartWith(e2edesign::TFixture::Paper, "paper.tex");
    // Lines in entry 2 (black) drawn with the free pen across the paper.
    ChooseInPaletteGrid(2);
    ASSERT_FALSE(HasFatalFailure());
    Drag({35, 40}, {85, 40});
    Drag({35, 70}, {85, 45});
    ASSERT_EQ(DesignColour(60, 40), 0u) << "no line drawn";
    SelectRectangle(30, 30, 90, 80);

    ClickPalette("sbStyle");
    ASSERT_TRUE(WaitForTool(toolStyle));
    QWidget* window = WaitForTool(QStringLiteral("StyleForm"));
    ASSERT_NE(window, nullptr);
    auto* style = qobject_cast<QRadioButton*>(Find(window, "rbStyle"));
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->isChecked()) << "the window opens in style mode";
    auto* insert = qobject_cast<QToolButton*>(Find(window, "rztbInsert"));
    EXPECT_TRUE(insert->isEnabled()) << "a selection on a 256-colour design";
    EXPECT_TRUE(Find(window, "rztbOverwrite")->isEnabled());
    ClickChild(window, "rzbitbtnVector");
    EXPECT_TRUE(style->isChecked()) << "a library button leaves the mode as it was";
    ClickChild(window, "rzbitbtnBitmap");
    EXPECT_TRUE(style->isChecked());

    ClickChild(window, "rbStyleBar");
    WithModal([&] { ClickChild(window, "rztbInsert"); }, Name("Coats"));
    ClickChild(window, "rbHorz");
    WithModal([&] { ClickChild(window, "rztbInsert"); }, Name("Winter"));
    ClickChild(window, "rbStyle");
    Click(insert);
    auto* grid = qobject_cast<QTableWidget*>(Find(window, "StringGrid"));
    ASSERT_NE(grid, nullptr);
    const QRect cell = grid->visualRect(grid->model()->index(1, 1));
    WithModal([&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center()); }, Name("line"));
    ASSERT_TRUE(WaitForFile(StyleDir + "/Coats/Winter/line.tex"));

    // The thumbnail as the cell shows it (the cell is not selected: the current cell moves away).
    grid->setCurrentCell(0, 0);
    const QImage shown = grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Shot(window, QStringLiteral("style-library-bitmap-style"));
    int white = 0, dark = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 80; ++x) {
            const QColor c = shown.pixelColor(cell.left() + 5 + x, cell.top() + 5 + y);
            white += c.lightness() > 230;
            dark += c.lightness() < 60;
        }
    EXPECT_GT(white, 80 * 100 * 3 / 4) << "the paper shows white";
    EXPECT_GT(dark, 20) << "the lines show dark";

    // The file's own tag through its own palette, as other windows (the
    // file manager) show it: white paper too.
    platform::TFile file(StyleDir + "/Coats/Winter/line.tex", platform::TFileMode::Read);
    TPalette palette;
    SelvanFileHeader header;
    TSelvanBitmap tag;
    TUnionBitmap image;
    ASSERT_EQ(LoadFromSelvanFile(file, palette, header, &tag, false, 1, &image), 0u);
    int paper = 0;
    for (int y = 0; y < tag.Height; ++y)
        for (int x = 0; x < tag.Width; ++x)
            paper += (palette.GetColor(tag.PixelRow(y)[x]) & 0xFFFFFF) == 0xFFFFFF;
    EXPECT_GT(paper, tag.Width * tag.Height * 3 / 4) << "the stored tag's paper is white in the file's palette";
}

} // namespace
