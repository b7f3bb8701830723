#pragma once
// SpreadFill.ini: the spread fill's drawing type, its grade (marks and gaps)
// and its single-colour choice, kept between uses. Every value read is kept
// within its range (the grade holds at most five marks and four gaps of one
// byte each); a missing file or key gives the default. Only the keys of the
// marks in use are read; writing drops the keys of marks no longer in use.
#include "tools/fill/core/SpreadGrade.h"

#include <QString>

struct TSpreadSettings {
    int DrawType = 0;                 // 0 linear, 1 circular, 2 single linear, 3 single circular
    TSpreadGrade Grade;               // Marks, Colour and Gap
    bool Single = false;              // a single-colour type was selected
    int Foreground = 2;               // the palette window's choice
    int SingleKind = 0;               // 0 linear, 1 circular

    static TSpreadSettings Read(const QString& path);
    // False when the file could not be written.
    bool Write(const QString& path) const;
};
