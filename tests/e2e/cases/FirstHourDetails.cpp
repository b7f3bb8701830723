// Small things a new user trips over: the question on closing a changed
// design ends with "?"; the palette's file button says it opens the File
// Manager, with the key that does; the New Canvas dialog shows A4 as 21.0 x
// 29.7 cm; a tool window opens again where the user put it.
#include "DesignExpect.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

namespace {

using e2edesign::TFixture;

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
