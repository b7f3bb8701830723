// The pattern fill sub-panel of the fill panel: "Pattern Fill" takes the
// design's raster selection as the pattern; the size and the angle come from
// the entries or from drags on the design (the two check boxes), the two
// "last" buttons take the last fill's values again, and a click drops the
// pattern into the selected objects with a tile's centre under it.
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"

#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "vector/VectorServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

QLineEdit* PatternEntry(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    // A line edit with a validator emits returnPressed only for acceptable text, so Enter in a
    // blank box or on a lone minus sign starts no pattern step. Five digits of width hold the
    // longest entry, "-3600".
    e->setValidator(new QIntValidator(-3600, 3600, e));
    FitToDigits(e, 5);
    return e;
}

// A blank entry counts as 0.
std::int32_t Value(const QLineEdit* e) { return e->text().toInt(); }

} // namespace

// Builds the sub-panel hidden; sbPatternFillClick shows it. Every control reports to
// PatternStepEvent with its own event, so the rules for what follows stay in one place and none of
// the controls changes the pattern directly.
void TVectorForm::BuildPatternPanel(QWidget* fillPanel) {
    pnPatternFill = new QWidget(fillPanel);
    pnPatternFill->setObjectName(QStringLiteral("pnPatternFill"));
    ePatternX = PatternEntry(pnPatternFill, "ePatternX");
    ePatternY = PatternEntry(pnPatternFill, "ePatternY");
    ePatternAngle = PatternEntry(pnPatternFill, "ePatternAngle");
    cbPatternSize = new QCheckBox(T(245, "Pattern Size"), pnPatternFill);
    cbPatternSize->setObjectName(QStringLiteral("cbPatternSize"));
    cbPatternAngle = new QCheckBox(T(246, "Pattern Angle"), pnPatternFill);
    cbPatternAngle->setObjectName(QStringLiteral("cbPatternAngle"));
    // The "last" buttons take the last fill's size or angle again.
    sbPastSize = new QToolButton(pnPatternFill);
    sbPastSize->setObjectName(QStringLiteral("sbPastSize"));
    sbPastSize->setText(T(261, "Last"));
    sbPastSize->setToolTip(T(262, "The last pattern fill's size"));
    sbPastAngle = new QToolButton(pnPatternFill);
    sbPastAngle->setObjectName(QStringLiteral("sbPastAngle"));
    sbPastAngle->setText(T(261, "Last"));
    sbPastAngle->setToolTip(T(263, "The last pattern fill's angle"));
    auto* grid = new QGridLayout(pnPatternFill);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->addWidget(new QLabel(T(243, "X :"), pnPatternFill), 0, 0);
    grid->addWidget(ePatternX, 0, 1);
    grid->addWidget(new QLabel(T(244, "Y :"), pnPatternFill), 0, 2);
    grid->addWidget(ePatternY, 0, 3);
    grid->addWidget(sbPastSize, 0, 4);
    grid->addWidget(new QLabel(T(98, "Angle"), pnPatternFill), 1, 0);
    grid->addWidget(ePatternAngle, 1, 1);
    grid->addWidget(sbPastAngle, 1, 2);
    grid->addWidget(cbPatternSize, 2, 0, 1, 2);
    grid->addWidget(cbPatternAngle, 2, 2, 1, 3);
    ePatternX->setText(QStringLiteral("100"));
    ePatternY->setText(QStringLiteral("100"));
    ePatternAngle->setText(QStringLiteral("0"));
    // The clicked signal comes only from the user, not from setChecked, so the code can set the
    // boxes without starting another step.
    connect(cbPatternSize, &QCheckBox::clicked, this, [this] { PatternStepEvent(TPatternEvent::SizeBox); });
    connect(cbPatternAngle, &QCheckBox::clicked, this, [this] { PatternStepEvent(TPatternEvent::AngleBox); });
    connect(ePatternX, &QLineEdit::returnPressed, this, [this] { PatternStepEvent(TPatternEvent::EnterX); });
    connect(ePatternY, &QLineEdit::returnPressed, this, [this] { PatternStepEvent(TPatternEvent::EnterY); });
    connect(ePatternAngle, &QLineEdit::returnPressed, this, [this] { PatternStepEvent(TPatternEvent::EnterAngle); });
    connect(sbPastSize, &QToolButton::clicked, this, [this] { PatternStepEvent(TPatternEvent::LastSize); });
    connect(sbPastAngle, &QToolButton::clicked, this, [this] { PatternStepEvent(TPatternEvent::LastAngle); });
    pnPatternFill->hide();
}

// Gives the bounds of the design's selection and returns false when there is no window, selection
// or bitmap, or when the bounds are empty, such as left 10 and right 10. In that last case the
// area has already been written, so callers must go by the result.
bool TVectorForm::PatternArea(TVecRect& area) const {
    TMainImageForm* w = Window();
    if (!w || !w->HasSelection() || !w->Bitmap()) return false;
    const auto& b = w->WorkArea->Bounds;
    area = {b.left, b.top, b.right, b.bottom};
    return area.right > area.left && area.bottom > area.top;
}

// Starts a pattern fill from the beginning. Floating objects are let go first, and the panel
// changes only once there are both selected objects and an area to take the pattern from.
void TVectorForm::sbPatternFillClick() {
    TVecDraw* engine = Engine();
    TNVector* layer = NVector();
    if (!engine || !layer) return;
    if (layer->MergeActive) engine->ExitMerge();
    TVecRect area;
    // Without selected objects or a selected area of the design nothing starts.
    if (!engine->Selection.GetSelectedCount() || !PatternArea(area)) return;
    pnColorFill->hide();
    pnGradientFill->hide();
    pnPatternFill->show();
    pnPatternFill->raise();
    // The entries return to the same neutral values that the first pattern below is built with, so
    // the panel and the preview agree from the start.
    ePatternX->setText(QStringLiteral("100"));
    ePatternY->setText(QStringLiteral("100"));
    ePatternAngle->setText(QStringLiteral("0"));
    cbPatternSize->setChecked(false);
    cbPatternAngle->setChecked(false);
    // The placing state is entered only once the pattern has been built; on failure PatternState
    // keeps the value it had.
    if (!engine->PatternFill.InitPatternFill(*Window()->Bitmap(), area, 100, 100, 0)) return;
    layer->PatternState = 4;
}

// Layer, engine and window are tested separately, so whichever of them still exists is reset even
// when another is gone.
void TVectorForm::EndPatternPlacing() {
    if (TNVector* layer = NVector()) layer->PatternState = 0;
    if (TVecDraw* engine = Engine()) engine->PatternFill.PatternPreviewMode = 0;
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
}

// Builds the pattern again from the design's selection, with neutral values for whatever is not
// asked for. With 50, 80 and 30 in the entries, SizeOnly builds 50 by 80 at angle 0, AngleOnly 100
// by 100 at 30, and Full 50 by 80 at 30.
void TVectorForm::RebuildPattern(TPatternRebuild how) {
    TVecDraw* engine = Engine();
    TVecRect area;
    if (how == TPatternRebuild::None || !engine || !PatternArea(area)) return;
    const bool sized = how == TPatternRebuild::SizeOnly || how == TPatternRebuild::Full;
    const bool turned = how == TPatternRebuild::AngleOnly || how == TPatternRebuild::Full;
    engine->PatternFill.InitPatternFill(*Window()->Bitmap(), area, sized ? Value(ePatternX) : 100,
                            sized ? Value(ePatternY) : 100, turned ? Value(ePatternAngle) : 0);
}

// Runs one step of the pattern fill: the current state and the event go to NextPatternStep, and
// its outcome is carried out here. The order matters, because RebuildPattern and the fill read the
// entries, which therefore have to hold their new values first.
void TVectorForm::PatternStepEvent(TPatternEvent event) {
    TNVector* layer = NVector();
    TVecDraw* engine = Engine();
    if (!layer || !engine) return;
    // The boxes' clicks arrive after the box has changed: the state before is the other one.
    TPatternStepState now{layer->PatternState, cbPatternSize->isChecked(), cbPatternAngle->isChecked()};
    if (event == TPatternEvent::SizeBox) now.sizeChecked = !now.sizeChecked;
    if (event == TPatternEvent::AngleBox) now.angleChecked = !now.angleChecked;
    const TPatternOutcome r = NextPatternStep(now, event);
    if (r.sizesTo100) ePatternX->setText(QStringLiteral("100")), ePatternY->setText(QStringLiteral("100"));
    if (r.angleTo0) ePatternAngle->setText(QStringLiteral("0"));
    if (r.lastSize) {
        // The last fill's values are written into the entries rather than passed on directly, so
        // the user sees them and the rebuild below picks them up.
        ePatternX->setText(QString::number(engine->PatternFill.LastPatternScaleX));
        ePatternY->setText(QString::number(engine->PatternFill.LastPatternScaleY));
    }
    if (r.lastAngle) ePatternAngle->setText(QString::number(engine->PatternFill.LastPatternAngle));
    // Enter in the X box only leads on to the Y box, which is why the repaint at the end is left
    // out for this event.
    if (event == TPatternEvent::EnterX) ePatternY->setFocus();
    {
        // The step may decide on other check marks than the user's click left, so both boxes are
        // set from the outcome, with their signals held back meanwhile.
        const QSignalBlocker a(cbPatternSize), b(cbPatternAngle);
        cbPatternSize->setChecked(r.state.sizeChecked);
        cbPatternAngle->setChecked(r.state.angleChecked);
    }
    RebuildPattern(r.rebuild);
    if (r.fill) {
        // The fill goes to the point of the press, not to where the mouse is now, and takes the
        // angle and sizes straight from the entries.
        engine->PatternFill.ObjectPatternFill(PressPoint.x(), PressPoint.y(), Value(ePatternAngle), Value(ePatternX),
                                  Value(ePatternY));
        EndPatternPlacing();
    } else {
        // Stored only when no fill took place, since EndPatternPlacing has already set the state
        // to 0 and this would bring the placing back.
        layer->PatternState = r.state.step;
    }
    if (event != TPatternEvent::EnterX) RepaintDesign();
}

// Follows the mouse during a pattern fill. Changing the entries here emits no returnPressed, so a
// drag shows its values without running a pattern step on every move.
void TVectorForm::PatternFillFeedback(int x, int y) {
    TNVector* layer = NVector();
    TMainImageForm* w = Window();
    TVecDraw* engine = Engine();
    TVecRect c;
    if (!layer || !w || !engine || !PatternArea(c)) return;
    const int step = layer->PatternState;
    // In step 1 the mouse position against the selected area gives the size in percent. In step 3
    // the line from the press to the mouse gives the angle and is drawn as feedback. Other steps
    // leave the entries alone.
    if (step == 1) {
        const TPatternPercent p = PatternDragSize(c.left, c.top, c.right, c.bottom, x, y);
        ePatternX->setText(QString::number(p.x));
        ePatternY->setText(QString::number(p.y));
    } else if (step == 3) {
        ePatternAngle->setText(QString::number(PatternDragAngle(PressPoint.x(), PressPoint.y(), x, y)));
        w->SetFeedbackLines(PressPoint, QPoint(x, y), 1);
    }
    // The pattern itself follows the mouse in the layer's paint.
    engine->PatternFill.PatternPreviewMode = step;
    engine->PatternFill.PatternMouse = QPoint(x, y);
    engine->PatternFill.PatternDrag = PressPoint;
    engine->PatternFill.PatternAreaRect = c;
    RepaintDesign();
}
