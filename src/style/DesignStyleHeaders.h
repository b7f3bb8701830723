#pragma once
// The styles placed into a design window: copies of the header of each
// style opened or merged into it, in the order added. A placed object's
// LinkNumber is its style's place here (1-based, negative for the back
// side). The list lives in a child object of the window, so it goes with it.
#include "vector/core/files/StyleFile.h"

#include <QObject>
#include <vector>

class TDesignStyleHeaders : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::vector<stylefile::TStyleDataFileHeader> Headers;
    // The category (1 to 4) and garment kind of the style combination when a
    // combination result was last opened or merged into the window; 0 before.
    int StyleMainItem = 0, StyleSubItem = 0;
};

// The window's record, made on first use.
TDesignStyleHeaders& DesignStylesOf(QObject& design);

// The window's list of headers.
std::vector<stylefile::TStyleDataFileHeader>& StyleHeadersOf(QObject& design);

