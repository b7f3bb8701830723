// The canvas dialogs' questions as a designer meets them.
//  On a garment picture with 3D data (a grid laid and the fabric item opened,
//  which takes the design as the 3D picture), a pen stroke, then Enlarge or
//  Resize Canvas to a new size: the question says what its answer decides,
//  whether the resized design becomes the 3D picture, and the answer does
//  that: Yes takes the design with its stroke, No keeps the 3D picture
//  without it, at the new size.
//  On the A4 canvas the program opens at start, Enlarge Canvas or Resize
//  Canvas answered with Enter and the values untouched changes nothing: the
//  size type still A4 in the status bar, the resolution and the design as
//  they were, the design unmarked, and with a stroke in the history no
//  question about it and the stroke still undoable.
#include "Grid3DCase.h"

#include "foundation/StatusProgress.h"
#include "image/UndoHistory.h"
#include "platform/MessagePresenter.h"

#include <QLabel>
#include <QStatusBar>

namespace {

struct TQuestionCase {
    const char* command;  // the Edit menu's entry
    const char* box;      // the dialog's box the new size is typed into, and the value
    const char* value;
    int answer;
};
void PrintTo(const TQuestionCase& c, std::ostream* out) { *out << c.command << (c.answer == platform::mrYes ? " Yes" : " No"); }

class TCanvasCommandCase : public e2e::TGrid3DCase {
protected:
    // The size type the status bar shows.
    QString SizeShown() {
        QLabel* panel = StatusPanel(Form().statusBar(), 0);
        return panel ? panel->text() : QString();
    }
};

class CanvasQuestions : public TCanvasCommandCase, public ::testing::WithParamInterface<TQuestionCase> {};

TEST_P(CanvasQuestions, TheQuestionOver3DDataSaysWhatItsAnswerDecides) {
    const TQuestionCase c = GetParam();
    TMenu3DForm* tool = StartTool();
    ASSERT_NE(tool, nullptr);
    BoxGrid(tool, {40, 40}, {240, 140});
    TMainImageForm* w = ActiveDesign();
    ASSERT_TRUE(w->Data3D && w->Data3D->GridCount == 1) << "the 3D tool laid no grid";
    ASSERT_NE(FabricItem(tool), nullptr);
    ASSERT_TRUE(w->Data3D->BaseImage) << "the fabric item took no 3D picture";
    ClickPalette("sb3D");
    ASSERT_TRUE(WaitUntil([this] { return Palette().CurrentTool() != 26; }, "the 3D tool ended"));
    Drag({20, 200}, {120, 200});
    const std::uint32_t stroke = DesignColour(70, 200);
    ASSERT_NE(stroke, e2edesign::PatternColour(70, 200)) << "the stroke did not paint";

    const std::size_t asked = Messages().requests.size();
    // The history's question (OK), then the 3D picture's.
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(platform::mrOk);
    Messages().answers.push_back(c.answer);
    WithModal([&] { Menu({"Edit", c.command}); }, [&](QWidget* dialog) { TypeSize(dialog, c.box, c.value); });
    const platform::TMessageRequest* question = nullptr;
    for (std::size_t i = asked; i < Messages().requests.size(); ++i)
        if (Messages().requests[i].text.contains("3D picture")) question = &Messages().requests[i];
    ASSERT_NE(question, nullptr) << "no question about the 3D picture; the last asked: "
                                 << qPrintable(Messages().requests.empty() ? QString() : Messages().requests.back().text);
    EXPECT_FALSE(question->text.contains("Save")) << "the question asks something else: " << qPrintable(question->text);
    EXPECT_EQ(question->buttons, platform::mbYesNo);

    // The 3D picture at the new size; the design's stroke in it only after Yes
    // (the mapping keeps its picture in red-green-blue order).
    TUnionBitmap& picture = *w->Data3D->BaseImage;
    EXPECT_EQ(QSize(picture.Width, picture.Height), QSize(w->Bitmap()->Width, w->Bitmap()->Height));
    const QPoint at = c.answer == platform::mrYes ? QPoint(70, 200)
                                                  : QPoint(70 * picture.Width / 320, 200 * picture.Height / 240);
    const std::uint32_t held = picture.GetPixel(at.x(), at.y());
    const std::uint32_t shown = (held & 0xFF) << 16 | (held & 0xFF00) | (held >> 16 & 0xFF);
    if (c.answer == platform::mrYes)
        EXPECT_EQ(shown, stroke) << "Yes did not take the resized design as the 3D picture";
    else
        EXPECT_NE(shown, stroke) << "No took the design's stroke into the 3D picture";
}

INSTANTIATE_TEST_SUITE_P(Commands, CanvasQuestions,
                         ::testing::Values(TQuestionCase{"Enlarge Canvas", "edNSWidth", "15", platform::mrYes},
                                           TQuestionCase{"Resize Canvas", "edNSResolution", "200", platform::mrNo}),
                         [](const ::testing::TestParamInfo<TQuestionCase>& info) {
                             return std::string(info.param.answer == platform::mrYes ? "EnlargeYes" : "ResizeNo");
                         });

// Enlarge Canvas and Resize Canvas, by the Edit menu's entry.
class CanvasUntouched : public TCanvasCommandCase, public ::testing::WithParamInterface<const char*> {};

TEST_P(CanvasUntouched, EnterWithTheValuesUntouchedChangesNothing) {
    const char* command = GetParam();
    Start();
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != nullptr; }, "the start-up canvas"));
    TMainImageForm* w = ActiveDesign();
    const QString size = SizeShown();
    ASSERT_TRUE(size.contains("A4")) << "the start-up canvas is not A4: " << qPrintable(size);
    const QSize pixels(w->Bitmap()->Width, w->Bitmap()->Height);
    const int dpi = w->CanvasInfor.DPI;
    const std::uint32_t paper = DesignColour(200, 100);
    std::uint32_t stroke = paper;
    for (int round = 0; round < 2; ++round) {
        const std::size_t asked = Messages().requests.size();
        WithModal([&] { Menu({"Edit", command}); }, [](QWidget* dialog) { KeyTo(dialog, Qt::Key_Return); });
        EXPECT_EQ(SizeShown().toStdString(), size.toStdString())
            << "round " << round << ": the untouched values changed the size type";
        EXPECT_EQ(QSize(w->Bitmap()->Width, w->Bitmap()->Height), pixels);
        EXPECT_EQ(int(w->CanvasInfor.DPI), dpi) << "round " << round << ": the untouched values changed the resolution";
        EXPECT_EQ(Messages().requests.size(), asked)
            << "round " << round << " asked: " << qPrintable(Messages().requests.back().text);
        EXPECT_EQ(DesignColour(200, 100), stroke) << "round " << round << ": the untouched values changed the design";
        if (round == 0) {
            EXPECT_FALSE(w->IsModified()) << "the untouched values marked the design changed";
            // A stroke in the history for the second round.
            Drag({100, 100}, {300, 100});
            ASSERT_TRUE(w->Undo->CanUndo());
            stroke = DesignColour(200, 100);
            ASSERT_NE(stroke, paper) << "the stroke did not paint";
        }
    }
    EXPECT_TRUE(w->Undo->CanUndo()) << "the untouched values dropped the history";
    Menu({"Edit", "Undo"});
    EXPECT_EQ(DesignColour(200, 100), paper) << "Undo did not take the stroke back";
}

INSTANTIATE_TEST_SUITE_P(Commands, CanvasUntouched, ::testing::Values("Enlarge Canvas", "Resize Canvas"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find(' '));
                         });

// The same dots at another resolution are a change all the same: typed in
// dots after the new resolution, Resize Canvas takes the resolution, and the
// A4 canvas becomes one of the user's size.
class CanvasResolution : public TCanvasCommandCase {};

TEST_F(CanvasResolution, ResizeToTheSameDotsAtAnotherResolutionTakesTheResolution) {
    Start();
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() != nullptr; }, "the start-up canvas"));
    TMainImageForm* w = ActiveDesign();
    ASSERT_TRUE(SizeShown().contains("A4"));
    const QSize pixels(w->Bitmap()->Width, w->Bitmap()->Height);
    const int dpi = w->CanvasInfor.DPI == 300 ? 200 : 300;
    ResizeCanvasTo(dpi, pixels);
    EXPECT_EQ(int(w->CanvasInfor.DPI), dpi) << "the resolution typed was not taken";
    EXPECT_EQ(QSize(w->Bitmap()->Width, w->Bitmap()->Height), pixels);
    EXPECT_FALSE(SizeShown().contains("A4"))
        << "the canvas at another resolution is still shown as A4: " << qPrintable(SizeShown());
    EXPECT_TRUE(w->IsModified());
}

} // namespace
