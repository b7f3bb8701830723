#include "foundation/MessageDialog.h"
#include "platform/MessagePresenter.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MessageDialog, FourEqualButtonsWidenTheShortBox) {
    TMessageDialog box("Overwrite?", "", "&Yes|&All|&No|Cancel", "No");
    EXPECT_EQ(box.windowTitle(), "Message Box Dialog");
    ASSERT_EQ(box.ButtonCount(), 4);
    EXPECT_EQ(box.ButtonNames(), (QStringList{"Yes", "All", "No", "Cancel"}));
    const int w = box.Button(1)->width();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(box.Button(k)->width(), w);
        EXPECT_EQ(box.Button(k)->height(), 23);
        EXPECT_EQ(box.Button(k)->x(), 8 + (k - 1) * (w + 8));
    }
    EXPECT_EQ(box.width(), 8 + 4 * (w + 8));
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("lbMessage"));
    ASSERT_NE(label, nullptr);
    const int top = label->y() + label->height() + 30;
    EXPECT_EQ(box.Button(1)->y(), top);
    EXPECT_EQ(box.height(), top + 23 + 8);
    EXPECT_EQ(box.FocusButton(), box.Button(3));
}

TEST(MessageDialog, LongMessageCentresTheButtons) {
    const QString message(200, u'W');
    TMessageDialog box(message, "Caption", "OK|Cancel", "");
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("lbMessage"));
    const int labelWidth = label->x() + label->width() + 8;
    const int w = box.Button(1)->width();
    const int buttonsWidth = 8 + 2 * (w + 8);
    ASSERT_GT(labelWidth, buttonsWidth);
    EXPECT_EQ(box.width(), labelWidth);
    EXPECT_EQ(box.Button(1)->x(), (labelWidth - buttonsWidth) / 2 + 8);
    EXPECT_EQ(box.FocusButton(), nullptr);
}

TEST(MessageDialog, ButtonListPieces) {
    EXPECT_EQ(TMessageDialog::SplitButtons("OK||Cancel"), (QStringList{"OK", "Cancel"}));
    EXPECT_EQ(TMessageDialog::SplitButtons("OK|C"), (QStringList{"OK", "C"}));
    EXPECT_EQ(TMessageDialog::ButtonName("&Save as: a/b*?<>"), "Save_as__a_b____");
    TMessageDialog duplicate("m", "", "&Yes|Yes", "");
    EXPECT_EQ(duplicate.ButtonNames(), (QStringList{"Yes", "Yes2"}));
    TMessageDialog empty("m", "", "", "");
    EXPECT_EQ(empty.ButtonCount(), 1);
}

TEST(MessageDialog, ResultsThroughThePresenter) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    presenter.answers = {4, 0, 99};
    EXPECT_EQ(ShowMessageDialog("Overwrite?", "Folder", "&Yes|&All|&No|Cancel", "No"), 4);
    ASSERT_EQ(presenter.requests.size(), 1u);
    const platform::TMessageRequest& r = presenter.requests[0];
    EXPECT_EQ(r.caption, "Folder");
    EXPECT_EQ(r.text, "Overwrite?");
    EXPECT_EQ(r.customButtons, (QStringList{"&Yes", "&All", "&No", "Cancel"}));
    EXPECT_EQ(r.defaultResult, 3);
    EXPECT_EQ(ShowMessageDialog("m", "", "OK||Cancel", ""), 0);  // closed without a button
    EXPECT_EQ(ShowMessageDialog("m", "", "OK|Cancel", ""), 0);   // nothing outside the buttons
    EXPECT_EQ(presenter.requests[1].customButtons.size(), 2);
    EXPECT_EQ(MessageDialog, nullptr);
}

TEST(MessageDialog, ClickingAButtonEndsWithItsNumber) {
    TMessageDialog box("m", "", "A|B|C", "");
    box.Button(2)->click();
    EXPECT_EQ(box.Result(), 2);
    EXPECT_EQ(box.result(), 2);
}

// A presenter standing for a real display: it shows the program's own box.
class TOwnBoxPresenter : public platform::TMessagePresenter {
public:
    int Present(const platform::TMessageRequest& request) override { return request.ownBox ? request.ownBox() : -1; }
};

TEST(MessageDialog, OnADisplayTheOwnBoxAnswers) {
    TOwnBoxPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    QTimer::singleShot(0, [] { MessageDialog->Button(2)->click(); });
    EXPECT_EQ(ShowMessageDialog("Overwrite?", "", "&Yes|&All|&No|Cancel", "No"), 2);
    QTimer::singleShot(0, [] { MessageDialog->close(); });
    EXPECT_EQ(ShowMessageDialog("Overwrite?", "", "&Yes|&All|&No|Cancel", "No"), 0);
    EXPECT_EQ(MessageDialog, nullptr);
}

} // namespace
