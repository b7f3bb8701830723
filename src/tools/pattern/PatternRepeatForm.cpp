// The pattern repeat tool window: its controls, settings, the motif taken
// when the tool starts, the function switch and the span writer that the
// design window calls while the free pen paints with the pattern.
#include "tools/pattern/PatternRepeatForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "shell/core/PenServices.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/pattern/core/PatternSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

TPatternRepeatForm* PatternRepeatForm = nullptr;

namespace {

constexpr int kEnter = 13;
constexpr int kPreviewSide = 110;
// Lengths in the spacing box are converted at a fixed 160 dots an inch.
constexpr double kInchPerDot = 0.00625;

QToolButton* FunctionButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(true);
    // Auto-exclusive buttons form a group with those of the same parent. The three function
    // buttons are children of the window itself, so checking one releases the others, while
    // rzbtnSelectPos sits in PanelRegular and stays out of the group.
    b->setAutoExclusive(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QComboBox* Combo(QWidget* parent, const char* name, const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItems(items);
    return c;
}

} // namespace

TPatternRepeatForm::TPatternRepeatForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("PatternRepeatForm"));
    LoadProgramTexts(strings_, QStringLiteral("PatternRepeat"));
    const auto T = [this](int n, const char* fallback) { return FormText(strings_, n, QLatin1String(fallback)); };
    setWindowTitle(T(60, "Pattern Repeat "));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(3);

    auto* functions = new QHBoxLayout;
    rzRegular = FunctionButton(this, "rzRegular", T(0, "REGULAR"));
    rzIrregular = FunctionButton(this, "rzIrregular", T(1, "Irregular"));
    rzImgSpray = FunctionButton(this, "rzImgSpray", T(2, "SPRAY"));
    for (QToolButton* b : {rzRegular, rzIrregular, rzImgSpray}) {
        functions->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this] { FunctionClick(); });
    }
    top->addLayout(functions);

    PanelRegular = new QWidget(this);
    PanelRegular->setObjectName(QStringLiteral("PanelRegular"));
    auto* regular = new QGridLayout(PanelRegular);
    regular->setContentsMargins(0, 0, 0, 0);
    lbDirection = new QLabel(T(56, "Direction"), PanelRegular);
    // The order of the entries matters: the index goes to TurnByDirection as the direction, and
    // SetStartPoint switches on it (1 mirrored, 2 upside down, 3 both).
    rzckComboDirection = Combo(PanelRegular, "rzckComboDirection",
                               {T(43, "Normal"), T(5, "Mirror"), T(6, "UpDown"), T(7, "M/UpDown")});
    rzbtnSelectPos = new QToolButton(PanelRegular);
    rzbtnSelectPos->setObjectName(QStringLiteral("rzbtnSelectPos"));
    rzbtnSelectPos->setText(T(4, "Select Pos."));
    rzbtnSelectPos->setCheckable(true);
    regular->addWidget(lbDirection, 0, 0);
    regular->addWidget(rzckComboDirection, 0, 1);
    regular->addWidget(rzbtnSelectPos, 1, 0, 1, 2);
    top->addWidget(PanelRegular);
    // This signal also comes when code sets the index, which is why the handler checks building_.
    connect(rzckComboDirection, &QComboBox::currentIndexChanged, this, [this] { rzckComboDirectionChange(); });

    PanelImg = new QWidget(this);
    PanelImg->setObjectName(QStringLiteral("PanelImg"));
    auto* spray = new QGridLayout(PanelImg);
    spray->setContentsMargins(0, 0, 0, 0);
    spray->setSpacing(3);
    lbShape = new QLabel(T(11, "Shape"), PanelImg);
    // The position in this list is the ShapeIndex that is compared with ssCircle and ssCurve,
    // saved in the settings and matched by the name list in PaletteMenuCommand. Keep all of them
    // in step when an entry is added or moved.
    rzckShape = Combo(PanelImg, "rzckShape",
                      {T(12, "Free Line"), T(13, "Oblique Line"), T(14, "H/V Line"), T(15, "Rectangle"), T(18, "Circle"),
                       T(16, "Ellipse"), T(17, "Curve")});
    rzckPosition = Combo(PanelImg, "rzckPosition", {T(19, "Center"), T(20, "Left"), T(21, "Right"), T(22, "Both Side")});
    EditDot = new TNumEdit(PanelImg);
    EditDot->setObjectName(QStringLiteral("EditDot"));
    EditDot->SetIntegerOnly(false);
    EditDot->SetDecimals(4);
    EditCount = new TNumEdit(PanelImg);
    EditCount->setObjectName(QStringLiteral("EditCount"));
    EditCount->SetIntegerOnly(true);
    // The two radio buttons share PanelImg as parent, so exactly one of spacing and count is in
    // force once either has been checked.
    rzckUnit = new QRadioButton(QStringLiteral("Cm"), PanelImg);
    rzckUnit->setObjectName(QStringLiteral("rzckUnit"));
    rzckCount = new QRadioButton(T(24, "Count"), PanelImg);
    rzckCount->setObjectName(QStringLiteral("rzckCount"));
    rzckContinuous = new QCheckBox(T(10, "Continuous"), PanelImg);
    rzckContinuous->setObjectName(QStringLiteral("rzckContinuous"));
    rzbtnRun = new QPushButton(T(26, "Run"), PanelImg);
    rzbtnRun->setObjectName(QStringLiteral("rzbtnRun"));
    spray->addWidget(lbShape, 0, 0);
    spray->addWidget(rzckShape, 0, 1);
    spray->addWidget(rzckPosition, 1, 0, 1, 2);
    spray->addWidget(EditDot, 2, 0);
    spray->addWidget(rzckUnit, 2, 1);
    spray->addWidget(EditCount, 3, 0);
    spray->addWidget(rzckCount, 3, 1);
    spray->addWidget(rzckContinuous, 4, 0);
    spray->addWidget(rzbtnRun, 4, 1);
    top->addWidget(PanelImg);
    // Unlike currentIndexChanged, this signal comes only from a choice by the user. Code that
    // calls setCurrentIndex has to call rzckShapeChange itself, as the popup menu and
    // PaletteMenuCommand do.
    connect(rzckShape, &QComboBox::activated, this, [this] { rzckShapeChange(); });
    connect(EditDot, &QLineEdit::editingFinished, this, [this] { EditDotChange(); });
    connect(EditCount, &QLineEdit::editingFinished, this, [this] { EditCountChange(); });
    connect(rzckContinuous, &QCheckBox::clicked, this, [this] { rzckContinuousClick(); });
    connect(rzbtnRun, &QPushButton::clicked, this, [this] { rzbtnRunClick(); });
    SelectAllOnClick(EditDot);
    SelectAllOnClick(EditCount);

    PreviewImage = new QLabel(this);
    PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
    PreviewImage->setFixedSize(kPreviewSide, kPreviewSide);
    PreviewImage->setFrameShape(QFrame::Box);
    top->addWidget(PreviewImage, 0, Qt::AlignHCenter);

    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("PopupMenu"));
    // setChecked does not emit clicked, so FunctionClick is called by hand after it.
    Popup->addAction(T(0, "REGULAR"), this, [this] { rzRegular->setChecked(true); FunctionClick(); });
    Popup->addAction(T(1, "Irregular"), this, [this] { rzIrregular->setChecked(true); FunctionClick(); });
    QMenu* shapes = Popup->addMenu(T(2, "SPRAY"));
    for (int tag = 0; tag < rzckShape->count(); ++tag)
        shapes->addAction(rzckShape->itemText(tag), this, [this, tag] {
            rzImgSpray->setChecked(true);
            rzckShape->setCurrentIndex(tag);
            FunctionClick();
            rzckShapeChange();
        });

    // FormCreate.
    rzbtnRun->hide();
    rzckContinuous->setChecked(false);
    OverLapFlag = false;
    ApplyDefaultFont(this);
    adjustSize();
    // The low 32 bits of the clock in milliseconds. InitForm starts the random sequence from this
    // value.
    Seed = std::uint32_t(QDateTime::currentMSecsSinceEpoch());
    PatternRepeatForm = this;
}

TPatternRepeatForm::~TPatternRepeatForm() {
    // The hook is cleared only if this window set it, so that destroying a window that was never
    // started leaves another object's hook in place.
    if (TPenManagerServices* pens = PenManager(); pens && hooked_)
        pens->SetPointPressureHook(nullptr);
    // If a newer window has taken over the global pointer, it keeps it.
    if (PatternRepeatForm == this)
        PatternRepeatForm = nullptr;
}

// The active design window is looked up afresh at each call and may be null, so callers test the
// result and do not keep it.
TMainImageForm* TPatternRepeatForm::Window() const {
    return ActiveDesignWindow();
}

QString TPatternRepeatForm::IniPath() const {
    // An empty path means no settings folder: ReadIni then takes the defaults and WriteIni writes
    // nothing.
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Pattern.ini"));
}

// The motif: the selection's bounding rectangle of the current layer (the
// whole layer without a selection); outside the selection index 0, or a
// colour no motif pixel has in full colour.
bool TPatternRepeatForm::TakeMotif(TMainImageForm& w) {
    TUnionBitmap& bitmap = *w.Bitmap();
    TTileRect r{0, 0, bitmap.Width, bitmap.Height};
    const bool selected = w.WorkArea && w.WorkArea->HasSelection();
    if (selected) {
        const auto& b = w.WorkArea->Bounds;
        // The selection's bounds may reach past the layer, so they are cut to it. Right and bottom
        // are exclusive: bounds of -5 to 20 on a layer 15 wide give 0 to 15, a motif 15 pixels
        // wide.
        r = {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, bitmap.Width), std::min(b.bottom, bitmap.Height)};
    }
    if (r.Width() <= 0 || r.Height() <= 0)
        return false;
    const int bytes = bitmap.BitsPerPixel == 8 ? 1 : 3;
    if (!MotifBitmap.Create(r.Width(), r.Height(), bytes) ||
        !bitmap.ReadRowSegment(MotifBitmap.Pixels.data(), std::int32_t(MotifBitmap.Stride()), r)) {
        MotifBitmap = {};
        return false;
    }
    MotifOrigin = QPoint(r.left, r.top);
    MotifSize = QPoint(r.Width(), r.Height());
    // One byte for each motif pixel, row by row without padding, 1 for selected. Without a
    // selection the whole motif stays at 1.
    selection_.assign(std::size_t(r.Width()) * std::size_t(r.Height()), 1);
    if (selected) {
        const auto& b = w.WorkArea->Bounds;
        const TSelvanBitmap& mask = *w.WorkArea->Mask;
        const bool maskBytes = mask.Handle.BitsPerPixel == 8;
        std::uint8_t* out = selection_.data();
        for (int y = r.top; y < r.bottom; ++y) {
            // Mask rows and columns count from the uncut bounds, not from the cut rectangle: with
            // b.top at -5, the motif's first row (y = 0) is mask row 5.
            const std::uint8_t* row = mask.PixelRow(y - b.top);
            for (int x = r.left; x < r.right; ++x) {
                // A 1-bit mask holds eight pixels a byte, the leftmost in the highest bit: column
                // 10 is byte 1, bit 0x80 >> 2 = 0x20.
                const int mx = x - b.left;
                *out++ = maskBytes ? row[mx] != 0 : (row[mx >> 3] & (0x80 >> (mx & 7))) != 0;
            }
        }
    }
    // The fill colour has to be found before the pixels outside the selection are overwritten with
    // it, since it is searched for among the motif's own pixels.
    TransparentColor = bytes == 1 ? 0 : SearchFillColor(MotifBitmap);
    ClearOutsideSelection(MotifBitmap, selection_.data(), std::size_t(r.Width()), false, TransparentColor);
    return true;
}

void TPatternRepeatForm::InitForm() {
    LOG_SCOPE("");
    MotifBitmap = PatternBitmap = PatternMask = {};
    MotifColors.clear();
    PathPoints.clear();
    PlaceList.clear();
    HasMotif = false;
    // Every start of the tool begins the sequence again from Seed, so the same strokes after a
    // restart meet the same random numbers.
    random_ = TStrokeRandom(Seed);
    TMainImageForm* w = Window();
    if (w) {
        HasMotif = TakeMotif(*w);
        if (!HasMotif) {
            // The tool still starts without a motif. SetHLine and PreviewImageDraw test for the
            // empty bitmap and then paint nothing.
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
        }
        spans_.Install(w);
    }
    if (TPenManagerServices* pens = PenManager()) {
        pens->SetPointPressureHook(this);
        hooked_ = true;
    }
    PatternBitmap = MotifBitmap;
    // building_ keeps the change signal from building the pattern here. The settings are not read
    // yet, and FunctionClick below builds it once the function is known.
    building_ = true;
    rzckComboDirection->setCurrentIndex(0);
    building_ = false;
    ReadIni();
    (FunctionIndex == 1 ? rzIrregular : FunctionIndex == 2 ? rzImgSpray : rzRegular)->setChecked(true);
    // Checking the button above emits no clicked signal, so this call sets up the panels and the
    // data of the function. It has to follow ReadIni, which supplies the function and the shape.
    FunctionClick();
    PreviewImageDraw();
}

bool TPatternRepeatForm::ExitForm() {
    LOG_SCOPE("");
    if (TMainImageForm* w = Window()) {
        w->SetFeedbackCurve(QPoint(0, 0), 0);
        w->iMainImage->Repaint();
    }
    // The settings are saved while the controls still hold them, as WriteIni reads the count mode,
    // shape and position from the controls.
    WriteIni();
    FreeFunctionData();
    MotifBitmap = PatternBitmap = PatternMask = {};
    HasMotif = false;
    if (TPenManagerServices* pens = PenManager(); pens && hooked_)
        pens->SetPointPressureHook(nullptr);
    hooked_ = false;
    return true;
}

void TPatternRepeatForm::ReadIni() {
    const TPatternSettings s = IniPath().isEmpty() ? TPatternSettings{} : TPatternSettings::Read(IniPath());
    FunctionIndex = s.FunctionIndex;
    ValueDot = s.ValueDot, ValueDeg = s.ValueDeg, ValueCount = s.ValueCount;
    ShapeIndex = s.ShapeIndex, PositionIndex = s.PositionIndex;
    // While building_ is set, the edit handlers ignore changes, so filling the boxes cannot write
    // rounded values back into the members.
    building_ = true;
    rzckCount->setChecked(s.CountMode);
    rzckUnit->setChecked(!s.CountMode);
    rzckShape->setCurrentIndex(ShapeIndex);
    rzckPosition->setCurrentIndex(PositionIndex);
    EditCount->SetValue(ValueCount);
    building_ = false;
    TMainImageForm* w = Window();
    // This comes last because it reads the shape from the combo box to choose between degrees and
    // a length. It also sets and clears building_ itself, so it must not be called inside another
    // building_ section that goes on after it.
    UnitChangeTo(w ? w->Unit : 0);
}

void TPatternRepeatForm::WriteIni() {
    if (IniPath().isEmpty())
        return;
    TPatternSettings s;
    s.FunctionIndex = FunctionIndex;
    // The spacing is saved in whole dots, whatever unit the box shows, so a change of unit does
    // not alter it.
    s.ValueDot = ValueDot, s.ValueDeg = ValueDeg, s.ValueCount = ValueCount;
    s.CountMode = rzckCount->isChecked();
    s.ShapeIndex = rzckShape->currentIndex();
    s.PositionIndex = rzckPosition->currentIndex();
    s.Write(IniPath());
}

void TPatternRepeatForm::UnitChange() {
    if (TMainImageForm* w = Window())
        UnitChangeTo(w->Unit);
}

// The spacing box shows dots, inches or centimetres; the Circle shape's box
// holds its angle step.
void TPatternRepeatForm::UnitChangeTo(int unit) {
    // UnitMode records how EditDotChange has to read the box back: 0 centimetres, 1 dots, 2
    // inches. The Circle branch leaves it alone, because EditDotChange tests for Circle first.
    building_ = true;
    if (rzckShape->currentIndex() == ssCircle) {
        rzckUnit->setText(FormText(strings_, 23, QStringLiteral("Deg")));
        EditDot->SetValue(ValueDeg);
    } else {
        rzckUnit->setText(TMainImageForm::GetUnitName(unit));
        if (unit == 1) {
            UnitMode = 2;
            // The added 0.0005 outweighs the truncation when the box is read back: 80 dots show as
            // 0.5005 inch, and 0.5005 * 160 = 80.08 gives 80 again. Without it a product just
            // under 80 would become 79.
            EditDot->SetValue(ValueDot * kInchPerDot + 0.0005);
        } else if (unit == 2) {
            UnitMode = 0;
            EditDot->SetValue(ValueDot * kInchPerDot * 2.54 + 0.0005);
        } else {
            UnitMode = 1;
            EditDot->SetValue(ValueDot);
        }
    }
    building_ = false;
}

void TPatternRepeatForm::EditDotChange() {
    if (building_)
        return;
    double value = 0;
    // Text that is no number, zero or a negative value leaves the stored spacing as it was.
    if (!ParseDecimalText(EditDot->text(), value) || value <= 0)
        return;
    if (rzckShape->currentIndex() == ssCircle) {
        // The fraction is cut off before the clamp: 0.4 becomes 0 and then 1, and 400 becomes 360.
        ValueDeg = std::clamp(int(value), 1, 360);
        return;
    }
    if (UnitMode == 0) {
        // 160 dots an inch is about 62.99 dots a centimetre, and the result is cut to whole dots:
        // 2 cm is 125.98, stored as 125.
        ValueDot = int(value * 160 * 0.3937007874015748);
    } else if (UnitMode == 2) {
        ValueDot = int(value * 160);
    } else {
        int dots = 0;
        // A value that passed as a decimal number but is not an integer sets 80 dots and shows a
        // message.
        if (!ParseIntegerText(EditDot->text(), dots)) {
            ValueDot = 80;
            ShowErrorMessage(0x80000018);
        } else {
            ValueDot = dots;
        }
    }
    // The spacing never falls below one dot: 0.001 inch comes to 0.16, is cut to 0 and raised to
    // 1.
    ValueDot = std::max(ValueDot, 1);
}

void TPatternRepeatForm::EditCountChange() {
    if (building_)
        return;
    double value = 0;
    if (ParseDecimalText(EditCount->text(), value) && value > 0)
        ValueCount = std::max(int(value), 1);
}

void TPatternRepeatForm::FunctionClick() {
    // The old function's data is dropped first, and InitFunction at the end builds the new. The
    // function is read from the buttons, so a caller has to check the right one before calling.
    FreeFunctionData();
    if (rzImgSpray->isChecked()) {
        FunctionIndex = 2;
        PanelRegular->hide();
        PanelImg->show();
    } else {
        FunctionIndex = rzIrregular->isChecked() ? 1 : 0;
        PanelImg->hide();
        PanelRegular->setVisible(FunctionIndex == 0);
        // Leaving the spray also ends a half-done "Select Pos.", so that the next click does not
        // move the pattern.
        AnchorPending = false;
        rzbtnSelectPos->setChecked(false);
        rzckContinuous->setChecked(false);
        rzbtnRun->hide();
    }
    InitFunction();
}

void TPatternRepeatForm::FreeFunctionData() {
    // MotifBitmap and selection_ are kept, because InitFunction rebuilds the data of any function
    // from them.
    PatternMask = {};
    MotifColors.clear();
    ClearPathLists();
}

void TPatternRepeatForm::InitFunction() {
    if (FunctionIndex == 0) {
        rzckComboDirectionChange();
    } else if (FunctionIndex == 1) {
        // The colours used inside the selection.
        MotifColors.clear();
        // Only an 8-bit motif gets a colour list. For full colour the list stays empty and
        // SetHLine hands over the motif itself.
        if (MotifBitmap.Bytes == 1) {
            bool used[256] = {};
            for (std::size_t i = 0; i < MotifBitmap.Pixels.size(); ++i)
                if (selection_.size() == MotifBitmap.Pixels.size() && selection_[i])
                    used[MotifBitmap.Pixels[i]] = true;
            // Each index enters the list once, in rising order, however often the motif uses it:
            // pixels 7, 3, 7 give 3 and 7.
            for (int c = 0; c < 256; ++c)
                if (used[c])
                    MotifColors.push_back(std::uint8_t(c));
        }
    } else {
        ClickCount = 0;
        ShapeIndex = rzckShape->currentIndex();
        rzckContinuous->setVisible(ShapeIndex == ssCurve);
        if (ShapeIndex != ssCurve)
            rzbtnRun->hide();
        Drawing = Held = false;
    }
}

void TPatternRepeatForm::rzckComboDirectionChange() {
    if (building_)
        return;
    // Each turn starts from the untouched motif, so directions do not add up: Mirror chosen after
    // UpDown gives only the mirrored motif.
    PatternBitmap = MotifBitmap;
    const int direction = rzckComboDirection->currentIndex();
    TurnByDirection(PatternBitmap, direction);
    // The opaque mask is made from the turned pattern, so the two agree pixel for pixel. It has to
    // be rebuilt whenever PatternBitmap changes.
    PatternOpaque = OpaqueMask(PatternBitmap, PatternBitmap.Bytes == 1 ? 0 : TransparentColor);
    if (FunctionIndex == 0 && MotifBitmap.Bytes == 1 && !MotifBitmap.Empty()) {
        PatternMask.Create(MotifBitmap.Width, MotifBitmap.Height, 1);
        if (selection_.size() == PatternMask.Pixels.size())
            std::memcpy(PatternMask.Pixels.data(), selection_.data(), selection_.size());
        // The selection mask gets the same turn as the pattern, or it would mark the wrong pixels
        // for any direction but Normal.
        TurnByDirection(PatternMask, direction);
    }
}

void TPatternRepeatForm::rzckShapeChange() {
    ClickCount = 0;
    ShapeIndex = rzckShape->currentIndex();
    if (ShapeIndex != ssCurve) {
        rzckContinuous->hide();
        rzckContinuous->setChecked(false);
        rzbtnRun->hide();
    } else {
        rzckContinuous->show();
        rzbtnRun->setVisible(rzckContinuous->isChecked());
    }
    // The count now in the box is taken over at once, without waiting for the edit to be finished.
    if (rzckCount->isChecked())
        EditCountChange();
    // Called after the shape has changed, since going to or from Circle switches the box between
    // the angle step and the spacing.
    UnitChange();
    if (TMainImageForm* w = Window())
        w->SetFeedbackCurve(QPoint(0, 0), 0);
}

void TPatternRepeatForm::rzckContinuousClick() {
    ClickCount = 0;
    rzbtnRun->setVisible(rzckContinuous->isChecked());
    if (TMainImageForm* w = Window())
        w->SetFeedbackCurve(QPoint(0, 0), 0);
    // A continuous path starts empty. Points gathered before would otherwise become part of the
    // next run.
    if (rzckContinuous->isChecked())
        ClearPathLists();
}

void TPatternRepeatForm::rzbtnRunClick() {
    // A path needs at least two points, so Run does nothing with fewer.
    if (PathPoints.size() > 1)
        ImageSpray();
}

// "Select Pos.": the first click inside the selection picks the motif point,
// the next click puts that point there.
bool TPatternRepeatForm::SetStartPoint(int x, int y) {
    TMainImageForm* w = Window();
    if (rzbtnSelectPos->isChecked()) {
        // Without a selection any point counts as inside. A click outside the selection is still
        // used up, but the button stays checked for another try.
        const bool inside = w && (!w->WorkArea || !w->WorkArea->HasSelection() || w->WorkArea->Contains(x, y));
        if (inside && !MotifBitmap.Empty()) {
            rzbtnSelectPos->setChecked(false);
            const int left = MotifOrigin.x(), top = MotifOrigin.y();
            const int right = left + MotifSize.x() - 1, bottom = top + MotifSize.y() - 1;
            // The offset is where the clicked pixel lies in the turned pattern. With the motif at
            // columns 100 to 149 and a click at 110, Normal gives 10, while Mirror gives 149 - 110
            // = 39, the column that pixel has moved to.
            switch (rzckComboDirection->currentIndex()) {
            case 1: AnchorOffset = QPoint(right - x, y - top); break;
            case 2: AnchorOffset = QPoint(x - left, bottom - y); break;
            case 3: AnchorOffset = QPoint(right - x, bottom - y); break;
            default: AnchorOffset = QPoint(x - left, y - top); break;
            }
            AnchorPending = true;
        }
        return true;
    }
    if (AnchorPending) {
        // The new origin puts the picked pixel under this click: a click at x = 300 with offset 10
        // sets the origin to 290. The function then returns false, so the same click also begins
        // to paint, already with the new origin.
        MotifOrigin = QPoint(x - AnchorOffset.x(), y - AnchorOffset.y());
        AnchorPending = false;
    }
    return false;
}

void TPatternRepeatForm::SetHLine(int x, int y, int count) {
    TMainImageForm* w = Window();
    if (!w || FunctionIndex == 2 || MotifBitmap.Empty() || count <= 0)
        return;
    TUnionBitmap& bitmap = *w->Bitmap();
    TUnionBitmap* layer = w->iMainImage->CurrentMask;
    // The caller must already hold scan line access to the bitmap and to the mask if there is one.
    // Without it the span is skipped.
    if (bitmap.ScanNest() < 1 || (layer && layer->ScanNest() < 1))
        return;
    // Declared outside the block below because restrict points into it until the span has been
    // written.
    bool chosen[256];
    const bool* restrict = nullptr;
    TPenManagerServices* pens = PenManager();
    if (bitmap.BitsPerPixel == 8 && pens && pens->Mode() == 2) {
        // In this pen mode only colours whose selector number is below 255 are marked as chosen.
        for (int i = 0; i < 256; ++i)
            chosen[i] = pens->SelectorNumber(i) < 255;
        restrict = chosen;
    }
    TSpanRows rows;
    // The span is fetched from both bitmaps, changed in these rows and then put back with
    // SetScanLineRange at the end.
    rows.layer = layer ? layer->GetScanLineRange(y, x, count) : nullptr;
    rows.row = bitmap.GetScanLineRange(y, x, count);
    if (FunctionIndex == 0) {
        TRegularTiling tiling;
        tiling.Pattern = &PatternBitmap;
        tiling.OriginX = MotifOrigin.x(), tiling.OriginY = MotifOrigin.y();
        tiling.Transparent = TransparentColor;
        tiling.Chosen = restrict;
        tiling.Opaque = &PatternOpaque;
        RegularSpan(tiling, rows, x, y, count);
    } else {
        TIrregularColours colours;
        colours.Indices = MotifColors;
        // A full-colour motif is passed as a bitmap and an 8-bit one through the indices above, so
        // just one of the two sources is filled.
        colours.Motif = MotifBitmap.Bytes == 3 ? &MotifBitmap : nullptr;
        colours.Transparent = TransparentColor;
        colours.Chosen = restrict;
        IrregularSpan(colours, random_, rows, x, count);
    }
    if (layer)
        layer->SetScanLineRange(y, x, count);
    bitmap.SetScanLineRange(y, x, count);
}

// The motif stretched over the preview box, no blending; outside the selection white.
void TPatternRepeatForm::PreviewImageDraw() {
    if (MotifBitmap.Empty()) {
        PreviewImage->clear();
        return;
    }
    const int W = MotifBitmap.Width, H = MotifBitmap.Height;
    QImage preview(W, H, QImage::Format_RGB32);
    TMainImageForm* w = Window();
    const TPalette* palette = w && w->Palette ? w->Palette.get() : nullptr;
    for (int y = 0; y < H; ++y) {
        auto* out = reinterpret_cast<QRgb*>(preview.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const bool in = selection_[std::size_t(y) * std::size_t(W) + std::size_t(x)] != 0;
            std::uint32_t ref = MotifBitmap.At(x, y);
            // An index is looked up in the palette. Without one it becomes a grey of the same
            // value, 0x40 giving 0x404040.
            if (MotifBitmap.Bytes == 1)
                ref = palette ? palette->GetColor(int(ref)) : ref * 0x010101u;
            // The colour value holds red in its lowest byte, so the bytes are taken apart and
            // handed to qRgb in order: 0x0000FF is pure red.
            out[x] = in ? qRgb(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF)) : qRgb(255, 255, 255);
        }
    }
    PreviewImage->setPixmap(QPixmap::fromImage(preview.scaled(kPreviewSide, kPreviewSide, Qt::IgnoreAspectRatio,
                                                              Qt::FastTransformation)));
}

bool TPatternRepeatForm::MouseDown(const TToolMouse& m) {
    if (m.button != mbLeftButton)
        return true;
    if (FunctionIndex == 2) {
        ImageSprayMouseDown(m.x, m.y);
        Held = ClickCount >= 1;
        return false;
    }
    // Only the regular pattern has an origin to place, so irregular painting never reaches
    // SetStartPoint. False keeps the click that picks the point from the free pen.
    if (FunctionIndex == 0 && SetStartPoint(m.x, m.y))
        return false;
    // The free pen paints; its spans come to SetHLine.
    return true;
}

bool TPatternRepeatForm::MouseMove(const TToolMouse& m) {
    if (FunctionIndex == 2) {
        ImageSprayMouseMove(m.x, m.y, Held);
        return false;
    }
    return true;
}

bool TPatternRepeatForm::MouseUp(const TToolMouse& m) {
    if (FunctionIndex == 2) {
        ImageSprayFreeLineMouseUp(m.x, m.y);
        // While a drawing is still under way, Held outlasts the release of the button, and
        // MouseMove goes on passing it to the spray.
        if (!Drawing)
            Held = false;
        return false;
    }
    return true;
}

void TPatternRepeatForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != kEnter || !rzImgSpray->isChecked())
        return;
    // The Run button shows only for a continuous curve, so Enter has no effect with other shapes.
    // The key is set to 0 to mark it as used.
    if (rzbtnRun->isVisible() && rzbtnRun->isEnabled()) {
        key = 0;
        rzbtnRunClick();
    }
}

void TPatternRepeatForm::PaletteMenuCommand(const QString& entry, int) {
    // The names stand in the order of the rzckShape entries, so the index found is the shape:
    // "Circle1" is 4, the fifth entry. An unknown name gives -1 and is ignored.
    static const QStringList shapes = {QStringLiteral("FreeLine1"), QStringLiteral("ObliqueLine1"), QStringLiteral("HVLine1"),
                                       QStringLiteral("Rectangle2"), QStringLiteral("Circle1"), QStringLiteral("Ellipse2"),
                                       QStringLiteral("Curve2")};
    if (entry == QLatin1String("subRegular1")) {
        rzRegular->setChecked(true);
        FunctionClick();
    } else if (entry == QLatin1String("sub1")) {
        rzIrregular->setChecked(true);
        FunctionClick();
    } else if (const int shape = int(shapes.indexOf(entry)); shape >= 0) {
        rzImgSpray->setChecked(true);
        rzckShape->setCurrentIndex(shape);
        // Neither setter above runs these handlers, so both are called here: the first switches to
        // the spray panel, the second adapts the box and the Run button to the shape.
        FunctionClick();
        rzckShapeChange();
    }
}

void TPatternRepeatForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

TToolDescriptor PatternRepeatTool() {
    TToolDescriptor tool;
    tool.number = toolPatternRepeat;
    tool.name = "Pattern Repeat";
    tool.button = "sbPatternRepeat";
    tool.windowClass = "TPatternRepeatForm";
    tool.shownFlag = sfPatternRepeat;
    // The window is made only when the maker is called. The lambda captures nothing, so the
    // descriptor can be copied and kept freely.
    tool.maker = [] { return std::make_unique<TPatternRepeatForm>(); };
    return tool;
}
