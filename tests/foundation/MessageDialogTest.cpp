/*
 * Checks the message box at three levels: built directly and laid out without being shown, asked
 * for through a presenter that returns prepared answers, and run for real by a presenter that
 * calls the request's own box. The buttons come as one string parted by '|' and are numbered from
 * 1; a result of 0 means that none was chosen. While a box is running, the global MessageDialog
 * points to it, and it is null again once ShowMessageDialog has returned.
 */
#include "foundation/MessageDialog.h"
#include "platform/MessagePresenter.h"

#include <cstdlib>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The box laid out as shown: its message and each button as placed in it.
QRect Placed(const QWidget& box, const QWidget* w) { return QRect(w->mapTo(&box, QPoint(0, 0)), w->size()); }

TEST(MessageDialog, FourEqualButtonsWidenTheShortBox) {
    // The empty caption is replaced by a standard title, and the default button is given by its
    // name, without the '&'.
    TMessageDialog box("Overwrite?", "", "&Yes|&All|&No|Cancel", "No");
    EXPECT_EQ(box.windowTitle(), "Message Box Dialog");
    ASSERT_EQ(box.ButtonCount(), 4);
    EXPECT_EQ(box.ButtonNames(), (QStringList{"Yes", "All", "No", "Cancel"}));
    // The box is never shown, so its layout has to be worked out by hand before positions can be
    // compared.
    box.layout()->activate();
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("lbMessage"));
    ASSERT_NE(label, nullptr);
    const int w = box.Button(1)->width();
    for (int k = 1; k <= 4; ++k) {
        const QRect placed = Placed(box, box.Button(k));
        EXPECT_EQ(placed.width(), w);
        EXPECT_GE(placed.width(), box.Button(k)->sizeHint().width());  // its caption whole
        EXPECT_EQ(placed.y(), Placed(box, box.Button(1)).y());       // one row...
        EXPECT_GT(placed.top(), Placed(box, label).bottom());          // ...under the message
        EXPECT_TRUE(box.rect().contains(placed));
        if (k > 1) {
            EXPECT_GT(placed.left(), Placed(box, box.Button(k - 1)).right());  // in order, apart
        }
    }
    // The buttons are wider than the message: they set the box's width, margins alike.
    const int left = Placed(box, box.Button(1)).left();
    // QRect::right() is the last pixel inside the button, hence the extra 1. In a box 400 wide
    // whose last button ends at pixel 389, the margin is 10.
    const int right = box.width() - 1 - Placed(box, box.Button(4)).right();
    EXPECT_LT(left, w);
    // One pixel of difference is allowed, since an odd remainder cannot be split evenly.
    EXPECT_LE(std::abs(left - right), 1);
    EXPECT_EQ(box.FocusButton(), box.Button(3));
}

TEST(MessageDialog, LongMessageCentresTheButtons) {
    // Long enough to be wider than two buttons, so that now the message sets the width of the box.
    const QString message(200, u'W');
    TMessageDialog box(message, "Caption", "OK|Cancel", "");
    box.layout()->activate();
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("lbMessage"));
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(message));
    EXPECT_TRUE(box.rect().contains(Placed(box, label)));
    const int left = Placed(box, box.Button(1)).left();
    const int right = box.width() - 1 - Placed(box, box.Button(2)).right();
    ASSERT_GT(left, box.Button(1)->width());  // the message is wider than the buttons
    EXPECT_LE(std::abs(left - right), 1);
    // With no default named, no button is picked out for the focus.
    EXPECT_EQ(box.FocusButton(), nullptr);
}

TEST(MessageDialog, ButtonListPieces) {
    // An empty piece between two bars makes no button, so Cancel is number 2, not 3.
    EXPECT_EQ(TMessageDialog::SplitButtons("OK||Cancel"), (QStringList{"OK", "Cancel"}));
    EXPECT_EQ(TMessageDialog::SplitButtons("OK|C"), (QStringList{"OK", "C"}));
    // The '&' is dropped, and each character that is not fit for a name turns into one underscore:
    // the colon and the space after it give two, "*?<>" gives four.
    EXPECT_EQ(TMessageDialog::ButtonName("&Save as: a/b*?<>"), "Save_as__a_b____");
    // Both captions come down to the name Yes, so the second gets its position added to stay
    // distinct.
    TMessageDialog duplicate("m", "", "&Yes|Yes", "");
    EXPECT_EQ(duplicate.ButtonNames(), (QStringList{"Yes", "Yes2"}));
    // Even an empty list gives one button, so the box can be answered.
    TMessageDialog empty("m", "", "", "");
    EXPECT_EQ(empty.ButtonCount(), 1);
}

TEST(MessageDialog, ResultsThroughThePresenter) {
    platform::TRecordingPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    // Used up one for each call: a valid button, a box closed without a choice, and a number
    // beyond the two buttons of the third call.
    presenter.answers = {4, 0, 99};
    EXPECT_EQ(ShowMessageDialog("Overwrite?", "Folder", "&Yes|&All|&No|Cancel", "No"), 4);
    ASSERT_EQ(presenter.requests.size(), 1u);
    const platform::TMessageRequest& r = presenter.requests[0];
    EXPECT_EQ(r.caption, "Folder");
    EXPECT_EQ(r.text, "Overwrite?");
    EXPECT_EQ(r.customButtons, (QStringList{"&Yes", "&All", "&No", "Cancel"}));
    // The name "No" reaches the presenter as its number, counted from 1.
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
    // The box's own Result() and QDialog's result() must agree.
    EXPECT_EQ(box.result(), 2);
}

// A presenter standing for a real display: it shows the program's own box.
class TOwnBoxPresenter : public platform::TMessagePresenter {
public:
    // With no box to run this gives -1, which is not the number of any button.
    int Present(const platform::TMessageRequest& request) override { return request.ownBox ? request.ownBox() : -1; }
};

TEST(MessageDialog, OnADisplayTheOwnBoxAnswers) {
    TOwnBoxPresenter presenter;
    platform::TScopedPresenter scope(&presenter);
    // Queued before the call, because ShowMessageDialog does not return until the box has ended.
    // The timer fires in the box's own event loop, when MessageDialog already points to it.
    QTimer::singleShot(0, [] { MessageDialog->Button(2)->click(); });
    EXPECT_EQ(ShowMessageDialog("Overwrite?", "", "&Yes|&All|&No|Cancel", "No"), 2);
    // Closing the window instead of clicking gives 0, the same result as the recorded answer for a
    // closed box.
    QTimer::singleShot(0, [] { MessageDialog->close(); });
    EXPECT_EQ(ShowMessageDialog("Overwrite?", "", "&Yes|&All|&No|Cancel", "No"), 0);
    EXPECT_EQ(MessageDialog, nullptr);
}

} // namespace
