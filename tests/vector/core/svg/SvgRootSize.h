#pragma once
// The size an SVG document's root states, read with a pattern of its own:
// its width and height in millimetres and its viewBox.
#include <QByteArray>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace svgtest {

struct TRootSize {
    bool inMillimetres = false;
    double widthMm = 0, heightMm = 0;
    QSizeF box;
};

inline TRootSize RootSizeOf(const QByteArray& document) {
    static const QRegularExpression root(QStringLiteral(
        "<svg width=\"([0-9.E-]+)mm\" height=\"([0-9.E-]+)mm\" viewBox=\"0 0 ([0-9]+) ([0-9]+)\""));
    const QRegularExpressionMatch m = root.match(QString::fromUtf8(document));
    TRootSize size;
    if (!m.hasMatch()) return size;
    size.inMillimetres = true;
    size.widthMm = m.captured(1).toDouble();
    size.heightMm = m.captured(2).toDouble();
    size.box = QSizeF(m.captured(3).toDouble(), m.captured(4).toDouble());
    return size;
}

} // namespace svgtest
