#include "style/core/CombiDrawing.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>

namespace combi {

TStyleFit FitStyle(const TVecDataList& objects, int windowNumber, const QRect& box) {
    TStyleFit fit;
    // What is drawn: a handle pulled past its curve neither shrinks nor moves the picture.
    const std::optional<TVecRect> drawn = DrawnExtent(objects, windowNumber);
    if (!drawn) return fit;
    double margin = 0.0;
    for (const auto& object : objects)
        if (object && (windowNumber == -1 || object->BelongsTo(windowNumber))) margin = std::max(margin, object->PenWidth);
    // The box reaches right and down to the origin at least.
    const std::int64_t minX = drawn->left, minY = drawn->top;
    const std::int64_t maxX = std::max<std::int64_t>(drawn->right, 0), maxY = std::max<std::int64_t>(drawn->bottom, 0);
    const double left = std::trunc(double(minX) - margin), top = std::trunc(double(minY) - margin);
    const double w = std::trunc(double(maxX) + margin) - left, h = std::trunc(double(maxY) + margin) - top;
    // Bounds without width or height have no scale that fits them.
    if (!(w > 0.0) || !(h > 0.0)) return fit;
    double scale = 1.0;
    double drawW = 0.0, drawH = 0.0;
    const double sx = box.width() / w, sy = box.height() / h;
    if (sx > sy) {
        drawW = std::trunc(w * sy);
        drawH = std::trunc(h * sy);
        scale = drawH / h;
    } else {
        drawW = std::trunc(w * sx);
        drawH = std::trunc(h * sx);
        scale = drawW / w;
    }
    if (box.width() <= 0 || box.height() <= 0) scale = 1.0;
    fit.view.scale = scale;
    fit.view.offsetX = left;
    fit.view.offsetY = top;
    if (!(box.left() < 0 && box.top() < 0)) {
        // Halved in whole pixels toward zero, as the cells are laid out.
        fit.view.originX = double((int(drawW) - box.width()) / 2 - box.left());
        fit.view.originY = double((int(drawH) - box.height()) / 2 - box.top());
    }
    fit.drawable = true;
    return fit;
}

void DrawStyle(QPainter& painter, TVecDataList& objects, int windowNumber, const QRect& box) {
    const TStyleFit fit = FitStyle(objects, windowNumber, box);
    if (!fit.drawable) return;
    TVecRenderSwitches switches;
    switches.windowNumber = windowNumber;
    switches.smoothAll = true;
    switches.stylePreview = true;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    TVecRenderer(painter, fit.view, switches).DrawList(objects);
    painter.restore();
}

QImage StyleThumbnail(TVecDataList& objects) {
    QImage thumbnail(kThumbWidth, kThumbHeight, QImage::Format_RGB888);
    thumbnail.fill(Qt::white);
    QPainter painter(&thumbnail);
    DrawStyle(painter, objects, -1, QRect(0, 0, kThumbWidth, kThumbHeight));
    return thumbnail;
}

void InvertThumbnail(QImage& thumbnail) { thumbnail.invertPixels(); }

} // namespace combi
