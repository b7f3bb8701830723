#include "walk/WalkControls.h"

#include "Harness.h"

#include "walk/WalkTools.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <map>

namespace walk {

namespace {

bool Reachable(const QWidget* w) { return w->isVisibleTo(w->window()) && w->isVisible() && w->isEnabled(); }

// The widget of that object name inside the window when exactly one is.
QWidget* Named(QWidget* window, const QString& name) {
    const QList<QWidget*> found = window->findChildren<QWidget*>(name);
    return found.size() == 1 ? found.front() : nullptr;
}

QMenu* OwnMenu(QWidget* w) {
    if (auto* tb = qobject_cast<QToolButton*>(w)) return tb->menu();
    if (auto* pb = qobject_cast<QPushButton*>(w)) return pb->menu();
    return nullptr;
}

// Chooses entry `entry` of the menu a click on `button` opens (its own loop),
// or closes it when there is no such entry.
void ClickWithMenu(QAbstractButton* button, int entry) {
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        poll.stop();
        QList<QAction*> usable;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isVisible() && a->isEnabled() && !a->menu()) usable << a;
        if (entry >= 0 && entry < usable.size()) {
            menu->setActiveAction(usable[entry]);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
    poll.start();
    // A button with a menu beside it (a pen kind of its own) opens the menu
    // from its arrow, at its right edge; its face repeats the entry last chosen.
    QPoint at = button->rect().center();
    if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->popupMode() == QToolButton::MenuButtonPopup)
        at.setX(button->rect().right() - 2);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    poll.stop();
}

// A list one types into: the range of its numbers, or the first words of
// its entries (a font's name); false when it offers nothing to type.
bool TypedList(const QComboBox& list, TControl& c) {
    c.kind = TControl::Typed;
    int counted = 0;  // the entries that are numbers (a rule between them is none)
    double low = 0, high = 0;
    for (int i = 0; i < list.count(); ++i) {
        const QString text = list.itemText(i).trimmed();
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (ok) low = counted ? std::min(low, v) : v, high = counted ? std::max(high, v) : v, ++counted;
        const QString word = text.section(QLatin1Char(' '), 0, 0);
        if (!word.isEmpty() && c.words.size() < 40) c.words << word;
    }
    const bool numbers = counted > 0 && counted * 2 >= list.count();
    if (numbers) {
        c.words.clear();
        c.low = int(std::floor(low)), c.high = int(std::ceil(high));
    }
    return numbers || !c.words.isEmpty();
}

// A picture of a grid of cells the tool names by its names' start
// ("CellPicture*": the style combination's cells), clicked as a cell is.
bool PictureCell(const TWalkTool& tool, const QWidget& w) {
    if (!qobject_cast<const QLabel*>(&w)) return false;
    for (const QString& family : tool.cellTables)
        if (family.endsWith(QLatin1Char('*')) && w.objectName().startsWith(family.chopped(1))) return true;
    return false;
}

} // namespace

std::vector<TControl> SettableControls(QWidget* window, const TWalkTool& tool) {
    std::vector<TControl> controls;
    if (!window) return controls;
    std::map<QString, int> seen;
    for (QWidget* w : window->findChildren<QWidget*>()) seen[w->objectName()]++;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || seen[name] != 1 || tool.leftAlone.count(name) ||
            !Reachable(w))
            continue;
        TControl c;
        c.name = name;
        const auto range = tool.ranges.find(name);
        if (qobject_cast<QCheckBox*>(w)) {
            c.kind = TControl::Check;
        } else if (qobject_cast<QRadioButton*>(w)) {
            c.kind = TControl::Radio;
        } else if (auto* list = qobject_cast<QComboBox*>(w)) {
            if (list->isEditable() ? !TypedList(*list, c) : list->count() < 2) continue;
            if (!list->isEditable()) c.kind = TControl::List, c.high = list->count() - 1;
        } else if (auto* box = qobject_cast<QSpinBox*>(w)) {
            c.kind = TControl::Number;
            c.low = box->minimum(), c.high = box->maximum();
        } else if (auto* box = qobject_cast<QDoubleSpinBox*>(w)) {
            c.kind = TControl::Number;
            c.low = int(box->minimum()), c.high = int(box->maximum());
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            // A number box's own editor is set through its box.
            if (edit->isReadOnly() || qobject_cast<QAbstractSpinBox*>(edit->parentWidget()) ||
                qobject_cast<QComboBox*>(edit->parentWidget()))
                continue;
            c.kind = TControl::Text;
        } else if (auto* slider = qobject_cast<QSlider*>(w)) {
            c.kind = TControl::Slider;
            c.low = slider->minimum(), c.high = slider->maximum();
        } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
            if (!tool.cellTables.contains(name) || table->rowCount() * table->columnCount() == 0) continue;
            c.kind = TControl::Cell;
            c.high = std::min(table->rowCount(), kCellCorner) * kCellCorner - 1;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            c.kind = button->isCheckable() ? TControl::Check : TControl::Button;
            // A button opening a menu: the entry to choose is the value.
            if (QMenu* menu = OwnMenu(w)) {
                c.kind = TControl::Button;
                c.high = int(menu->actions().size()) - 1;
            } else {
                c.high = 0;
            }
        } else if (PictureCell(tool, *w)) {
            c.kind = TControl::Cell;
            c.high = 0;
        } else {
            continue;
        }
        if (range != tool.ranges.end()) {
            c.low = std::max(c.low, range->second.first);
            c.high = std::min(c.high, range->second.second);
        }
        if (c.kind == TControl::Number || c.kind == TControl::Slider) {
            // Numbers picked where a small design can show them.
            c.high = std::min(c.high, c.low + 100);
        }
        if (c.low > c.high) continue;
        controls.push_back(c);
    }
    return controls;
}

bool SetControl(QWidget* window, const QString& name, const QString& value) {
    QWidget* w = window ? Named(window, name) : nullptr;
    if (!w || !Reachable(w)) return false;
    // The user's hand goes to the control first, and the click makes its
    // window active: keys typed into a box of a window left inactive (a
    // dialog just closed) would go on to the hot keys and the tool.
    e2e::TProgramTest::ActivateUnder(w);
    if (auto* list = qobject_cast<QComboBox*>(w); list && list->isEditable() && list->lineEdit()) {
        QLineEdit* edit = list->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }
    if (auto* list = qobject_cast<QComboBox*>(w)) {
        const int want = value.toInt();
        if (want < 0 || want >= list->count()) return false;
        // The keyboard walks the closed list; each step is a choice the list reports.
        list->setFocus();
        for (int guard = 0; list->currentIndex() != want && guard < 300; ++guard)
            QTest::keyClick(list, list->currentIndex() < want ? Qt::Key_Down : Qt::Key_Up);
        return true;
    }
    if (auto* box = qobject_cast<QAbstractSpinBox*>(w)) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, value);
        QTest::keyClick(box, Qt::Key_Return);
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, value);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    }
    if (auto* table = qobject_cast<QTableWidget*>(w)) {
        const int cell = value.toInt(), row = cell / kCellCorner, column = cell % kCellCorner;
        if (cell < 0 || row >= table->rowCount() || column >= table->columnCount()) return false;
        const QModelIndex index = table->model()->index(row, column);
        table->scrollTo(index);
        const QPoint at = table->visualRect(index).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        return true;
    }
    if (qobject_cast<QLabel*>(w)) {
        // A picture cell: chosen as a table's cell is.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center());
        return true;
    }
    if (auto* slider = qobject_cast<QSlider*>(w)) {
        const int want = value.toInt();
        slider->setFocus();
        for (int guard = 0; slider->value() != want && guard < 400; ++guard) {
            const int before = slider->value();
            QTest::keyClick(slider, slider->value() < want ? Qt::Key_Right : Qt::Key_Left);
            if (slider->value() == before) break;
        }
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (OwnMenu(w)) {
            ClickWithMenu(button, value.toInt());
            return true;
        }
        if (button->isCheckable() && qobject_cast<QRadioButton*>(w) == nullptr) {
            const bool on = value != QLatin1String("off");
            if (button->isChecked() == on) return true;
        }
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        return true;
    }
    return false;
}

bool OwnsMenu(QWidget* window, const QString& name) {
    QWidget* w = window ? Named(window, name) : nullptr;
    return w && OwnMenu(w);
}

} // namespace walk
