// The style library window (tool 14) as a user works it: a bitmap style in
// the library's Style folder (one category, one column) shows in the grid,
// a double click makes it float, moving the pointer over the design shows
// it and a click draws its lines into the design; the saved design holds
// the lines in black and the design everywhere else. Lifting the drawn
// style off with a click puts the design back as it was.
#include "StyleLibraryCase.h"

#include "app/MainForm.h"
#include "colour/core/Palette.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ToolNumbers.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerForm.h"
#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "platform/File.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QStatusBar>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTableWidget>
#include <utility>
#include <vector>

namespace {

using e2estyle::kStyleH;
using e2estyle::kStyleW;
using e2estyle::StyleLine;
using e2estyle::WriteStyleLine;

class StyleLibrary : public e2estyle::TStyleLibraryCase {};

// On a full-colour design the library is reached from the design's pop-up,
// the way the palette shows to it (its button lies in a row the palette keeps hidden).
TEST_F(StyleLibrary, OnAFullColourDesignThePopupOpensTheLibrary) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    WriteStyleLine(QDir(StyleDir).filePath(QStringLiteral("Shirts/Basic/line.tex")));
    PalettePopup({QStringLiteral("Style")});
    ASSERT_TRUE(WaitForTool(toolStyle));
    QWidget* window = WaitForTool(QStringLiteral("StyleForm"));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(ChooseStyle(window));
    Move(100, 80);
    ClickAt(100, 80);
    EXPECT_EQ(DesignColour(100 - kStyleW / 2, 80), 0u) << "the style's frame drawn where the user clicked";
}

TEST_F(StyleLibrary, AStyleIsDrawnWhereTheUserClicks) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(OpenWithStyle(), nullptr);
    Move(100, 80);
    ClickAt(120, 90);
    const QString saved = Scratch("placed.tfc");
    SaveAs(saved);
    const e2edesign::TDesignPixels design = ReadDesign(saved);
    ASSERT_EQ(design.width, 320);
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            wrong += design.Colour(x, y) != (LineAt(x, y, 120, 90) ? 0u : e2edesign::PatternColour(x, y));
    EXPECT_EQ(wrong, 0);
}

// A style put down near an edge or a corner (as in the strip of design the
// library window leaves beside it) comes in whole, moved in from the edges,
// not cut where the design ends.
TEST_F(StyleLibrary, AStyleClickedNearAnEdgeComesInWhole) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* window = OpenWithStyle();
    ASSERT_NE(window, nullptr);
    constexpr int kW = 320, kH = 240;
    // Where each click is, and where the style's top-left must stand.
    const struct {
        QPoint click, origin;
    } cases[] = {
        {{3, 2}, {0, 0}},
        {{kW - 2, kH - 1}, {kW - kStyleW, kH - kStyleH}},
        {{kW - 5, 100}, {kW - kStyleW, 100 - kStyleH / 2}},
        {{150, kH - 4}, {150 - kStyleW / 2, kH - kStyleH}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        if (i > 0) {
            ASSERT_TRUE(ChooseStyle(window));
        }
        Move(cases[i].click.x(), cases[i].click.y());
        // Floating, it shows where it will come in: its frame's corners and its diagonal.
        const QPoint o = cases[i].origin;
        for (const QPoint line : {QPoint(0, 0), QPoint(kStyleW - 1, kStyleH - 1), QPoint(kStyleW - 1, 0),
                                  QPoint(0, kStyleH - 1), QPoint(9, 9)})
            EXPECT_EQ(ShownColour(o.x() + line.x(), o.y() + line.y()), 0u)
                << "the style floating at (" << cases[i].click.x() << ", " << cases[i].click.y()
                << ") shows no line at its place's (" << line.x() << ", " << line.y() << ")";
        ClickAt(cases[i].click.x(), cases[i].click.y());
    }
    const QString saved = Scratch("edges.tfc");
    SaveAs(saved);
    const e2edesign::TDesignPixels design = ReadDesign(saved);
    ASSERT_EQ(design.width, kW);
    for (const auto& c : cases) {
        int wrong = 0;
        for (int y = 0; y < kStyleH; ++y)
            for (int x = 0; x < kStyleW; ++x) {
                const int dx = c.origin.x() + x, dy = c.origin.y() + y;
                wrong += design.Colour(dx, dy) != (StyleLine(x, y) ? 0u : e2edesign::PatternColour(dx, dy));
            }
        EXPECT_EQ(wrong, 0) << "the style clicked at (" << c.click.x() << ", " << c.click.y()
                            << ") does not stand whole with its top-left at (" << c.origin.x() << ", "
                            << c.origin.y() << ")";
    }
}

// A click near the design's corner puts the style down whole within the
// design, against its edges, not cut off by them.
TEST_F(StyleLibrary, AStyleClickedNearAnEdgeLiesWholeWithinTheDesign) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(OpenWithStyle(), nullptr);
    Move(10, 230);
    ClickAt(5, 235);
    const QString saved = Scratch("edge.tfc");
    SaveAs(saved);
    const e2edesign::TDesignPixels design = ReadDesign(saved);
    ASSERT_EQ(design.width, 320);
    // Moved in to the left and bottom edges: its centre half its size inside them.
    const int cx = std::max(5, kStyleW / 2), cy = std::min(235, 240 - kStyleH + kStyleH / 2);
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            wrong += design.Colour(x, y) != (LineAt(x, y, cx, cy) ? 0u : e2edesign::PatternColour(x, y));
    EXPECT_EQ(wrong, 0) << "the style is not whole against the corner";
}

TEST_F(StyleLibrary, OnA256ColourDesignTheLinesTakeABlackEntryAndCanBeLiftedOff) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    QWidget* window = OpenWithStyle();
    ASSERT_NE(window, nullptr);
    ClickAt(60, 50);
    EXPECT_EQ(DesignColour(60 - kStyleW / 2, 50), 0u);
    EXPECT_EQ(DesignColour(60 - kStyleW / 2 + 1, 50 - kStyleH / 2 + 1), 0u);  // on the diagonal
    // A click on the drawn style lifts it: the design is whole again and the
    // style floats; pressing Fix then forgets it.
    ClickAt(62, 52);
    EXPECT_EQ(DesignColour(60 - kStyleW / 2, 50), e2edesign::SquaresColour(2 + (40 / 32 + 50 / 32 * 10) % 19));
    ClickAt(200, 150);
    ClickChild(window, QStringLiteral("rztbFixStyle"));
    const QString saved = Scratch("placed.tex");
    SaveAs(saved);
    const e2edesign::TDesignPixels design = ReadDesign(saved);
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t square = e2edesign::SquaresColour(2 + (x / 32 + y / 32 * 10) % 19);
            wrong += design.Colour(x, y) != (LineAt(x, y, 200, 150) ? 0u : square);
        }
    EXPECT_EQ(wrong, 0);
}

// On a design whose current layer has a mask (full colour: a bit a pixel,
// 0 where the layer shows) a drawn style's lines join the mask, so the
// layer shows them over the background and the saved design holds them in
// black.
TEST_F(StyleLibrary, ADrawnStyleJoinsTheLayersMask) {
    StartWith(e2edesign::TFixture::Layered, "layered.tfc");
    ASSERT_NE(OpenWithStyle(), nullptr);
    TUnionBitmap* mask = ActiveDesign()->iMainImage->CurrentMask;
    ASSERT_NE(mask, nullptr);
    const auto painted = [](int x, int y) { return x >= 230 && x < 250 && y >= 160 && y < 210; };
    const auto maskWrong = [&](bool withStyle) {
        int wrong = 0;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x) {
                const bool shown = painted(x, y) || (withStyle && LineAt(x, y, 235, 165));
                wrong += (mask->GetPixel(x, y) & 0xFF) != (shown ? 0u : 1u);
            }
        return wrong;
    };
    ASSERT_EQ(maskWrong(false), 0);
    // Put down across the painted part's corner.
    Move(235, 165);
    ClickAt(235, 165);
    EXPECT_EQ(maskWrong(true), 0);
    const QString saved = Scratch("placed.tfc");
    SaveAs(saved);
    const e2edesign::TDesignPixels design = ReadDesign(saved);
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const std::uint32_t want = LineAt(x, y, 235, 165) ? 0u
                                       : painted(x, y)        ? 0xFF00FFu
                                                              : e2edesign::PatternColour(x, y);
            wrong += design.Colour(x, y) != want;
        }
    EXPECT_EQ(wrong, 0);
}

// Lifting or deleting a drawn style takes its lines out of the layer and
// its mask again, bit for bit, while the styles still drawn stay in both;
// Fix makes the layer as it stands the base the next lift goes back to.
TEST_F(StyleLibrary, LiftingAndDeletingTakeAStyleOutOfTheLayersMask) {
    StartWith(e2edesign::TFixture::Layered, "layered.tfc");
    QWidget* window = OpenWithStyle();
    ASSERT_NE(window, nullptr);
    // The current layer's pixels, then its mask's bits (0 where it shows).
    const auto readLayer = [this] {
        std::vector<std::uint32_t> values;
        TMainImageForm* design = ActiveDesign();
        TUnionBitmap* mask = design ? design->iMainImage->CurrentMask : nullptr;
        if (mask)
            for (TUnionBitmap* b : {design->Bitmap(), mask})
                for (int y = 0; y < 240; ++y)
                    for (int x = 0; x < 320; ++x)
                        values.push_back(b->GetPixel(x, y) & (b == mask ? 0xFFu : 0xFFFFFFu));
        return values;
    };
    const std::vector<std::uint32_t> base = readLayer();
    ASSERT_EQ(base.size(), 2u * 320u * 240u);
    // Values that differ from `start` with the lines of the styles centred
    // at `centres` drawn: black in the layer, 0 in its mask.
    const auto wrongAgainst = [&](const std::vector<std::uint32_t>& start, std::initializer_list<QPoint> centres) {
        const std::vector<std::uint32_t> now = readLayer();
        if (now.size() != start.size())
            return -1;
        int wrong = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            const int x = int(i % 320), y = int(i / 320 % 240);
            bool line = false;
            for (const QPoint& c : centres)
                line = line || LineAt(x, y, c.x(), c.y());
            wrong += now[i] != (line ? 0u : start[i]);
        }
        return wrong;
    };
    // As a user does: the pointer comes to the place, then presses.
    const auto moveClick = [this](QPoint at) {
        Move(at.x(), at.y());
        ClickAt(at.x(), at.y());
    };
    const QPoint a(235, 165), b(100, 80), c(160, 200), onLine(2, 2);
    moveClick(a);
    ASSERT_TRUE(ChooseStyle(window));
    moveClick(b);
    ASSERT_EQ(wrongAgainst(base, {a, b}), 0);
    // A lift leaves the other style's lines in; put down again, the lifted
    // style's lines join the layer and its mask where it now lies.
    moveClick(a + onLine);
    EXPECT_EQ(wrongAgainst(base, {b}), 0);
    moveClick(c);
    EXPECT_EQ(wrongAgainst(base, {b, c}), 0);
    // Deleting with the delete mode button down, one style after the other.
    ClickChild(window, QStringLiteral("rztbDeleteStyle"));
    moveClick(b + onLine);
    EXPECT_EQ(wrongAgainst(base, {c}), 0);
    ClickChild(window, QStringLiteral("rztbDeleteStyle"));
    moveClick(c + onLine);
    EXPECT_EQ(wrongAgainst(base, {}), 0);
    // Put down again after the deletes, then kept by Fix: a style lifted
    // after it goes back to the kept layer.
    ASSERT_TRUE(ChooseStyle(window));
    moveClick(a);
    EXPECT_EQ(wrongAgainst(base, {a}), 0);
    ClickChild(window, QStringLiteral("rztbFixStyle"));
    const std::vector<std::uint32_t> fixed = readLayer();
    EXPECT_EQ(wrongAgainst(base, {a}), 0);
    ASSERT_TRUE(ChooseStyle(window));
    moveClick(b);
    EXPECT_EQ(wrongAgainst(fixed, {b}), 0);
    moveClick(b + onLine);
    EXPECT_EQ(wrongAgainst(fixed, {}), 0);
}

// Choosing another layer while styles lie placed ends the placing: the
// styles stay on the layer they were drawn on and none can be lifted off
// the newly chosen one.
TEST_F(StyleLibrary, ChoosingAnotherLayerKeepsThePlacedStylesOnTheirLayer) {
    StartWith(e2edesign::TFixture::Layered, "layered.tfc");
    QWidget* window = OpenWithStyle();
    ASSERT_NE(window, nullptr);
    // Layer `index`'s pixels (the current layer is 1, the background 0).
    const auto readLayer = [this](int index) {
        std::vector<std::uint32_t> values;
        TUnionBitmap* layer = ActiveDesign()->iMainImage->GetLayerBitmap(index);
        if (layer)
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x)
                    values.push_back(layer->GetPixel(x, y) & 0xFFFFFFu);
        return values;
    };
    const QPoint at(100, 80), corner = at - QPoint(kStyleW / 2, kStyleH / 2);
    const std::vector<std::uint32_t> background = readLayer(0);
    ASSERT_EQ(background.size(), 320u * 240u);
    Move(at.x(), at.y());
    ClickAt(at.x(), at.y());
    const std::vector<std::uint32_t> placed = readLayer(1);
    ASSERT_EQ(placed[std::size_t(corner.y() * 320 + corner.x())], 0u) << "the style was not drawn";

    Menu({"View", "Layer"});
    ASSERT_NE(WaitForWindow("Layer"), nullptr);
    ASSERT_NE(LayerForm, nullptr);
    QListWidget* grid = LayerForm->LayerGrid;
    ASSERT_TRUE(WaitUntil([grid] { return grid->count() == 2; }, "two rows in the layer panel"));
    const QPoint row = grid->visualItemRect(grid->item(0)).center();
    MouseOn(grid->viewport(), QEvent::MouseButtonPress, row, Qt::LeftButton, Qt::LeftButton);
    MouseOn(grid->viewport(), QEvent::MouseButtonRelease, row, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->iMainImage->LayerIndex == 0; }, "the background current"));
    ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != toolStyle; }, "the style tool ending"));

    // The placing ended with the tool, so no press can lift a style any more.
    EXPECT_EQ(readLayer(1), placed) << "the style left the layer it was drawn on";
    EXPECT_EQ(readLayer(0), background) << "the background changed";
}

TEST_F(StyleLibrary, ThePopupOfAPickedStyleDeletesIt) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    QWidget* window = OpenWithStyle();
    ASSERT_NE(window, nullptr);
    ClickAt(60, 50);
    ASSERT_EQ(DesignColour(60 - kStyleW / 2, 50), 0u);
    // A right click on the drawn style picks it; the item leads the menu once.
    QMenu* popup = OpenPalettePopup({62, 52});
    ASSERT_NE(popup, nullptr);
    QAction* item = FindAction(popup, {"DeleteStyle"});
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(e2e::PlainText(item->text()), QStringLiteral("Delete Style"));
    EXPECT_EQ(popup->actions().value(0), item);
    EXPECT_TRUE(popup->actions().value(1)->isSeparator());
    ChooseInMenu(popup, {"DeleteStyle"});
    EXPECT_EQ(DesignColour(60 - kStyleW / 2, 50), e2edesign::SquaresColour(2 + (40 / 32 + 50 / 32 * 10) % 19));
    EXPECT_FALSE(Find(window, QStringLiteral("rztbDeleteStyle"))->isEnabled());
    // With no style left the next pop-up has no item either.
    popup = OpenPalettePopup({62, 52});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(FindAction(popup, {"DeleteStyle"}), nullptr);
    CloseMenus();
}

// A style lifted off is no longer drawn: choosing a second style while the
// lifted one floats makes the new one float (the lifted one stays in the
// list undrawn), and a later lift or delete, which draws the placed styles
// again, does not bring the lifted one back where it lay.
TEST_F(StyleLibrary, ALiftedStyleStaysOffWhenASecondIsChosenAndTheOthersAreDrawnAgain) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    QWidget* window = OpenWithStyle();
    ASSERT_NE(window, nullptr);
    const auto moveClick = [this](QPoint at) {
        Move(at.x(), at.y());
        ClickAt(at.x(), at.y());
    };
    const QPoint a(60, 50), b(200, 150), c(250, 190), onLine(2, 2);
    moveClick(a);
    ASSERT_EQ(DesignColour(a.x() - kStyleW / 2, a.y()), 0u) << "the first style was not drawn";
    moveClick(a + onLine);  // lifted: it floats
    ASSERT_TRUE(ChooseStyle(window));  // a second style while the first floats
    moveClick(b);
    moveClick(b + onLine);  // the second lifted: the placed styles are drawn again
    moveClick(c);
    const QString saved = Scratch("placed.tfc");
    SaveAs(saved);
    const e2edesign::TDesignPixels design = ReadDesign(saved);
    int wrong = 0, atFirst = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool line = LineAt(x, y, c.x(), c.y());
            const bool bad = design.Colour(x, y) != (line ? 0u : e2edesign::PatternColour(x, y));
            wrong += bad;
            atFirst += bad && LineAt(x, y, a.x(), a.y());
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(atFirst, 0) << "the lifted first style came back where it lay";
}

// A style put down after a save joins the step of the style put down before
// it: the design reads as changed all the same (the title's star), Ctrl+Z
// and Ctrl+Y over that step leave it changed, and Ctrl+F4 asks whether to
// save; Yes writes both styles into the design's file.
TEST_F(StyleLibrary, AStylePutDownAfterASaveMarksTheDesignUntilItIsSavedAgain) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    QWidget* window = OpenWithStyle();
    ASSERT_NE(window, nullptr);
    const auto marked = [this] {
        TMainImageForm* w = ActiveDesign();
        return w->IsModified() && w->windowTitle().endsWith(QLatin1Char('*'));
    };
    const auto unmarked = [this] {
        TMainImageForm* w = ActiveDesign();
        return !w->IsModified() && !w->windowTitle().endsWith(QLatin1Char('*'));
    };
    const QPoint a(60, 50), b(220, 160);
    Move(a.x(), a.y());
    ClickAt(a.x(), a.y());
    Messages().answers.assign(Messages().requests.size(), 0);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(unmarked()) << "Ctrl+S left " << qPrintable(ActiveDesign()->windowTitle());
    ASSERT_TRUE(ChooseStyle(window));
    Move(b.x(), b.y());
    ClickAt(b.x(), b.y());
    ASSERT_EQ(DesignColour(b.x() - kStyleW / 2, b.y()), 0u) << "the second style was not drawn";
    EXPECT_TRUE(marked()) << "the second style put down: " << qPrintable(ActiveDesign()->windowTitle());
    for (const bool redo : {false, true}) {
        Key(redo ? Qt::Key_Y : Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(marked()) << (redo ? "Ctrl+Y" : "Ctrl+Z") << " over the styles' step: "
                              << qPrintable(ActiveDesign()->windowTitle());
    }
    ASSERT_EQ(DesignColour(b.x() - kStyleW / 2, b.y()), 0u) << "Ctrl+Y did not give the second style back";

    const int open = int(Form().MdiArea()->subWindowList().size());
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, 0);
    // Yes to saving the changes, Yes to writing over the design's file.
    Messages().answers.insert(Messages().answers.end(), {platform::mrYes, platform::mrYes});
    Key(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return int(Form().MdiArea()->subWindowList().size()) < open; }, "the design closed"));
    EXPECT_GT(Messages().requests.size(), asked) << "Ctrl+F4 closed the changed design without asking";
    const e2edesign::TDesignPixels design = ReadDesign(path);
    ASSERT_EQ(design.width, 320);
    int wrong = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool line = LineAt(x, y, a.x(), a.y()) || LineAt(x, y, b.x(), b.y());
            wrong += design.Colour(x, y) != (line ? 0u : e2edesign::PatternColour(x, y));
        }
    EXPECT_EQ(wrong, 0) << "the file does not hold the two styles on the design";
}

// The search of the library window within a category, as a user runs it:
// the text typed, Enter, then F3 in the grid for the next match. Without
// "AllSearch" only the file named as typed (".tex" added) matches, in any
// letter case; with it every file holding the text does. The match found
// becomes the grid's current cell, an empty column is passed over, and the
// status bar counts the matches.
TEST_F(StyleLibrary, TheSearchSelectsEachMatchByItsRuleAndFindNextKeepsTheRule) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QDir root(StyleDir);
    for (const char* name : {"Shirts/A/abc.tex", "Shirts/A/x.tex", "Shirts/C/1abc.tex", "Shirts/C/ABC.tex"})
        WriteStyleLine(root.filePath(QLatin1String(name)));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("Shirts/B"))));
    ClickPalette(QStringLiteral("sbStyle"));
    ASSERT_TRUE(WaitForTool(toolStyle));
    QWidget* window = WaitForTool(QStringLiteral("StyleForm"));
    ASSERT_NE(window, nullptr);
    auto* grid = qobject_cast<QTableWidget*>(Find(window, QStringLiteral("StringGrid")));
    auto* text = qobject_cast<QLineEdit*>(Find(window, QStringLiteral("edSearch")));
    auto* all = qobject_cast<QCheckBox*>(Find(window, QStringLiteral("AllSearch")));
    auto* status = window->findChild<QStatusBar*>();
    ASSERT_TRUE(grid && text && all && status);
    const auto current = [grid] { return QPoint(grid->currentColumn(), grid->currentRow()); };
    const auto search = [&](bool anywhere) {
        all->setChecked(anywhere);
        text->clear();
        Type(text, QStringLiteral("abc"));
        KeyTo(text, Qt::Key_Return);
    };
    const auto findNext = [&] { KeyTo(grid, Qt::Key_F3); };

    // Column C lists 1abc.tex before ABC.tex.
    search(false);
    EXPECT_EQ(current(), QPoint(1, 1)) << "abc.tex in column A";
    EXPECT_EQ(status->currentMessage(), QStringLiteral("1/2"));
    findNext();
    EXPECT_EQ(current(), QPoint(3, 2)) << "ABC.tex in column C, past 1abc.tex and the empty column B";
    EXPECT_EQ(status->currentMessage(), QStringLiteral("2/2"));
    EXPECT_TRUE(Messages().requests.empty());
    findNext();
    ASSERT_EQ(Messages().requests.size(), 1u) << "no further match is told";

    search(true);
    EXPECT_EQ(current(), QPoint(1, 1));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("1/3"));
    findNext();
    EXPECT_EQ(current(), QPoint(3, 1)) << "1abc.tex holds the text";
    findNext();
    EXPECT_EQ(current(), QPoint(3, 2));
    EXPECT_EQ(status->currentMessage(), QStringLiteral("3/3"));
}

// Ctrl+Z and Ctrl+Y end the tool and take it up again: the window stays
// where the designer moved it (here off the place the program gave it),
// rather than coming back to that place, over the design, at each of them.
TEST_F(StyleLibrary, TheWindowStaysWhereTheDesignerMovedItThroughUndoAndRedo) {
    StartWith(e2edesign::TFixture::SquaresFew, "few.tex");
    QWidget* window = OpenWithStyle();
    ASSERT_NE(window, nullptr);
    const QPoint moved = window->frameGeometry().topLeft() + QPoint(-90, 40);
    window->move(moved);
    ASSERT_EQ(window->frameGeometry().topLeft(), moved);
    Move(60, 50);
    ClickAt(60, 50);
    for (const auto& [key, what] : {std::pair{Qt::Key_Z, "Ctrl+Z"}, std::pair{Qt::Key_Y, "Ctrl+Y"}}) {
        Key(key, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(toolStyle)) << what;
        QWidget* again = WaitForTool(QStringLiteral("StyleForm"));
        ASSERT_NE(again, nullptr) << what;
        EXPECT_EQ(again->frameGeometry().topLeft(), moved) << "after " << what;
    }
}

} // namespace
