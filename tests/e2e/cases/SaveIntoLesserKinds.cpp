// File > Save As into a kind that cannot hold what the design holds (a
// vector file for a design with pixels, a picture for layers or vector
// objects) asks first and names what is left out; a copy saved so leaves the
// design open under its own name and still unsaved, so closing it asks again.
// A kind that holds everything the design has asks nothing and takes the name.
#include "Harness.h"
#include "VectorDesign.h"

#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecFixtures.h"

#include <QFile>
#include <QFileInfo>

namespace {

class SaveIntoLesserKinds : public e2e::TProgramTest {
protected:
    // File > Save As into `path` with the next questions answered `answers`.
    void SaveAsAnswering(const QString& path, std::vector<int> answers) {
        Messages().answers = std::move(answers);
        Messages().requests.clear();
        WithModal([this] { Menu({"File", "Save As"}); }, [path](QWidget* dialog) { AnswerFileDialog(dialog, path); });
    }
    // The texts of the questions asked since the last save.
    QString Asked() const {
        QString all;
        for (const platform::TMessageRequest& r : const_cast<SaveIntoLesserKinds*>(this)->Messages().requests)
            all += r.text + QLatin1Char('\n');
        return all;
    }
};

struct TLesserKind {
    const char* what;
    e2edesign::TFixture fixture;
    bool objects;
    const char* extension;
    const char* named;  // a word the question names as left out
};

TEST_F(SaveIntoLesserKinds, AskFirstNameWhatIsLeftOutAndKeepTheDesignsOwnName) {
    const TLesserKind kinds[] = {
        {"pixels into SVG", e2edesign::TFixture::Pattern, true, ".svg", "pixels"},
        {"pixels into a vector file", e2edesign::TFixture::Pattern, true, ".vst", "pixels"},
        {"layers into PNG", e2edesign::TFixture::Layered, false, ".png", "layers"},
        {"vector objects into BMP", e2edesign::TFixture::Pattern, true, ".bmp", "vector objects"},
    };
    bool started = false;
    int row = 0;
    for (const TLesserKind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const QString name = QStringLiteral("design%1.tfc").arg(row++);
        const QString design = Scratch(QStringLiteral("work/") + name);
        TVecDataList objects;
        if (kind.objects) objects.push_back(vectest::RichPath(1));
        ASSERT_TRUE(WriteDesignWithObjects(design, objects, kind.fixture));
        if (!started) {
            Start({design});
            started = true;
        } else {
            WithModal([this] { Menu({"File", "Open"}); }, [design](QWidget* dialog) { AnswerFileDialog(dialog, design); });
        }
        ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign()->FileName == name; }, "the design open"));
        TMainImageForm* window = ActiveDesign();
        window->SetModified(true);
        const QString copy = Scratch(QStringLiteral("work/copy") + kind.extension);

        // Cancel: nothing written, the design as it was.
        SaveAsAnswering(copy, {platform::mrCancel});
        EXPECT_TRUE(Asked().contains(kind.named)) << qPrintable(Asked());
        EXPECT_TRUE(Asked().contains(QFileInfo(copy).fileName())) << qPrintable(Asked());
        EXPECT_FALSE(QFileInfo::exists(copy));

        // OK: the copy written (vector objects drawn into a picture on Yes), the design keeps its name, unsaved.
        SaveAsAnswering(copy, {platform::mrOk, platform::mrYes});
        EXPECT_TRUE(WaitForFile(copy));
        EXPECT_EQ(window->FileName, name);
        EXPECT_TRUE(window->IsModified());
        EXPECT_TRUE(window->windowTitle().contains(QLatin1Char('*'))) << qPrintable(window->windowTitle());
        if (kind.objects) {
            EXPECT_FALSE(window->NVector->ObjectList.empty()) << "the objects stay objects";
        }
        QFile::remove(copy);
    }
}

TEST_F(SaveIntoLesserKinds, AKindThatHoldsEverythingAsksNothingAndTakesTheName) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TMainImageForm* window = ActiveDesign();
    window->SetModified(true);
    const QString picture = Scratch("work/pattern.png");
    SaveAsAnswering(picture, {});
    ASSERT_TRUE(WaitForFile(picture));
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Asked());
    EXPECT_EQ(window->FileName, QStringLiteral("pattern.png"));
    EXPECT_FALSE(window->IsModified());

    // A drawing opened from SVG has no pixels of its own: saved as SVG again, nothing is left out.
    TMainImageForm* opened = OpenByMenu(ScratchFile("work/drawing.svg",
                                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"80\">"
                                                    "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"#FF0000\"/></svg>\n"));
    ASSERT_NE(opened, nullptr);
    opened->SetModified(true);
    const QString again = Scratch("work/again.svg");
    SaveAsAnswering(again, {});
    ASSERT_TRUE(WaitForFile(again));
    EXPECT_TRUE(Messages().requests.empty()) << qPrintable(Asked());
    EXPECT_EQ(opened->FileName, QStringLiteral("again.svg"));
}

} // namespace
