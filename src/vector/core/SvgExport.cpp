// The SVG export of a design's vector layer: which objects go into the
// document, in list order, and which writer operation each one takes.
#include "foundation/core/ProgramPaths.h"
#include "vector/core/SvgWriter.h"
#include "vector/core/VecDraw.h"

#include <cmath>

namespace {

bool HasInfinitePoint(const TVecData& o) {
    for (std::size_t i = 0; i < o.PathPointsHeld(); ++i)
        if (!std::isfinite(o.Points[i].x) || !std::isfinite(o.Points[i].y)) return true;
    return false;
}

// The origin of a text box's lines, turned about its centre by its angle
// (a positive angle turns counterclockwise on the screen), in whole pixels.
QPoint BoxOrigin(const TVecData& o, bool relative, const TVecRect& rect) {
    const double sx = relative ? rect.left : 0, sy = relative ? rect.top : 0;
    const double ox = o.BoxLeft - sx, oy = o.BoxTop - sy;
    if (o.Angle == 0.0) return QPoint(int(ox), int(oy));
    const double cx = o.CentreX - sx, cy = o.CentreY - sy, a = o.Angle * 3.14159265358979323846 / 180.0;
    const double dx = ox - cx, dy = oy - cy;
    return QPoint(int(cx + dx * std::cos(a) + dy * std::sin(a)), int(cy - dx * std::sin(a) + dy * std::cos(a)));
}

} // namespace

bool TVecDraw::SaveVectorToSVGFile(QByteArray& document, TVecDataList& objects, std::int32_t windowNumber,
                                   const std::optional<TVecRect>& exportRect, QSize imageSize, int mode) {
    const bool relative = exportRect.has_value();
    const TVecRect rect = exportRect.value_or(TVecRect{});
    const TVector2SVG writer(relative, rect);
    QString out;
    const int width = relative ? rect.right - rect.left : imageSize.width();
    const int height = relative ? rect.bottom - rect.top : imageSize.height();
    writer.WriteHeader(out, ProgramVersionText, width, height);
    int patternCounter = 0;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        TVecData* o = objects[index].get();
        if (!o || o->Count <= 0 || !o->BelongsTo(windowNumber)) continue;
        if (relative && !InRectMethod(rect, *o, mode, true)) continue;
        if ((o->Kind == 0 || o->Kind == 1) && HasInfinitePoint(*o)) continue;
        switch (o->Kind) {
        case 0:
            writer.WritePolygon(out, SvgExportPoints(*o, relative, rect), o->Count + 1, o->Fill, o->FillColor,
                                o->PenColor, o->PenWidth);
            break;
        case 1:
            // A path that carries a text is written inside the text's group.
            if (!o->TextLink) writer.WritePath(out, SvgExportPoints(*o, relative, rect), *o, int(index), patternCounter);
            break;
        case 4:
            writer.WriteText(out, o->Bounds.left - (relative ? rect.left : 0), o->Bounds.top - (relative ? rect.top : 0),
                             o->PenColor, o->Font, o->Text);
            break;
        case 5:
            if (o->Lines && o->Lines->Path) {
                writer.WriteTextOnPath(out, *o, int(index), patternCounter);
            } else if (!writer.WriteTextBox(out, *o, BoxOrigin(*o, relative, rect).x(), BoxOrigin(*o, relative, rect).y()))
                return false;  // a font height out of range: no document
            break;
        default: break;  // stored rectangles and ellipses have no element of their own
        }
    }
    out += QStringLiteral("</svg>");
    document = out.toUtf8();
    return true;
}
