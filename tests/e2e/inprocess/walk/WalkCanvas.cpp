// The canvas's size changed: Edit > Resize Canvas (the design stretched),
// Edit > Enlarge Canvas and the EnlargeCanvas hot key with a click (the
// canvas grown or cut at its right and bottom, the pixels kept where they
// stood). Where either history holds steps, the program asks before it
// drops them: Cancel keeps the canvas and every step, OK changes the size
// and both histories start again (the raster one, after a resize, from the
// resize's own step). Resized or enlarged to the size it has, the canvas
// changes in nothing and nothing is asked. While the automatic repeat view is open or the mirror
// drawing is on the corner's click is refused with a word to the user (the
// menu commands are not offered then): the canvas and both histories stay.
#include "walk/WalkRunner.h"

#include "image/window/EnlargeCanvasForm.h"
#include "image/window/MainImageForm.h"
#include "image/window/ResizeCanvasForm.h"
#include "foundation/EnvironmentForm.h"
#include "foundation/NumEdit.h"
#include "platform/MessagePresenter.h"
#include "support/WidgetClicks.h"

#include <QCoreApplication>
#include <QPushButton>
#include <algorithm>

namespace walk {

namespace {

bool IsWord(const TGesture& g, const char* word) { return g.name == QLatin1String(word); }

// A plane of the new size: the old pixels where both sizes reach, the
// program's own outside them (what the canvas gained is its background).
TPlane KeptWithin(const TPlane& old, const TPlane& made) {
    TPlane want = made;
    std::vector<std::uint32_t>& pixels = want.pixels.Edit();
    for (int y = 0; y < std::min(old.height, made.height); ++y)
        for (int x = 0; x < std::min(old.width, made.width); ++x)
            pixels[std::size_t(y) * std::size_t(made.width) + std::size_t(x)] = old.At(x, y);
    return want;
}

} // namespace

TDesignShot CanvasAfterEnlarge(const TDesignShot& before, const TDesignShot& made) {
    TDesignShot want = before;
    if (made.layers.size() != before.layers.size()) return want;
    for (std::size_t i = 0; i < want.layers.size(); ++i) {
        TLayerShot& layer = want.layers[i];
        layer.image = KeptWithin(layer.image, made.layers[i].image);
        if (layer.mask && made.layers[i].mask) layer.mask = KeptWithin(*layer.mask, *made.layers[i].mask);
    }
    if (want.imageMask && made.imageMask) want.imageMask = KeptWithin(*want.imageMask, *made.imageMask);
    want.selection &= QRect(0, 0, made.width(), made.height());
    return want;
}

bool TWalker::PerformCanvas(const TGesture& g) {
    const QSize size(g.points.front().x(), g.points.front().y());
    if (IsWord(g, "corner")) {
        Key(Qt::Key_E, Qt::ControlModifier);
        const QPoint at = CanvasPoint(size.width(), size.height());
        MouseOn(Canvas(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        MouseOn(Canvas(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        return true;
    }
    const bool resize = IsWord(g, "resize");
    const QStringList path{"Edit", resize ? "FResizeCanvasItem" : "FEnlargeCanvasItem"};
    if (!MenuOffered(path)) return false;
    // The size typed in dots: the unit chosen first, each box's text
    // replaced as a user types it.
    const auto answer = [&size](auto* form) {
        if (!form) return;
        testsupport::ClickRadioItem(form->rgUnit, 2);
        for (auto [box, value] : {std::pair{form->edNSWidth, size.width()}, std::pair{form->edNSHeight, size.height()}}) {
            box->setFocus();
            KeyTo(box, Qt::Key_A, Qt::ControlModifier);
            Type(box, QString::number(value));
        }
        Click(form->OKBtn);
    };
    WithModal([&] { Menu(path); }, [&](QWidget* dialog) {
        if (resize) answer(qobject_cast<TResizeCanvasForm*>(dialog));
        else answer(qobject_cast<TEnlargeCanvasForm*>(dialog));
    });
    return true;
}

QString TWalker::CanvasStep(const TGesture& g) {
    const TDesignShot before = shot_;
    const TPositions was = Positions();
    const bool keep = g.value == QLatin1String("keep");
    const std::size_t asked = Messages().requests.size();
    const bool refused = IsWord(g, "corner") && (MainImageForm->AutoRepeatMode || MainImageForm->Reflection);
    Messages().answers.assign(asked, platform::mrNone);
    Messages().answers.push_back(keep ? platform::mrCancel : platform::mrOk);
    const bool performed = PerformCanvas(g);
    Messages().answers.clear();
    QCoreApplication::processEvents();
    if (!MainImageForm) return QStringLiteral("the design window went away");
    shot_ = TakeShot(*MainImageForm, &shot_);
    const TPositions now = Positions();
    if (refused) {
        if (!SaidSince(Messages(), asked, QStringLiteral("canvas size")))
            return QStringLiteral("\"%1\" in the repeat view or the mirror was refused without a word").arg(ToLine(g));
        if (const QString d = Differences(before, shot_, kEverything); !d.isEmpty())
            return QStringLiteral("\"%1\", refused in the repeat view or the mirror, changed the design:\n%2").arg(ToLine(g), d);
    }
    if (!performed || refused) return laws_.AfterGesture(before, shot_, was, now, QRegion(), TLatestStep::Nothing);
    // Resized or enlarged to the size it has, the canvas changes in nothing:
    // no question, the history kept (the walk never changes the resolution).
    const QSize wanted(std::max(g.points.front().x(), 1), std::max(g.points.front().y(), 1));
    if (wanted == QSize(before.width(), before.height())) {
        if (Messages().requests.size() > asked)
            return QStringLiteral("\"%1\", the canvas's own size, asked: %2").arg(ToLine(g), Messages().requests.back().text);
        if (StepTaken(was, now) || now.rasterCanUndo != was.rasterCanUndo || now.rasterCanRedo != was.rasterCanRedo ||
            now.vectorSteps != was.vectorSteps)
            return QStringLiteral("\"%1\", the canvas's own size, changed the history").arg(ToLine(g));
        if (const QString d = Differences(before, shot_, kEverything); !d.isEmpty())
            return QStringLiteral("\"%1\", the canvas's own size, changed the design:\n%2").arg(ToLine(g), d);
        return laws_.AfterGesture(before, shot_, was, now, QRegion(), TLatestStep::Nothing);
    }
    // Steps that could be taken back go only when the user agrees.
    const bool hadSteps = was.rasterCanUndo || was.rasterCanRedo || was.vectorCanUndo || was.vectorCanRedo;
    const bool questioned = Messages().requests.size() > asked;
    if (hadSteps && !questioned)
        return QStringLiteral("\"%1\" dropped the history's steps without asking").arg(ToLine(g));
    if (hadSteps && keep) {
        if (StepTaken(was, now) || now.rasterCanUndo != was.rasterCanUndo || now.rasterCanRedo != was.rasterCanRedo ||
            now.vectorSteps != was.vectorSteps)
            return QStringLiteral("\"%1\", its question cancelled, changed the history").arg(ToLine(g));
        if (const QString d = Differences(before, shot_, kEverything); !d.isEmpty())
            return QStringLiteral("\"%1\", its question cancelled, changed the design:\n%2").arg(ToLine(g), d);
        return laws_.AfterGesture(before, shot_, was, now, QRegion(), TLatestStep::Nothing);
    }
    return CanvasChanged(g, before, now);
}

QString TWalker::CanvasChanged(const TGesture& g, const TDesignShot& before, const TPositions& now) {
    const QSize asked(std::max(g.points.front().x(), 1), std::max(g.points.front().y(), 1));
    if (QSize(shot_.width(), shot_.height()) != asked)
        return QStringLiteral("\"%1\" made a canvas of %2 x %3").arg(ToLine(g)).arg(shot_.width()).arg(shot_.height());
    // A resize stretches the pixels, which the walk does not redraw; the
    // rest of the design stays. An enlarge keeps every pixel it still holds.
    const bool resize = IsWord(g, "resize");
    const TDesignShot want = resize ? before : CanvasAfterEnlarge(before, shot_);
    const unsigned parts = resize ? unsigned(kLayerList | kPalette | kCurrentLayer) : unsigned(kEverything);
    if (const QString d = Differences(want, shot_, parts); !d.isEmpty())
        return QStringLiteral("\"%1\" left the design otherwise than it should:\n%2").arg(ToLine(g), d);
    // The history starts again: empty, or the resize's own step alone.
    const std::size_t steps = resize ? 1 : 0;
    if (now.rasterSerials.size() != steps || now.rasterCanRedo || now.rasterCanUndo != resize)
        return QStringLiteral("\"%1\" left %2 raster steps (undo %3, redo %4), not %5")
            .arg(ToLine(g))
            .arg(now.rasterSerials.size())
            .arg(now.rasterCanUndo)
            .arg(now.rasterCanRedo)
            .arg(steps);
    // A vector step left behind could be taken back past the change.
    if (!now.vectorSteps.empty())
        return QStringLiteral("\"%1\" left %2 vector steps").arg(ToLine(g)).arg(now.vectorSteps.size());
    if (!resize) {
        laws_.Begin(shot_, now);
        return {};
    }
    // The resize's step holds the resized design: Ctrl+Z over it gives the
    // same design back, Ctrl+Y again.
    TPositions start = now;
    start.raster -= 1;
    start.rasterSerials.clear();
    start.rasterCanUndo = false;
    laws_.Begin(shot_, start);
    return laws_.AfterGesture(shot_, shot_, start, now, QRegion(), TLatestStep::Nothing);
}

} // namespace walk
