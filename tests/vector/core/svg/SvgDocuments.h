#pragma once
// SVG documents of the reader's tests: a body in an svg root of the given
// size, and what the import makes of a document.
#include "vector/core/svg/SvgImport.h"

#include <QByteArray>
#include <QString>

namespace svgtest {

inline QByteArray Doc(const QByteArray& body, const char* root = "width=\"300\" height=\"200\"") {
    return QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
                      "xmlns:xlink=\"http://www.w3.org/1999/xlink\" ") +
           root + ">" + body + "</svg>";
}

struct TRead {
    TSvgImport result;
    TVecDataList objects;
};

// The objects of window 3, pictures named by file read from `folder`.
inline TRead Read(const QByteArray& bytes, const QString& folder = {}, double dpi = 96) {
    TRead r;
    r.result = ImportSvgDocument(bytes, folder, 3, r.objects, dpi);
    return r;
}

} // namespace svgtest
