// Text from outside pasted into the vector tool's edited text through the
// clipboard, as the text tool's paste key does: the first byte chooses a new
// text box or a text laid along a path (bit 0) and whether the whole text is
// selected first, to be pasted over (bit 1); the rest is the clipboard's UTF-8
// text. The text keeps one record per character (two units beyond the first
// plane), a text on a path stays one line, and the result is drawn.
#include "FuzzSupport.h"
#include "VecDrawFuzz.h"

#include "vector/core/edit/VecDraw.h"
#include "vector/core/objects/NVector.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdlib>

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

std::unique_ptr<TVecData> Line() {
    auto o = std::make_unique<TVecData>(3);
    o->Kind = 1;
    o->Count = 1;
    o->Points = {{0, 100}, {60, 100}, {120, 100}, {180, 100}};
    o->PointFlags.assign(1, 0);
    o->Selected = true;
    return o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::StartGuiApplication();
    fuzzsupport::TInput in(data, size);
    const std::uint8_t choice = in.Byte();
    const bool onPath = choice & 1, overSelection = choice & 2;
    fuzzsupport::TFuzzLayerHost window(3);
    TNVector layer(window);
    TVecDraw engine;
    engine.SetNVector(&layer);
    if (onPath) {
        layer.ObjectList.push_back(Line());
        engine.TextEditor.MakeCurveTextFromObject(*layer.ObjectList[0]);
    } else {
        engine.TextEditor.AddTextBox(20, 40);
        engine.TextEditor.TypeCharacter(u'a');
    }
    TVecData* text = engine.TextEditor.EditedText();
    Check(text != nullptr);
    if (overSelection) engine.TextEditor.SetTextSelected(*text);
    auto* clip = new QMimeData;
    clip->setText(QString::fromUtf8(reinterpret_cast<const char*>(in.Data()), qsizetype(in.Size())));
    QGuiApplication::clipboard()->setMimeData(clip);
    engine.TextEditor.PasteFromClipboard();
    text = engine.TextEditor.EditedText();
    Check(text != nullptr && text->Lines);
    Check(!onPath || text->Lines->GetLineCount() == 1);
    fuzzsupport::DrawVectorObjects(layer.ObjectList);
    engine.SetNVector(nullptr);
    return 0;
}
