// The commands of the program's menus and the pen manager's choices as
// gestures: Edit > Cut, Copy and Paste (the vector tool takes them for its
// objects while it is current), the Image menu's commands the design window
// offers for its depth, File > Rasterize Vector Objects, and the pen
// manager's pen kinds and sizes. A dialog one opens is accepted or rejected
// as the gesture's line says (walk/WalkGuard.h).
#include "walk/WalkControls.h"
#include "walk/WalkGuard.h"
#include "walk/WalkRunner.h"

#include "app/MainMenuForm.h"
#include "foundation/core/ToolNumbers.h"
#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenManagerForm.h"
#include "vector/VectorServices.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <algorithm>

namespace walk {

namespace {

// The items of `menu` that run a command now, with the path of menus to each.
void OfferedItems(QMenu* menu, QStringList path, QList<QStringList>& items) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
        // A submenu is named by its menu, a command by its item.
        if (a->menu() && !a->menu()->objectName().isEmpty())
            OfferedItems(a->menu(), path + QStringList{a->menu()->objectName()}, items);
        else if (!a->menu() && !a->objectName().isEmpty())
            items << path + QStringList{a->objectName()};
    }
}

const char* EditItem(const QString& name) {
    if (name == QLatin1String("cut")) return "ECutItem";
    if (name == QLatin1String("copy")) return "ECopyItem";
    return "EPasteItem";
}

} // namespace

bool TWalker::MenuOffered(const QStringList& path) const {
    // Each menu on the way can be opened (a tool that holds the menus, the
    // grouping workshop, leaves them shut), and the item can be chosen.
    for (qsizetype i = 1; i <= path.size(); ++i) {
        QAction* a = MenuAction(path.mid(0, i));
        if (!a || !a->isVisible() || !a->isEnabled()) return false;
    }
    return true;
}

QList<QStringList> TWalker::ImageItems() const {
    QList<QStringList> items;
    QAction* top = MenuAction({"ImageItem"});
    if (MenuOffered({"ImageItem"}) && top->menu()) OfferedItems(top->menu(), {"ImageItem"}, items);
    return items;
}

QStringList TWalker::ImageCommands() const {
    QStringList names;
    for (const QStringList& path : ImageItems()) names << path.back();
    return names;
}

bool TWalker::CommandEndsTool(const TGesture& g) const {
    // The Image menu, Rasterize and a paste end the tool first (the vector
    // tool pastes its own objects); Cut and Copy go to it as it stands.
    if (g.kind == TGestureKind::Image || g.kind == TGestureKind::Rasterize) return true;
    return g.kind == TGestureKind::Edit && g.name == QLatin1String("paste") && Palette().CurrentTool() != toolVector;
}

std::optional<QRegion> TWalker::CommandReach(const TGesture& g, const TDesignShot& before) const {
    // In the automatic repeat view a change of the copies shown is a change
    // of the unit they repeat, wherever that stands.
    if (MainImageForm && MainImageForm->RepeatShown()) return std::nullopt;
    switch (g.kind) {
    case TGestureKind::Edit:
        if (g.name == QLatin1String("copy")) return QRegion();
        // A cut clears the selection, or the whole layer without one; a
        // paste floats wherever the clipboard's picture goes.
        if (g.name == QLatin1String("cut") && !before.selection.isEmpty()) return before.selection;
        return std::nullopt;
    case TGestureKind::Image:
        // The command works within the selection, else over the whole layer.
        if (!before.selection.isEmpty()) return before.selection;
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool TWalker::PerformCommand(const TGesture& g) {
    switch (g.kind) {
    case TGestureKind::Edit: {
        if (!MenuOffered({"Edit", EditItem(g.name)})) return false;
        Menu({"Edit", EditItem(g.name)});
        return true;
    }
    case TGestureKind::Image:
        for (const QStringList& path : ImageItems())
            if (path.back() == g.name) {
                Menu(path);
                return true;
            }
        return false;
    case TGestureKind::Rasterize: {
        if (!MenuOffered({"File", "FRasterizeItem"})) return false;
        // Its question is the message presenter's: accepted, Yes (with
        // anti-aliasing where it offers that, which flattens a design of
        // several layers) or No by the line's number; rejected, Cancel.
        const int answer = !g.accept ? platform::mrCancel : g.accept % 2 ? platform::mrYes : platform::mrNo;
        const std::size_t asked = Messages().requests.size();
        Messages().answers.assign(asked, platform::mrNone);
        Messages().answers.push_back(answer);
        Menu({"File", "FRasterizeItem"});
        Messages().answers.clear();
        return true;
    }
    case TGestureKind::Pen: {
        if (!PenManagerForm) return false;
        if (!PenManagerForm->isVisible()) {
            if (!MenuOffered({"View", "VPenItem"})) return false;
            Menu({"View", "VPenItem"});
            QCoreApplication::processEvents();
        }
        // A kind's button is pressed when it is not the kind chosen; the
        // special pen's button opens its menu, whose entry the line names.
        return PenManagerForm->isVisible() && SetControl(PenManagerForm, g.name, g.value.isEmpty() ? QStringLiteral("on") : g.value);
    }
    default: return false;
    }
}

QString TWalker::PenStep(const TGesture& g) {
    TDesignShot want = shot_;
    const TPositions was = Positions();
    {
        TDialogGuard guard(!OwnsMenu(PenManagerForm, g.name), g.accept);
        PerformCommand(g);
        QCoreApplication::processEvents();
    }
    if (!MainImageForm) return QStringLiteral("the design window went away");
    shot_ = TakeShot(*MainImageForm, &shot_);
    // The mask pen chosen on a design without an image mask gives it one,
    // all clear, to paint on: no history records it, and every design the
    // histories hold takes it too, each of its own size (the repeat view
    // shows a picture of its own while it is up).
    if (!want.imageMask && shot_.imageMask) {
        const TPlane mask = *shot_.imageMask;
        if (std::all_of(mask.pixels.begin(), mask.pixels.end(), [](std::uint32_t p) { return p == 0; })) {
            want.imageMask = mask;
            laws_.ChangeUnrecorded([&mask](TDesignShot& d) {
                if (d.imageMask) return;
                TPlane clear = mask;
                clear.width = d.width();
                clear.height = d.height();
                clear.pixels.assign(std::size_t(clear.width) * std::size_t(clear.height), 0);
                d.imageMask = clear;
            });
        }
    }
    const TPositions now = Positions();
    if (StepTaken(was, now))
        return QStringLiteral("\"%1\" took a step: a pen chosen changes no design").arg(ToLine(g));
    // A pen chosen paints nothing: no pixel, no step.
    if (const QString d = Differences(want, shot_, kEverything); !d.isEmpty())
        return QStringLiteral("\"%1\" changed the design:\n%2").arg(ToLine(g), d);
    return laws_.AfterGesture(want, shot_, was, now, QRegion(), TLatestStep::Nothing);
}

bool TWalker::StepTaken(const TPositions& was, const TPositions& now) {
    return now.raster != was.raster || now.vector != was.vector || now.rasterTopSerial != was.rasterTopSerial;
}

void TWalker::ClearClipboard() {
    // A walk and its replay start with nothing to paste, whatever a walk
    // before them copied in this process.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
}

} // namespace walk
