// The change mark ("*" after the design's name) says that the design differs
// from its file. A selection changes no pixel: selecting, a motif saved from a
// selection, or a mirror run then cancelled leave an opened
// design unmarked, and it closes without a question. A selection that holds
// the whole design is the whole design: Ctrl+S with one standing (the vector
// tool open) writes it without asking about a part, the mark goes, and
// Ctrl+F4 closes the design without asking again. Undo and redo follow the
// mark: a design stepped back (or forth) to the state it was saved or opened
// in is unmarked and closes without a question, a step away from it marks it
// again, and a step of either history, raster or vector, counts.
#include "DesignExpect.h"

#include "foundation/core/ToolNumbers.h"
#include "vector/core/objects/NVector.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

struct TGesture {
    const char* name;
    std::function<void(e2ecases::TDesignCase&)> run;
};
void PrintTo(const TGesture& g, std::ostream* os) { *os << g.name; }

class FirstHourChangeMark : public e2ecases::TDesignCase {
public:
    // The gestures of the table reach the case's own steps.
    using e2ecases::TDesignCase::ClickChild;
    using e2ecases::TDesignCase::Key;
    using e2ecases::TDesignCase::Menu;
    using e2ecases::TDesignCase::ReflectionToolButton;
    using e2ecases::TDesignCase::SelectRectangle;
    bool ActiveDesignHasSelection() const { return ActiveDesign()->HasSelection(); }

protected:
    bool Marked() const { return ActiveDesign()->IsModified() || ActiveDesign()->windowTitle().endsWith('*'); }
    // What the program asked since `from`, one a line.
    QString Asked(std::size_t from) {
        QStringList all;
        for (std::size_t i = from; i < Messages().requests.size(); ++i) all << Messages().requests[i].text;
        return all.join('\n');
    }
    // Ctrl+F4 on the active design: it closes, and what was asked on the way.
    QString CloseActive() {
        const int before = int(Form().MdiArea()->subWindowList().size());
        const std::size_t asked = Messages().requests.size();
        // A question would be answered No (the design closes unsaved), so the case goes on.
        Messages().answers.assign(asked, 0);
        Messages().answers.push_back(platform::mrNo);
        Key(Qt::Key_F4, Qt::ControlModifier);
        WaitUntil([&] { return int(Form().MdiArea()->subWindowList().size()) < before; }, "the design closed");
        return Asked(asked);
    }
};

class FirstHourSelectionMarks : public FirstHourChangeMark, public ::testing::WithParamInterface<TGesture> {};

TEST_P(FirstHourSelectionMarks, AGestureThatChangesNoPixelLeavesTheDesignUnmarked) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    ASSERT_FALSE(Marked()) << "the opened design is marked changed";
    GetParam().run(*this);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(Marked()) << GetParam().name << " marked the design changed: " << qPrintable(ActiveDesign()->windowTitle());
    const QString asked = CloseActive();
    EXPECT_TRUE(asked.isEmpty()) << "closing the unchanged design asked: " << qPrintable(asked);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, FirstHourSelectionMarks,
    ::testing::Values(
        TGesture{"WorkAreaRectangle", [](e2ecases::TDesignCase& c) {
                     static_cast<FirstHourChangeMark&>(c).SelectRectangle(40, 30, 200, 150);
                 }},
        TGesture{"SelectAll", [](e2ecases::TDesignCase& c) {
                     auto& t = static_cast<FirstHourChangeMark&>(c);
                     t.Key(Qt::Key_A, Qt::ControlModifier);
                     ASSERT_TRUE(t.ActiveDesignHasSelection());
                 }},
        TGesture{"MotifSavedFromASelection", [](e2ecases::TDesignCase& c) {
                     auto& t = static_cast<FirstHourChangeMark&>(c);
                     t.SelectRectangle(40, 30, 120, 90);
                     t.Menu({"View", "Motive1", "MotiveSave"});
                 }},
        TGesture{"MirrorRunThenCancel", [](e2ecases::TDesignCase& c) {
                     auto& t = static_cast<FirstHourChangeMark&>(c);
                     t.ReflectionToolButton("rzRun");
                     t.ReflectionToolButton("rzCancel");
                 }}),
    [](const ::testing::TestParamInfo<TGesture>& info) { return std::string(info.param.name); });

class FirstHourWholeSelectionSave : public FirstHourChangeMark {};

TEST_F(FirstHourWholeSelectionSave, CtrlSWithTheWholeDesignSelectedSavesItAndTheMarkGoes) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    // A change: the design turned grey.
    WithModal([&] { Menu({"Image", "GrayScaleItem"}); }, [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); });
    ASSERT_TRUE(WaitUntil([this] { return Marked(); }, "the changed design marked"));
    const std::uint32_t grey = DesignColour(300, 20);
    // The vector tool open, the whole design selected.
    Key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(WaitForTool(toolVector));
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(ActiveDesignHasSelection()) << "Ctrl+A selected nothing";
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, 0);
    Messages().answers.push_back(platform::mrOk);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(Asked(asked).contains("selected area")) << "Ctrl+S asked: " << qPrintable(Asked(asked));
    const e2edesign::TDesignPixels saved = ReadDesign(path);
    ASSERT_EQ(saved.width, 320);
    ASSERT_EQ(saved.height, 240);
    EXPECT_EQ(saved.Colour(300, 20), grey) << "the change was not saved";
    EXPECT_FALSE(Marked()) << "the saved design is still marked: " << qPrintable(ActiveDesign()->windowTitle());
    const QString onClose = CloseActive();
    EXPECT_TRUE(onClose.isEmpty()) << "closing the saved design asked: " << qPrintable(onClose);
}

// Steps back and forth through both histories, the mark read after each
// against where the design stands: the state saved (or opened) is the only
// unmarked one.
class FirstHourUndoToSaved : public FirstHourChangeMark {
public:
    // The gestures of the steps' table.
    void EdgeEnhance() { Menu({"Image", "ImageEffectsItem", "IEEdgeEnhanceItem"}); }
    void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void Redo() { Key(Qt::Key_Y, Qt::ControlModifier); }

protected:
    // The title's star and the window's own flag agree, and say whether the design is changed.
    ::testing::AssertionResult MarkedIs(bool want) const {
        TMainImageForm* w = ActiveDesign();
        const bool star = w->windowTitle().endsWith('*');
        if (star == want && w->IsModified() == want) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "title " << qPrintable(w->windowTitle()) << ", modified "
                                             << w->IsModified() << ", wanted " << (want ? "marked" : "unmarked");
    }
    void Grey() {
        WithModal([&] { Menu({"Image", "GrayScaleItem"}); }, [this](QWidget* dialog) { ClickChild(dialog, "rzbitbtnOK"); });
    }
    // An ellipse of the vector tool, by its three clicks.
    void Ellipse(QWidget* vectorForm) {
        ClickChild(vectorForm, "sbEllipse");
        ClickAt(40, 40);
        Move(80, 70);
        ClickAt(120, 100);
    }
    // The vector tool from its palette button: its window, null when it did not come.
    QWidget* VectorTool() {
        ClickPalette("sbVector");
        if (!WaitForTool(toolVector)) return nullptr;
        return WaitForWindow("VectorForm");
    }
    std::size_t Objects() const {
        std::size_t n = 0;
        for (const auto& o : ActiveDesign()->NVector->ObjectList) n += o && o->Count > 0;
        return n;
    }
};

TEST_F(FirstHourUndoToSaved, RasterStepsBackToTheSavedStateClearTheMarkAndAwayFromItSetIt) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    Grey();
    ASSERT_TRUE(MarkedIs(true));
    Messages().answers.assign(Messages().requests.size(), 0);
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(MarkedIs(false)) << "Ctrl+S left the mark";

    struct TStep {
        void (FirstHourUndoToSaved::*gesture)();
        bool marked;
        const char* what;
    };
    const TStep steps[] = {
        {&FirstHourUndoToSaved::EdgeEnhance, true, "a step past the saved state"},
        {&FirstHourUndoToSaved::Undo, false, "Ctrl+Z back to the saved state"},
        {&FirstHourUndoToSaved::Redo, true, "Ctrl+Y away from the saved state"},
        {&FirstHourUndoToSaved::Undo, false, "Ctrl+Z back to the saved state again"},
        {&FirstHourUndoToSaved::Undo, true, "Ctrl+Z below the saved state (the grey taken back)"},
        {&FirstHourUndoToSaved::Redo, false, "Ctrl+Y up to the saved state"},
    };
    for (const TStep& step : steps) {
        (this->*step.gesture)();
        EXPECT_TRUE(MarkedIs(step.marked)) << step.what;
    }
    const QString asked = CloseActive();
    EXPECT_TRUE(asked.isEmpty()) << "closing the design as saved asked: " << qPrintable(asked);
}

TEST_F(FirstHourUndoToSaved, VectorStepsCountAndBothHistoriesMustStandAtTheOpenedState) {
    const QString path = Design(e2edesign::TFixture::Pattern, "pattern.tfc");
    Start({path});
    QWidget* vector = VectorTool();
    ASSERT_NE(vector, nullptr);
    ASSERT_TRUE(MarkedIs(false)) << "the opened design";

    Ellipse(vector);
    ASSERT_EQ(Objects(), 1u) << "no ellipse was drawn";
    EXPECT_TRUE(MarkedIs(true)) << "after the ellipse";
    Undo();
    ASSERT_EQ(Objects(), 0u) << "Ctrl+Z left the ellipse";
    EXPECT_TRUE(MarkedIs(false)) << "the ellipse taken back: the design as opened";
    Redo();
    EXPECT_TRUE(MarkedIs(true)) << "the ellipse back";
    Undo();
    EXPECT_TRUE(MarkedIs(false)) << "the ellipse taken back again";

    // A raster step (the effect ends the tool), then an ellipse: the ellipse
    // taken back leaves the raster step.
    EdgeEnhance();
    vector = VectorTool();
    ASSERT_NE(vector, nullptr);
    Ellipse(vector);
    ASSERT_EQ(Objects(), 1u);
    Undo();
    ASSERT_EQ(Objects(), 0u);
    EXPECT_TRUE(MarkedIs(true)) << "the vector history at its opened state, the raster one past it";
    ClickPalette("sbWindow");
    ASSERT_TRUE(WaitForTool(toolWorkArea));
    Undo();
    EXPECT_TRUE(MarkedIs(false)) << "both histories back at the opened state";
    const QString asked = CloseActive();
    EXPECT_TRUE(asked.isEmpty()) << "closing the design as opened asked: " << qPrintable(asked);
}

} // namespace
