// The stripe designer from its palette button: two warp stripes and a weft
// stripe chosen from the palette, one length typed into the grid, the gauze
// pattern laid over the whole design, saved and checked pixel by pixel.
#include "CanvasCase.h"

#include "colour/core/Palette.h"
#include "foundation/NumEdit.h"
#include "files/FileManagerForm.h"
#include "foundation/Ruler.h"
#include "image/window/MainImageForm.h"
#include "textile/core/StripeFile.h"
#include "textile/core/StripeList.h"
#include "textile/core/StripePattern.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QToolButton>
#include <functional>
#include <vector>

namespace {

class StripeDesigner : public e2e::TCanvasCase {
protected:
    // Types `text` into the editor of a length or repeat cell and presses
    // Enter; done once the editor has closed (the grid has taken the text)
    // and the designer has stored the value, which it does after the close.
    void TypeIntoCell(QTableWidget* grid, int row, int col, const QString& text) {
        ClickCell(grid, row, col);
        QPointer<QLineEdit> editor;
        ASSERT_TRUE(WaitUntil([&] { return (editor = grid->viewport()->findChild<QLineEdit*>()) != nullptr; }, "the cell editor"));
        editor->selectAll();
        Type(editor, text);
        KeyTo(editor, Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return !editor || !editor->isVisible(); }, "the cell editor closed"));
        QApplication::processEvents();
    }
    // The designer from its palette button: its window, once it shows.
    QWidget* Designer() {
        ClickPalette("sbStripe");
        return WaitForShown("StripeForm");
    }
    // The picture of the Full View, shown from the View menu unless it shows
    // already (as a tab of the pen window, say); null when it does not show.
    QWidget* FullViewPicture() {
        auto* fullView = Form().findChild<QWidget*>(QStringLiteral("FullViewForm"));
        if (!fullView) return nullptr;
        if (!fullView->isVisible()) Menu({"ViewItem", "VFullViewItem"});
        if (!WaitUntil([&] { return fullView->isVisible(); }, "the Full View shown")) return nullptr;
        return fullView->findChild<QWidget*>(QStringLiteral("Image"));
    }
    // A left press on a cell of a stripe grid, as the user clicks it.
    void ClickCell(QTableWidget* grid, int row, int col) {
        grid->scrollToItem(grid->item(row, col));
        MouseOn(grid->viewport(), QEvent::MouseButtonPress, grid->visualItemRect(grid->item(row, col)).center(), Qt::LeftButton,
                Qt::LeftButton);
        MouseOn(grid->viewport(), QEvent::MouseButtonRelease, grid->visualItemRect(grid->item(row, col)).center(), Qt::LeftButton,
                Qt::NoButton);
    }
    // On the few-colour squares, a gauze of one 10-dot warp stripe (entry 8)
    // and one weft stripe (entry 9): the designer, its lists ready to run.
    QWidget* TenDotGauze() { return GauzeOfDots(10); }
    // The same with stripes `dots` long.
    QWidget* GauzeOfDots(int dots) {
        StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
        QWidget* tool = Designer();
        if (!tool) return nullptr;
        auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
        auto* weft = Child<QTableWidget>(tool, "rzgrdWeft");
        ChooseInPaletteGrid(8);
        ClickCell(warp, 0, 0);
        ChooseInPaletteGrid(9);
        ClickCell(weft, 0, 0);
        const int unit = ActiveDesign()->Unit, dpi = ActiveDesign()->CanvasInfor.DPI;
        const QString typed = unit == 0 ? QString::number(dots) : QString::number(unit == 1 ? double(dots) / dpi : 2.54 * dots / dpi, 'f', 4);
        TypeIntoCell(warp, 0, 2, typed);
        EXPECT_TRUE(WaitUntil([&] { return unit != 0 || warp->item(0, 2)->text() == QString::number(dots); }, "the warp length kept"));
        TypeIntoCell(weft, 0, 2, typed);
        EXPECT_TRUE(WaitUntil([&] { return unit != 0 || weft->item(0, 2)->text() == QString::number(dots); }, "the weft length kept"));
        auto* warpLength = Child<QLabel>(tool, "sttxtWarpLength");
        auto* weftLength = Child<QLabel>(tool, "sttxtWeftLength");
        const QString lengthText = unit == 0 ? QString::number(dots) + QStringLiteral(" Dots")
                                : unit == 1 ? QString::number(double(dots) / dpi, 'f', 2) + QStringLiteral(" Inch")
                                            : QString::number(2.54 * dots / dpi, 'f', 2) + QStringLiteral(" Cm");
        EXPECT_TRUE(WaitUntil([&] { return warpLength->text() == lengthText && weftLength->text() == lengthText; }, "both lists as long as typed"))
            << warpLength->text().toStdString() << " / " << weftLength->text().toStdString() << " unit " << unit << " dpi " << dpi;
        return HasFailure() ? nullptr : tool;
    }
};

TEST_F(StripeDesigner, AStripeSetMadeInTheGridsIsLaidOverTheWholeDesign) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    const int dpi = ActiveDesign()->CanvasInfor.DPI;
    QWidget* tool = Designer();
    ASSERT_NE(tool, nullptr);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    auto* weft = Child<QTableWidget>(tool, "rzgrdWeft");
    ASSERT_TRUE(warp && weft);

    // A colour cell of an empty row appends a stripe of the palette's colour.
    ChooseInPaletteGrid(20);
    ClickCell(warp, 0, 0);
    ChooseInPaletteGrid(30);
    ClickCell(warp, 5, 0);
    ChooseInPaletteGrid(40);
    ClickCell(weft, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return warp->item(1, 1)->text() == QStringLiteral("Normal"); }, "the second warp stripe listed"));

    // The second warp stripe's length typed as 10 dots.
    const int unit = ActiveDesign()->Unit;
    ClickCell(warp, 1, 2);
    QLineEdit* editor = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (editor = warp->viewport()->findChild<QLineEdit*>()) != nullptr; }, "the length editor"));
    editor->selectAll();
    const double ten = unit == 0 ? 10 : unit == 1 ? 10.0 / dpi : 10 * 2.54 / dpi;
    Type(editor, QString::number(ten, 'f', unit == 0 ? 0 : 4));
    KeyTo(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return warp->item(1, 2)->text().toDouble() == (unit == 0 ? 10.0 : QString::number(ten, 'f', 2).toDouble()); },
                          "the typed length kept"));
    const int length = DefaultStripeLength(dpi);
    const int pw = length + 10, ph = length;

    ClickChild(tool, "rzbbtnWhole");
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitForTool(0));
    SaveAs(Scratch("striped.tex"));
    const auto saved = ReadDesign(Scratch("striped.tex"), true);
    ASSERT_EQ(saved.width, 320);
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const int px = x % pw, py = y % ph;
                                   const int column = px < length ? 20 : 30;
                                   return std::uint32_t((px + py) & 1 ? 40 : column);
                               }),
              "");
}

// Editing the lists: a placeholder inserted in Add mode blocks Run until its
// colour is chosen; the method cell cycles; a zero length of the only stripe
// takes the default and a negative one is refused; Make same copies the warp
// to the weft; the file button saves the set, which reads back as made.
TEST_F(StripeDesigner, ListsAreEditedInTheGridsAndSavedAsAStripeFile) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    const int dpi = ActiveDesign()->CanvasInfor.DPI;
    QWidget* tool = Designer();
    ASSERT_NE(tool, nullptr);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    auto* weft = Child<QTableWidget>(tool, "rzgrdWeft");
    ChooseInPaletteGrid(5);
    ClickCell(warp, 0, 0);
    ChooseInPaletteGrid(6);
    ClickCell(warp, 1, 0);
    // Add mode before stripe 1: a placeholder, and Run refuses.
    ClickChild(tool, "spbtnAdd");
    ClickCell(warp, 1, 1);
    ASSERT_TRUE(WaitUntil([&] { return warp->item(2, 1)->text() == QStringLiteral("Normal") && warp->item(1, 1)->text().isEmpty(); },
                          "a placeholder inserted before the second stripe"));
    const std::size_t asked = Messages().requests.size();
    ClickChild(tool, "rzbbtnRun");
    EXPECT_EQ(Messages().requests.size(), asked + 1) << "Run with a placeholder did not ask for its colour";
    EXPECT_TRUE(tool->isVisible());
    ChooseInPaletteGrid(7);
    ClickCell(warp, 1, 0);
    // The method of the stripe below a Reverse one cycles Normal, Reverse, Center.
    ClickCell(warp, 0, 1);
    ASSERT_TRUE(WaitUntil([&] { return warp->item(0, 1)->text() == QStringLiteral("Reverse"); }, "stripe 0 Reverse"));
    ClickCell(warp, 1, 1);
    ClickCell(warp, 1, 1);
    EXPECT_TRUE(WaitUntil([&] { return warp->item(1, 1)->text() == QStringLiteral("Center"); }, "stripe 1 Center"));
    // A negative length changes nothing; 7 dots is kept.
    const int unit = ActiveDesign()->Unit;
    const QString before = warp->item(2, 2)->text();
    TypeIntoCell(warp, 2, 2, QStringLiteral("-3"));
    EXPECT_TRUE(WaitUntil([&] { return warp->item(2, 2)->text() == before; }, "the negative length refused"));
    if (unit == 0) {
        TypeIntoCell(warp, 2, 2, QStringLiteral("7"));
        EXPECT_TRUE(WaitUntil([&] { return warp->item(2, 2)->text() == QStringLiteral("7"); }, "7 dots kept"));
    }
    ClickChild(tool, "spbtnMakeSame");
    ASSERT_TRUE(WaitUntil([&] { return weft->item(2, 1)->text() == QStringLiteral("Normal"); }, "the warp copied to the weft"));

    const QString stp = Scratch("set.stp");
    WithModal([&] { ClickChild(tool, "spbtnFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, stp, true); });
    ASSERT_TRUE(WaitForFile(stp));
    TStripeLists read;
    TStripeFileReading how;
    how.BitsPerPixel = 24;
    how.Dpi = dpi;
    ASSERT_EQ(ReadStripeFile(stp, read, how), 0u);
    ASSERT_EQ(read.List[0].size(), 3u);
    ASSERT_EQ(read.List[1].size(), 3u);
    EXPECT_EQ(read.List[0][0].Method, smReverse);
    EXPECT_EQ(read.List[0][1].Method, smCenter);
    EXPECT_EQ(read.List[0][2].Length, unit == 0 ? 7 : DefaultStripeLength(dpi));
    EXPECT_EQ(read.List[1][1].Length, read.List[0][1].Length);

    // In the stripe window's file manager the pointer on the file shows its
    // version and the depth of its stored picture (the design's 256 colours).
    WithModal([&] { ClickChild(tool, "spbtnFile"); },
              [&](QWidget* dialog) {
                  auto* manager = qobject_cast<TFileManagerForm*>(dialog);
                  ASSERT_NE(manager, nullptr);
                  ASSERT_EQ(manager->ViewType, TFileManagerForm::vtLarge);
                  auto* path = Child<QLineEdit>(manager, "rzShellCombo");
                  path->setText(QFileInfo(stp).absolutePath());
                  KeyTo(path, Qt::Key_Return);
                  ASSERT_TRUE(WaitUntil([&] { return !manager->Items->findItems("set.stp").isEmpty(); }, "the file listed"));
                  auto* list = Child<QListView>(manager, "ListView");
                  const QModelIndex row = manager->Items->findItems("set.stp").first()->index();
                  ASSERT_TRUE(WaitUntil([&] { return list->indexAt(list->visualRect(row).center()) == row; }, "the row laid out"));
                  ASSERT_TRUE(WaitUntil([&] { return manager->Rows.size() == 1 && manager->Rows[0].tagDepth != 0; },
                                        "the stored picture read"))
                      << manager->Rows.size() << " " << (manager->Rows.empty() ? -1 : manager->Rows[0].version);
                  MouseOn(list->viewport(), QEvent::MouseMove, list->visualRect(row).center(), Qt::NoButton, Qt::NoButton);
                  EXPECT_TRUE(WaitUntil([&] { return manager->StatusPanels[3]->text().endsWith("   256 Color "); },
                                        "the version and depth hint"))
                      << qPrintable(manager->StatusPanels[3]->text());
                  EXPECT_TRUE(manager->StatusPanels[3]->text().startsWith(" Version 3"));
                  KeyTo(manager, Qt::Key_Escape);
              });

    // Both lists emptied, then read back through the file manager.
    Messages().answers.push_back(platform::mrOk);
    ClickChild(tool, "spbtnDeleteAll");
    ASSERT_TRUE(WaitUntil([&] { return warp->item(0, 1) == nullptr || warp->item(0, 1)->text().isEmpty(); },
                          "the lists emptied"));
    WithModal([&] { ClickChild(tool, "spbtnFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, stp, false); });
    EXPECT_TRUE(WaitUntil([&] { return warp->item(0, 1) && warp->item(0, 1)->text() == QStringLiteral("Reverse"); },
                          "the warp read back"));
    EXPECT_EQ(weft->item(1, 1)->text(), QStringLiteral("Center"));
}

// How a shrunken picture of a gauze shows it: of the neighbours (right, then
// below) where both are the gauze's colours, the share that differ. A check
// has both near 1; bars have one of them near 0.
struct TGauzeShares {
    double across = 0, down = 0;
    int counted = 0;
};
TGauzeShares GauzeShares(int width, int height, const std::function<std::uint32_t(int, int)>& colour, std::uint32_t warp,
                         std::uint32_t weft) {
    const auto gauze = [&](std::uint32_t c) { return c == warp || c == weft; };
    int across = 0, acrossDiffer = 0, down = 0, downDiffer = 0;
    for (int y = 0; y + 1 < height; ++y)
        for (int x = 0; x + 1 < width; ++x) {
            const std::uint32_t c = colour(x, y), right = colour(x + 1, y), below = colour(x, y + 1);
            if (!gauze(c)) continue;
            if (gauze(right)) ++across, acrossDiffer += right != c;
            if (gauze(below)) ++down, downDiffer += below != c;
        }
    TGauzeShares shares;
    shares.across = across ? double(acrossDiffer) / across : 0;
    shares.down = down ? double(downDiffer) / down : 0;
    shares.counted = std::min(across, down);
    return shares;
}

// A zero typed into the only stripe's length or repeat would leave the list
// no length at all: the length goes back to the default and the repeat to
// 1. With a second stripe the zero is kept, and the list is as long as that
// stripe.
TEST_F(StripeDesigner, AZeroIsKeptOnlyWhileAnotherStripeHasALength) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    QWidget* tool = Designer();
    ASSERT_NE(tool, nullptr);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    auto* total = Child<QLabel>(tool, "sttxtWarpLength");
    ASSERT_TRUE(warp && total);
    ChooseInPaletteGrid(5);
    ClickCell(warp, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return !warp->item(0, 2)->text().isEmpty(); }, "the stripe listed"));
    const QString whole = total->text();
    ASSERT_GT(warp->item(0, 2)->text().toDouble(), 0);
    ASSERT_EQ(warp->item(0, 3)->text().toStdString(), "1");
    TypeIntoCell(warp, 0, 2, QStringLiteral("0"));
    EXPECT_TRUE(WaitUntil([&] { return warp->item(0, 2)->text().toDouble() > 0; }, "a length back"))
        << "the only stripe's length is " << warp->item(0, 2)->text().toStdString();
    EXPECT_EQ(total->text().toStdString(), whole.toStdString()) << "the only stripe's length is not the default";
    TypeIntoCell(warp, 0, 3, QStringLiteral("0"));
    EXPECT_TRUE(WaitUntil([&] { return warp->item(0, 3)->text() == QStringLiteral("1"); }, "the repeat back at 1"))
        << "the only stripe's repeat is " << warp->item(0, 3)->text().toStdString();

    ChooseInPaletteGrid(6);
    ClickCell(warp, 1, 0);
    ASSERT_TRUE(WaitUntil([&] { return !warp->item(1, 2)->text().isEmpty(); }, "the second stripe listed"));
    TypeIntoCell(warp, 0, 2, QStringLiteral("0"));
    EXPECT_TRUE(WaitUntil([&] { return total->text() == whole; }, "the list as long as its second stripe"))
        << "the list is " << total->text().toStdString();
    EXPECT_EQ(warp->item(0, 2)->text().toDouble(), 0.0) << "a zero beside a stripe with a length was refused";
}

// A stripe's length reads as it was given, in the design's unit: the default
// of one centimetre reads alike whether the stripe was appended from the
// palette, a placeholder took its colour or a zero brought the default back,
// and a stripe given another colour keeps the length typed for it. The
// design's resolution makes the default's whole dots a little less than a
// centimetre, which the cells are not to show in its place.
TEST_F(StripeDesigner, ALengthReadsAsGivenWhereverTheStripeCameFrom) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    const int unit = ActiveDesign()->Unit, dpi = ActiveDesign()->CanvasInfor.DPI;
    ASSERT_NE(unit, 0) << "the case needs a design measured in centimetres or inches";
    const auto inUnit = [unit](double cm) { return QString::number(unit == 1 ? cm / 2.54 : cm, 'f', 2); };
    const QString oneCentimetre = inUnit(1.0);
    ASSERT_NE(inUnit(2.54 * DefaultStripeLength(dpi) / dpi), oneCentimetre)
        << "at " << dpi << " dots an inch the default's dots are a whole centimetre";
    QWidget* tool = Designer();
    ASSERT_NE(tool, nullptr);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    auto* weft = Child<QTableWidget>(tool, "rzgrdWeft");
    ASSERT_TRUE(warp && weft);
    const auto length = [](QTableWidget* grid, int row) { return grid->item(row, 2)->text().toStdString(); };

    ChooseInPaletteGrid(5);
    ClickCell(warp, 0, 0);
    ChooseInPaletteGrid(6);
    ClickCell(warp, 1, 0);
    EXPECT_EQ(length(warp, 0), oneCentimetre.toStdString()) << "appended from the palette";
    TypeIntoCell(warp, 1, 2, inUnit(2.5));
    ASSERT_EQ(length(warp, 1), inUnit(2.5).toStdString()) << "the typed length";
    ChooseInPaletteGrid(7);
    ClickCell(warp, 1, 0);
    EXPECT_EQ(length(warp, 1), inUnit(2.5).toStdString()) << "given another colour";

    ClickChild(tool, "spbtnAdd");
    ClickCell(warp, 1, 1);
    ASSERT_TRUE(WaitUntil([&] { return warp->item(1, 1)->text().isEmpty(); }, "a placeholder before the second stripe"));
    ChooseInPaletteGrid(8);
    ClickCell(warp, 1, 0);
    EXPECT_EQ(length(warp, 1), oneCentimetre.toStdString()) << "a placeholder given its colour";

    ChooseInPaletteGrid(9);
    ClickCell(weft, 0, 0);
    TypeIntoCell(weft, 0, 2, QStringLiteral("0"));
    EXPECT_EQ(length(weft, 0), oneCentimetre.toStdString()) << "put back by the zero";
}

// A gauze of 200-dot stripes shrinks into the stripe file's 80 x 100 picture
// (what the file manager shows of it) and, laid over the design, into the
// Full View: both show the check of warp and weft, not bars of the warp.
TEST_F(StripeDesigner, AGauzeKeepsItsCheckInTheFilesPictureAndTheFullView) {
    QWidget* tool = GauzeOfDots(200);
    ASSERT_NE(tool, nullptr);
    const QString stp = Scratch("gauze.stp");
    WithModal([&] { ClickChild(tool, "spbtnFile"); }, [&](QWidget* dialog) { AnswerFileManager(dialog, stp, true); });
    ASSERT_TRUE(WaitForFile(stp));
    ClickChild(tool, "rzbbtnWhole");
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitForTool(0));
    const std::uint32_t warp = DesignColour(0, 0), weft = DesignColour(1, 0);
    ASSERT_NE(warp, weft);
    ASSERT_EQ(DesignColour(1, 1), warp);

    // The file ends with its picture (80 x 100 indices of the design's
    // palette), the marker and the two lists of one 6-byte stripe each.
    QFile file(stp);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const int tail = 4 + 2 + 6 + 2 + 6, picture = 80 * 100;
    ASSERT_GE(bytes.size(), tail + picture + 2);
    const int at = int(bytes.size()) - tail - picture;
    ASSERT_EQ(std::uint8_t(bytes[at - 2]) | std::uint8_t(bytes[at - 1]) << 8, 8) << "the picture's depth";
    const TGauzeShares stored =
        GauzeShares(80, 100, [&](int x, int y) { return std::uint32_t(std::uint8_t(bytes[at + y * 80 + x])); }, 8, 9);
    EXPECT_GT(stored.counted, 4000) << "the file's picture does not show the gauze";
    EXPECT_GT(stored.across, 0.9) << "the file's picture shows bars";
    EXPECT_GT(stored.down, 0.9) << "the file's picture shows bars";

    QWidget* image = FullViewPicture();
    ASSERT_NE(image, nullptr);
    TGauzeShares shown;
    QImage grabbed;
    const bool showsIt = WaitUntil([&] {
        grabbed = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown = GauzeShares(grabbed.width(), grabbed.height(), [&](int x, int y) { return grabbed.pixel(x, y) & 0xFFFFFF; }, warp, weft);
        return shown.counted > 1000;
    }, "the Full View showing the design");
    std::cout << "full view " << grabbed.width() << "x" << grabbed.height() << " " << shown.across << " " << shown.down << std::endl;
    ASSERT_TRUE(showsIt);
    EXPECT_GT(shown.across, 0.9) << "the Full View shows bars";
    EXPECT_GT(shown.down, 0.9) << "the Full View shows bars";
}

// The shares of a picture's neighbours (right, then below) that differ: a
// gingham of one-pixel checks has its mixed crossings' neighbours all differ,
// bars of warp or weft have half or none of them differ.
struct TNeighbourShares {
    double across = 0, down = 0;
};
TNeighbourShares NeighbourShares(const QImage& picture) {
    long across = 0, down = 0, pairs = 0;
    for (int y = 0; y + 1 < picture.height(); ++y)
        for (int x = 0; x + 1 < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            across += picture.pixel(x + 1, y) != c;
            down += picture.pixel(x, y + 1) != c;
            ++pairs;
        }
    return pairs ? TNeighbourShares{double(across) / double(pairs), double(down) / double(pairs)} : TNeighbourShares{};
}

// A woven check (warp black, red and white, weft red and white, gauze) laid
// over the whole of a new design: the Full View, fitted to the design at a
// scale that is no power of two, shows the gingham the design view shows at
// one to one, not bars of warp and weft.
TEST_F(StripeDesigner, TheFullViewOfAWovenCheckShowsTheCheckTheDesignViewShows) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    TMainImageForm* design = OpenSecondDesign();
    ASSERT_NE(design, nullptr);
    QWidget* tool = Designer();
    ASSERT_NE(tool, nullptr);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    auto* weft = Child<QTableWidget>(tool, "rzgrdWeft");
    const TPalette& palette = design->DesignPalette();
    // The darkest, the reddest and the lightest entries the design's palette
    // shows (a new design counts few of them as used).
    int black = 2, red = 2, white = 2;
    const auto rgb = [&](int i) {
        const std::uint32_t c = palette.GetColor(i);
        return QColor(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
    };
    for (int i = 2; i < palette.GetColorCount(); ++i) {
        const QColor c = rgb(i);
        if (c.lightness() < rgb(black).lightness()) black = i;
        if (c.lightness() > rgb(white).lightness()) white = i;
        if (c.red() - c.green() - c.blue() > rgb(red).red() - rgb(red).green() - rgb(red).blue()) red = i;
    }
    ASSERT_TRUE(black != red && red != white && black != white);
    int row = 0;
    for (const int entry : {black, red, white}) {
        ChooseInPaletteGrid(entry);
        ClickCell(warp, row++, 0);
    }
    row = 0;
    for (const int entry : {red, white}) {
        ChooseInPaletteGrid(entry);
        ClickCell(weft, row++, 0);
    }
    ASSERT_TRUE(WaitUntil([&] { return warp->item(2, 1) && warp->item(2, 1)->text() == QStringLiteral("Normal"); },
                          "the third warp stripe listed"));
    ClickChild(tool, "rzbbtnWhole");
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitForTool(0));
    ASSERT_NE(DesignColour(0, 0), DesignColour(1, 0)) << "no gauze where black crosses red";

    design->SetZoom(1, 1);
    const QImage shown = CanvasPicture();
    ASSERT_FALSE(shown.isNull());
    const TNeighbourShares main = NeighbourShares(shown);
    ASSERT_GT(main.across, 0.3) << "the design view shows no check";

    QWidget* image = FullViewPicture();
    ASSERT_NE(image, nullptr);
    QImage full;
    ASSERT_TRUE(WaitUntil([&] {
        full = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return NeighbourShares(full).across > 0.05;
    }, "the Full View showing the design"));
    const int factor = design->Bitmap()->Width / std::max(full.width(), 1);
    ASSERT_GT(factor, 1) << "the Full View is not reduced";
    const TNeighbourShares reduced = NeighbourShares(full);
    EXPECT_NEAR(reduced.across, main.across, 0.08)
        << "at 1/" << factor << " the Full View's check differs across from the design view's";
    EXPECT_NEAR(reduced.down, main.down, 0.08)
        << "at 1/" << factor << " the Full View's check differs down from the design view's";
}

// One Repeat: a 10 x 10 gauze repeat floats under the pointer and a press
// places it centred there; the rest of the design stays as it was.
TEST_F(StripeDesigner, OneRepeatFloatsAndIsPlacedByAPress) {
    QWidget* tool = TenDotGauze();
    ASSERT_NE(tool, nullptr);
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitUntil([&] { return !tool->isVisible(); }, "the designer hidden while the repeat floats"));
    Move(90, 90);
    Move(100, 100);
    ClickAt(100, 100);
    ASSERT_TRUE(WaitForTool(0));
    Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    SaveAs(Scratch("placed.tex"));
    const auto saved = ReadDesign(Scratch("placed.tex"), true);
    EXPECT_EQ(e2e::Differences(saved, true,
                               [&](int x, int y) {
                                   const int px = x - 95, py = y - 95;
                                   if (px < 0 || py < 0 || px >= 10 || py >= 10) return std::uint32_t(2 + (x / 32 + y / 32 * 10) % 19);
                                   return std::uint32_t((px + py) & 1 ? 9 : 8);
                               }),
              "");
}

} // namespace

namespace {

// The preview of a small pattern offers Spread View, which tiles it across
// the view; a pattern longer than the view scrolls, the ruler following.
TEST_F(StripeDesigner, ThePreviewTilesScrollsAndCarriesRulers) {
    StartWith(e2edesign::TFixture::Squares, "squares.tex");
    QWidget* tool = Designer();
    ASSERT_NE(tool, nullptr);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    auto* weft = Child<QTableWidget>(tool, "rzgrdWeft");
    ChooseInPaletteGrid(20);
    ClickCell(warp, 0, 0);
    ChooseInPaletteGrid(40);
    ClickCell(weft, 0, 0);
    // Lengths typed in the design's unit.
    const int unit = ActiveDesign()->Unit, dpi = ActiveDesign()->CanvasInfor.DPI;
    const auto dots = [&](int n) {
        const double v = unit == 0 ? n : unit == 1 ? double(n) / dpi : n * 2.54 / dpi;
        return QString::number(v, 'f', unit == 0 ? 0 : 4);
    };
    TypeIntoCell(warp, 0, 2, dots(20));
    TypeIntoCell(weft, 0, 2, dots(20));
    auto* view = Child<QLabel>(tool, "teximgStripe");
    auto* spread = Child<QToolButton>(tool, "rzbbtnSpreadView");
    ASSERT_TRUE(WaitUntil([&] { return spread->isEnabled(); }, "Spread View offered for a small pattern"));
    EXPECT_FALSE(Child<QComboBox>(tool, "rzcbobxSize")->isEnabled());
    const auto shown = [&] { return view->pixmap().toImage(); };
    ASSERT_TRUE(WaitUntil([&] { return shown().width() == 20; }, "the 20-dot pattern alone at full size"))
        << shown().width();
    Click(spread);
    QImage tiles = shown();
    ASSERT_GE(tiles.width(), 60);
    EXPECT_EQ(tiles.pixel(21, 3), tiles.pixel(1, 3));
    EXPECT_EQ(tiles.pixel(41, 23), tiles.pixel(1, 3));
    Click(spread);
    EXPECT_EQ(shown().width(), 20) << "Spread View off: the pattern alone again";

    // A warp stripe of 1,000 dots: the preview scrolls across.
    TypeIntoCell(warp, 0, 2, dots(1000));
    auto* across = Child<QScrollBar>(tool, "scrlbrWeft");
    ASSERT_TRUE(WaitUntil([&] { return across->isEnabled(); }, "the scroll bar across enabled"));
    EXPECT_EQ(across->maximum(), 1000 - view->width());
    across->setValue(300);
    EXPECT_EQ(Child<TRuler>(tool, "rulerWeft")->Start(), 300);
    EXPECT_FALSE(Child<QScrollBar>(tool, "scrlbrWarp")->isEnabled());
}

} // namespace

namespace {

// With the protect switch on, the floating repeat shows the design's own
// pixels over a protected colour, as placing it leaves them.
TEST_F(StripeDesigner, TheFloatingRepeatShowsProtectedColoursAsPlacingLeavesThem) {
    QWidget* tool = TenDotGauze();
    ASSERT_NE(tool, nullptr);
    // Square (3, 3) of the squares holds entry 16 from (96, 96).
    TMainImageForm* design = ActiveDesign();
    design->Palette->GetColorData(16).SetProtect(true);
    design->Protect = true;
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitUntil([&] { return !tool->isVisible(); }, "the designer hidden while the repeat floats"));
    Move(90, 90);
    Move(100, 100);
    const std::uint32_t protectedColour = DesignColour(98, 98);
    EXPECT_EQ(ShownColour(98, 98), protectedColour) << "the repeat covers a protected colour";
    EXPECT_EQ(ShownColour(102, 98), protectedColour);  // (the pointer's mark stands at x 100)
    const std::uint32_t floating = ShownColour(95, 98);
    EXPECT_NE(floating, DesignColour(95, 98)) << "the repeat shows over other colours";
    ClickAt(100, 100);
    ASSERT_TRUE(WaitForTool(0));
    EXPECT_EQ(DesignColour(98, 98), protectedColour);
    EXPECT_EQ(DesignColour(95, 98), floating) << "placed as it was shown";
}

} // namespace

namespace {

// Mixture offers the overlap as a track bar and a box that follow each other
// (the box held to 0..100); the overlap typed into the box weights the weft
// in the colours a whole run lays.
TEST_F(StripeDesigner, TheOverlapTypedIntoItsBoxWeightsTheMixedColours) {
    QWidget* tool = TenDotGauze();
    ASSERT_NE(tool, nullptr);
    auto* box = Child<TNumEdit>(tool, "nedOverlap");
    auto* bar = Child<QSlider>(tool, "rztbrOverlap");
    ASSERT_TRUE(box && bar);
    EXPECT_FALSE(box->isVisible()) << "the overlap is offered for Gauze";
    auto* method = Child<QComboBox>(tool, "rzcbobxMethod");
    KeyTo(method, Qt::Key_Down);
    ASSERT_EQ(method->currentIndex(), 1);
    ASSERT_TRUE(WaitUntil([&] { return box->isVisible() && bar->isVisible(); }, "the overlap offered for Mixture"));
    EXPECT_EQ(box->text(), QStringLiteral("50"));

    const auto pressBox = [&] {
        MouseOn(box, QEvent::MouseButtonPress, QPoint(4, 4), Qt::LeftButton, Qt::LeftButton);
        MouseOn(box, QEvent::MouseButtonRelease, QPoint(4, 4), Qt::LeftButton, Qt::NoButton);
    };
    // A press takes the whole value, so typing replaces it; 150 is held to 100.
    pressBox();
    EXPECT_EQ(box->selectedText(), QStringLiteral("50"));
    Type(box, QStringLiteral("150"));
    EXPECT_EQ(box->text(), QStringLiteral("100"));
    EXPECT_EQ(bar->value(), 100);
    // The track bar moved by its keys writes its position into the box.
    KeyTo(bar, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 90);
    EXPECT_EQ(box->text(), QStringLiteral("90"));
    pressBox();
    Type(box, QStringLiteral("80"));
    ASSERT_EQ(bar->value(), 80);

    const std::uint32_t warp = ActiveDesign()->Palette->GetColor(8), weft = ActiveDesign()->Palette->GetColor(9);
    ClickChild(tool, "rzbbtnWhole");
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitForTool(0));
    SaveAs(Scratch("mixed.tex"));
    const auto saved = ReadDesign(Scratch("mixed.tex"));
    // Palette colours are blue-green-red words; the saved colours 0xRRGGBB.
    const auto channel = [](std::uint32_t c, int shift) { return std::uint8_t(c >> shift); };
    const std::uint32_t mixed = std::uint32_t(MixStripeChannel(channel(warp, 0), channel(weft, 0), 80)) << 16 |
                                std::uint32_t(MixStripeChannel(channel(warp, 8), channel(weft, 8), 80)) << 8 |
                                MixStripeChannel(channel(warp, 16), channel(weft, 16), 80);
    ASSERT_NE(mixed, std::uint32_t(MixStripeChannel(channel(warp, 0), channel(weft, 0), 50)) << 16 |
                         std::uint32_t(MixStripeChannel(channel(warp, 8), channel(weft, 8), 50)) << 8 |
                         MixStripeChannel(channel(warp, 16), channel(weft, 16), 50))
        << "the fixture's colours do not show the overlap";
    EXPECT_EQ(e2e::Differences(saved, false, [&](int, int) { return mixed; }), "");
}

} // namespace

namespace {

// With the protect switch on, a Whole run lays the gauze over every colour
// but the protected one, whose squares keep their pixels.
TEST_F(StripeDesigner, AWholeRunLeavesProtectedColoursAsTheyWere) {
    QWidget* tool = TenDotGauze();
    ASSERT_NE(tool, nullptr);
    TMainImageForm* design = ActiveDesign();
    design->Palette->GetColorData(16).SetProtect(true);
    design->Protect = true;
    ClickChild(tool, "rzbbtnWhole");
    ClickChild(tool, "rzbbtnRun");
    ASSERT_TRUE(WaitForTool(0));
    SaveAs(Scratch("protected.tex"));
    const auto saved = ReadDesign(Scratch("protected.tex"), true);
    // The gauze of one 10-dot warp stripe (entry 8) and one weft stripe (entry 9).
    EXPECT_EQ(e2e::Differences(saved, true,
                               [](int x, int y) {
                                   const int own = 2 + (x / 32 + y / 32 * 10) % 19;
                                   if (own == 16) return std::uint32_t(16);
                                   return std::uint32_t(((x % 10) + (y % 10)) & 1 ? 9 : 8);
                               }),
              "");
}

// The designer is a framed window of its own, inside the screen, over the
// main window rather than drawn into it; Esc in it ends the tool.
TEST_F(StripeDesigner, TheDesignerIsAFramedWindowInsideTheScreenThatEscCloses) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    QWidget* tool = Designer();
    ASSERT_NE(tool, nullptr);
    Shot(tool, "stripe-window");
    EXPECT_TRUE(tool->isWindow()) << "the designer is a plain child of the main window";
    EXPECT_TRUE(tool->screen()->availableGeometry().contains(tool->frameGeometry())) << "the designer reaches past the screen";
    KeyTo(tool, Qt::Key_Escape);
    EXPECT_TRUE(WaitForTool(0));
}

// The colours the designer appended (its stripes' colours read back at its
// start) are taken out of the palette when it is left without a Run, or its
// lists deleted, but not the colours of a step taken while it stood (a chip
// picked past the used ones makes them used in a step of the palette's):
// that step holds them, and its Ctrl+Z and Ctrl+Y find the palette it
// recorded.
// A length typed after a double click on its cell: the first click opens
// the cell's editor, the second lands in it, and what is typed then takes
// the cell's place whole, as after one click.
TEST_F(StripeDesigner, ALengthTypedAfterADoubleClickIsKept) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    const int unit = ActiveDesign()->Unit;
    ASSERT_NE(unit, 0) << "the case needs a design measured in centimetres or inches";
    QWidget* tool = Designer();
    ASSERT_NE(tool, nullptr);
    auto* warp = Child<QTableWidget>(tool, "rzgrdWarp");
    ChooseInPaletteGrid(5);
    ClickCell(warp, 0, 0);
    const QString before = warp->item(0, 2)->text();
    const QPoint at = warp->visualItemRect(warp->item(0, 2)).center();
    MouseOn(warp->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    MouseOn(warp->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // The second click goes to what lies under the pointer now: the editor.
    QPointer<QLineEdit> editor = warp->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor && editor->isVisible()) << "a click opens the length's editor";
    const QPoint inEditor = editor->mapFrom(warp->viewport(), at);
    MouseOn(editor, QEvent::MouseButtonDblClick, inEditor, Qt::LeftButton, Qt::LeftButton);
    MouseOn(editor, QEvent::MouseButtonRelease, inEditor, Qt::LeftButton, Qt::NoButton);
    const QString typed = QString::number(unit == 1 ? 2.5 / 2.54 : 2.5, 'f', 2);
    ASSERT_NE(typed, before);
    Type(editor, typed);
    KeyTo(editor, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return !editor || !editor->isVisible(); }, "the cell editor closed"));
    EXPECT_TRUE(WaitUntil([&] { return warp->item(0, 2)->text() == typed; }, "the typed length in its cell"))
        << "the cell reads " << warp->item(0, 2)->text().toStdString() << ", typed " << typed.toStdString();
}

class StripeDesignerPick : public StripeDesigner {
protected:
    // A stripe in the warp, a chip picked past the used ones, then `leave`:
    // the palette stays as the pick left it, through the pick's undo and redo.
    void ExpectThePickKept(const std::function<void(QWidget*)>& leave) {
        constexpr int kPicked = 40;
        StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
        TMainImageForm* design = ActiveDesign();
        const auto palette = [design] {
            std::vector<std::uint32_t> entries;
            for (int i = 0; i <= design->Palette->GetUseColor(); ++i) entries.push_back(design->Palette->GetColor(i) & 0xFFFFFF);
            return entries;
        };
        QWidget* tool = Designer();
        ASSERT_NE(tool, nullptr);
        ChooseInPaletteGrid(8);
        ClickCell(Child<QTableWidget>(tool, "rzgrdWarp"), 0, 0);
        ASSERT_LT(design->Palette->GetUseColor(), kPicked) << "the case needs a chip past the used colours";
        ChooseInPaletteGrid(kPicked);
        ASSERT_EQ(design->Palette->GetUseColor(), kPicked) << "the chip past the used ones made them used";
        const std::vector<std::uint32_t> picked = palette();

        leave(tool);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(palette(), picked) << "the palette uses " << design->Palette->GetUseColor() << " entries, not " << kPicked;
        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(WaitUntil([&] { return design->Palette->GetUseColor() < kPicked; }, "the pick taken back"));
        Key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(WaitUntil([&] { return palette() == picked; }, "the pick made again"))
            << "after Ctrl+Y the palette uses " << design->Palette->GetUseColor() << " entries";
    }
};

TEST_F(StripeDesignerPick, EscKeepsTheColoursOfAStepTakenWhileTheDesignerStood) {
    ExpectThePickKept([this](QWidget* tool) {
        KeyTo(tool, Qt::Key_Escape);
        ASSERT_TRUE(WaitForTool(0));
    });
}

TEST_F(StripeDesignerPick, ClearAllKeepsTheColoursOfAStepTakenWhileTheDesignerStood) {
    ExpectThePickKept([this](QWidget* tool) { ClickChild(tool, "spbtnDeleteAll"); });
}

} // namespace
