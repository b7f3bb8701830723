// Small things a new user trips over: the vector ellipse's size boxes show
// its width and height (not its radii) while it is drawn; Ctrl+A in a vector
// text selects the text's characters, not the design; the size box resizes a
// text typed with nothing of it selected; the question on closing a changed
// design ends with "?"; the palette's file button says it opens the File
// Manager, with the key that does; the New Canvas dialog shows A4 as 21.0 x
// 29.7 cm; a tool window opens again where the user put it.
#include "CanvasCase.h"
#include "DesignExpect.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

using e2edesign::TFixture;

class FirstHourVectorDetails : public e2e::TCanvasCase {
protected:
    const TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    void TypeText(const QString& text) {
        QWidget* sink = Shell().FocusSink();
        QApplication::setActiveWindow(sink->window());
        sink->setFocus();
        Type(sink, text);
    }
    // The vector tool's new text box opened by a click at (x, y), `text` typed into it.
    QWidget* TypeIntoANewBox(int x, int y, const QString& text) {
        QWidget* form = StartVectorTool();
        if (!form) return nullptr;
        ClickChild(form, "sbNewTextEdit");
        if (!WaitForShown("NewTextPanel")) return nullptr;
        ClickAt(x, y);
        TypeText(text);
        return Objects().size() == 1 ? form : nullptr;
    }
    static QString TextOf(const TVecData& t) {
        QString s;
        for (const auto& line : t.Lines->LineList)
            for (const auto& w : line->Items) s += QString::fromUtf16(w->Char, w->CharLength);
        return s;
    }
};

// An ellipse about its first press (100, 100) with the pointer at (150, 130):
// 100 x 60 pixels, 2.54 x 1.52 cm at the design's 100 dots an inch.
TEST_F(FirstHourVectorDetails, TheEllipsesSizeBoxesShowItsWidthAndHeight) {
    QWidget* form = StartVectorTool();
    ASSERT_NE(form, nullptr);
    auto* width = Child<QLineEdit>(form, "eData1");
    auto* height = Child<QLineEdit>(form, "eData2");
    ASSERT_TRUE(width && height);
    ClickChild(form, "sbEllipse");
    ClickAt(100, 100);
    Move(130, 120);
    Move(150, 130);
    EXPECT_EQ(width->text().toStdString(), QString::number(100 / 100.0 * 2.54, 'f', 2).toStdString());
    EXPECT_EQ(height->text().toStdString(), QString::number(60 / 100.0 * 2.54, 'f', 2).toStdString());
    ClickAt(150, 130);
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(Objects()[0]->Bounds.right - Objects()[0]->Bounds.left, 100) << "the ellipse drawn is not as wide as shown";
}

// Ctrl+A while typing: every character of the text, no selection of the
// design; a letter typed then takes their place.
TEST_F(FirstHourVectorDetails, CtrlAInATextSelectsTheText) {
    ASSERT_NE(TypeIntoANewBox(40, 80, QStringLiteral("Hem")), nullptr);
    Key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(ActiveDesign()->HasSelection()) << "Ctrl+A in the text selected the design";
    TypeText(QStringLiteral("Z"));
    ASSERT_EQ(Objects().size(), 1u);
    EXPECT_EQ(TextOf(*Objects()[0]).toStdString(), "Z") << "the typed letter did not replace the whole text";
}

// A text typed, nothing of it selected: the size's spin button makes all of it larger.
TEST_F(FirstHourVectorDetails, TheSizeBoxResizesATextTyped) {
    QWidget* form = TypeIntoANewBox(40, 80, QStringLiteral("Hem"));
    ASSERT_NE(form, nullptr);
    const int before = Objects()[0]->Lines->LineList[0]->Items[0]->Font.lfHeight;
    ClickChild(form, "SizeRxSpinBtnTop");
    ClickChild(form, "SizeRxSpinBtnTop");
    for (const auto& w : Objects()[0]->Lines->LineList[0]->Items)
        EXPECT_EQ(w->Font.lfHeight, 14) << "a character kept its size " << before;
}

class FirstHourDetails : public e2ecases::TDesignCase {};

TEST_F(FirstHourDetails, TheCloseQuestionIsAQuestion) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    WithModal([&] { Menu({"Image", "GrayScaleItem"}); }, [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); });
    ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->IsModified(); }, "the changed design"));
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, 0);
    Messages().answers.push_back(platform::mrNo);
    Key(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_GT(Messages().requests.size(), asked);
    EXPECT_TRUE(Messages().requests[asked].text.endsWith('?')) << qPrintable(Messages().requests[asked].text);
}

TEST_F(FirstHourDetails, TheFileButtonSaysItOpensTheFileManagerWithItsKey) {
    Start();
    QToolButton* file = Palette().Button("sbFile");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->toolTip().startsWith("File Manager")) << qPrintable(file->toolTip());
    EXPECT_TRUE(file->toolTip().endsWith(" (Ctrl + O)")) << qPrintable(file->toolTip());
    QToolButton* print = Palette().Button("sbPrint");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->toolTip().endsWith(" (Ctrl + P)")) << qPrintable(print->toolTip());
}

TEST_F(FirstHourDetails, TheNewCanvasShowsA4AsItIsMeasured) {
    Start();
    WithModal([this] { Key(Qt::Key_N, Qt::ControlModifier); },
              [](QWidget* dialog) {
                  auto* width = dialog->findChild<QLineEdit*>("edWidth");
                  auto* height = dialog->findChild<QLineEdit*>("edHeight");
                  auto* paper = dialog->findChild<QComboBox*>("cbSizeType");
                  ASSERT_TRUE(width && height && paper);
                  EXPECT_TRUE(paper->currentText().startsWith("A4")) << qPrintable(paper->currentText());
                  EXPECT_EQ(width->text().toStdString(), "21.0");
                  EXPECT_EQ(height->text().toStdString(), "29.7");
                  KeyTo(dialog, Qt::Key_Escape);
              });
}

// A tool window moved by the user opens there again next time: the Clear
// tool's window moved 40 pixels up, closed by Esc, and Ctrl+D again.
TEST_F(FirstHourDetails, AToolWindowReopensWhereItStood) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    Key(Qt::Key_D, Qt::ControlModifier);
    QWidget* clear = WaitForTool(QStringLiteral("ClearForm"));
    ASSERT_NE(clear, nullptr);
    // Up into the free room between the navigator above and the palette below it.
    const QPoint moved = clear->frameGeometry().topLeft() - QPoint(0, 40);
    clear->move(moved);
    ASSERT_EQ(clear->frameGeometry().topLeft(), moved);
    KeyTo(clear, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([this] { return !ToolShown(QStringLiteral("ClearForm")); }, "the Clear window closed"));
    Key(Qt::Key_D, Qt::ControlModifier);
    clear = WaitForTool(QStringLiteral("ClearForm"));
    ASSERT_NE(clear, nullptr);
    const QRect at = clear->frameGeometry();
    EXPECT_EQ(at.topLeft(), moved) << "the window opened at " << at.x() << "," << at.y() << " (" << at.width() << " x "
                                   << at.height() << "), not where it stood";
}

} // namespace
