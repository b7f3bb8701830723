/*
 * Declares the text elements of a form, which share the text base class and differ in what they
 * hold and when they draw. A plain label keeps one caption, the same for every print language,
 * while an edit field and a sheaf label keep five texts and are given a language number when their
 * value is drawn. A memo has one caption and one value text, plus an optional second font for the
 * value. Each element reads and writes itself through the document reader and writer.
 */
#pragma once
// Words on a form: fixed labels, one-line fields in five print languages,
// captioned multi-line memos and free sheaf labels.
#include "print/ordersheet/core/DocText.h"

#include <array>

namespace ordersheet {
// The texts of the five print languages: 0 Korean (what the screen shows),
// 1 English, 2 Indonesia, 3 Chinese, 4 Japanese.
using TLanguageTexts = std::array<QByteArray, 5>;
// The range is tested before the cast, because a negative number cast to size_t would become a
// huge index. Language 4 gives the last text; 5 or -1 gives an empty one.
inline QByteArray TextOfLanguage(const TLanguageTexts& texts, std::int32_t language) {
    return language >= 0 && language < 5 ? texts[std::size_t(language)] : QByteArray();
}
bool ReadLanguageTexts(TDocReader& in, TLanguageTexts& texts);
bool WriteLanguageTexts(TDocWriter& out, const TLanguageTexts& texts);
// An empty text empties all five; otherwise only the first changes.
void SetFirstText(TLanguageTexts& texts, const QByteArray& text);
}

class TSvDocLabel : public TSvDocText {
public:
    TSvDocLabel(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& caption);
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    void DrawCaption(QPainter& dc, const TDocRect& r) const;

    QByteArray Caption;
};

class TSvDocEdit : public TSvDocText {
public:
    TSvDocEdit(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& fieldName);
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    // Follows the rule of SetFirstText, so setting an empty text also wipes the four translations.
    // SetTexts below stores all five exactly as given.
    void SetText(const QByteArray& text) { ordersheet::SetFirstText(Texts, text); }
    // Slot 0 is the text shown on screen; the other languages are reached only through GetTexts or
    // Texts.
    QByteArray GetText() const { return Texts[0]; }
    void SetTexts(const ordersheet::TLanguageTexts& texts) { Texts = texts; }
    ordersheet::TLanguageTexts GetTexts() const { return Texts; }

    // Starts at -1, which is no valid index, until an entry is assigned.
    std::int32_t EntryIndex = -1;
    ordersheet::TLanguageTexts Texts;
    QByteArray FieldName;
};

class TSvDocMemo : public TSvDocText {
public:
    TSvDocMemo(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& caption);
    const TDocFont* GetFont() const override;
    void DrawForm(QPainter& dc) override;
    void DrawEdit(QPainter& dc, const TDocViewStatus& view, bool selected) override;
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    // The value text's own font, made on first use; its character set is the default one.
    void SetValueFont(const TDocFont& font);
    bool OwnsValueFont() const { return valueFont_ != nullptr; }
    void DrawCaption(QPainter& dc, const TDocRect& r) const;

    std::int32_t EntryIndex = -1;
    QByteArray Caption;
    QByteArray ValueText;
    std::int32_t CaptionHeight = 0;

private:
    // Null until SetValueFont is called, which is what OwnsValueFont reports. As a unique_ptr it
    // is freed with the memo and also keeps the memo from being copied.
    std::unique_ptr<TDocFont> valueFont_;
};

class TSvDocSheafLabel : public TSvDocText {
public:
    TSvDocSheafLabel(TSvDocObject* parent, std::uint8_t textAlign, TDocRect rect, const QByteArray& text);
    // Deliberately draws nothing in the editing pass; the text comes out through DrawValue.
    void DrawEdit(QPainter&, const TDocViewStatus&, bool) override {}
    void DrawValue(TSvDocSheet& sheet, QPainter& dc, const TDocViewStatus& view, bool printing, bool selected,
                   std::int32_t language) override;
    bool ReadFrom(ordersheet::TDocReader& in, std::int32_t version) override;
    bool WriteTo(ordersheet::TDocWriter& out) const override;
    void SetText(const QByteArray& text) { ordersheet::SetFirstText(Texts, text); }
    void SetTexts(const ordersheet::TLanguageTexts& texts) { Texts = texts; }
    ordersheet::TLanguageTexts GetTexts() const { return Texts; }

    ordersheet::TLanguageTexts Texts;
};
