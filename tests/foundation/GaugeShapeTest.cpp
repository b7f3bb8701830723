#include "foundation/Gauge.h"
#include "foundation/ShapeControls.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(Gauge, PercentAndProgressClamping) {
    TSvGauge g;
    g.SetMaxValue(255);
    g.SetProgress(128);
    EXPECT_EQ(g.PercentDone(), 50);
    g.SetProgress(300);
    EXPECT_EQ(g.Progress(), 255);
    g.SetProgress(-5);
    EXPECT_EQ(g.Progress(), 0);

}

// Counts the paint events a shown widget receives.
class TPaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

TEST(Gauge, RepaintsOnlyWhenThePercentChanges) {
    TSvGauge g;
    g.SetMaxValue(255);
    g.SetProgress(13);
    TPaintCounter counter;
    g.installEventFilter(&counter);
    g.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_GT(counter.paints, 0);

    // 13 -> 14 of 255 stays at 5 %: nothing to paint; 14 -> 20 shows 7 %.
    const int before = counter.paints;
    g.SetProgress(14);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.PercentDone(), 5);
    EXPECT_EQ(counter.paints, before);
    g.SetProgress(20);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, before + 1);
}

// An added step always repaints, even one the percentage does not show;
// the sum is clamped to the bounds. The border style repaints on a change.
TEST(Gauge, AddProgressAndBorderStyleRepaint) {
    TSvGauge g;
    g.SetMaxValue(255);
    g.SetProgress(13);
    TPaintCounter counter;
    g.installEventFilter(&counter);
    g.show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    struct Step { int add, progress; bool repaints; };
    const Step steps[] = {{1, 14, true}, {0, 14, true}, {1000, 255, true}, {-2147483647, 0, true}};
    for (const Step& st : steps) {
        const int before = counter.paints;
        g.AddProgress(st.add);
        QCoreApplication::processEvents();
        EXPECT_EQ(g.Progress(), st.progress) << st.add;
        EXPECT_EQ(counter.paints > before, st.repaints) << st.add;
    }
    const QImage single = g.Render();
    int before = counter.paints;
    g.SetBorderStyle(bsNone);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.BorderStyle(), bsNone);
    EXPECT_GT(counter.paints, before);
    EXPECT_NE(g.Render(), single);
    before = counter.paints;
    g.SetBorderStyle(bsNone);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, before);
}

// While a stored form is read, a bound may pass the other one for a while.
TEST(Gauge, BoundsMayCrossWhileLoading) {
    TSvGauge g;
    g.SetLoading(true);
    g.SetMinValue(150);
    EXPECT_EQ(g.MinValue(), 150);
    EXPECT_EQ(g.Progress(), 150);
    g.SetMaxValue(200);
    g.SetLoading(false);
    EXPECT_THROW(g.SetMinValue(250), EGaugeRangeError);
    EXPECT_EQ(g.MinValue(), 150);
}

TEST(Gauge, BoundsAndEqualRange) {
    TSvGauge g;
    EXPECT_THROW(g.SetMinValue(150), EGaugeRangeError);
    EXPECT_THROW(g.SetMaxValue(-1), EGaugeRangeError);
    g.SetProgress(-5);
    EXPECT_EQ(g.Progress(), 0); // the refused minimum left the bounds alone
    g.SetProgress(40);
    g.SetMinValue(60);
    EXPECT_EQ(g.Progress(), 60); // raised to the new minimum
    g.SetMaxValue(60);
    EXPECT_EQ(g.PercentDone(), 0); // equal bounds: no division
}

TEST(Gauge, VerticalBarFillsLowerHalf) {
    TSvGauge g;
    g.resize(30, 139);
    g.SetGaugeKind(gkVerticalBar);
    g.SetMaxValue(255);
    g.SetShowText(false);
    g.SetForeColor(Qt::red);
    g.SetBackColor(Qt::white);
    g.SetProgress(128);
    const QImage img = g.Render();
    EXPECT_EQ(img.pixelColor(0, 70), QColor(Qt::black));   // frame
    EXPECT_EQ(img.pixelColor(15, 68), QColor(Qt::white));  // upper half
    EXPECT_EQ(img.pixelColor(15, 69), QColor(Qt::red));    // lower half starts
    EXPECT_EQ(img.pixelColor(15, 137), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(15, 138), QColor(Qt::black)); // frame

    // Text is drawn inverted: some pixel of the centre must differ from the bar.
    g.SetShowText(true);
    const QImage withText = g.Render();
    EXPECT_NE(withText, img);
}

TEST(Gauge, HorizontalBarGrowsFromLeft) {
    TSvGauge g;
    g.resize(102, 20);
    g.SetShowText(false);
    g.SetProgress(50);
    const QImage img = g.Render();
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::black)); // fore colour black
    EXPECT_EQ(img.pixelColor(80, 10), QColor(Qt::white));
}

TEST(Gauge, PieFillsClockwiseFromTop) {
    TSvGauge g;
    g.resize(101, 101);
    g.SetGaugeKind(gkPie);
    g.SetShowText(false);
    g.SetForeColor(Qt::blue);
    g.SetBackColor(Qt::yellow);
    g.SetProgress(25);
    QImage img = g.Render();
    EXPECT_EQ(img.pixelColor(75, 25), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(25, 25), QColor(Qt::yellow));
    EXPECT_EQ(img.pixelColor(75, 75), QColor(Qt::yellow));
    g.SetProgress(75);
    img = g.Render();
    EXPECT_EQ(img.pixelColor(25, 75), QColor(Qt::blue));
    EXPECT_EQ(img.pixelColor(25, 25), QColor(Qt::yellow));
}

TEST(KShape, TextPlacementAndSetters) {
    TKShape k;
    EXPECT_EQ(k.width(), 50);
    EXPECT_EQ(k.TextDrawX(20, 40), 9);
    EXPECT_EQ(k.TextDrawX(3, 10), 3);

    k.SetText("1");
    EXPECT_EQ(k.Text(), "1");
    k.SetText(QString(200, u'W'));
    EXPECT_EQ(k.Text(), "1");
    // A place outside the box is ignored, so the painted box stays as it was.
    const QImage atStart = k.grab().toImage();
    k.SetTextX(0);
    EXPECT_EQ(k.grab().toImage(), atStart);
    k.SetTextX(49);
    EXPECT_EQ(k.grab().toImage(), atStart);
    k.SetTextX(20);
    EXPECT_NE(k.grab().toImage(), atStart);
    k.SetText1("2");
    const QImage withSecond = k.grab().toImage();
    k.SetTextY1(k.height() - 1);
    EXPECT_EQ(k.grab().toImage(), withSecond);
    k.SetTextY1(5);
    EXPECT_NE(k.grab().toImage(), withSecond);

    EXPECT_EQ(ShapeContrastColor(0x808080), 0u);
    EXPECT_EQ(ShapeContrastColor(0x80807F), 0xFFFFFFu);
}

TEST(SvShape, ScissorsOutline) {
    const QPolygon p = ScissorsOutline(0, 0, 65, 65, 3);
    ASSERT_EQ(p.size(), 80);
    EXPECT_EQ(p[0], QPoint(3, 3));
    EXPECT_EQ(p[1], QPoint(0, 6));
    EXPECT_EQ(p[20], QPoint(3, 61));  // bottom edge starts on its inner line
    EXPECT_EQ(p[40], QPoint(61, 61)); // right edge
    EXPECT_EQ(p[79], QPoint(4, 0));   // last tooth of the top edge
    for (const QPoint& pt : p) {
        EXPECT_GE(pt.x(), 0);
        EXPECT_LE(pt.x(), 64);
        EXPECT_GE(pt.y(), 0);
        EXPECT_LE(pt.y(), 64);
    }
    // A tiny box pulls its points back inside the teeth.
    for (const QPoint& pt : ScissorsOutline(0, 0, 8, 8, 3)) {
        EXPECT_GE(pt.x(), 0);
        EXPECT_LE(pt.x(), 7);
    }
}

// The scissors' tooth size takes 4 to 14 only; the text places read back.
TEST(SvShape, ScissorsToothSizeAndTextPlaces) {
    TSvShape s;
    struct Case { int asked, kept; };
    for (const Case c : {Case{15, 3}, Case{14, 14}, Case{3, 14}, Case{4, 4}}) {
        s.SetSciSize(c.asked);
        EXPECT_EQ(s.SciSize(), c.kept) << c.asked;
    }
    TKShape k;
    EXPECT_EQ(k.TextX(), 1);
    k.SetTextX(0);
    EXPECT_EQ(k.TextX(), 1);
    k.SetTextX(20);
    EXPECT_EQ(k.TextX(), 20);
    k.SetTextY1(k.height() - 1);
    EXPECT_EQ(k.TextY1(), 0);
    k.SetTextY1(5);
    EXPECT_EQ(k.TextY1(), 5);
}

TEST(SvShape, SettersAndCentredFigures) {
    TSvShape s;
    s.resize(100, 40);
    s.SetShape(tsvstCircle);
    EXPECT_EQ(s.ShapeBox(), QRect(30, 0, 40, 40));
    s.SetShape(tsvstEllipse);
    EXPECT_EQ(s.ShapeBox(), QRect(0, 0, 100, 40));
    QPen thick(Qt::black, 4);
    s.SetPen(thick);
    EXPECT_EQ(s.ShapeBox(), QRect(2, 2, 97, 37));
}

} // namespace
