// The jacquard tool from its palette button on an indexed design: a weave of
// the texture folder picked in the texture table window, the area option
// chosen, and a press inside the selection lays the weave into the pressed
// colour there; saved and checked pixel by pixel.
#include "CanvasCase.h"
#include "JacquardPicture.h"

#include "colour/core/Palette.h"
#include "files/FileManagerForm.h"
#include "foundation/core/ProgramPaths.h"
#include "image/layers/DesignSelection.h"
#include "image/window/MainImageForm.h"
#include "textile/core/JacquardFile.h"
#include "textile/core/Texture.h"
#include "tools/workarea/core/WorkArea.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>
#include <set>

namespace {

// The SquaresFew fixture's index at (x, y).
int FewIndex(int x, int y) { return 2 + (x / 32 + y / 32 * 10) % 19; }

class Jacquard : public e2e::TCanvasCase {
protected:
    // The squares design with (16, 16) to (80, 48) selected (or nothing
    // selected), the jacquard tool started and texture 4's weave picked from
    // the texture table.
    QWidget* StartWithWeavePicked(bool selectPart = true);
    // The print set-up answered: its printer set up as the common printer
    // dialog's PDF file (its label then names the file), the chart chosen or
    // not, OK.
    void AnswerPrintSetup(QWidget* setup, const QString& pdf, bool chart);
};

void Jacquard::AnswerPrintSetup(QWidget* setup, const QString& pdf, bool chart) {
    auto* ok = Child<QPushButton>(setup, "OKButton");
    auto* printer = Child<QLabel>(setup, "lbPrinter");
    ASSERT_TRUE(ok && printer);
    // No print queue a test can reach (the tests reach none of the machine's):
    // nothing to print on until one is set up.
    EXPECT_FALSE(ok->isEnabled()) << qPrintable(printer->text());
    WithModal([&] { ClickChild(setup, "SetupButton"); }, [&](QWidget* dialog) { AnswerPrintDialog(dialog, pdf, 1); });
    EXPECT_TRUE(printer->text().endsWith(pdf)) << qPrintable(printer->text());
    if (chart) KeyTo(Child<QComboBox>(setup, "MethodComboBox"), Qt::Key_Down);
    ClickChild(setup, "OKButton");
}

// A found plain texture number 4 with one 2 x 2 weave set on its diagonal.
void WriteTexture() {
    const QString folder = TextureDir + QStringLiteral("/Found/Plain");
    QDir().mkpath(folder);
    TTextureItem texture;
    texture.FileName = folder + QStringLiteral("/4.ttd");
    texture.Name = QStringLiteral("4");
    TTexBitData weave;
    weave.Name = QStringLiteral("diagonal");
    weave.Width = weave.Height = 2;
    weave.Bits = {1, 0, 0, 1};
    texture.BitList = {weave};
    ASSERT_EQ(texture.SaveToFile(), 0u);
}

QWidget* Jacquard::StartWithWeavePicked(bool selectPart) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    WriteTexture();
    if (selectPart) {
        SelectRectangle(16, 16, 80, 48);
        Key(Qt::Key_Escape);
    }
    ClickPalette("sbJacquard");
    QWidget* table = WaitForShown("TextureForm");
    QWidget* tool = WaitForShown("JacquardForm");
    if (!table || !tool) return nullptr;
    auto* plain = Child<QListWidget>(table, "PlainListBox");
    const QList<QListWidgetItem*> found = plain ? plain->findItems(QStringLiteral("  4 x 4"), Qt::MatchExactly) : QList<QListWidgetItem*>();
    if (found.size() != 1) return nullptr;
    const QPoint line = plain->visualItemRect(found.front()).center();
    MouseOn(plain->viewport(), QEvent::MouseButtonPress, line, Qt::LeftButton, Qt::LeftButton);
    MouseOn(plain->viewport(), QEvent::MouseButtonRelease, line, Qt::LeftButton, Qt::NoButton);
    auto* grid = Child<QTableWidget>(table, "TextureGrid");
    if (!grid) return nullptr;
    DoubleClick(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_TRUE(WaitUntil([&] { return Child<QLabel>(tool, "NameText")->text().contains(QStringLiteral("4  x  4")); },
                          "the picked weave as the current entry"));
    return tool;
}

// A press with no texture picked says so, with how to pick one, and offers
// nothing to cancel.
TEST_F(Jacquard, APressWithNoTextureSaysHowToAddOne) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    WriteTexture();
    ClickPalette("sbJacquard");
    ASSERT_NE(WaitForShown("TextureForm"), nullptr);
    ASSERT_NE(WaitForShown("JacquardForm"), nullptr);
    const std::size_t before = Messages().requests.size();
    ClickAt(40, 20);
    ASSERT_EQ(Messages().requests.size(), before + 1) << "the press said nothing";
    const platform::TMessageRequest& said = Messages().requests.back();
    EXPECT_TRUE(said.text.contains("no textures") && said.text.contains("Double-click")) << qPrintable(said.text);
    EXPECT_EQ(said.buttons, platform::mbOKOnly) << "the word offers Cancel with nothing to cancel";
}

TEST_F(Jacquard, AWeavePickedInTheTextureTableIsLaidIntoTheSelection) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());

    auto* option = Child<QComboBox>(tool, "rzcbOption");
    KeyTo(option, Qt::Key_Down);
    ASSERT_EQ(option->currentIndex(), 1);
    ClickAt(40, 20);  // square (1, 0), inside the selection

    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("woven.tex"));
    const auto saved = ReadDesign(Scratch("woven.tex"), true);
    // The selection is (16, 16) to (80, 48); weave row 0 lies on its bottom row, zoom 3.
    const auto set = [](int x, int y) {
        const int dx = x - 16, dy = 48 - y;
        return ((dy / 3) % 2) == ((dx / 3) % 2);
    };
    const int woven = saved.Index(32, 21);  // a set cell: columns 30..32 and rows 19..21 of the weave's odd cells
    ASSERT_NE(woven, 3);
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const bool inside = x >= 32 && x < 64 && y >= 16 && y < 32;
                                   return std::uint32_t(inside && set(x, y) ? woven : FewIndex(x, y));
                               }),
              "");
}

// Without a selection the weave covers the whole layer, and still only the
// pressed colour takes it: every other colour under the weave stays.
TEST_F(Jacquard, WithoutASelectionOnlyThePressedColourTakesTheWeave) {
    QWidget* tool = StartWithWeavePicked(false);
    ASSERT_TRUE(tool && !HasFailure());
    ASSERT_FALSE(ActiveDesign()->HasSelection());
    auto* option = Child<QComboBox>(tool, "rzcbOption");
    KeyTo(option, Qt::Key_Down);
    ASSERT_EQ(option->currentIndex(), 1);
    const int target = FewIndex(40, 20);
    ClickAt(40, 20);

    SaveAs(Scratch("woven.tex"));
    const auto saved = ReadDesign(Scratch("woven.tex"), true);
    std::set<int> squares;  // of the pressed colour, where the weave shows
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const int before = FewIndex(x, y);
                                   if (before != target) return std::uint32_t(before);
                                   // The pressed colour: woven or as it was.
                                   const int now = saved.Index(x, y);
                                   if (now != before) squares.insert(x / 32 + y / 32 * 100);
                                   return std::uint32_t(now);
                               }),
              "") << "a colour other than the pressed one took the weave";
    EXPECT_GT(squares.size(), 1u) << "the weave is laid into the pressed colour across the whole layer";
}

} // namespace

namespace {

// The PDF's first page as a picture, through pdftoppm.
QImage RenderedPage(const QString& pdf, const QString& prefix, int dpi = 40) {
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, prefix});
    if (!render.waitForFinished(60000)) return {};
    const QDir dir = QFileInfo(prefix).dir();
    const QStringList pages = dir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("*.png")});
    return pages.isEmpty() ? QImage() : QImage(dir.filePath(pages.first()));
}

// Pixels of the page within a few steps of `colour`.
int CountNear(const QImage& page, QRgb colour) {
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) < 8 && std::abs(qGreen(p) - qGreen(colour)) < 8 && std::abs(qBlue(p) - qBlue(colour)) < 8;
        }
    return n;
}

// After a weave is laid, the print button's set-up with the chart, its
// printer chosen by its set-up button (the common printer dialog's PDF file)
// and named by its label: the page shows the chips of the selection's
// colours, the laid effect colour among them.
TEST_F(Jacquard, TheChartPrintsTheChipsOfTheColoursToPdf) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    ClickAt(40, 20);  // the colour fill of square (1, 0)
    const QString pdf = Scratch("chart.pdf");
    WithModal([&] { ClickChild(tool, "sbPrint"); }, [&](QWidget* setup) { AnswerPrintSetup(setup, pdf, true); });
    ASSERT_TRUE(WaitForFile(pdf));
    const QImage page = RenderedPage(pdf, Scratch("page"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm gave no page";
    // The squares' colours 2..20 are (i, 255 - i, i * 7): the selection holds entries 2, 3, 4, 12, 13 and 14.
    for (int index : {2, 3, 4, 12, 13, 14}) {
        const std::uint32_t c = e2edesign::SquaresColour(index);
        EXPECT_GT(CountNear(page, qRgb(int(c >> 16) & 0xFF, int(c >> 8) & 0xFF, int(c) & 0xFF)), 20) << "no chip of entry " << index;
    }
}

} // namespace

namespace {

// The effect option: a press shades every colour of the design under the
// weave's set cells (index c becomes its shade c + n - 1) and the palette
// grows by the shades.
TEST_F(Jacquard, TheEffectOptionShadesTheDesignUnderTheWeave) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);  // no selection: the whole design
    auto* option = Child<QComboBox>(tool, "rzcbOption");
    KeyTo(option, Qt::Key_Down);
    KeyTo(option, Qt::Key_Down);
    ASSERT_EQ(option->currentIndex(), 2);
    const int n = ActiveDesign()->Palette->GetUseColor();
    ClickAt(100, 100);
    EXPECT_EQ(ActiveDesign()->Palette->GetUseColor(), 2 * n - 1);

    // The gauge, dragged to its right end, lightens the laid shades at once.
    auto* gauge = Child<QLabel>(tool, "GImage");
    ASSERT_NE(gauge, nullptr);
    TPalette& colours = *ActiveDesign()->Palette;
    const std::uint32_t shade = colours.GetColor(n + 1);
    const auto lightness = [](std::uint32_t c) { return int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF); };
    MouseOn(gauge, QEvent::MouseButtonPress, QPoint(20, 10), Qt::LeftButton, Qt::LeftButton);
    MouseOn(gauge, QEvent::MouseMove, QPoint(80, 10), Qt::NoButton, Qt::LeftButton);
    MouseOn(gauge, QEvent::MouseButtonRelease, QPoint(119, 10), Qt::LeftButton, Qt::NoButton);
    EXPECT_GT(lightness(colours.GetColor(n + 1)), lightness(shade)) << "the shade did not follow the gauge";
    EXPECT_EQ(colours.GetUseColor(), 2 * n - 1) << "the shades are rewritten, not added";
    SaveAs(Scratch("shaded.tex"));
    const auto saved = ReadDesign(Scratch("shaded.tex"), true);
    const int h = saved.height;
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const int c = FewIndex(x, y), dy = h - 1 - y;
                                   const bool set = ((dy / 3) % 2) == ((x / 3) % 2);
                                   return std::uint32_t(set ? c + n - 1 : c);
                               }),
              "");
}

// With a selection the effect shades only inside it, the weave laid from the
// selection's bounding rectangle (its row 0 on the rectangle's bottom row);
// the rest of the design keeps its pixels.
TEST_F(Jacquard, TheEffectOptionShadesOnlyInsideTheSelection) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    auto* option = Child<QComboBox>(tool, "rzcbOption");
    KeyTo(option, Qt::Key_Down);
    KeyTo(option, Qt::Key_Down);
    ASSERT_EQ(option->currentIndex(), 2);
    const int n = ActiveDesign()->Palette->GetUseColor();
    ClickAt(40, 20);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("shaded.tex"));
    const auto saved = ReadDesign(Scratch("shaded.tex"), true);
    // The selection (16, 16) to (80, 48), both corners inside.
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const int c = FewIndex(x, y);
                                   const bool inside = x >= 16 && x <= 80 && y >= 16 && y <= 48;
                                   const int dx = x - 16, dy = 48 - y;
                                   const bool set = ((dy / 3) % 2) == ((dx / 3) % 2);
                                   return std::uint32_t(inside && set ? c + n - 1 : c);
                               }),
              "");
}

// The tool opened on a design just read: the texture table offers the
// delivered plain, twill and satin weaves, the design is not marked
// modified, the window is a framed window of its own inside the screen, and
// Esc in it ends the tool.
TEST_F(Jacquard, OpeningOffersTheDeliveredWeavesAndLeavesTheDesignUnmodified) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    ASSERT_FALSE(ActiveDesign()->IsModified());
    ClickPalette("sbJacquard");
    QWidget* table = WaitForShown("TextureForm");
    QWidget* tool = WaitForShown("JacquardForm");
    ASSERT_TRUE(table && tool);
    Shot(tool, "jacquard-window");
    Shot(table, "texture-table");
    EXPECT_FALSE(ActiveDesign()->IsModified()) << "opening the tool marked the design modified";
    auto* grid = Child<QTableWidget>(table, "TextureGrid");
    ASSERT_NE(grid, nullptr);
    for (const char* name : {"PlainListBox", "TwillListBox", "SatinListBox"}) {
        auto* list = Child<QListWidget>(table, name);
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->count(), 0) << name << " is empty";
        const QPoint line = list->visualItemRect(list->item(0)).center();
        MouseOn(list->viewport(), QEvent::MouseButtonPress, line, Qt::LeftButton, Qt::LeftButton);
        MouseOn(list->viewport(), QEvent::MouseButtonRelease, line, Qt::LeftButton, Qt::NoButton);
        EXPECT_GT(grid->rowCount() * grid->columnCount(), 0) << "no weave of " << name << "'s first texture";
    }
    EXPECT_TRUE(tool->isWindow()) << "the window is a plain child of the main window";
    EXPECT_TRUE(tool->screen()->availableGeometry().contains(tool->frameGeometry()))
        << "the window reaches past the screen";
    KeyTo(tool, Qt::Key_Escape);
    EXPECT_TRUE(WaitForTool(0));
}

} // namespace

namespace {

// The file buttons: the selected part saved as a .jqd file with its laid
// weave, opened again as a floating picture over the cleared design and
// placed by a press.
TEST_F(Jacquard, ASelectedPartSavedAsAJacquardFileIsOpenedAndPlaced) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    ClickAt(40, 20);  // the colour fill of square (1, 0)
    const QString jqd = Scratch("part.jqd");
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, true); });
    ASSERT_TRUE(WaitForFile(jqd));
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("before.tex"));
    // Colours, not indices: starting the tool again orders the palette by use.
    const auto before = ReadDesign(Scratch("before.tex"));
    // Save As ended the tool: started again, the part is opened and placed with its centre at (200, 150).
    ASSERT_TRUE(WaitForTool(0));
    ClickPalette("sbJacquard");
    tool = WaitForShown("JacquardForm");
    ASSERT_NE(tool, nullptr);
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, false); });
    ASSERT_TRUE(WaitUntil([&] { return Child<QLabel>(tool, "NameText")->text().contains(QStringLiteral("4  x  4")); },
                          "the file's weave as the current entry"));
    Move(190, 140);
    Move(200, 150);
    ClickAt(200, 150);
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("placed.tex"));
    const auto placed = ReadDesign(Scratch("placed.tex"));
    // The part is 65 x 33 (the selection (16, 16) to (80, 48)); hung by its centre (32, 16),
    // on the design cleared to its background, entry 1.
    const int left = 200 - 32, top = 150 - 16;
    const std::uint32_t background = placed.palette[1];
    EXPECT_EQ(e2e::Differences(placed, false,
                               [&](int x, int y) {
                                   const bool inside = x >= left && x < left + 65 && y >= top && y < top + 33;
                                   return inside ? before.Colour(16 + x - left, 16 + y - top) : background;
                               }),
              "");
}

// A modified design is cleared for an opened .jqd picture only when the user
// agrees; the clearing and the placing are undone step by step, giving the
// design back as it was.
TEST_F(Jacquard, AnOpenedFileClearsAModifiedDesignOnlyWhenAgreedAndUndoBringsItBack) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    ClickAt(40, 20);  // the colour fill of square (1, 0): the design is modified
    const QString jqd = Scratch("part.jqd");
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, true); });
    ASSERT_TRUE(WaitForFile(jqd));
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    const auto design = [&] {
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < 240; y += 3)
            for (int x = 0; x < 320; x += 3) pixels.push_back(DesignColour(x, y));
        return pixels;
    };
    const std::vector<std::uint32_t> before = design();

    // No: the design stays, nothing floats, a press lays the weave as before.
    std::size_t asked = Messages().requests.size();
    Messages().answers.push_back(platform::mrNo);
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, false); });
    ASSERT_EQ(Messages().requests.size(), asked + 1) << "opening over a modified design asked nothing";
    EXPECT_EQ(design(), before) << "refused, the design changed";
    EXPECT_FALSE(Canvas()->SubVisible) << "refused, a picture floats";

    // Yes: cleared to entry 1, the picture floats and a press places it.
    asked = Messages().requests.size();
    Messages().answers.push_back(platform::mrYes);
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, false); });
    ASSERT_EQ(Messages().requests.size(), asked + 1);
    const std::uint32_t background = ActiveDesign()->Palette->GetColor(1);
    const auto rgb = [](std::uint32_t c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); };
    EXPECT_EQ(DesignColour(300, 220), rgb(background)) << "the design was not cleared";
    Move(190, 140);
    Move(200, 150);
    ClickAt(200, 150);
    ASSERT_TRUE(WaitUntil([&] { return DesignColour(200, 150) != rgb(background); }, "the picture placed"));
    // The tool ended first: started again it would order the palette anew.
    ClickPalette("sbJacquard");
    ASSERT_TRUE(WaitForTool(0));
    Menu({"Edit", "Undo"});
    EXPECT_EQ(DesignColour(200, 150), rgb(background)) << "the first undo step is the placing";
    Menu({"Edit", "Undo"});
    EXPECT_EQ(design(), before) << "two undo steps do not give the design back";
}

} // namespace

namespace {

// The rotate button steps the current entry's orientation, the preview
// turning with it, and its glyph alternates on every press, also once the
// list is empty.
TEST_F(Jacquard, TheRotateButtonTurnsTheEntryAndAlternatesItsGlyph) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    auto* rotate = Child<QToolButton>(tool, "sbRotate");
    auto* preview = Child<QLabel>(tool, "Image");
    ASSERT_TRUE(rotate && preview);
    const auto glyph = [&] { return rotate->icon().pixmap(16, 16).toImage(); };
    const auto shown = [&] { return preview->pixmap().toImage(); };
    const QImage firstGlyph = glyph(), upright = shown();
    Click(rotate);
    const QImage secondGlyph = glyph(), turned = shown();
    EXPECT_NE(secondGlyph, firstGlyph) << "the glyph did not change";
    EXPECT_NE(turned, upright) << "the preview did not turn";
    for (int press = 2; press <= 4; ++press) Click(rotate);
    EXPECT_EQ(shown(), upright) << "four presses bring the entry back to its first orientation";
    EXPECT_EQ(glyph(), firstGlyph);
    Click(rotate);
    EXPECT_EQ(shown(), turned) << "the fifth press turns it as the first did";
    EXPECT_EQ(glyph(), secondGlyph);

    ClickChild(tool, "sbAllDelete");
    Click(rotate);
    EXPECT_EQ(glyph(), firstGlyph) << "with an empty list the glyph still answers the press";
    Click(rotate);
    EXPECT_EQ(glyph(), secondGlyph);
}

} // namespace

namespace {

// The texture window's splitter: dragged so the weave grid would be narrower
// than a 150-pixel cell, the window widens to keep it one column wide; dragged
// back, the grid lays out as many 140-pixel columns as its width holds. A
// window made narrower than one weave column grows back to hold it.
TEST_F(Jacquard, TheTextureWindowKeepsItsGridAtLeastOneColumnWide) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    QWidget* table = WaitForShown("TextureForm");
    auto* splitter = Child<QSplitter>(table, "Splitter1");
    auto* grid = Child<QTableWidget>(table, "TextureGrid");
    ASSERT_TRUE(splitter && grid);
    // The group lists share the panel's height: the two upper ones a third each.
    auto* plain = Child<QListWidget>(table, "PlainListBox");
    auto* twill = Child<QListWidget>(table, "TwillListBox");
    auto* satin = Child<QListWidget>(table, "SatinListBox");
    ASSERT_TRUE(plain && twill && satin);
    EXPECT_GT(plain->height(), 60);
    EXPECT_EQ(twill->height(), plain->height());
    EXPECT_GE(satin->height(), plain->height());
    EXPECT_LE(satin->height(), plain->height() + 2);
    EXPECT_EQ(Child<QWidget>(table, "sbFound")->width(), Child<QWidget>(table, "sbSpecial")->width()) << "the kind buttons share the row";
    table->resize(520, table->height());
    ASSERT_TRUE(WaitUntil([&] { return grid->width() > 300; }, "a wide grid"));
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint middle(handle->width() / 2, handle->height() / 2);
    const int windowBefore = table->width();
    DragOn(handle, middle, middle + QPoint(grid->width() - 60, 0));
    EXPECT_TRUE(WaitUntil([&] { return grid->width() >= 150; }, "the grid kept 150 pixels wide"))
        << grid->width();
    EXPECT_GT(table->width(), windowBefore) << "the window did not widen";
    EXPECT_EQ(grid->columnCount(), 1);

    // Back to the left: the lists narrow again and the grid takes the columns its width holds.
    const QPoint at(handle->width() / 2, handle->height() / 2);
    DragOn(handle, at, at - QPoint(grid->width(), 0));
    ASSERT_TRUE(WaitUntil([&] { return grid->width() >= 2 * 140 + 24; }, "a grid two columns wide")) << grid->width();
    EXPECT_GE(grid->columnCount(), 2);
    EXPECT_LE(grid->columnCount() * 140 + 22, grid->width()) << grid->columnCount() << " columns in " << grid->width();

    // The window made narrower than one column grows back to hold one.
    const int lists = splitter->sizes().value(0);
    table->resize(lists + 60, table->height());
    EXPECT_TRUE(WaitUntil([&] { return grid->width() >= 140; }, "the grid one column wide again")) << grid->width();
    EXPECT_EQ(grid->columnCount(), 1);
}

} // namespace

namespace {

// The chart labels a colour of the printer colour guide with its code, the
// text standing under its chip on the printed page.
TEST_F(Jacquard, TheChartLabelsAGuideColourWithItsCode) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    // Entry 3 (the square (1, 0) in the selection) taken from the guide, in a red
    // that stands apart from the squares' greens.
    const QRgb chip = qRgb(220, 0, 0);
    ActiveDesign()->Palette->GetColorData(3).SetPrinterColor(12, 5, 220, 0, 0);
    const QString pdf = Scratch("codes.pdf");
    WithModal([&] { ClickChild(tool, "sbPrint"); }, [&](QWidget* setup) { AnswerPrintSetup(setup, pdf, true); });
    ASSERT_TRUE(WaitForFile(pdf));
    const QImage page = RenderedPage(pdf, Scratch("codes"), 100);
    ASSERT_FALSE(page.isNull()) << "pdftoppm gave no page";
    // The chip is the lowest run of its colour (the design part above shows it too);
    // its label box, 20 units under a chip 90 units wide, follows it.
    const auto near = [&](QRgb p) {
        return std::abs(qRed(p) - qRed(chip)) < 8 && std::abs(qGreen(p) - qGreen(chip)) < 8 && std::abs(qBlue(p) - qBlue(chip)) < 8;
    };
    int bottom = -1, left = page.width(), right = -1;
    for (int y = page.height() - 1; y >= 0 && bottom < 0; --y) {
        for (int x = 0; x < page.width(); ++x)
            if (near(page.pixel(x, y))) left = std::min(left, x), right = std::max(right, x);
        if (right - left >= 3) bottom = y;
    }
    ASSERT_GE(bottom, 0) << "no chip of entry 3";
    int dark = 0;
    const QRect label(left, bottom + 1, right - left + 1, std::max((right - left) * 20 / 90, 3));
    for (int y = label.top(); y <= label.bottom() && y < page.height(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) dark += qRed(page.pixel(x, y)) < 110 && qGreen(page.pixel(x, y)) < 110;
    EXPECT_GT(dark, 3) << "no code text under the chip at " << left << ".." << right << ", " << bottom;
}

// The repeated print shows the selection's part with the pixels outside an
// elliptic selection in palette entry 255.
TEST_F(Jacquard, TheRepeatedPrintShowsTheOutsideOfTheSelectionAsEntry255) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    TMainImageForm* design = ActiveDesign();
    TSvWorkArea* area = DesignWorkArea(design);
    ASSERT_NE(area, nullptr);
    area->SetShape(design->Bitmap(), true, 16, 16, 80, 48);
    design->NotifyWorkAreaChanged();
    design->Palette->SetNormal(255, 0, 0, 255);
    const QString pdf = Scratch("repeats.pdf");
    WithModal([&] { ClickChild(tool, "sbPrint"); }, [&](QWidget* setup) { AnswerPrintSetup(setup, pdf, false); });
    ASSERT_TRUE(WaitForFile(pdf));
    const QImage page = RenderedPage(pdf, Scratch("repeats"));
    ASSERT_FALSE(page.isNull()) << "pdftoppm gave no page";
    EXPECT_GT(CountNear(page, qRgb(0, 0, 255)), 4) << "the corners outside the ellipse are not entry 255";
    const std::uint32_t inside = e2edesign::SquaresColour(3);
    EXPECT_GT(CountNear(page, qRgb(int(inside >> 16) & 0xFF, int(inside >> 8) & 0xFF, int(inside) & 0xFF)), 4)
        << "no pixel of the selection's entry 3";
}

} // namespace

namespace {

// A .jqd file (made by our own writer) whose picture has another resolution
// than the design: agreeing to replace the design resizes it to the picture
// and takes the file's resolution; refusing leaves it as it was.
TEST_F(Jacquard, AFileOfAnotherResolutionResizesTheDesignToItsPicture) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    TMainImageForm* design = ActiveDesign();
    const int dpi = design->CanvasInfor.DPI;
    const QString jqd = Scratch("other.jqd");
    ASSERT_EQ(e2ejacquard::WriteEntryFivePicture(jqd, dpi + 100, *design->Palette), 0u);

    Messages().answers.push_back(platform::mrNo);
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, false); });
    EXPECT_EQ(design->Bitmap()->Width, 320) << "refused, the design was resized";
    EXPECT_EQ(int(design->CanvasInfor.DPI), dpi);

    const std::size_t asked = Messages().requests.size();
    Messages().answers.push_back(platform::mrYes);
    WithModal([&] { ClickChild(tool, "sbFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, jqd, false); });
    ASSERT_EQ(Messages().requests.size(), asked + 1);
    EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral("resized"))) << "the question does not say the design is resized";
    EXPECT_EQ(design->Bitmap()->Width, 40);
    EXPECT_EQ(design->Bitmap()->Height, 30);
    EXPECT_EQ(int(design->CanvasInfor.DPI), dpi + 100);
    ClickAt(20, 15);
    EXPECT_EQ(DesignColour(0, 0), DesignColour(39, 29));
    const std::uint32_t five = design->Palette->GetColor(5);
    EXPECT_EQ(DesignColour(39, 29), (five & 0xFF) << 16 | (five & 0xFF00) | (five >> 16 & 0xFF)) << "the picture not placed over the whole design";
}

// The file manager offers no saving until the window has laid a texture on the design.
TEST_F(Jacquard, SavingWaitsForTheFirstLaidTexture) {
    QWidget* tool = StartWithWeavePicked();
    ASSERT_TRUE(tool && !HasFailure());
    auto saving = [&] {
        std::pair<bool, bool> offered{true, true};
        WithModal([&] { ClickChild(tool, "sbFile"); },
                  [&](QWidget* dialog) {
                      ASSERT_TRUE(WaitUntil([&] { return !qobject_cast<TFileManagerForm*>(dialog)->CurrentDir.isEmpty(); },
                                            "the file manager listed its folder"));
                      offered = {Find(dialog, "rztbSave")->isEnabled(), Find(dialog, "rztbSaveAs")->isEnabled()};
                      KeyTo(dialog, Qt::Key_Escape);
                  });
        return offered;
    };
    EXPECT_EQ(saving(), std::make_pair(false, false)) << "before any texture";
    ClickAt(40, 20);
    EXPECT_EQ(saving(), std::make_pair(true, true)) << "after the fill";
}

// Esc in the texture table ends the tool as Esc in the tool's window does:
// both windows go and the palette's pointer tool is current again.
TEST_F(Jacquard, EscInTheTextureTableEndsTheTool) {
    StartWith(e2edesign::TFixture::SquaresFew, "squares.tex");
    ClickPalette("sbJacquard");
    const QPointer<QWidget> table = WaitForShown("TextureForm");
    QWidget* tool = WaitForShown("JacquardForm");
    ASSERT_TRUE(table && tool);
    auto* grid = Child<QTableWidget>(table, "TextureGrid");
    ASSERT_NE(grid, nullptr);
    ActivateUnder(grid);
    grid->setFocus();
    KeyTo(grid, Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([&] { return !tool->isVisible(); }, "the jacquard window gone after Esc in the table"));
    EXPECT_TRUE(WaitUntil([&] { return table.isNull() || !table->isVisible(); }, "the texture table gone after Esc"));
}

} // namespace
