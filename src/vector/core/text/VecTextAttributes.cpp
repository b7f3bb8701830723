// Character attributes of the selection and the check of the faces a text
// uses against the installed fonts.
#include "foundation/core/CallTrace.h"
#include "platform/MessagePresenter.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/edit/VecDraw.h"
#include "vector/core/render/VecFontList.h"

#include <algorithm>

namespace {

constexpr int kTextNoScalableFont = 12;

void SetFace(TLogFontW& font, const QString& face) {
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    const int n = std::min<int>(int(face.size()), 31);
    for (int i = 0; i < n; ++i) font.lfFaceName[i] = face[i].unicode();
}

} // namespace

// One run of attribute changes is one undo step; the characters of the
// selection range (only the flagged ones with `selectedOnly`) are changed,
// measured again and the box laid out.
template <class Change> void TVecTextEditor::ChangeSelection(bool selectedOnly, const Change& change) {
    TVecData* text = EditedText();
    if (EditTextIndex < 0 || !text) return;
    TextModUndoSave();
    const int from = std::min(SelStart, SelEnd), to = std::min(std::max(SelStart, SelEnd), text->Lines->GetCharCount());
    for (int pos = from; pos < to; ++pos) {
        TWordData& w = *text->Lines->GetWordAt(pos);
        if (selectedOnly && !w.Selected) continue;
        change(w);
        MeasureRecord(w);
    }
    RelayOut(*text);
    RepaintWholeView();
}

void TVecTextEditor::ChangeFontSeletedWordData(const QString& face) {
    ChangeSelection(true, [&](TWordData& w) { SetFace(w.Font, face); });
}

void TVecTextEditor::ChangeSizeSeletedWordData(std::int32_t pixelHeight) {
    const auto resize = [&](TWordData& w) { w.Font.lfHeight = pixelHeight; };
    // A text typed and nothing of it selected takes the size whole; the caret stays.
    const TVecData* text = EditedText();
    if (text && text->Lines && SelStart == SelEnd) {
        const std::int32_t keptStart = SelStart, keptEnd = SelEnd;
        SelStart = 0;
        SelEnd = text->Lines->GetCharCount();
        ChangeSelection(false, resize);
        SelStart = keptStart;
        SelEnd = keptEnd;
        return;
    }
    ChangeSelection(false, resize);
}

// The style list offers weight and slant only: every character keeps its own
// underline and strike-out.
void TVecTextEditor::ChangeStyleSeletedWordData(bool bold, bool italic) {
    ChangeSelection(true, [&](TWordData& w) {
        w.Font.lfItalic = italic;
        w.Font.lfWeight = bold ? 700 : 400;
    });
}

void TVecTextEditor::ChangeWGapSeletedWordData(std::int32_t percent) {
    ChangeSelection(true, [&](TWordData& w) { w.CharGap = float(percent * 0.01); });
}

void TVecTextEditor::ChangeColorSeletedWordData(platform::COLORREF colour) {
    if (SelStart == SelEnd) return;
    ChangeSelection(true, [&](TWordData& w) { w.Color = colour & 0xFFFFFF; });
}

void TVecTextEditor::ChangeHGapSeletedWordData(std::int32_t percent) {
    ChangeSelection(true, [&](TWordData& w) { w.LineGap = float(percent * 0.01); });
}

TGetVectorFontName& TVecTextEditor::VectorFonts() {
    if (!vectorFonts_) {
        auto fonts = std::make_unique<TGetVectorFontName>();
        SearchVectorFont(*fonts);
        UseVectorFonts(std::move(fonts));
    }
    return *vectorFonts_;
}

void TVecTextEditor::UseVectorFonts(std::unique_ptr<TGetVectorFontName> fonts) {
    vectorFonts_ = std::move(fonts);
    if (!vectorFonts_->ListFailed()) return;
    platform::TMessageRequest request;
    request.type = platform::mtInformation;
    request.caption = QStringLiteral("Information");
    request.text = engine_.Texts.GetString(kTextNoScalableFont);
    platform::PresentMessage(request);
}

bool TVecTextEditor::FontCheckAndChange(bool saving, TVecDataList* objects) {
    LOG_SCOPE("");
    TVecDataList* list = objects ? objects : Objects();
    if (!list) return true;
    TGetVectorFontName& fonts = VectorFonts();
    ReplaceFontName = ReplacementFontName();
    bool kept = false;
    // The question is asked once per check; its answer holds for the rest.
    int answer = platform::mrNone;
    const auto ask = [&](int entry) {
        if (answer == platform::mrNone) {
            platform::TMessageRequest request;
            request.caption = QStringLiteral("Information");
            request.text = engine_.Texts.GetString(entry);
            request.buttons = platform::mbYesNo;
            // Unanswered, the stored faces stay as they are.
            answer = platform::PresentKeeping(request);
        }
        return answer == platform::mrYes;
    };
    for (const auto& o : *list) {
        if (!o || o->Kind != 5 || !o->Lines) continue;
        bool changed = false;
        for (const auto& line : o->Lines->LineList)
            for (const auto& w : line->Items) {
                const QString face = QString::fromUtf16(w->Font.lfFaceName);
                if (!w->FontMissing && fonts.Contains(LocalizeFontName(face))) continue;
                changed = true;
                if (!saving) {
                    if (w->FontMissing) {
                        w->FontMissing = false;
                        MeasureRecord(*w);
                    } else if (ask(4)) {
                        // The characters stay; only the face they are drawn in changes.
                        w->FontMissing = true;
                        kept = true;
                        SetFace(w->Font, ReplaceFontName);
                        MeasureRecord(*w);
                    } else {
                        if (engine_.CurrentNVector() && list == Objects()) engine_.CurrentNVector()->FontKept = kept;
                        return false;
                    }
                } else if (ask(5)) {
                    SetFace(w->Font, ReplaceFontName);
                    w->FontMissing = false;
                } else
                    w->FontMissing = true;
            }
        // A text whose faces all stand keeps its stored layout.
        if (changed) RelayOut(*o);
    }
    if (engine_.CurrentNVector() && list == Objects()) engine_.CurrentNVector()->FontKept = kept;
    return true;
}
