// The vector mirror is not offered to a design whose vector layer holds a
// text box, a text along a path or a pattern fill: the design window's
// mirror axes stay disabled when the vector tool starts on it and when it
// comes to the front again, and a click on them starts no mirror mode. A
// design without such objects beside it is offered the mirror as before.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/SelvanBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"

#include <QApplication>
#include <QMenu>
#include <QToolButton>

namespace {

class VectorMirrorObjects : public e2e::TCanvasCase, public ::testing::WithParamInterface<const char*> {
protected:
    TNVector& Layer() { return *ActiveDesign()->NVector; }
    // The vector tool started on the active design: its window, or null.
    QWidget* VectorTool() {
        ClickPalette("sbVector");
        if (!WaitForTool(toolVector)) return nullptr;
        return WaitForShown("VectorForm");
    }
    // The vector tool ended and started again on the same design.
    QWidget* RestartVectorTool() {
        ClickPalette("sbVector");
        if (!WaitUntil([&] { return Palette().CurrentTool() != toolVector; }, "the vector tool ended")) return nullptr;
        return VectorTool();
    }
    bool AxesEnabled() {
        return Child(ActiveDesign(), "sbVertical")->isEnabled() || Child(ActiveDesign(), "sbHorizontal")->isEnabled();
    }
    // The design opened with the object the case names in its vector layer,
    // and the vector tool (started again after the gesture that made it).
    QWidget* DesignHolding(const QString& what) {
        if (what == "pattern fill") {
            // A square filled with a picture, as a saved design holds it.
            auto square = std::make_unique<TVecData>(0);
            square->Points = {{40, 40}, {40, 40}, {120, 40}, {120, 40}, {120, 40}, {120, 100}, {120, 100},
                              {120, 100}, {40, 100}, {40, 100}, {40, 100}, {40, 40}, {40, 40}};
            square->Kind = 1;
            square->Count = std::int32_t(square->Points.size() / 3);
            square->PointFlags.assign(std::size_t(TVecData::FlagBytes(std::int64_t(square->Points.size()))), 0);
            square->CalcBoundRect();
            square->Closed = true;
            square->PatternFill = true;
            square->PatternImage = std::make_unique<TSelvanBitmap>();
            if (!square->PatternImage->Create(80, 60, 24, nullptr)) return nullptr;
            TVecDataList objects;
            objects.push_back(std::move(square));
            const QString path = Scratch("work/filled.tfc");
            if (!WriteDesignWithObjects(path, objects)) return nullptr;
            Start({path});
            return VectorTool();
        }
        QWidget* form = StartVectorTool();
        if (!form) return nullptr;
        if (what == "text along a path") {
            DrawLineForATextAlongIt(form);
        } else {
            ClickChild(form, "sbNewTextEdit");
            ClickAt(40, 80);
        }
        TypeText(QStringLiteral("Hem"));
        EXPECT_FALSE(Layer().ObjectList.empty());
        return RestartVectorTool();
    }
};

TEST_P(VectorMirrorObjects, NoMirrorModeStartsOnTheDesign) {
    ASSERT_NE(DesignHolding(QLatin1String(GetParam())), nullptr);
    TMainImageForm* holding = ActiveDesign();
    EXPECT_FALSE(AxesEnabled()) << "the mirror is offered to a design holding a " << GetParam();
    Click(Child(holding, "sbVertical"));
    EXPECT_EQ(Layer().MirrorKind, 0) << "an axis is being placed";
    EXPECT_FALSE(Layer().LayerShown);

    // A design without such objects is offered the mirror; back in front,
    // the first is not.
    TMainImageForm* plain = OpenSecondDesign();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(AxesEnabled()) << "the design without objects has no mirror";
    BringForward(holding);
    EXPECT_FALSE(AxesEnabled());
    Click(Child(holding, "sbHorizontal"));
    EXPECT_EQ(Layer().MirrorKind, 0);
}

// Each design brought to the front, through the Window menu and by its frame,
// gets the buttons its own objects allow; the design behind it loses its
// axes and lock, whatever it was offered while it was in front.
TEST_P(VectorMirrorObjects, TheDesignInFrontHasItsOwnButtons) {
    ASSERT_NE(DesignHolding(QLatin1String(GetParam())), nullptr);
    TMainImageForm* holding = ActiveDesign();
    TMainImageForm* plain = OpenSecondDesign();
    ASSERT_NE(plain, nullptr);
    // The new design ended the tool: it starts again on it.
    if (Palette().CurrentTool() != toolVector) {
        ASSERT_NE(VectorTool(), nullptr);
    }
    ASSERT_TRUE(AxesEnabled());
    const auto buttonsOn = [this](TMainImageForm* design) {
        return Child(design, "sbVertical")->isEnabled() || Child(design, "sbHorizontal")->isEnabled() ||
               Child(design, "sbLock")->isEnabled();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "through the Window menu" : "by the design's frame");
        if (round == 0)
            Menu({"WindowItem", "WDesign1"});
        else
            BringForward(holding);
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() == holding; }, "the first design in front"));
        EXPECT_FALSE(AxesEnabled()) << "the design holding a " << GetParam() << " is offered the mirror";
        EXPECT_FALSE(buttonsOn(plain)) << "the design behind keeps its mirror buttons";
        if (round == 0)
            Menu({"WindowItem", "WDesign2"});
        else
            BringForward(plain);
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() == plain; }, "the second design in front"));
        EXPECT_TRUE(AxesEnabled()) << "the design without objects has no mirror in front";
        EXPECT_FALSE(buttonsOn(holding));
    }
}

INSTANTIATE_TEST_SUITE_P(Objects, VectorMirrorObjects,
                         ::testing::Values("text box", "text along a path", "pattern fill"),
                         [](const auto& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

} // namespace
