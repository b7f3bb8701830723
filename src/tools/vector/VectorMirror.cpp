// The reflection mirror mode of the vector tool window: the design window's
// mirror buttons begin it; the selected objects stay live, every other object
// is burnt into the layer for the time being; what is drawn is shown with
// its mirror image across the axis. Leaving asks whether to keep the result:
// yes replaces the objects selected on entry by the edited objects and their
// mirror images as one undo step, no drops the edits; either way the layer
// comes back as it was and the burnt objects are live again.
#include "tools/vector/VectorForm.h"

#include "foundation/core/CallTrace.h"
#include "image/UnionBitmap.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "vector/VectorServices.h"
#include "vector/core/edit/VecLayerBurn.h"
#include "vector/core/edit/VectorUndoKinds.h"

#include <QToolButton>

#include <cstdlib>

namespace {

// A copy of `source` (its size, depth, palette and pixels), or null when it cannot be made.
std::unique_ptr<TUnionBitmap> BackupOf(TUnionBitmap& source) {
    auto copy = std::make_unique<TUnionBitmap>();
    platform::RGBQUAD palette[256] = {};
    if (source.BitsPerPixel == 8) source.GetColors(0, 256, palette);
    if (source.BitsPerPixel == 1) copy->CreateMask(source.Width, source.Height);
    else if (!copy->Create(source.Width, source.Height, source.BitsPerPixel, palette)) return nullptr;
    if (!copy->CopyTiles(source)) return nullptr;
    return copy;
}

// The mode fields the tools set, back to their start (on entry and exit alike).
void ResetModeState(TNVector& layer, TVecDraw& engine) {
    if (layer.MergeActive) engine.ExitMerge();
    layer.ProportionMode = layer.RotationMode = false;
    layer.PatternState = 0;
    layer.DrawIndex = 0;
    layer.Begin2 = true;
    engine.DragMode = 0;
}

} // namespace

void TVectorForm::InstallReflectionMirror(bool install) {
    TReflectionMirrorHooks& hooks = ReflectionMirrorHooks();
    if (install) {
        hooks.init = [this] { InitReflectionMirror(); };
        hooks.exit = [this](bool all) { return ExitReflectionMirror(all); };
    } else {
        hooks = TReflectionMirrorHooks();
    }
}

void TVectorForm::InitReflectionMirror() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    TUnionBitmap* bitmap = w ? w->Bitmap() : nullptr;
    if (!w || !layer || !engine || !bitmap) return;
    ResetModeState(*layer, *engine);
    CreateStep = 0;
    layer->LayerShown = true;
    layer->MirrorX = layer->MirrorY = -1;
    for (const char* name : {"sbCurveTextDraw", "sbCurveTextEdit"})
        if (auto* b = findChild<QToolButton*>(QLatin1String(name))) b->setEnabled(false);
    if (w->VectorUndo) w->VectorUndo->SetUntilNum(-2);
    // The objects as they were (MirrorList2) keep their order; the
    // unselected ones are burnt in through copies, the selected ones are
    // worked on as copies.
    layer->MirrorList1.clear();
    layer->MirrorList2.clear();
    layer->MirrorList3.clear();
    layer->MirrorList2 = std::move(layer->ObjectList);
    layer->ObjectList.clear();
    for (const auto& o : layer->MirrorList2) {
        if (!o || o->Selected) continue;
        auto copy = std::make_unique<TVecData>(o->WindowNumber);
        if (copy->Copy(*o)) layer->ObjectList.push_back(std::move(copy));
    }
    w->MirrorBackup = BackupOf(*bitmap);
    TUnionBitmap* mask = w->CurrentMask();
    w->MirrorMaskBackup = mask ? BackupOf(*mask) : nullptr;
    layer->NoAntialias = true;
    BurnVectorLayer(*engine, *bitmap, mask, false);
    w->CorrectPaletteIndex();
    layer->ObjectList.clear();
    engine->VecDataListCopy(layer->ObjectList, layer->MirrorList2, -1, -1, -1, true, false, false);
    if (TToolPaletteHooks* tools = ToolPalette()) tools->VectorMirrorItems(true);
    UpdateControls();
    RepaintDesign();
}

bool TVectorForm::ExitReflectionMirror(bool allWindows) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    if (!w || !layer || !engine || !layer->LayerShown) return true;
    platform::TMessageRequest question;
    question.type = platform::mtConfirmation;
    question.caption = QStringLiteral("Question");
    question.text = T(188, "Keep the objects drawn with their mirror images?");
    question.buttons = allWindows ? platform::mbYesNo : platform::mbYesNoCancel;
    const int answer = platform::PresentMessage(question);
    if (answer == platform::mrCancel) return false;
    // The mode's own undo steps go; the objects as they were come back.
    if (w->VectorUndo) {
        w->VectorUndo->RemoveLastUntilNum(-2);
        w->VectorUndo->SetUntilNum(-1);
    }
    layer->MirrorList3 = std::move(layer->ObjectList);
    layer->ObjectList = std::move(layer->MirrorList2);
    layer->MirrorList2.clear();
    engine->VecDataListMove(layer->ObjectList, layer->MirrorList1, -1, -1, -1, false, true, true);
    if (answer == platform::mrYes) KeepMirrorResult(*layer, *engine);
    layer->MirrorList3.clear();
    if (TUnionBitmap* bitmap = w->Bitmap(); bitmap && w->MirrorBackup) bitmap->CopyTiles(*w->MirrorBackup);
    if (TUnionBitmap* mask = w->CurrentMask(); mask && w->MirrorMaskBackup) mask->CopyTiles(*w->MirrorMaskBackup);
    w->MirrorBackup.reset();
    w->MirrorMaskBackup.reset();
    if (TUnionBitmap* bitmap = w->Bitmap()) bitmap->MarkAllModified();
    layer->LayerShown = false;
    layer->MirrorKind = 0;
    layer->MirrorX = layer->MirrorY = -1;
    layer->MirrorLocked = false;
    w->iMainImage->OnPaintVectorReflectIndexPoint = nullptr;
    ResetModeState(*layer, *engine);
    CreateStep = 0;
    if (TToolPaletteHooks* tools = ToolPalette()) tools->VectorMirrorItems(false);
    w->SetMirrorButtons(true, true);
    for (const char* name : {"sbCurveTextDraw", "sbCurveTextEdit"})
        if (auto* b = findChild<QToolButton*>(QLatin1String(name))) b->setEnabled(true);
    UpdateControls();
    RepaintDesign();
    return true;
}

// Yes: the objects selected on entry go, the edited objects and their
// mirror images come, all in one undo step.
void TVectorForm::KeepMirrorResult(TNVector& layer, TVecDraw& engine) {
    bool first = true;
    for (int i = int(layer.ObjectList.size()) - 1; i >= 0; --i) {
        const auto& o = layer.ObjectList[std::size_t(i)];
        if (!o || !o->Selected) continue;
        engine.UndoSave(vuDelete, i, first, 0);
        first = false;
        layer.ObjectList.erase(layer.ObjectList.begin() + i);
    }
    const std::size_t kept = layer.ObjectList.size();
    engine.VecDataListCopy(layer.ObjectList, layer.MirrorList3, -1, -1, -1, false, false, false);
    const std::int32_t kind = layer.MirrorKind;
    engine.VecDataListReflection(layer.ObjectList, layer.MirrorList3, -1, -1, false, false, kind,
                                 kind == 1 ? layer.MirrorX : layer.MirrorY);
    for (std::size_t i = kept; i < layer.ObjectList.size(); ++i) {
        engine.UndoSave(vuCreate, std::int32_t(i), first, 0);
        first = false;
    }
    layer.HasSelection = false;
    for (auto& o : layer.ObjectList)
        if (o) o->Selected = false;
}

bool TVectorForm::MirrorAxisPlacing() {
    TNVector* layer = NVector();
    if (!layer || !layer->LayerShown || (layer->MirrorKind != 3 && layer->MirrorKind != 4)) return false;
    JustPressed = false;
    CreateStep = 0;
    return true;
}

namespace {
constexpr int kAxisSnap = 5;

// The distance of p from the placed axis; -1 without one.
int AxisDistance(const TNVector& layer, QPoint p) {
    if (!layer.LayerShown) return -1;
    if (layer.MirrorKind == 1) return std::abs(p.x() - layer.MirrorX);
    if (layer.MirrorKind == 2) return std::abs(p.y() - layer.MirrorY);
    return -1;
}
} // namespace

void TVectorForm::MirrorSnapKey(bool down) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    if (down) {
        const int d = AxisDistance(*layer, MousePoint);
        if (d >= 0 && d <= kAxisSnap) engine->MirrorSnap = true;
    } else if (engine->MirrorSnap) {
        engine->MirrorSnap = false;
        if (TMainImageForm* w = Window(); w && w->iMainImage) w->iMainImage->unsetCursor();
    }
}

void TVectorForm::SnapToMirrorAxis(QPoint& p) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || !engine->MirrorSnap) return;
    const int d = AxisDistance(*layer, p);
    if (d < 0 || d > kAxisSnap) return;
    if (layer->MirrorKind == 1) p.setX(layer->MirrorX);
    else p.setY(layer->MirrorY);
    engine->AxisSnapped = true;
}

bool TVectorForm::MarkMirrorAxisEnds(QPoint end) {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer || !engine->MirrorSnap || engine->ContinuePath || layer->ObjectList.empty()) return false;
    TVecData* path = layer->ObjectList.back().get();
    if (!path || path->Points.empty()) return false;
    const QPoint start(int(path->Points.front().x + 0.5), int(path->Points.front().y + 0.5));
    if (path->Count == 1 && AxisDistance(*layer, start) == 0) path->StartOnAxis = true;
    if (AxisDistance(*layer, end) != 0) return false;
    path->EndOnAxis = true;
    engine->AxisSnapped = false;
    return true;
}
