// Objects whose values lie beyond what the program draws and writes (a text
// box turned by no number, a font of millions of pixels) are left out of a
// file as it opens, and the user is told how many, with the file's name: for
// a design's own vector block and an SVG document alike. A file whose objects
// all hold tells nothing. (A DXF drawing's texts beyond the limits are told
// among what its reader does not draw.)
#include "Harness.h"
#include "VectorDesign.h"

#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecObjects.h"

#include <cmath>

namespace {

class ObjectsBeyondLimits : public e2e::TProgramTest {
protected:
    // Opens the file by File > Open and expects one object kept; the text of
    // the message shown since that names the file, empty when none.
    QString OpenKeepingOne(const QString& path) {
        const std::size_t from = Messages().requests.size();
        TMainImageForm* opened = OpenByMenu(path);
        EXPECT_NE(opened, nullptr) << path.toStdString();
        if (opened) {
            EXPECT_EQ(opened->NVector->ObjectList.size(), 1u) << path.toStdString();
        }
        const QString name = QFileInfo(path).fileName();
        for (std::size_t i = from; i < Messages().requests.size(); ++i)
            if (Messages().requests[i].text.contains(name)) return Messages().requests[i].text;
        return {};
    }
};

TVecDataList DesignObjectsOneTooTurnedOneTooTall() {
    TVecDataList objects;
    objects.push_back(vectest::PlainText(0, QStringLiteral("kept")));
    objects.back()->Bounds = {20, 20, 120, 50};
    objects.push_back(vectest::TextBox(0, QStringLiteral("turn"), QString()));
    objects.back()->Angle = std::nan("");
    objects.push_back(vectest::PlainText(0, QStringLiteral("tall")));
    objects.back()->Font.lfHeight = 83886056;
    return objects;
}

TEST_F(ObjectsBeyondLimits, EachReaderSaysHowManyObjectsItLeftOutNamingTheFile) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");

    const QString design = Scratch("work/beyond.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(design, DesignObjectsOneTooTurnedOneTooTall()));
    const QString designNotice = OpenKeepingOne(design);
    EXPECT_TRUE(designNotice.contains(QStringLiteral("without 2 object(s)"))) << designNotice.toStdString();

    const QString svg = ScratchFile("work/beyond.svg",
                                    "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='160'>"
                                    "<text x='10' y='40' font-size='12'>kept</text>"
                                    "<text x='10' y='80' font-size='900000'>tall</text></svg>");
    const QString svgNotice = OpenKeepingOne(svg);
    EXPECT_TRUE(svgNotice.contains(QStringLiteral("without 1 object(s)"))) << svgNotice.toStdString();

    const QString plain = ScratchFile("work/plain.svg",
                                      "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='160'>"
                                      "<text x='10' y='40' font-size='12'>kept</text></svg>");
    EXPECT_TRUE(OpenKeepingOne(plain).isEmpty()) << "nothing was left out";
}

} // namespace
