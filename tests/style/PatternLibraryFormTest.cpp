// The pattern library's thumbnail grid: places, numbers, zoom, selection and
// deletion by the mouse, and the library file read back into thumbnails.
#include "style/PatternLibraryForm.h"
#include "support/TestSupport.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(PatternLibraryForm, ThumbnailsSitInThreeColumnsAndRenumberAfterADelete) {
    TPatternLibraryForm box(nullptr);
    for (int c = 1; c <= 4; ++c) box.AddColorPattern(c);
    EXPECT_EQ(box.Panel(3)->geometry(), QRect(7, 144, 74, 89));
    EXPECT_EQ(box.NumberLabel(3)->geometry().topLeft(), QPoint(3, 129));
    EXPECT_EQ(box.NumberLabel(3)->text(), QStringLiteral("No.4"));
    EXPECT_EQ(box.Panel(2)->geometry().left(), 163);
    EXPECT_EQ(box.NumberLabel(2)->geometry().left(), 161);

    box.show();
    QTest::mouseDClick(box.Image(0), Qt::LeftButton);
    ASSERT_EQ(box.Library().Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(box.NumberLabel(i)->text(), QStringLiteral("No.%1").arg(i + 1));
    EXPECT_EQ(box.Panel(0)->geometry().left(), 7);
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
    EXPECT_EQ(box.Image(0)->size(), QSize(66, 50));
    EXPECT_EQ(box.SizeLabel(0)->text(), QStringLiteral("400 X 300"));
    EXPECT_TRUE(box.Library().Changed());
    EXPECT_FALSE(box.AddPatternFromFile(scratch.file(QStringLiteral("missing.png"))));
    EXPECT_EQ(TPatternLibraryForm::SizeCaption(160, 320, 160, 2), QStringLiteral("2.5 X 5"));
    EXPECT_EQ(TPatternLibraryForm::SizeCaption(160, 80, 160, 1), QStringLiteral("1 X 0.5"));

    const QString cpl = scratch.file(QStringLiteral("PatternLibrary.cpl"));
    box.AddColorPattern(0x0000FF);
    ASSERT_TRUE(box.SaveLibraryFile(cpl));
    TPatternLibraryForm again(nullptr);
    ASSERT_TRUE(again.LoadLibraryFile(cpl));
    ASSERT_EQ(again.Library().Count(), 2);
    EXPECT_EQ(again.Image(0)->size(), QSize(66, 50));
    EXPECT_EQ(again.NumberLabel(1)->text(), QStringLiteral("No.2"));
}

} // namespace
