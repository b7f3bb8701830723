#pragma once
// The styles placed into a design window: copies of the header of each
// style opened or merged into it, in the order added. A placed object's
// LinkNumber is its style's place here (1-based, negative for the back
// side). The list lives in a child object of the window, so it goes with it.
#include "vector/core/StyleFile.h"

#include <QObject>
#include <vector>

class TDesignStyleHeaders : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::vector<stylefile::TStyleDataFileHeader> Headers;
};

// The window's list, made on first use.
std::vector<stylefile::TStyleDataFileHeader>& StyleHeadersOf(QObject& design);

class TMainImageForm;
// A new full-colour design of width x height dots at 160 dots per inch (one
// dot per style unit), made the active design; null when it cannot be made.
TMainImageForm* NewStyleDesign(std::int32_t width, std::int32_t height);
