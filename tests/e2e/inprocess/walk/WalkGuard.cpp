#include "walk/WalkGuard.h"

#include "Harness.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace walk {

namespace {

bool Usable(const QWidget* w) { return w->isVisibleTo(w->window()) && w->isEnabled(); }

// Values are drawn mostly from the low end of a wide range (a filter's
// radius of hundreds would hold a walk for minutes on the large design),
// now and then the range's top or any value of it: the far end of a range
// is where a size overflows or a table runs out.
constexpr int kWidestDraw = 30;

int Draw(std::mt19937& random, int low, int high) {
    if (high <= low) return low;
    const int roll = std::uniform_int_distribution<int>(0, 9)(random);
    if (roll == 0) return high;
    if (roll == 1) return std::uniform_int_distribution<int>(low, high)(random);
    return std::uniform_int_distribution<int>(low, std::min(high, low + kWidestDraw))(random);
}

// The dialog's OK: its button box's accepting button, else a push button
// saying OK or named so, else its default button; null when it has none.
QAbstractButton* OkOf(QWidget* dialog) {
    for (auto* box : dialog->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole && Usable(b)) return b;
    QPushButton* fallback = nullptr;
    for (auto* b : dialog->findChildren<QPushButton*>()) {
        if (!Usable(b)) continue;
        const QString text = e2e::PlainText(b->text());
        if (text.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0 ||
            b->objectName().contains(QLatin1String("OK"), Qt::CaseInsensitive))
            return b;
        if (b->isDefault() && !fallback) fallback = b;
    }
    return fallback;
}

} // namespace

TDialogGuard::TDialogGuard(bool menus, std::uint32_t accept)
    : before_(QApplication::activeModalWidget()), menus_(menus), accept_(accept), random_(accept) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
    poll_.start();
}

TDialogGuard::~TDialogGuard() {
    poll_.stop();
    static const bool trace = qEnvironmentVariableIsSet("DRAPESMITH_WALK_TRACE");
    if (trace && !closed_.isEmpty()) std::fprintf(stderr, "          (answered: %s)\n", qPrintable(closed_.join(QStringLiteral(", "))));
}

void TDialogGuard::Accept(QWidget* dialog) {
    accepted_.emplace_back(dialog);
    // In the order the dialog holds them, so the same seed sets the same values.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (!Usable(w) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (auto* box = qobject_cast<QSpinBox*>(w)) {
            box->setValue(Draw(random_, box->minimum(), box->maximum()));
        } else if (auto* box = qobject_cast<QDoubleSpinBox*>(w)) {
            box->setValue(Draw(random_, int(std::ceil(box->minimum())), int(std::floor(box->maximum()))));
        } else if (auto* slider = qobject_cast<QSlider*>(w)) {
            slider->setValue(Draw(random_, slider->minimum(), slider->maximum()));
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            if (list->count() > 0) list->setCurrentIndex(std::uniform_int_distribution<int>(0, list->count() - 1)(random_));
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setChecked(random_() % 2 == 0);
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            if (random_() % 3 == 0) radio->click();
        }
    }
    if (QAbstractButton* ok = OkOf(dialog)) QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
    else QTest::keyClick(dialog, Qt::Key_Return);
}

void TDialogGuard::Poll() {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menus_ && menu && menu->isVisible()) {
        closed_ << QStringLiteral("menu %1").arg(menu->objectName());
        menu->close();
        return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == before_ || !modal->isVisible()) return;
    const QString title = modal->windowTitle();
    const bool once = std::find(accepted_.begin(), accepted_.end(), modal) == accepted_.end();
    // A file is no value of a range: a dialog that chooses one is rejected.
    // So is a print dialog: its pages leave the design for a printer, where
    // the walk has nothing to hold them to, and no print job is left behind.
    const bool choosesFile = qobject_cast<QFileDialog*>(modal) || modal->inherits("TFileManagerForm");
    const bool prints = QString::fromLatin1(modal->metaObject()->className()).contains(QLatin1String("Print"));
    if (accept_ && once && !choosesFile && !prints) {
        closed_ << QStringLiteral("%1 (accepted)").arg(title.isEmpty() ? QString::fromLatin1(modal->metaObject()->className()) : title);
        Accept(modal);
        return;
    }
    closed_ << (title.isEmpty() ? QString::fromLatin1(modal->metaObject()->className()) : title);
    ++rejected_;
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
}

} // namespace walk
