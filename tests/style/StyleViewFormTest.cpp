// The style view window's five layouts and its closing.
#include "style/StyleViewForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <array>
#include <gtest/gtest.h>

// Each kind shows its panel and pictures, the window sized by them and whole
// on its screen with its frame.
TEST(StyleViewForm, EachKindShowsItsPicturesAndFitsALaptopScreen) {
    // images[0] stands for Image(1) and images[5] for Image(6); firstPanel false expects Panel2 in
    // the place of Panel1.
    struct Case { int kind; bool firstPanel; std::array<bool, 6> images; };
    const Case cases[] = {
        {0, true, {true, true, false, false, false, false}},
        {2, true, {true, true, false, false, false, false}},
        {1, false, {false, false, true, false, true, false}},
        {3, false, {false, false, true, false, true, false}},
        {4, false, {false, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        TStyleViewForm form;
        form.show();
        form.SetViewType(c.kind);
        EXPECT_EQ(form.Panel1->isVisible(), c.firstPanel) << c.kind;
        EXPECT_EQ(form.Panel2->isVisible(), !c.firstPanel) << c.kind;
        QRect shown;
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(form.Image(i)->isVisible(), c.images[std::size_t(i - 1)]) << c.kind << " image " << i;
            // mapTo() brings each picture into the form's coordinates before they are joined,
            // since a picture inside a panel has a position relative to that panel. Hidden
            // pictures are left out, and joining to the null QRect gives the first picture's own
            // rectangle.
            if (form.Image(i)->isVisible()) shown |= QRect(form.Image(i)->mapTo(&form, QPoint(0, 0)), form.Image(i)->size());
        }
        EXPECT_TRUE(form.rect().contains(shown)) << c.kind;
        EXPECT_TRUE(form.screen()->availableGeometry().contains(form.frameGeometry()))
            << c.kind << ": the pictures shrink to leave the window whole on its screen";
    }
}

TEST(StyleViewForm, AnUnknownKindOnlyCentresTheWindow) {
    TStyleViewForm form;
    form.show();
    // Kind 4 gives the window a size to compare with; 5 and -1 lie just outside the kinds 0 to 4.
    form.SetViewType(4);
    const QSize four = form.size();
    for (int kind : {5, -1}) {
        form.SetViewType(kind);
        EXPECT_EQ(form.size(), four);
        EXPECT_EQ(form.ViewType(), kind);
    }
}

TEST(StyleViewForm, AnyKeyOrAClickOnAnImageClosesIt) {
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_A)}) {
        TStyleViewForm form;
        form.show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent() delivers at once and does not take the event over, so it can live on the
        // stack and the result be read on the next line.
        QApplication::sendEvent(&form, &press);
        EXPECT_FALSE(form.isVisible()) << key;
    }
    TStyleViewForm form;
    form.show();
    form.SetViewType(4);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The release goes to the picture itself, with no press before it; kind 4 is set first because
    // it shows Image(6).
    QApplication::sendEvent(form.Image(6), &release);
    EXPECT_FALSE(form.isVisible());
}
