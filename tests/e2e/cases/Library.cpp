// The library window (View > Library) over a library folder of one item:
// a double-clicked item handed to the fill tool as its pattern, to the
// after-processing tool as a texture, and stamped along the mouse's way.
#include "CanvasCase.h"

#include "app/MainMenuForm.h"
#include "colour/core/Palette.h"
#include "foundation/core/ErrorLog.h"
#include "image/window/MainImageForm.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace {

using e2e::SquareIndex;
using e2edesign::PatternColour;
using e2edesign::TFixture;

class Library : public e2e::TCanvasCase {
protected:
    // The library folder registered for the program, holding the item, and
    // the program started on the design.
    void StartWithLibrary(bool eightBit, TFixture fixture, const QString& name) {
        ASSERT_TRUE(e2edesign::WriteLibraryFolderFixture(Home(), Scratch("library"), eightBit));
        StartWith(fixture, name);
    }
    // View > Library: the window.
    QWidget* OpenLibrary() {
        Menu({"View", "Library"});
        return WaitForWindow("Library");
    }
    // A double click on the grid's first cell.
    void Pick(QWidget* library) {
        auto* grid = Child<QTableWidget>(library, "MotiveDrawGrid");
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return grid->rowCount() > 0 && grid->columnCount() > 0 && grid->item(0, 0); },
                              "the library's item listed"));
        DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    }
    // Merge down, the item double-clicked and put down by a click at (x, y).
    void MergeItemAt(int x, int y) {
        QWidget* library = OpenLibrary();
        ASSERT_NE(library, nullptr);
        ClickChild(library, "rztbMerge");
        Pick(library);
        ASSERT_TRUE(WaitForTool(24)) << "the item did not float over the design";
        Move(x, y);
        ClickAt(x, y);
    }
};

// On the squares with 19 colours (room for more), the fill tool from the
// pop-up (Fill > Single to Single), the item (8 x 6, entry 2 0ac81e on its
// left, entry 3 c8145a on its right) picked as its pattern; a click into
// square (1, 1) fills it with the item tiled from the click, centred on it.
TEST_F(Library, AnItemPickedAsTheFillsPattern) {
    StartWithLibrary(true, TFixture::SquaresFew, "squares.tex");
    PalettePopup({"Fill1", "Single to Single"}, QPoint(150, 150));
    ASSERT_NE(WaitForShown("FillForm"), nullptr);
    QWidget* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    Pick(library);
    const int cx = 48, cy = 48;
    Move(cx - 10, cy);
    ClickAt(cx, cy);
    Move(200, 200);
    SaveAs(Scratch("filled.tex"));
    const auto saved = ReadDesign(Scratch("filled.tex"), true);
    const int left = cx - 4;
    int bad = 0;
    for (int y = 28; y < 68; ++y)
        for (int x = 0; x < 320; ++x) {
            if (x >= 32 && x < 64 && y >= 32 && y < 64)
                bad += saved.palette[std::size_t(saved.Index(x, y))] != (e2e::Wrap(x - left, 8) < 4 ? 0x0ac81eu : 0xc8145au);
            else
                bad += saved.Index(x, y) != 2 + (x / 32 + y / 32 * 10) % 19;
        }
    EXPECT_EQ(bad, 0) << "saved pixels differ from the item tiled from the click in the square and the squares around it";
}

// On the full-colour pattern, After Processing > File from the pop-up and
// the item (16 x 10, red left half, cyan right half: greys 85 and 170) added
// to the tool's sources; Run applies it at the stored values: lightness
// - 0.40 under its left halves, + 0.45 under its right halves, tiled from the corner.
TEST_F(Library, AnItemAsTheAfterProcessingTexture) {
    StartWithLibrary(false, TFixture::Pattern, "pattern.tfc");
    PalettePopup({"After1", "File2"}, QPoint(150, 10));
    ASSERT_NE(WaitForWindow("After Processing Table"), nullptr);
    QWidget* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    Pick(library);
    QWidget* tool = WaitForWindow("APMenuForm");
    ASSERT_NE(tool, nullptr);
    QWidget* run = Find(tool, "rzbitbtnRun");
    ASSERT_NE(run, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return run->isEnabled(); }, "Run enabled by the picked item"));
    Click(run);
    SaveAs(Scratch("textured.tfc"));
    const auto saved = ReadDesign(Scratch("textured.tfc"));
    const auto light = [](std::uint32_t c) {
        const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
        return (std::max({r, g, b}) + std::min({r, g, b})) / 510.0;
    };
    int bad = 0;
    for (int y = 0; y < 240; y += 3)
        for (int x = 0; x < 320; x += 3) {
            const double want = std::clamp(light(PatternColour(x, y)) + (x % 16 < 8 ? -0.40 : 0.45), 0.0, 1.0);
            bad += std::abs(light(saved.Colour(x, y)) - want) > 0.012;
        }
    EXPECT_EQ(bad, 0) << "sampled pixels not darkened and lightened by the library item under them";
}

// On the full-colour pattern, the library window's Stamp button and a double
// click on the item make it follow the mouse; each place it is carried to
// along row 100 keeps a copy and the click at the end puts down the last.
TEST_F(Library, AnItemStampedAlongTheMousesWay) {
    StartWithLibrary(false, TFixture::Pattern, "pattern.tfc");
    QWidget* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    ClickChild(library, "rztbStamp");
    Pick(library);
    const int stops[] = {40, 80, 120, 160, 200, 240};
    for (int x : stops) {
        Move(x, 100);
        // The item shows at its place (off the cross-hair's lines).
        EXPECT_TRUE(WaitUntil(
            [&] {
                const std::uint32_t c = ShownAt(CanvasPicture(), x - 4, 97);
                return c == 0xFF0000 || c == 0x00FFFF;
            },
            QStringLiteral("the item shown at %1").arg(x)));
    }
    ClickAt(240, 100);
    // The last copy put down is the selection; saving would ask about it.
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("stamped.tfc"));
    const auto saved = ReadDesign(Scratch("stamped.tfc"));
    int bad = 0;
    for (int y = 90; y < 110; ++y)
        for (int x = 0; x < 320; ++x) {
            // The item's hot spot is its centre: it covers (x - 8, y - 5) to (x + 7, y + 4).
            std::uint32_t want = PatternColour(x, y);
            for (int s : stops)
                if (s - 8 <= x && x < s + 8 && y >= 95 && y < 105) {
                    want = x < s ? 0xFF0000 : 0x00FFFF;
                    break;
                }
            bad += saved.Colour(x, y) != want;
        }
    EXPECT_EQ(bad, 0) << "saved pixels of rows 90 to 109 differ from the item at every place and the pattern around them";
}

} // namespace

namespace {

// Merge down and the item double-clicked: it floats over the design and a
// click puts it down there; the saved design holds it at that place.
TEST_F(Library, AnItemMergedIntoTheActiveDesign) {
    StartWithLibrary(false, TFixture::Pattern, "pattern.tfc");
    MergeItemAt(100, 60);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("merged.tfc"));
    const auto saved = ReadDesign(Scratch("merged.tfc"));
    // The 16 x 10 item (red | cyan) centred on the click; the pattern around it.
    EXPECT_EQ(saved.Colour(95, 60), 0xFF0000u);
    EXPECT_EQ(saved.Colour(104, 60), 0x00FFFFu);
    EXPECT_EQ(saved.Colour(100, 80), PatternColour(100, 80));
    EXPECT_EQ(saved.Colour(80, 60), PatternColour(80, 60));
}

// The selection made before an item is merged stays the selection after the
// item is put down (a picture read from a file to place becomes it instead).
TEST_F(Library, AMergedItemPutDownKeepsTheSelection) {
    StartWithLibrary(false, TFixture::Pattern, "pattern.tfc");
    SelectRectangle(10, 10, 40, 30);
    const platform::TRegionRect before = ActiveDesign()->WorkArea->Bounds;
    ClickPalette("sbWindow");
    MergeItemAt(100, 60);
    ASSERT_TRUE(ActiveDesign()->HasSelection());
    const platform::TRegionRect after = ActiveDesign()->WorkArea->Bounds;
    EXPECT_TRUE(after == before) << "the placed item became the selection: " << after.left << "," << after.top
                                 << " - " << after.right << "," << after.bottom;
    EXPECT_EQ(DesignColour(95, 60), 0xFF0000u) << "the item was put down";
}

// A 256-colour item merged into a 256-colour design: its colours go right
// behind the design's used ones and its values move with them; when used and
// new colours together would pass 250 the merge is refused and nothing floats.
TEST_F(Library, AnIndexedItemMergedAppendsItsColoursWithinTheLibrarysLimit) {
    StartWithLibrary(true, TFixture::SquaresFew, "few.tex");
    TPalette& palette = *ActiveDesign()->Palette;
    const int used = palette.GetUseColor();
    QWidget* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    ClickChild(library, "rztbMerge");
    Pick(library);
    ASSERT_TRUE(WaitForTool(24)) << "the item did not float over the design";
    EXPECT_GT(palette.GetUseColor(), used + 2);
    Move(100, 60);
    ClickAt(100, 60);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("merged.tex"));
    const auto saved = ReadDesign(Scratch("merged.tex"), true);
    // The 8 x 6 item centred on the click: its entry 2 on the left, 3 on the right.
    EXPECT_EQ(saved.Index(97, 60), used + 2);
    EXPECT_EQ(saved.Index(102, 60), used + 3);
    EXPECT_EQ(saved.Colour(97, 60), 0x0AC81Eu);
    EXPECT_EQ(saved.Colour(102, 60), 0xC8145Au);
    EXPECT_EQ(saved.Index(20, 20), 2 + (20 / 32 + 20 / 32 * 10) % 19) << "the design around it";

    // Near the limit: refused with the palette's message, the palette as it was.
    ASSERT_TRUE(WaitForTool(0));
    palette.SetUseColor(248);
    Messages().requests.clear();
    library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    ClickChild(library, "rztbMerge");
    Pick(library);
    ASSERT_TRUE(WaitUntil([&] { return !Messages().requests.empty(); }, "the refusal"));
    EXPECT_EQ(Messages().requests.front().text, GetErrorMessage(0xC0000001));
    EXPECT_EQ(palette.GetUseColor(), 248);
    EXPECT_NE(Palette().CurrentTool(), 24) << "a refused item floats";
}

} // namespace

namespace {

// Without a mode a double-clicked item opens as a design of its own.
TEST_F(Library, AnItemOpenedAsANewDesign) {
    StartWithLibrary(true, TFixture::SquaresFew, "squares.tex");
    TMainImageForm* before = ActiveDesign();
    QWidget* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    Pick(library);
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm != before; }, "the item's design window"));
    SaveAs(Scratch("item.tex"));
    const auto saved = ReadDesign(Scratch("item.tex"));
    // 8 x 6, entry 2 0ac81e on its left, entry 3 c8145a on its right.
    ASSERT_EQ(saved.width, 8);
    ASSERT_EQ(saved.height, 6);
    EXPECT_EQ(saved.Colour(1, 2), 0x0AC81Eu);
    EXPECT_EQ(saved.Colour(6, 2), 0xC8145Au);
}

} // namespace

#include "colour/core/Palette.h"
#include "files/LibraryForm.h"
#include "files/core/LibraryData.h"
#include "vector/core/objects/NVector.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>

namespace {

class LibraryWriting : public Library {
protected:
    // The library file dialog filled as a user fills it, then saved.
    static void FillItemDialog(QWidget* dialog, const QString& name, const QString& keywords) {
        auto* fileName = dialog->findChild<QLineEdit*>("rzedFileName");
        auto* memo = dialog->findChild<QPlainTextEdit*>("rzMemoTag");
        ASSERT_TRUE(fileName && memo);
        if (fileName->isEnabled()) {
            fileName->clear();
            Type(fileName, name);
        }
        memo->setPlainText(keywords);
        Shot(dialog, "library-file-dialog");
        Click(Find(dialog, "rzbitbtnSave"));
    }
    // A rectangle drawn with the vector tool, saved from the library window
    // as the vector item "shape.tlf"; the library window, or null.
    QWidget* SaveRectangleAsVectorItem() {
        ChooseInPaletteGrid(2);
        EXPECT_NE(ActiveDesign()->ForegroundColorRef() & 0xFFFFFF, 0xFFFFFFu) << "a colour that shows on a white tag";
        ClickPalette("sbVector");
        QWidget* vector = WaitForShown("VectorForm");
        if (!vector) return nullptr;
        ClickChild(vector, "sbRect");
        ClickAt(40, 30);
        Move(120, 90);
        ClickAt(140, 100);
        if (!WaitUntil([&] { return !ActiveDesign()->NVector->ObjectList.empty(); }, "the rectangle drawn")) return nullptr;
        QWidget* library = OpenLibrary();
        if (!library) return nullptr;
        WithModal([&] { ClickChild(library, "rztbSave"); }, [&](QWidget* dialog) {
            QWidget* kind = Find(dialog, "rzrbVector");
            ASSERT_TRUE(kind && kind->isEnabled());
            Click(kind);
            FillItemDialog(dialog, "shape", "frame");
        });
        return QFile::exists(Scratch("library") + "/shape.tlf") ? library : nullptr;
    }
    // The cell showing the item of this file name, or (-1, -1).
    static QPoint CellOf(QWidget* library, const QString& name) {
        auto* form = qobject_cast<TLibraryForm*>(library);
        auto* grid = form->MotiveDrawGrid;
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c)
                if (const LibraryData::FileInfo* entry = form->EntryAt(r, c))
                    if (QFileInfo(entry->Name).fileName() == name) return QPoint(c, r);
        return QPoint(-1, -1);
    }
    void DoubleClickItem(QWidget* library, const QString& name) {
        auto* grid = Child<QTableWidget>(library, "MotiveDrawGrid");
        const QPoint cell = CellOf(library, name);
        ASSERT_GE(cell.x(), 0) << name.toStdString() << " is not listed";
        grid->setCurrentCell(cell.y(), cell.x());
        DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(cell.y(), cell.x())).center());
    }
    static int Listed(QWidget* library) { return int(qobject_cast<TLibraryForm*>(library)->ItemList.size()); }
    // The library of the pattern design with its size bar shown by Option,
    // and the bar's width box.
    void OpenWithTheSizeBar(QWidget*& library, QLineEdit*& width) {
        StartWithLibrary(false, TFixture::Pattern, "pattern.tfc");
        library = OpenLibrary();
        ASSERT_NE(library, nullptr);
        ClickChild(library, "rztbProportion");
        width = Child<QLineEdit>(library, "rzedWidth");
        ASSERT_TRUE(width && width->isVisible());
    }
};

QStringList Keywords(const LibraryData::FileInfo& record) {
    QStringList words;
    for (int i = 0; record.Tag && i < record.Tag->GetCount(); ++i) words.append(record.Tag->Get(i));
    return words;
}

// Save: the active design becomes a new item of the folder, listed at once;
// a name the folder holds asks first (Cancel keeps the old item); a right
// click on the new item edits its keywords in the same dialog.
TEST_F(LibraryWriting, TheDesignSavedAsAnItemAndItsKeywordsEdited) {
    StartWithLibrary(true, TFixture::SquaresFew, "squares.tex");
    QWidget* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    auto* grid = Child<QTableWidget>(library, "MotiveDrawGrid");
    ASSERT_TRUE(WaitUntil([&] { return grid->item(0, 0) != nullptr; }, "the library's item listed"));
    WithModal([&] { ClickChild(library, "rztbSave"); },
              [&](QWidget* dialog) { FillItemDialog(dialog, "squares", "check\n\n \nblue"); });
    const QString item = Scratch("library") + "/squares.tlf";
    ASSERT_TRUE(QFile::exists(item));
    const std::unique_ptr<LibraryData::LibData> saved = LibraryData::ReadItemFile(item);
    auto* bitmap = dynamic_cast<LibraryData::LibraryBitmapData*>(saved.get());
    ASSERT_TRUE(bitmap && bitmap->Image && bitmap->Image->IsCreated());
    TMainImageForm* design = ActiveDesign();
    EXPECT_EQ(bitmap->Image->Width, design->Bitmap()->Width);
    EXPECT_EQ(bitmap->Image->Height, design->Bitmap()->Height);
    EXPECT_EQ(bitmap->Record().BitCount, 8);
    EXPECT_EQ(Keywords(bitmap->Record()), QStringList({"check", "blue"}));
    // The item's pixels show the design's colours (0xRRGGBB here, stored 0x00BBGGRR).
    for (const QPoint p : {QPoint(1, 1), QPoint(40, 40), QPoint(design->Bitmap()->Width - 2, 5)}) {
        const std::uint32_t c = bitmap->Palette->GetColor(int(bitmap->Image->GetPixel(p.x(), p.y())));
        EXPECT_EQ((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF), DesignColour(p.x(), p.y()))
            << p.x() << ", " << p.y();
    }
    ASSERT_TRUE(WaitUntil([&] { return grid->item(0, 1) || grid->item(1, 0); }, "the new item listed"));

    // The old item's name again: the question, answered Cancel.
    const QByteArray before = [&] {
        QFile f(Scratch("library") + "/motif.tlf");
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Messages().answers.push_back(platform::mrCancel);
    WithModal([&] { ClickChild(library, "rztbSave"); },
              [&](QWidget* dialog) { FillItemDialog(dialog, "MOTIF", ""); });
    ASSERT_FALSE(Messages().requests.empty());
    QFile old(Scratch("library") + "/motif.tlf");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), before);

    // Right click on the item of squares.tlf, new keywords.
    const QPoint cell = CellOf(library, "squares.tlf");
    const int row = cell.y(), column = cell.x();
    ASSERT_GE(row, 0);
    WithModal([&] { ContextClick(grid->viewport(), grid->visualRect(grid->model()->index(row, column)).center()); },
              [&](QWidget* dialog) {
                  EXPECT_FALSE(dialog->findChild<QLineEdit*>("rzedFileName")->isEnabled());
                  EXPECT_EQ(dialog->findChild<QLineEdit*>("rzedFileName")->text(), "squares.tlf");
                  FillItemDialog(dialog, "", "tartan\nwool");
              });
    const std::unique_ptr<LibraryData::FileInfo> record = LibraryData::ReadItemRecord(item);
    ASSERT_TRUE(record);
    EXPECT_EQ(Keywords(*record), QStringList({"tartan", "wool"}));
}

} // namespace

namespace {

// Rename and Delete are modes of the next double click; New Folder makes a
// folder under the tree's selected one, its name open for typing.
TEST_F(LibraryWriting, AnItemRenamedThenDeletedToTheTrashAndANewFolder) {
    StartWithLibrary(true, TFixture::SquaresFew, "squares.tex");
    QWidget* library = OpenLibrary();
    ASSERT_NE(library, nullptr);
    const QString folder = Scratch("library");
    ClickChild(library, "rztbRename");
    WithModal([&] { Pick(library); }, [&](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "motif");
        edit->setText("paisley");
        KeyTo(edit, Qt::Key_Return);
    });
    EXPECT_TRUE(QFile::exists(folder + "/paisley.tlf"));
    EXPECT_FALSE(QFile::exists(folder + "/motif.tlf"));
    EXPECT_TRUE(Child<QWidget>(library, "rztbRead")->property("checked").toBool()) << "back to Read";

    ClickChild(library, "rztbDelete");
    Messages().answers.push_back(platform::mrOk);
    Pick(library);
    EXPECT_FALSE(QFile::exists(folder + "/paisley.tlf"));
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Trash/files";
    EXPECT_TRUE(QFile::exists(trash + "/paisley.tlf")) << trash.toStdString();
    auto* grid = Child<QTableWidget>(library, "MotiveDrawGrid");
    EXPECT_TRUE(WaitUntil([&] { return grid->item(0, 0) == nullptr; }, "the grid emptied"));

    ClickChild(library, "rztbNewFolder");
    EXPECT_TRUE(QDir(folder + "/New Folder").exists());
}

} // namespace

namespace {

// A design with a drawn rectangle saved as a vector item: Vector can be
// chosen, the item holds the objects and its tag shows them.
TEST_F(LibraryWriting, TheDesignsVectorObjectsSavedAsAVectorItem) {
    StartWithLibrary(false, TFixture::Pattern, "pattern.tfc");
    QWidget* library = SaveRectangleAsVectorItem();
    ASSERT_NE(library, nullptr);
    const QString item = Scratch("library") + "/shape.tlf";
    const std::unique_ptr<LibraryData::LibData> saved = LibraryData::ReadItemFile(item);
    auto* shape = dynamic_cast<LibraryData::LibraryVectorData*>(saved.get());
    ASSERT_TRUE(shape);
    EXPECT_TRUE(shape->HasObjects);
    EXPECT_EQ(static_cast<LibraryData::VectorInfo&>(*shape->Info).Version, 180);
    EXPECT_EQ(shape->Info->Width, ActiveDesign()->Bitmap()->Width);
    const QImage tag = LibraryData::TagPicture(*shape->Info->TagImage);
    int inked = 0;
    for (int y = 0; y < tag.height(); ++y)
        for (int x = 0; x < tag.width(); ++x) inked += tag.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 20) << "the tag shows no object";
}

} // namespace

namespace {

// The view filter shows bitmap items, then vector items, then all; the search
// bar finds by name and by keyword; a vector item opens as a full-colour
// design of its own with its objects, and merges into a design as the vector
// tool's floating selection.
TEST_F(LibraryWriting, VectorItemsFilteredSearchedOpenedAndMerged) {
    StartWithLibrary(false, TFixture::Pattern, "pattern.tfc");
    QWidget* library = SaveRectangleAsVectorItem();
    ASSERT_NE(library, nullptr);
    ASSERT_EQ(Listed(library), 2);
    ClickChild(library, "rztbViewOption");
    EXPECT_EQ(Listed(library), 1);
    EXPECT_GE(CellOf(library, "motif.tlf").x(), 0) << "bitmap items only";
    ClickChild(library, "rztbViewOption");
    EXPECT_EQ(Listed(library), 1);
    EXPECT_GE(CellOf(library, "shape.tlf").x(), 0) << "vector items only";
    ClickChild(library, "rztbViewOption");
    EXPECT_EQ(Listed(library), 2);
    // The status line names the item under the mouse with its facts.
    auto* grid = Child<QTableWidget>(library, "MotiveDrawGrid");
    const QPoint motif = CellOf(library, "motif.tlf");
    MouseOn(grid->viewport(), QEvent::MouseMove, grid->visualRect(grid->model()->index(motif.y(), motif.x())).center(),
            Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Child<QLabel>(library, "RzStatusPane1")->text(), "motif.tlf");
    EXPECT_TRUE(Child<QLabel>(library, "RzStatusPane2")->text().endsWith("(F)"))
        << Child<QLabel>(library, "RzStatusPane2")->text().toStdString();

    ClickChild(library, "rztbSearch");
    EXPECT_EQ(Listed(library), 0) << "the search starts on an empty grid";
    auto* input = Child<QLineEdit>(library, "Input");
    auto* option = Child<QComboBox>(library, "rzcbSearchOption");
    ASSERT_TRUE(input && option && input->isVisible());
    Type(input, "mot");
    KeyTo(input, Qt::Key_Return);
    EXPECT_EQ(Listed(library), 1);
    EXPECT_GE(CellOf(library, "motif.tlf").x(), 0);
    option->setCurrentIndex(1);
    input->setText("fram");
    KeyTo(input, Qt::Key_Return);
    EXPECT_EQ(Listed(library), 1);
    EXPECT_GE(CellOf(library, "shape.tlf").x(), 0) << "found by its keyword";
    ClickChild(library, "rztbSearch");
    EXPECT_EQ(Listed(library), 2);

    TMainImageForm* drawn = ActiveDesign();
    const std::size_t before = drawn->NVector->ObjectList.size();
    Key(Qt::Key_Escape);
    ClickChild(library, "rztbRead");
    DoubleClickItem(library, "shape.tlf");
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm != drawn; }, "the vector item's design"));
    TMainImageForm* opened = MainImageForm;
    EXPECT_EQ(opened->BitsPerPixel(), 24);
    EXPECT_EQ(int(opened->CanvasInfor.DPI), 160);
    EXPECT_EQ(opened->Bitmap()->Width, drawn->Bitmap()->Width);
    ASSERT_EQ(opened->NVector->ObjectList.size(), 1u);
    EXPECT_FALSE(opened->NVector->ObjectList[0]->Selected);

    drawn->activateWindow();
    ASSERT_TRUE(WaitUntil([&] {
        drawn->setFocus();
        drawn->activateWindow();
        return MainImageForm == drawn;
    }, "the drawn design active again"));
    ClickChild(library, "rztbMerge");
    DoubleClickItem(library, "shape.tlf");
    ASSERT_TRUE(WaitUntil([&] { return drawn->NVector->ObjectList.size() == before + 1; }, "the item merged"));
    EXPECT_TRUE(drawn->NVector->ObjectList.back()->Selected);
    EXPECT_TRUE(drawn->NVector->HasSelection);
    EXPECT_TRUE(WaitForTool(toolVector)) << "the merge is moved with the vector tool";
}

// With the size bar's Option down, a bitmap item opens at half its size and
// in gray when the box is checked; without Option it opens as stored.
TEST_F(LibraryWriting, AnItemOpenedAtHalfItsSizeInGray) {
    QWidget* library = nullptr;
    QLineEdit* width = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenWithTheSizeBar(library, width));
    Type(width, "50");
    ClickChild(library, "sbSameSize");
    ClickChild(library, "rzcbGrayscale");
    TMainImageForm* before = ActiveDesign();
    DoubleClickItem(library, "motif.tlf");
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm != before; }, "the item's design window"));
    SaveAs(Scratch("half.tfc"));
    const auto saved = ReadDesign(Scratch("half.tfc"));
    // The 16 x 10 item (red | cyan) at 8 x 5, gray: (255 + 0 + 0) / 3 and (0 + 255 + 255) / 3.
    ASSERT_EQ(saved.width, 8);
    ASSERT_EQ(saved.height, 5);
    EXPECT_EQ(saved.Colour(1, 2), 0x555555u);
    EXPECT_EQ(saved.Colour(6, 2), 0xAAAAAAu);
    // Empty edits with Option down: told, nothing opened.
    TMainImageForm* half = MainImageForm;
    width->clear();
    Messages().answers.push_back(platform::mrOk);
    DoubleClickItem(library, "motif.tlf");
    EXPECT_EQ(MainImageForm, half);
    ASSERT_FALSE(Messages().requests.empty());
    EXPECT_EQ(Messages().requests.back().caption, "Warning");
}

// A size typed with a comma, as under a comma locale, is the same number:
// the item opens at 50,0 per cent of its size (the box took no comma, or
// took it and the size read as none).
TEST_F(LibraryWriting, AnItemOpenedAtASizeTypedWithAComma) {
    QWidget* library = nullptr;
    QLineEdit* width = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenWithTheSizeBar(library, width));
    Type(width, "50,0");
    EXPECT_EQ(width->text(), "50,0");
    ClickChild(library, "sbSameSize");
    TMainImageForm* before = ActiveDesign();
    DoubleClickItem(library, "motif.tlf");
    ASSERT_TRUE(WaitUntil([&] { return MainImageForm && MainImageForm != before; }, "the item's design window"));
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Messages().requests.back().text);
    SaveAs(Scratch("half.tfc"));
    const auto saved = ReadDesign(Scratch("half.tfc"));
    EXPECT_EQ(saved.width, 8);
    EXPECT_EQ(saved.height, 5);
}

} // namespace
