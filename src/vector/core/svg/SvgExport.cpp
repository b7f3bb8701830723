// The SVG export of a design's vector layer: which objects go into the
// document, in list order, and which writer operation each one takes.
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/RefusalText.h"
#include "vector/core/svg/SvgExportWeight.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/svg/SvgTextCut.h"
#include "vector/core/svg/SvgWriter.h"
#include "vector/core/render/VecRender.h"
#include "vector/core/edit/VecDraw.h"

#include <QDir>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <optional>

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
// (the link does not survive the copies); stored rectangles and ellipses in
// a motif have no element, nor has a text the export leaves out.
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

// A copy's placement as its use writes it for viewers: its turn to nine
// decimals and its shift to a thousandth of a dot, far finer than a viewer
// draws. Each number then takes at most 12 and 13 characters (a shift lies
// within three coordinate limits of the origin), so that no use is longer
// than svglimits::kMaxMotifUses allows for.
QTransform PlacementWritten(const QTransform& m) {
    const auto turn = [](double v) { return std::round(v * 1e9) / 1e9; };
    const auto shift = [](double v) { return std::round(v * 1e3) / 1e3; };
    return QTransform(turn(m.m11()), turn(m.m12()), turn(m.m21()), turn(m.m22()), shift(m.dx()), shift(m.dy()));
}

QString UseElement(const QString& id, const QTransform& m) {
    return QStringLiteral("\t<use xlink:href=\"#") + id + QStringLiteral("\" transform=\"") +
           SvgMatrix(PlacementWritten(m)) + QStringLiteral("\"/>\n");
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

// The part a use places: one of the copy's, or the whole copy.
constexpr std::size_t kWholeCopy = SIZE_MAX;

struct TMotifUse {
    QTransform placement;  // in the document's coordinates
    std::size_t part;
};

// A motif's copy as the document places it for viewers: its parts that
// have an element of their own, scaled about the motif's centre, whether
// the outline has stations for it, and its uses.
struct TMotifCopies {
    TVecDataList parts;
    bool stations = false;
    std::vector<TMotifUse> uses;
};

// The motif's children that have an element of their own, copied and
// scaled about the motif's centre, those the scale puts beyond the
// coordinate limit left out as the canvas leaves them out.
TVecDataList ScaledParts(const TVecData& motif, std::int32_t windowNumber) {
    TVecDataList parts;
    for (const auto& child : *motif.Children) {
        if (!child || !WrittenChild(*child)) continue;
        auto copy = std::make_unique<TVecData>(child->WindowNumber);
        if (!copy->BelongsTo(windowNumber) || !copy->Copy(*child)) continue;
        copy->ClearChildren();
        if (MotifScalesPoints(*copy))
            for (tagDPOINT& p : copy->Points) p = MotifScaled(motif, p);
        if (MotifCopyWithinLimit(*copy)) parts.push_back(std::move(copy));
    }
    return parts;
}

// The copies of a motif and their uses, in the document's order: at each
// station, the whole copy where it lies in the export, else each part of it
// that does. A copy of paths that lies wholly outside `shown` (the design's
// area the document shows) gets none, as the canvas draws none. None at all
// when the uses would pass `room`.
std::optional<TMotifCopies> CopiesOf(TVecData& motif, std::int32_t windowNumber, const TVector2SVG& writer,
                                     const std::function<bool(TVecData&)>& inArea, const QRectF& shown,
                                     std::int64_t room) {
    TMotifCopies copies;
    TBezierPointList flatten;
    const std::vector<TMotifStation> stations = MotifStations(motif, flatten);
    copies.stations = !stations.empty();
    copies.parts = ScaledParts(motif, windowNumber);
    if (copies.parts.empty()) return copies;
    const QRectF reach = MotifCopyReach(copies.parts);
    for (const TMotifStation& station : stations) {
        if (!reach.isNull() && !MotifCopyPlacement(motif, station).mapRect(reach).intersects(shown)) continue;
        const QTransform placement = InDocument(writer, MotifCopyPlacement(motif, station));
        std::vector<std::size_t> inside;
        for (std::size_t k = 0; k < copies.parts.size(); ++k)
            if (!writer.RectRelative ||
                PlacedPartInArea(*copies.parts[k], MotifChildPlacement(motif, *copies.parts[k], station), inArea))
                inside.push_back(k);
        if (inside.size() == copies.parts.size()) inside = {kWholeCopy};
        for (const std::size_t k : inside) {
            if (std::int64_t(copies.uses.size()) >= room) return std::nullopt;
            copies.uses.push_back({placement, k});
        }
    }
    return copies;
}

// A motif's group: its own outline, its children as stored inside our
// warpin_pattern element (what our reader rebuilds the motif from), its copy
// defined once and placed by a use at each station along the outline (what
// viewers show), and the motif payload. Paths and polygons are copied with
// their points scaled, texts are scaled whole. The uses stop where the
// document grows beyond what the import reads.
void MotifGroup(QString& document, TVecData& motif, const TMotifCopies& copies, const TVector2SVG& writer,
                int number, int& patternCounter) {
    QString out = QStringLiteral("\t<g kind = \"motive\" id = \"") + QString::number(number) + QStringLiteral("\">\n\t");
    WriteOutline(out, writer, motif, 0, patternCounter);
    out += QStringLiteral("\t\t<warpin_pattern>\n\t\t");
    bool first = true;
    for (const auto& child : *motif.Children) {
        if (!child || !WrittenChild(*child)) continue;
        if (!first) out += QStringLiteral("\t\t");
        first = false;
        WriteChild(out, writer, *child, patternCounter);
    }
    out += QStringLiteral("\t\t</warpin_pattern>\n");
    if (!copies.parts.empty() && copies.stations)
        WriteCopyDefinition(out, writer, motif, copies.parts, number, patternCounter);
    for (const TMotifUse& use : copies.uses) {
        if (BeyondWhatTheImportReads(document.size() + out.size())) break;
        out += UseElement(use.part == kWholeCopy ? CopyId(number) : PartId(number, use.part), use.placement);
    }
    document += out + QStringLiteral("\n\t") + writer.GetMotifData(motif) + QStringLiteral("\n\t</g>\n");
}

bool IsMotifOutline(const TVecData& o) { return (o.Kind == 0 || o.Kind == 1) && o.Children; }

// An object that is no motif, by its kind.
void WriteObject(QString& out, const TVector2SVG& writer, const TVecData& o, int index, int& patternCounter) {
    switch (o.Kind) {
    case 0: WriteOutline(out, writer, o, index, patternCounter); break;
    case 1:
        // A path that carries a text is written inside the text's group;
        // one whose text holds no character yet, on its own (an empty text
        // is left out, as every file leaves it), as is one whose text the
        // export leaves out.
        if (!o.TextLink || o.TextLink->Count <= 0 || !SvgWritesText(*o.TextLink))
            WriteOutline(out, writer, o, index, patternCounter);
        break;
    case 4:
        if (SvgWritesText(o)) WriteTextObject(out, writer, o);
        break;
    case 5:
        if (!SvgWritesText(o)) break;
        if (o.Lines && o.Lines->Path) writer.WriteTextOnPath(out, o, index, patternCounter);
        else WriteTextObject(out, writer, o);
        break;
    case 2:
    case 3: writer.WriteShape(out, o); break;
    default: break;
    }
}

std::int64_t PictureWeight(std::int64_t bytes) {
    return (bytes + svglimits::kPictureBytesPerWeight - 1) / svglimits::kPictureBytesPerWeight;
}

} // namespace

bool TVecFiles::InSvgExport(TVecData* o, std::int32_t windowNumber, const std::optional<TVecRect>& exportRect,
                            int mode) {
    return o && o->DrawsSomething() && o->BelongsTo(windowNumber) &&
           (!exportRect || engine_.InRectMethod(*exportRect, *o, mode, true));
}

TSvgTextLoss TVecFiles::TextsLostToSvg(TVecDataList& objects, std::int32_t windowNumber,
                                       const std::optional<TVecRect>& exportRect, int mode) {
    TSvgTextLoss loss;
    const auto weigh = [&loss](const TVecData* o) {
        if (!o || (o->Kind != 4 && o->Kind != 5)) return;
        if (!SvgWritesText(*o)) ++loss.leftOut;
        else if (SvgCutsText(*o)) ++loss.cut;
    };
    for (const auto& o : objects) {
        if (!InSvgExport(o.get(), windowNumber, exportRect, mode)) continue;
        weigh(o.get());
        if ((o->Kind == 0 || o->Kind == 1) && o->Children)
            for (const auto& child : *o->Children) weigh(child.get());
    }
    return loss;
}

bool TVecFiles::SaveVectorToSVGFile(QByteArray& document, TVecDataList& objects, std::int32_t windowNumber,
                                   const std::optional<TVecRect>& exportRect, QSize imageSize, int mode, double dpi,
                                   TSvgExportRefusal* why) {
    TSvgExportRefusal refusal = TSvgExportRefusal::None;
    try {
        refusal = WriteSvgDocument(document, objects, windowNumber, exportRect, imageSize, mode, dpi);
    } catch (const std::bad_alloc&) {
        refusal = TSvgExportRefusal::Failed;  // out of memory: no document, as for any other failure
    }
    if (why) *why = refusal;
    return refusal == TSvgExportRefusal::None;
}

TSvgExportRefusal TVecFiles::WriteSvgDocument(QByteArray& document, TVecDataList& objects,
                                              std::int32_t windowNumber, const std::optional<TVecRect>& exportRect,
                                              QSize imageSize, int mode, double dpi) {
    const bool relative = exportRect.has_value();
    const TVecRect rect = exportRect.value_or(TVecRect{});
    const TVector2SVG writer(relative, rect);
    const int width = relative ? rect.right - rect.left : imageSize.width();
    const int height = relative ? rect.bottom - rect.top : imageSize.height();
    const auto inArea = [&](TVecData& o) { return !relative || engine_.InRectMethod(rect, o, mode, true); };
    const QRectF shown = relative ? QRectF(QPointF(rect.left, rect.top), QPointF(rect.right, rect.bottom))
                                  : QRectF(0, 0, width, height);
    const auto written = [&](TVecData* o) {
        return InSvgExport(o, windowNumber, exportRect, mode) && !((o->Kind == 0 || o->Kind == 1) && HasInfinitePoint(*o));
    };
    // The document is weighed and the copies the motifs place are worked out
    // and counted first: a design whose document our open would not read
    // again quickly is refused before anything is written.
    std::int64_t weight = 0;
    for (const auto& o : objects)
        if (written(o.get())) weight += SvgExportWeight(*o);
    std::vector<TMotifCopies> motifCopies;
    std::int64_t room = svglimits::kMaxMotifUses;
    for (const auto& o : objects) {
        if (!written(o.get()) || !IsMotifOutline(*o)) continue;
        std::optional<TMotifCopies> copies = CopiesOf(*o, windowNumber, writer, inArea, shown, room);
        if (!copies) return TSvgExportRefusal::TooManyMotifCopies;
        room -= std::int64_t(copies->uses.size());
        weight += std::int64_t(copies->uses.size()) * svglimits::kUseWeight;
        motifCopies.push_back(std::move(*copies));
    }
    if (weight > svglimits::kMaxDocumentWeight) return TSvgExportRefusal::TooManyParts;
    QString out;
    writer.WriteHeader(out, ProgramVersionText, width, height, dpi);
    int patternCounter = 0, motifNumber = 0;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        TVecData* o = objects[index].get();
        if (!written(o)) continue;
        if (IsMotifOutline(*o)) {
            MotifGroup(out, *o, motifCopies[std::size_t(motifNumber)], writer, motifNumber, patternCounter);
            ++motifNumber;
        } else
            WriteObject(out, writer, *o, int(index), patternCounter);
        if (BeyondWhatTheImportReads(out.size())) return TSvgExportRefusal::TooLarge;
        // Pattern pictures weigh what their text takes, known once they are encoded.
        if (weight + PictureWeight(writer.PictureBytes()) > svglimits::kMaxDocumentWeight)
            return TSvgExportRefusal::TooManyParts;
    }
    out += QStringLiteral("</svg>");
    document = out.toUtf8();
    // Characters beyond ASCII take more than one byte each: the import counts bytes.
    if (BeyondWhatTheImportReads(document.size())) {
        document.clear();
        return TSvgExportRefusal::TooLarge;
    }
    return TSvgExportRefusal::None;
}

QString SvgExportRefusalText(TSvgExportRefusal refusal, const QString& fileName) {
    const QString file = QDir::toNativeSeparators(fileName);
    switch (refusal) {
    case TSvgExportRefusal::TooManyMotifCopies:
        return LanguageText(QStringLiteral("SvgExport"), 0,
                            "%1 was not saved: the design's motifs place more than 100,000 copies on it, more than an "
                            "SVG document of the program holds.")
            .arg(file);
    case TSvgExportRefusal::TooLarge:
        return LanguageText(QStringLiteral("SvgExport"), 1,
                            "%1 was not saved: its SVG document would be larger than the 64 MB the program opens.")
            .arg(file);
    case TSvgExportRefusal::TooManyParts:
        return LanguageText(QStringLiteral("SvgExport"), 2,
                            "%1 was not saved: its SVG document would take the program more than a second to open "
                            "again. A document holds at most 250,000 path segments, where an object, a line of a "
                            "text box and a run of one style count as 4, a character of a text box as 2, 16 "
                            "characters of a plain text as one, a motif's copy as 2, a gradient as 8 and each of "
                            "its colours as 2, and a pattern as 20 and its pictures as one for every 64 bytes they "
                            "take.")
            .arg(file);
    case TSvgExportRefusal::None:
    case TSvgExportRefusal::Failed: break;
    }
    return {};
}
