// Either decimal separator typed into a spin box of decimals is the box's
// own, under a comma and under a point locale.
#include "app/SpinDecimalKeys.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// Sends each character straight to the box as a press and a release, so the box need not be shown
// or focused. Digits can pass their character code as the key because Qt gives them the same
// values.
void TypeInto(QWidget* box, const QString& text) {
    for (const QChar c : text) {
        const int key = c == u'.' ? int(Qt::Key_Period) : c == u',' ? int(Qt::Key_Comma) : int(c.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &release);
    }
}

double Typed(const QLocale& locale, int decimals, const QString& text) {
    QDoubleSpinBox box;
    box.setLocale(locale);
    box.setRange(0, 100);
    box.setDecimals(decimals);
    // A new box already shows its value written out; clearing the editor leaves the typed text
    // alone in it.
    box.findChild<QLineEdit*>()->clear();
    TypeInto(&box, text);
    box.interpretText();
    return box.value();
}

} // namespace

TEST(SpinDecimalKeys, EitherSeparatorTypesTheBoxsOwn) {
    TSpinDecimalKeys keys;
    // Installed on the application, the filter sees the keys before whichever box they are sent
    // to, including the boxes made inside Typed.
    qApp->installEventFilter(&keys);
    const QLocale german(QLocale::German, QLocale::Germany);
    const struct { QLocale locale; int decimals; const char* text; double value; } cases[] = {
        {german, 2, "0.5", 0.5},      {german, 2, "0,5", 0.5},      {german, 2, "12.25", 12.25},
        {QLocale::c(), 2, "0,5", 0.5}, {QLocale::c(), 2, "0.5", 0.5}, {QLocale::c(), 1, "2,5", 2.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Typed(c.locale, c.decimals, QString::fromLatin1(c.text)), c.value)
            << c.text << " under " << c.locale.name().toStdString();

    // A box of whole numbers keeps its own rule.
    QSpinBox whole;
    whole.setLocale(german);
    whole.setRange(0, 100);
    whole.findChild<QLineEdit*>()->clear();
    TypeInto(&whole, "4,2");
    whole.interpretText();
    // The comma never enters the text of a whole-number box, so "4,2" leaves the digits 4 and 2,
    // read as 42.
    EXPECT_EQ(whole.value(), 42);
    qApp->removeEventFilter(&keys);
}
