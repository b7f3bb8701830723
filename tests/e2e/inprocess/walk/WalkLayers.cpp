// The layer window's gestures: a row clicked (that layer current), a row's
// box clicked (the layer shown or hidden), two rows exchanged (the layers
// reordered), a layer added. Neither the box, the order nor a layer added
// is a step of a history: the walk makes the same change to every design the
// laws hold, so an undo after it must give back the pixels into the layer
// they came from, wherever it now stands.
#include "walk/WalkLayers.h"
#include "walk/WalkRunner.h"

#include "app/MainMenuForm.h"
#include "controls/SvLayerImage.h"
#include "foundation/DialogForm.h"
#include "foundation/core/ToolNumbers.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

namespace walk {

namespace {

// The row a gesture line names (1 the background), or -1 when the design has none such.
int RowIndex(const TDesignShot& shot, int row) { return row >= 1 && row <= int(shot.layers.size()) ? row - 1 : -1; }

// Where the list's own style draws the row's box.
QPoint BoxOf(QListWidget* grid, QListWidgetItem* item) {
    QStyleOptionViewItem option;
    option.initFrom(grid);
    option.rect = grid->visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                      QStyleOptionViewItem::HasDecoration;
    option.decorationSize = grid->iconSize();
    option.text = item->text();
    option.icon = item->icon();
    option.checkState = item->checkState();
    return grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid).center();
}

} // namespace

namespace {

std::pair<int, int> ExchangedRows(const TGesture& g, int count) {
    // The background stays the first row: Exchange takes the rows above it.
    return {std::clamp(g.number, 2, count) - 1, std::clamp(g.value.toInt(), 2, count) - 1};
}

} // namespace

int LayerAfter(const TGesture& g, int count, int index) {
    if (g.name != QLatin1String("swap") || count < 3) return index;
    const auto [a, b] = ExchangedRows(g, count);
    return index == a ? b : index == b ? a : index;
}

bool ChangeLayers(TDesignShot& shot, const TGesture& g, const TLayerShot& added) {
    if (g.name == QLatin1String("new")) {
        // New puts its layer on top, of one colour: the one the program
        // made, and the one drawn on.
        shot.layers.push_back(added);
        shot.currentLayer = int(shot.layers.size()) - 1;
        return true;
    }
    const int from = RowIndex(shot, g.number);
    // The program keeps one layer as it is: there is nothing to show or move.
    if (from < 0 || shot.layers.size() < 2) return false;
    if (g.name == QLatin1String("shown") || g.name == QLatin1String("hidden")) {
        const bool visible = g.name == QLatin1String("shown");
        if (shot.layers[std::size_t(from)].visible == visible) return false;
        shot.layers[std::size_t(from)].visible = visible;
        return true;
    }
    if (g.name != QLatin1String("swap")) return false;
    const int count = int(shot.layers.size());
    const auto [a, b] = ExchangedRows(g, count);
    if (count < 3 || a == b) return false;
    std::swap(shot.layers[std::size_t(a)], shot.layers[std::size_t(b)]);
    // The layer drawn on goes with its row.
    shot.currentLayer = LayerAfter(g, count, shot.currentLayer);
    return true;
}

std::vector<std::int32_t> LayerNumbers(const TDesignShot& shot) {
    std::vector<std::int32_t> numbers;
    for (const TLayerShot& l : shot.layers) numbers.push_back(l.number);
    return numbers;
}

int HeldPlace(const TDesignShot& held, const std::vector<std::int32_t>& numbers, int index) {
    if (index < 0 || index >= int(numbers.size())) return -1;
    if (std::find(numbers.begin(), numbers.end(), 0) != numbers.end())
        return index < int(held.layers.size()) ? index : -1;
    for (std::size_t i = 0; i < held.layers.size(); ++i)
        if (held.layers[i].number == numbers[std::size_t(index)]) return int(i);
    return -1;
}

void ChangeHeldLayers(TDesignShot& held, const TGesture& g, const TLayerShot& added, const std::vector<std::int32_t>& numbers) {
    const bool shown = g.name == QLatin1String("shown"), swap = g.name == QLatin1String("swap");
    if (!shown && !swap && g.name != QLatin1String("hidden")) {
        ChangeLayers(held, g, added);
        return;
    }
    // One layer stays shown: the program shows a design's only layer.
    if (held.layers.size() < 2) return;
    const int count = int(numbers.size());
    if (!swap) {
        if (const int at = HeldPlace(held, numbers, g.number - 1); at >= 0) held.layers[std::size_t(at)].visible = shown;
        return;
    }
    if (count < 3) return;
    const auto [a, b] = ExchangedRows(g, count);
    const int at = HeldPlace(held, numbers, a), to = HeldPlace(held, numbers, b);
    if (at < 0 || to < 0 || at == to) return;
    std::swap(held.layers[std::size_t(at)], held.layers[std::size_t(to)]);
    // The layer drawn on goes with its place.
    held.currentLayer = held.currentLayer == at ? to : held.currentLayer == to ? at : held.currentLayer;
}

TLayerForm* TWalker::ShownLayerWindow() {
    if (LayerForm && LayerForm->isVisible()) return LayerForm;
    QAction* item = MenuAction({"View", "Layer"});
    if (!item || !item->isEnabled()) return nullptr;
    Menu({"View", "Layer"});
    QCoreApplication::processEvents();
    return LayerForm && LayerForm->isVisible() ? LayerForm : nullptr;
}

bool TWalker::PerformLayer(const TGesture& g) {
    TLayerForm* panel = ShownLayerWindow();
    // A disabled window takes no click: the mirror drawing keeps the layers as they are.
    if (!panel || !panel->isEnabled()) return false;
    if (g.name == QLatin1String("new")) {
        // Its name dialog answered with Enter, the name offered kept. While
        // the repeat view outgrows its layer New says so and asks no name.
        const int layers = MainImageForm ? MainImageForm->LayerCount() : 0;
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (QWidget* dialog = QApplication::activeModalWidget(); dialog && dialog->isVisible()) KeyTo(dialog, Qt::Key_Return);
        });
        answer.start();
        Click(panel->sbNew);
        answer.stop();
        return MainImageForm && MainImageForm->LayerCount() > layers;
    }
    if (g.name == QLatin1String("swap")) {
        // Exchange: the two rows typed into its dialog, OK. (A row dragged
        // onto another needs a window system's drag, which the offscreen
        // platform has not.)
        if (!panel->sbExchange->isEnabled()) return false;
        WithModal([panel] { Click(panel->sbExchange); }, [&g](QWidget* dialog) {
            auto* form = qobject_cast<TDialogForm*>(dialog);
            if (!form) return;
            for (auto [box, row] : {std::pair(form->spSrc, g.number), std::pair(form->spDst, g.value.toInt())}) {
                box->setFocus();
                box->selectAll();
                Type(box, QString::number(row));
            }
            KeyTo(dialog, Qt::Key_Return);
        });
        return true;
    }
    QListWidget* grid = panel->LayerGrid;
    QListWidgetItem* item = grid->item(g.number - 1);
    if (!item) return false;
    QPoint at = grid->visualItemRect(item).center();
    if (!g.name.isEmpty()) {
        // The box clicked only when the layer is not yet as the line says.
        if ((item->checkState() == Qt::Checked) == (g.name == QLatin1String("shown"))) return false;
        at = BoxOf(grid, item);
    }
    MouseOn(grid->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    MouseOn(grid->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    return true;
}

QString TWalker::LayerStep(const TWalkTool& tool, const TGesture& g) {
    // A press on a row ends the current tool (the row's layer becomes the
    // one drawn on), and New, Merge and Flatten end it whatever the layers:
    // that end is a step of its own, held to the laws first.
    const bool endsTool = shot_.layers.size() > 1 || g.name == QLatin1String("new") ||
                          g.name == QLatin1String("merge") || g.name == QLatin1String("flatten");
    if (Palette().CurrentTool() != toolNone && endsTool) {
        TGesture end;
        end.kind = TGestureKind::End;
        if (const QString wrong = StepAndCheck(tool, end); !wrong.isEmpty()) return wrong;
    }
    if (LayerListCommand(g)) return LayerCommandStep(g);
    TDesignShot want = shot_;
    const TPositions was = Positions();
    const bool performed = PerformLayer(g);
    QCoreApplication::processEvents();
    if (!MainImageForm) return QStringLiteral("the design window went away");
    shot_ = TakeShot(*MainImageForm, &shot_);
    // A layer added is taken as the program made it, and must be of one colour.
    const TLayerShot added = shot_.layers.empty() ? TLayerShot() : shot_.layers.back();
    if (performed && g.name == QLatin1String("new")) {
        const TPixels& p = added.image.pixels;
        if (shot_.layers.size() != want.layers.size() + 1 || std::adjacent_find(p.begin(), p.end(), std::not_equal_to<>()) != p.end())
            return QStringLiteral("the layer window's New did not add one layer of one colour on top");
    }
    const int count = int(want.layers.size());
    const std::vector<std::int32_t> numbers = LayerNumbers(want);
    if (performed && ChangeLayers(want, g, added))
        laws_.ChangeUnrecorded([&](TDesignShot& s) { ChangeHeldLayers(s, g, added, numbers); },
                               [&](int layer) { return LayerAfter(g, count, layer); });
    // A row clicked makes its layer the one drawn on.
    if (performed && g.kind == TGestureKind::Layer && g.name.isEmpty() && count > 1) want.currentLayer = g.number - 1;
    // The layers as the gesture leaves them, nothing else changed: no pixel, no step.
    if (const QString d = Differences(want, shot_, kEverything); !d.isEmpty())
        return QStringLiteral("the layer window's %1 left the design otherwise than it should:\n%2").arg(ToLine(g), d);
    return laws_.AfterGesture(want, shot_, was, Positions(), QRegion(), TLatestStep::Nothing);
}

} // namespace walk
