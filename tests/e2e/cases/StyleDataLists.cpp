// The style data editor's object lists as a designer meets them: objects
// selected on a design come into a view from the corner of their box and in
// no group, and are saved so; texts that cannot follow a garment stay out
// with a word; a trait is tied to an anchor of the selected object under
// the pointer; the view's pan and its "O" button keep the objects in sight
// with their traits; and style files written from the design's place read
// as before.
#include "StyleDataCase.h"

#include "vector/core/files/StyleFile.h"

#include <QFile>

namespace {

using e2estyle::StyleData;
using vectest::At;
using vectest::Box;

// A straight path through `anchors`, closed when it ends where it began.
std::unique_ptr<TVecData> StraightPath(const std::vector<tagDPOINT>& anchors, double width,
                                       platform::COLORREF colour = 0) {
    auto o = vectest::StraightPath(0, anchors);
    o->Closed = anchors.front() == anchors.back();
    o->PenWidth = width;
    o->PenColor = colour;
    return o;
}

std::unique_ptr<TVecData> Square(double left, double top, double right, double bottom, double width,
                                 platform::COLORREF colour = 0) {
    return StraightPath({{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}, width, colour);
}

// The view's pixels that `shown` picks, and their box.
struct TInk {
    int pixels = 0;
    QRect box;
};
template <class Shown>
TInk InkWhere(QWidget* view, Shown shown) {
    const QImage picture = view->grab().toImage();
    TInk ink;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (shown(picture.pixelColor(x, y))) {
                ++ink.pixels;
                ink.box = ink.box.united(QRect(x, y, 1, 1));
            }
    return ink;
}
// Other than its white paper: where the view shows something.
TInk InkOf(QWidget* view) {
    return InkWhere(view, [](QColor c) { return c != QColor(Qt::white); });
}
std::string Edges(QRect r) {
    return "(" + std::to_string(r.left()) + ", " + std::to_string(r.top()) + ") to (" + std::to_string(r.right()) +
           ", " + std::to_string(r.bottom()) + ")";
}
int PixelsOf(QWidget* view, QColor colour) {
    return InkWhere(view, [colour](QColor c) { return c == colour; }).pixels;
}
// Blue, as the outlines of 0xFF0000 (BGR) are drawn, smoothed edges too;
// not the red of the traits' marks.
TInk BlueIn(QWidget* view) {
    return InkWhere(view, [](QColor c) { return c.blue() > c.red() + 40 && c.blue() > c.green() + 40; });
}

std::int32_t I32At(const QByteArray& bytes, int at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | std::uint8_t(bytes[at + i]);
    return std::int32_t(v);
}

class StyleDataLists : public StyleData {
protected:
    // The objects written into a design file, which is opened; the vector
    // tool then selects every object with its "Select All".
    void StartWithSelected(const TVecDataList& objects, e2edesign::TFixture fixture = e2edesign::TFixture::Pattern) {
        const QString path = Scratch("work/objects.tfc");
        ASSERT_TRUE(WriteDesignWithObjects(path, objects, fixture));
        Start({path});
        ASSERT_NE(ActiveDesign(), nullptr);
        ASSERT_EQ(ActiveDesign()->NVector->ObjectList.size(), objects.size());
        ClickPalette("sbVector");
        ASSERT_TRUE(WaitForTool(toolVector));
        ASSERT_NE(WaitForShown("VectorForm"), nullptr);
        PalettePopup({"PopupSelectAll"}, QPoint(10, 10));
        // Every object, the texts running along paths going with their paths.
        const TVecDataList& design = ActiveDesign()->NVector->ObjectList;
        for (std::size_t i = 0; i < design.size(); ++i)
            ASSERT_TRUE(design[i]->Selected || (design[i]->Lines && design[i]->Lines->Path)) << i;
    }
    // The objects, selected on a large design, brought into the front view;
    // null when a step failed.
    TDataTransForm* EditorWithInFront(const TVecDataList& objects) {
        StartWithSelected(objects, e2edesign::TFixture::Large);
        TDataTransForm* editor = HasFatalFailure() ? nullptr : OpenEditor();
        if (!editor)
            return nullptr;
        Click(editor->spdbtnBringToFrontObjects);
        return editor->frontObjects.size() == objects.size() ? editor : nullptr;
    }
    // A press on a point of the view's list, where the view shows it (a
    // designer presses only what the view shows).
    void PressAt(TDataTransForm* editor, bool back, QPointF inList) {
        QWidget* view = back ? editor->PaintBox2 : editor->PaintBox1;
        const QPoint at = ViewPixel(back ? editor->backMapping : editor->frontMapping, inList);
        EXPECT_TRUE(view->rect().contains(at)) << "the list's point (" << inList.x() << ", " << inList.y()
                                               << ") is out of sight, at (" << at.x() << ", " << at.y() << ")";
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
    }
    // A top whole part's style file in the editor's category folder, its
    // objects wherever the caller put them: a file the editor wrote before
    // its views started from the list's origin holds the design's places.
    static QString WriteTopWhole(TDataTransForm* editor, const QString& name, TVecDataList front, TVecDataList back) {
        stylefile::TStyleDocument style;
        stylefile::InitStyleDataFileHeader(style.header);
        style.header.Division = 1;
        style.header.GarmentKind = 1;
        style.header.PartKind = 1;
        style.header.FrontCount = std::int32_t(front.size());
        style.header.BackCount = std::int32_t(back.size());
        for (auto& o : back)
            o->SetWindowNumber(1);
        style.front = std::move(front);
        style.back = std::move(back);
        const QString path = editor->GetCategoryDirectory(true) + QLatin1Char('/') + name;
        EXPECT_EQ(stylefile::WriteStyleFile(path, style), 0u);
        return path;
    }
    void Load(TDataTransForm* editor, const QString& path) {
        WithModal([&] { Click(editor->sbStyLoad); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, path); });
        EXPECT_TRUE(WaitUntil([&] { return editor->loadedStyleFile == path; }, "the style loaded"));
    }
    QString SaveThePart(TDataTransForm* editor, const QString& name) {
        WithModal([&] { Click(editor->sbSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch(name)); });
        const QString saved = Scratch(QStringLiteral("USER_") + name);
        EXPECT_TRUE(WaitForFile(saved));
        return saved;
    }
};

// A path whose box starts at (100, 50), line width 1, comes into the views
// at (4, 4): its box less twice (1 + 1) on each side; a second one, from
// (250, 70) with width 3, keeps its place beside it. The copies belong to
// no group, the design keeps its objects and groups, and the saved file
// holds the copies as the views have them.
TEST_F(StyleDataLists, ObjectsComeInFromTheCornerOfTheirBoxInNoGroupAndAreSavedSo) {
    TVecDataList objects;
    objects.push_back(StraightPath({{100, 50}, {180, 90}}, 1));
    objects.push_back(StraightPath({{250, 70}, {290, 110}}, 3));
    objects[0]->GroupNumber = 10000;
    objects[1]->GroupNumber = 20000;
    ASSERT_NO_FATAL_FAILURE(StartWithSelected(objects));
    const TVecDataList& design = ActiveDesign()->NVector->ObjectList;
    ASSERT_NE(design[0]->GroupNumber, 0);
    ASSERT_NE(design[1]->GroupNumber, design[0]->GroupNumber);
    const auto points0 = design[0]->Points, points1 = design[1]->Points;
    const TVecRect bounds0 = design[0]->Bounds, bounds1 = design[1]->Bounds;
    const std::int32_t group0 = design[0]->GroupNumber, group1 = design[1]->GroupNumber;
    ASSERT_EQ(Box(bounds0), Box({100, 50, 180, 90}));

    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, false));
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, true));
    for (const TVecDataList* list : {&editor->frontObjects, &editor->backObjects}) {
        ASSERT_EQ(list->size(), 2u);
        const TVecData& first = *(*list)[0];
        const TVecData& second = *(*list)[1];
        EXPECT_EQ(Box(first.Bounds), Box({4, 4, 84, 44}));
        EXPECT_EQ(At(first.Points[0]), At({4, 4}));
        EXPECT_EQ(At(first.Points[3]), At({84, 44}));
        EXPECT_EQ(Box(second.Bounds), Box({154, 24, 194, 64}));
        EXPECT_EQ(At(second.Points[0]), At({154, 24}));
        for (const TVecData* o : {&first, &second}) EXPECT_EQ(o->GroupNumber, 0) << "a copy kept the design's group";
    }
    EXPECT_EQ(design[0]->Points, points0);
    EXPECT_EQ(design[1]->Points, points1);
    EXPECT_EQ(Box(design[0]->Bounds), Box(bounds0));
    EXPECT_EQ(Box(design[1]->Bounds), Box(bounds1));
    EXPECT_EQ(design[0]->GroupNumber, group0);
    EXPECT_EQ(design[1]->GroupNumber, group1);

    const QString saved = SaveThePart(editor, "corner.sty");
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The first record after the 936-byte header: the kind, the box, and
    // after 58 bytes of anchor set and pen the group code.
    ASSERT_GT(bytes.size(), 936 + 79 + 16);
    EXPECT_EQ(std::uint8_t(bytes[936]), 1);
    EXPECT_EQ(I32At(bytes, 937), 4);
    EXPECT_EQ(I32At(bytes, 941), 4);
    EXPECT_EQ(I32At(bytes, 945), 84);
    EXPECT_EQ(I32At(bytes, 949), 44);
    EXPECT_EQ(I32At(bytes, 936 + 75), 0) << "the group code";
    stylefile::TStyleDocument style;
    ASSERT_EQ(stylefile::ReadStyleFile(saved, style), 0u);
    ASSERT_EQ(style.front.size(), 2u);
    ASSERT_EQ(style.back.size(), 2u);
    EXPECT_EQ(At(style.front[0]->Points[0]), At({4, 4}));
    EXPECT_EQ(Box(style.back[0]->Bounds), Box({4, 4, 84, 44}));
    EXPECT_EQ(Box(style.back[1]->Bounds), Box({154, 24, 194, 64}));
    for (const auto* list : {&style.front, &style.back})
        for (const auto& o : *list) EXPECT_EQ(o->GroupNumber, 0);
}

// Text boxes and paths carrying a text stay out, and the user is told once
// what is left out; a single-line text and a motif holding one come in, the text drawn in the view where its copy
// stands, and the file saved keeps its record. Fills stay on the design.
TEST_F(StyleDataLists, TextBoxesAndTextsAlongPathsAreLeftOutWithAWordASingleLineTextComesIn) {
    TVecDataList objects;
    objects.push_back(vectest::Path(0, 2, 60, 60));                     // 0 in
    objects[0]->PenWidth = 2;
    objects.push_back(vectest::RichPath(0));                            // 1 in, without its fills
    objects.push_back(vectest::TextBox(0, "ab", "c"));                  // 2 out
    auto motif = vectest::Motive(0);
    motif->Children->push_back(vectest::PlainText(0, "m"));
    motif->Children->back()->PenColor = 0;
    objects.push_back(std::move(motif));                                // 3 in: its text is a single line
    objects.push_back(vectest::PlainText(0, "Voile"));                  // 4 in
    objects.back()->Bounds = {30, 60, 90, 36};                          // standing on (30, 60), 24 high
    objects.push_back(vectest::Path(0, 1, 150, 20));                    // 5 out: a text runs along it
    objects.push_back(vectest::TextBox(0, "de", ""));                   // 6 out: the text along 5
    objects.back()->Lines->Path = objects[5].get();
    objects[5]->TextLink = objects.back().get();
    ASSERT_NO_FATAL_FAILURE(StartWithSelected(objects));
    const TVecDataList& design = ActiveDesign()->NVector->ObjectList;

    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const std::size_t told = Messages().requests.size();
    Click(editor->spdbtnBringToFrontObjects);
    ASSERT_EQ(Messages().requests.size(), told + 1) << "the objects left out were not told once";
    const platform::TMessageRequest& warning = Messages().requests.back();
    EXPECT_EQ(warning.type, platform::mtWarning);
    EXPECT_EQ(warning.text.toStdString(),
              "Text boxes, paths that carry a text and motifs holding either cannot be taken into the style views; "
              "they were left out.");

    const TVecDataList& front = editor->frontObjects;
    ASSERT_EQ(front.size(), 4u) << "what came in is not the plain path, the filled one, the motif and the text";
    const std::size_t from[] = {0, 1, 3, 4};
    const QPoint origin = ListOrigin({design[0].get(), design[1].get(), design[3].get(), design[4].get()});
    for (std::size_t i = 0; i < front.size(); ++i) {
        SCOPED_TRACE(i);
        const TVecData& d = *design[from[i]];
        EXPECT_EQ(front[i]->Kind, d.Kind);
        if (d.Kind == 1) {
            EXPECT_EQ(At(front[i]->Points[0]), At({d.Points[0].x - origin.x(), d.Points[0].y - origin.y()}));
        }
    }
    EXPECT_EQ(front[3]->Text, "Voile");
    const TVecRect textBox{30 - origin.x(), 60 - origin.y(), 90 - origin.x(), 36 - origin.y()};
    EXPECT_EQ(Box(front[3]->Bounds), Box(textBox));
    ASSERT_EQ(front[2]->Children->size(), 3u);
    EXPECT_EQ(front[2]->Children->back()->Kind, 4);
    EXPECT_FALSE(front[1]->PatternFill || front[1]->PatternImage) << "the pattern fill came into the view";
    EXPECT_FALSE(front[1]->Gradient || !front[1]->GradientColors.empty()) << "the gradient came into the view";
    EXPECT_TRUE(design[1]->PatternFill && design[1]->PatternImage && design[1]->Gradient)
        << "the design's object lost its fills";

    // The text stands on its corner in the view, at its own size: its
    // colour (0x0000C0) shows just above and right of the corner.
    const QPointF corner = editor->frontMapping.ToView(QPointF(textBox.left, textBox.top));
    const QImage view = editor->PaintBox1->grab().toImage();
    int textPixels = 0, astray = 0;
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            const QColor c = view.pixelColor(x, y);
            if (c.red() < 120 || c.green() > 80 || c.blue() > 80)
                continue;
            const bool near =
                x >= corner.x() - 2 && x <= corner.x() + 120 && y >= corner.y() - 40 && y <= corner.y() + 4;
            (near ? textPixels : astray)++;
        }
    EXPECT_GE(textPixels, 20) << "the single-line text is not drawn at its corner (" << corner.x() << ", "
                              << corner.y() << ")";
    EXPECT_EQ(astray, 0);
    Shot(editor, "style-data-left-out");

    // The part saved, the question about the characters answered: the text's
    // record is there, kind 4 at its copy's box (the file keeps no
    // characters, and the text read back counts none), and reading the file
    // back is whole.
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, false));
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, true));
    const QString saved = SaveThePart(editor, "texts.sty");
    stylefile::TStyleDocument style;
    ASSERT_EQ(stylefile::ReadStyleFile(saved, style), 0u);
    ASSERT_EQ(style.front.size(), 4u);
    EXPECT_EQ(style.header.FrontCount, 4);
    EXPECT_EQ(style.front[3]->Kind, 4);
    EXPECT_EQ(Box(style.front[3]->Bounds), Box(textBox));
    EXPECT_EQ(style.front[3]->Count, 0) << "the text read back counts characters the file does not hold";
    AnswerNext({});
    WithModal([&] { Click(editor->sbStyLoad); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, saved); });
    ASSERT_TRUE(WaitUntil([&] { return editor->loadedStyleFile == saved; }, "the style loaded"));
    ASSERT_EQ(editor->frontObjects.size(), 4u);
    EXPECT_EQ(editor->frontObjects[3]->Kind, 4);
    EXPECT_GT(InkOf(editor->PaintBox1).pixels, 0);
}

// A style data file keeps no characters of a single-line text: the save of
// a part holding such texts (one of them in a motif) asks first, naming the
// file and how many texts lose their characters. Cancel writes nothing; OK
// writes the part, its texts as their place.
TEST_F(StyleDataLists, APartWithSingleLineTextsIsSavedWithoutTheirCharactersOnceAsked) {
    TVecDataList objects;
    objects.push_back(vectest::Path(0, 2, 60, 60));
    objects[0]->PenWidth = 2;
    objects.push_back(vectest::PlainText(0, "Voile"));
    auto motif = vectest::Motive(0);
    motif->Children->push_back(vectest::PlainText(0, "m"));
    objects.push_back(std::move(motif));
    ASSERT_NO_FATAL_FAILURE(StartWithSelected(objects));
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, false));
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, true));
    ASSERT_EQ(editor->frontObjects.size(), 3u);
    ASSERT_EQ(editor->backObjects.size(), 3u);
    // Two texts on each side.
    const QString leftOut = QStringLiteral("the characters of 4 single-line text(s)");
    const QString saved = Scratch(QStringLiteral("USER_texts.sty"));

    const std::size_t asked = Messages().requests.size();
    AnswerNext({platform::mrCancel});
    WithModal([&] { Click(editor->sbSave); }, [&](QWidget* dialog) { AnswerFileDialog(dialog, Scratch("texts.sty")); });
    ASSERT_EQ(Messages().requests.size(), asked + 1) << "the save did not ask";
    const platform::TMessageRequest& question = Messages().requests.back();
    EXPECT_EQ(question.buttons, platform::mbOKCancel);
    EXPECT_TRUE(question.text.contains(QStringLiteral("USER_texts.sty"))) << qPrintable(question.text);
    EXPECT_TRUE(question.text.contains(leftOut)) << qPrintable(question.text);
    EXPECT_FALSE(QFileInfo::exists(saved)) << "Cancel wrote the file";

    AnswerNext({platform::mrOk});
    const QString again = SaveThePart(editor, "texts.sty");
    ASSERT_EQ(again, saved);
    EXPECT_TRUE(Messages().requests.back().text.contains(leftOut));
    stylefile::TStyleDocument style;
    ASSERT_EQ(stylefile::ReadStyleFile(saved, style), 0u);
    ASSERT_EQ(style.front.size(), 3u);
    EXPECT_EQ(style.front[1]->Kind, 4);
}

// With a trait armed and one of two paths selected in the view, a press
// within the selected path's reach (its line width, 2) of its corner ties
// the trait to that corner's anchor and the selected path records it, though
// the other path's start lies nearer the press.
TEST_F(StyleDataLists, ATraitIsTiedToAnAnchorOfTheSelectedObjectUnderThePointer) {
    TVecDataList objects;
    objects.push_back(Square(100, 100, 160, 150, 2));
    objects.push_back(StraightPath({{101.5, 100}, {101.5, 130}}, 2));
    ASSERT_NO_FATAL_FAILURE(StartWithSelected(objects));
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    Click(editor->spdbtnBringToFrontObjects);
    const TVecDataList& front = editor->frontObjects;
    ASSERT_EQ(front.size(), 2u);
    // Both boxes less 2 x (2 + 1): the square's corner lies at (6, 6), the
    // line starts at (7.5, 6). The presses go where the view has the corner.
    EXPECT_EQ(At(front[0]->Points[0]), At({6, 6}));
    EXPECT_EQ(At(front[1]->Points[0]), At({7.5, 6}));
    // Smaller than the view: shown at their size, from the view's corner.
    ASSERT_DOUBLE_EQ(editor->frontMapping.scale, 1.0) << "objects smaller than the view are not enlarged";
    ASSERT_EQ(editor->frontMapping.offsetX, 0);
    ASSERT_EQ(editor->frontMapping.offsetY, 0);
    const QPointF corner(front[0]->Points[0].x, front[0]->Points[0].y);

    ClickChild(editor, "sbTopWholeFrontUpperLeft");
    PressAt(editor, false, corner + QPointF(30, 0));  // on the square's top side
    ASSERT_TRUE(front[0]->Selected);
    ASSERT_FALSE(front[1]->Selected);
    PressAt(editor, false, corner + QPointF(1, 0));
    EXPECT_TRUE(editor->TraitAssigned(false, 2));
    EXPECT_EQ(editor->frontTraitHandles[2], 0);
    EXPECT_TRUE(front[0]->StyleParts.Contains(2)) << "the selected square does not carry the trait";
    EXPECT_FALSE(front[1]->StyleParts.Contains(2)) << "the unselected line took the trait";
    // Three list pixels below the second corner lies past the reach of a
    // line 2 wide: the press selects by the outline and ties nothing.
    PressAt(editor, false, corner + QPointF(60, 3));
    EXPECT_FALSE(editor->TraitAssigned(false, 3));
    ASSERT_TRUE(front[0]->Selected);
    // On the square's second corner: its anchor, point 3, not the handle on it.
    ASSERT_EQ(At(front[0]->Points[2]), At(front[0]->Points[3]));
    PressAt(editor, false, corner + QPointF(60, 0));
    EXPECT_TRUE(editor->TraitAssigned(false, 3));
    EXPECT_EQ(editor->frontTraitHandles[3], 3);
}

// Objects far from the design's top-left corner: in the view they start
// near its origin, so a pan with Ctrl and the left button and the "O"
// button keep them in sight, and the traits placed before stay placed.
TEST_F(StyleDataLists, ThePanAndTheResetKeepTheObjectsInSightWithTheirTraits) {
    TVecDataList objects;
    objects.push_back(Square(1000, 800, 1350, 980, 2, 0xFF0000));
    TDataTransForm* editor = EditorWithInFront(objects);
    ASSERT_NE(editor, nullptr);
    const TVecDataList& front = editor->frontObjects;
    QWidget* view = editor->PaintBox1;
    // Brought in: offsets 0, the square's 350 x 180 dots and the room for
    // its line (6 dots each side) shrunk to the view with 12 pixels to spare
    // where it is larger than it, never enlarged.
    const double fit = std::min({1.0, (view->width() - 12) / 362.0, (view->height() - 12) / 192.0});
    EXPECT_DOUBLE_EQ(editor->frontMapping.scale, fit);
    EXPECT_EQ(editor->frontMapping.offsetX, 0);
    EXPECT_EQ(editor->frontMapping.offsetY, 0);
    ASSERT_GT(InkOf(view).pixels, 100);
    const auto anchor = [&](std::size_t k) {
        const tagDPOINT& p = front[0]->Points[k];
        return QPointF(p.x, p.y);
    };
    ClickChild(editor, "sbTopWholeFrontUpperLeft");
    PressAt(editor, false, anchor(0));  // selects the square
    PressAt(editor, false, anchor(0));
    PressAt(editor, false, anchor(3));
    ASSERT_TRUE(editor->TraitAssigned(false, 2));
    ASSERT_TRUE(editor->TraitAssigned(false, 3));

    // Five pixels to the left with Ctrl held: the offset grows by 5, within
    // 0 and the view's size times the scale.
    const styleviews::TViewMapping before = editor->frontMapping;
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 150));
    MouseOn(view, QEvent::MouseMove, QPoint(145, 150), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, QPoint(145, 150));
    const int far = int(std::trunc(view->width() * before.scale));
    EXPECT_EQ(editor->frontMapping.offsetX, std::clamp(before.offsetX + 5, 0, far));
    const TInk panned = InkOf(view);
    EXPECT_GT(panned.pixels, 100) << "the pan left the view empty";
    EXPECT_TRUE(view->rect().contains(panned.box)) << "the pan put the objects out of sight";

    Click(editor->spdbtnPositionReset);
    EXPECT_EQ(editor->frontMapping.offsetX, 0);
    EXPECT_EQ(editor->frontMapping.offsetY, 0);
    const TInk reset = InkOf(view);
    EXPECT_GT(reset.pixels, 100) << "\"O\" left the view empty";
    Shot(editor, "style-data-reset");
    // The placed traits' handles show as red squares, and the rest are placed on.
    EXPECT_GT(PixelsOf(view, QColor(0xFE, 0x04, 0x4B)), 0) << "the placed traits' marks are gone";
    EXPECT_TRUE(editor->TraitAssigned(false, 2));
    EXPECT_TRUE(editor->TraitAssigned(false, 3));
    for (const std::size_t k : {6, 9, 0, 3})
        PressAt(editor, false, anchor(k));
    for (int trait = 2; trait <= 7; ++trait) EXPECT_TRUE(editor->TraitAssigned(false, trait)) << trait;
    EXPECT_EQ(editor->frontTraitHandles[4], 6);
    EXPECT_EQ(editor->frontTraitHandles[5], 9);
    ASSERT_FALSE(Messages().requests.empty());
    EXPECT_TRUE(Messages().requests.back().text.contains("Every trait"));
}

// A part far out on a large design, past 50,000 dots, comes into the view
// in sight; so does one opened from a style file the editor wrote from
// there, and every other object of a damaged file whose one object has an
// enormous line width. The pan, "O" and a trait placed keep them in sight.
TEST_F(StyleDataLists, APartFarOutOrBesideAnEnormousLineOpensInSight) {
    TVecDataList objects;
    objects.push_back(Square(60000, 52000, 60200, 52150, 2, 0xFF0000));
    TDataTransForm* editor = EditorWithInFront(objects);
    ASSERT_NE(editor, nullptr);
    QWidget* view = editor->PaintBox1;
    const auto inSight = [&](const char* what) {
        const TInk blue = BlueIn(view);
        EXPECT_GT(blue.pixels, 100) << what << ": the view shows " << blue.pixels << " pixels of the part";
        EXPECT_TRUE(view->rect().contains(blue.box)) << what << ": the part lies at " << Edges(blue.box);
    };
    inSight("brought in from past 50,000 dots");

    const auto writeAndOpen = [&](const QString& name, TVecDataList front) {
        TVecDataList back;
        back.push_back(Square(620, 360, 760, 480, 2));
        // Over the part shown (brought in, or placed since it was opened).
        AnswerNext({platform::mrOk});
        Load(editor, WriteTopWhole(editor, name, std::move(front), std::move(back)));
        ASSERT_EQ(editor->PageFront->currentIndex(), 0);
    };
    TVecDataList far;
    far.push_back(Square(60000, 52000, 60200, 52150, 2, 0xFF0000));
    ASSERT_NO_FATAL_FAILURE(writeAndOpen("USER_far.sty", std::move(far)));
    inSight("opened from past 50,000 dots");

    // The damaged line first: the blue square is drawn over whatever it makes.
    TVecDataList damaged;
    damaged.push_back(Square(700, 400, 900, 520, 1e30, 0x000000));
    damaged.push_back(Square(600, 350, 800, 500, 2, 0xFF0000));
    ASSERT_NO_FATAL_FAILURE(writeAndOpen("USER_damaged.sty", std::move(damaged)));
    ASSERT_EQ(editor->frontObjects.size(), 2u);
    inSight("opened beside an enormous line");
    const auto anchor = [&](std::size_t k) {
        const tagDPOINT& p = editor->frontObjects[1]->Points[k];
        return QPointF(p.x, p.y);
    };
    // A trait taken back and placed again on the square's third corner.
    ContextClick(Find(editor, "sbTopWholeFrontCollarLeft"), QPoint(4, 4));
    ClickChild(editor, "sbTopWholeFrontCollarLeft");
    PressAt(editor, false, anchor(6));  // selects the square
    PressAt(editor, false, anchor(6));
    EXPECT_TRUE(editor->TraitAssigned(false, 6)) << "no trait could be placed on the square";
    EXPECT_EQ(editor->frontTraitHandles[6], 6);
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 150));
    MouseOn(view, QEvent::MouseMove, QPoint(145, 150), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, QPoint(145, 150));
    inSight("panned");
    Click(editor->spdbtnPositionReset);
    inSight("after \"O\"");
    Shot(editor, "style-data-beside-an-enormous-line");
}

// A part larger than the view, a square of a thick line over a line with
// arrow heads at both ends, is drawn whole in the front view: its edges
// and the heads lie inside, with room to spare. The view's corner came from a box
// widened for the line and its scale from the bare one, and the heads lay
// outside both: the square's right edge and the heads were cut off.
TEST_F(StyleDataLists, AThickLineAndArrowHeadsAreDrawnWholeInTheView) {
    TVecDataList objects;
    objects.push_back(Square(600, 400, 1100, 900, 40, 0xFF0000));
    objects.push_back(StraightPath({{620, 960}, {1080, 960}}, 10, 0xFF0000));
    objects.back()->SetArrowType(0, 1);
    objects.back()->StartCap->Both = true;
    TDataTransForm* editor = EditorWithInFront(objects);
    ASSERT_NE(editor, nullptr);
    QWidget* view = editor->PaintBox1;
    const TInk blue = BlueIn(view);
    ASSERT_GT(blue.pixels, 1000) << "the view shows " << blue.pixels << " pixels of the part";
    EXPECT_LT(blue.box.right(), view->width() - 4) << "cut at the right: " << Edges(blue.box);
    EXPECT_LT(blue.box.bottom(), view->height() - 4) << "cut at the bottom: " << Edges(blue.box);
    EXPECT_GT(blue.box.left(), 0) << Edges(blue.box);
    EXPECT_GT(blue.box.top(), 0) << Edges(blue.box);
    // The heads' outer corners, 25 dots above and below the line, are drawn.
    const styleviews::TViewMapping& m = editor->frontMapping;
    const tagDPOINT start = editor->frontObjects[1]->Points[0];
    for (const double dy : {-24.0, 24.0}) {
        const QPoint at = ViewPixel(m, QPointF(start.x + 48, start.y + dy));
        const QColor c = view->grab().toImage().pixelColor(at);
        EXPECT_TRUE(c.blue() > c.red() + 40) << "no head's corner at " << at.x() << ", " << at.y();
    }
    Shot(editor, "style-data-thick-line-and-arrow-heads");
}

// A style file written with the objects where the design had them (as the
// editor wrote them before) loads as it did: the objects keep the file's
// places and the view fits them; the same part written from the view's
// origin shows the same picture.
TEST_F(StyleDataLists, AStyleFileWrittenFromTheDesignsPlaceReadsAsBefore) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    const auto write = [&](const QString& name, double dx, double dy) {
        TVecDataList front, back;
        front.push_back(Square(1000 + dx, 800 + dy, 1350 + dx, 980 + dy, 2));
        back.push_back(Square(1100 + dx, 820 + dy, 1300 + dx, 990 + dy, 2));
        return WriteTopWhole(editor, name, std::move(front), std::move(back));
    };
    const QString atDesign = write("USER_design.sty", 0, 0);
    const QString atOrigin = write("USER_origin.sty", -994, -794);
    const auto load = [&](const QString& path) { Load(editor, path); };
    load(atDesign);
    ASSERT_EQ(editor->frontObjects.size(), 1u);
    EXPECT_EQ(At(editor->frontObjects[0]->Points[0]), At({1000, 800})) << "the load moved the objects";
    EXPECT_EQ(Box(editor->frontObjects[0]->Bounds), Box({1000, 800, 1350, 980}));
    const TInk design = InkOf(editor->PaintBox1);
    EXPECT_GT(design.pixels, 100);
    EXPECT_TRUE(editor->PaintBox1->rect().contains(design.box));
    load(atOrigin);
    EXPECT_EQ(At(editor->frontObjects[0]->Points[0]), At({6, 6}));
    const TInk origin = InkOf(editor->PaintBox1);
    EXPECT_NEAR(origin.box.left(), design.box.left(), 1);
    EXPECT_NEAR(origin.box.top(), design.box.top(), 1);
    EXPECT_NEAR(origin.box.right(), design.box.right(), 1);
    EXPECT_NEAR(origin.box.bottom(), design.box.bottom(), 1);
    EXPECT_EQ(At(editor->backObjects[0]->Points[0]), At({106, 26}));
}

// A part in a style file the editor wrote from the design's place, its
// square at (600, 350): opened, the view shows it, and a trait placed since
// the load, a pan of 5 pixels with Ctrl and the left button, a trait placed
// while panned and the "O" button keep it in sight; the saved file holds
// the traits with the objects where the file had them.
TEST_F(StyleDataLists, AnOlderStyleFileStaysInSightThroughThePanAndTheResetAndKeepsTheTraitsPlaced) {
    StartWith(e2edesign::TFixture::Pattern, "pattern.tfc");
    TDataTransForm* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    TVecDataList front, back;
    front.push_back(Square(600, 350, 800, 500, 2, 0xFF0000));
    back.push_back(Square(620, 360, 760, 480, 2));
    Load(editor, WriteTopWhole(editor, "USER_older.sty", std::move(front), std::move(back)));
    ASSERT_EQ(editor->frontObjects.size(), 1u);
    ASSERT_EQ(editor->PageFront->currentIndex(), 0);
    QWidget* view = editor->PaintBox1;
    ASSERT_GT(InkOf(view).pixels, 100) << "the opened part does not show";
    const auto anchor = [&](std::size_t k) {
        const tagDPOINT& p = editor->frontObjects[0]->Points[k];
        return QPointF(p.x, p.y);
    };

    // An opened part has every trait placed: two are taken back and placed
    // anew, the first now, on the square's second corner.
    for (const char* name : {"sbTopWholeFrontCollarLeft", "sbTopWholeFrontCollarRight"}) {
        QWidget* button = Find(editor, name);
        ASSERT_NE(button, nullptr) << name;
        ContextClick(button, QPoint(4, 4));
    }
    ASSERT_FALSE(editor->TraitAssigned(false, 6));
    ASSERT_FALSE(editor->TraitAssigned(false, 7));
    ClickChild(editor, "sbTopWholeFrontCollarLeft");
    PressAt(editor, false, anchor(3));  // selects the square
    PressAt(editor, false, anchor(3));
    ASSERT_TRUE(editor->TraitAssigned(false, 6));
    ASSERT_EQ(editor->frontTraitHandles[6], 3);
    const TInk placed = InkOf(view);

    // Five pixels to the left with Ctrl held: the picture moves by them.
    const styleviews::TViewMapping before = editor->frontMapping;
    QTest::mousePress(view, Qt::LeftButton, Qt::ControlModifier, QPoint(150, 150));
    MouseOn(view, QEvent::MouseMove, QPoint(145, 150), Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::ControlModifier, QPoint(145, 150));
    EXPECT_EQ(editor->frontMapping.offsetX, before.offsetX + 5);
    const TInk panned = InkOf(view);
    EXPECT_GE(panned.pixels, placed.pixels * 9 / 10) << "the pan left the view (nearly) empty: " << panned.pixels
                                                     << " pixels drawn of " << placed.pixels;
    EXPECT_NEAR(panned.box.right(), placed.box.right() - 5, 1) << "the pan did not move the picture by 5 pixels";
    // The second trait while panned, on the third corner, where the view shows it.
    PressAt(editor, false, anchor(6));
    EXPECT_TRUE(editor->TraitAssigned(false, 7)) << "a press on the shown corner tied no trait";
    EXPECT_EQ(editor->frontTraitHandles[7], 6);

    Click(editor->spdbtnPositionReset);
    EXPECT_EQ(editor->frontMapping.offsetX, 0);
    EXPECT_EQ(editor->frontMapping.offsetY, 0);
    const TInk reset = InkOf(view);
    EXPECT_GE(reset.pixels, placed.pixels) << "\"O\" left the view (nearly) empty: " << reset.pixels
                                           << " pixels drawn of " << placed.pixels;
    // The same picture as before the pan, the third corner's new mark aside.
    EXPECT_EQ(reset.box.left(), placed.box.left()) << "\"O\" did not bring back the opened picture";
    EXPECT_EQ(reset.box.top(), placed.box.top());
    EXPECT_EQ(reset.box.right(), placed.box.right());
    EXPECT_GT(PixelsOf(view, QColor(0xFE, 0x04, 0x4B)), 0) << "the placed traits' marks are gone";
    for (int trait = 2; trait <= 7; ++trait) EXPECT_TRUE(editor->TraitAssigned(false, trait)) << trait;
    ASSERT_TRUE(editor->sbSave->isEnabled());

    AnswerNext({platform::mrNo});  // not over the file that was loaded
    const QString saved = SaveThePart(editor, "kept.sty");
    stylefile::TStyleDocument style;
    ASSERT_EQ(stylefile::ReadStyleFile(saved, style), 0u);
    EXPECT_EQ(style.header.FrontAnchors[6], 3) << "the trait placed after the load was lost";
    EXPECT_EQ(style.header.FrontAnchors[7], 6) << "the trait placed while panned was lost";
    EXPECT_EQ(style.header.FrontAnchors[2], 0);
    ASSERT_EQ(style.front.size(), 1u);
    EXPECT_TRUE(style.front[0]->StyleParts.Contains(6));
    EXPECT_TRUE(style.front[0]->StyleParts.Contains(7));
    EXPECT_EQ(At(style.front[0]->Points[0]), At({600, 350})) << "the save moved the objects";
    ASSERT_EQ(style.back.size(), 1u);
    EXPECT_EQ(At(style.back[0]->Points[0]), At({620, 360}));
}

// A part opened from a file shows at the scale the same part brought in
// shows at: min((W - 12) / w, (H - 12) / h, 1) of its drawn box with room
// for its line, a part
// smaller than the view at 1, a larger one shrunk, from the view's corner.
TEST_F(StyleDataLists, AnOpenedPartShowsAtTheScaleOfTheSamePartBroughtIn) {
    TVecDataList objects;
    objects.push_back(Square(600, 350, 760, 470, 2, 0xFF0000));
    TDataTransForm* editor = EditorWithInFront(objects);
    ASSERT_NE(editor, nullptr);
    const double broughtIn = editor->frontMapping.scale;
    const TInk shownBroughtIn = BlueIn(editor->PaintBox1);
    ASSERT_GT(shownBroughtIn.pixels, 100);

    // The squares' own sides, what is drawn, with the room for their
    // lines: 6 dots each side for a line of 2.
    const auto fit = [](double w, double h, QSize view) {
        return std::min({1.0, (view.width() - 12) / (w + 12), (view.height() - 12) / (h + 12)});
    };
    TVecDataList front, back;
    front.push_back(Square(600, 350, 760, 470, 2, 0xFF0000));
    back.push_back(Square(600, 350, 1500, 1250, 2, 0xFF0000));
    AnswerNext({platform::mrOk});  // over the part brought in
    Load(editor, WriteTopWhole(editor, "USER_sizes.sty", std::move(front), std::move(back)));
    ASSERT_EQ(editor->frontObjects.size(), 1u);
    ASSERT_EQ(editor->backObjects.size(), 1u);
    EXPECT_DOUBLE_EQ(editor->frontMapping.scale, fit(160, 120, editor->PaintBox1->size()))
        << "a part smaller than the view";
    EXPECT_DOUBLE_EQ(editor->frontMapping.scale, broughtIn) << "the opened part's scale is not the brought-in one";
    EXPECT_DOUBLE_EQ(editor->backMapping.scale, fit(900, 900, editor->PaintBox2->size()))
        << "a part larger than the view";
    // Its outline where the brought-in one was (the opened part's placed
    // traits mark a few of its pixels).
    const TInk shownOpened = BlueIn(editor->PaintBox1);
    EXPECT_EQ(Edges(shownOpened.box), Edges(shownBroughtIn.box)) << "the opened part shows elsewhere than brought in";
    EXPECT_NEAR(shownOpened.pixels, shownBroughtIn.pixels, 16);

    // The larger part whole in its view, from the corner where brought-in parts start.
    ClickChild(editor, "sbTopWholeBackStyle");
    ASSERT_EQ(editor->PageFront->currentIndex(), 1);
    QWidget* backView = editor->PaintBox2;
    const TInk shownBack = BlueIn(backView);
    ASSERT_GT(shownBack.pixels, 100);
    const double s = editor->backMapping.scale;
    EXPECT_NEAR(shownBack.box.left(), 6 * s, 2) << "the opened part does not start at the view's corner";
    EXPECT_NEAR(shownBack.box.top(), 6 * s, 2);
    EXPECT_LT(shownBack.box.right(), backView->width() - 1) << "the larger part runs out of its view";
    EXPECT_LT(shownBack.box.bottom(), backView->height() - 1);
}

// A part whose top is an S-curve with its handles pulled `reach` dots up
// and down, closed by three straight sides 100 by 80 dots: what is drawn
// reaches 0.29 x `reach` from the top's chord, the handles the whole
// `reach`. Beside it the same outline with the S laid as straight steps,
// every handle on its anchor, which has the same drawn box.
std::unique_ptr<TVecData> STopped(double reach, bool stepped) {
    const tagDPOINT a{600, 400}, b{700, 400};
    const tagDPOINT h1{630, 400 - reach}, h2{670, 400 + reach};
    std::vector<tagDPOINT> anchors;
    std::vector<tagDPOINT> points;
    if (stepped) {
        for (int k = 0; k <= 64; ++k) anchors.push_back(vectest::BezierAt(a, h1, h2, b, k / 64.0));
    } else {
        anchors = {a, b};
    }
    for (const tagDPOINT& p : {tagDPOINT{700, 480}, tagDPOINT{600, 480}, a}) anchors.push_back(p);
    auto o = StraightPath(anchors, 2, 0xFF0000);
    if (!stepped) {
        o->Points[1] = h1;
        o->Points[2] = h2;
        o->CalcBoundRect();
    }
    return o;
}

// The drawn curve's highest and lowest points, found by walking it.
std::pair<QPointF, QPointF> Extremes(const TVecData& o) {
    QPointF top(0, 1e9), bottom(0, -1e9);
    for (std::size_t k = 0; k + 3 < o.Points.size(); k += 3)
        for (int i = 0; i <= 4000; ++i) {
            const tagDPOINT p = vectest::BezierAt(o.Points[k], o.Points[k + 1], o.Points[k + 2], o.Points[k + 3], i / 4000.0);
            if (p.y < top.y()) top = QPointF(p.x, p.y);
            if (p.y > bottom.y()) bottom = QPointF(p.x, p.y);
        }
    return {top, bottom};
}

class StyleDataFarHandles : public StyleDataLists, public testing::WithParamInterface<double> {
protected:
    // The view shows the whole part: its curve's extremes in sight, inked,
    // and its picture where the stepped outline's is.
    void ExpectWholeInView(TDataTransForm* editor, const QRect& stepped, const char* when) {
        QWidget* view = editor->PaintBox1;
        const TInk shown = BlueIn(view);
        EXPECT_TRUE(view->rect().contains(shown.box) && shown.pixels > 100)
            << when << ": the part lies at " << Edges(shown.box) << " (" << shown.pixels << " pixels) in a view of "
            << view->width() << " x " << view->height();
        const QImage picture = view->grab().toImage();
        const auto [top, bottom] = Extremes(*editor->frontObjects[0]);
        for (const QPointF& drawn : {top, bottom}) {
            const QPointF at = editor->frontMapping.ToView(drawn);
            bool inked = false;
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx) {
                    const QPoint p = at.toPoint() + QPoint(dx, dy);
                    const QColor c = picture.rect().contains(p) ? picture.pixelColor(p) : QColor(Qt::white);
                    inked = inked || (c.blue() > c.red() + 40 && c.blue() > c.green() + 40);
                }
            EXPECT_TRUE(inked) << when << ": the curve's extreme (" << drawn.x() << ", " << drawn.y()
                               << ") of the view's list is not drawn at the view's (" << at.x() << ", " << at.y()
                               << ")";
        }
        EXPECT_LE(std::abs(shown.box.top() - stepped.top()), 2) << when << ": " << Edges(shown.box) << " against "
                                                               << Edges(stepped) << " of the stepped outline";
        EXPECT_LE(std::abs(shown.box.bottom() - stepped.bottom()), 2) << when;
        EXPECT_LE(std::abs(shown.box.left() - stepped.left()), 2) << when;
        EXPECT_LE(std::abs(shown.box.right() - stepped.right()), 2) << when;
    }
};

// A part made from a design whose S-curve's handles reach 400 or 1,000
// dots past the curve is drawn whole in the front view, brought in and
// opened from the file the editor saved, as the same outline without far
// handles is: the view's corner and scale come from what is drawn.
TEST_P(StyleDataFarHandles, APartIsDrawnWholeWhereverItsHandlesReach) {
    const double reach = GetParam();
    TVecDataList objects;
    objects.push_back(STopped(reach, false));
    TDataTransForm* editor = EditorWithInFront(objects);
    ASSERT_NE(editor, nullptr);
    // The stepped outline's picture, opened from a file of its own.
    TVecDataList steppedFront, back;
    steppedFront.push_back(STopped(reach, true));
    back.push_back(Square(620, 360, 760, 480, 2));
    AnswerNext({platform::mrOk});  // over the part brought in
    Load(editor, WriteTopWhole(editor, "USER_stepped.sty", std::move(steppedFront), std::move(back)));
    const TInk stepped = BlueIn(editor->PaintBox1);
    ASSERT_TRUE(editor->PaintBox1->rect().contains(stepped.box) && stepped.pixels > 100)
        << "the stepped outline lies at " << Edges(stepped.box);

    AnswerNext({platform::mrOk});  // over the part opened
    Click(editor->spdbtnBringToFrontObjects);
    ASSERT_EQ(editor->frontObjects.size(), 1u);
    ExpectWholeInView(editor, stepped.box, "brought in");
    Shot(editor, QStringLiteral("style-data-far-handles-%1").arg(reach));

    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, false));
    ASSERT_NO_FATAL_FAILURE(CompleteSide(editor, true));
    const QString saved = SaveThePart(editor, "far.sty");
    Load(editor, saved);
    ASSERT_EQ(editor->frontObjects.size(), 1u);
    ClickChild(editor, "sbTopWholeFrontStyle");
    ASSERT_EQ(editor->PageFront->currentIndex(), 0);
    ExpectWholeInView(editor, stepped.box, "opened");
}

INSTANTIATE_TEST_SUITE_P(Reaches, StyleDataFarHandles, testing::Values(400.0, 1000.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "Handles" + std::to_string(int(info.param)) + "Out";
                         });

} // namespace
