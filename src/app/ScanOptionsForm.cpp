/*
 * Turns the option list a scanner reports into a dialog and writes the user's changes back. Build
 * copies the options into options_ and files each control in controls_ under its option's index;
 * ControlValue and SetControlValue work through that map. Apply compares the controls with the
 * copy taken at construction and sends the differences to the device.
 */
#include "app/ScanOptionsForm.h"

#include "platform/MessagePresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {
// Label text only: 3.14159 shows as 3.14 when fixed, 299.6 as 300 otherwise, while the list entry
// keeps the exact number as its data.
QString Number(double value, bool fixed) { return fixed ? QString::number(value, 'f', 2) : QString::number(qRound64(value)); }
} // namespace

TScanOptionsForm::TScanOptionsForm(TSaneDevice& device, QWidget* parent) : QDialog(parent), device_(device) {
    setObjectName(QStringLiteral("ScanOptionsForm"));
    setWindowTitle(tr("Scanner Settings"));
    auto* root = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    auto* page = new QWidget(scroll);
    form_ = new QFormLayout(page);
    scroll->setWidget(page);
    root->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK closes the dialog only once Apply has succeeded; on an error the message is shown and the
    // dialog stays open for another try.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        QString error;
        if (Apply(&error))
            accept();
        else
            platform::MessageDlg(error, platform::mtError, platform::mbOKOnly);
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
    Build();
    resize(380, 420);
}

void TScanOptionsForm::Build() {
    options_ = device_.Options();
    for (const TSaneOption& o : options_) {
        if (o.kind == TSaneOption::Group) {
            // The label reads its text as markup, so an angle bracket or ampersand in a title has
            // to be escaped.
            auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(o.title.toHtmlEscaped()));
            form_->addRow(heading);
            continue;
        }
        // Buttons and options the device does not offer now have no control.
        if (o.kind == TSaneOption::Button || !o.active || !o.value.isValid())
            continue;
        const bool fixed = o.kind == TSaneOption::Fixed;
        QWidget* control = nullptr;
        if (o.kind == TSaneOption::Bool) {
            auto* box = new QCheckBox;
            box->setChecked(o.value.toBool());
            control = box;
        } else if (o.kind == TSaneOption::String && !o.strings.isEmpty()) {
            auto* list = new QComboBox;
            list->addItems(o.strings);
            list->setCurrentText(o.value.toString());
            control = list;
        } else if (o.kind == TSaneOption::String) {
            control = new QLineEdit(o.value.toString());
        } else if (!o.words.empty()) {
            auto* list = new QComboBox;
            for (double w : o.words)
                list->addItem(Number(w, fixed), w);
            // findData gives -1 for a value not among the words; the first entry is then selected
            // rather than none.
            list->setCurrentIndex(std::max(0, list->findData(o.value.toDouble())));
            control = list;
        } else if (fixed) {
            auto* spin = new QDoubleSpinBox;
            spin->setDecimals(2);
            // Range before value: a spin box pulls its value into the range it has at that moment,
            // and under Qt's default upper limit of 99.99 a value of 300 would become 99.99.
            spin->setRange(o.hasRange ? o.min : -32768.0, o.hasRange ? o.max : 32767.0);
            if (o.hasRange && o.step > 0)
                spin->setSingleStep(o.step);
            spin->setValue(o.value.toDouble());
            spin->setSuffix(o.unit.isEmpty() ? QString() : QStringLiteral(" ") + o.unit);
            control = spin;
        } else {
            auto* spin = new QSpinBox;
            spin->setRange(o.hasRange ? int(o.min) : -2147483647, o.hasRange ? int(o.max) : 2147483647);
            if (o.hasRange && o.step > 0)
                spin->setSingleStep(int(o.step));
            spin->setValue(o.value.toInt());
            // The suffix is display only; value() returns the bare number to Apply.
            spin->setSuffix(o.unit.isEmpty() ? QString() : QStringLiteral(" ") + o.unit);
            control = spin;
        }
        control->setObjectName(o.name);
        control->setToolTip(o.description);
        control->setEnabled(o.settable);
        form_->addRow(o.title, control);
        // Keyed by the device's index, since headings and skipped options make row numbers differ
        // from it. The form owns the control; the map only points to it.
        controls_[o.index] = control;
    }
}

QVariant TScanOptionsForm::ControlValue(int index) const {
    const auto it = controls_.find(index);
    if (it == controls_.end())
        return {};
    QWidget* w = it->second;
    if (auto* box = qobject_cast<QCheckBox*>(w))
        return box->isChecked();
    // Number lists carry their value as item data; text lists have none, so their shown text is
    // the value.
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->currentData().isValid() ? list->currentData() : QVariant(list->currentText());
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(w))
        return spin->value();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return spin->value();
    return {};
}

void TScanOptionsForm::SetControlValue(int index, const QVariant& value) {
    const auto it = controls_.find(index);
    if (it == controls_.end())
        return;
    QWidget* w = it->second;
    if (auto* box = qobject_cast<QCheckBox*>(w))
        box->setChecked(value.toBool());
    else if (auto* list = qobject_cast<QComboBox*>(w)) {
        // Data first for number lists, then text; when neither matches, index -1 leaves nothing
        // selected.
        const int data = list->findData(value);
        list->setCurrentIndex(data >= 0 ? data : list->findText(value.toString()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(value.toString());
    else if (auto* spin = qobject_cast<QDoubleSpinBox*>(w))
        spin->setValue(value.toDouble());
    else if (auto* spin = qobject_cast<QSpinBox*>(w))
        spin->setValue(value.toInt());
}

bool TScanOptionsForm::Apply(QString* error) {
    // In the device's order: a mode set first decides which later options apply.
    for (const TSaneOption& o : options_) {
        const QVariant now = ControlValue(o.index);
        if (!now.isValid() || !o.settable)
            continue;
        // Fixed values are compared with a tolerance to absorb rounding, the rest as text: a
        // listed 300.0 and the device's integer 300 both read 300 and count as the same.
        const bool same = o.kind == TSaneOption::Fixed ? std::abs(now.toDouble() - o.value.toDouble()) < 1e-6
                                                       : now.toString() == o.value.toString();
        if (same)
            continue;
        // Stops at the first refusal. Values already set stay set, and another OK sends them again
        // while they differ from options_, which keeps the old ones.
        if (!device_.SetOption(o.index, now, error))
            return false;
    }
    return true;
}
