/*
 * Builds the zigzag panel inside the vector tool window and passes its size, segment count and
 * tooth kind to the engine's ZigZag conversion. ZigZagDialogFunc creates the panel and InitForm
 * starts the conversion; after that a change of slider, entry or tooth kind ends in Preview, which
 * reads the sliders and not the edits. Run and Cancel both end the conversion with ExitZigZag
 * first and then go through Close, which takes the panel off the stack and has it deleted.
 */
#include "tools/vector/ZigZagDialog.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"
#include "tools/vector/VectorForm.h"
#include "tools/vector/VectorPanelStack.h"
#include "vector/VectorServices.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Even on purpose of the rounding in Segments: an odd 299 goes up to 300 and still fits the
// slider.
constexpr int kMaxSegments = 300;
constexpr int kClosedMinimum = 4;

} // namespace

TZigZagDialog::TZigZagDialog(TVectorForm& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(QStringLiteral("ZigZagDialog"));
    // Has to run before the first T() call below, because the captions are read from this section
    // while the controls are being built.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("ZigZag"));
    setAutoFillBackground(true);
    auto* box = new QGroupBox(T(0, "Zig Zag"), this);
    box->setObjectName(QStringLiteral("gbZigZag"));
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(2, 2, 2, 2);
    frame->addWidget(box);
    auto* grid = new QGridLayout(box);
    // Fills the member pointers through the references `bar` and `edit`. Each call takes two grid
    // rows, the caption in r and the controls in r + 1, so the calls use 0 and 2 and the radio
    // buttons start at 4.
    const auto row = [&](int r, const char* label, int text, const char* fallback, QSlider*& bar, QDoubleSpinBox*& edit,
                         const char* barName, const char* editName) {
        grid->addWidget(new QLabel(T(text, fallback), box), r, 0, 1, 2);
        bar = new QSlider(Qt::Horizontal, box);
        bar->setObjectName(QLatin1String(barName));
        edit = new QDoubleSpinBox(box);
        edit->setObjectName(QLatin1String(editName));
        edit->setDecimals(0);
        edit->setRange(-1e6, 1e6);
        edit->setButtonSymbols(QAbstractSpinBox::NoButtons);
        grid->addWidget(bar, r + 1, 0);
        grid->addWidget(edit, r + 1, 1);
        (void)label;
    };
    row(0, "lbZigZagSize", 1, "Size", trbZigZagSize, edZigZagSize, "trbZigZagSize", "edZigZagSize");
    row(2, "lbZigZagSegment", 2, "Segments", trbZigZagSegment, edZigZagSegment, "trbZigZagSegment", "edZigZagSegment");
    // The size slider gets its range in InitForm, since that depends on the selection's `maxSize`.
    trbZigZagSegment->setRange(0, kMaxSegments);
    rbtnZigZagSmooth = new QRadioButton(T(5, "Smooth"), box);
    rbtnZigZagSmooth->setObjectName(QStringLiteral("rbtnZigZagSmooth"));
    rbtnZigZagCorner = new QRadioButton(T(6, "Corner"), box);
    rbtnZigZagCorner->setObjectName(QStringLiteral("rbtnZigZagCorner"));
    rbtnFlower = new QRadioButton(T(7, "Flower"), box);
    rbtnFlower->setObjectName(QStringLiteral("rbtnFlower"));
    // setChecked does not emit clicked, so this default starts no preview before InitForm has
    // begun the conversion.
    rbtnZigZagCorner->setChecked(true);
    auto* kinds = new QHBoxLayout;
    for (QRadioButton* b : {rbtnZigZagSmooth, rbtnZigZagCorner, rbtnFlower}) {
        kinds->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { Preview(); });
    }
    grid->addLayout(kinds, 4, 0, 1, 2);
    btZigZagOK = new QPushButton(T(3, "Run"), box);
    btZigZagOK->setObjectName(QStringLiteral("btZigZagOK"));
    btZigZagClose = new QPushButton(T(4, "Cancel"), box);
    btZigZagClose->setObjectName(QStringLiteral("btZigZagClose"));
    grid->addWidget(btZigZagOK, 5, 0);
    grid->addWidget(btZigZagClose, 5, 1);
    connect(trbZigZagSize, &QSlider::valueChanged, this, [this] { trbZigZagSizeChange(); });
    connect(trbZigZagSegment, &QSlider::valueChanged, this, [this] { trbZigZagSegmentChange(); });
    // Enter takes a typed value (the edit keeps the focus); leaving the edit does not.
    connect(edZigZagSize, &QDoubleSpinBox::editingFinished, this, [this] {
        if (edZigZagSize->hasFocus()) edZigZagSizeEntered();
    });
    connect(edZigZagSegment, &QDoubleSpinBox::editingFinished, this, [this] {
        if (edZigZagSegment->hasFocus()) edZigZagSegmentEntered();
    });
    connect(btZigZagOK, &QPushButton::clicked, this, [this] { btZigZagOKClick(); });
    connect(btZigZagClose, &QPushButton::clicked, this, [this] { btZigZagCloseClick(); });
}

// An index whose text comes back empty shows the English fallback, so a gap in the language data
// leaves no blank control.
QString TZigZagDialog::T(int index, const char* fallback) const {
    const QString s = StringTable.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

int TZigZagDialog::Kind() const { return rbtnZigZagSmooth->isChecked() ? 0 : rbtnZigZagCorner->isChecked() ? 1 : 2; }

// Examples: open paths only turn -5 into 0; closed only turn 3 into 4 and 7 into 8; a mixed
// selection raises 3 to 4 but leaves 7 alone.
int TZigZagDialog::Segments(int n) const {
    if (PathKind == 0) return std::max(n, 0);
    n = std::max(n, kClosedMinimum);
    // Closed paths take even segment counts only.
    if (PathKind == 1 && n % 2 != 0) ++n;
    return n;
}

// On failure it returns before the panel stack is touched, so the caller can simply delete the
// dialog.
bool TZigZagDialog::InitForm(double maxSize) {
    LOG_SCOPE("");
    TVecDraw* engine = owner_.Engine();
    // PathKind is -1 until here and nothing else in the dialog sets it; the starting segment count
    // below depends on what it holds after this call.
    if (!engine || engine->ZigZag.CheckZigZag() <= 0 || !engine->ZigZag.InitZigZag(PathKind)) return false;
    // Without the blockers each setValue would run a change handler and preview with controls only
    // half set. The single Preview at the end replaces those calls.
    const QSignalBlocker a(trbZigZagSize), b(trbZigZagSegment);
    // The slider holds whole numbers: a `maxSize` of 12.7 gives 0 to 12, and a negative one gives
    // 0 to 0.
    trbZigZagSize->setRange(0, std::max(0, int(std::trunc(maxSize))));
    trbZigZagSize->setValue(0);
    edZigZagSize->setValue(0);
    const int segments = PathKind == 0 ? 0 : kClosedMinimum;
    trbZigZagSegment->setValue(segments);
    edZigZagSegment->setValue(segments);
    // In the edit panel's place under the tool bar.
    owner_.PanelStack->AddPanel(this);
    owner_.PlacePanel(this);
    Preview();
    return true;
}

// Callers must bring the sliders up to date first. The image is refreshed even when there is no
// engine.
void TZigZagDialog::Preview() {
    if (TVecDraw* engine = owner_.Engine())
        engine->ZigZag.PreviewZigZag(trbZigZagSegment->value(), Kind(), trbZigZagSize->value());
    TMainImageForm::RefreshImage();
}

void TZigZagDialog::trbZigZagSizeChange() {
    // Only editingFinished of the edit is connected, and setValue does not emit it, so this cannot
    // loop back.
    edZigZagSize->setValue(trbZigZagSize->value());
    Preview();
}

void TZigZagDialog::trbZigZagSegmentChange() {
    const int n = Segments(trbZigZagSegment->value());
    if (n != trbZigZagSegment->value()) {
        // Moving the slider from 7 to 8 for closed paths would otherwise enter this handler again
        // and preview twice.
        const QSignalBlocker block(trbZigZagSegment);
        trbZigZagSegment->setValue(n);
    }
    edZigZagSegment->setValue(trbZigZagSegment->value());
    Preview();
}

void TZigZagDialog::edZigZagSizeEntered() {
    trbZigZagSize->setValue(int(std::trunc(edZigZagSize->value())));
    // Reads back what the slider accepted: with a maximum of 50, a typed 80 becomes 50 in both
    // controls.
    edZigZagSize->setValue(trbZigZagSize->value());
    // Needed when the typed value equals the slider's, as no valueChanged comes then.
    Preview();
}

void TZigZagDialog::edZigZagSegmentEntered() {
    const int n = Segments(int(std::trunc(edZigZagSegment->value())));
    edZigZagSegment->setValue(n);
    const QSignalBlocker block(trbZigZagSegment);
    trbZigZagSegment->setValue(n);
    Preview();
}

// Expects ExitZigZag to have been called already, so that the controls and the image show the
// final paths.
void TZigZagDialog::Close() {
    owner_.PlacePanel(owner_.Panels[TVectorPanel::Edit]);
    owner_.PanelStack->removeWidget(this);
    hide();
    // The undo buttons follow the step the conversion left (or took back).
    owner_.UpdateControls();
    TMainImageForm::RefreshImage();
    // Close runs inside the clicked signal of a child button; deleting at once would destroy that
    // button while it is still emitting.
    deleteLater();
}

void TZigZagDialog::btZigZagOKClick() {
    if (TVecDraw* engine = owner_.Engine()) engine->ZigZag.ExitZigZag(true);
    ZigZagResult = 1;
    Close();
}

void TZigZagDialog::btZigZagCloseClick() {
    if (TVecDraw* engine = owner_.Engine()) engine->ZigZag.ExitZigZag(false);
    ZigZagResult = 0;
    Close();
}

// Returns as soon as the panel is up and does not wait for Run or Cancel. After a success the
// dialog disposes of itself in Close; after a failed InitForm it is deleted here.
bool ZigZagDialogFunc(TVectorForm& owner, double maxSize) {
    auto* dialog = new TZigZagDialog(owner);
    if (dialog->InitForm(maxSize)) return true;
    delete dialog;
    return false;
}
