// Text boxes drawn by the one renderer: every character as its own glyph
// outline in its own font and colour, so texts reach every target (and
// palette designs as indices) the way paths do.
#include "vector/core/geometry/ObjectTests.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/render/VecFontList.h"
#include "vector/core/render/VecRender.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <cstring>
#include <numbers>
#include <unordered_map>

namespace {

// The font of the last character drawn, made again only when the record's
// font changes: a text mostly runs in one font.
class TFontCache {
public:
    const QFont& For(const TWordData& w) {
        if (!valid_ || w.FontMissing != missing_ || std::memcmp(&w.Font, &font_, sizeof font_) != 0) {
            font_ = w.Font;
            missing_ = w.FontMissing;
            const TRecordFont font = FontOfRecord(w.Font, w.FontMissing ? ReplacementFontName() : QString());
            qfont_ = font.font;
            scale_ = font.scale;
            ascent_ = QFontMetricsF(qfont_).ascent() * scale_;
            key_ = qfont_.key() + QLatin1Char('|');
            valid_ = true;
        }
        return qfont_;
    }
    double Ascent() const { return ascent_; }
    // The outline of the character at the origin at the record's height.
    QPainterPath Glyph(const TWordData& w, const QString& text) {
        const QPainterPath& outline = Outline(w, text);
        return scale_ == 1.0 ? outline : QTransform::fromScale(scale_, scale_).map(outline);
    }

private:
    // The outline of the character at the origin in the font's own size, its
    // base line through it. Outlines are kept per font and character: loading
    // one from the font file costs far more than drawing it, and texts repeat
    // their letters.
    const QPainterPath& Outline(const TWordData& w, const QString& text) {
        thread_local std::unordered_map<QString, QPainterPath> outlines;
        if (outlines.size() > 8192) outlines.clear();
        const QString key = key_ + text;
        auto it = outlines.find(key);
        if (it == outlines.end()) {
            QPainterPath glyph;
            glyph.addText(0, 0, For(w), text);
            it = outlines.emplace(key, std::move(glyph)).first;
        }
        return it->second;
    }

    TLogFontW font_{};
    bool missing_ = false, valid_ = false;
    QFont qfont_;
    QString key_;
    double ascent_ = 0.0;
    double scale_ = 1.0;
};

} // namespace

void TVecRenderer::DrawTextBox(const TVecData& o, const QTransform& world) {
    if (!o.Lines) return;
    const bool onPath = PathOf(o) != nullptr;
    const bool highlight = switches_.editedText == &o && !switches_.mask && !switches_.outlineOnly;
    // A turned box turns the characters whose font carries the turn.
    QTransform turn;
    turn.translate(o.CentreX, o.CentreY).rotate(-o.Angle).translate(-o.CentreX, -o.CentreY);
    TFontCache fonts;
    double x = o.BoxLeft, y = o.BoxTop;
    int line = 0;
    painter_.setPen(Qt::NoPen);
    for (const auto& l : o.Lines->LineList)
        for (const auto& wp : l->Items) {
            const TWordData& w = *wp;
            if (IsLineBreak(w)) {
                ++line;
                x = o.BoxLeft;
                y = LineBaseY(o, line);
                continue;
            }
            const double advance = CharAdvance(w);
            fonts.For(w);
            QTransform local;
            QRectF cell;
            QPointF origin;
            if (onPath) {
                if (!w.OnPath) continue;
                // A direction that is no cosine means the placement is damaged.
                if (w.Place[2] < -1.0 || w.Place[2] > 1.0) return;
                local.translate(w.Place[0], w.Place[1]).rotate(std::atan2(w.Place[3], w.Place[2]) * 180.0 / std::numbers::pi);
                origin = QPointF(-advance * 0.5, 0.0);
                cell = QRectF(-advance * 0.5, -fonts.Ascent(), advance, fonts.Ascent());
            } else {
                const int height = line < o.Lines->GetLineCount() ? o.Lines->LineList[std::size_t(line)]->Height : 0;
                // The glyph sits a little above the base so descenders stay in the box.
                origin = QPointF(x, y - 0.142 * height * w.LineGap);
                cell = QRectF(x, y - height * kLineBody, advance, height * kLineBody);
                if (w.Font.lfEscapement != 0) local = turn;
                x += advance;
            }
            painter_.setTransform(local * world);
            const QPainterPath glyph = fonts.Glyph(w, CharacterText(w)).translated(origin);
            if (switches_.outlineOnly) {
                QPen pen(Qt::black, 0);
                pen.setCosmetic(true);
                painter_.strokePath(glyph, pen);
                continue;
            }
            const bool selected = highlight && w.Selected;
            if (selected) painter_.fillRect(cell, Qt::black);
            painter_.fillPath(glyph, switches_.mask ? QColor(Qt::black) : selected ? QColor(Qt::white) : FromColorRef(w.Color));
        }
    painter_.setTransform(world);
}
