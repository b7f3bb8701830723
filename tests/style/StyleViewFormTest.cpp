// The style view window's five layouts and its closing.
#include "style/StyleViewForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>

TEST(StyleViewForm, EachKindShowsItsPanelAtItsSize) {
    struct Case { int kind; bool firstPanel; QSize client; };
    const Case cases[] = {
        {0, true, {1025, 721}}, {2, true, {1025, 721}}, {1, false, {316, 865}}, {3, false, {316, 865}},
        {4, false, {632, 865}},
    };
    for (const Case& c : cases) {
        TStyleViewForm form;
        form.show();
        form.SetViewType(c.kind);
        EXPECT_EQ(form.Panel1->isVisible(), c.firstPanel) << c.kind;
        EXPECT_EQ(form.Panel2->isVisible(), !c.firstPanel) << c.kind;
        EXPECT_EQ(form.size(), c.client) << c.kind;
        EXPECT_EQ(form.maximumSize(), c.client) << c.kind;
    }
}

TEST(StyleViewForm, AnUnknownKindOnlyCentresTheWindow) {
    TStyleViewForm form;
    form.show();
    form.SetViewType(4);
    for (int kind : {5, -1}) {
        form.SetViewType(kind);
        EXPECT_EQ(form.size(), QSize(632, 865));
        EXPECT_EQ(form.ViewType(), kind);
    }
}

TEST(StyleViewForm, AnyKeyOrAClickOnAnImageClosesIt) {
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_A)}) {
        TStyleViewForm form;
        form.show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&form, &press);
        EXPECT_FALSE(form.isVisible()) << key;
    }
    TStyleViewForm form;
    form.show();
    form.SetViewType(4);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(form.Image(6), &release);
    EXPECT_FALSE(form.isVisible());
}
