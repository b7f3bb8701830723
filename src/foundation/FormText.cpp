/*
 * Gives a form the default font, and makes a click in a control select its whole text through an
 * event filter owned by that control.
 */
#include "foundation/FormText.h"

#include "foundation/core/Fonts.h"

#include <QFont>
#include <QWidget>

void ApplyDefaultFont(QWidget* form) {
    if (!form)
        return;
    QFont font = form->font();
    // Starts from the form's own font, so whatever SetDefaultFont leaves alone is kept.
    SetDefaultFont(font);
    form->setFont(font);
}

#include "foundation/TextUtils.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace {

class TSelectAllFilter : public QObject {
public:
    TSelectAllFilter(QWidget* control, QObject* parent) : QObject(parent), control_(control) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            // After the click's own caret placement.
            QPointer<QWidget> control = control_;
            QTimer::singleShot(0, this, [control] {
                if (control)
                    FocusAndSelectAll(control);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The control to focus, not always the watched object: the filter may also sit on its inner
    // edit.
    QWidget* control_;
};

} // namespace

void SelectAllOnClick(QWidget* control) {
    if (!control)
        return;
    auto* filter = new TSelectAllFilter(control, control);
    control->installEventFilter(filter);
    // Spin boxes take their clicks in an inner line edit.
    if (auto* inner = control->findChild<QLineEdit*>())
        inner->installEventFilter(filter);
}
