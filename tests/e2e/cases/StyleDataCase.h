#pragma once
// The style data editor's cases: the editor opened from the palette, a
// rectangle drawn and selected with the vector tool, objects brought into a
// view and traits tied to their anchors through the view's mouse, answers
// to the next messages, and the size grids typed in from the keyboard.
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "DesignExpect.h"
#include "VectorDesign.h"
#include "style/DataTransForm.h"
#include "style/core/StyleGarments.h"
#include "style/core/StyleViews.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/files/IllustFile.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecObjects.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QDir>

#include <climits>
#include <cmath>
#include <tuple>
#include <vector>

namespace e2estyle {

// The first message since `before` is the question asked before the
// editor's unsaved work goes: its text holds `words` (the file that would
// replace the work, or what the command does), it offers these buttons, and
// Cancel, which keeps the work, is its default.
inline testing::AssertionResult WorkQuestionAsked(const platform::TRecordingPresenter& messages, std::size_t before,
                                                  const QString& words, platform::TMsgDlgButtons buttons) {
    if (messages.requests.size() <= before)
        return testing::AssertionFailure() << "nothing asked before the work went (" << words.toStdString() << ")";
    const platform::TMessageRequest& q = messages.requests[before];
    if (!q.text.contains(words) || q.buttons != buttons || platform::DefaultAnswer(q) != platform::mrCancel)
        return testing::AssertionFailure() << "asked \"" << q.text.toStdString() << "\" with buttons " << q.buttons
                                           << ", default " << platform::DefaultAnswer(q);
    return testing::AssertionSuccess();
}

class StyleData : public e2e::TCanvasCase {
protected:
    // The view pixel nearest to a drawing point that the view maps back onto
    // it: the view truncates, so the pixel is rounded up, not to the nearest.
    static QPoint ViewPixel(const styleviews::TViewMapping& mapping, QPointF drawing) {
        const QPointF v = mapping.ToView(drawing);
        return QPoint(int(std::ceil(v.x())), int(std::ceil(v.y())));
    }
    // Where the copies of objects brought into a view start in the view's
    // list: the top-left corner of the boxes of what they draw (a path's
    // arrow heads too), each pushed out by twice its line width and a pixel
    // (at most a third of the smallest view, 100 pixels), truncated toward zero.
    static QPoint ListOrigin(const std::vector<const TVecData*>& taken) {
        int left = INT_MAX, top = INT_MAX;
        for (const TVecData* o : taken) {
            const TVecRect b = o->DrawnRect();
            const double room = std::min(((o->PenWidth > 0 ? o->PenWidth : 0.0) + 1) * 2, 100.0);
            left = std::min(left, int(std::trunc(std::min(b.left, b.right) - room)));
            top = std::min(top, int(std::trunc(std::min(b.top, b.bottom) - room)));
        }
        return {left, top};
    }
    // The box of what the objects draw (their curves, not their control points).
    static QRectF DrawnBox(const TVecDataList& objects) {
        const TVecRect box = DrawnExtent(objects).value_or(TVecRect{});
        return box.right > box.left ? QRectF(QPointF(box.left, box.top), QPointF(box.right, box.bottom)) : QRectF();
    }
    static std::vector<const TVecData*> Objects(const TVecDataList& list) {
        std::vector<const TVecData*> out;
        for (const auto& o : list)
            out.push_back(o.get());
        return out;
    }
    // A 60 x 50 rectangle at (100, 100), drawn and selected with the vector tool.
    void DrawSelectedRectangle() {
        ClickPalette("sbVector");
        ASSERT_TRUE(WaitForTool(toolVector));
        QWidget* form = WaitForShown("VectorForm");
        ASSERT_NE(form, nullptr);
        ClickChild(form, "sbRect");
        ClickAt(100, 100);
        ClickAt(160, 150);
        ClickChild(form, "sbObjectEdit");
        ClickAt(100, 125);
        ASSERT_EQ(ActiveDesign()->NVector->ObjectList.size(), 1u);
        ASSERT_TRUE(ActiveDesign()->NVector->ObjectList[0]->Selected);
    }
    // Every trait of one side of the shown part tied to the handle of the
    // side's first object at `point` (its first point of that place), the
    // selected objects of the design brought into the view first.
    void CompleteSide(TDataTransForm* editor, bool back, std::size_t point = 0) {
        const int part = editor->CurrentPart();
        ClickChild(editor, QStringLiteral("sb") + stylegarments::PartName(part).remove(QLatin1Char(' ')) +
                               (back ? QStringLiteral("BackStyle") : QStringLiteral("FrontStyle")));
        ASSERT_EQ(editor->PageFront->currentIndex(), back ? 1 : 0);
        Click(back ? editor->spdbtnBringToBackObjects : editor->spdbtnBringToFrontObjects);
        const TVecDataList& objects = back ? editor->backObjects : editor->frontObjects;
        ASSERT_FALSE(objects.empty());
        // The guide the window shows, as the designer sees it.
        int guide = 0;
        while (guide < 3 && !(editor->GuidePanel(part, guide) && editor->GuidePanel(part, guide)->isVisible())) ++guide;
        const auto traits = styleviews::TraitPoints(part, guide);
        ASSERT_FALSE(traits.empty());
        QToolButton* first = nullptr;
        for (QToolButton* b : editor->GuidePanel(part, guide)->findChildren<QToolButton*>())
            if (b->objectName().endsWith(QLatin1String(traits[0].word)))
                first = b;
        ASSERT_NE(first, nullptr);
        Click(first);
        QWidget* view = back ? editor->PaintBox2 : editor->PaintBox1;
        const tagDPOINT at = objects[0]->Points[point];
        const auto press = [&] {
            QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                              ViewPixel(back ? editor->backMapping : editor->frontMapping, QPointF(at.x, at.y)));
        };
        press();  // selects the object
        for (std::size_t i = 0; i < traits.size(); ++i)
            press();  // ties one trait and arms the next
        for (const auto& t : traits) ASSERT_TRUE(editor->TraitAssigned(back, t.number)) << t.name;
    }
    // Both sides of the shown part complete: the part may be saved.
    void CompleteTheShownPart(TDataTransForm* editor) {
        CompleteSide(editor, false);
        CompleteSide(editor, true);
        ASSERT_TRUE(editor->sbSave->isEnabled());
    }
    // The answers to the next message boxes, after those asked so far.
    void AnswerNext(std::initializer_list<int> next) {
        platform::TRecordingPresenter& m = Messages();
        m.answers.assign(m.requests.size(), platform::mrOk);
        m.answers.insert(m.answers.end(), next);
    }
    // A work area of the design from (20, 10) to (120, 70): Ctrl+W, two clicks.
    void SelectWorkArea() {
        Key(Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(WaitForTool(1));
        ClickAt(20, 10);
        Move(120, 70);
        ClickAt(120, 70);
        ASSERT_TRUE(WaitUntil([this] { return ActiveDesign()->HasSelection(); }, "a selection"));
    }
    TDataTransForm* OpenEditor() {
        ClickPalette("sbPoint");
        return qobject_cast<TDataTransForm*>(WaitForWindow("Style Data"));
    }
    // The pattern design's selected rectangle brought into the editor's front
    // view; null when a step failed.
    TDataTransForm* EditorWithTheRectangleInFront() {
        StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
        DrawSelectedRectangle();
        TDataTransForm* editor = OpenEditor();
        if (!editor)
            return nullptr;
        Click(editor->spdbtnBringToFrontObjects);
        return editor->frontObjects.size() == 1 ? editor : nullptr;
    }
    // The list's item `index` chosen from the keyboard, as the user steps to it.
    static void Choose(QComboBox* combo, int index) {
        combo->setFocus();
        KeyTo(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            KeyTo(combo, Qt::Key_Down);
    }
    // The size grids live in their panel, shown by "Size Information".
    static void ShowSizePanel(QTableWidget* grid) {
        auto* editor = qobject_cast<TDataTransForm*>(grid->window());
        ASSERT_NE(editor, nullptr);
        if (editor->pnSizeInformation->isHidden())
            Click(editor->spdbtnSizeInformation);
        ASSERT_TRUE(grid->isVisible());
    }
    // A cell edited as from the keyboard: F2 on it, the text, Enter.
    static void TypeCell(QTableWidget* grid, int row, const QString& text) {
        ShowSizePanel(grid);
        grid->setFocus();
        grid->setCurrentCell(row, 1);
        KeyTo(grid, Qt::Key_F2);
        // The cell's open editor (a closed one may wait for its deletion).
        QLineEdit* editor = nullptr;
        for (QLineEdit* line : grid->findChildren<QLineEdit*>())
            if (line->isVisible())
                editor = line;
        ASSERT_NE(editor, nullptr);
        Type(editor, text);
        KeyTo(editor, Qt::Key_Return);
        // Enter commits and closes the editor once the events run.
        // (The closed editor is deleted meanwhile.)
        const QPointer<QLineEdit> open(editor);
        ASSERT_TRUE(QTest::qWaitFor([open] { return !open || !open->isVisible(); }, int(e2e::Deadline().count())));
        QCoreApplication::sendPostedEvents();  // and the cell cursor's move after it
    }
};

} // namespace e2estyle
