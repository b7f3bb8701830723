// A vector line drawn with one drag, as a new user draws it: Shift+Ctrl+V,
// Line, a press and a drag. The line shows, the design is marked changed and
// the status bar says how to end it; then Esc, closing the Vector window or
// Ctrl+S ends it and keeps it, one undo step, in the design and in its file.
#include "VectorDesign.h"

#include "app/MainForm.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace {

enum class TEnding { Esc, CloseWindow, Save };

struct TEndingCase {
    TEnding ending;
    const char* name;
};
void PrintTo(const TEndingCase& c, std::ostream* out) { *out << c.name; }

class VectorDraggedLine : public e2e::TProgramTest, public ::testing::WithParamInterface<TEndingCase> {
protected:
    QString Hint() {
        const QLabel* panel = StatusPanel(Form().statusBar(), 4);
        return panel ? panel->text() : QString();
    }
    QWidget* OpenVectorTool() {
        Key(Qt::Key_V, Qt::ShiftModifier | Qt::ControlModifier);
        if (!WaitForTool(toolVector)) return nullptr;
        return WaitForWindow("VectorForm");
    }
    std::size_t Objects() const { return ActiveDesign()->NVector->ObjectList.size(); }
};

TEST_P(VectorDraggedLine, TheEndingKeepsTheDraggedLine) {
    const QString path = Scratch("lined.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, {}));
    Start({path});
    ASSERT_NE(ActiveDesign(), nullptr);
    TMainImageForm* w = ActiveDesign();
    ASSERT_FALSE(w->windowTitle().endsWith("*")) << "the design opens marked changed";
    QWidget* form = OpenVectorTool();
    ASSERT_NE(form, nullptr);
    ClickChild(form, "sbLine");
    const QPoint from(30, 40), to(150, 90);
    Drag(from, to);

    // The drag made a line the designer sees: it is in the design now, open.
    ASSERT_EQ(Objects(), 1u) << "the dragged line is not in the design";
    EXPECT_TRUE(w->windowTitle().endsWith("*")) << "title after the drag: " << qPrintable(w->windowTitle());
    const QString open = Hint();
    EXPECT_TRUE(open.contains("open") && open.contains("Esc"))
        << "the status bar says nothing of the open line: \"" << qPrintable(open) << "\"";

    // Esc and the close end the tool with the line; Ctrl+S only the line.
    const bool toolEnds = GetParam().ending != TEnding::Save;
    switch (GetParam().ending) {
    case TEnding::Esc: Key(Qt::Key_Escape); break;
    case TEnding::CloseWindow: form->close(); break;
    case TEnding::Save: Key(Qt::Key_S, Qt::ControlModifier); break;
    }
    if (toolEnds) {
        ASSERT_TRUE(WaitForTool(toolNone));
    }
    ASSERT_EQ(Objects(), 1u) << "the ending dropped the line";
    const TVecData& line = *w->NVector->ObjectList.front();
    ASSERT_EQ(line.Count, 1) << "one segment, from the press to the release";
    ASSERT_EQ(line.Points.size(), 4u);
    EXPECT_EQ(QPoint(int(line.Points[0].x), int(line.Points[0].y)), from);
    EXPECT_EQ(QPoint(int(line.Points[3].x), int(line.Points[3].y)), to);
    EXPECT_NE(Hint().toStdString(), open.toStdString()) << "the status bar still calls the ended line open";

    if (toolEnds) {
        form = OpenVectorTool();
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(Objects(), 1u) << "the line went when the tool was opened again";
    } else {
        // Ended: a press after it starts a new line, it does not go on from this one.
        ClickAt(200, 120);
        EXPECT_EQ(line.Count, 1) << "the next press went on with the ended line";
        ClickChild(form, "sbLine");  // the new line left unstarted
    }

    if (GetParam().ending == TEnding::Save) {
        ASSERT_TRUE(WaitUntil([&] { return !w->windowTitle().endsWith("*"); }, "the saved design unmarked"));
        const TVecDataList saved = ReadSavedObjects(path);
        ASSERT_EQ(saved.size(), 1u) << "Ctrl+S wrote the file without the line";
        EXPECT_EQ(saved.front()->Count, 1);
    }
    // One step: one undo takes the whole line away, the redo gives it back.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Objects(), 0u) << "one undo did not take the line away";
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Objects(), 1u) << "the redo did not give the line back";
}

INSTANTIATE_TEST_SUITE_P(Endings, VectorDraggedLine,
                         ::testing::Values(TEndingCase{TEnding::Esc, "Esc"}, TEndingCase{TEnding::CloseWindow, "Close"},
                                           TEndingCase{TEnding::Save, "CtrlS"}),
                         [](const ::testing::TestParamInfo<TEndingCase>& info) { return std::string(info.param.name); });

} // namespace
