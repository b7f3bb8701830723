// The colour combination tool's Multi Color Way view on the 256-colour
// squares of entries 2 to 20 (entry i showing red i, green 255 - i, blue 7i).
// Presses on the chips of entries 2 and 3 choose them, Run prepares the two
// orderings and the run's track bar at its right end shows the second: the
// large image shows the two exchanged. A double click keeps that colourway as
// a small image. Ctrl with keypad + zooms the view in about the pointer, the
// wheel scrolls the large image down and up; further colourways are kept (the
// design's own after "Before"), and Page Down and Home over the column scroll
// it. A press on the first small image shows its colourway again, and its
// menu's "Open New Canvas" makes a new design of it. The tool ends with its
// question answered OK; the new design saved holds the squares' indices with
// entries 2 and 3 exchanged in its palette.
#include "ColourwaySession.h"

#include "image/window/MainImageForm.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPointer>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace {

using colourway::Entry;

class ColourwayViews : public colourway::TColourwayTest {
protected:
    // The pointer moved over a point of the view, as the window system tells the control under it.
    void PointTo(QPoint inView) {
        QWidget* under = view->childAt(inView);
        if (!under) under = view;
        MouseOn(under, QEvent::MouseMove, under->mapFrom(view, inView), Qt::NoButton, Qt::NoButton);
    }
    // One notch of the wheel at a point of the view: towards the user (down) or away.
    void Wheel(QPoint inView, bool down) {
        PointTo(inView);
        QWidget* under = view->childAt(inView);
        const QPoint at = under->mapFrom(view, inView);
        QWheelEvent event(QPointF(at), QPointF(under->mapToGlobal(at)), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &event);
    }
    // A key with the view the active window, at its focused control as the keyboard gives it.
    void ViewKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        view->activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return view->isActiveWindow(); }, "the view active"));
        QWidget* focus = QApplication::focusWidget();
        KeyTo(focus && focus->window() == view ? focus : view, key, modifiers);
    }
    // The large image's top left in the view's own picture.
    QPoint ImageOrigin() const { return image->mapTo(view, QPoint(0, 0)); }
    bool ViewShows(QPoint at, std::uint32_t rgb, const char* what) {
        std::uint32_t seen = 0;
        const bool shown = WaitUntil([&] { return (seen = ViewPixel(at)) == rgb; }, QString::fromLatin1(what));
        if (!shown) ADD_FAILURE() << what << ": " << std::hex << seen << ", not " << rgb;
        return shown;
    }
};

TEST_F(ColourwayViews, RunKeepZoomScrollAndOpenAsNewDesign) {
    StartTool();
    ASSERT_FALSE(HasFatalFailure());
    OpenMultiColourway();
    ASSERT_FALSE(HasFatalFailure());
    std::optional<QPoint> found = FindColour(view, Entry(2));
    ASSERT_TRUE(found.has_value());
    const QPoint design = *found;  // the design's top left in the view's picture

    // The chips of entries 2 and 3 chosen; Run; the track bar's right end: the second ordering.
    ClickChild(view, "UseColorShape1");
    ClickChild(view, "UseColorShape2");
    ClickChild(tool, "rzbitbtnRun");
    auto* progress = tool->findChild<QSlider*>("Progress");
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return progress->isVisible() && progress->maximum() > progress->minimum(); }, "the run's track bar"));
    // The bar's handle, where the style draws it, dragged to the bar's right end as the mouse does.
    {
        QStyleOptionSlider option;
        option.initFrom(progress);
        option.orientation = progress->orientation();
        option.minimum = progress->minimum();
        option.maximum = progress->maximum();
        option.sliderPosition = progress->sliderPosition();
        option.sliderValue = progress->value();
        const QRect handle = progress->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, progress);
        DragOn(progress, handle.center(), QPoint(progress->width() - 2, handle.center().y()), 8);
    }
    EXPECT_EQ(progress->value(), progress->maximum()) << "the track bar did not reach its end";
    Shot(view, "colourway-views-combined");
    ViewShows(design + QPoint(5, 5), Entry(3), "the first square");
    ViewShows(design + QPoint(37, 5), Entry(2), "the second square");
    ViewShows(design + QPoint(69, 5), Entry(4), "the third square");

    // A double click keeps the colourway: the column's first small image shows it.
    DoubleClick(image, image->mapFrom(view, design + QPoint(100, 100)));
    auto keptFirst = [&] {
        const QImage shown = view->grab().toImage();
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 150; ++x)
                if ((shown.pixel(x, y) & 0xFFFFFF) == Entry(3)) return (shown.pixel(x + 18, y + 2) & 0xFFFFFF) == Entry(2);
        return false;
    };
    EXPECT_TRUE(WaitUntil(keptFirst, "the colourway kept as the first small image"));

    // Ctrl with keypad + over the image's top left: four steps up the zoom
    // ladder (3/2, 2, 3, 4); the first square is then 128 pixels wide.
    PointTo(design + QPoint(1, 1));
    for (int i = 0; i < 4; ++i) ViewKey(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    Shot(view, "colourway-views-zoomed");
    auto firstSquareWidth = [&] {
        const QImage shown = view->grab().toImage();
        const QPoint row = design + QPoint(0, 10);
        int run = 0;
        while (row.x() + run < shown.width() && (shown.pixel(row + QPoint(run, 0)) & 0xFFFFFF) == Entry(3)) ++run;
        return run;
    };
    EXPECT_TRUE(WaitUntil([&] { return firstSquareWidth() >= 124 && firstSquareWidth() <= 128; }, "the view zoomed to 4"))
        << "the first square is " << firstSquareWidth() << " pixels wide";
    // The wheel towards the user scrolls the image down (the top left leaves
    // the first row of squares); away from the user, back to the top.
    Wheel(design + QPoint(200, 200), true);
    EXPECT_TRUE(WaitUntil([&] {
        const std::uint32_t seen = ViewPixel(design + QPoint(10, 10));
        return seen == Entry(12) || seen == Entry(2) || seen == Entry(13) || seen == Entry(4);
    }, "the image scrolled down by the wheel")) << "the top left shows " << std::hex << ViewPixel(design + QPoint(10, 10));
    Wheel(design + QPoint(200, 200), false);
    ViewShows(design + QPoint(10, 10), Entry(3), "after the wheel back");

    // Exit stops the run; seven more small images of the design's own colours
    // ("Before"); Page Down over the column brings the third to its top, Home the first again.
    ClickChild(tool, "rzbitbtnExit");
    ClickChild(tool, "sbBefore");
    for (int i = 0; i < 7; ++i) DoubleClick(image, image->mapFrom(view, design + QPoint(200, 200)));
    // The pointer over the column: its free part, below the small images' pictures.
    auto* column = view->findChild<QAbstractScrollArea*>("ImageScrollBox");
    ASSERT_NE(column, nullptr);
    MouseOn(column->viewport(), QEvent::MouseMove, column->viewport()->mapFrom(view, QPoint(70, 300)), Qt::NoButton, Qt::NoButton);
    ViewKey(Qt::Key_Home);
    Shot(view, "colourway-views-column");
    ViewShows({16, 26}, Entry(3), "the column's top: the kept colourway");
    ViewKey(Qt::Key_PageDown);
    ViewShows({16, 26}, Entry(2), "after Page Down the column's top: the design's colours");
    ViewKey(Qt::Key_Home);
    ViewShows({16, 26}, Entry(3), "after Home the column's top");

    // The first small image shows its colourway large again; its menu's
    // "Open New Canvas" opens it as a new design.
    auto pressSmall = [&](Qt::MouseButton button) {
        QWidget* under = view->childAt({60, 60});
        ASSERT_NE(under, nullptr);
        const QPoint at = under->mapFrom(view, QPoint(60, 60));
        MouseOn(under, QEvent::MouseButtonPress, at, button, button);
        MouseOn(under, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    };
    pressSmall(Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] {
        const QImage shown = view->grab().toImage();
        int count = 0;
        for (int y = 20; y < view->height() - 130; y += 2)
            for (int x = 150; x < view->width(); x += 2) count += (shown.pixel(x, y) & 0xFFFFFF) == Entry(3);
        return count >= 1000;
    }, "the large image showing the kept colourway"));
    TMainImageForm* before = ActiveDesign();
    pressSmall(Qt::RightButton);
    ChooseFromPopup({"Open New Canvas"});
    ASSERT_TRUE(WaitUntil([&] { return ActiveDesign() && ActiveDesign() != before; }, "a new design of the colourway"));

    // The colour change button of the palette ends the tool; its question answered OK closes the view.
    QPointer<QWidget> viewAlive = view;
    Messages().answers.push_back(platform::mrOk);
    ClickPalette("sbColorChange");
    ASSERT_FALSE(Messages().requests.empty()) << "no question at the end";
    EXPECT_EQ(Messages().requests.front().caption, "Question");
    EXPECT_TRUE(WaitUntil([&] { return !viewAlive || !viewAlive->isVisible(); }, "the view closed"));

    const QString copy = Scratch("work/colourway.tex");
    SaveAs(copy);
    const e2edesign::TDesignPixels saved = ReadDesign(copy, true);
    ASSERT_EQ(saved.bits, 8);
    for (int y : {0, 40, 100, 239})
        for (int x = 0; x < 320; ++x) ASSERT_EQ(saved.Index(x, y), 2 + (x / 32 + y / 32 * 10) % 19) << "pixel " << x << ", " << y;
    EXPECT_EQ(saved.palette[2], Entry(3)) << "entry 2";
    EXPECT_EQ(saved.palette[3], Entry(2)) << "entry 3";
    for (int i = 4; i <= 20; ++i) EXPECT_EQ(saved.palette[std::size_t(i)], Entry(i)) << "entry " << i;
}

} // namespace

