/*
 * Turns a pointer number into a QCursor: stock numbers get a Qt shape built on each call, other
 * numbers are looked up in one process-wide map that LoadScreenCursor fills. That map has no lock.
 */
#include "platform/ScreenCursors.h"

#include <map>

namespace platform {

namespace {

std::map<int, QCursor>& Loaded() {
    static std::map<int, QCursor> cursors;
    return cursors;
}

} // namespace

void LoadScreenCursor(int number, const QCursor& cursor) {
    if (number > 0) Loaded()[number] = cursor;
}

QCursor ScreenCursor(int number) {
    switch (number) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    default: break;
    }
    // Uses find, not operator[], so asking for an unknown number adds no entry.
    const auto it = Loaded().find(number);
    return it != Loaded().end() ? it->second : QCursor(Qt::ArrowCursor);
}

} // namespace platform
