// Values a design's vector block may hold that no writer can write: a NUL in
// a text, a dash of -4.99e216, a text box turned by no number, a font of
// 83,886,056 pixels. The design opens without them (or with them held to
// what is drawn), and Save As .svg writes a document that File > Open reads
// again. A plain SVG text keeps its spaces and its turn to the tenth of a
// degree through File > Open and Save As .svg.
#include "Harness.h"
#include "VectorDesign.h"

#include "image/window/MainImageForm.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/objects/VecObjects.h"

#include <cmath>

#include <sys/resource.h>

namespace {

class HostileVectorValues : public e2e::TProgramTest {};

// The most memory the process has held so far, in megabytes.
long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

TVecDataList HostileObjects() {
    TVecDataList objects;
    objects.push_back(vectest::PlainText(0, QStringLiteral("Twi") + QChar(u'\0') + QStringLiteral("ll")));
    objects.back()->Bounds = {20, 20, 120, 50};
    auto dashed = vectest::Path(0, 1, 30.0, 80.0);
    dashed->DashStyle = 5;
    dashed->PenWidth = 2;
    dashed->UserDash[0] = -4.99e216;
    dashed->CalcBoundRect();
    objects.push_back(std::move(dashed));
    objects.push_back(vectest::TextBox(0, QStringLiteral("turn"), QString()));
    objects.back()->Angle = std::nan("");
    objects.push_back(vectest::PlainText(0, QStringLiteral("huge")));
    objects.back()->Font.lfHeight = 83886056;
    return objects;
}


TEST_F(HostileVectorValues, ADesignWithValuesNoWriterCanWriteSavesAsSvgThatOpensAgain) {
    const QString path = Scratch("work/hostile.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, HostileObjects()));
    Start({path});
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    const TVecDataList& read = design->NVector->ObjectList;
    ASSERT_EQ(read.size(), 2u) << "the turn of no number and the huge font are left out";
    ASSERT_TRUE(WaitUntil([this] { return !Messages().requests.empty(); }, "the notice of what was left out"));
    EXPECT_TRUE(Messages().requests.front().text.contains(QStringLiteral("hostile.tfc was opened without 2 object(s)")))
        << Messages().requests.front().text.toStdString();
    EXPECT_EQ(read[0]->Text, QStringLiteral("Twill"));
    EXPECT_EQ(read[1]->UserDash[0], 0.0);

    const QString saved = Scratch("work/hostile.svg");
    // The notice of the open, then: the document holds the objects without the pattern's pixels.
    Messages().answers = {platform::mrOk, platform::mrOk};
    SaveAs(saved);
    TMainImageForm* opened = OpenByMenu(saved);
    ASSERT_NE(opened, nullptr);
    const TVecDataList& again = opened->NVector->ObjectList;
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0]->Text, QStringLiteral("Twill"));
    EXPECT_EQ(again[1]->Kind, 1);
}

TEST_F(HostileVectorValues, APlainSvgTextKeepsItsSpacesAndItsTurnThroughSaveAs) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QString outside = ScratchFile(
        "work/spaced.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='160'>"
        "<g transform='translate(40, 80)'><g transform='rotate(-12.5)'><text x='0' y='0' font-size='18' "
        "xml:space='preserve'>two  spaces   three</text></g></g></svg>");
    TMainImageForm* opened = OpenByMenu(outside);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->NVector->ObjectList.size(), 1u);
    const TVecData& text = *opened->NVector->ObjectList[0];
    EXPECT_EQ(text.Text, QStringLiteral("two  spaces   three"));
    EXPECT_EQ(text.Font.lfEscapement, 125);

    const QString saved = Scratch("work/again.svg");
    SaveAs(saved);
    TMainImageForm* again = OpenByMenu(saved);
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->NVector->ObjectList.size(), 1u);
    EXPECT_EQ(again->NVector->ObjectList[0]->Text, text.Text);
    EXPECT_EQ(again->NVector->ObjectList[0]->Font.lfEscapement, 125);
}

// An SVG text of 40,000 pixels in a script no installed font has opens and
// shows on the canvas at the cost of what the view shows; it used to ask
// for a gigabyte at its first drawing.
TEST_F(HostileVectorValues, AnSvgTextFarTallerThanTheViewOpensAndShows) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QString outside = ScratchFile("work/tall.svg",
                                        "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='160'>"
                                        "<text x='-100' y='20000' font-size='40000' fill='#0000FF'>"
                                        "\xE0\xA4\x88</text></svg>");
    const long before = PeakMegabytes();
    TMainImageForm* opened = OpenByMenu(outside);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->NVector->ObjectList.size(), 1u);
    EXPECT_EQ(opened->NVector->ObjectList[0]->Font.lfHeight, 40000);
    EXPECT_EQ(ShownColour(20, 20), 0x0000FFu) << "the glyph covers the view";
    EXPECT_LT(PeakMegabytes() - before, 256);
}

// The crafted design: a closed path filled with a radial gradient laid out
// with finite but absurd numbers, which crashed the canvas as it drew it.
// It opens without the layout (its own gradient of its colours fills it),
// the user is told, and the canvas shows it.
TEST_F(HostileVectorValues, ADesignWithAGradientOfAbsurdNumbersOpensToldAndShown) {
    auto square = vectest::Path(0, 4, 0.0, 0.0);
    square->Points = {{40, 40}, {40, 40}, {140, 40}, {140, 40}, {140, 40}, {140, 140}, {140, 140},
                      {140, 140}, {40, 140}, {40, 140}, {40, 140}, {40, 40}, {40, 40}};
    square->Closed = true;
    square->Gradient = true;
    square->GradientKind = 3;
    square->GradientCount = 3;
    square->GradientColors = {0x0000FF, 0x00FF00, 0xFF0000};
    square->GradientLayout = TGradientLayout{{0.0, -2.3e77, -3.1e231}, {-2.7e154, -9.1e192, 0, 1, 0, 0}, 0, 0, 16384};
    square->CalcBoundRect();
    TVecDataList objects;
    objects.push_back(std::move(square));
    const QString path = Scratch("work/crafted.tfc");
    ASSERT_TRUE(WriteDesignWithObjects(path, objects));
    Start({path});
    TMainImageForm* design = ActiveDesign();
    ASSERT_NE(design, nullptr);
    const TVecDataList& read = design->NVector->ObjectList;
    ASSERT_EQ(read.size(), 1u);
    EXPECT_FALSE(read[0]->GradientLayout);
    EXPECT_TRUE(read[0]->Gradient);
    ASSERT_TRUE(WaitUntil([this] { return !Messages().requests.empty(); }, "the notice of what was left out"));
    EXPECT_TRUE(Messages().requests.front().text.contains(QStringLiteral("crafted.tfc was opened without 1 object(s)")))
        << Messages().requests.front().text.toStdString();
    EXPECT_NE(ShownColour(90, 90), e2edesign::PatternColour(90, 90)) << "the canvas shows the filled square";
}

// A text of our own SVG whose payload cannot be read (cut short here) is
// left out, and the user is told, the file named; the rest opens.
TEST_F(HostileVectorValues, AnSvgTextWhosePayloadCannotBeReadIsLeftOutAndTold) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    const QString outside = ScratchFile(
        "work/damaged.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='160'><path d='M10 10 L90 90' stroke='#000000'/>"
        "<g kind='text'><text><tspan x='1' y='2'><tspan length='1'>a</tspan></tspan></text>"
        "<![CDATA[101|10|20|60|40|0|0|0|10|20|30|30|1|1|\n1|Sans|10|18|1|8|0.5|0.25|0|a]]></g></svg>");
    TMainImageForm* opened = OpenByMenu(outside);
    ASSERT_NE(opened, nullptr);
    ASSERT_EQ(opened->NVector->ObjectList.size(), 1u);
    EXPECT_EQ(opened->NVector->ObjectList[0]->Kind, 1);
    ASSERT_TRUE(WaitUntil([this] { return !Messages().requests.empty(); }, "the notice of what was left out"));
    EXPECT_TRUE(Messages().requests.back().text.contains(QStringLiteral("damaged.svg was opened without 1 object(s)")))
        << Messages().requests.back().text.toStdString();
}

} // namespace
