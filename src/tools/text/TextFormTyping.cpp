// Keys typed at the design while the text tool is current, taken into the
// text box, and the window's hint: what the next click does and, while the
// baseline is being set, which way it points.
#include "tools/text/TextForm.h"

#include "foundation/TextUtils.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

// Hands the program's key events to the text tool before the hot keys see them.
class TDesignTypingFilter : public QObject {
public:
    explicit TDesignTypingFilter(TTextForm& form) : form_(form) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return form_.TypingAtDesign(watched, event); }

private:
    TTextForm& form_;
};

// The placement's arrow head: two strokes back from the end, each this long
// (image pixels) and this far off the line (radians).
constexpr double kArrowLength = 10.0;
constexpr double kArrowSpread = 0.45;

} // namespace

bool TTextForm::TakesForTheBox(const QKeyEvent& key) const {
    const Qt::KeyboardModifiers mods = key.modifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key.key() == Qt::Key_Backspace)
        return true;
    // The caret keys and Delete move in the text once it is placed.
    static const int caretKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Delete};
    if (Placed && std::find(std::begin(caretKeys), std::end(caretKeys), key.key()) != std::end(caretKeys))
        return true;
    return !key.text().isEmpty() && key.text()[0].isPrint();
}

bool TTextForm::TypingAtDesign(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    TMainImageForm* w = Window();
    // Before the first click the keys stay the design's (its hot keys among them).
    if (!w || !watched->isWidgetType() || SizeType != stNormal || (PlaceStep != 1 && !Placed) || !Edit->isEnabled() ||
        QApplication::activeModalWidget())
        return false;
    // Each key once, where it is delivered: at the design's window, not in a box of its own.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? watched != focus : watched != QApplication::activeWindow())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != w->window() || AcceptsTextInput(focus))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!TakesForTheBox(*key))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as a key press below, not as a hot key.
        event->accept();
        return true;
    }
    // After the first click the baseline points where the pointer shows it.
    if (PlaceStep == 1) {
        NormalSecondClick(EndPoint.x(), EndPoint.y());
        IsPosition();
        DrawLocate();
        Cursor.Visible = Placed;
    }
    QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count());
    QCoreApplication::sendEvent(Edit, &copy);
    return true;
}

void TTextForm::DrawDirection(TMainImageForm& w) {
    const double dx = EndPoint.x() - StartPoint.x(), dy = EndPoint.y() - StartPoint.y();
    if (std::hypot(dx, dy) < 2 * kArrowLength) {
        w.SetFeedbackLines(StartPoint, EndPoint, 1);
        return;
    }
    const double back = std::atan2(-dy, -dx);
    w.SetFeedbackLines(StartPoint, EndPoint, 3);
    for (const double side : {-kArrowSpread, kArrowSpread}) {
        const QPoint tip(EndPoint.x() + int(std::lround(kArrowLength * std::cos(back + side))),
                         EndPoint.y() + int(std::lround(kArrowLength * std::sin(back + side))));
        w.SetFeedbackLines(EndPoint, tip, 3);
    }
}

void TTextForm::TakeTypingAtDesign() { typing_ = std::make_unique<TDesignTypingFilter>(*this); }

void TTextForm::ShowHint() {
    QString hint;
    if (SizeType != stNormal)
        hint = T(31, "Type the text, then click the path it follows on the design.");
    else if (Placed)
        hint = T(30, "Type the text: it runs along the arrow. O.K keeps it.");
    else if (PlaceStep == 1 && Shape == tsCircle)
        hint = T(32, "Click the circle's centre.");
    else if (PlaceStep == 1)
        // The angle counter-clockwise from the right: 180 runs the text upside down to the left.
        hint = T(29, "Click where the text runs to (now %1\u00B0), or type.")
                   .arg(int(std::lround(BaselineAngle(StartPoint, EndPoint) * 180.0 / kPi)) % 360);
    else
        hint = T(28, "Click the design where the text begins.");
    HintLabel->setText(hint);
}
