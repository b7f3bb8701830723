// The pattern library's thumbnail grid: places, numbers, zoom, selection and
// deletion by the mouse, and the library file read back into thumbnails.
#include "style/PatternLibraryForm.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Where a thumbnail's panel lies in the box.
QRect PanelIn(TPatternLibraryForm& box, int i) {
    // Drives the thumbnail box with real mouse events and compares panel positions, captions and
    // the library behind them. Positions are mapped into the box's own coordinates, so panels can
    // be compared with each other whatever widgets lie between. The box has to be shown and its
    // events processed before positions are read, and again after a deletion, since the layout is
    // brought up to date there.
    return QRect(box.Panel(i)->mapTo(&box, QPoint(0, 0)), box.Panel(i)->size());
}

TEST(PatternLibraryForm, ThumbnailsSitInThreeColumnsAndRenumberAfterADelete) {
    TPatternLibraryForm box(nullptr);
    // The colours 1 to 4 serve as marks: once the first thumbnail is deleted, colour 2 must be
    // found at index 0.
    for (int c = 1; c <= 4; ++c) box.AddColorPattern(c);
    box.show();
    QApplication::processEvents();
    // Three across, the fourth under the first; the caption above its panel, the panel holding the picture box.
    EXPECT_EQ(PanelIn(box, 3).left(), PanelIn(box, 0).left());
    EXPECT_GT(PanelIn(box, 3).top(), PanelIn(box, 0).bottom());
    EXPECT_GT(PanelIn(box, 1).left(), PanelIn(box, 0).right());
    EXPECT_GT(PanelIn(box, 2).left(), PanelIn(box, 1).right());
    EXPECT_EQ(PanelIn(box, 2).top(), PanelIn(box, 0).top());
    EXPECT_GE(box.Panel(0)->width(), 66);
    EXPECT_GE(box.Panel(0)->height(), 81);
    EXPECT_LT(box.NumberLabel(3)->mapTo(&box, QPoint(0, 0)).y(), PanelIn(box, 3).top());
    EXPECT_EQ(box.NumberLabel(3)->text(), QStringLiteral("No.4"));
    const QRect first = PanelIn(box, 0);

    // A double click on the picture deletes its thumbnail, taking the count from 4 to 3.
    QTest::mouseDClick(box.Image(0), Qt::LeftButton);
    ASSERT_EQ(box.Library().Count(), 3);
    QApplication::processEvents();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box.NumberLabel(i)->text(), QStringLiteral("No.%1").arg(i + 1));
    EXPECT_EQ(PanelIn(box, 0), first) << "the second thumbnail moved into the first place";
    EXPECT_EQ(box.Library().Item(0).Color, 2);
    QTest::mouseClick(box.Panel(1), Qt::LeftButton);
    EXPECT_EQ(box.Library().SelectedIndex(), 1);
    EXPECT_EQ(box.Panel(1)->palette().color(QPalette::Window), QColor(Qt::black));
}

TEST(PatternLibraryForm, PicturesAreZoomedIntoTheBoxAndCaptionedBySize) {
    testsupport::TScratchDir scratch;
    const QString png = scratch.file(QStringLiteral("p.png"));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(qRgb(1, 2, 3));
    ASSERT_TRUE(picture.save(png));
    TPatternLibraryForm box(nullptr);
    ASSERT_TRUE(box.AddPatternFromFile(png));
    // The width decides: 66 / 400 = 0.165, and 300 * 0.165 = 49.5, rounded to 50.
    EXPECT_EQ(box.Image(0)->sizeHint(), QSize(66, 50));
    EXPECT_EQ(box.SizeLabel(0)->text(), QStringLiteral("400 X 300"));
    EXPECT_TRUE(box.Library().Changed());
    EXPECT_FALSE(box.AddPatternFromFile(scratch.file(QStringLiteral("missing.png"))));
    // With 2 as the last argument, 160 / 160 and 320 / 160 are multiplied by 2.5, giving 2.5 and
    // 5; with 1 the quotients stand as they are, so 80 / 160 gives 0.5.
    EXPECT_EQ(TPatternLibraryForm::SizeCaption(160, 320, 160, 2), QStringLiteral("2.5 X 5"));
    EXPECT_EQ(TPatternLibraryForm::SizeCaption(160, 80, 160, 1), QStringLiteral("1 X 0.5"));

    const QString cpl = scratch.file(QStringLiteral("PatternLibrary.cpl"));
    box.AddColorPattern(0x0000FF);
    ASSERT_TRUE(box.SaveLibraryFile(cpl));
    TPatternLibraryForm again(nullptr);
    ASSERT_TRUE(again.LoadLibraryFile(cpl));
    // One picture and one colour were saved, so both kinds make the trip through the file; the
    // count is asserted because the next lines index into the box.
    ASSERT_EQ(again.Library().Count(), 2);
    EXPECT_EQ(again.Image(0)->sizeHint(), QSize(66, 50));
    EXPECT_EQ(again.NumberLabel(1)->text(), QStringLiteral("No.2"));
}

} // namespace
