/*
 * Implements the elements that carry words: fixed captions, one-line entries, multi-line memos and
 * labels with a text for each language. Captions belong to the form picture, so they are drawn by
 * DrawForm and DrawEdit, while entered or language-dependent texts are drawn by DrawValue on top
 * of it. The records start with the header of TSvDocText, followed by counted texts whose order
 * depends on the file version for some elements. Language texts are stored as a plain run of
 * texts, one for each slot of the array.
 */
#include "print/ordersheet/core/DocWords.h"

#include "print/ordersheet/core/DocStream.h"

#include <QFontMetrics>
#include <QPainter>

namespace ordersheet {

// The number of texts isn't stored, so the size of TLanguageTexts is part of the file format:
// changing it would shift everything read afterwards. A text of length 0 leaves its slot as it
// was.
bool ReadLanguageTexts(TDocReader& in, TLanguageTexts& texts) {
    for (QByteArray& text : texts)
        if (!ReadText(in, text))
            return false;
    return true;
}

bool WriteLanguageTexts(TDocWriter& out, const TLanguageTexts& texts) {
    for (const QByteArray& text : texts)
        if (!WriteText(out, text))
            return false;
    return true;
}

// An empty text clears all languages, so no translation outlives a deleted text. Any other text
// replaces only the first slot and leaves the translations alone.
void SetFirstText(TLanguageTexts& texts, const QByteArray& text) {
    if (text.isEmpty())
        texts.fill(QByteArray());
    texts[0] = text;
}

} // namespace ordersheet

TSvDocLabel::TSvDocLabel(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& caption)
    : TSvDocText(parent, dkLabel, rect, textAlign), Caption(caption) {}

// Shared by the form picture and design mode, so that both look alike; only the rectangle differs.
// The border comes last and lies over the text.
void TSvDocLabel::DrawCaption(QPainter& dc, const TDocRect& r) const {
    PaintText(dc, DrawFont(), false, Caption, TextAlign, r);
    DrawBorder(dc, r);
}

void TSvDocLabel::DrawForm(QPainter& dc) { DrawCaption(dc, GetDrawRect(nullptr)); }

void TSvDocLabel::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        DrawCaption(dc, r);
}

bool TSvDocLabel::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    return TSvDocText::ReadFrom(in, version) && ordersheet::ReadText(in, Caption);
}

bool TSvDocLabel::WriteTo(ordersheet::TDocWriter& out) const {
    return TSvDocText::WriteTo(out) && ordersheet::WriteText(out, Caption);
}

TSvDocEdit::TSvDocEdit(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& fieldName)
    : TSvDocText(parent, dkEdit, rect, textAlign), FieldName(fieldName) {}

// The form picture gets the border only; the text depends on the language and is drawn by
// DrawValue.
void TSvDocEdit::DrawForm(QPainter& dc) { DrawBorder(dc, GetDrawRect(nullptr)); }

void TSvDocEdit::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (!BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        return;
    DrawBorder(dc, r);
    // A fixed placeholder, centred by code 4 whatever TextAlign says; the real texts don't appear
    // in design mode.
    PaintText(dc, DrawFont(), false, "Edit", 4, r);
}

void TSvDocEdit::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool,
                           std::int32_t language) {
    PaintText(dc, DrawFont(), false, ordersheet::TextOfLanguage(Texts, language), TextAlign, GetDrawRect(&view));
}

bool TSvDocEdit::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    if (!TSvDocText::ReadFrom(in, version))
        return false;
    // From version 6 the record has the entry index first, then the field name and a text for each
    // language. Before that it held a single text, the field name and the index last; that text
    // goes to the first slot and the other slots stay as they are.
    if (version >= 6)
        return in.I32(EntryIndex) && ordersheet::ReadText(in, FieldName) && ordersheet::ReadLanguageTexts(in, Texts);
    return ordersheet::ReadText(in, Texts[0]) && ordersheet::ReadText(in, FieldName) && in.I32(EntryIndex);
}

bool TSvDocEdit::WriteTo(ordersheet::TDocWriter& out) const {
    return TSvDocText::WriteTo(out) && out.I32(EntryIndex) && ordersheet::WriteText(out, FieldName) &&
           ordersheet::WriteLanguageTexts(out, Texts);
}

TSvDocMemo::TSvDocMemo(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& caption)
    : TSvDocText(parent, dkMemo, rect, textAlign), Caption(caption) {}

// The value font hides the caption font from callers of GetFont. DrawFont doesn't come through
// here, so the caption keeps the element's own or inherited font.
const TDocFont* TSvDocMemo::GetFont() const { return valueFont_ ? valueFont_.get() : TSvDocText::GetFont(); }

// Keeps a copy, with Charset set to 1 whatever the given font says.
void TSvDocMemo::SetValueFont(const TDocFont& font) {
    valueFont_ = std::make_unique<TDocFont>(font);
    valueFont_->Charset = 1;
}

void TSvDocMemo::DrawCaption(QPainter& dc, const TDocRect& r) const {
    PaintText(dc, DrawFont(), false, Caption, TextAlign, r);
    DrawBorder(dc, r);
}

void TSvDocMemo::DrawForm(QPainter& dc) { DrawCaption(dc, GetDrawRect(nullptr)); }

void TSvDocMemo::DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) {
    TDocRect r;
    if (!BeginDrawEdit(dc, view, selected, &TSvDocElement::DrawHandles, r))
        return;
    DrawCaption(dc, r);
    PaintText(dc, DrawFont(), false, "Memo", 4, r);
    // Remembers how much room the caption takes. DrawValue starts the entered lines that far below
    // the top, and the height is saved in the record, so the layout holds without design mode
    // being drawn again.
    if (!Caption.isEmpty())
        CaptionHeight = TextHeight(DrawFont());
}

void TSvDocMemo::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool, bool, std::int32_t) {
    if (ValueText.isEmpty())
        return;
    const TDocRect r = GetDrawRect(&view);
    // Without a value font the entered text uses the same font as the caption.
    const TDocFont& font = valueFont_ ? *valueFont_ : DrawFont();
    const QList<QByteArray> lines = ordersheet::TextLines(ValueText);
    dc.save();
    dc.setFont(ordersheet::DocQFont(font));
    dc.setPen(ordersheet::DocColor(font.Color));
    // The lines aren't measured or wrapped; whatever runs past the box is cut off by this clip.
    dc.setClipRect(ordersheet::InclusiveRect(r));
    const QFontMetrics metrics(dc.font());
    const std::int32_t h = metrics.height(), y0 = r.top + CaptionHeight;
    for (qsizetype k = 0; k < lines.size(); ++k)
        if (!lines[k].isEmpty())
            dc.drawText(r.left + 2, y0 + std::int32_t(k) * h + metrics.ascent(), ordersheet::DocString(lines[k]));
    dc.restore();
}

bool TSvDocMemo::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    if (!TSvDocText::ReadFrom(in, version) || !ordersheet::ReadText(in, Caption) ||
        !ordersheet::ReadText(in, ValueText) || !in.I32(CaptionHeight))
        return false;
    // Records before version 5 end with the caption height; reading on would eat into the next
    // element.
    if (version < 5)
        return true;
    std::uint8_t own = 0;
    if (!in.I32(EntryIndex) || !in.U8(own))
        return false;
    if (own) {
        // The font replaces the present one only once its whole record has been read.
        auto font = std::make_unique<TDocFont>();
        if (!ordersheet::ReadFontRecord(in, *font))
            return false;
        valueFont_ = std::move(font);
    }
    return true;
}

bool TSvDocMemo::WriteTo(ordersheet::TDocWriter& out) const {
    if (!TSvDocText::WriteTo(out) || !ordersheet::WriteText(out, Caption) || !ordersheet::WriteText(out, ValueText) ||
        !out.I32(CaptionHeight) || !out.I32(EntryIndex) || !out.U8(OwnsValueFont() ? 1 : 0))
        return false;
    // The font record follows only if the flag before it was written as 1; ReadFrom relies on that
    // flag to know whether to expect it.
    return !valueFont_ || ordersheet::WriteFontRecord(out, *valueFont_);
}

TSvDocSheafLabel::TSvDocSheafLabel(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect,
                                   const QByteArray& text)
    : TSvDocText(parent, dkSheafLabel, rect, textAlign) {
    Texts[0] = text;
    // The track rectangle starts out equal to the element's own, so a frame drawn before any
    // dragging lies on the label.
    TrackRect = Rect;
}

void TSvDocSheafLabel::DrawValue(TSvDocSheet&, QPainter& dc, const TDocViewStatus& view, bool printing,
                                 bool selected, std::int32_t language) {
    // While HitCode is set only the track frame is drawn, without text or border. The frame takes
    // the view without its zoom.
    if (HitCode != 0)
        return DrawTrackFrame(dc, view.Unzoomed());
    const TDocRect r = GetDrawRect(&view);
    const QByteArray text = ordersheet::TextOfLanguage(Texts, language);
    // A selected label shows its frame below the text and the handles above it, so the handles
    // stay visible.
    if (selected) {
        DrawTrackFrame(dc, view.Unzoomed());
        PaintText(dc, DrawFont(), true, text, TextAlign, r);
        DrawSelection(dc, &TSvDocElement::DrawHandles, r);
        return;
    }
    // The outline is an aid on screen and is left out on paper, where only the text appears.
    if (!printing)
        DrawBorderStyle(dc, 1, 0, r);
    PaintText(dc, DrawFont(), true, text, TextAlign, r);
}

// Unlike the edit field, this record has had one layout: the version is only handed on to the base
// class.
bool TSvDocSheafLabel::ReadFrom(ordersheet::TDocReader& in, std::int32_t version) {
    return TSvDocText::ReadFrom(in, version) && ordersheet::ReadLanguageTexts(in, Texts);
}

bool TSvDocSheafLabel::WriteTo(ordersheet::TDocWriter& out) const {
    return TSvDocText::WriteTo(out) && ordersheet::WriteLanguageTexts(out, Texts);
}
