// The window check's rules on small windows of their own: each fault the
// check is there to find is found, and a window laid out by Qt's layouts
// shows none.
#include "WindowCheckRules.h"

#include "foundation/ShapeControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QTableWidget>
#include <QTreeWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace windowcheck {
namespace {

// Gives one line per fault, "rule: control: detail", to be streamed into the assertions, so that a
// failed case shows what the check found. No faults give an empty string.
QString Faults(const std::vector<TFault>& faults) {
    QStringList lines;
    for (const TFault& f : faults)
        lines << RuleName(f.rule) + ": " + f.control + ": " + f.detail;
    return lines.join("\n");
}

// The name must equal one whole step of the fault's path: "cut" is found in "Window/cut" but not
// in "Window/cutter". A parent's name matches the faults of its children too, so asking for
// "Window" accepts a fault on any control whose path starts there.
bool Has(const std::vector<TFault>& faults, TRule rule, const QString& control) {
    for (const TFault& f : faults)
        if (f.rule == rule && f.control.split('/').contains(control))
            return true;
    return false;
}

// A shown window of its own, made by `build`.
std::unique_ptr<QWidget> Shown(const std::function<void(QWidget&)>& build) {
    // The caller owns the window, and with it whatever `build` puts under it. `build` runs before
    // the window is shown, so the controls it adds are shown along with the window.
    auto window = std::make_unique<QWidget>();
    window->setObjectName("Window");
    build(*window);
    window->move(100, 100);
    window->show();
    // Sizes and visibility are settled only once the window is up, so no case may measure before
    // this. EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a
    // value; a window that never came up is still returned, with the failure recorded.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

// The list must be empty altogether, so a false alarm of any rule in CheckPlacement fails this
// case, whichever control it names.
TEST(WindowCheckRules, AWindowInQtLayoutsShowsNoFault) {
    auto window = Shown([](QWidget& w) {
        auto* form = new QFormLayout;
        form->addRow("Width of the canvas in pixels:", new QLineEdit);
        form->addRow(new QCheckBox("Keep the proportions of the design"));
        auto* group = new QGroupBox("Colours kept when the design is reduced");
        auto* inGroup = new QVBoxLayout(group);
        inGroup->addWidget(new QLabel("A long explanation that wraps over rows of the window as it needs to."));
        // The cast holds only while the label is the first item of the group's layout. Wrapping
        // lets the long text take more rows instead of widening the window.
        static_cast<QLabel*>(inGroup->itemAt(0)->widget())->setWordWrap(true);
        auto* tabs = new QTabBar;
        tabs->addTab("Colours");
        tabs->addTab("Patterns");
        // The controls above are made without a parent. They become children of the window,
        // directly or through the group, when their layouts and widgets are added to this root
        // layout, so nothing may be left out of it.
        auto* root = new QVBoxLayout(&w);
        root->addLayout(form);
        root->addWidget(group);
        root->addWidget(tabs);
        root->addWidget(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
    });
    const std::vector<TFault> faults = CheckPlacement(window.get());
    EXPECT_TRUE(faults.empty()) << qPrintable(Faults(faults));
}

TEST(WindowCheckRules, ControlsPlacedByCoordinatesAreFound) {
    auto window = Shown([](QWidget& w) {
        w.resize(200, 100);
        auto* cut = new QPushButton("Delete point", &w);
        cut->setObjectName("cut");
        // Covers x 10 to 50 and y 10 to 34, too narrow for "Delete point" with the button's
        // margins.
        cut->setGeometry(10, 10, 40, 24);
        auto* covered = new QLabel("Size", &w);
        covered->setObjectName("covered");
        // Covers x 40 to 100 and y 20 to 40, so it shares a patch of 10 by 14 px with the button.
        // The label is made later and so stacked above the button, and the fault is expected under
        // the label's name.
        covered->setGeometry(40, 20, 60, 20);
        auto* outside = new QCheckBox("Dot", &w);
        outside->setObjectName("outside");
        // Reaches x 230 in a window 200 px wide, so 30 px of it lie outside, while the box itself
        // is wide enough for its short caption.
        outside->setGeometry(170, 60, 60, 20);
        // The ellipsis character is part of the text itself here: a caption shortened before it
        // reached the label must count as cut as well.
        auto* elided = new QLabel(QString("/home/designer/Colour") + QChar(0x2026), &w);
        elided->setObjectName("elided");
        elided->setGeometry(10, 70, 150, 20);
    });
    const std::vector<TFault> faults = CheckPlacement(window.get());
    EXPECT_TRUE(Has(faults, TRule::Text, "cut")) << qPrintable(Faults(faults));
    EXPECT_TRUE(Has(faults, TRule::Overlap, "covered")) << qPrintable(Faults(faults));
    EXPECT_TRUE(Has(faults, TRule::Inside, "outside")) << qPrintable(Faults(faults));
    EXPECT_TRUE(Has(faults, TRule::Text, "elided")) << qPrintable(Faults(faults));
    // The text has to be measured against the control's own size, not against the part of it in
    // view, or one misplaced control would be reported under two rules.
    EXPECT_FALSE(Has(faults, TRule::Text, "outside")) << "a check box that only lies outside is not also cut";
}

// Each kind of caption is measured as its control draws it.
TEST(WindowCheckRules, EveryKindOfCaptionIsMeasured) {
    struct TCaption {
        const char* name;
        std::function<QWidget*(QWidget&)> make;
    };
    const std::vector<TCaption> captions{
        {"label", [](QWidget& w) { return new QLabel("Half drop horizontal", &w); }},
        {"button", [](QWidget& w) { return new QPushButton("&Half drop horizontal", &w); }},
        {"check", [](QWidget& w) { return new QCheckBox("Half drop horizontal", &w); }},
        {"group", [](QWidget& w) { return new QGroupBox("Half drop horizontal", &w); }},
        {"wrapped", [](QWidget& w) {
             // At 60 px this text wraps to more rows than the 18 px of height can hold, so here
             // the cut is found in the height, not the width.
             auto* label = new QLabel("Half drop horizontal and vertical repeats of the design", &w);
             label->setWordWrap(true);
             return label;
         }},
        {"edit", [](QWidget& w) { return new QLineEdit("Half drop horizontal", &w); }},
        // A cell of a table and an item of a tree, as wide as the view.
        {"table", [](QWidget& w) {
             auto* table = new QTableWidget(1, 1, &w);
             table->horizontalHeader()->hide();
             table->verticalHeader()->hide();
             // Makes the only column follow the view's width. Without it the column would keep its
             // default width at 60 and 400 px alike, and the two runs would not differ as the case
             // needs.
             table->horizontalHeader()->setStretchLastSection(true);
             table->setItem(0, 0, new QTableWidgetItem("Half drop horizontal"));
             return table;
         }},
        {"tree", [](QWidget& w) {
             auto* tree = new QTreeWidget(&w);
             tree->setHeaderHidden(true);
             // Takes away the indent kept for the branch arrow, so the item has the full width of
             // the column.
             tree->setRootIsDecorated(false);
             tree->addTopLevelItem(new QTreeWidgetItem(QStringList{"Half drop horizontal"}));
             return tree;
         }},
        // A colour box paints its texts itself: a number, and a count under it.
        {"box", [](QWidget& w) {
             auto* box = new TKShape(&w);
             // Only a starting size: the loop below sets the box to 60 or 400 px by 40 once it is
             // made.
             box->resize(400, 40);
             box->SetText("Half drop horizontal");
             box->SetTextY1(14);
             box->SetText1("250");
             return box;
         }},
    };
    for (const TCaption& c : captions) {
        // Each caption is tried both ways: 60 px must give a fault and 400 px must not, so neither
        // a check that reports nothing nor one that reports everything can pass. The wide control
        // ends at x 404, inside the window's 420.
        for (int width : {60, 400}) {
            auto window = Shown([&](QWidget& w) {
                w.resize(420, 60);
                QWidget* control = c.make(w);
                control->setObjectName(c.name);
                // Item views and the colour box get 40 px of height, as 18 would cut the box's
                // count, set at 14, and leave a view little room for its row. The window's 60 px
                // hold both heights.
                const bool rows = qobject_cast<QAbstractItemView*>(control) || qobject_cast<TKShape*>(control);
                control->setGeometry(4, 4, width, rows ? 40 : 18);
            });
            const bool cut = Has(CheckPlacement(window.get()), TRule::Text, c.name);
            EXPECT_EQ(cut, width == 60) << c.name << " at " << width << " px";
        }
    }
}

// A colour box lower than its count's row: the count is cut at the bottom, however wide the box.
TEST(WindowCheckRules, AColourBoxLowerThanItsTextsIsFound) {
    // With the count set at 14, a box 24 px high leaves 10 px below that point, and one 40 px high
    // leaves 26. The width stays at 60, so only the height decides.
    for (const int height : {24, 40}) {
        auto window = Shown([&](QWidget& w) {
            w.resize(100, 60);
            auto* box = new TKShape(&w);
            box->setObjectName("FGColor");
            box->setGeometry(4, 4, 60, 40);
            box->SetText("0");
            box->SetTextY1(14);
            box->SetText1("250");
            // The texts are set while the box is still 40 px high, and only then is it lowered, as
            // when a layout squeezes a finished box.
            box->resize(60, height);
        });
        const std::vector<TFault> faults = CheckPlacement(window.get());
        EXPECT_EQ(Has(faults, TRule::Text, "FGColor"), height == 24) << height << " px: " << qPrintable(Faults(faults));
    }
}

// A row indented past its column's right edge shows none of its text: the cell has no width left.
TEST(WindowCheckRules, ARowIndentedPastItsColumnIsCut) {
    // Three levels at 40 px each put "Deep" 120 px in, as the top level is indented too. A column
    // of 75 px ends before that and leaves the cell no width; one of 300 leaves it 180 px.
    for (const int column : {75, 300}) {
        auto window = Shown([&](QWidget& w) {
            w.resize(320, 120);
            auto* tree = new QTreeWidget(&w);
            tree->setObjectName("Tree");
            tree->setHeaderHidden(true);
            tree->setIndentation(40);
            auto* top = new QTreeWidgetItem(QStringList{"A"});
            auto* middle = new QTreeWidgetItem(top, QStringList{"B"});
            new QTreeWidgetItem(middle, QStringList{"Deep"});
            tree->addTopLevelItem(top);
            // Has to come after the items are in the tree. With the branches closed only "A" would
            // be in view, and the deep row would not be measured.
            tree->expandAll();
            // Must be off, or the only column would stretch to the width of the view and the size
            // set on the next line would not hold.
            tree->header()->setStretchLastSection(false);
            tree->header()->resizeSection(0, column);
            tree->setGeometry(4, 4, 310, 100);
        });
        const std::vector<TFault> faults = CheckPlacement(window.get());
        EXPECT_EQ(Has(faults, TRule::Text, "Tree"), column == 75) << column << " px: " << qPrintable(Faults(faults));
    }
}

// A folder tree measured once its folders have come in: a long folder name in a narrow column is cut.
TEST(WindowCheckRules, AFolderViewIsMeasuredOnceItsFoldersHaveComeIn) {
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString name = "Half drop horizontal and vertical repeats";
    // Without this folder the tree would have no row to measure, so the case stops here if it
    // cannot be made. `scratch` is declared outside the loop and removes the folders when the test
    // ends, after both windows are gone.
    ASSERT_TRUE(QDir(scratch.path()).mkpath(name + "/inner"));
    for (const bool narrow : {true, false}) {
        // Kept outside the lambda because the model is set on the tree only after the window is
        // shown.
        QTreeView* tree = nullptr;
        auto window = Shown([&](QWidget& w) {
            tree = new QTreeView(&w);
            tree->setObjectName("Folders");
            tree->setHeaderHidden(true);
            auto* rows = new QVBoxLayout(&w);
            rows->addWidget(tree);
            w.resize(narrow ? 120 : 500, 200);
        });
        // The folder asked for in a shown window: its listing comes in on the model's thread.
        auto* model = new QFileSystemModel(window.get());
        model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
        model->setRootPath(scratch.path());
        tree->setModel(model);
        // Shows the contents of the scratch folder instead of the whole file system. The index
        // belongs to this model, so the view must have been given the model first.
        tree->setRootIndex(model->index(scratch.path()));
        // Leaves the name column alone in view, so that it is the last visible section, the one
        // that stretches in the narrow case.
        for (int column = 1; column < model->columnCount(); ++column) tree->hideColumn(column);
        // In the narrow window the column follows the view, less than 120 px, and cuts the long
        // name. In the wide one it grows to the name, which the 500 px window has room for.
        if (narrow) tree->header()->setStretchLastSection(true);
        else tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        // Measured any sooner, the tree could still be empty, and the narrow case would find no
        // cut text.
        WaitForFolders(window.get(), 10000);
        const std::vector<TFault> faults = CheckPlacement(window.get());
        EXPECT_EQ(Has(faults, TRule::Text, "Folders"), narrow) << (narrow ? "narrow" : "wide") << ": " << qPrintable(Faults(faults));
    }
}

TEST(WindowCheckRules, ATabScrolledOutOfItsBarIsFound) {
    auto window = Shown([](QWidget& w) {
        auto* tabs = new QTabBar(&w);
        tabs->setObjectName("tabs");
        for (const char* t : {"Colours", "Patterns", "Textures", "Yarns", "Weaves"})
            tabs->addTab(t);
        tabs->setUsesScrollButtons(true);
        // The bar fills the window exactly, so it lies inside its parent itself. The fault can
        // only come from a tab beyond the bar's 120 px, and it is reported under the bar's name,
        // since a tab is no widget.
        tabs->setGeometry(0, 0, 120, 30);
        w.resize(120, 30);
    });
    EXPECT_TRUE(Has(CheckPlacement(window.get()), TRule::Inside, "tabs"));
}

TEST(WindowCheckRules, AWindowBeyondTheScreenOrDrawnInsideAnotherIsFound) {
    // Placed at 100, 100 by Shown, this window reaches to 1300, 1000. The case therefore needs a
    // screen narrower or lower than that.
    auto big = Shown([](QWidget& w) { w.resize(1200, 900); });
    EXPECT_TRUE(Has(CheckPlacement(big.get()), TRule::Screen, "Window"));
    auto host = Shown([](QWidget& w) {
        w.resize(400, 300);
        auto* panel = new QWidget(&w);
        panel->setObjectName("panel");
        panel->setGeometry(10, 10, 100, 100);
    });
    std::vector<TFault> faults;
    // The panel is handed over as if it were a window. It lies well inside its host, so what is
    // wrong with it is that it is a child widget without a frame of its own.
    CheckScreen(host->findChild<QWidget*>("panel"), faults);
    EXPECT_TRUE(Has(faults, TRule::Frame, "panel")) << qPrintable(Faults(faults));
}

// Controls of a scrolled panel may lie below the view: the area scrolls to them.
TEST(WindowCheckRules, AScrolledPanelMayBeLongerThanItsView) {
    auto window = Shown([](QWidget& w) {
        auto* area = new QScrollArea;
        auto* panel = new QWidget;
        auto* rows = new QVBoxLayout(panel);
        for (int i = 0; i < 40; ++i)
            rows->addWidget(new QCheckBox(QString("Colour %1").arg(i)));
        // The panel gets its layout and rows before the area takes it, as QScrollArea asks. Forty
        // rows are far taller than the 200 px window, so both the panel and its lower rows run
        // past the view.
        area->setWidget(panel);
        auto* root = new QVBoxLayout(&w);
        root->addWidget(area);
        w.resize(240, 200);
    });
    const std::vector<TFault> faults = CheckPlacement(window.get());
    EXPECT_TRUE(faults.empty()) << qPrintable(Faults(faults));
}

// Tab through two columns: down the first, then up to the top of the second
// is reading order; from the bottom right back up to the top left is not.
// Tab follows the order the buttons are made in.
TEST(WindowCheckRules, TabBackUpAndLeftIsAFaultAndDownAColumnThenOnIsNot) {
    for (const bool backwards : {false, true}) {
        auto window = Shown([&](QWidget& w) {
            auto* grid = new QGridLayout(&w);
            const auto add = [&](const char* name, int row, int column) {
                auto* button = new QPushButton(name);
                button->setObjectName(name);
                // The grid is already set on the window, so each button becomes its child right
                // here, and the order of the calls to `add` becomes the Tab order.
                grid->addWidget(button, row, column);
            };
            if (!backwards) add("TopLeft", 0, 0);
            add("BottomLeft", 1, 0);
            add("TopRight", 0, 1);
            add("BottomRight", 1, 1);
            if (backwards) add("TopLeft", 0, 0);
        });
        std::vector<TFault> faults;
        CheckTabOrder(window.get(), faults);
        EXPECT_EQ(Has(faults, TRule::Tab, "TopLeft"), backwards) << Faults(faults).toStdString();
        // Backwards, Tab runs BottomLeft, TopRight, BottomRight, TopLeft: only the last step goes
        // up and to the left, and the fault names the control it arrives at. In the other order
        // the return from the last button to the first must not count as such a step.
        EXPECT_EQ(faults.size(), backwards ? 1u : 0u) << Faults(faults).toStdString();
    }
}
// One spelling of colour a window: the texts of every kind of caption are
// read, a control that is not shown is not, and longer words count too.
TEST(WindowCheckRules, BothSpellingsOfColourInOneWindowAreFound) {
    struct TWords {
        const char* what;
        std::function<void(QWidget&)> add;  // beside a label "Colour"
        bool mixed;
    };
    // Needs a layout on the window already, so the loop below sets one before it calls a case's
    // `add`. The cases hold this lambda by reference and must not outlive it.
    const auto add = [](QWidget& w, QWidget* control) { w.layout()->addWidget(control); };
    const std::vector<TWords> cases{
        {"a button", [&](QWidget& w) { add(w, new QPushButton("&Color")); }, true},
        {"a check box", [&](QWidget& w) { add(w, new QCheckBox("Protect color")); }, true},
        {"a group title", [&](QWidget& w) { add(w, new QGroupBox("Color model")); }, true},
        {"a rich label", [&](QWidget& w) { add(w, new QLabel("<b>Multicolor</b>")); }, true},
        {"a tab", [&](QWidget& w) {
             auto* tabs = new QTabBar;
             tabs->addTab("Patterns");
             // The second tab is not the current one, so the check has to read all tabs, and it
             // has to match capitals and plurals as well.
             tabs->addTab("COLORS");
             add(w, tabs);
         }, true},
        {"the same spelling", [&](QWidget& w) { add(w, new QPushButton("Colourway")); }, false},
        {"a hidden button", [&](QWidget& w) {
             auto* hidden = new QPushButton("Color");
             add(w, hidden);
             // A child hidden explicitly stays hidden when its window is shown, so its "Color" is
             // never seen beside the label's "Colour".
             hidden->hide();
         }, false},
        {"a tooltip", [&](QWidget& w) {
             auto* button = new QPushButton("Chart");
             button->setToolTip("Color chart");
             add(w, button);
         }, false},
    };
    for (const TWords& c : cases) {
        auto window = Shown([&](QWidget& w) {
            auto* rows = new QVBoxLayout(&w);
            // Every window starts with this spelling, so a single visible "color" is enough to mix
            // the two.
            rows->addWidget(new QLabel("Colour"));
            c.add(w);
        });
        std::vector<TFault> faults;
        CheckSpelling(window.get(), faults);
        EXPECT_EQ(Has(faults, TRule::Spelling, "Window"), c.mixed) << c.what << ": " << qPrintable(Faults(faults));
    }
}

} // namespace
} // namespace windowcheck

namespace windowcheck {
namespace {

TEST(WindowCheckRules, ACaptionOfLettersOrSignsIsShort) {
    // Blanks matter: "O K" is short, "OK" is not. So do signs and digits: "1:1" is short, while
    // "3" and "A4" are not. An abbreviation such as "Del" is short, but "Cm" is not, and an empty
    // caption is not short either.
    const struct {
        const char* caption;
        bool isShort;
    } cases[] = {{"L", true},      {"#", true},       {"U N D O", true}, {"- + one del bef", true},
                 {"O K", true},    {"1:1", true},     {"...", true},     {"Del", true},       {"A4", false},
                 {"OK", false},    {"SETUP", false},  {"Overlap", false}, {"By Pen", false},
                 {"Cm", false},    {"3", false},      {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsShortCaption(QString::fromUtf8(c.caption)), c.isShort) << c.caption;
}

TEST(WindowCheckRules, AShortCaptionWithoutWordsInItsHintAndNameIsFound) {
    auto window = Shown([](QWidget& w) {
        auto* row = new QHBoxLayout(&w);
        const auto button = [&](const char* name, const char* caption, const char* hint, const char* accessible) {
            auto* b = new QToolButton;
            b->setObjectName(name);
            b->setText(caption);
            b->setToolTip(hint);
            b->setAccessibleName(accessible);
            row->addWidget(b);
            return b;
        };
        button("named", "L", "Lock the mirror axes", "Lock the mirror axes");
        button("hintOnly", "#", "Grid", "");
        // A hint and a name that only repeat the caption explain nothing, so having both filled in
        // is not enough.
        button("sameHint", "Off", "Off", "Off");
        button("nameOnly", "M", "", "Mask area");
        button("plainWord", "Save", "", "");
        button("digits", "5", "", "");
        button("hidden", "x", "", "")->hide();
        auto* picture = button("picture", "R", "", "");
        // The button needs a real icon: without one QToolButton falls back to drawing its text
        // even in the icon-only style, and "R" would then be a shown caption.
        picture->setIcon(QIcon(QPixmap(8, 8)));
        picture->setToolButtonStyle(Qt::ToolButtonIconOnly);
    });
    std::vector<TFault> faults;
    CheckMeaning(window.get(), faults);
    for (const char* faulty : {"hintOnly", "sameHint", "nameOnly"})
        EXPECT_TRUE(Has(faults, TRule::Meaning, faulty)) << faulty << "\n" << qPrintable(Faults(faults));
    // Together with the loop above, this holds that each of the three gives exactly one fault and
    // the other five buttons give none. Both the tooltip and the accessible name are required, as
    // "hintOnly" and "nameOnly" each have just one of them.
    EXPECT_EQ(faults.size(), 3u) << qPrintable(Faults(faults));
}

// A title of words a blank apart holds; two blanks in a row are a fault.
TEST(WindowCheckRules, ATitleWithTwoBlanksInARowIsFound) {
    // Both pairs deduce to a `const char*` and a bool, so the two titles can share one list though
    // their lengths differ.
    for (const auto& [title, fault] : {std::pair{"Combo Menu", false}, std::pair{"Combo  Menu", true}}) {
        const char* const text = title;  // clang 14 captures no structured binding
        auto window = Shown([text](QWidget& w) {
            // Set before the window is shown, because changing the flags of a shown widget hides
            // it. The title rules are about tool windows, hence this kind.
            w.setWindowFlags(Qt::Tool);
            w.setWindowTitle(QString::fromLatin1(text));
            (new QVBoxLayout(&w))->addWidget(new QLabel("Colour"));
        });
        std::vector<TFault> faults;
        CheckTitle(window.get(), faults);
        // For "Combo Menu" no fault of the Title rule may appear at all, so that title has to pass
        // the rule's other checks too, not only the one for blanks.
        EXPECT_EQ(Has(faults, TRule::Title, "Window"), fault) << title << ": " << qPrintable(Faults(faults));
    }
}

} // namespace
} // namespace windowcheck
