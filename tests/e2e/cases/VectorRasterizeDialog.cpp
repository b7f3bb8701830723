// The rasterize dialog in the running program, shown as the message
// presenter's own box: its anti-alias box, its Yes and its Escape decide what
// File > Rasterize Vector Objects does; and the path colour button's colour
// dialog chooses the colour of the selection's edit marks.
#include "CanvasCase.h"

#include "foundation/core/ToolNumbers.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/RasterizeDialog.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QColorDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using e2edesign::PatternColour;
using e2edesign::TFixture;

// The presenter of a real display: a question with a box of its own shows it.
class TOwnBoxPresenter : public platform::TMessagePresenter {
public:
    int Present(const platform::TMessageRequest& request) override {
        return request.ownBox ? request.ownBox() : platform::DefaultAnswer(request);
    }
};

class VectorRasterizeDialog : public e2e::TCanvasCase {
protected:
    TVecDataList& Objects() { return ActiveDesign()->NVector->ObjectList; }
    QWidget* StartWithLine() {
        QWidget* form = StartVectorTool();
        if (!form) return nullptr;
        ClickChild(form, "sbLine");
        ClickAt(20, 30);
        ClickAt(150, 30);
        Key(Qt::Key_X);
        EXPECT_EQ(Objects().size(), 1u);
        return form;
    }
};

TEST_F(VectorRasterizeDialog, EscapeKeepsTheObjectsYesWithTheBoxDrawsThemSmoothed) {
    ASSERT_NE(StartWithLine(), nullptr);
    ASSERT_TRUE(VecDrawEngine()->HasAntialiasedObject());
    TOwnBoxPresenter own;
    platform::TScopedPresenter shown(&own);

    WithModal([&] { Menu({"File", "FRasterizeItem"}); },
              [](QWidget* dialog) {
                  ASSERT_NE(qobject_cast<TRasterizeDialog*>(dialog), nullptr);
                  EXPECT_EQ(dialog->windowTitle(), "Warning");
                  QTest::keyClick(dialog, Qt::Key_Escape);
              });
    EXPECT_EQ(Objects().size(), 1u) << "Escape answers No";

    WithModal([&] { Menu({"File", "FRasterizeItem"}); },
              [this](QWidget* dialog) {
                  auto* box = Child<QCheckBox>(dialog, "cbCheck");
                  auto* note = Child<QLabel>(dialog, "lbMessage2");
                  ASSERT_TRUE(box && note);
                  EXPECT_TRUE(box->isVisible());
                  EXPECT_TRUE(Child(dialog, "btNo")->isVisible()) << "the menu's two buttons";
                  EXPECT_TRUE(note->styleSheet().contains("#808080"));
                  Click(box);
                  EXPECT_TRUE(note->styleSheet().contains("#000000")) << "the flatten note turns black";
                  Click(Child(dialog, "btYes"));
              });
    EXPECT_TRUE(Objects().empty()) << "the line is pixels now";
    EXPECT_FALSE(ActiveDesign()->NVector->NoAntialias) << "drawn with its own anti-aliasing";
    EXPECT_NE(DesignColour(80, 30), PatternColour(80, 30));
}

// The save to a raster format asks with one button; the dialog without the
// box is lower by the box's row.
TEST_F(VectorRasterizeDialog, TheSingleButtonFormHasOnlyYesAndNo) {
    TRasterizeDialog withBox, single;
    withBox.InitForm(true, false);
    single.InitForm(false, true);
    // Shown, so that the layouts have placed every control.
    for (TRasterizeDialog* d : {&withBox, &single}) {
        d->show();
        QCoreApplication::processEvents();
    }
    EXPECT_GT(withBox.height(), single.height()) << "the box's row is gone";
    EXPECT_TRUE(single.btNo->isHidden());
    EXPECT_TRUE(single.cbCheck->isHidden());
    const int centre = single.btYes->mapTo(&single, QPoint(single.btYes->width() / 2, 0)).x();
    EXPECT_NEAR(centre, single.width() / 2, 1) << "the one button centred";
    Shot(&withBox, "rasterize-with-box");
    Shot(&single, "rasterize-single");
    for (TRasterizeDialog* d : {&withBox, &single}) d->hide();
    single.btYesClick();
    EXPECT_EQ(single.RasterizeAnswer, 1);
    withBox.cbCheck->setChecked(true);
    withBox.btYesClick();
    EXPECT_EQ(withBox.RasterizeAnswer, 2);
}

TEST_F(VectorRasterizeDialog, ThePathColourButtonChoosesTheMarksColour) {
    QWidget* form = StartWithLine();
    ASSERT_NE(form, nullptr);
    WithModal([&] { ClickChild(form, "sbPathColor"); },
              [](QWidget* dialog) {
                  auto* colours = qobject_cast<QColorDialog*>(dialog);
                  ASSERT_NE(colours, nullptr);
                  colours->setCurrentColor(QColor(255, 0, 0));
                  colours->accept();
              });
    EXPECT_EQ(ActiveDesign()->NVector->MarkColour, 0x0000FFu) << "red as a COLORREF";
}

} // namespace
