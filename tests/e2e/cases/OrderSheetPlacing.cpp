// The order sheet editor on a fresh installation: View > TexWork opens the
// delivered form with no message; a dashed line, a picture and a text are
// added on the filled-in sheet, each moved and resized by its handles, and
// saved; in design mode a field of the form is moved. A form named in the
// settings that is not there is named in the message, and the editor still
// holds a sheet to fill and save.
#include "Harness.h"

#include "print/ordersheet/SvDocument.h"
#include "print/ordersheet/TexWork.h"
#include "print/ordersheet/core/DocArrow.h"
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocSheet.h"
#include "print/ordersheet/core/DocWords.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace {

class OrderSheetPlacing : public e2e::TProgramTest {
protected:
    TTexWork* OpenEditor() {
        Menu({"View", "TexWork"});
        WaitForWindow("TexWork");
        return TexWork;
    }
    // The control's pixel of a sheet point; fails when it is not in sight.
    QPoint Shown(TTexWork* editor, QPoint at) {
        const QPoint shown = editor->Report->ChangePoint(at);
        EXPECT_TRUE(editor->Report->rect().contains(shown)) << at.x() << "," << at.y() << " is out of sight";
        return shown;
    }
    void MouseAt(TTexWork* editor, int type, QPoint at, Qt::MouseButtons held) {
        MouseOn(editor->Report, type, Shown(editor, at), Qt::LeftButton, held);
    }
    void PressOnSheet(TTexWork* editor, QPoint at) {
        MouseAt(editor, QEvent::MouseButtonPress, at, Qt::LeftButton);
        MouseAt(editor, QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    // The pointer rests on `from` (the handle is found there), then drags to `to`.
    void DragOnSheet(TTexWork* editor, QPoint from, QPoint to) {
        MouseOn(editor->Report, QEvent::MouseMove, Shown(editor, from), Qt::NoButton, Qt::NoButton);
        MouseAt(editor, QEvent::MouseButtonPress, from, Qt::LeftButton);
        MouseOn(editor->Report, QEvent::MouseMove, Shown(editor, (from + to) / 2), Qt::NoButton, Qt::LeftButton);
        MouseOn(editor->Report, QEvent::MouseMove, Shown(editor, to), Qt::NoButton, Qt::LeftButton);
        MouseAt(editor, QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    template <class T>
    static T* Only(TSvDocSheet& sheet, std::int8_t kind) {
        T* found = nullptr;
        int count = 0;
        for (const auto& e : sheet.Elements)
            if (e->Kind == kind) {
                found = static_cast<T*>(e.get());
                ++count;
            }
        EXPECT_EQ(count, 1) << "elements of kind " << int(kind);
        return found;
    }
};

TEST_F(OrderSheetPlacing, LinesPicturesAndTextsAreAddedMovedResizedAndSaved) {
    const QString design = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start();
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Sheet(), nullptr);
    EXPECT_EQ(editor->Sheet()->Title, QByteArray("Order sheet")) << "the delivered form did not open";
    EXPECT_TRUE(Messages().requests.empty()) << "a fresh installation was told of a missing file";
    // Below the form's fields, where the sheet is free.
    editor->ScrollBarV->setValue(1096);
    ASSERT_TRUE(WaitUntil([&] { return editor->Report->View.PosY == 1096; }, "the view scrolled"));

    // A dashed line by two presses, moved by its middle, its second end dragged.
    WithPopup([&] { editor->tbLine->showMenu(); }, {"LineDash"});
    PressOnSheet(editor, {96, 1200});
    PressOnSheet(editor, {400, 1200});
    TSvDocSheafLine* line = Only<TSvDocSheafLine>(*editor->Sheet(), dkSheafLine);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->LineStyle, 1);
    DragOnSheet(editor, {248, 1200}, {248, 1264});
    EXPECT_EQ(line->PointA, QPoint(96, 1264));
    EXPECT_EQ(line->PointB, QPoint(400, 1264));
    DragOnSheet(editor, {400, 1264}, {480, 1320});
    EXPECT_EQ(line->PointB, QPoint(480, 1320));
    EXPECT_EQ(line->PointA, QPoint(96, 1264));

    // A picture by a drag, the design put into it, then resized by a corner and moved.
    Click(editor->tbImage);
    MouseAt(editor, QEvent::MouseButtonPress, {560, 1160}, Qt::LeftButton);
    MouseOn(editor->Report, QEvent::MouseMove, Shown(editor, {720, 1288}), Qt::NoButton, Qt::LeftButton);
    WithModal([&] { MouseAt(editor, QEvent::MouseButtonRelease, {720, 1288}, Qt::NoButton); },
              [&](QWidget* d) { AnswerFileDialog(d, design); });
    TSvDocSheafImage* picture = Only<TSvDocSheafImage>(*editor->Sheet(), dkSheafImage);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Rect, (TDocRect{560, 1160, 720, 1288}));
    ASSERT_TRUE(picture->Picture);
    DragOnSheet(editor, {720, 1288}, {800, 1352});
    EXPECT_EQ(picture->Rect, (TDocRect{560, 1160, 800, 1352}));
    DragOnSheet(editor, {680, 1256}, {712, 1272});
    EXPECT_EQ(picture->Rect, (TDocRect{592, 1176, 832, 1368}));

    // A text by two presses, typed, then selected again, moved and widened.
    Click(editor->tbText);
    PressOnSheet(editor, {96, 1400});
    PressOnSheet(editor, {304, 1448});
    ASSERT_TRUE(editor->Memo->isVisible()) << "the new text is not open for typing";
    Type(editor->Memo, "Lining");
    Click(editor->sbOK);
    TSvDocSheafLabel* text = Only<TSvDocSheafLabel>(*editor->Sheet(), dkSheafLabel);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTexts()[0], QByteArray("Lining"));
    PressOnSheet(editor, {200, 1424});
    ASSERT_EQ(editor->Report->SelectedElement, text);
    DragOnSheet(editor, {200, 1424}, {232, 1440});
    EXPECT_EQ(text->Rect, (TDocRect{128, 1416, 336, 1464}));
    DragOnSheet(editor, {336, 1440}, {400, 1440});
    EXPECT_EQ(text->Rect, (TDocRect{128, 1416, 400, 1464}));
    EXPECT_TRUE(editor->Modified);

    const QString saved = Scratch("placed.fst");
    WithModal([&] { Click(editor->tbSave); }, [&](QWidget* d) { AnswerFileDialog(d, saved); });
    ASSERT_TRUE(WaitForFile(saved));
    TSvDocSheet read;
    ASSERT_TRUE(read.LoadFromFile(saved));
    const auto* readLine = Only<TSvDocSheafLine>(read, dkSheafLine);
    const auto* readPicture = Only<TSvDocSheafImage>(read, dkSheafImage);
    const auto* readText = Only<TSvDocSheafLabel>(read, dkSheafLabel);
    ASSERT_TRUE(readLine && readPicture && readText);
    EXPECT_EQ(readLine->PointA, QPoint(96, 1264));
    EXPECT_EQ(readLine->PointB, QPoint(480, 1320));
    EXPECT_EQ(readLine->LineStyle, 1);
    EXPECT_EQ(readPicture->Rect, (TDocRect{592, 1176, 832, 1368}));
    ASSERT_TRUE(readPicture->Picture);
    EXPECT_EQ(readPicture->FileName, design.toLocal8Bit());
    EXPECT_EQ(readText->Rect, (TDocRect{128, 1416, 400, 1464}));
    EXPECT_EQ(readText->GetTexts()[0], QByteArray("Lining"));
}

// Design mode: a field of the form is selected and moved by its handle; back
// on the filled-in sheet the form shows it where it now lies.
TEST_F(OrderSheetPlacing, DesignModeMovesAFieldOfTheForm) {
    Start();
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    TSvDocSheet* sheet = editor->Sheet();
    ASSERT_NE(sheet, nullptr);
    TSvDocElement* date = nullptr;
    for (const auto& e : sheet->Elements)
        if (e->Kind == dkDate) date = e.get();
    ASSERT_NE(date, nullptr);
    const TDocRect before = date->Rect;
    Click(editor->tbDesign);
    ASSERT_TRUE(editor->Report->Design);
    EXPECT_FALSE(editor->tbArrow->isEnabled());
    const QPoint middle((before.left + before.right) / 2 / 8 * 8, (before.top + before.bottom) / 2 / 8 * 8);
    PressOnSheet(editor, middle);
    ASSERT_EQ(editor->Report->SelectedElement, date);
    DragOnSheet(editor, middle, middle + QPoint(0, 8));
    EXPECT_EQ(date->Rect, (TDocRect{before.left, before.top + 8, before.right, before.bottom + 8}));
    Click(editor->tbDesign);
    EXPECT_FALSE(editor->Report->Design);
    EXPECT_TRUE(editor->Modified);
    // The field's frame is in the form picture at its new place, not at its old one.
    EXPECT_EQ(sheet->FormBitmap.pixelColor(before.left + 20, before.top + 8), QColor(Qt::black));
    EXPECT_EQ(sheet->FormBitmap.pixelColor(before.left + 20, before.top), QColor(Qt::white));
}

TEST_F(OrderSheetPlacing, AMissingFormIsNamedAndAnEmptySheetStaysToFill) {
    const QString gone = Scratch("gone.fst");
    WriteRegistry("Directory", "TexWorkStart", gone);
    Start();
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(Messages().requests.size(), 1u);
    EXPECT_TRUE(Messages().requests[0].text.contains("gone.fst")) << qPrintable(Messages().requests[0].text);
    ASSERT_NE(editor->Sheet(), nullptr) << "the editor holds no sheet";
    const QString saved = Scratch("empty.fst");
    WithModal([&] { Click(editor->tbSave); }, [&](QWidget* d) { AnswerFileDialog(d, saved); });
    ASSERT_TRUE(WaitForFile(saved));
    TSvDocSheet read;
    EXPECT_TRUE(read.LoadFromFile(saved));
}

// Esc leaves a field's typing (its text as before), then a placing, then the editor.
TEST_F(OrderSheetPlacing, EscLeavesTypingThenPlacingThenTheEditor) {
    Start();
    TTexWork* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    PressOnSheet(editor, {400, 224});  // the customer field
    ASSERT_TRUE(editor->Memo->isVisible());
    Type(editor->Memo, "Nobody");
    KeyTo(editor->Memo, Qt::Key_Escape);
    EXPECT_FALSE(editor->Memo->isVisible());
    TSvDocEdit* customer = nullptr;
    for (const auto& e : editor->Sheet()->Elements)
        if (e->Kind == dkEdit && !customer) customer = static_cast<TSvDocEdit*>(e.get());
    ASSERT_NE(customer, nullptr);
    EXPECT_TRUE(customer->GetTexts()[0].isEmpty()) << "Esc kept the typing";
    Click(editor->tbText);
    ASSERT_EQ(editor->EditMode, 5);
    KeyTo(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->EditMode, 0);
    EXPECT_FALSE(editor->tbText->isChecked());
    EXPECT_TRUE(editor->isVisible());
    editor->Modified = false;
    KeyTo(editor, Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([&] { return !editor->isVisible(); }, "the editor closed"));
}

} // namespace
