// The SVG export of a design's vector layer: which objects go into the
// document, in list order, and which writer operation each one takes.
#include "foundation/core/ProgramPaths.h"
#include "vector/core/svg/SvgWriter.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/edit/VecDraw.h"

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

// The element of a polygon or path, or nothing for other kinds.
void WriteOutline(QString& out, const TVector2SVG& writer, const TVecData& o, int index, int& patternCounter) {
    const std::vector<tagDPOINT> points = SvgExportPoints(o, writer.RectRelative, writer.ExportRect);
    if (o.Kind == 0) writer.WritePolygon(out, points, o.Count + 1, o.Fill, o.FillColor, o.PenColor, o.PenWidth);
    else if (o.Kind == 1) writer.WritePath(out, points, o, index, patternCounter);
}

// A motif's group: its own outline, its children as stored inside our
// warpin_pattern element (what our reader rebuilds the motif from), one copy
// of the children at each station along the outline (what viewers show),
// and the motif payload. Children other than paths and polygons are not
// written; copies outside the export rectangle are left out.
QString MotifGroup(TVecData& motif, const TVector2SVG& writer, int number, int& patternCounter,
                   const std::function<bool(TVecData&)>& inArea, std::int32_t windowNumber) {
    QString out = QStringLiteral("\t<g kind = \"motive\" id = \"") + QString::number(number) + QStringLiteral("\">\n\t");
    WriteOutline(out, writer, motif, 0, patternCounter);
    out += QStringLiteral("\t\t<warpin_pattern>\n\t\t");
    TBezierPointList flatten;
    const std::vector<TMotifStation> stations = MotifStations(motif, flatten);
    TVecDataList copies;
    bool first = true;
    for (const auto& child : *motif.Children) {
        if (!child || (child->Kind != 0 && child->Kind != 1)) continue;
        if (!first) out += QStringLiteral("\t\t");
        first = false;
        WriteOutline(out, writer, *child, 0, patternCounter);
        auto copy = std::make_unique<TVecData>(child->WindowNumber);
        if (!copy->Copy(*child)) continue;
        copy->ClearChildren();
        for (tagDPOINT& p : copy->Points) p = MotifScaled(motif, p);
        copies.push_back(std::move(copy));
    }
    out += QStringLiteral("\t\t</warpin_pattern>\n");
    for (const TMotifStation& station : stations) {
        const QTransform placement = MotifCopyPlacement(motif, station);
        for (const auto& copy : copies) {
            TVecData placed(copy->WindowNumber);
            if (!placed.Copy(*copy)) continue;
            for (tagDPOINT& p : placed.Points) p = tagDPOINT(placement.map(p.ToPointF()));
            placed.CalcBoundRect();
            if (!placed.BelongsTo(windowNumber) || !inArea(placed)) continue;
            out += u'\t';
            WriteOutline(out, writer, placed, 0, patternCounter);
        }
    }
    return out + QStringLiteral("\n\t") + writer.GetMotifData(motif) + QStringLiteral("\n\t</g>\n");
}

} // namespace

bool TVecFiles::SaveVectorToSVGFile(QByteArray& document, TVecDataList& objects, std::int32_t windowNumber,
                                   const std::optional<TVecRect>& exportRect, QSize imageSize, int mode) {
    const bool relative = exportRect.has_value();
    const TVecRect rect = exportRect.value_or(TVecRect{});
    const TVector2SVG writer(relative, rect);
    QString out;
    const int width = relative ? rect.right - rect.left : imageSize.width();
    const int height = relative ? rect.bottom - rect.top : imageSize.height();
    writer.WriteHeader(out, ProgramVersionText, width, height);
    int patternCounter = 0, motifNumber = 0;
    const auto inArea = [&](TVecData& o) { return !relative || engine_.InRectMethod(rect, o, mode, true); };
    for (std::size_t index = 0; index < objects.size(); ++index) {
        TVecData* o = objects[index].get();
        if (!o || o->Count <= 0 || !o->BelongsTo(windowNumber)) continue;
        if (relative && !engine_.InRectMethod(rect, *o, mode, true)) continue;
        if ((o->Kind == 0 || o->Kind == 1) && HasInfinitePoint(*o)) continue;
        if ((o->Kind == 0 || o->Kind == 1) && o->Children) {
            out += MotifGroup(*o, writer, motifNumber++, patternCounter, inArea, windowNumber);
            continue;
        }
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
