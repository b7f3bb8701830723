// The SVG export of a design's vector layer: which objects go into the
// document, in list order, and which writer operation each one takes.
#include "foundation/core/ProgramPaths.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/svg/SvgWriter.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/edit/VecDraw.h"

#include <QTransform>
#include <algorithm>
#include <cmath>
#include <new>

namespace {

// A document larger than the import reads (a motif placed very many times)
// is not written: what the program writes it reads again.
bool BeyondWhatTheImportReads(qsizetype chars) { return chars > svglimits::kMaxDocumentBytes; }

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

// A plain text or a text box without a path as the document holds it.
void WriteTextObject(QString& out, const TVector2SVG& writer, const TVecData& o) {
    const bool relative = writer.RectRelative;
    const TVecRect& rect = writer.ExportRect;
    if (o.Kind == 4) {
        writer.WriteText(out, o.Bounds.left - (relative ? rect.left : 0), o.Bounds.top - (relative ? rect.top : 0),
                         o.PenColor, o.Font, o.Text);
        return;
    }
    const QPoint at = BoxOrigin(o, relative, rect);
    writer.WriteTextBox(out, o, at.x(), at.y());
}

// Whether a motif child has an element of its own: paths, polygons, plain
// texts and text boxes. A text box along a path is written as its path only
// (the link does not survive the copies); stored rectangles and ellipses have
// no element, as at the top level, nor has a text the export leaves out.
bool WrittenChild(const TVecData& o) {
    const bool text = o.Kind == 4 || (o.Kind == 5 && !(o.Lines && o.Lines->Path));
    return o.Kind == 0 || o.Kind == 1 || (text && SvgWritesText(o));
}

void WriteChild(QString& out, const TVector2SVG& writer, const TVecData& o, int& patternCounter) {
    if (o.Kind == 0 || o.Kind == 1) WriteOutline(out, writer, o, 0, patternCounter);
    else WriteTextObject(out, writer, o);
}

QString SvgMatrix(const QTransform& m) {
    return QStringLiteral("matrix(") + SvgReal(m.m11()) + u' ' + SvgReal(m.m12()) + u' ' + SvgReal(m.m21()) + u' ' +
           SvgReal(m.m22()) + u' ' + SvgReal(m.dx()) + u' ' + SvgReal(m.dy()) + u')';
}

// The design's coordinates of a transform in the document's, which start
// at the export rectangle.
QTransform InDocument(const TVector2SVG& writer, const QTransform& m) {
    const double rx = writer.RectRelative ? writer.ExportRect.left : 0, ry = writer.RectRelative ? writer.ExportRect.top : 0;
    return QTransform::fromTranslate(rx, ry) * m * QTransform::fromTranslate(-rx, -ry);
}

// Where a motif's copy, and each of its parts, is defined once in the document.
QString CopyId(int motif) { return QStringLiteral("motive") + QString::number(motif) + QStringLiteral("_copy"); }
QString PartId(int motif, std::size_t part) { return CopyId(motif) + u'_' + QString::number(part); }

QString UseElement(const QString& id, const QTransform& m) {
    return QStringLiteral("\t<use xlink:href=\"#") + id + QStringLiteral("\" transform=\"") + SvgMatrix(m) +
           QStringLiteral("\"/>\n");
}

// Whether a part of a copy, laid by `placement` (its points, or a text's
// box), falls inside the export.
bool PlacedPartInArea(const TVecData& part, const QTransform& placement, const std::function<bool(TVecData&)>& inArea) {
    TVecData placed(part.WindowNumber);
    if (!placed.Copy(part)) return false;
    if (MotifScalesPoints(part)) {
        for (tagDPOINT& p : placed.Points) p = tagDPOINT(placement.map(p.ToPointF()));
        placed.CalcBoundRect();
    } else {
        const QRect box = placement.mapRect(QRectF(QPointF(part.Bounds.left, part.Bounds.top),
                                                   QPointF(part.Bounds.right, part.Bounds.bottom)))
                              .toAlignedRect();
        placed.Bounds = {box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    }
    return inArea(placed);
}

// The copy's parts, each in a group of its own id that scales a text about
// the motif's centre, inside the copy's group, all in definitions that
// viewers draw only where a use places them.
void WriteCopyDefinition(QString& out, const TVector2SVG& writer, const TVecData& motif, const TVecDataList& parts,
                         int number, int& patternCounter) {
    out += QStringLiteral("\t<defs>\n\t<g id=\"") + CopyId(number) + QStringLiteral("\">\n");
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const TVecData& part = *parts[k];
        out += QStringLiteral("\t<g id=\"") + PartId(number, k) + u'"';
        if (!MotifScalesPoints(part))
            out += QStringLiteral(" transform=\"") + SvgMatrix(InDocument(writer, MotifChildScale(motif, part))) + u'"';
        out += QStringLiteral(">\n");
        if (MotifScalesPoints(part)) WriteOutline(out, writer, part, 0, patternCounter);
        else WriteTextObject(out, writer, part);
        out += QStringLiteral("\t</g>\n");
    }
    out += QStringLiteral("\t</g>\n\t</defs>\n");
}

// A motif's group: its own outline, its children as stored inside our
// warpin_pattern element (what our reader rebuilds the motif from), its copy
// defined once and placed by a use at each station along the outline (what
// viewers show), and the motif payload. Paths and polygons are copied with
// their points scaled, texts are scaled whole; a use of the whole copy where
// it lies in the export, else of each part inside it. A copy of paths that
// lies wholly outside `shown` (the design's area the document shows) gets
// none, as the canvas draws none. The uses stop where the document grows
// beyond what the import reads.
void MotifGroup(QString& document, TVecData& motif, const TVector2SVG& writer, int number, int& patternCounter,
                const std::function<bool(TVecData&)>& inArea, std::int32_t windowNumber, const QRectF& shown) {
    QString out = QStringLiteral("\t<g kind = \"motive\" id = \"") + QString::number(number) + QStringLiteral("\">\n\t");
    WriteOutline(out, writer, motif, 0, patternCounter);
    out += QStringLiteral("\t\t<warpin_pattern>\n\t\t");
    TBezierPointList flatten;
    const std::vector<TMotifStation> stations = MotifStations(motif, flatten);
    TVecDataList parts;
    bool first = true;
    for (const auto& child : *motif.Children) {
        if (!child || !WrittenChild(*child)) continue;
        if (!first) out += QStringLiteral("\t\t");
        first = false;
        WriteChild(out, writer, *child, patternCounter);
        auto copy = std::make_unique<TVecData>(child->WindowNumber);
        if (!copy->BelongsTo(windowNumber) || !copy->Copy(*child)) continue;
        copy->ClearChildren();
        if (MotifScalesPoints(*copy))
            for (tagDPOINT& p : copy->Points) p = MotifScaled(motif, p);
        parts.push_back(std::move(copy));
    }
    out += QStringLiteral("\t\t</warpin_pattern>\n");
    if (!parts.empty() && !stations.empty()) WriteCopyDefinition(out, writer, motif, parts, number, patternCounter);
    const QRectF reach = MotifCopyReach(parts);
    for (const TMotifStation& station : stations) {
        if (parts.empty() || BeyondWhatTheImportReads(document.size() + out.size())) break;
        if (!reach.isNull() && !MotifCopyPlacement(motif, station).mapRect(reach).intersects(shown)) continue;
        const QTransform placement = InDocument(writer, MotifCopyPlacement(motif, station));
        std::vector<std::size_t> inside;
        for (std::size_t k = 0; k < parts.size(); ++k)
            if (!writer.RectRelative || PlacedPartInArea(*parts[k], MotifChildPlacement(motif, *parts[k], station), inArea))
                inside.push_back(k);
        if (inside.size() == parts.size()) out += UseElement(CopyId(number), placement);
        else
            for (const std::size_t k : inside) out += UseElement(PartId(number, k), placement);
    }
    document += out + QStringLiteral("\n\t") + writer.GetMotifData(motif) + QStringLiteral("\n\t</g>\n");
}

} // namespace

bool TVecFiles::InSvgExport(TVecData* o, std::int32_t windowNumber, const std::optional<TVecRect>& exportRect,
                            int mode) {
    return o && o->Count > 0 && o->BelongsTo(windowNumber) &&
           (!exportRect || engine_.InRectMethod(*exportRect, *o, mode, true));
}

std::int64_t TVecFiles::TextsLeftOutOfSvg(TVecDataList& objects, std::int32_t windowNumber,
                                          const std::optional<TVecRect>& exportRect, int mode) {
    const auto leftOut = [](const TVecData* o) { return o && (o->Kind == 4 || o->Kind == 5) && !SvgWritesText(*o); };
    std::int64_t texts = 0;
    for (const auto& o : objects) {
        if (!InSvgExport(o.get(), windowNumber, exportRect, mode)) continue;
        texts += leftOut(o.get());
        if ((o->Kind == 0 || o->Kind == 1) && o->Children)
            texts += std::count_if(o->Children->begin(), o->Children->end(),
                                   [&](const auto& c) { return leftOut(c.get()); });
    }
    return texts;
}

bool TVecFiles::SaveVectorToSVGFile(QByteArray& document, TVecDataList& objects, std::int32_t windowNumber,
                                   const std::optional<TVecRect>& exportRect, QSize imageSize, int mode, double dpi) {
    try {
        return WriteSvgDocument(document, objects, windowNumber, exportRect, imageSize, mode, dpi);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool TVecFiles::WriteSvgDocument(QByteArray& document, TVecDataList& objects, std::int32_t windowNumber,
                                 const std::optional<TVecRect>& exportRect, QSize imageSize, int mode, double dpi) {
    const bool relative = exportRect.has_value();
    const TVecRect rect = exportRect.value_or(TVecRect{});
    const TVector2SVG writer(relative, rect);
    QString out;
    const int width = relative ? rect.right - rect.left : imageSize.width();
    const int height = relative ? rect.bottom - rect.top : imageSize.height();
    writer.WriteHeader(out, ProgramVersionText, width, height, dpi);
    int patternCounter = 0, motifNumber = 0;
    const auto inArea = [&](TVecData& o) { return !relative || engine_.InRectMethod(rect, o, mode, true); };
    const QRectF shown = relative ? QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom))
                                  : QRectF(0, 0, width, height);
    for (std::size_t index = 0; index < objects.size(); ++index) {
        TVecData* o = objects[index].get();
        if (!InSvgExport(o, windowNumber, exportRect, mode)) continue;
        if ((o->Kind == 0 || o->Kind == 1) && HasInfinitePoint(*o)) continue;
        if ((o->Kind == 0 || o->Kind == 1) && o->Children) {
            MotifGroup(out, *o, writer, motifNumber++, patternCounter, inArea, windowNumber, shown);
            if (BeyondWhatTheImportReads(out.size())) return false;
            continue;
        }
        switch (o->Kind) {
        case 0:
            writer.WritePolygon(out, SvgExportPoints(*o, relative, rect), o->Count + 1, o->Fill, o->FillColor,
                                o->PenColor, o->PenWidth);
            break;
        case 1:
            // A path that carries a text is written inside the text's group;
            // one whose text holds no character yet, on its own (an empty text
            // is left out, as every file leaves it), as is one whose text the
            // export leaves out.
            if (!o->TextLink || o->TextLink->Count <= 0 || !SvgWritesText(*o->TextLink))
                writer.WritePath(out, SvgExportPoints(*o, relative, rect), *o, int(index), patternCounter);
            break;
        case 4:
            if (SvgWritesText(*o)) WriteTextObject(out, writer, *o);
            break;
        case 5:
            if (!SvgWritesText(*o)) break;
            if (o->Lines && o->Lines->Path) writer.WriteTextOnPath(out, *o, int(index), patternCounter);
            else WriteTextObject(out, writer, *o);
            break;
        default: break;  // stored rectangles and ellipses have no element of their own
        }
        if (BeyondWhatTheImportReads(out.size())) return false;
    }
    out += QStringLiteral("</svg>");
    document = out.toUtf8();
    // Characters beyond ASCII take more than one byte each: the import counts bytes.
    if (BeyondWhatTheImportReads(document.size())) {
        document.clear();
        return false;
    }
    return true;
}
