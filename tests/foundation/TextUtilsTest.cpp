/*
 * Exercises the free text helpers: grid catalogue lines read and written, paths given break
 * points, controls judged for text input, and plain replacement. Most tests are tables of cases or
 * direct calls without shared state; the exception is the locale test, which changes the
 * process-wide default QLocale that MakeGridCatalogText formats with and puts it back at the end.
 */
#include "foundation/TextUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(GridCatalog, ParsesLines) {
    const struct { const char* text; int unit; double x, y; } cases[] = {
        {"Inch) 1.00 x 0.50", 1, 1.0, 0.5},
        {"Dot) 10.00 x 10.00", 0, 10.0, 10.0},
        {"Cm) 5.00 x 2.50", 2, 5.0, 2.5},
        {"Cm) 5,00 x 2,50", 2, 5.0, 2.5},   // written under a comma locale
        {"Inhc) 1.00 x 2.00", 0, 1.0, 2.0},  // misspelt unit reads as dots
    };
    for (const auto& c : cases) {
        const TGridCatalog e = ParseGridCatalog(c.text);
        EXPECT_EQ(e.Unit, c.unit) << c.text;
        EXPECT_DOUBLE_EQ(e.GapX, c.x) << c.text;
        EXPECT_DOUBLE_EQ(e.GapY, c.y) << c.text;
    }
}

TEST(GridCatalog, MakesTextInTheLocaleAndReadsItBack) {
    // A default-constructed QLocale copies the current default, so this must come before the first
    // setDefault.
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(MakeGridCatalogText(2, 5, 2.5), "Cm) 5.00 x 2.50");
    // Units run from 0 to 2; any other index tested here, 3, gives an empty text.
    EXPECT_EQ(MakeGridCatalogText(3, 5, 2.5), "");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString german = MakeGridCatalogText(1, 1, 0.5);
    EXPECT_EQ(german, "Inch) 1,00 x 0,50");
    const TGridCatalog back = ParseGridCatalog(german);
    EXPECT_EQ(back.Unit, 1);
    EXPECT_DOUBLE_EQ(back.GapY, 0.5);
    // A gap of a thousand or more carries no group separator, so it reads back whole.
    const TGridCatalog wide = ParseGridCatalog(MakeGridCatalogText(0, 1200, 2));
    EXPECT_DOUBLE_EQ(wide.GapX, 1200.0);
    EXPECT_DOUBLE_EQ(wide.GapY, 2.0);
    QLocale::setDefault(saved);
}

// A long folder's name may break every 16 characters; short ones and the
// path itself stay as they are.
TEST(WrappablePath, BreaksLongRunsOnlyAndShowsThePathAsItIs) {
    // The zero-width space lets a line break there without showing anything.
    const QChar zw(0x200B);
    EXPECT_EQ(WrappablePath("/home/ann/designs"), "/home/ann/designs");
    EXPECT_EQ(WrappablePath("/a/" + QString(16, u'x') + "/b"), "/a/" + QString(16, u'x') + "/b");
    // Forty characters split as 16 + 16 + 8, giving two breaks; the slash starts a new count, and
    // a run of exactly 16 gets none.
    EXPECT_EQ(WrappablePath("/" + QString(40, u't') + "/c"),
              "/" + QString(16, u't') + zw + QString(16, u't') + zw + QString(8, u't') + "/c");
    const QString deep = "/dev/shm/" + QString(111, u't') + "/home/.local/share/Ashgrove";
    QString shown = WrappablePath(deep);
    // remove() edits shown in place; taking out the break marks must give back the very path.
    EXPECT_EQ(shown.remove(zw), deep);
}

TEST(TextInput, DecidesByControlKind) {
    QWidget window;
    // The controls live on the stack as children of window. They are declared after it, so they
    // are destroyed first and window never deletes them.
    QLineEdit edit(&window), readOnly(&window);
    readOnly.setReadOnly(true);
    QComboBox editable(&window), list(&window);
    editable.setEditable(true);
    QSpinBox spin(&window);
    QTableWidget grid(&window), fixedGrid(&window);
    fixedGrid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    QListWidget plainList(&window);  // default edit triggers, but not a grid
    QPushButton button(&window);
    EXPECT_TRUE(AcceptsTextInput(&edit));
    EXPECT_FALSE(AcceptsTextInput(&plainList));
    EXPECT_FALSE(AcceptsTextInput(&readOnly));
    EXPECT_TRUE(AcceptsTextInput(&editable));
    // A combo box counts only when editable, since a plain one offers a choice but no text field.
    EXPECT_FALSE(AcceptsTextInput(&list));
    EXPECT_TRUE(AcceptsTextInput(&spin));
    EXPECT_TRUE(AcceptsTextInput(&grid));
    EXPECT_FALSE(AcceptsTextInput(&fixedGrid));
    EXPECT_FALSE(AcceptsTextInput(&button));
    EXPECT_FALSE(AcceptsTextInput(nullptr));
}

TEST(TextInput, FocusAndSelectAll) {
    QWidget window;
    QLineEdit edit(&window);
    edit.setText("abc");
    QPushButton button(&window);
    window.show();
    EXPECT_TRUE(FocusAndSelectAll(&edit));
    EXPECT_EQ(edit.selectedText(), "abc");
    // A button takes no text, so the call reports false.
    EXPECT_FALSE(FocusAndSelectAll(&button));
}

TEST(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
    // In "aaa" the first "aa" becomes "a" and the search goes on behind it, leaving "aa";
    // rescanning the result would shrink it to "a". In the same way "--" is not matched again by
    // "-", which would never end. An empty search text leaves the input as it is.
    const struct { const char* text; const char* find; const char* by; const char* result; } cases[] = {
        {"a-b-c", "-", "--", "a--b--c"},
        {"&Yes No", " ", "_", "&Yes_No"},
        {"aaa", "aa", "a", "aa"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
    };
    for (const auto& c : cases) {
        QString text = c.text;
        ReplaceAllText(text, c.find, c.by);
        EXPECT_EQ(text, QString(c.result)) << c.text;
    }
}

} // namespace
