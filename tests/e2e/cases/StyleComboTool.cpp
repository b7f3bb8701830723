// The style combination window from the palette's "Color Combo" button: a
// style merged into a design from the illustration browser is combined in
// four cells, a kept cell survives the next run while the others page on to
// the next arrangements, cells open as designs carrying their colours and
// style header, the set is saved as .scf and opened again, and the selected
// cells print to PDF.
#include "Harness.h"

#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "colour/DIB256Palette.h"
#include "support/PaletteChips.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "files/FileManagerForm.h"
#include "style/DesignStyleHeaders.h"
#include "style/IllustBrowserForm.h"
#include "style/PatternLibraryForm.h"
#include "style/StyleComboForm.h"
#include "style/StyleWindows.h"
#include "style/core/CombinationFile.h"
#include "style/core/CombinationModel.h"
#include "vector/core/files/IllustFile.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecRender.h"

#include "StyleGestures.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace {

constexpr platform::COLORREF kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// A stored colour as the screen shows it.
std::uint32_t Rgb(platform::COLORREF c) { return FromColorRef(c).rgb() & 0xFFFFFF; }

// A closed square path, filled.
std::unique_ptr<TVecData> FilledSquare(double x, double y, double side, platform::COLORREF colour) {
    auto o = std::make_unique<TVecData>(0);
    o->Kind = 1;
    o->Count = 4;
    const tagDPOINT c[] = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
    for (int s = 0; s < 4; ++s) {
        o->Points.push_back(c[s]);
        o->Points.push_back(c[s]);
        o->Points.push_back(c[s + 1]);
    }
    o->Points.push_back(c[4]);
    o->PointFlags.assign(2, 0);
    o->Closed = true;
    o->Fill = true;
    o->FillColor = colour;
    o->PenWidth = 1;
    o->CalcBoundRect();
    return o;
}

// An illustration whose top style is four squares in three colours: red,
// green, blue and red again (three colour groups); or squares of the colours given.
bool WriteStyle(const QString& path, std::vector<platform::COLORREF> colours = {kRed, kGreen, kBlue, kRed}) {
    stylefile::TIllustDocument d;
    stylefile::InitIllustFileHeader(d.header);
    stylefile::TIllustPart part;
    stylefile::InitStyleDataFileHeader(part.header);
    part.header.GarmentKind = 11;
    part.header.Division = 2;
    for (std::size_t i = 0; i < colours.size(); ++i)
        part.front.push_back(FilledSquare(100 + 120 * double(i), 100, 100, colours[i]));
    part.header.FrontCount = std::int32_t(colours.size());
    d.parts[3] = std::move(part);
    d.preview.assign(std::size_t(stylefile::kPreviewBytes), 0x80);
    d.imageWidth = 4;
    d.imageHeight = 4;
    d.image.assign(std::size_t(stylefile::TIllustDocument::ImageBytes(4, 4, 24)), 0x40);
    return stylefile::WriteIllustFile(path, d) == 0;
}

class StyleComboTool : public e2e::TProgramTest {
protected:
    TStyleComboForm* combo = nullptr;
    TMainImageForm* design = nullptr;

    // A design holding the style twice: read as a new design, then merged
    // again (the merged copy selected); then the combination tool on it, from
    // its palette button or (`fromPopup`) the palette's pop-up.
    void StartCombination(int cells, std::vector<platform::COLORREF> colours = {kRed, kGreen, kBlue, kRed},
                          bool fromPopup = false) {
        Start();
        const QString folder = Scratch(QStringLiteral("illustrations"));
        QDir().mkpath(folder);
        const std::size_t parts = colours.size();
        ASSERT_TRUE(WriteStyle(folder + QStringLiteral("/squares.sti"), std::move(colours)));
        platform::TIniFile ini(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")));
        ini.WriteString(QStringLiteral("StyleIllustForm"), QStringLiteral("STIFullPath"), folder);
        ini.WriteInteger(QStringLiteral("StyleCombo"), QStringLiteral("PatternNum"), cells);
        ClickPalette(QStringLiteral("sbPicture"));
        ASSERT_TRUE(WaitUntil([] { return StyleIllustForm && e2estyle::ListedTags(StyleIllustForm) == 1; },
                              "the browser listing the illustration"));
        auto* grid = qobject_cast<QListView*>(Find(StyleIllustForm, QStringLiteral("TagGrid")));
        ASSERT_TRUE(grid);
        DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
        ASSERT_TRUE(WaitUntil([] { return StyleIllustForm->DetailShown(); }, "the detail page"));
        Click(Find(StyleIllustForm, QStringLiteral("sbRead")));
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != nullptr; }, "a new design"));
        design = ActiveDesign();
        Click(Find(StyleIllustForm, QStringLiteral("sbMerge")));
        ASSERT_TRUE(WaitUntil([&] { return design->NVector->ObjectList.size() == 2 * parts; }, "the merged style"));

        if (fromPopup)
            PalettePopup({"ColorCombo1"});
        else
            ClickPalette(QStringLiteral("sbCombo"));
        ASSERT_TRUE(WaitUntil([] { return StyleComboForm && StyleComboForm->isVisible(); }, "the combination window"));
        combo = qobject_cast<TStyleComboForm*>(StyleComboForm);
        ASSERT_TRUE(combo);
        ASSERT_TRUE(WaitForTool(toolStyleCombo));
    }

    // The colours of the four squares of cell i.
    std::vector<platform::COLORREF> ColoursOf(int i) {
        std::vector<platform::COLORREF> colours;
        for (const auto& o : combo->CellObjects(i)) colours.push_back(o->FillColor);
        return colours;
    }
    // The colours arrangement `row` gives the squares (groups red, green, blue; the last square red's group).
    std::vector<platform::COLORREF> ColoursOfRow(std::uint64_t row) {
        const TPatternLibraryModel& library = combo->Library()->Library();
        const auto entries = combi::MakeLibraryIndexes(library).colors;
        const auto picked = combi::ArrangementRow(entries, 3, row);
        const auto colour = [&](int g) { return platform::COLORREF(library.Item(picked[std::size_t(g)]).Color); };
        return {colour(0), colour(1), colour(2), colour(0)};
    }
    QLabel* Picture(int i) { return combo->Cell(i).picture; }
    // The pure green pixels of a PDF's first page, rendered by pdftoppm at 30 dpi.
    int GreenPixels(const QString& pdf, const QString& stemName) {
        QProcess render;
        const QString stem = Scratch(stemName);
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                                                  QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                  QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stem});
        EXPECT_TRUE(render.waitForFinished(60000));
        const QImage page(stem + QStringLiteral(".png"));
        EXPECT_FALSE(page.isNull());
        int green = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (c.green() > 200 && c.red() < 60 && c.blue() < 60) ++green;
            }
        return green;
    }
};

TEST_F(StyleComboTool, KeptCellStaysWhileTheOthersPageOnAndCellsOpenAsDesigns) {
    StartCombination(4);
    ASSERT_EQ(combo->CellCount(), 4);
    EXPECT_EQ(combo->ColorGroupCount, 3);
    EXPECT_EQ(combo->Library()->Library().ColorCount(), 3) << "the style's own colours fill the library";
    // The first build shows arrangements 0 to 3 of the 3! = 6.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ColoursOf(i), ColoursOfRow(std::uint64_t(i))) << "cell " << i;
    EXPECT_EQ(combo->Cell(0).smalls.size(), 3u);

    // Keep cell 2; the run moves the others one page of four on: rows 4, 5 and 7 mod 6.
    Click(combo->Cell(2).keep);
    EXPECT_TRUE(combo->Cell(2).keep->isChecked());
    // No keep-button pictures in this installation: the buttons show their marks as text.
    EXPECT_EQ(combo->Cell(2).keep->text(), QStringLiteral("FIX"));
    EXPECT_EQ(combo->Cell(1).keep->text(), QStringLiteral("2"));
    const QImage kept = combo->Cell(2).image;
    const QImage before = combo->Cell(0).image;
    Click(Find(combo, QStringLiteral("spPatternNumRun")));
    EXPECT_EQ(ColoursOf(0), ColoursOfRow(4));
    EXPECT_EQ(ColoursOf(1), ColoursOfRow(5));
    EXPECT_EQ(ColoursOf(2), ColoursOfRow(2)) << "the kept cell";
    EXPECT_EQ(ColoursOf(3), ColoursOfRow(1));
    EXPECT_EQ(combo->Cell(2).image, kept);
    EXPECT_NE(combo->Cell(0).image, before);
    // The picture shows the cell's colours, the kept one its old ones.
    for (int i : {0, 2})
        EXPECT_TRUE(FindColour(Picture(i), Rgb(ColoursOf(i)[0])).has_value()) << "cell " << i;
    Shot(combo, QStringLiteral("after-run"));

    // The wheel over the cells scrolls them by one cell height.
    {
        QScrollArea* area = qobject_cast<QScrollArea*>(Find(combo, QStringLiteral("ComboScrollBox")));
        ASSERT_TRUE(area);
        area->widget()->setMinimumHeight(area->height() * 3);  // room to scroll
        ASSERT_TRUE(WaitUntil([area] { return area->verticalScrollBar()->maximum() > 0; }, "a scroll range"));
        MouseOn(Picture(0), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton, Qt::NoButton);
        EXPECT_TRUE(combo->MouseInCombo);
        const QPoint at = Picture(0)->rect().center();
        QWheelEvent wheel(QPointF(at), QPointF(Picture(0)->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Picture(0), &wheel);
        EXPECT_EQ(area->verticalScrollBar()->value(), combo->CellHeight);
        area->verticalScrollBar()->setValue(0);
    }

    // A click selects a cell; a double-click opens one as a design.
    QTest::mouseClick(Picture(3), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(combo->Cell(3).selected);
    DoubleClick(Picture(1), QPoint(10, 10));
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != design; }, "the cell opened as a design"));
    TMainImageForm* opened = ActiveDesign();
    EXPECT_EQ(int(opened->CanvasInfor.DPI), 160);
    const TVecDataList& objects = opened->NVector->ObjectList;
    ASSERT_EQ(objects.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(objects[std::size_t(i)]->FillColor, ColoursOfRow(5)[std::size_t(i)]);
        EXPECT_EQ(objects[std::size_t(i)]->LinkNumber, 1);
    }
    ASSERT_EQ(StyleHeadersOf(*opened).size(), 1u);
    EXPECT_EQ(StyleHeadersOf(*opened)[0].GarmentKind, 11) << "the style's header goes with the design";
    EXPECT_EQ(DesignStylesOf(*opened).StyleMainItem, 2) << "the style's main item";
    EXPECT_EQ(DesignStylesOf(*opened).StyleSubItem, 11) << "the style's garment kind";
    // The first square is drawn on the new design in its cell colour.
    const TVecRect b = objects[0]->Bounds;
    const std::uint32_t shown = ShownColour((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    EXPECT_EQ(shown, Rgb(ColoursOfRow(5)[0]));
    EXPECT_EQ(combo->OpenedImageCount(), 1);

    // Open from the pop-up takes the selected cells: 3, and 1, which the
    // first press of the double-click selected.
    EXPECT_TRUE(combo->Cell(1).selected);
    QAction* open = combo->findChild<QAction*>(QStringLiteral("ImagePopUpOpen"));
    ASSERT_TRUE(open);
    open->trigger();
    EXPECT_EQ(combo->OpenedImageCount(), 3);
    const auto label = [&] { return qobject_cast<QLabel*>(Find(combo, QStringLiteral("IstStyleLabel")))->text(); };
    EXPECT_EQ(label(), QStringLiteral("Opened Style Number (3/3)"));
    EXPECT_FALSE(Find(combo, QStringLiteral("spRightBtn"))->isEnabled());
    Click(Find(combo, QStringLiteral("spLeftBtn")));
    EXPECT_EQ(label(), QStringLiteral("Opened Style Number (2/3)"));
    Click(Find(combo, QStringLiteral("spLeftBtn")));
    EXPECT_EQ(label(), QStringLiteral("Opened Style Number (1/3)"));
    EXPECT_FALSE(Find(combo, QStringLiteral("spLeftBtn"))->isEnabled());

    // Save the set, read the file back, then open it in the window again.
    const QString scf = Scratch(QStringLiteral("set"));
    WithModal([&] { Click(Find(combo, QStringLiteral("sbSaveFile"))); }, [&](QWidget* d) { AnswerFileDialog(d, scf); });
    ASSERT_TRUE(WaitForFile(scf + QStringLiteral(".scf")));
    EXPECT_TRUE(combo->ComboSaved);
    TPatternLibraryModel library;
    combi::TCombinationSet set;
    ASSERT_EQ(combi::ReadCombinationFile(scf + QStringLiteral(".scf"), library, set), 0u);
    EXPECT_EQ(library.Count(), 3);
    ASSERT_EQ(set.cells.size(), 4u);
    EXPECT_EQ(set.cells[0].objects[1]->FillColor, ColoursOfRow(4)[1]);
    EXPECT_EQ(set.cells[0].objects[1]->ColorGroupIndex, 1);
    EXPECT_EQ(set.style.objects.size(), 4u);

    // A new run makes the cells unsaved: opening asks first (No: open without
    // saving), and the set just opened counts as saved.
    Click(Find(combo, QStringLiteral("spPatternNumRun")));
    EXPECT_FALSE(combo->ComboSaved);
    Messages().answers = {platform::mrNo};
    WithModal([&] { Click(Find(combo, QStringLiteral("sbOpenFile"))); },
              [&](QWidget* d) { AnswerFileDialog(d, scf + QStringLiteral(".scf")); });
    ASSERT_TRUE(WaitUntil([&] { return combo->CellCount() == 4 && combo->OpenedImageCount() == 0; }, "the opened set"));
    ASSERT_EQ(Messages().requests.size(), 1u) << "opening over unsaved cells asks";
    EXPECT_TRUE(combo->ComboSaved) << "a combination just opened is saved";
    Messages().requests.clear();
    EXPECT_EQ(combo->Library()->Library().Count(), 6) << "the file's entries come after the library's own";
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ColoursOf(1)[std::size_t(i)], set.cells[1].objects[std::size_t(i)]->FillColor);
    Shot(combo, QStringLiteral("style-combination"));

    // Exit: the set is saved, so no question; the tool ends and its window goes.
    Click(Find(combo, QStringLiteral("sbExit")));
    EXPECT_TRUE(WaitUntil([] { return StyleComboForm == nullptr; }, "the tool ended"));
    EXPECT_TRUE(Messages().requests.empty());
}

// Printing: every cell selected from the pop-up, all on one page into a PDF.
// The pop-up's Color Combo on the full-colour design the style was read
// into combines it as the button does: it is not greyed as if the tool
// wanted a design of 256 colours.
TEST_F(StyleComboTool, ThePopupsColorComboCombinesAFullColourDesignsStyle) {
    StartCombination(4, {kRed, kGreen, kBlue, kRed}, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(design->BitsPerPixel(), 24);
    ASSERT_EQ(combo->CellCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ColoursOf(i), ColoursOfRow(std::uint64_t(i))) << "cell " << i;
}

TEST_F(StyleComboTool, SelectedCellsPrintOnOnePage) {
    StartCombination(3);
    QAction* all = combo->findChild<QAction*>(QStringLiteral("SelectAll"));
    ASSERT_TRUE(all);
    all->trigger();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(combo->Cell(i).selected);
    EXPECT_EQ(all->text(), QStringLiteral("Deselect All"));
    const QString pdf = Scratch(QStringLiteral("combinations.pdf"));
    WithModals([&] { Click(Find(combo, QStringLiteral("sbPrint"))); },
               {[](QWidget* d) {
                    Click(Find(d, QStringLiteral("AllInPaper")));
                    QTimer::singleShot(0, d, [d] { Click(Find(d, QStringLiteral("SetupBtn"))); });
                },
                [&](QWidget* d) { AnswerPrintDialog(d, pdf); },
                [](QWidget* d) { Click(Find(d, QStringLiteral("OKBtn"))); }});
    ASSERT_TRUE(WaitUntil([&] { return PdfPages(pdf) == 1; }, "one page in the PDF"));
    // The three cells fit one column at real size: each green square of 100
    // units prints 5/8 inch, about 352 pixels at 30 dpi (the screen pictures
    // stretched to the page would print them far larger).
    int squares = 0;
    for (int i = 0; i < 3; ++i)
        for (platform::COLORREF c : ColoursOf(i)) squares += c == kGreen;
    ASSERT_GT(squares, 0);
    const int green = GreenPixels(pdf, QStringLiteral("page"));
    EXPECT_GT(green, squares * 352 * 3 / 4);
    EXPECT_LT(green, squares * 352 * 5 / 4);

    // Real size with colour chips: 160 units to the inch, each cell with its small images under it.
    const QString real = Scratch(QStringLiteral("real.pdf"));
    WithModals([&] { Click(Find(combo, QStringLiteral("sbPrint"))); },
               {[](QWidget* d) {
                    Click(Find(d, QStringLiteral("WithChipCheckBox")));
                    QTimer::singleShot(0, d, [d] { Click(Find(d, QStringLiteral("SetupBtn"))); });
                },
                [&](QWidget* d) { AnswerPrintDialog(d, real); },
                [](QWidget* d) { Click(Find(d, QStringLiteral("OKBtn"))); }});
    ASSERT_TRUE(WaitUntil([&] { return PdfPages(real) >= 1; }, "the real-size pages"));
    // Three green squares of 100 units (5/8 inch, about 19 pixels at 30 dpi) and
    // three green chips of 50 x 60 units: about 1,370 pixels.
    const int realGreen = GreenPixels(real, QStringLiteral("real"));
    EXPECT_GT(realGreen, 1000);
    EXPECT_LT(realGreen, 1700);
    EXPECT_TRUE(Messages().requests.empty());
}

} // namespace

namespace {

// Colours from the palette: a double-click on the palette grid while the
// colour picking is on adds its colour to the library; a click on an entry
// selects it and a click on a cell's small image puts it on that group; a
// middle click on a cell takes the cell's colour into the palette.
TEST_F(StyleComboTool, PaletteColoursJoinTheLibraryAndGoOntoOneGroupOfOneCell) {
    StartCombination(3);
    Click(Find(combo, QStringLiteral("sbSelectColor")));
    EXPECT_EQ(combo->ComboMenuMode, 2);
    TPaletteForm* palette = PaletteForm();
    ASSERT_TRUE(palette);
    ASSERT_TRUE(WaitUntil([palette] { return palette->isVisible() && palette->DIB256Palette->GetPalette(); },
                          "the palette window"));
    TDIB256Palette* grid = palette->DIB256Palette;
    const int index = 5;
    ChooseInPaletteGrid(index);
    const std::optional<QPoint> at = testsupport::ChipCentre(*grid, index);
    ASSERT_TRUE(at);
    const platform::COLORREF added = grid->GetPalette()->GetColor(index);
    DoubleClick(grid, *at);
    TPatternLibraryModel& library = combo->Library()->Library();
    ASSERT_EQ(library.ColorCount(), 4) << "the palette's colour joined the library";
    EXPECT_EQ(platform::COLORREF(library.Item(3).Color), added);

    // The new entry selected, then put on the first group of cell 1.
    combo->Library()->SelectPattern(3);
    ASSERT_EQ(library.SelectedIndex(), 3);
    QTest::mouseClick(combo->Cell(1).smalls[0], Qt::LeftButton, {}, QPoint(10, 10));
    const TVecDataList& cell = combo->CellObjects(1);
    EXPECT_EQ(cell[0]->FillColor, added);
    EXPECT_EQ(cell[3]->FillColor, added) << "the group's other part";
    EXPECT_NE(cell[1]->FillColor, added);
    EXPECT_TRUE(FindColour(combo->Cell(1).picture, Rgb(added)).has_value());

    // A middle click on a cell's second square: its colour becomes the palette's chosen entry.
    const std::optional<QPoint> square = FindColour(combo->Cell(1).picture, Rgb(cell[1]->FillColor));
    ASSERT_TRUE(square);
    QTest::mouseClick(combo->Cell(1).picture, Qt::MiddleButton, {}, *square + QPoint(10, 2));
    EXPECT_EQ(grid->GetPalette()->GetColor(grid->GetChoiceIndex()) & 0xFFFFFF, cell[1]->FillColor & 0xFFFFFF);
    EXPECT_FALSE(combo->Cell(1).selected) << "a click in colour picking selects nothing";

    // The colour picking ends with its button; the palette window goes.
    Click(Find(combo, QStringLiteral("sbSelectColor")));
    EXPECT_EQ(combo->ComboMenuMode, 0);
    EXPECT_FALSE(palette->isVisible());
}

} // namespace

namespace {

// Patterns from files: the pattern picker is the file manager; a picture read
// in it joins the pattern library.
TEST_F(StyleComboTool, APictureReadInThePatternPickerJoinsTheLibrary) {
    StartCombination(3);
    const QString folder = Scratch(QStringLiteral("patterns"));
    QDir().mkpath(folder);
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(qRgb(200, 120, 40));
    ASSERT_TRUE(picture.save(folder + QStringLiteral("/check.png")));
    TPatternLibraryModel& library = combo->Library()->Library();
    ASSERT_EQ(library.ImageCount(), 0);
    WithModal([&] { Click(Find(combo, QStringLiteral("sbSelectPattern"))); },
              [&](QWidget* dialog) {
                  auto* window = qobject_cast<TFileManagerForm*>(dialog);
                  ASSERT_NE(window, nullptr);
                  EXPECT_EQ(combo->ComboMenuMode, 1);
                  ASSERT_TRUE(WaitUntil([&] { return !window->CurrentDir.isEmpty(); }, "the picker's start folder"));
                  auto* filter = qobject_cast<QComboBox*>(Find(window, QStringLiteral("FilterComboBox")));
                  ASSERT_TRUE(filter);
                  const int entry = filter->findData(QStringLiteral("*.png"));
                  ASSERT_GE(entry, 0);
                  filter->setCurrentIndex(entry);
                  emit filter->activated(entry);
                  auto* path = qobject_cast<QLineEdit*>(Find(window, QStringLiteral("rzShellCombo")));
                  path->setText(folder);
                  KeyTo(path, Qt::Key_Return);
                  ASSERT_TRUE(WaitUntil([&] { return window->Items->findItems(QStringLiteral("check.png")).size() == 1; },
                                        "the picture listed"));
                  auto* list = qobject_cast<QListView*>(Find(window, QStringLiteral("ListView")));
                  const QModelIndex index = window->Items->findItems(QStringLiteral("check.png")).first()->index();
                  const QPoint at = list->visualRect(index).center();
                  MouseOn(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
                  MouseOn(list->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
                  DoubleClick(list->viewport(), at);
                  ASSERT_TRUE(WaitUntil([&] { return library.ImageCount() == 1; }, "the picture in the library"));
                  // With the combination tool current the picker stays for the next pick.
                  ASSERT_TRUE(window->isVisible());
                  DoubleClick(list->viewport(), at);
                  ASSERT_TRUE(WaitUntil([&] { return library.ImageCount() == 2; }, "the second pick in the library"));
                  KeyTo(window, Qt::Key_Escape);
              });
    EXPECT_EQ(combo->ComboMenuMode, 0);
    ASSERT_EQ(library.ImageCount(), 2);
    const TPatternItem& item = library.Item(library.Count() - 1);
    EXPECT_EQ(item.Width, 24);
    EXPECT_EQ(item.Bitmap->PixelRow(3)[0], 40) << "blue of the picture";
}

} // namespace

namespace {

// The run refuses an empty library with its message and leaves the cells;
// closing the window with unsaved cells asks, No closes it, the tool ends
// and the cell count is kept in Style.ini.
TEST_F(StyleComboTool, EmptyLibraryIsToldAndClosingKeepsTheCellCount) {
    StartCombination(3);
    Click(Find(combo, QStringLiteral("sbDeletePattern")));
    EXPECT_EQ(combo->Library()->Library().Count(), 0);
    const QImage before = combo->Cell(0).image;
    Click(Find(combo, QStringLiteral("spPatternNumRun")));
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_EQ(Messages().requests[0].text, QStringLiteral("The pattern library is empty."));
    EXPECT_EQ(combo->Cell(0).image, before);

    qobject_cast<QSpinBox*>(Find(combo, QStringLiteral("PSpatternNum")))->setValue(5);
    Messages().requests.clear();
    Messages().answers = {platform::mrNo};
    combo->close();
    ASSERT_EQ(Messages().requests.size(), 1u) << "closing unsaved cells asks";
    ASSERT_TRUE(WaitUntil([] { return StyleComboForm == nullptr; }, "the tool ended and its window gone"));
    EXPECT_TRUE(WaitForTool(0));
    const platform::TIniFile ini(QDir(SettingsDir).filePath(QStringLiteral("Style.ini")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("StyleCombo"), QStringLiteral("PatternNum"), 0), 5);
}

} // namespace

namespace {

// A style with more than 20 colours among its colour parts is refused with a
// message, not cut to 20: the window shows no cells.
TEST_F(StyleComboTool, MoreThanTwentyColourGroupsAreToldNotCut) {
    std::vector<platform::COLORREF> colours;
    for (int i = 0; i < 21; ++i) colours.push_back(platform::COLORREF(0x0A0B0C * (i + 1)));
    StartCombination(3, colours);
    EXPECT_EQ(combo->CellCount(), 0);
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_TRUE(Messages().requests[0].text.contains(QStringLiteral("more than 20")));
}

} // namespace

namespace {

// Color Combo from the palette on a new full-colour design with
// nothing selected: the window is a frame of its own laid over the main
// window's client area left of the column of tool windows, inside the
// screen, and follows the client area when the main window is resized, so
// its column of controls stays in view (it once covered the whole program
// with its white cell area, its controls beyond the main window's edge, and
// later lay under the tool windows' column); the main menu's items are off
// while it is open; Esc closes it and gives everything back.
TEST_F(StyleComboTool, TheWindowFillsTheMainWindowsClientAreaAndEscClosesIt) {
    Start();
    ASSERT_TRUE(ActiveDesign());
    ClickPalette(QStringLiteral("sbCombo"));
    ASSERT_TRUE(WaitUntil([] { return StyleComboForm && StyleComboForm->isVisible(); }, "the combination window"));
    ASSERT_TRUE(WaitForTool(toolStyleCombo));
    auto* window = qobject_cast<TStyleComboForm*>(StyleComboForm);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->CellCount(), 0);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), &Form());
    QWidget* client = Form().centralWidget();
    ASSERT_TRUE(client);
    const QRect screen = window->screen()->availableGeometry();
    const auto inView = [&](QWidget* w) {
        const QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
        return window->rect().contains(shown) && w->isVisible();
    };
    // The tool windows' column: the palette, the pen manager and the full view.
    const auto columnLeft = [&] {
        int left = Palette().frameGeometry().left();
        for (const char* name : {"PenManagerForm", "FullViewForm"})
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String(name) && w->isVisible()) left = std::min(left, w->frameGeometry().left());
        return left;
    };
    const auto fills = [&] {
        const QRect area(client->mapToGlobal(QPoint(0, 0)), client->size());
        const QRect frame = window->frameGeometry();
        return frame.topLeft() == area.topLeft() && screen.contains(frame) && area.contains(frame) &&
               frame.right() + 1 == columnLeft() && frame.height() > area.height() - 60;
    };
    EXPECT_TRUE(fills()) << "at " << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
                         << window->frameGeometry().width() << "x" << window->frameGeometry().height() << " in "
                         << client->mapToGlobal(QPoint(0, 0)).x() << "," << client->mapToGlobal(QPoint(0, 0)).y() << " "
                         << client->width() << "x" << client->height() << ", the column from " << columnLeft();
    for (const char* name : {"sbExit", "spPatternNumRun", "sbOpenFile", "sbDeletePattern", "OpenedStyleGBox"}) {
        QWidget* control = Find(window, QLatin1String(name));
        ASSERT_TRUE(control) << name;
        EXPECT_TRUE(inView(control)) << name;
    }
    for (QAction* item : Form().menuBar()->actions())
        EXPECT_FALSE(item->isEnabled()) << e2e::PlainText(item->text()).toStdString();

    Form().resize(Form().width() - 200, Form().height() - 150);
    ASSERT_TRUE(WaitUntil(fills, "the window following the main window's client area"));
    EXPECT_TRUE(inView(Find(window, QStringLiteral("sbExit"))));

    // Esc where the keyboard sends it: the control that has the focus, in
    // this window or in the design's, whichever is active.
    ASSERT_TRUE(QApplication::focusWidget());
    KeyTo(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([] { return StyleComboForm == nullptr; }, "Esc ending the tool"));
    EXPECT_TRUE(WaitForTool(0));
    for (QAction* item : Form().menuBar()->actions())
        EXPECT_TRUE(item->isEnabled()) << e2e::PlainText(item->text()).toStdString();
    EXPECT_TRUE(Palette().isVisible());
}

} // namespace

namespace {

// A cell larger than any design (here one read from a combination file) is
// told, not opened, and no design comes of it.
TEST_F(StyleComboTool, ACellLargerThanAnyDesignIsToldAndNotOpened) {
    Start();
    ClickPalette(QStringLiteral("sbCombo"));
    ASSERT_TRUE(WaitUntil([] { return StyleComboForm && StyleComboForm->isVisible(); }, "the combination window"));
    auto* window = qobject_cast<TStyleComboForm*>(StyleComboForm);
    ASSERT_TRUE(window);
    combi::TCombinationSet set;
    stylefile::InitStyleDataFileHeader(set.style.header);
    set.style.objects.push_back(FilledSquare(0, 0, 20000, kRed));
    for (int c = 0; c < 3; ++c) {
        combi::TCombinationStyle cell;
        cell.header = set.style.header;
        cell.objects.push_back(FilledSquare(0, 0, 20000, kGreen));
        set.cells.push_back(std::move(cell));
    }
    TPatternLibraryModel library;
    library.AddColorPattern(std::int32_t(kGreen));
    const QString scf = Scratch(QStringLiteral("giant.scf"));
    ASSERT_EQ(combi::WriteCombinationFile(scf, library, set), 0u);
    WithModal([&] { Click(Find(window, QStringLiteral("sbOpenFile"))); }, [&](QWidget* d) { AnswerFileDialog(d, scf); });
    ASSERT_TRUE(WaitUntil([&] { return window->CellCount() == 3; }, "the opened set"));
    TMainImageForm* before = ActiveDesign();
    DoubleClick(window->Cell(0).picture, QPoint(10, 10));
    EXPECT_EQ(ActiveDesign(), before) << "no design is made";
    EXPECT_EQ(window->OpenedImageCount(), 0);
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_TRUE(Messages().requests[0].text.contains(QStringLiteral("16,000"))) << Messages().requests[0].text.toStdString();
}

} // namespace
