// The program's keys work whichever of its windows has the keys: after O.K.
// in the raster text tool, Ctrl+Z where the keys are takes the text back;
// after a drag of Full View's zoom slider, Ctrl+S where the keys are saves
// the design. A text field keeps its own editing keys: Ctrl+Z typed into one
// leaves the design as it is (the text tool's box, the pen manager's size box, the palette
// library's search box).
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"

#include "foundation/KeyFocus.h"

#include <QApplication>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>

namespace {

class FirstHourKeysAnyWindow : public e2ecases::TDesignCase {
protected:
    // A chord where the keyboard delivers it: the focused control, else the active window.
    void KeyWhereTheKeysAre(int key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "no window has the keys";
        KeyTo(target, key, modifiers);
    }
    static QString FocusName() {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() + " (" + focus->metaObject()->className() + ")" : QStringLiteral("no control");
    }
    int OffThePattern() {
        int n = 0;
        for (int y = 0; y < 240; y += 2)
            for (int x = 0; x < 320; x += 2) n += DesignColour(x, y) != e2edesign::PatternColour(x, y);
        return n;
    }
    // The text tool (from its button unless it is current) and a line of
    // text begun across the design at row y: the tool's window, its box in
    // `edit`, enabled; null when either is missing.
    QWidget* BeginText(int y, QLineEdit*& edit) {
        if (Palette().CurrentTool() != toolText) ClickPalette("sbText");
        QWidget* tool = WaitForTool(QStringLiteral("TextForm"));
        edit = tool ? tool->findChild<QLineEdit*>("Edit") : nullptr;
        if (!edit) return nullptr;
        Move(60, y);
        ClickAt(60, y);
        Move(200, y);
        ClickAt(200, y);
        QLineEdit* box = edit;
        return WaitUntil([box] { return box->isEnabled(); }, "the text box enabled") ? tool : nullptr;
    }
    // The pen manager's size box, given the keys in its window; null when there is none.
    QSpinBox* PenSizeBoxWithTheKeys() {
        QWidget* pens = WaitForWindow("PenManagerForm");
        auto* size = pens ? pens->findChild<QSpinBox*>("rzsePenSize") : nullptr;
        if (!size) return nullptr;
        // The activations still queued come first: a save lets events
        // through while it looks for Cancel, and one of them coming then
        // would take the keys back to the window drawn on.
        QApplication::processEvents();
        ActivateUnder(size);
        FocusInItsWindow(size);
        return size;
    }
};

TEST_F(FirstHourKeysAnyWindow, CtrlZAfterOkInTheTextToolTakesTheTextBack) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    // The text tool's window (the undo may take it down and up again) and a text placed with O.K.
    QWidget* tool = nullptr;
    QLineEdit* edit = nullptr;
    const auto placeText = [&](int y) {
        tool = BeginText(y, edit);
        ASSERT_NE(tool, nullptr);
        edit->setFocus();
        Type(edit, "WWW");
        ClickChild(tool, "ButtonOK");
        ASSERT_GT(OffThePattern(), 0) << "O.K. wrote no text";
    };
    placeText(120);
    KeyWhereTheKeysAre(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return OffThePattern() == 0; }, "Ctrl+Z taking the text back"))
        << "Ctrl+Z after O.K. did nothing; the keys were at " << qPrintable(FocusName());

    // In the text box Ctrl+Z is the box's own.
    placeText(80);
    ASSERT_NE(edit, nullptr);
    FocusInItsWindow(edit);
    KeyWhereTheKeysAre(Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_GT(OffThePattern(), 0) << "Ctrl+Z typed into the text box took the design's text back";
}

// While a raster text is being typed into the tool's box, the chords the box
// has no use for are the program's commands: Ctrl+S saves the design as the
// window holds it, as File > Save does, and the typing goes on in the box;
// Ctrl+O opens what the File menu's entry of that key opens. The box keeps
// its letters and the chords it edits with (Ctrl+A selects its text, not the
// design). Ctrl+S did nothing.
TEST_F(FirstHourKeysAnyWindow, CommandChordsWhileARasterTextIsTypedAreThePrograms) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    const auto titleOfDialog = [&](const std::function<void()>& gesture) {
        QString title;
        WithModal(gesture, [&](QWidget* dialog) {
            title = dialog->windowTitle();
            KeyTo(dialog, Qt::Key_Escape);
        });
        return title.toStdString();
    };
    const std::string openedByMenu = titleOfDialog([this] { Menu({"File", "FManagerItem"}); });
    QLineEdit* edit = nullptr;
    ASSERT_NE(BeginText(120, edit), nullptr);
    ASSERT_TRUE(WaitUntil([edit] { return edit->hasFocus(); }, "the text box taking the keys"));
    for (const Qt::Key letter : {Qt::Key_T, Qt::Key_E}) KeyWhereTheKeysAre(letter, Qt::NoModifier);
    ASSERT_EQ(edit->text().toStdString(), "te");
    ASSERT_GT(OffThePattern(), 0) << "the letters typed drew nothing";

    KeyWhereTheKeysAre(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(WaitUntil([&] { return !ActiveDesign()->IsModified(); }, "Ctrl+S saving the design"))
        << "Ctrl+S in the text box did nothing; the keys were at " << qPrintable(FocusName());
    const e2edesign::TDesignPixels saved = ReadDesign(path);
    int differ = 0;
    for (int y = 0; y < 240; y += 2)
        for (int x = 0; x < 320; x += 2) differ += saved.Colour(x, y) != DesignColour(x, y);
    EXPECT_EQ(differ, 0) << "the file does not hold the design as the window shows it";
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the save took the keys from the box to " << qPrintable(FocusName());
    for (const Qt::Key letter : {Qt::Key_X, Qt::Key_T}) KeyWhereTheKeysAre(letter, Qt::NoModifier);
    EXPECT_EQ(edit->text().toStdString(), "text") << "the typing did not go on after the save";
    EXPECT_TRUE(ActiveDesign()->IsModified()) << "the letters typed after the save left the design unmarked";

    KeyWhereTheKeysAre(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText().toStdString(), "text") << "Ctrl+A in the box did not select its text";
    EXPECT_FALSE(ActiveDesign()->HasSelection()) << "Ctrl+A in the box selected the design";

    EXPECT_EQ(titleOfDialog([&] { KeyWhereTheKeysAre(Qt::Key_O, Qt::ControlModifier); }), openedByMenu)
        << "Ctrl+O in the box";
}

TEST_F(FirstHourKeysAnyWindow, CtrlSAfterDraggingFullViewsZoomSaves) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->FileName.endsWith("pattern.tfc"); }, "the design"));
    Drag(QPoint(40, 100), QPoint(200, 100), 6);
    ASSERT_TRUE(ActiveDesign()->IsModified()) << "the stroke changed nothing";
    // The pen manager's size box keeps its own Ctrl+Z.
    ASSERT_NE(PenSizeBoxWithTheKeys(), nullptr);
    KeyWhereTheKeysAre(Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_NE(DesignColour(120, 100), e2edesign::PatternColour(120, 100)) << "Ctrl+Z in the pen size box took the stroke back";
    // So does the search box of the palette window's library.
    ChooseInPaletteGrid(3);
    QWidget* colours = WaitForWindow("PaletteForm");
    ASSERT_NE(colours, nullptr);
    ClickChild(colours, "sbLibrary");
    auto* search = colours->findChild<QLineEdit*>("rzedLibrarySearch");
    ASSERT_NE(search, nullptr);
    if (auto* pages = colours->findChild<QTabWidget*>("PageControlLibrary")) pages->setCurrentWidget(search->parentWidget());
    ASSERT_TRUE(WaitUntil([search] { return search->isVisible(); }, "the library's search box shown"));
    ActivateUnder(search);
    FocusInItsWindow(search);
    KeyWhereTheKeysAre(Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_NE(DesignColour(120, 100), e2edesign::PatternColour(120, 100)) << "Ctrl+Z in the library's search box took the stroke back";
    ASSERT_TRUE(ActiveDesign()->IsModified());

    QWidget* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    auto* zoom = navigator->findChild<QSlider*>("TrackBar");
    ASSERT_NE(zoom, nullptr);
    ActivateUnder(zoom);
    const QRect groove = zoom->rect();
    DragOn(zoom, QPoint(groove.width() / 4, groove.height() / 2), QPoint(groove.width() * 3 / 4, groove.height() / 2));
    KeyWhereTheKeysAre(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return !ActiveDesign()->IsModified(); }, "Ctrl+S saving the design"))
        << "Ctrl+S after the zoom slider's drag did nothing; the keys were at " << qPrintable(FocusName());
    const e2edesign::TDesignPixels saved = ReadDesign(path);
    EXPECT_NE(saved.Colour(120, 100), e2edesign::PatternColour(120, 100)) << "the saved file lacks the stroke";
}

// A text box of a window beside the design keeps its own editing chords
// (Ctrl+Z above), but Ctrl+S typed into it saves the design: the pen
// manager's size box took every chord.
TEST_F(FirstHourKeysAnyWindow, CtrlSInThePenManagersSizeBoxSaves) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    Drag(QPoint(40, 100), QPoint(200, 100), 6);
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign()->IsModified(); }, "the stroke changing the design"));
    QSpinBox* size = PenSizeBoxWithTheKeys();
    ASSERT_NE(size, nullptr);
    KeyWhereTheKeysAre(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(WaitUntil([&] { return !ActiveDesign()->IsModified(); }, "Ctrl+S saving the design"))
        << "Ctrl+S in the pen size box did nothing; the keys were at " << qPrintable(FocusName());
    EXPECT_NE(ReadDesign(path).Colour(120, 100), e2edesign::PatternColour(120, 100)) << "the saved file lacks the stroke";
    EXPECT_EQ(QApplication::focusWidget(), size) << "the save took the keys from the box to " << qPrintable(FocusName());
}

} // namespace
