#include "walk/WalkRunner.h"

#include "walk/WalkControls.h"
#include "walk/WalkCurveReach.h"
#include "walk/WalkDesignLayers.h"
#include "walk/WalkDesigns.h"
#include "walk/WalkGuard.h"
#include "walk/WalkShrink.h"
#include "walk/WalkStampReach.h"

#include "app/MainForm.h"
#include "colour/DIB256Palette.h"
#include "support/PaletteChips.h"
#include "colour/PaletteForm.h"
#include <QMenu>
#include "app/MainMenuForm.h"
#include "app/core/FileHandOver.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/ToolNumbers.h"
#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenManagerForm.h"
#include "shell/core/PenServices.h"
#include "vector/core/edit/VecEditHost.h"
#include "vector/core/edit/VectorUndo.h"
#include "vector/core/objects/NVector.h"
#include "vector/VectorServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <QFileInfo>
#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace walk {

namespace {

// Two reaches together; none stands for anywhere.
std::optional<QRegion> Unite(const std::optional<QRegion>& a, const std::optional<QRegion>& b) {
    if (!a || !b) return std::nullopt;
    return *a | *b;
}

// A failure's line added to the others.
void AppendLine(QString& failures, const QString& line) {
    if (line.isEmpty()) return;
    if (!failures.isEmpty()) failures += QLatin1Char('\n');
    failures += line;
}

// Runs the events the gesture posted (a tool window's exit message, a repaint).
void Settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

// A record whose undo puts back a copy of the object as it was, or takes the
// object out: whatever changed in it since, the undo takes back too.
bool TakesBackWhole(std::int32_t kind) {
    return kind == vuCreate || kind == vuModify || kind == vuTextCreate || kind == vuTextModify || kind == vuMotiveCreate;
}

// Where a floating piece of `size` placed at `at` has its top left: the
// point is its chosen anchor, a corner or (rounded towards the top left) its centre.
QList<QPoint> PieceCorners(QPoint at, QSize size) {
    const int w = size.width(), h = size.height();
    return {at, at - QPoint(w, 0), at - QPoint(0, h), at - QPoint(w, h),
            QPoint(int(at.x() - w * 0.5), int(at.y() - h * 0.5))};
}

} // namespace

bool SaidSince(const platform::TRecordingPresenter& said, std::size_t asked, const QString& words) {
    for (std::size_t i = asked; i < said.requests.size(); ++i)
        if (said.requests[i].text.contains(words, Qt::CaseInsensitive)) return true;
    return false;
}

bool TWalker::ChooseColour(int index) {
    TPaletteForm* window = PaletteForm();
    if (!window) return false;
    if (!window->isVisible()) {
        // A tool that holds the main menus (the grouping workshop, the style
        // combination) leaves the palette as it is: no user can show it then.
        QAction* view = MenuAction({"View"});
        QAction* show = MenuAction({"View", "Palette"});
        if (!view || !view->isEnabled() || !show || !show->isEnabled()) return false;
        Menu({"View", "Palette"});
        Settle();
    }
    TDIB256Palette* grid = window->DIB256Palette;
    if (!window->isVisible() || !grid || !grid->GetPalette()) return false;
    const std::optional<QPoint> chip = testsupport::ChipInView(*grid, index);
    if (!chip) return false;
    QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, *chip);
    return true;
}

std::size_t TWalker::OpeningLength(const TWalkTool& tool) {
    return (tool.wantsSelection ? 1 : 0) + std::size_t(tool.opening.size()) + 1;
}

bool TWalker::OwnToolCurrent(const TWalkTool& tool) const {
    if (Palette().CurrentTool() != tool.number) return false;
    if (!tool.subTool) return true;
    auto* host = dynamic_cast<TVecEditHost*>(Palette().Tools().Tool(tool.number));
    return host && host->VecToolCode() == tool.subTool;
}

bool TWalker::VectorHistory() const { return Palette().CurrentTool() == toolVector; }

std::optional<bool> TWalker::KeyStepsVector(bool redo, const TPositions& at) const {
    if (VectorHistory()) return true;
    return laws_.KeyStepsVector(redo, at);
}

bool TWalker::VectorObjectsFloat() const {
    TVecDraw* engine = VecDrawEngine();
    const TNVector* layer = engine ? engine->CurrentNVector() : nullptr;
    return layer && layer->MergeActive;
}

TPositions TWalker::Positions() const {
    TPositions p;
    TMainImageForm* w = MainImageForm;
    if (!w) return p;
    if (w->Undo) {
        // The history's own position: the undo panel's pen review shows an earlier step, and undoes none.
        p.raster = w->Undo->HistoryPosition();
        p.rasterCanUndo = p.raster > -1;
        p.rasterCanRedo = w->Undo->CanRedo();
        for (int i = 0; i < w->Undo->Count(); ++i) p.rasterSerials.push_back(w->Undo->Record(i)->Serial);
        p.rasterMaxCount = w->Undo->GetMaxCount();
        for (int i = w->Undo->Count() - 1; i >= 0 && p.rasterRepeatStart < 0; --i)
            if (w->Undo->Record(i)->GetKind() == UNDO_REPEAT) p.rasterRepeatStart = i;
        if (p.raster >= 0 && p.raster < w->Undo->Count()) {
            p.rasterTopKind = w->Undo->Record(p.raster)->GetKind();
            p.rasterTopSerial = w->Undo->Record(p.raster)->Serial;
        }
    }
    if (w->VectorUndo) {
        p.vector = w->VectorUndo->Position();
        p.vectorCanUndo = w->VectorUndo->CanUndo();
        p.vectorCanRedo = w->VectorUndo->CanRedo();
        for (int i = 0; i < w->VectorUndo->StepCount(); ++i)
            p.vectorSteps.push_back(std::uint64_t(reinterpret_cast<std::uintptr_t>(w->VectorUndo->Step(i))));
        if (p.vector >= 0 && p.vector < w->VectorUndo->StepCount())
            for (const auto& record : w->VectorUndo->Step(p.vector)->UndoList)
                if (TakesBackWhole(record->Data.Kind)) p.vectorRecorded.push_back(record->Data.Index);
    }
    return p;
}

bool TWalker::RunGoesOn(const TWalkTool& tool, const TGesture& g) const {
    // Only in the step the tool's own gesture took, while that is the latest.
    if (tool.runInItsOwnStep && (toolStep_ == 0 || Positions().rasterTopSerial != toolStep_)) return false;
    if (!tool.runGoesOn || (!g.IsMouse() && !tool.runBoundsEveryGesture)) return true;
    return tool.runGoesOn(ToolWindow(tool));
}

QWidget* TWalker::ToolWindow(const TWalkTool& tool) const {
    ITool* t = Palette().Tools().Tool(tool.number);
    auto* w = dynamic_cast<QWidget*>(t);
    return w && w->isVisible() ? w : nullptr;
}

namespace {

// The tool's side windows shown now.
std::vector<QWidget*> SideWindows(const TWalkTool& tool) {
    std::vector<QWidget*> windows;
    if (tool.sideWindows.isEmpty()) return windows;
    for (QWidget* w : QApplication::allWidgets())
        if (w->isVisible() && tool.sideWindows.contains(w->objectName())) windows.push_back(w);
    return windows;
}

} // namespace

QWidget* TWalker::ControlWindow(const TWalkTool& tool, const QString& name) const {
    QWidget* own = ToolWindow(tool);
    if (!own || own->findChild<QWidget*>(name) || tool.sideWindows.isEmpty()) return own;
    for (QWidget* side : SideWindows(tool))
        if (side->findChild<QWidget*>(name)) return side;
    return own;
}

TWalkView TWalker::View(const TWalkTool& tool) const {
    TWalkView v;
    v.design = size_;
    v.depth = depth_;
    TMainImageForm* w = MainImageForm;
    v.selection = w && w->HasSelection();
    v.held = held_;
    v.toolEnded = Palette().CurrentTool() != tool.number;
    // Inside the vector tool the keys step its history; elsewhere both
    // histories, in the order of their steps.
    const bool vectorOnly = VectorHistory();
    v.undoable = vectorOnly ? laws_.Undoable(true) : laws_.Undoable(false) + laws_.Undoable(true);
    v.redoable = v.position = 0;
    if (w && w->VectorUndo) {
        v.redoable += w->VectorUndo->StepCount() - 1 - w->VectorUndo->Position();
        v.position += w->VectorUndo->Position();
    }
    if (w && !vectorOnly && w->Undo) {
        v.redoable += w->Undo->Count() - 1 - w->Undo->HistoryPosition();
        v.position += w->Undo->HistoryPosition();
    }
    v.controls = SettableControls(ToolWindow(tool), tool);
    for (QWidget* side : SideWindows(tool))
        for (const TControl& c : SettableControls(side, tool)) v.controls.push_back(c);
    if (w && w->iMainImage)
        for (int i = 0; i < w->iMainImage->LayerCount(); ++i) v.layersShown.push_back(w->iMainImage->Layer(i)->Visible);
    v.imageCommands = ImageCommands();
    return v;
}

QString TWalker::OpenDesign(const TWalkTool& tool, int depth, QSize size) {
    static const bool trace = qEnvironmentVariableIsSet("DRAPESMITH_WALK_TRACE");
    QElapsedTimer clock;
    clock.start();
    const QString failure = StartOn(tool, depth, size);
    if (trace) std::fprintf(stderr, "%6lld ms  (the program started)\n", qint64(clock.elapsed()));
    return failure;
}

void TWalker::GiveImageMask() {
    TSvLayerImage* image = MainImageForm->iMainImage;
    TUnionBitmap* bitmap = MainImageForm->Bitmap();
    if (!image || !bitmap || image->Mask) return;
    const bool eight = bitmap->BitsPerPixel == 8;
    auto mask = std::make_unique<TUnionBitmap>();
    if (!mask->Create(bitmap->Width, bitmap->Height, eight ? 8 : 1, nullptr) || !mask->BeginScanLine()) return;
    const QRect masked(bitmap->Width / 2 + 10, bitmap->Height / 2 - 60, 200, 150);
    for (int y = 0; y < mask->Height; ++y) {
        mask->FillSpan(y, 0, mask->Width, 0);
        if (y >= masked.top() && y <= masked.bottom())
            mask->FillSpan(y, masked.left(), std::min(masked.width(), mask->Width - masked.left()), eight ? 128 : 1);
    }
    mask->EndScanLine();
    image->SetMask(std::move(mask));
    MainImageForm->SetMaskMode(true);
}

QString TWalker::StartOn(const TWalkTool& tool, int depth, QSize size) {
    if (walks_ > 0) StopProgram();
    const int layers = tool.layers;
    withStyleStarter = tool.withStyleStarter;
    ++walks_;
    depth_ = depth;
    size_ = size;
    path_ = Scratch(QStringLiteral("work/walk%1.%2").arg(walks_).arg(depth == 8 ? "tex" : "tfc"));
    if (!WriteWalkDesign(path_, depth, layers, size)) return QStringLiteral("the design could not be written");
    ClearClipboard();
    Start({path_});
    if (HasFatalFailure() || !MainImageForm) return QStringLiteral("the design did not open");
    // Every later walk starts as this one did, not as a first start: the
    // program's data stays where its first start copied it.
    if (walks_ == 1) KeepHome();
    held_ = false;
    pressShot_.reset();
    toolStep_ = 0;
    reachPoints_.clear();
    pressPoints_.clear();
    toolPresses_.clear();
    motifSize_ = QSize();
    shot_ = TakeShot(*MainImageForm, &shot_);
    // The layers as the walk made them, without the program's layer code:
    // what its layer reader loses shows here.
    if (const QString wrong = Differences(WalkDesignLayers(depth, layers, size), shot_, kPixels | kLayerList | kCurrentLayer);
        !wrong.isEmpty())
        return QStringLiteral("the walk's design opened is not the one written:\n  %1").arg(wrong);
    // The objects as the walk wrote them, read from memory: what a reader
    // or writer of the program loses shows here, not on both sides alike.
    if (const QString wrong = OpenedAsWritten(WalkDesignObjects(size), shot_); !wrong.isEmpty())
        return QStringLiteral("the walk's design opened is not the one written:\n  %1").arg(wrong);
    if (size == kLargeDesign) {
        GiveImageMask();
        shot_ = TakeShot(*MainImageForm, &shot_);
    }
    saved_ = shot_;
    laws_.Begin(shot_, Positions());
    return {};
}

void TWalker::EndTool() {
    AnswerIfAsked(platform::TRecordingPresenter::kFirstButton, [this] { Palette().ExitForm(true); });
}

bool TWalker::StartTool(const TWalkTool& tool, const QString& subTool) {
    reachPoints_.clear();
    pressPoints_.clear();
    toolPresses_.clear();
    placePoints_.clear();
    floatingSpan_ = MainImageForm ? MainImageForm->SelectionRegion().boundingRect().width() : 0;
    if (MainImageForm) floatingSpan_ = std::max(floatingSpan_, MainImageForm->SelectionRegion().boundingRect().height());
    if (tool.number == toolNone) {
        if (Palette().CurrentTool() != toolNone) EndTool();
        Settle();
        return Palette().CurrentTool() == toolNone;
    }
    if (Palette().CurrentTool() != tool.number) {
        TDialogGuard guard;
        // A key, a menu or the design's own pop-up reach the tool once the
        // current one has ended (the free transform's key and the pop-up act with no tool).
        if (tool.button.isEmpty() && Palette().CurrentTool() != toolNone) {
            EndTool();
            Settle();
        }
        if (!tool.button.isEmpty()) {
            QToolButton* b = Palette().Button(tool.button);
            if (!b || !b->isEnabled()) return false;
            Click(b);
        } else if (tool.startKey) {
            Key(tool.startKey, tool.startModifiers);
        } else if (!tool.menu.isEmpty()) {
            QAction* a = MenuAction(tool.menu);
            if (!a || !a->isEnabled()) return false;
            Menu(tool.menu);
        } else if (!tool.popup.isEmpty()) {
            QMenu* popup = OpenPalettePopup(QPoint(kDesignWidth / 2, kDesignHeight / 2));
            if (!popup) return false;
            QAction* a = FindAction(popup, tool.popup);
            if (!a || !a->isEnabled()) {
                CloseMenus();
                return false;
            }
            ChooseInMenu(popup, tool.popup);
        }
        Settle();
        if (MainImageForm) motifSize_ = MainImageForm->SelectionRegion().boundingRect().size();
    }
    if (Palette().CurrentTool() != tool.number) return false;
    const QString button = subTool.isEmpty() ? tool.subButton : subTool;
    if (!button.isEmpty()) {
        QWidget* window = ToolWindow(tool);
        if (!window) return false;
        SetControl(window, button, subTool.isEmpty() && tool.subEntry >= 0 ? QString::number(tool.subEntry) : QStringLiteral("on"));
        Settle();
    }
    return true;
}

bool TWalker::Perform(const TWalkTool& tool, const TGesture& g) {
    const bool choosing = (g.kind == TGestureKind::Set || g.kind == TGestureKind::Push) && OwnsMenu(ToolWindow(tool), g.name);
    TDialogGuard guard(!choosing, g.accept);
    if (g.IsProgramCommand()) {
        const bool made = PerformCommand(g);
        Settle();
        // A dialog or question the walk rejected: the command must leave no step.
        commandCancelled_ = made && !g.accept && (guard.Rejected() > 0 || g.kind == TGestureKind::Rasterize);
        return made;
    }
    const auto p = [&](std::size_t i) { return g.points[i]; };
    switch (g.kind) {
    case TGestureKind::Press:
        Press(p(0).x(), p(0).y(), g.button, g.modifiers);
        held_ = true, heldButton_ = g.button;
        break;
    case TGestureKind::Move:
        Move(p(0).x(), p(0).y(), held_ ? Qt::MouseButtons(heldButton_) : Qt::NoButton, g.modifiers);
        break;
    case TGestureKind::Release:
        Release(p(0).x(), p(0).y(), held_ ? heldButton_ : g.button, g.modifiers);
        held_ = false;
        break;
    case TGestureKind::Drag: {
        Press(p(0).x(), p(0).y(), g.button, g.modifiers);
        for (std::size_t i = 1; i < g.points.size(); ++i)
            for (int s = 1; s <= 4; ++s) {
                const QPoint at = p(i - 1) + (p(i) - p(i - 1)) * s / 4;
                Move(at.x(), at.y(), g.button, g.modifiers);
            }
        Release(g.points.back().x(), g.points.back().y(), g.button, g.modifiers);
        held_ = false;
        break;
    }
    case TGestureKind::Click:
        Move(p(0).x(), p(0).y(), Qt::NoButton, g.modifiers);
        ClickAt(p(0).x(), p(0).y(), g.button, g.modifiers);
        held_ = false;
        break;
    case TGestureKind::DoubleClick: {
        // The second press of a double click, as the window system gives it
        // (the first came as a click of its own).
        const QPoint at = CanvasPoint(p(0).x(), p(0).y());
        MouseOn(Canvas(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, g.modifiers);
        MouseOn(Canvas(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, g.modifiers);
        held_ = false;
        break;
    }
    case TGestureKind::Key: {
        // The question the key asks answered as the line says, else with its default.
        if (g.answer) {
            Messages().answers.assign(Messages().requests.size(), platform::mrNone);
            Messages().answers.push_back(g.answer);
        }
        Key(g.key, g.modifiers);
        if (g.answer) Messages().answers.clear();
        break;
    }
    case TGestureKind::Set:
    case TGestureKind::Push: {
        QWidget* window = ControlWindow(tool, g.name);
        if (!window || !SetControl(window, g.name, g.value)) return false;
        break;
    }
    case TGestureKind::Undo: Key(Qt::Key_Z, Qt::ControlModifier); break;
    case TGestureKind::Redo: Key(Qt::Key_Y, Qt::ControlModifier); break;
    case TGestureKind::Select: {
        Key(Qt::Key_W, Qt::ControlModifier);
        Settle();
        if (Palette().CurrentTool() != toolWorkArea) return false;
        ClickAt(p(0).x(), p(0).y());
        Move((p(0).x() + p(1).x()) / 2, (p(0).y() + p(1).y()) / 2);
        Move(p(1).x(), p(1).y());
        ClickAt(p(1).x(), p(1).y());
        break;
    }
    case TGestureKind::Unselect: Key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier); break;
    case TGestureKind::Colour:
        if (!ChooseColour(g.number)) return false;
        break;
    case TGestureKind::Tool:
        if (!StartTool(tool, g.name)) return false;
        break;
    case TGestureKind::End:
        if (Palette().CurrentTool() != toolNone) EndTool();
        break;
    default: return false;
    }
    Settle();
    return true;
}

void TWalker::KeepStepPoints() {
    // A move or release repeats the point before it, which counts once.
    const auto from = reachPoints_.begin() + std::ptrdiff_t(std::min(gestureFrom_, reachPoints_.size()));
    std::vector<QPoint> earlier(reachPoints_.begin(), from);
    std::vector<QPoint> gesture(from, reachPoints_.end());
    earlier.erase(std::unique(earlier.begin(), earlier.end()), earlier.end());
    gesture.erase(std::unique(gesture.begin(), gesture.end()), gesture.end());
    if (earlier.size() > 4) earlier.erase(earlier.begin(), earlier.end() - 4);
    // Moves between presses only move the rubber band: the shape's points
    // are its presses, however many moves came between them.
    if (pressPoints_.size() > 4) pressPoints_.erase(pressPoints_.begin(), pressPoints_.end() - 4);
    earlier.insert(earlier.begin(), pressPoints_.begin(), pressPoints_.end());
    reachPoints_ = std::move(earlier);
    reachPoints_.insert(reachPoints_.end(), gesture.begin(), gesture.end());
    gestureFrom_ = 0;
}

std::optional<QRegion> TWalker::Reach(const TWalkTool& tool, const TGesture& g, const TDesignShot& before) {
    if (g.IsMouse()) {
        if (g.kind == TGestureKind::Press || g.kind == TGestureKind::Click || g.kind == TGestureKind::DoubleClick ||
            g.kind == TGestureKind::Drag) {
            pressPoints_.push_back(g.points.front());
            toolPresses_.push_back(g.points.front());
        }
        if (g.kind == TGestureKind::Move || g.kind == TGestureKind::Release) reachPoints_.push_back(last_);
        for (QPoint q : g.points) reachPoints_.push_back(q);
        if (!g.points.empty()) last_ = g.points.back();
    }
    if (g.kind == TGestureKind::Release || g.kind == TGestureKind::Click || g.kind == TGestureKind::DoubleClick ||
        g.kind == TGestureKind::Drag)
        placePoints_.push_back(g.points.back());
    if ((g.kind == TGestureKind::Press || g.kind == TGestureKind::Drag) && AnyChecked(tool, tool.pressPlaceControls))
        placePoints_.push_back(g.points.front());
    // Delete clears the inside of the selection whatever the tool (the vector tool deletes its objects).
    const bool clears = g.kind == TGestureKind::Key && g.key == Qt::Key_Delete && tool.number != toolVector;
    if (g.kind == TGestureKind::Key) {
        // Enter places at the pointer, or before the pointer came over the
        // design at the selection's own corner moved by the number-pad steps.
        placePoints_.push_back(last_);
        const QRect source = before.selection.boundingRect();
        if (!source.isEmpty()) placePoints_.push_back(source.center());
    }
    const bool stamps = !tool.stampControl.isEmpty() && AnyChecked(tool, {tool.stampControl});
    std::optional<QRegion> reach = g.IsMouse() && stamps ? StampReach(tool, before)
                                   : g.IsMouse() && PenStrokes(tool) ? StrokeReach(tool)
                                                                    : ToolReach(tool, before);
    if (clears && reach) *reach |= before.selection;
    // The line back to the run's first point, which may lie steps back: from
    // the pointer to any press since the tool was taken up.
    if (g.kind == TGestureKind::Push && tool.firstPointControls.contains(g.name) && reach) {
        QRect box(last_, QSize(1, 1));
        for (QPoint q : toolPresses_) box |= QRect(q, QSize(1, 1));
        *reach |= box.marginsAdded(StrokeMargins(tool));
    }
    return reach;
}

bool TWalker::PenStrokes(const TWalkTool& tool) const {
    return tool.penStrokes || AnyChecked(tool, tool.penStrokeControls);
}

bool TWalker::Commits(const TWalkTool& tool, const TGesture& g) const {
    if (tool.commitButton.isEmpty()) return false;
    const bool presses = (g.kind == TGestureKind::Push && g.name == tool.commitButton) ||
                         (g.kind == TGestureKind::Key && g.key == Qt::Key_Return && g.modifiers == Qt::NoModifier);
    QWidget* window = presses ? ToolWindow(tool) : nullptr;
    auto* button = window ? window->findChild<QAbstractButton*>(tool.commitButton) : nullptr;
    return button && button->isVisible() && button->isEnabled();
}

bool TWalker::AnyChecked(const TWalkTool& tool, const QStringList& names) const {
    QWidget* window = ToolWindow(tool);
    for (const QString& name : names) {
        auto* button = window ? window->findChild<QAbstractButton*>(name) : nullptr;
        if (button && button->isChecked()) return true;
    }
    return false;
}

bool TWalker::AnyShown(const TWalkTool& tool, const QStringList& names) const {
    QWidget* window = ToolWindow(tool);
    for (const QString& name : names) {
        auto* control = window ? window->findChild<QWidget*>(name) : nullptr;
        if (control && control->isVisible()) return true;
    }
    return false;
}

std::optional<QRegion> TWalker::ToolReach(const TWalkTool& tool, const TDesignShot& before) {
    if (AnyChecked(tool, tool.wideControls)) return std::nullopt;
    switch (tool.reach) {
    case TReach::Placement: {
        // The floating image was lifted from a selection since the tool
        // started (a move clips the selection at the design's edge, not the
        // image); turned, its diagonal reaches further.
        const QRect source = before.selection.boundingRect();
        floatingSpan_ = std::max({floatingSpan_, source.width(), source.height()});
        const int grow = floatingSpan_ * 3 / 2 + 2;
        QRegion region;
        for (QPoint q : placePoints_) region |= QRect(q, QSize(1, 1)).adjusted(-grow, -grow, grow, grow);
        if (sourceBefore_) region |= before.selection;
        return region;
    }
    case TReach::Anywhere: return std::nullopt;
    case TReach::Nowhere: return QRegion();
    case TReach::Selection:
        if (before.selection.isEmpty()) return std::nullopt;
        return before.selection;
    case TReach::Stroke: break;
    }
    return StrokeReach(tool);
}

QRegion TWalker::StrokeReach(const TWalkTool& tool) const {
    // The box of every point since the tool's latest step (a shape closes
    // back to its first point, a polygon fills between them), and where a
    // curve through its presses bulges past it, grown by the tool's size.
    QRect box;
    for (QPoint q : reachPoints_) box |= QRect(q, QSize(1, 1));
    const QMargins margins = StrokeMargins(tool);
    const auto grown = [&](QRect r) { return r.marginsAdded(margins); };
    QRegion reach(grown(box));
    if (!AnyChecked(tool, tool.curveControls)) return reach;
    for (const QRect& r : CurveBulge(pressPoints_)) reach |= grown(r);
    return reach;
}

std::optional<QRegion> TWalker::StampReach(const TWalkTool& tool, const TDesignShot& before) const {
    if (motifSize_.isEmpty()) return std::nullopt;
    QWidget* window = ToolWindow(tool);
    auto* shapes = window ? window->findChild<QComboBox*>(tool.stampShapeList) : nullptr;
    auto* positions = window ? window->findChild<QComboBox*>(tool.stampPositionList) : nullptr;
    if (!shapes || !positions) return std::nullopt;
    const QSize motif = motifSize_.expandedTo(before.selection.boundingRect().size());
    return StampPathReach(reachPoints_, pressPoints_, shapes->currentIndex(), motif, positions->currentIndex());
}

QMargins TWalker::StrokeMargins(const TWalkTool& tool) const {
    int widest = PenManager() ? PenManager()->PenWidth() : 1;
    if (tool.penSizeControls.isEmpty()) {
        // A tool's reach is reckoned for the pen manager's pen as it starts
        // (12, reaching 6 from its points); a wider one (the airbrush's
        // spray) reaches further, and the water pen's spatter throws drops
        // of up to a pen's width as far as three widths out.
        const int kind = PenManager() ? PenManager()->PenKind() : pkNormal;
        // The special pens' strokes (scratches, kasuri threads) run past any
        // reach their pen's size names: anywhere on the design.
        const int anywhere = std::max(size_.width(), size_.height());
        if (kind == pkSubScratch || kind == pkKasuri) return QMargins(anywhere, anywhere, anywhere, anywhere);
        const bool water = kind == pkWater;
        const int pen = water ? widest * 4 : widest / 2;
        const int grow = tool.grow + std::max(0, pen - 6) + tool.growPens * std::max(0, widest - 12);
        return QMargins(grow, grow, grow, grow);
    }
    QWidget* window = ToolWindow(tool);
    for (const QString& name : tool.penSizeControls) {
        auto* box = window ? window->findChild<QSpinBox*>(name) : nullptr;
        if (box && box->isVisible()) widest = std::max(widest, box->value());
    }
    // A pen of w dots stamps w / 2 to the left of and above its point and
    // the rest, less the point's own, to the right and below.
    const int lead = tool.grow + widest / 2;
    const int trail = AnyChecked(tool, tool.dabControls) ? lead : tool.grow + std::max(0, widest - widest / 2 - 1);
    return QMargins(lead, lead, trail, trail);
}

bool SelectsAPart(TMainImageForm& design) {
    const TUnionBitmap* bitmap = design.Bitmap();
    if (!design.HasSelection() || !bitmap) return false;
    return !(QRegion(0, 0, bitmap->Width, bitmap->Height) - design.SelectionRegion()).isEmpty();
}

QString TWalker::SaveStep() {
    TMainImageForm* w = MainImageForm;
    const TDesignShot before = shot_;
    const bool selection = SelectsAPart(*w);
    const std::size_t asked = Messages().requests.size();
    // With a selection the save asks whether only the selected part is to be
    // saved: the walk says no, the file stays as it was saved.
    Messages().answers.assign(asked, platform::mrNone);
    if (selection) Messages().answers.push_back(platform::mrCancel);
    {
        TDialogGuard guard;
        Key(Qt::Key_S, Qt::ControlModifier);
        Settle();
    }
    if (!MainImageForm) return QStringLiteral("the design window went away on Ctrl+S");
    shot_ = TakeShot(*MainImageForm, &shot_);
    QStringList wrong;
    if (const QString d = Differences(before, shot_, kEverything); !d.isEmpty())
        wrong << QStringLiteral("Ctrl+S changed the design:\n%1").arg(d);
    if (selection) {
        if (Messages().requests.size() == asked)
            wrong << QStringLiteral("Ctrl+S with a selection saved the selected part without asking");
    } else if (MainImageForm->IsModified()) {
        QStringList told;
        for (std::size_t i = asked; i < Messages().requests.size(); ++i) told << Messages().requests[i].text;
        wrong << QStringLiteral("Ctrl+S left the design modified: it was not saved (told: \"%1\")")
                     .arg(told.join(QStringLiteral("\" / \"")));
    } else {
        saved_ = shot_;
    }
    return wrong.join(QLatin1Char('\n'));
}

QString TWalker::ReopenStep(const TWalkTool& tool) {
    if (!MainImageForm) return QStringLiteral("no design to close");
    const QString name = QFileInfo(path_).fileName();
    // The tool is left first, as a user leaves a tool that holds the menus
    // (the grouping workshop); a change made after the save is left unsaved.
    {
        TDialogGuard guard;
        if (Palette().CurrentTool() != toolNone) EndTool();
        Settle();
    }
    QAction* close = MenuAction({"File", "Close"});
    if (!close || !close->isEnabled()) return QStringLiteral("File > Close is not offered with the tool ended");
    // The recording presenter answers the n-th question with its n-th answer.
    const std::size_t asked = Messages().requests.size();
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(platform::mrNo);
    QStringList takenAway;
    {
        TDialogGuard guard;
        Menu({"File", "Close"});
        Settle();
        takenAway = guard.Closed();
    }
    Messages().answers.clear();
    // The window goes with the event loop's next turns (a deferred delete).
    if (!QTest::qWaitFor([] { return MainImageForm == nullptr; }, 3000)) Settle();
    if (MainImageForm) {
        QStringList said;
        for (std::size_t i = asked; i < Messages().requests.size(); ++i) said << Messages().requests[i].text;
        return QStringLiteral("File > Close left the design open (asked: %1; windows the walk took away: %2)")
            .arg(said.isEmpty() ? QStringLiteral("nothing") : said.join(" / "),
                 takenAway.isEmpty() ? QStringLiteral("none") : takenAway.join(", "));
    }
    if (!TFileHandOver::SendToRunning(path_)) return QStringLiteral("the running program took no file");
    if (!WaitUntil([&] { return MainImageForm && MainImageForm->IsBuilt() && MainImageForm->FileName == name; },
                   "the saved design open again"))
        return QStringLiteral("the saved design did not open again");
    held_ = false;
    pressShot_.reset();
    toolStep_ = 0;
    shot_ = TakeShot(*MainImageForm, &shot_);
    const QString wrong = laws_.AfterReopen(*saved_, shot_, Positions());
    saved_ = shot_;
    if (!wrong.isEmpty()) return wrong;
    // The tool again, as the user takes it up on the design opened.
    TGesture again;
    again.kind = TGestureKind::Tool;
    return Step(tool, again);
}

QString TWalker::Step(const TWalkTool& tool, const TGesture& g) {
    static const bool trace = qEnvironmentVariableIsSet("DRAPESMITH_WALK_TRACE");
    QElapsedTimer clock;
    clock.start();
    const TDesignShot before = shot_;
    QString wrong = StepAndCheck(tool, g);
    if (wrong.isEmpty()) wrong = SavedMarkWrong(g);
    if (trace) {
        const QRect changed = ChangedBounds(before, shot_);
        const TPositions p = Positions();
        const QRect s = shot_.selection.boundingRect();
        std::fprintf(stderr, "%6lld ms  %-32s raster %d vector %d tool %d selection %s%s\n", qint64(clock.elapsed()),
                     qPrintable(ToLine(g)), p.raster, p.vector, Palette().CurrentTool(),
                     qPrintable(s.isEmpty() ? QStringLiteral("none") : QStringLiteral("(%1,%2)-(%3,%4)").arg(s.left()).arg(s.top()).arg(s.right()).arg(s.bottom())),
                     changed.isEmpty() ? "" : qPrintable(QStringLiteral("  changed (%1,%2)-(%3,%4)").arg(changed.left()).arg(changed.top()).arg(changed.right()).arg(changed.bottom())));
    }
    return wrong;
}

QString TWalker::StepAndCheck(const TWalkTool& tool, const TGesture& g) {
    if (!MainImageForm) return QStringLiteral("no design is open");
    if (held_ && !g.IsMouse() && g.kind != TGestureKind::Key) {
        // The button comes up before the hand goes elsewhere (in a shrunk
        // list the release may be gone): the release is a step of its own.
        TGesture release;
        release.kind = TGestureKind::Release;
        release.points = {last_};
        if (const QString wrong = StepAndCheck(tool, release); !wrong.isEmpty()) return wrong;
    }
    if (g.kind == TGestureKind::Select && Palette().CurrentTool() != toolWorkArea &&
        Palette().CurrentTool() != toolNone) {
        // The work area's start ends the tool first, as its own step: what
        // the tool gives up as it ends (a paste's step) goes before the
        // selection's step comes.
        TGesture end;
        end.kind = TGestureKind::End;
        if (const QString wrong = StepAndCheck(tool, end); !wrong.isEmpty()) return wrong;
    }
    if (g.kind == TGestureKind::Layer) return LayerStep(tool, g);
    if (g.kind == TGestureKind::Pen) return PenStep(g);
    if (g.kind == TGestureKind::SaveAs) return SaveAsStep(tool, g);
    if (g.kind == TGestureKind::Save) return SaveStep();
    if (g.kind == TGestureKind::Reopen) return ReopenStep(tool);
    if ((g.kind == TGestureKind::Canvas || (g.IsProgramCommand() && CommandEndsTool(g))) &&
        Palette().CurrentTool() != toolNone) {
        // The command ends the tool first: that end is a step of its own, held to the laws first.
        TGesture end;
        end.kind = TGestureKind::End;
        if (const QString wrong = StepAndCheck(tool, end); !wrong.isEmpty()) return wrong;
    }
    if (g.kind == TGestureKind::Canvas) return CanvasStep(g);
    if (g.kind == TGestureKind::DoubleClick && !secondClick_) {
        // A double click is a click, then a second press: the laws hold after each.
        TGesture first = g;
        first.kind = TGestureKind::Click;
        first.button = Qt::LeftButton;
        if (const QString wrong = StepAndCheck(tool, first); !wrong.isEmpty()) return wrong;
        secondClick_ = true;
        const QString wrong = StepAndCheck(tool, g);
        secondClick_ = false;
        return wrong;
    }
    // A gesture made while another tool has the mouse (the walk's own
    // ended, or another vector tool stands in for it) reaches where that one
    // reaches, and may edit what that one draws.
    const bool own = OwnToolCurrent(tool);
    const bool previewing = AnyShown(tool, tool.previewControls);
    TLatestStep latest = previewing ? TLatestStep::RecordedObjects
                         : own      ? tool.editsLatestStep
                         : tool.subTool ? TLatestStep::LastObject
                                        : TLatestStep::Pixels;
    // A shape of its own is a step of its own, not a run going on. While the
    // button is held the press has drawn already, as the tool stood then: a
    // shape chosen before the release (the outline by key 7 in the middle of
    // a run's press) ends no segment the press drew in the run's step.
    const bool runGoesOn = !own || (pressShot_ && pressRunGoesOn_ ? *pressRunGoesOn_ : RunGoesOn(tool, g));
    if (!runGoesOn) latest = TLatestStep::Nothing;
    // Objects that float on the vector layer (a paste of objects) are put
    // down by the press in the step that floated them, and a drag that
    // follows carries them on in it: one Ctrl+Z takes the paste back placed.
    const bool floats = g.IsMouse() && (pressShot_ && pressFloats_ ? *pressFloats_ : VectorObjectsFloat());
    if (floats) latest = pressShot_ && pressPutDown_ ? *pressPutDown_ : PutDownStep(Positions());
    // A menu command or a pen chosen goes on in no step of the tool's; of a
    // tool whose open step the commands take back, it may take it back first.
    if (g.IsProgramCommand())
        latest = own && tool.commandsTakeBackOpenStep ? TLatestStep::TakenBackFirst : TLatestStep::Nothing;
    const TDesignShot beforeKey = shot_;
    const TPositions wasKey = Positions();
    const TDesignShot before = pressShot_ ? *pressShot_ : shot_;
    const TPositions was = pressShot_ ? pressPositions_ : Positions();
    const std::optional<bool> expectedHistory = KeyStepsVector(g.kind == TGestureKind::Redo, was);
    const bool heldBefore = held_;
    const std::size_t asked = Messages().requests.size();
    const bool commits = own && Commits(tool, g);
    sourceBefore_ = !tool.sourceControl.isEmpty() && AnyChecked(tool, {tool.sourceControl});
    liftedPieceMoves_ = sourceBefore_ && !AnyChecked(tool, tool.reshapeControls);
    const bool floatedBefore = VectorObjectsFloat();
    Perform(tool, g);
    if (!MainImageForm) return QStringLiteral("the design window went away");
    shot_ = TakeShot(*MainImageForm, &shot_);
    const TPositions now = Positions();
    const QString givenUp = FollowPlacement(g, floatedBefore, was, now);
    // A step the tool's own gesture took: a command's is its own, and a
    // colour chosen past the used ones takes one of the palette's.
    if (OwnToolCurrent(tool) && !g.IsHistory() && !g.IsProgramCommand() && now.rasterTopKind != UNDO_PALETTE &&
        now.rasterTopSerial != was.rasterTopSerial && now.raster >= was.raster)
        toolStep_ = now.rasterTopSerial;
    const bool toOwn = own && ((g.kind == TGestureKind::Undo && tool.ownUndo) || (g.kind == TGestureKind::Redo && tool.ownRedo));
    if (toOwn) {
        // The tool's own undo: the design and its histories stay as they were.
        if (const QString d = Differences(before, shot_, kEverything); !d.isEmpty())
            return QStringLiteral("%1, taken by the tool's own undo, changed the design:\n%2")
                .arg(g.kind == TGestureKind::Undo ? "Ctrl+Z" : "Ctrl+Y", d);
        return {};
    }
    if (g.kind == TGestureKind::Undo && !tool.undoStopSays.isEmpty() && now.raster == was.raster &&
        now.vector == was.vector) {
        if (SaidSince(Messages(), asked, tool.undoStopSays)) {
            const QString d = Differences(before, shot_, kEverything);
            return d.isEmpty() ? QString() : QStringLiteral("Ctrl+Z stopped where the tool bounds it, but changed the design:\n%1").arg(d);
        }
    }
    laws_.HistoryKeysCommitCopies(tool.folds == TFolds::WithTheCopiesUsed);
    if (g.IsHistory() && Palette().CurrentTool() == tool.number) {
        // Ctrl+Z and Ctrl+Y end the tool and may take it up again, cutting
        // its motif anew from the selection they leave: the whole layer
        // when none is left, else as large as either.
        const QSize selected = MainImageForm->SelectionRegion().boundingRect().size();
        motifSize_ = selected.isEmpty() || motifSize_.isEmpty() ? QSize() : motifSize_.expandedTo(selected);
    }
    // Where the walk cannot tell which history the key steps, the one that
    // moved alone is held to the laws.
    const bool vector = expectedHistory.value_or(now.vector != was.vector && now.raster == was.raster);
    if (g.kind == TGestureKind::Undo) return laws_.AfterUndo(before, shot_, was, now, vector);
    if (g.kind == TGestureKind::Redo) return laws_.AfterRedo(before, shot_, was, now, vector);
    if (!heldBefore) gestureFrom_ = reachPoints_.size();
    std::optional<QRegion> reach = g.IsProgramCommand() ? CommandReach(g, before) : Reach(tool, g, before);
    if (!own && !g.IsProgramCommand()) reach.reset();
    // A key pressed while the button is held that takes a step of its own
    // (Delete clearing the selection) is a change of its own: what the press
    // did until then is held to the laws first, the rest waits for the release.
    if (held_ && heldBefore && g.kind == TGestureKind::Key && pressShot_ &&
        (now.raster != wasKey.raster || now.vector != wasKey.vector))
        return CheckKeyWhileHeld(tool, beforeKey, wasKey, reach, latest, own && Folds(tool, beforeKey));
    if (held_) {
        // The laws wait for the release; what the gestures made meanwhile
        // reach goes with it.
        if (!heldBefore)
            pressShot_ = before, pressPositions_ = was, heldReach_ = reach, pressRunGoesOn_ = runGoesOn, pressFloats_ = floats,
            pressPutDown_ = latest;
        else heldReach_ = Unite(heldReach_, reach);
        return {};
    }
    if (heldBefore) reach = Unite(heldReach_, reach);
    pressShot_.reset();
    if (commits) {
        // A commit keeps what the design shows; its copies are what a later adoption gives.
        if (const QString d = Differences(before, shot_, kEverything | kPrepared); !d.isEmpty())
            return QStringLiteral("\"%1\" commits the design as it is shown, but changed it:\n%2").arg(ToLine(g), d);
        laws_.CopiesRun(shot_);
    }
    const bool folds = own && Folds(tool, before);
    QString wrong = laws_.AfterGesture(before, shot_, was, now, reach, latest, folds, g.kind == TGestureKind::Rasterize,
                                       own && tool.picksJoinOpenStep);
    if (own && tool.drawnLayerOnly) AppendLine(wrong, ChangedOffLayer(before, shot_));
    if (wrong.isEmpty() && own) wrong = MovedPieceSelection(g, before, was, now);
    if (wrong.isEmpty()) wrong = givenUp;
    if (wrong.isEmpty()) wrong = OneActionOneStep(tool, g, was, now);
    if (wrong.isEmpty() && g.IsProgramCommand() && commandCancelled_ && StepTaken(was, now))
        wrong = QStringLiteral("\"%1\", its question cancelled, took a step all the same").arg(ToLine(g));
    commandCancelled_ = false;
    AfterStepTaken(was, now);
    if (!wrong.isEmpty() || g.kind != TGestureKind::Select || tool.number == toolWorkArea) return wrong;
    // The walked tool taken up again after the selection, as a step of its
    // own (a start that records a step, a paste made again).
    TGesture again;
    again.kind = TGestureKind::Tool;
    return StepAndCheck(tool, again);
}

QString TWalker::FollowPlacement(const TGesture& g, bool floatedBefore, const TPositions& was, const TPositions& now) {
    const std::optional<int> below = placementBelow_;
    const bool floats = VectorObjectsFloat();
    const auto top = [](const TPositions& p) {
        return p.vector >= 0 && p.vector < int(p.vectorSteps.size()) ? p.vectorSteps[std::size_t(p.vector)] : 0;
    };
    const bool newTop = now.vector > was.vector || (now.vector == was.vector && top(now) != top(was));
    // Floating from now, or floating anew in place of objects given up (a
    // second paste): the step that floated them is the newest, if any.
    const bool anew = !floatedBefore || now.vector < was.vector || (now.vector == was.vector && newTop);
    if (!floats) placementBelow_.reset(), placementStep_.reset();
    else if (anew) {
        placementBelow_ = newTop || now.vector < was.vector ? now.vector - 1 : now.vector;
        placementStep_ = now.vector;
    }
    if (!floatedBefore || floats || g.IsMouse() || g.IsHistory() || !below || now.vector == *below) return {};
    return QStringLiteral("\"%1\" gave the floating objects up, but left the vector history at step %2, not at step %3 "
                          "where it stood before they floated")
        .arg(ToLine(g))
        .arg(now.vector)
        .arg(*below);
}

TLatestStep TWalker::PutDownStep(const TPositions& at) const {
    return !placementStep_ || at.vector == *placementStep_ ? TLatestStep::RecordedObjects : TLatestStep::Nothing;
}

bool TWalker::Folds(const TWalkTool& tool, const TDesignShot& before) const {
    return tool.folds == TFolds::Always || (tool.folds == TFolds::WithTheCopiesUsed && shot_.usedColours > before.usedColours);
}

QString TWalker::CheckKeyWhileHeld(const TWalkTool& tool, const TDesignShot& beforeKey, const TPositions& wasKey,
                                  const std::optional<QRegion>& keyReach, TLatestStep latest, bool keyFolds) {
    QString wrong = laws_.AfterGesture(*pressShot_, beforeKey, pressPositions_, wasKey, heldReach_, latest);
    if (tool.drawnLayerOnly) AppendLine(wrong, ChangedOffLayer(*pressShot_, shot_));
    AfterStepTaken(pressPositions_, wasKey);
    if (!wrong.isEmpty()) return wrong;
    const TPositions now = Positions();
    // A key that ends the tool's work (Esc as the repeat view's Stop) may fold its steps.
    wrong = laws_.AfterGesture(beforeKey, shot_, wasKey, now, keyReach, latest, keyFolds);
    AfterStepTaken(wasKey, now);
    // The button is still down: the release goes on from after the key.
    pressShot_ = shot_, pressPositions_ = now, heldReach_ = QRegion();
    return wrong;
}

QString TWalker::MovedPieceSelection(const TGesture& g, const TDesignShot& before, const TPositions& was,
                                     const TPositions& now) const {
    if (!liftedPieceMoves_ || !StepTaken(was, now)) return {};
    // Clear of the design's edges, which cut a selection, the piece keeps its
    // size: the edges of the canvas as it now stands (Enlarge Canvas may have cut it).
    const QRect inner = QRect(0, 0, shot_.width(), shot_.height()).adjusted(1, 1, -1, -1);
    const QRect from = before.selection.boundingRect(), to = shot_.selection.boundingRect();
    if (from.isEmpty() || to.isEmpty() || !inner.contains(from) || !inner.contains(to)) return {};
    // The selection the move left, in words: its size and where it stands.
    const QString left = QStringLiteral("the move left the selection %1 x %2 at (%3,%4)")
                             .arg(to.width())
                             .arg(to.height())
                             .arg(to.x())
                             .arg(to.y());
    const QString piece = QStringLiteral("the piece of %1 x %2").arg(from.width()).arg(from.height());
    if (from.size() != to.size()) return QStringLiteral("%1, not %2 where it now stands").arg(left, piece);
    // Placed by the mouse, the piece stands where the button came up; the
    // keys place it from the selection's anchor, which the walk does not follow.
    const bool byMouse = g.kind == TGestureKind::Release || g.kind == TGestureKind::Click ||
                         g.kind == TGestureKind::DoubleClick || g.kind == TGestureKind::Drag;
    if (!byMouse || g.points.empty()) return {};
    const QPoint at = g.points.back();
    QList<QPoint> corners = PieceCorners(at, from.size());
    if (const TSvLayerImage* canvas = Canvas()) {
        // The point as the view hands it on (a design shown smaller than its pixels rounds it).
        const QPoint shown = CanvasPoint(at.x(), at.y());
        corners += PieceCorners(QPoint(canvas->CanvasToBitmapX(shown.x()), canvas->CanvasToBitmapY(shown.y())), from.size());
    }
    if (corners.contains(to.topLeft())) return {};
    return QStringLiteral("%1, not where %2 was placed at (%3,%4) (a corner or its centre there)")
        .arg(left, piece)
        .arg(at.x())
        .arg(at.y());
}

QString TWalker::OneActionOneStep(const TWalkTool& tool, const TGesture& g, const TPositions& was,
                                  const TPositions& now) const {
    // The walk's own compound gestures (the tool taken up, ended, a
    // selection) and the histories' keys are held to their own laws.
    if (g.IsHistory() || g.kind == TGestureKind::Tool || g.kind == TGestureKind::End || g.kind == TGestureKind::Select)
        return {};
    // A list or slider set is walked by the keyboard, each key a choice of
    // its own; a number typed into a box is taken at each key, and once
    // more at Return when that puts a number out of range in range.
    int allowed = 1;
    if (g.kind == TGestureKind::Set) {
        QWidget* window = ToolWindow(tool);
        QWidget* control = window ? window->findChild<QWidget*>(g.name) : nullptr;
        if (qobject_cast<QComboBox*>(control) || qobject_cast<QSlider*>(control)) return {};
        if (qobject_cast<QAbstractSpinBox*>(control)) allowed = int(g.value.size()) + 1;
    }
    int raster = 0;
    for (int i = 0; i <= now.raster && i < int(now.rasterSerials.size()); ++i)
        if (std::find(was.rasterSerials.begin(), was.rasterSerials.end(), now.rasterSerials[std::size_t(i)]) ==
            was.rasterSerials.end())
            ++raster;
    const int vector = now.vector - was.vector;
    if (raster <= allowed && vector <= allowed) return {};
    return QStringLiteral("\"%1\" made %2 steps of the %3 history: one action is one step, one Ctrl+Z takes it back")
        .arg(ToLine(g))
        .arg(std::max(raster, vector))
        .arg(raster > 1 ? "raster" : "vector");
}

void TWalker::AfterStepTaken(const TPositions& was, const TPositions& now) {
    if (now.raster == was.raster && now.vector == was.vector) return;
    // A new step: its shape may go on from the gesture that opened it
    // and the last few points before (the next segment of a run, a curve
    // begun a click before its step opened).
    KeepStepPoints();
    placePoints_.clear();
}

TWalkResult TWalker::Walk(const TWalkTool& tool, int depth, std::uint32_t seed, int count, QSize size) {
    return WalkWith(tool, depth, {}, seed, count, -1, size);
}

TWalkResult TWalker::DeepWalk(const TWalkTool& tool, int depth, const QString& deep, std::uint32_t seed, int count,
                              QSize size) {
    return WalkWith(tool, depth, deep, seed, count, count / 2, size);
}

TWalkResult TWalker::WalkWith(const TWalkTool& tool, int depth, const QString& deep, std::uint32_t seed, int count,
                              int switchAt, QSize size) {
    TWalkResult r;
    r.failure = OpenDesign(tool, depth, size);
    if (r.Failed()) return r;
    TGestureSource source(tool, seed);
    const auto take = [&](const TGesture& g) {
        r.gestures.push_back(g);
        r.failure = Step(tool, g);
        return !r.Failed() && !HasFatalFailure();
    };
    // What the user does to reach the tool first (a selection it starts
    // on, a copy to paste), then the tool taken up; these lines stay when a
    // walk is shrunk.
    if (tool.wantsSelection && !take(source.Selection(View(tool)))) return r;
    for (const TGesture& g : ParseGestures(tool.opening.join(QLatin1Char('\n'))))
        if (!take(g)) return r;
    TGesture start;
    start.kind = TGestureKind::Tool;
    if (!take(start)) return r;
    if (Palette().CurrentTool() != tool.number) {
        r.failure = QStringLiteral("the tool did not start");
        return r;
    }
    if (!deep.isEmpty())
        for (const TGesture& g : ParseGestures(deep))
            if (!take(g)) return r;
    for (int i = 0; i < count; ++i) {
        if (i == switchAt && tool.layers > 1 && tool.layersMending.isEmpty()) {
            // The background made current, and the tool taken up again.
            TGesture background;
            background.kind = TGestureKind::Layer;
            background.number = 1;
            if (!take(background)) return r;
            TGesture again;
            again.kind = TGestureKind::Tool;
            if (Palette().CurrentTool() != tool.number && !take(again)) return r;
        }
        if (!take(source.Next(View(tool)))) return r;
    }
    TGesture g;
    while (source.Finish(View(tool), g))
        if (!take(g)) return r;
    return r;
}

TWalkResult TWalker::Replay(const TWalkTool& tool, int depth, const std::vector<TGesture>& gestures, QSize size) {
    TWalkResult r;
    r.failure = OpenDesign(tool, depth, size);
    if (r.Failed()) return r;
    for (const TGesture& g : gestures) {
        r.gestures.push_back(g);
        r.failure = Step(tool, g);
        if (r.Failed() || HasFatalFailure()) break;
    }
    return r;
}

QString TWalker::ShrunkFailure(const TWalkTool& tool, int depth, QSize size, const TWalkResult& failed) {
    const TShrunk shrunk = Shrink(
        failed.gestures,
        [&](const std::vector<TGesture>& list, QString& failure) {
            const TWalkResult again = Replay(tool, depth, list, size);
            failure = again.failure;
            return again.gestures;
        },
        60, OpeningLength(tool));
    return QStringLiteral("%1\n%2the gestures (%3 replays to shrink them), for a regression case:\n"
                          "    ExpectLawsHold(\"%4\", %5, R\"(\n%6\n)\"%7);")
        .arg(shrunk.reproduced ? shrunk.failure : failed.failure,
             shrunk.reproduced ? QString() : QStringLiteral("(the walk's gestures did not fail again when replayed)\n"))
        .arg(shrunk.replays)
        .arg(tool.name)
        .arg(depth)
        .arg(GestureLines(shrunk.reproduced ? shrunk.gestures : failed.gestures),
             size == kSmallDesign   ? QString()
             : size == kLargeDesign ? QStringLiteral(", kLargeDesign")
             : size == kTiledDesign ? QStringLiteral(", kTiledDesign")
                                    : QStringLiteral(", QSize(%1, %2)").arg(size.width()).arg(size.height()));
}

void TWalker::ExpectLawsHold(const QString& toolName, int depth, const QString& lines, QSize size) {
    const TWalkTool* tool = FindWalkTool(toolName);
    ASSERT_NE(tool, nullptr) << "no walker entry for " << qPrintable(toolName);
    const std::vector<TGesture> gestures = ParseGestures(lines);
    ASSERT_FALSE(gestures.empty());
    const TWalkResult r = Replay(*tool, depth, gestures, size);
    EXPECT_FALSE(r.Failed()) << qPrintable(r.failure) << "\nafter the gestures:\n" << qPrintable(GestureLines(r.gestures));
}

void TWalker::ExpectEachHolds(std::initializer_list<TShrunkWalk> walks, const QString& first, QSize size) {
    for (const TShrunkWalk& w : walks) {
        SCOPED_TRACE(w.lines);
        ExpectLawsHold(w.tool, w.depth, first + QLatin1String(w.lines), size);
    }
}

} // namespace walk
