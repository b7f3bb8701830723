/*
 * Builds splash windows over scratch folders, with and without a picture file, and checks size,
 * flags, mask and fallback text. The picture has to be saved before the window is constructed,
 * since the constructor's result is examined at once and the window is never shown.
 */
#include "foundation/SplashForm.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <gtest/gtest.h>

namespace {

TEST(Splash, PictureSizesTheCaptionlessWindow) {
    testsupport::TScratchDir root;
    QDir(root.path()).mkpath("Bin/drapesmith");
    QImage picture(600, 300, QImage::Format_RGB32);
    picture.fill(qRgb(217, 217, 217));
    // Dark artwork of 400 by 100 pixels in a grey field; (10, 10) falls in the field and (300,
    // 150) in the artwork.
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 500; ++x)
            picture.setPixel(x, y, qRgb(20, 40, 60));
    ASSERT_TRUE(picture.save(root.file("Bin/drapesmith/splash.bmp"), "BMP"));
    Tsplash splash(root.path(), root.file("Bin"));
    EXPECT_FALSE(splash.imgSplash->pixmap().isNull());
    EXPECT_EQ(splash.size(), QSize(600, 300));
    // A window that is not shown has had no layout pass, so the label's geometry is settled by
    // hand first.
    splash.layout()->activate();
    EXPECT_EQ(splash.imgSplash->geometry(), splash.rect());  // the picture fills the window
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    // The background colour around the artwork is see-through.
    EXPECT_FALSE(splash.mask().contains(QPoint(10, 10)));
    EXPECT_TRUE(splash.mask().contains(QPoint(300, 150)));
}

TEST(Splash, MissingPictureOrRootGivesAPlainWindow) {
    testsupport::TScratchDir root;
    Tsplash plain(root.path(), root.file("Bin"));
    EXPECT_TRUE(plain.imgSplash->pixmap().isNull());
    EXPECT_EQ(plain.size(), QSize(Tsplash::DesignWidth, Tsplash::DesignHeight));
    EXPECT_FALSE(plain.imgSplash->text().isEmpty());
    // With a root folder that does not exist even the fallback text is left out, unlike the
    // existing but empty root above.
    Tsplash blank(root.file("missing"), root.file("missing/Bin"));
    EXPECT_TRUE(blank.imgSplash->pixmap().isNull());
    EXPECT_TRUE(blank.imgSplash->text().isEmpty());
}

} // namespace
