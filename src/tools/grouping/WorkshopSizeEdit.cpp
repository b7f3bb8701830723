#include "tools/grouping/WorkshopSizeEdit.h"

#include <QEvent>
#include <QLineEdit>

TWorkshopSizeEdit::TWorkshopSizeEdit(QWidget* parent, const char* name, const settings::TIntRange& range)
    : QSpinBox(parent), range_(range)
{
    setObjectName(QLatin1String(name));
    setRange(range.low, range.high);
    setValue(range.fallback);
    lineEdit()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { TextEdited(text); });
}

// Every text may be typed; TextEdited puts what the field keeps in its place.
QValidator::State TWorkshopSizeEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

int TWorkshopSizeEdit::valueFromText(const QString& text) const
{
    return settings::TypedWithin(text, range_).value_or(value());
}

void TWorkshopSizeEdit::TextEdited(const QString& text)
{
    const std::optional<int> kept = settings::TypedWithin(text, range_);
    if (!kept) return;
    setValue(*kept);
    // The value may not have changed (the default typed over by letters): the text is set anyway.
    if (lineEdit()->text() != QString::number(*kept)) lineEdit()->setText(QString::number(*kept));
}

bool TWorkshopSizeEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease) {
        setFocus(Qt::MouseFocusReason);
        selectAll();
    }
    return QSpinBox::eventFilter(watched, event);
}
