// A design opened from a DXF drawing keeps the drawing's name, which the
// program cannot write: Ctrl+S, and Yes to saving it when it closes, say so
// and offer Save As. Yes there saves the design under the name chosen and
// leaves the drawing as it was; No saves nothing (and the window stays
// open when it was closing). Ctrl+S said "The file could not be written."
// with no reason, after copying the drawing into the Backup folder.
#include "DxfCase.h"

#include "app/MainForm.h"
#include "image/window/core/DocumentNames.h"

#include <QFile>
#include <QMdiArea>

namespace {

class DxfSavedUnderAnotherName : public dxfcase::TDxfCase {
protected:
    // The one question asked since `from`, checked as the program's word on a drawing.
    void ExpectToldOfTheDrawing(std::size_t from) {
        ASSERT_EQ(Messages().requests.size(), from + 1);
        const platform::TMessageRequest& asked = Messages().requests[from];
        EXPECT_EQ(asked.buttons, platform::mbYesNo);
        EXPECT_TRUE(asked.text.contains(QStringLiteral("does not write DXF files")) &&
                    asked.text.contains(QStringLiteral("plan.dxf")) && asked.text.contains(QStringLiteral("Save As")))
            << qPrintable(asked.text);
    }
    QByteArray drawing_ = dxfcase::Drawing({"0", "LINE", "8", "0", "10", "0", "20", "0", "11", "100", "21", "50"});
};

TEST_F(DxfSavedUnderAnotherName, CtrlSOffersSaveAsAndLeavesTheDrawingAsItWas) {
    Start();
    TMainImageForm* design = Open(drawing_, QStringLiteral("plan.dxf"));
    ASSERT_TRUE(design);
    const QString path = Scratch(QStringLiteral("drawings/plan.dxf"));
    Messages().requests.clear();

    // No: nothing is written.
    Messages().answers = {platform::mrNo};
    Key(Qt::Key_S, Qt::ControlModifier);
    ExpectToldOfTheDrawing(0);
    EXPECT_EQ(design->FileName, QStringLiteral("plan.dxf"));

    // Yes: the save dialog, and the design saved as a design under the name chosen.
    const QString saved = Scratch(QStringLiteral("work/plan.tfc"));
    Messages().answers = {platform::mrYes};
    WithModal([this] { Key(Qt::Key_S, Qt::ControlModifier); },
              [saved](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
    ASSERT_TRUE(WaitForFile(saved));
    ExpectToldOfTheDrawing(1);
    EXPECT_EQ(design->FileName, QStringLiteral("plan.tfc"));
    EXPECT_EQ(design->FileKind, FileKindTfc);
    EXPECT_FALSE(design->IsModified());
    EXPECT_EQ(testsupport::ReadAll(path), drawing_) << "the drawing was written";
    TMainImageForm* again = OpenByMenu(saved);
    ASSERT_TRUE(again);
    ASSERT_EQ(Objects(*again).size(), 1u);
    EXPECT_EQ(Objects(*again)[0]->Points.back(), Objects(*design)[0]->Points.back());
}

TEST_F(DxfSavedUnderAnotherName, YesToSavingItOnClosingOffersSaveAs) {
    Start();
    TMainImageForm* design = Open(drawing_, QStringLiteral("plan.dxf"));
    ASSERT_TRUE(design);
    // A stroke of the free pen makes a change to save.
    Drag(QPoint(20, 20), QPoint(60, 40));
    ASSERT_TRUE(design->IsModified());
    Messages().requests.clear();
    const qsizetype windows = Form().MdiArea()->subWindowList().size();

    // Yes to saving the changes, No to Save As: the window stays open with its changes.
    Messages().answers = {platform::mrYes, platform::mrNo};
    Menu({"File", "FCloseItem"});
    ASSERT_EQ(Messages().requests.size(), 2u);
    EXPECT_TRUE(Messages().requests[0].text.contains(QStringLiteral("plan.dxf"))) << qPrintable(Messages().requests[0].text);
    ExpectToldOfTheDrawing(1);
    ASSERT_EQ(Form().MdiArea()->subWindowList().size(), windows) << "the window closed with its changes unsaved";
    EXPECT_TRUE(design->IsModified());

    // Yes, Yes and a name: saved there, the window closes.
    const QString saved = Scratch(QStringLiteral("work/plan.tfc"));
    Messages().requests.clear();
    Messages().answers = {platform::mrYes, platform::mrYes};
    WithModal([this] { Menu({"File", "FCloseItem"}); }, [saved](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
    ASSERT_TRUE(WaitForFile(saved));
    ExpectToldOfTheDrawing(1);
    ASSERT_TRUE(WaitUntil([&] { return Form().MdiArea()->subWindowList().size() == windows - 1; }, "the window closed"));
    EXPECT_EQ(testsupport::ReadAll(Scratch(QStringLiteral("drawings/plan.dxf"))), drawing_) << "the drawing was written";
}

} // namespace
