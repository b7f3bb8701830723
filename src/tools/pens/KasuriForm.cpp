// The kasuri dialog: its controls, the counts that shape a stroke, the
// stroke's start, apply and cancel, and its hold on the design window.
#include "tools/pens/KasuriForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ShippedData.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "tools/pens/PenManagerForm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

// The form built last; its destructor clears the pointer only if no newer form has taken it over.
TKasuriForm* KasuriForm = nullptr;

namespace {

// Without keyboard tracking a typed number is reported once it is finished. Otherwise typing 12
// would first report 1 and start the stroke anew for it.
QSpinBox* KasuriSpin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setValue(value);
    box->setKeyboardTracking(false);
    SelectAllOnClick(box);
    return box;
}

// The range goes in before the value, because a slider clamps its value to the range it has at
// that moment.
QSlider* KasuriSlider(QWidget* parent, const char* name, int low, int high, int position) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(low, high);
    slider->setValue(position);
    return slider;
}

QLabel* KasuriLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

constexpr int kKasuriEnter = 13;

} // namespace

// Builds the dialog but no stroke: the engine does not exist until SetCount runs, which InitForm
// sees to. The window may be null.
TKasuriForm::TKasuriForm(TPenManagerForm* owner, TMainImageForm* window) : QWidget(owner), manager_(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("KasuriForm"));
    LoadProgramTexts(strings_, QStringLiteral("Kasuri"));
    BuildLayout();
    SetTexts();
    ApplyDefaultFont(this);
    penPicture_ = QImage(180, 41, QImage::Format_RGB32);
    HookWindow(window);
    subForm_ = new TKasuriSubForm(this, window ? window->window() : nullptr);
    subForm_->hide();
    KasuriForm = this;
}

// ExitForm has to run first, as the paint hooks on the design capture this form and would
// otherwise be called after it is gone. It also uses the manager, which must still exist.
TKasuriForm::~TKasuriForm() {
    ExitForm();
    delete subForm_.data();
    if (KasuriForm == this)
        KasuriForm = nullptr;
}

void TKasuriForm::BuildLayout() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    lbPointCount = KasuriLabel(this, "lbPointCount");
    lbBranchCount = KasuriLabel(this, "lbBranchCount");
    lbTwigCount = KasuriLabel(this, "lbTwigCount");
    lbDistance = KasuriLabel(this, "lbDistance");
    lbDensity = KasuriLabel(this, "lbDensity");
    rzsePointCount = KasuriSpin(this, "rzsePointCount", 3, 15, 4);
    rzseBranchCount = KasuriSpin(this, "rzseBranchCount", 1, 10, 1);
    edTwigCount = KasuriSpin(this, "edTwigCount", 1, 3000, 6);
    edDistance = KasuriSpin(this, "edDistance", 1, 5, 2);
    rzseDensity = KasuriSpin(this, "rzseDensity", 1, 5, 1);
    tbrTwigs = KasuriSlider(this, "tbrTwigs", 1, 6, 2);
    trbDistance = KasuriSlider(this, "trbDistance", 1, 5, 2);
    tbrCrayon = KasuriSlider(this, "tbrCrayon", 0, 100, 0);
    tbrCrayon->hide();  // the sub-panel shows it
    rzcbCrayon = new QCheckBox(this);
    rzcbCrayon->setObjectName(QStringLiteral("rzcbCrayon"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    rzbtOK = new QPushButton(this);
    rzbtOK->setObjectName(QStringLiteral("rzbtOK"));
    rzbtCancel = new QPushButton(this);
    rzbtCancel->setObjectName(QStringLiteral("rzbtCancel"));
    grid->addWidget(lbPointCount, 0, 0);
    grid->addWidget(rzsePointCount, 0, 1);
    grid->addWidget(lbBranchCount, 0, 2);
    grid->addWidget(rzseBranchCount, 0, 3);
    grid->addWidget(lbTwigCount, 1, 0);
    grid->addWidget(edTwigCount, 1, 1);
    grid->addWidget(lbDistance, 1, 2);
    grid->addWidget(edDistance, 1, 3);
    grid->addWidget(tbrTwigs, 2, 0, 1, 2);
    grid->addWidget(trbDistance, 2, 2, 1, 2);
    grid->addWidget(rzcbCrayon, 3, 0, 1, 2);
    grid->addWidget(lbDensity, 3, 2);
    grid->addWidget(rzseDensity, 3, 3);
    // The buttons' own row: OK and Cancel keep their whole texts.
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SpeedButton1);
    buttons->addStretch(1);
    buttons->addWidget(rzbtOK);
    buttons->addWidget(rzbtCancel);
    grid->addLayout(buttons, 4, 0, 1, 4);

    // Connected after every control has its start value, so building the dialog runs no handler.
    connect(rzsePointCount, &QSpinBox::valueChanged, this, [this] { PointCountChange(); });
    connect(rzseBranchCount, &QSpinBox::valueChanged, this, [this] { BranchCountChange(); });
    connect(tbrTwigs, &QSlider::valueChanged, this, [this] { TwigsChange(); });
    connect(trbDistance, &QSlider::valueChanged, this, [this] { DistanceChange(); });
    // A typed count goes through the slider, whose change runs TwigsChange. The field then shows
    // the slider's value again: 50 typed with a maximum of 6 ends as 6, and a count typed before
    // the stroke is complete is dropped.
    connect(edTwigCount, &QSpinBox::editingFinished, this, [this] {
        if (CountsValid() && KasuriValid && AllPointsEntered())
            tbrTwigs->setValue(std::min(edTwigCount->value(), tbrTwigs->maximum()));
        // Takes the focus out of the field, since iMainImageKeyDown refuses Enter while a field
        // has it.
        rzbtOK->setFocus();
        edTwigCount->setValue(tbrTwigs->value());
    });
    // Works like the twig field, but falls back to Distance, which DistanceChange has updated by
    // then if the slider moved.
    connect(edDistance, &QSpinBox::editingFinished, this, [this] {
        if (KasuriValid && AllPointsEntered())
            trbDistance->setValue(std::min(edDistance->value(), trbDistance->maximum()));
        edDistance->setValue(Distance);
        rzbtOK->setFocus();
    });
    connect(rzcbCrayon, &QCheckBox::clicked, this, [this] { rzcbCrayonClick(); });
    connect(rzseDensity, &QSpinBox::valueChanged, this, [this] { rzseDensityChange(); });
    connect(tbrCrayon, &QSlider::valueChanged, this, [this] { tbrCrayonChange(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { sbPreviewClick(); });
    connect(rzbtOK, &QPushButton::clicked, this, [this] { Run(); });
    connect(rzbtCancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

void TKasuriForm::SetTexts() {
    const auto text = [this](int index, const char* fallback) {
        return FormText(strings_, index, QString::fromUtf8(fallback));
    };
    lbPointCount->setText(text(0, "Point"));
    lbBranchCount->setText(text(1, "Branch"));
    lbTwigCount->setText(text(2, "Twigs"));
    lbDistance->setText(text(3, "Distance"));
    rzcbCrayon->setText(text(5, "Crayon pen"));
    lbDensity->setText(text(6, "Density"));
    rzbtOK->setText(text(7, "Apply"));
    rzbtCancel->setText(text(8, "Cancel"));
    SpeedButton1->setToolTip(text(11, "Scrape Pen"));
    setWindowTitle(text(10, "Kasuri"));
}

// --- the design ---

void TKasuriForm::HookWindow(TMainImageForm* window) {
    // The old design is released first, so that no two designs ever call into this form at once.
    UnhookWindow();
    imageForm_ = window;
    if (!window || !window->iMainImage)
        return;
    // The hooks hold a bare pointer to this form; UnhookWindow must clear them before it goes.
    window->iMainImage->OnPaintLowerVector = [this](platform::TDeviceContext* dc, int, int, int, int) {
        PaintLowerVector(dc);
    };
    window->iMainImage->OnPaintUpperVector = [this](platform::TDeviceContext* dc, int, int, int, int) {
        PaintUpperVector(dc);
    };
    window->iMainImage->unsetCursor();
}

void TKasuriForm::UnhookWindow() {
    if (imageForm_ && imageForm_->iMainImage) {
        imageForm_->iMainImage->OnPaintLowerVector = nullptr;
        imageForm_->iMainImage->OnPaintUpperVector = nullptr;
        // Repainted after the hooks are gone, so the preview disappears from the design.
        imageForm_->iMainImage->Repaint();
    }
    imageForm_ = nullptr;
}

void TKasuriForm::RepaintImage() {
    if (imageForm_ && imageForm_->iMainImage)
        imageForm_->iMainImage->Repaint();
}

// Starts from a clean state each time the dialog is opened for use. Tool buttons and the pressure
// box are switched off here and stay off until ExitForm turns them on again.
void TKasuriForm::InitForm(int pointCount, int branchCount) {
    LOG_SCOPE("");
    ToolButtonEnabled(false);
    KasuriValid = false;
    PenPointDragging = false;
    SelectedPenPoint = 0;
    kasuri_.reset();
    NormalPen = true;
    InitPenPoints();
    // Each of these would otherwise run its change handler and set up a stroke of its own; with
    // busy_ set, SetCount runs once below.
    busy_ = true;
    rzsePointCount->setValue(pointCount);
    rzseBranchCount->setValue(branchCount);
    busy_ = false;
    // Read back from the boxes, which clamp: a point count of 20 becomes 15.
    SetCount(rzsePointCount->value(), rzseBranchCount->value(), TwigCount);
    OptionEnabled(false);
    CrayonDabSize = 1;
    Distance = 2;
    busy_ = true;
    tbrCrayon->setValue(0);
    busy_ = false;
    CrayonLevel = 0;
    CrayonOptionEnabled(false);
    DrawPen();
    manager_->rzcbPressure->setEnabled(false);
}

// The one place where a stroke begins. It replaces the engine, and with it all points entered so
// far, and brings every entry flag back to the state where the first branch is awaited. Changing a
// count of points or branches has to end here.
void TKasuriForm::SetCount(int p, int b, int t) {
    PointCount = p, BranchCount = b, TwigCount = t;
    // The branches themselves plus t twigs in each gap between neighbours: 3 branches and 4 twigs
    // make 3 + 2 * 4 = 11 lines.
    LineCount = b + (b - 1) * t;
    EnteredCount = 0;
    kasuri_ = std::make_unique<TKasuri>();
    kasuri_->SetPointCount(p);
    kasuri_->SetBranchCount(b);
    kasuri_->SetTwigCount(t);
    kasuri_->SetLineCount(LineCount);
    // A new stroke starts with the dialog's distance, not the engine's own default.
    kasuri_->SetDistance(Distance);
    KasuriValid = true;
    ShowEditLine = true;
    SetPenPoints();
    SetPenColor();
    ReadyForStroke = true;
    StrokeDrawing = false;
    EditMode = false;
    StrokePoints.clear();
    SampledPoints.clear();
    // A drag cut short (Enter while the button is held) leaves nothing for the next stroke.
    PointFound = PointDragging = false;
    FoundPoint = 0;
}

// Hands the counts to the manager, so they outlast this dialog, and undoes what InitForm switched
// off.
void TKasuriForm::ExitForm() {
    manager_->KasuriPointCount = PointCount;
    manager_->KasuriBranchCount = BranchCount;
    kasuri_.reset();
    KasuriValid = false;
    UnhookWindow();
    manager_->rzcbPressure->setEnabled(true);
    ToolButtonEnabled(true);
}

void TKasuriForm::ToolButtonEnabled(bool on) {
    if (manager_->OnToolButtonEnabled)
        manager_->OnToolButtonEnabled(on);
}

void TKasuriForm::OptionEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{lbTwigCount, lbDistance, edTwigCount, edDistance, tbrTwigs,
                                                      trbDistance})
        w->setEnabled(on);
    // The fields may have gone stale while disabled, so they are filled from the members before
    // the user sees them enabled.
    if (on) {
        busy_ = true;
        edTwigCount->setValue(TwigCount);
        edDistance->setValue(Distance);
        busy_ = false;
    }
}

void TKasuriForm::PointCountChange() {
    if (busy_)
        return;
    const int v = rzsePointCount->value();
    if (v <= 0)
        return;
    // A change of one, as the arrows make, sends the focus to OK so that Enter on the image
    // applies the stroke.
    if (std::abs(v - PointCount) == 1)
        rzbtOK->setFocus();
    PointCount = v;
    // Cleared before the repaint, since the paint hooks draw nothing of an invalid stroke;
    // SetCount then makes it valid again.
    KasuriValid = false;
    RepaintImage();
    if (CountsValid())
        SetCount(PointCount, BranchCount, TwigCount);
}

void TKasuriForm::BranchCountChange() {
    if (busy_)
        return;
    const int v = rzseBranchCount->value();
    if (std::abs(v - BranchCount) == 1)
        rzbtOK->setFocus();
    BranchCount = v;
    // The old stroke is given up before the sliders reset, so the engine never
    // recomputes lines whose counts no longer match.
    KasuriValid = false;
    if (v <= 1) {
        OptionEnabled(false);
        // Moving the sliders runs TwigsChange and DistanceChange at once. With the stroke invalid
        // they only record the values. A slider already at 1 sends no signal, which is why
        // TwigCount is also set directly.
        tbrTwigs->setValue(1);
        trbDistance->setValue(1);
        TwigCount = 1;
    }
    RepaintImage();
    if (CountsValid())
        SetCount(PointCount, BranchCount, TwigCount);
}

// The count is recorded in any case, but the engine is only touched when the stroke is complete.
// LineCount depends on the twigs and must reach the engine before the lines are recomputed.
void TKasuriForm::TwigsChange() {
    TwigCount = tbrTwigs->value();
    busy_ = true;
    edTwigCount->setValue(TwigCount);
    busy_ = false;
    if (CountsValid() && KasuriValid && AllPointsEntered() && kasuri_) {
        LineCount = BranchCount + (BranchCount - 1) * TwigCount;
        kasuri_->SetTwigCount(TwigCount);
        kasuri_->SetLineCount(LineCount);
        // Passing false leaves the crayon bitmap as it is; Dragging is only wanted during this
        // calculation and is taken back after it.
        ChangeKasuriPoints(false);
        kasuri_->Dragging = false;
        RepaintImage();
    }
}

// While a valid stroke is only partly entered neither branch applies: Distance stays as it was and
// the field shows it again.
void TKasuriForm::DistanceChange() {
    if (KasuriValid && AllPointsEntered() && kasuri_) {
        Distance = trbDistance->value();
        kasuri_->SetDistance(Distance);
        ChangeKasuriPoints(false);
        kasuri_->Dragging = false;
        RepaintImage();
    } else if (!KasuriValid || !kasuri_) {
        Distance = trbDistance->value();
    }
    busy_ = true;
    edDistance->setValue(Distance);
    busy_ = false;
}

// Writes a complete stroke into the design, then sets up a new one with the same counts. An
// incomplete stroke is thrown away without touching the design.
void TKasuriForm::Run() {
    LOG_SCOPE("");
    TMainImageForm* w = imageForm_;
    if (!AllPointsEntered()) {
        kasuri_.reset();
        KasuriValid = false;
    } else if (KasuriValid && kasuri_ && w && w->Bitmap()) {
        ShowEditLine = false;
        // From here on the hooks draw no preview, so the repaint shows the written pixels alone.
        KasuriValid = false;
        TKasuri& k = *kasuri_;
        k.CalculateBounds();
        TUnionBitmap& bitmap = *w->Bitmap();
        // Cut to the bitmap, as a stroke may reach past its edges: a left bound of -5 becomes 0. A
        // stroke wholly outside leaves no width or height.
        const TTileRect changed{std::max(k.BoundLeft, 0), std::max(k.BoundTop, 0), std::min(k.BoundRight, bitmap.Width),
                                std::min(k.BoundBottom, bitmap.Height)};
        // Without its undo step the stroke is given up unwritten.
        if (changed.Width() <= 0 || changed.Height() <= 0 || !w->UndoSave(255, changed)) {
            RepaintImage();
            return;
        }
        TSvLayerImage* image = w->iMainImage;
        TKasuriGuard guard;
        guard.Colours = image->IsBackGround() == 1 && image->BackBitmap ? image->BackBitmap.get() : &bitmap;
        guard.Palette = w->Palette.get();
        guard.Protect = w->Protect;
        guard.Mask = image->Mask.get();
        guard.MaskMode = w->MaskMode;
        // The same stroke under the same guard goes first into the bitmap, then into the layer's
        // mask where there is one.
        k.Apply(bitmap, guard, false);
        if (image->CurrentMask)
            k.Apply(*image->CurrentMask, guard, true);
        image->RectPaint(changed, false);
        w->NotifyImageChanged();
    }
    if (CountsValid())
        SetCount(PointCount, BranchCount, TwigCount);
    OptionEnabled(false);
    RepaintImage();
}

// Works in two stages: with something drawn it gives up the stroke and waits for a new one; with
// nothing drawn it leaves the tool.
void TKasuriForm::Cancel() {
    // Nothing drawn yet: Cancel leaves the kasuri pen, its panel closing as
    // the pen manager's arrow closes it (once this click is done with it).
    if (EnteredCount == 0 && !StrokeDrawing && manager_) {
        // Queued so that it runs after this click's handler has returned. The lambda holds the
        // manager and not this form, which may be gone by then.
        QMetaObject::invokeMethod(manager_, [manager = manager_] { manager->ClosePanels(); }, Qt::QueuedConnection);
        return;
    }
    KasuriValid = false;
    RepaintImage();
    if (CountsValid())
        SetCount(PointCount, BranchCount, TwigCount);
    OptionEnabled(false);
    RepaintImage();
    rzbtOK->setFocus();
}

// True means the key was used. Enter in one of the count fields belongs to that field and ends its
// edit, so it must not apply the stroke as well.
bool TKasuriForm::iMainImageKeyDown(int key) {
    if (key != kKasuriEnter)
        return false;
    for (QWidget* field : std::initializer_list<QWidget*>{edTwigCount, edDistance, rzsePointCount, rzseBranchCount})
        if (field->hasFocus())
            return false;
    Run();
    return true;
}

// Expects a subForm_, which its caller has checked.
void TKasuriForm::PlaceSubForm() {
    // Left of the pen manager's window, 60 pixels below this dialog's top.
    const QWidget* pens = window();
    // The frame's width is subtracted so the two windows meet edge to edge: a pen window at 400
    // and a panel 180 wide put the panel at 220.
    subForm_->move(pens->frameGeometry().left() - subForm_->frameGeometry().width(), mapToGlobal(QPoint(0, 0)).y() + 60);
}

void TKasuriForm::sbPreviewClick() {
    if (!subForm_)
        return;
    // Remembered before the toggle, because afterwards isVisible() would give the new state.
    const bool opening = !subForm_->isVisible();
    subForm_->setVisible(opening);
    // Placed once shown, when its frame has its size.
    if (opening)
        PlaceSubForm();
    // Runs on closing as well as on opening.
    subForm_->GetImage();
}
