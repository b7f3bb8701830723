#include "vector/core/svg/SvgWriter.h"

#include "foundation/core/Base64.h"
#include "image/SelvanBitmap.h"
#include "vector/core/geometry/PathSink.h"
#include "vector/core/render/DashPattern.h"
#include "vector/core/svg/SvgGradientWriter.h"
#include "vector/core/svg/SvgText.h"
#include "vector/core/svg/SvgTextBaseline.h"
#include "vector/core/svg/SvgTextCut.h"
#include "vector/core/svg/SvgTextPayload.h"
#include "vector/core/objects/ValueLimits.h"
#include "vector/core/objects/VecBitmaps.h"
#include "vector/core/objects/VecEditCommon.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::int64_t kMaxJpegBytes = 1 << 20;

// The face name as stored, every unit kept (fromUtf16 would drop a leading U+FEFF).
QString FaceName(const TLogFontW& font) {
    int n = 0;
    while (n < 32 && font.lfFaceName[n]) ++n;
    return QString(reinterpret_cast<const QChar*>(font.lfFaceName), n);
}

// The dash the canvas draws, its lengths in the pen's widths made lengths
// of the document: none for a solid line, and none for a user dash whose
// dashes have no length, which the canvas draws solid.
std::vector<double> DashValues(const TVecData& o) {
    std::vector<double> v;
    for (const qreal length : PenDashPattern(o)) v.push_back(length * o.PenWidth);
    return v;
}

// A 24-bit picture in `format` ("jpeg" at the highest quality, "png");
// empty when it cannot be encoded or would exceed the limit.
QByteArray EncodePicture(const TSelvanBitmap* picture, const char* format) {
    if (!picture || !picture->IsAllocated() || picture->Handle.BitsPerPixel != 24) return {};
    const QImage image = VecBitmapImage(*picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    if (!writer.write(image) || bytes.size() > kMaxJpegBytes) return {};
    return bytes;
}

} // namespace

namespace {
QString Field(int v);
QString Field(double v);
} // namespace

TVector2SVG::TVector2SVG(bool rectRelative, const TVecRect& exportRect)
    : RectRelative(rectRelative), ExportRect(exportRect) {}

QString TVector2SVG::FontFamily(const QString& face) {
    static const std::array<std::pair<const char16_t*, const char*>, 8> korean{{
        {u"굴림", "Gulim"}, {u"굴림체", "GulimChe"}, {u"궁서", "Gungsuh"}, {u"궁서체", "GungsuhChe"},
        {u"돋움", "Dotum"}, {u"돋움체", "DotumChe"}, {u"바탕", "Batang"}, {u"바탕체", "BatangChe"},
    }};
    for (const auto& [name, latin] : korean)
        if (face == QString::fromUtf16(name)) return QString::fromLatin1(latin);
    return face;
}

namespace {

// Within this many dots below the size, the millimetres written are close enough.
constexpr double kSizeSlackDots = 1e-3;

// The millimetres of `dots` at `dpi` as the shortest decimal text that is
// not a hair more than the size: a viewer that works the dots back out at
// that resolution, in single or double precision, and rounds up gets the
// dots again.
QString MillimetresOf(int dots, double dpi) {
    const double exact = dots * 25.4 / dpi;
    const auto fits = [&](double mm) {
        for (const double v : {mm, double(float(mm))})
            if (v * dpi / 25.4 > dots || v / 25.4 * dpi > dots) return false;
        return dots - mm * dpi / 25.4 <= kSizeSlackDots;
    };
    for (int decimals = 0; decimals <= 12; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        // The size cut at these decimals, or a last decimal less where that reads back a hair more.
        for (const double below : {0.0, 1.0}) {
            const QString text = QString::number((std::floor(exact * scale) - below) / scale, 'f', decimals);
            if (fits(text.toDouble())) return text;
        }
    }
    return SvgReal(exact);
}

} // namespace

void TVector2SVG::WriteHeader(QString& out, const QString& version, int w, int h, double dpi) const {
    const QString W = QString::number(w), H = QString::number(h);
    // The physical size, so that every viewer opens the document at the
    // design's size; the viewBox in the design's dots, which the objects use.
    if (!(dpi > 0)) dpi = 96;
    out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") +
          QLatin1String(kSvgGeneratorComment) + version +
          QStringLiteral(", SVG Export Plug-In . SVG Version: 1.2 Build 100 -->\n") +
          QStringLiteral("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\"\n") +
          QStringLiteral("\t\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\n") +
          QStringLiteral("<svg width=\"") + MillimetresOf(w, dpi) + QStringLiteral("mm\" height=\"") +
          MillimetresOf(h, dpi) + QStringLiteral("mm\" viewBox=\"0 0 ") + W + u' ' + H +
          QStringLiteral("\" version=\"1.1\"\n") +
          QStringLiteral("\txmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                         "xml:space=\"default\">\n");
}

void TVector2SVG::WritePolygon(QString& out, const std::vector<tagDPOINT>& p, int count, bool filled,
                               platform::COLORREF fill, platform::COLORREF pen, double penWidth) const {
    out += QStringLiteral("\t<path d=\"M");
    const int n = std::min<int>(count, int(p.size()));
    for (int i = 0; i < n; ++i) {
        if (i > 0) out += u' ';
        out += SvgReal(p[std::size_t(i)].x) + u' ' + SvgReal(p[std::size_t(i)].y);
    }
    out += QStringLiteral("\" ");
    out += filled ? QStringLiteral("fill=\"#") + SvgColour(fill) + u'"' : QStringLiteral("fill=\"none\"");
    out += QStringLiteral(" stroke=\"#") + SvgColour(pen) + QStringLiteral("\" stroke-width=\"") + SvgReal(penWidth) +
           QStringLiteral("\" />\n");
}

namespace {

// "M x y C" and the control points; a figure break moves to the next
// figure, closing the one before when it ended on its start, and a move
// that no segment follows is left out.
void WritePathData(QString& out, const std::vector<tagDPOINT>& p, const TVecData& o) {
    const std::size_t held = std::min(p.size(), std::size_t(TVecData::PathPointCount(std::max(o.Count, 0))));
    const auto point = [&](const tagDPOINT& q) { return SvgReal(q.x) + u' ' + SvgReal(q.y); };
    out += u'M';
    if (held > 0) out += point(p[0]);
    out += QStringLiteral(" C");
    std::size_t start = 0;
    bool drawn = true, open = held > 0;
    for (std::size_t i = 1; i + 2 < held; i += 3) {
        if (IsFigureBreak(&p[i - 1])) {
            if (open && p[i - 1] == p[start]) out += u'Z';
            open = drawn = false;
            start = i + 2;
            continue;
        }
        if (!drawn) out += QStringLiteral(" M") + point(p[start]) + QStringLiteral(" C");
        drawn = open = true;
        out += u' ' + point(p[i]) + u' ' + point(p[i + 1]) + u' ' + point(p[i + 2]);
    }
    if (o.Closed && open) out += u'Z';
}

// The pen's width `width`, its joins and its dash.
void PenAttributes(QString& out, const TVecData& o, double width) {
    out += QStringLiteral(" stroke-width=\"") + SvgReal(width) + u'"';
    if (o.Round) out += QStringLiteral(" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
    else if (o.MiterLimit != kDefaultMiterLimit && o.MiterLimit >= 1 && std::isfinite(o.MiterLimit))
        out += QStringLiteral(" stroke-miterlimit=\"") + SvgReal(o.MiterLimit) + u'"';
    if (const std::vector<double> dashes = DashValues(o); !dashes.empty()) {
        QStringList values;
        for (double v : dashes) values << SvgReal(v);
        out += QStringLiteral(" stroke-dasharray=\"") + values.join(QStringLiteral(", ")) + u'"';
    }
}

// A box of no width or no height, which viewers do not draw as a rect or
// an ellipse: the outline the canvas strokes along it, from where it
// starts, a rectangle from its top left, an ellipse from the middle of its
// right side down.
QString FlatShapePath(const TVecData& o, double left, double top, double w, double h) {
    const auto at = [](double x, double y) { return SvgReal(x) + u' ' + SvgReal(y); };
    const double right = left + w, bottom = top + h, cx = left + w / 2, cy = top + h / 2;
    const QString d = o.Kind == 3 ? u'M' + at(right, cy) + QStringLiteral(" L") + at(cx, bottom) + QStringLiteral(" L") +
                                        at(left, cy) + QStringLiteral(" L") + at(cx, top) + u'Z'
                                  : u'M' + at(left, top) + QStringLiteral(" L") + at(right, top) + QStringLiteral(" L") +
                                        at(right, bottom) + QStringLiteral(" L") + at(left, bottom) + u'Z';
    return QStringLiteral("\t<path d=\"") + d + QStringLiteral("\" ");
}

} // namespace

void TVector2SVG::WriteShape(QString& out, const TVecData& o) const {
    // The box as the canvas draws it: a rectangle with corners rounded by
    // half the round pen's width, an ellipse inside the box.
    const TVecRect b = vecedit::InOrder(o.Bounds);
    const double left = RelX(b.left), top = RelY(b.top);
    const double w = double(b.right) - b.left, h = double(b.bottom) - b.top;
    if (w == 0 || h == 0) {
        out += FlatShapePath(o, left, top, w, h);
    } else if (o.Kind == 3) {
        out += QStringLiteral("\t<ellipse cx=\"") + SvgReal(left + w / 2) + QStringLiteral("\" cy=\"") +
               SvgReal(top + h / 2) + QStringLiteral("\" rx=\"") + SvgReal(w / 2) + QStringLiteral("\" ry=\"") +
               SvgReal(h / 2) + QStringLiteral("\" ");
    } else {
        out += QStringLiteral("\t<rect x=\"") + SvgReal(left) + QStringLiteral("\" y=\"") + SvgReal(top) +
               QStringLiteral("\" width=\"") + SvgReal(w) + QStringLiteral("\" height=\"") + SvgReal(h) + QStringLiteral("\" ");
        const double corner = std::trunc(o.PenWidth * 0.5);
        if (o.Round && corner > 0) out += QStringLiteral("rx=\"") + SvgReal(corner) + QStringLiteral("\" ");
    }
    out += o.Fill ? QStringLiteral("fill=\"#") + SvgColour(o.FillColor) + u'"' : QStringLiteral("fill=\"none\"");
    // Without a width the canvas draws no line.
    if (o.PenWidth > 0) {
        out += QStringLiteral(" stroke=\"#") + SvgColour(o.PenColor) + u'"';
        PenAttributes(out, o, o.PenWidth);
    } else
        out += QStringLiteral(" stroke=\"none\"");
    out += QStringLiteral("/>\n");
}

void TVector2SVG::WritePath(QString& out, const std::vector<tagDPOINT>& p, const TVecData& o, int index,
                            int& patternCounter) const {
    const QTransform toDocument =
        RectRelative ? QTransform::fromTranslate(-ExportRect.left, -ExportRect.top) : QTransform();
    const QString fillGradientId = QStringLiteral("gradient_id") + QString::number(++gradientCounter_);
    const QString fillGradient = o.PatternFill ? QString() : SvgFillGradientElement(o, fillGradientId, toDocument);
    const QString penGradientId = QStringLiteral("gradient_id") + QString::number(++gradientCounter_);
    const QString penGradient = SvgPenGradientElement(o, penGradientId, toDocument);
    out += fillGradient + penGradient;
    const qsizetype kept = out.size();
    bool pattern = o.PatternFill;
    if (pattern) {
        ++patternCounter;
        out += QStringLiteral("\t<g kind=\"pattern\">\n\t\t");
        if (!WritePattern(out, o, patternCounter)) {
            out.truncate(kept);
            out += u'\t';
            pattern = false;
        } else
            out += QStringLiteral("\n\t\t");
    } else
        out += u'\t';
    if (o.TextLink) out += QStringLiteral("<path id=\"myPath") + QString::number(index) + QStringLiteral("\" d=\"");
    else out += QStringLiteral("<path d=\"");
    WritePathData(out, p, o);
    out += QStringLiteral("\" ");
    if (pattern) out += QStringLiteral("fill=\"url(#pattern_id") + QString::number(patternCounter) + QStringLiteral(")\"");
    else if (o.Fill || !fillGradient.isEmpty()) {
        out += fillGradient.isEmpty() ? QStringLiteral("fill=\"#") + SvgColour(o.FillColor) + u'"'
                                      : QStringLiteral("fill=\"url(#") + fillGradientId + QStringLiteral(")\"");
        if (!o.Winding) out += QStringLiteral(" fill-rule=\"evenodd\"");
    } else
        out += QStringLiteral("fill=\"none\"");
    out += penGradient.isEmpty() ? QStringLiteral(" stroke=\"#") + SvgColour(o.PenColor) + u'"'
                                 : QStringLiteral(" stroke=\"url(#") + penGradientId + QStringLiteral(")\"");
    // A motif draws no line of its own: its children are what shows.
    PenAttributes(out, o, o.Children ? 0.0 : o.PenWidth);
    out += QStringLiteral("/>\n");
    if (pattern)
        out += QStringLiteral("\t\t<![CDATA[") + GetPatternData(o) + QStringLiteral("]]>\n\t</g>\n");
}

bool TVector2SVG::WritePattern(QString& out, const TVecData& o, int counter) const {
    const TSelvanBitmap* shown = o.PatternWork ? o.PatternWork.get() : o.PatternImage.get();
    // The picture viewers show is JPEG; the pattern's own picture travels
    // losslessly as PNG, so that it reads back exactly.
    const QByteArray a = EncodePicture(shown, "jpeg"), b = EncodePicture(o.PatternImage.get(), "png");
    if (a.isEmpty() || b.isEmpty()) return false;
    const QByteArray shownText = Base64Text(a), ownText = Base64Text(b);
    pictureBytes_ += shownText.size() + ownText.size();
    const QString W = QString::number(shown->Handle.Width), H = QString::number(shown->Handle.Height);
    out += QStringLiteral("<pattern x=\"") + QString::number(RelX(o.Bounds.left)) + QStringLiteral("\" y=\"") +
           QString::number(RelY(o.Bounds.top)) + QStringLiteral("\" width=\"") + W + QStringLiteral("\" height=\"") + H +
           QStringLiteral("\" patternUnits=\"userSpaceOnUse\" id=\"pattern_id") + QString::number(counter) +
           QStringLiteral("\" viewBox=\"0 0 ") + W + u' ' + H + QStringLiteral("\">\n\t\t\t<image width=\"") + W +
           QStringLiteral("\" height=\"") + H + QStringLiteral("\" xlink:href=\"data:image/jpeg;base64,") +
           QString::fromLatin1(shownText) + QStringLiteral("\" \nxlink:sourcehref=\"data:image/png;base64,") +
           QString::fromLatin1(ownText) + QStringLiteral("\"/>\n\t\t</pattern>");
    return true;
}

QString TVector2SVG::GetPatternData(const TVecData& o) const {
    const int w = o.PatternImage ? o.PatternImage->Handle.Width : 0;
    const int h = o.PatternImage ? o.PatternImage->Handle.Height : 0;
    QString s;
    for (int v : {int(PatternDataVersion), o.PatternAngle, o.PatternX, o.PatternY, o.PatternScaleX, o.PatternScaleY, w, h})
        s += QString::number(v) + u'|';
    return s;
}

QString TVector2SVG::GetMotifData(const TVecData& m) const {
    const double dx = RectRelative ? ExportRect.left : 0, dy = RectRelative ? ExportRect.top : 0;
    const int children = m.Children ? int(m.Children->size()) : 0;
    return QStringLiteral("\t<![CDATA[") + Field(170) + Field(m.MotiveMode) + Field(m.MotiveGap) + Field(m.MotiveCount) +
           Field(m.MotiveProportion) + Field(m.MotiveWidth) + Field(m.MotiveHeight) + Field(m.MotiveCentreX - dx) +
           Field(m.MotiveCentreY - dy) + Field(children) + QStringLiteral("]]>\n");
}

namespace {

// A height below zero, as older records hold it, is drawn and written at its
// magnitude: SVG takes no negative size. A height of none is drawn a pixel
// high, and so written: a size of 0 is no size to a reader.
std::int64_t FontSizeWritten(const TLogFontW& font) {
    return std::max<std::int64_t>(1, std::abs(std::int64_t(font.lfHeight)));
}

// The turn of a plain text in the document's degrees (clockwise), to the
// tenth of a degree it is held in.
QString EscapementTurn(const TLogFontW& font) { return SvgReal(-(font.lfEscapement % 3600) / 10.0); }

// The font a reader rebuilds from a plain text's attributes: its face as
// written, its size (a height below zero, as older records hold it, is
// drawn at its magnitude and written so), bold or not, its slant.
TLogFontW FontAsWritten(const TLogFontW& font) {
    TLogFontW written{};
    written.lfHeight = std::int32_t(std::min<std::int64_t>(FontSizeWritten(font), INT32_MAX));
    written.lfWeight = font.lfWeight == 700 ? 700 : 400;
    written.lfItalic = font.lfItalic != 0;
    const QString face = TVector2SVG::FontFamily(FaceName(font)).left(31);
    for (qsizetype i = 0; i < face.size(); ++i) written.lfFaceName[i] = face[i].unicode();
    return written;
}

} // namespace

namespace {

bool IsLineBreak(QChar c) { return c == u'\n' || c == u'\r'; }

// A plain text's characters on one line, as the canvas draws them: its line
// breaks (carriage returns and line feeds) take no room there, so each run
// of them stands in a run of its own that viewers do not display and our
// reader takes back as it stands.
QString PlainTextCharacters(const QString& text) {
    QString out;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsLineBreak(text[i])) continue;
        qsizetype end = i;
        while (end < text.size() && IsLineBreak(text[end])) ++end;
        out += SvgEscapeKeepingBlanks(QStringView(text).mid(start, i - start)) +
               QStringLiteral("<tspan display=\"none\">") + SvgEscapeKeepingBlanks(QStringView(text).mid(i, end - i)) +
               QStringLiteral("</tspan>");
        start = end;
        i = end - 1;
    }
    return out + SvgEscapeKeepingBlanks(QStringView(text).mid(start));
}

} // namespace

// (x, y) is the object's top left; the text's y is its baseline, which
// stands the font's descent higher, in the text's own turned frame. The
// text is one line, its line breaks included, as the canvas draws it.
void TVector2SVG::WriteText(QString& out, int x, int y, platform::COLORREF colour, const TLogFontW& font,
                            const QString& text) const {
    const bool rotated = font.lfEscapement != 0;
    const TLogFontW written = FontAsWritten(font);
    const int rise = SvgBaselineRise(written);
    const QString mark = QStringLiteral(" ") + QLatin1String(kSvgBaselineMark) + QStringLiteral("=\"") +
                         QLatin1String(kSvgBaselineMarkValue) + u'"';
    if (rotated)
        out += QStringLiteral("\t<g transform=\"translate(") + QString::number(x) + QStringLiteral(", ") +
               QString::number(y) + QStringLiteral(")\">\n\t\t<g transform=\"rotate(") + EscapementTurn(font) +
               QStringLiteral(")\">\n\t\t\t<text x=\"0\" y=\"") + QString::number(-rise) + u'"' + mark;
    else
        out += QStringLiteral("\t<text x=\"") + QString::number(x) + QStringLiteral("\" y=\"") +
               QString::number(y - rise) + u'"' + mark;
    out += QStringLiteral(" font-family=\"") + SvgEscape(FontFamily(FaceName(font))) + QStringLiteral("\" font-size=\"") +
           QString::number(written.lfHeight) + QStringLiteral("\" fill=\"#") + SvgColour(colour) + u'"';
    if (font.lfItalic) out += QStringLiteral(" font-style=\"italic\"");
    if (font.lfWeight == 700) out += QStringLiteral(" font-weight=\"bold\"");
    if (font.lfUnderline) out += QStringLiteral(" text-decoration=\"underline\"");
    else if (font.lfStrikeOut) out += QStringLiteral(" text-decoration=\"line-through\"");
    // The text stands alone between its tags and keeps its spaces as typed.
    out += QStringLiteral(" xml:space=\"preserve\">") + PlainTextCharacters(text.left(SvgTextKeptUnits(text)));
    out += rotated ? QStringLiteral("</text>\n\t\t</g>\n\t</g>\n") : QStringLiteral("</text>\n");
}

namespace {

QString Field(int v) { return QString::number(v) + u'|'; }
QString Field(double v) { return SvgReal(v) + u'|'; }

const TWordData* CharAt(const TLineTextBox& line, int j) { return line.Items[std::size_t(j)].get(); }

// Whether character j begins a style run: it differs from the one before in
// face, height, colour or gaps (italic and weight do not split a run).
bool IsStyleBreak(const TLineTextBox& line, int j) {
    if (j == 0) return true;
    const TWordData& a = *CharAt(line, j - 1);
    const TWordData& b = *CharAt(line, j);
    return a.Font.lfHeight != b.Font.lfHeight || FaceName(a.Font) != FaceName(b.Font) || a.Color != b.Color ||
           a.LineGap != b.LineGap || a.CharGap != b.CharGap;
}

int StyleRunLength(const TLineTextBox& line, int j) {
    const int n = int(line.Items.size());
    int k = j + 1;
    while (k < n && !IsStyleBreak(line, k)) ++k;
    return k - j;
}

// The attributes of the style run that character j of the line begins.
void RunAttributes(QString& out, const TLineTextBox& line, int j) {
    const TWordData& w = *CharAt(line, j);
    out += QStringLiteral(" font-family=\"") + SvgEscape(TVector2SVG::FontFamily(FaceName(w.Font))) + u'"';
    out += QStringLiteral(" font-size=\"") + QString::number(FontSizeWritten(w.Font)) + QStringLiteral("\" fill=\"#") +
           SvgColour(w.Color) + u'"';
    if (w.Font.lfItalic) out += QStringLiteral(" font-style=\"italic\"");
    if (w.Font.lfWeight == 700) out += QStringLiteral(" font-weight=\"bold\"");
    out += QStringLiteral(" length=\"") + QString::number(StyleRunLength(line, j)) + QStringLiteral("\">");
}

// Whether a face name or a character of the box needs the escaped payload.
bool TextPayloadNeedsEscapes(const TVecData& o) {
    if (!o.Lines) return false;
    for (const auto& line : o.Lines->LineList)
        for (const auto& w : line->Items)
            if (NeedsTextPayloadEscapes(FaceName(w->Font)) || NeedsTextPayloadEscapes(CharacterText(*w))) return true;
    return false;
}

} // namespace

QString TVector2SVG::GetTextData(const TVecData& o, bool withLayout) const {
    const int dx = RectRelative ? ExportRect.left : 0, dy = RectRelative ? ExportRect.top : 0;
    const int lines = o.Lines ? o.Lines->GetLineCount() : 0;
    const bool escaped = TextPayloadNeedsEscapes(o);
    const auto text = [escaped](const QString& t) { return escaped ? EscapedTextPayloadField(t) : t; };
    QString s = Field(escaped ? kEscapedTextPayload : 101) + Field(o.Bounds.left - dx) + Field(o.Bounds.top - dy) +
                Field(o.Bounds.right - dx) + Field(o.Bounds.bottom - dy) + Field(o.CaretIndex) + Field(o.TextIndex2) +
                Field(o.Angle) + Field(o.BoxLeft - dx) + Field(o.BoxTop - dy) + Field(o.CentreX - dx) +
                Field(o.CentreY - dy) + Field(o.Count) + Field(lines) + u'\n';
    for (int l = 0; l < lines; ++l) {
        const TLineTextBox& line = *o.Lines->LineList[std::size_t(l)];
        s += Field(int(line.Items.size()));
        for (const auto& w : line.Items) {
            s += text(FaceName(w->Font)) + u'|' + Field(w->Width) + Field(w->HeightPx) +
                 Field(std::clamp(w->CharLength, 1, 2)) + Field(w->Advance) + Field(double(w->LineGap)) +
                 Field(double(w->CharGap));
            if (withLayout) {
                s += Field(1) + Field(w->FontMissing ? 1 : 0);
                for (double v : w->Place) s += Field(v);
            } else
                s += Field(0);
            s += text(CharacterText(*w)) + u'|';
        }
        s += Field(line.Height) + u'\n';
    }
    return s;
}

void TVector2SVG::WriteTextBox(QString& out, const TVecData& box, int x, int y) const {
    const std::unique_ptr<TVecData> cut = SvgTextBoxCut(box);
    const TVecData& o = cut ? *cut : box;
    const double r = -std::fmod(o.Angle, 360.0);
    const bool rotated = r != 0.0;
    const QString payload = GetTextData(o, false);
    QString text = QStringLiteral("\t<g kind=\"text\">\n");
    float y0 = float(y), x0 = float(x);
    if (rotated) {
        text += QStringLiteral("\t\t<g transform=\"translate(") + QString::number(x) + QStringLiteral(", ") +
                QString::number(y) + QStringLiteral(")\">\n\t\t<g transform=\"rotate(") + SvgReal(r) +
                QStringLiteral(")\">\n\t\t\t<text>\n");
        y0 = x0 = 0.0f;
    } else
        text += QStringLiteral("\t\t<text>\n");
    const int lines = o.Lines ? o.Lines->GetLineCount() : 0;
    for (int l = 0; l < lines; ++l) {
        const TLineTextBox& line = *o.Lines->LineList[std::size_t(l)];
        const int n = int(line.Items.size());
        if (n == 0) continue;
        text += rotated ? QStringLiteral("\t\t\t\t<tspan x=\"") : QStringLiteral("\t\t<tspan x=\"");
        float xpos = x0;
        for (const auto& w : line.Items) {
            if (w->Char[0] != 32) text += SvgReal(double(xpos)) + u' ';
            xpos = xpos + float(w->Advance) * w->CharGap;
        }
        text += QStringLiteral("\" y=\"") + SvgReal(double(y0)) + QStringLiteral("\">\n");
        y0 = y0 + float(line.Height) * 0.8f * CharAt(line, n - 1)->LineGap;
        text += rotated ? QStringLiteral("\t\t\t\t\t<tspan") : QStringLiteral("\t\t\t<tspan");
        for (int j = 0; j < n; ++j) {
            if (IsStyleBreak(line, j)) {
                if (j > 0) text += QStringLiteral("</tspan><tspan");
                RunAttributes(text, line, j);
            }
            if (CharAt(line, j)->Char[0] != 32) text += SvgEscape(CharacterText(*CharAt(line, j)));
        }
        text += QStringLiteral("</tspan>\n") + (rotated ? QStringLiteral("\t\t\t\t</tspan>\n") : QStringLiteral("\t\t</tspan>\n"));
    }
    text += rotated ? QStringLiteral("\t\t\t</text>\n\t\t</g>\n\t\t</g>\n") : QStringLiteral("\t\t</text>\n");
    out += text + QStringLiteral("\t\t<![CDATA[") + payload + QStringLiteral("]]>\n\t</g>\n");
}

void TVector2SVG::WriteTextOnPath(QString& out, const TVecData& text, int index, int& patternCounter) const {
    const std::unique_ptr<TVecData> cut = SvgTextBoxCut(text);
    const TVecData& o = cut ? *cut : text;
    const TVecData& path = *o.Lines->Path;
    out += QStringLiteral("\t<g kind=\"text\">\n\t");
    WritePath(out, SvgExportPoints(path, RectRelative, ExportRect), path, index, patternCounter);
    out += QStringLiteral("\t\t<text>\n\t\t\t<textPath xlink:href=\"#myPath") + QString::number(index) +
           QStringLiteral("\">\n");
    for (const auto& lineBox : o.Lines->LineList) {
        const TLineTextBox& line = *lineBox;
        const int n = int(line.Items.size());
        if (n == 0) continue;
        out += QStringLiteral("\t\t\t<tspan");
        for (int j = 0; j < n; ++j) {
            if (IsStyleBreak(line, j)) {
                if (j > 0) out += QStringLiteral("</tspan>\n\t\t\t<tspan");
                RunAttributes(out, line, j);
            }
            out += SvgEscape(CharacterText(*CharAt(line, j)));
        }
        out += QStringLiteral("\t\t\t</tspan>\n");
    }
    out += QStringLiteral("\t\t\t</textPath>\n\t\t</text>\n\t\t<![CDATA[") + GetTextData(o, true) +
           QStringLiteral("]]>\n\t</g>\n");
}

bool SvgWritesText(const TVecData& o) {
    if (o.Kind == 4) return FontHeightWithinLimit(o.Font.lfHeight);
    if (o.Kind != 5 || !o.Lines) return true;
    for (const auto& line : o.Lines->LineList)
        for (const auto& w : line->Items)
            if (!FontHeightWithinLimit(w->Font.lfHeight)) return false;
    return true;
}

std::int64_t SvgStyleRuns(const TWordList& lines) {
    std::int64_t runs = 0;
    for (const auto& line : lines.LineList)
        for (int j = 0; j < int(line->Items.size()); ++j) runs += IsStyleBreak(*line, j);
    return runs;
}

std::vector<tagDPOINT> SvgExportPoints(const TVecData& o, bool relative, const TVecRect& rect) {
    std::vector<tagDPOINT> p(o.Points.begin(), o.Points.begin() + std::ptrdiff_t(o.PathPointsHeld()));
    if (relative)
        for (tagDPOINT& q : p) q = {q.x - rect.left, q.y - rect.top};
    if (o.Kind == 1 && o.Closed && o.DashStyle == 0 && p.size() > 1) p.back() = p.front();
    return p;
}
