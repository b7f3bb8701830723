// The Text tool's presses: a click opens a box or enters one, a drag selects
// characters, and the text along a path is made or entered from the panel.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorTextInput.h"

#include "foundation/core/CallTrace.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

void TVectorForm::TextMouseDown(int x, int y) {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    if (!engine) return;
    SetTextFont();
    engine->TextEditor.AddTextBox(x, y);
    ShowCaretAttributes();
    SetTextFont();
    if (TextInput) TextInput->Start(Window());
}

void TVectorForm::TextMouseMove(int x, int y) {
    TVecDraw* engine = Engine();
    if (!engine) return;
    if (ButtonDown) {
        engine->TextEditor.UpdateTextSelection(x, y);
        if (TextInput) TextInput->CaretMoved();
        return;
    }
    if (TMainImageForm* w = Window(); w && w->iMainImage)
        w->iMainImage->setCursor(engine->TextEditor.SetTextCursor(x, y) ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void TVectorForm::TextMouseUp(int x, int y) {
    if (TVecDraw* engine = Engine()) engine->TextEditor.ResetCaretColor(x, y);
}

void TVectorForm::sbCurveTextDrawClick() {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    TVecData* path = engine ? engine->TextEditor.GetLastCurvedData() : nullptr;
    if (!path || path->TextLink) return;
    // An object left without a segment goes in the same step as the text.
    const bool stepBegun = engine->DeleteEmptyObject();
    ResetDrawing();
    ChooseTool(vtText);
    SetTextFont();
    engine->TextEditor.MakeCurveTextFromObject(*path, !stepBegun);
    if (TextInput) TextInput->Start(Window());
    UpdateControls();
}

void TVectorForm::sbCurveTextEditClick() {
    LOG_SCOPE("");
    TVecDraw* engine = Engine();
    if (!engine) return;
    if (TVecData* path = engine->TextEditor.GetSelectedCurvedData(); path && !path->TextLink) {
        ChooseTool(vtText);
        SetTextFont();
        engine->TextEditor.MakeCurveTextFromObject(*path);
    } else if (TVecData* text = engine->TextEditor.GetSelectedTextData()) {
        for (const auto& line : text->Lines->LineList)
            for (const auto& w : line->Items) w->Selected = true;
        ChooseTool(vtText);
        engine->TextEditor.SetTextSelected(*text);
    } else
        return;
    if (TextInput) TextInput->Start(Window());
    UpdateControls();
}
