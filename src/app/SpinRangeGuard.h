#pragma once
// Typed values beyond a spin box's range: the box's own validator drops the
// key without a sign, so a digit that would make 10 in a box of 1 to 5 seems
// lost, and one below the lowest is put back to the old value on leaving.
// The guard, watching every spin box of the program, sets such a value to
// the nearest limit and shows the box's range beside it.
#include <QObject>
#include <QString>

class QAbstractSpinBox;
class QKeyEvent;

class TSpinRangeGuard : public QObject {
public:
    explicit TSpinRangeGuard(QObject* parent = nullptr);

    // The text shown for a range, "Enter a value from 1 to 5." by default.
    static QString RangeText(const QAbstractSpinBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key was taken: its text made a number beyond the range.
    static bool ClampTyped(QAbstractSpinBox& box, const QKeyEvent& key);
    // Sets the box to its nearest limit and shows its range when `text` reads
    // as a number beyond the range; false otherwise.
    static bool SetToLimit(QAbstractSpinBox& box, const QString& text);
};
