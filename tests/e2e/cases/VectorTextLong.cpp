// A text box of more characters than one text of an SVG document holds, made
// by a paste in the running program: the design's own files keep it whole,
// and Save As .svg asks first, naming the characters it cuts, Enter keeping
// the file unwritten; saved all the same, the document opens again with the
// box's first characters, without a word.
#include "CanvasCase.h"
#include "VectorDesign.h"

#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/svg/SvgLimits.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>

namespace {

using e2edesign::TFixture;

class VectorTextLong : public e2e::TCanvasCase {
protected:
    // The only box of the active design, or null.
    const TVecData* Box() {
        const TVecDataList& objects = ActiveDesign()->NVector->ObjectList;
        return objects.size() == 1 && objects[0]->Kind == 5 ? objects[0].get() : nullptr;
    }
    // File > Save As to `path`, the next question answered with `answer`
    // (none: as Enter answers it); what the question asked, empty when none.
    platform::TMessageRequest SaveAsAnswering(const QString& path, int answer) {
        const std::size_t asked = Messages().requests.size();
        Messages().answers.assign(asked, platform::mrNone);
        if (answer != platform::mrNone) Messages().answers.push_back(answer);
        WithModal([this] { Menu({"File", "Save As"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
        QCoreApplication::processEvents();
        Messages().answers.clear();
        return Messages().requests.size() > asked ? Messages().requests[asked] : platform::TMessageRequest();
    }
};

TEST_F(VectorTextLong, TheOwnFilesKeepALongBoxWholeAndSaveAsSvgAsksBeforeItCutsIt) {
    StartWith(TFixture::Pattern, "pattern.tfc");
    ASSERT_NE(StartNewText(), nullptr);
    ClickAt(40, 80);
    TypeText(QStringLiteral("Ik"));
    ASSERT_NE(Box(), nullptr);
    // Its last character kept, the 100,000th, beyond the first plane.
    const QString pasted = QString(svglimits::kMaxTextChars - 7, u'w') + QStringLiteral("weft") +
                           QStringLiteral("\U0001F9F5 and warp");
    QApplication::clipboard()->setText(pasted);
    Key(Qt::Key_V, Qt::ControlModifier);
    const QString held = QStringLiteral("Ik") + pasted;
    ASSERT_TRUE(BoxCharacters(*Box()) == held) << "the box holds " << BoxCharacters(*Box()).size() << " of " << held.size();

    // The design's own kinds: the design itself, and its objects as a vector drawing.
    const QString own = Scratch("work/long.tfc"), drawing = Scratch("work/long.vst");
    SaveAs(own);
    const TVecDataList saved = ReadSavedObjects(own);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(BoxCharacters(*saved[0]) == held) << "the design keeps " << BoxCharacters(*saved[0]).size() << " of " << held.size();
    SaveAsAnswering(drawing, platform::mrOk);  // without the pattern's pixels
    ASSERT_TRUE(QFileInfo::exists(drawing));

    const QString document = Scratch("work/long.svg");
    const platform::TMessageRequest asked = SaveAsAnswering(document, platform::mrNone);
    const QString cut = QStringLiteral("the characters after the first 100,000 of 1 text(s)");
    EXPECT_TRUE(asked.text.contains(cut)) << "the question: " << qPrintable(asked.text);
    EXPECT_EQ(asked.defaultResult, platform::mrCancel) << "Enter saves the copy without the characters";
    EXPECT_FALSE(QFileInfo::exists(document)) << "Enter at the question wrote the document";
    SaveAsAnswering(document, platform::mrOk);
    ASSERT_TRUE(QFileInfo::exists(document));
    EXPECT_EQ(ActiveDesign()->FileName, QStringLiteral("long.tfc")) << "the copies leave the design under its own name";

    const QString first = held.left(svglimits::kMaxTextChars + 1);
    const std::size_t told = Messages().requests.size();
    ASSERT_NE(OpenByMenu(document), nullptr);
    EXPECT_EQ(Messages().requests.size(), told) << "the open said: " << qPrintable(Messages().requests.back().text);
    ASSERT_NE(Box(), nullptr) << "the box did not open again from the document";
    EXPECT_TRUE(BoxCharacters(*Box()) == first) << "the document gave " << BoxCharacters(*Box()).size() << " characters, ending "
                                         << qPrintable(BoxCharacters(*Box()).right(8));
    ASSERT_NE(OpenByMenu(drawing), nullptr);
    ASSERT_NE(Box(), nullptr) << "the box did not open again from the drawing";
    EXPECT_TRUE(BoxCharacters(*Box()) == held) << "the drawing gave " << BoxCharacters(*Box()).size() << " of " << held.size();
}

} // namespace
