/*
 * Stipples a 256-colour design with lines, circles, rectangles or copies of the selection, and can
 * limit the work to picked colours. In drawing mode two presses give a start point and an angle,
 * or one press is enough after the angle was edited; Drawing then reads the layer, has
 * PaintStipple paint in memory and writes the result back. In picking mode presses feed
 * stColorSelector instead. Both modes share FirstPointSet and FeedbackShown, so CancelPlacement
 * must run before the mode is switched. Settings and picked colours share one ini file between
 * uses.
 */
#include "tools/effects/StippleForm.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/ProgramIcons.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/UndoHistory.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/effects/DesignPlanes.h"
#include "tools/effects/core/StippleFileSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>

TStippleForm* StippleForm = nullptr;

namespace {

constexpr int kKeyZ = 90;

QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint, bool toggle) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(toggle);
    b->setAutoRaise(true);
    return b;
}

QSpinBox* Box(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setValue(value);
    SelectAllOnClick(box);
    return box;
}

} // namespace

TStippleForm::TStippleForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("StippleForm"));
    setWindowTitle(QStringLiteral("Stipple"));
    LoadProgramTexts(strings_, QStringLiteral("Stipple"));
    const TStringTable& common = CommonStrings();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);

    auto* types = new QHBoxLayout;
    rzmtbtLine = Button(this, "rzmtbtLine", QStringLiteral("L"), FormText(common, 28, QStringLiteral("Line")), true);
    rzmtbtCircle = Button(this, "rzmtbtCircle", QStringLiteral("C"), FormText(common, 62, QStringLiteral("Round")), true);
    rzmtbtRectangle =
        Button(this, "rzmtbtRectangle", QStringLiteral("R"), FormText(common, 45, QStringLiteral("Rectangle")), true);
    rzmtbtPattern = Button(this, "rzmtbtPattern", QStringLiteral("P"), FormText(strings_, 7, QStringLiteral("Pattern")), true);
    for (int t = stLine; t <= stPattern; ++t) {
        QToolButton* b = TypeButton(t);
        types->addWidget(b);
        // clicked, unlike toggled, is silent on setChecked, so letting the others up does not
        // start their handlers. Clicking a button that is down lifts it but still selects type t,
        // so a type is in force even with all four up.
        connect(b, &QToolButton::clicked, this, [this, t](bool down) {
            // One group in which all may be up: pressing one lets the others up.
            for (int o = stLine; o <= stPattern; ++o)
                if (o != t && down)
                    TypeButton(o)->setChecked(false);
            rzmtbtTypeClick(t);
        });
    }
    rzcbSelectColor = new QCheckBox(FormText(strings_, 1, QStringLiteral("SelectColor")), this);
    rzcbSelectColor->setObjectName(QStringLiteral("rzcbSelectColor"));
    types->addStretch(1);
    types->addWidget(rzcbSelectColor);
    grid->addLayout(types, 0, 0, 1, 4);

    lbMax = new QLabel(FormText(common, 39, QStringLiteral("max")), this);
    lbMin = new QLabel(FormText(common, 40, QStringLiteral("min")), this);
    lbGapHorz = new QLabel(FormText(strings_, 4, QStringLiteral("horz")), this);
    lbGapVert = new QLabel(FormText(strings_, 5, QStringLiteral("vert")), this);
    lbAngle = new QLabel(FormText(strings_, 6, QStringLiteral("angle")), this);
    lbColor = new QLabel(FormText(strings_, 3, QStringLiteral("color")), this);
    spMaxEdit = Box(this, "spMaxEdit", 1, 100, 10);
    spHorzEdit = Box(this, "spHorzEdit", 1, 999, 20);
    spMinEdit = Box(this, "spMinEdit", 1, 100, 1);
    spVertEdit = Box(this, "spVertEdit", 1, 999, 20);
    grid->addWidget(lbMax, 1, 0);
    grid->addWidget(spMaxEdit, 1, 1);
    grid->addWidget(lbGapHorz, 1, 2);
    grid->addWidget(spHorzEdit, 1, 3);
    grid->addWidget(lbMin, 2, 0);
    grid->addWidget(spMinEdit, 2, 1);
    grid->addWidget(lbGapVert, 2, 2);
    grid->addWidget(spVertEdit, 2, 3);
    cbAngle = new QComboBox(this);
    cbAngle->setObjectName(QStringLiteral("cbAngle"));
    cbAngle->setEditable(true);
    cbAngle->addItems({"0", "45", "90", "135", "180", "225", "270", "315"});
    cbAngle->setCurrentIndex(0);
    UserShape = new QFrame(this);
    UserShape->setObjectName(QStringLiteral("UserShape"));
    UserShape->setFixedSize(36, 18);
    grid->addWidget(lbAngle, 3, 0);
    grid->addWidget(cbAngle, 3, 1);
    grid->addWidget(lbColor, 3, 2);
    grid->addWidget(UserShape, 3, 3);

    stColorSelector = new TColorSelector(this);
    stColorSelector->setObjectName(QStringLiteral("stColorSelector"));
    stColorSelector->SetNumXSquares(4);
    stColorSelector->SetNumYSquares(2);
    stColorSelector->setMinimumHeight(40);
    grid->addWidget(stColorSelector, 4, 0, 1, 4);
    auto* picks = new QHBoxLayout;
    sbNew = Button(this, "sbNew", QString(), QString(), false);
    sbAll = Button(this, "sbAll", QString(), QString(), false);
    sbOne = Button(this, "sbOne", QString(), QString(), true);
    sbDelete = Button(this, "sbDelete", QString(), QString(), true);
    sbBefore = Button(this, "sbBefore", QString(), QString(), false);
    SetColourPickFaces({sbNew, sbAll, sbOne, sbDelete, sbBefore});
    for (QToolButton* b : {sbNew, sbAll, sbOne, sbDelete, sbBefore}) {
        picks->addWidget(b);
        b->setEnabled(false);
    }
    grid->addLayout(picks, 5, 0, 1, 4);

    connect(sbNew, &QToolButton::clicked, this, &TStippleForm::sbNewClick);
    connect(sbAll, &QToolButton::clicked, this, &TStippleForm::sbAllClick);
    connect(sbBefore, &QToolButton::clicked, this, &TStippleForm::sbBeforeClick);
    connect(sbOne, &QToolButton::toggled, this, [this](bool down) {
        sbOne->setToolTip(FormText(CommonStrings(), down ? 13 : 14, QString()));
    });
    connect(sbDelete, &QToolButton::toggled, this, [this](bool down) {
        sbDelete->setToolTip(FormText(CommonStrings(), down ? 15 : 16, QString()));
    });
    connect(rzcbSelectColor, &QCheckBox::clicked, this, &TStippleForm::rzcbSelectColorClick);
    // Connected after setCurrentIndex(0), so filling the box does not count as an edit.
    // editTextChanged also fires on setEditText, hence the signal blockers where the code sets the
    // text itself.
    connect(cbAngle, &QComboBox::editTextChanged, this, &TStippleForm::cbAngleChange);
    connect(cbAngle->lineEdit(), &QLineEdit::returnPressed, this, &TStippleForm::cbAngleKeyDown);
    // editingFinished waits for Enter or loss of focus, so half-typed numbers are not forced into
    // the min and max limits.
    for (QSpinBox* box : {spMaxEdit, spMinEdit})
        connect(box, &QSpinBox::editingFinished, this, [this, box] { spEditKeyDown(box); });

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu"));
    // Indexed by the type values, so names and captions must stay in the order line, circle,
    // rectangle, pattern, with line at 0.
    const char* names[] = {"subLine1", "subCircle1", "subRect1", "subPattern1"};
    const QString captions[] = {FormText(common, 28, QStringLiteral("subLine")), FormText(common, 62, QStringLiteral("subCircle")),
                                FormText(common, 45, QStringLiteral("subRect")), FormText(strings_, 7, QStringLiteral("subPattern"))};
    for (int t = stLine; t <= stPattern; ++t) {
        QAction* item = popup_->addAction(captions[t]);
        item->setObjectName(QLatin1String(names[t]));
        connect(item, &QAction::triggered, this, [this, t] { PaletteMenuCommand(QString(), t); });
    }
    ApplyDefaultFont(this);
    adjustSize();
    StippleForm = this;
}

TStippleForm::~TStippleForm() {
    if (StippleForm == this)
        StippleForm = nullptr;
}

QToolButton* TStippleForm::TypeButton(int type) const {
    switch (type) {
    case stLine: return rzmtbtLine;
    case stCircle: return rzmtbtCircle;
    case stRectangle: return rzmtbtRectangle;
    case stPattern: return rzmtbtPattern;
    default: return nullptr;
    }
}

QString TStippleForm::IniPath() const {
    // Empty without a settings directory; the methods that read or write the file test for that
    // and skip it.
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Stipple.ini"));
}

// StippleType is set to line before ShowCurrentColor, which leaves the swatch alone for a pattern.
// ReadIniFile may then bring back another type, so the buttons and ApplyType follow it; ApplyType
// turns a stored pattern type back to line if nothing is selected.
void TStippleForm::InitForm() {
    LOG_SCOPE("");
    TMainImageForm* w = Active8BitDesign();
    if (w)
        stColorSelector->SetPalette(w->Palette.get());
    FirstPointSet = false;
    rzcbSelectColor->setChecked(false);
    SetMode(true);
    StippleType = stLine;
    // While this is false the first press sets a start point. The angle read from the file is
    // shown but does not skip that step.
    AngleEdited = false;
    ShowCurrentColor(TMainImageForm::ForegroundIndex());
    ReadIniFile();
    SetTypeButton();
    ApplyType();
}

bool TStippleForm::ExitForm() {
    CancelPlacement();
    WriteIniFile();
    if (!IniPath().isEmpty())
        stColorSelector->SaveToFile(IniPath(), QStringLiteral("ColorSelect"));
    PatternBitmap.reset();
    return true;
}

void TStippleForm::ReadIniFile() {
    if (IniPath().isEmpty())
        return;
    const TStippleFileSettings s = TStippleFileSettings::Read(IniPath());
    MaxSize = s.MaxSize;
    MinSize = s.MinSize;
    spMaxEdit->setValue(MaxSize);
    spMinEdit->setValue(MinSize);
    spHorzEdit->setValue(s.GapHorizontal);
    spVertEdit->setValue(s.GapVertical);
    // Unblocked, the new text would run cbAngleChange and mark the angle as edited.
    const QSignalBlocker quiet(cbAngle);
    cbAngle->setEditText(ShownNumber(s.Degrees));
    StippleType = s.Type;
}

void TStippleForm::WriteIniFile() {
    if (IniPath().isEmpty())
        return;
    TStippleFileSettings s;
    // Text that is no number is stored as 0 degrees. The sizes come from the checked MaxSize and
    // MinSize, not from the boxes, which may hold unfinished input.
    s.Degrees = TypedNumber(cbAngle->currentText()).value_or(0.0);
    s.MaxSize = MaxSize;
    s.MinSize = MinSize;
    s.GapHorizontal = spHorzEdit->value();
    s.GapVertical = spVertEdit->value();
    s.Type = StippleType;
    s.Write(IniPath());
}

void TStippleForm::ShowCurrentColor(int index) {
    ColorIndex = std::uint8_t(index & 0xFF);
    TMainImageForm* w = Active8BitDesign();
    if (w && w->Palette) {
        platform::RGBQUAD table[256];
        w->Palette->GetRGBQuads(table, 256);
        const platform::RGBQUAD& q = table[ColorIndex];
        CurrentColor = platform::RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    if (StippleType != stPattern)
        UserShape->setStyleSheet(QStringLiteral("background-color: #%1; border: 1px solid black;")
                                     .arg(platform::GetRValue(CurrentColor) << 16 | platform::GetGValue(CurrentColor) << 8 |
                                              platform::GetBValue(CurrentColor),
                                          6, 16, QLatin1Char('0')));
}

void TStippleForm::SetTypeButton() {
    for (int t = stLine; t <= stPattern; ++t)
        TypeButton(t)->setChecked(t == StippleType);
}

// Settles what depends on StippleType: the vertical gap, the swatch and the pattern's size. A
// pattern without a selection turns back to line before the message appears, so type and buttons
// agree while it is open.
void TStippleForm::ApplyType() {
    spVertEdit->setEnabled(StippleType != stLine);
    TMainImageForm* w = Active8BitDesign();
    const bool selection = w && w->WorkArea && w->WorkArea->HasSelection();
    if (StippleType == stPattern && !selection) {
        StippleType = stLine;
        SetTypeButton();
        spVertEdit->setEnabled(false);
        platform::MessageDlg(FormText(MessageTable(), 16, QStringLiteral("Please select an area first.")),
                             platform::mtInformation, platform::mbOKOnly);
        return;
    }
    if (StippleType != stPattern) {
        PatternBitmap.reset();
        UserShape->setEnabled(true);
        ShowCurrentColor(ColorIndex);
        return;
    }
    UserShape->setStyleSheet(QStringLiteral("background-color: black; border: 1px solid black;"));
    UserShape->setEnabled(false);
    // w cannot be null here: the pattern type gets past the check above only with a selection,
    // which needs w. The gaps start at the selection's size, so a 30 x 12 motif gives 30 and 12;
    // the boxes stop at 999.
    const auto& b = w->WorkArea->Bounds;
    spHorzEdit->setValue(b.right - b.left);
    spVertEdit->setValue(b.bottom - b.top);
}

void TStippleForm::rzmtbtTypeClick(int tag) {
    StippleType = tag;
    ApplyType();
}

// Unlike a click on a type button, the menu does not move the buttons by itself, so SetTypeButton
// is called here.
void TStippleForm::PaletteMenuCommand(const QString&, int tag) {
    if (tag < stLine || tag > stPattern)
        return;
    StippleType = tag;
    SetTypeButton();
    ApplyType();
}

// Ends a half-made placement in either mode; a repeated call does nothing. The flags are cleared
// even when there is no window left to clear the feedback on.
void TStippleForm::CancelPlacement() {
    if (!FirstPointSet && !FeedbackShown)
        return;
    if (FeedbackShown)
        if (TMainImageForm* w = MainImageForm)
            w->ClearFeedback(true);
    FeedbackShown = false;
    FirstPointSet = false;
}

void TStippleForm::SetMode(bool drawing) {
    DrawMode = drawing;
    for (QToolButton* b : {sbNew, sbAll, sbOne, sbDelete, sbBefore})
        b->setEnabled(!drawing);
    cbAngle->setEnabled(drawing);
}

void TStippleForm::rzcbSelectColorClick() {
    // A FirstPointSet left over from a stipple line would make the first picking press close a
    // block from an old PickStart.
    CancelPlacement();
    SetMode(!rzcbSelectColor->isChecked());
}

void TStippleForm::sbNewClick() { stColorSelector->Initial(); }

void TStippleForm::sbAllClick() {
    TMainImageForm* w = Active8BitDesign();
    if (!w)
        return;
    TWaitCursor wait;
    if (w->HasSelection())
        w->SearchWorkAreaColor(stColorSelector->GetChoice());
    else
        w->SearchWholeColor(stColorSelector->GetChoice());
    stColorSelector->Invalid();
}

void TStippleForm::sbBeforeClick() {
    if (!IniPath().isEmpty())
        stColorSelector->LoadFromFile(IniPath(), QStringLiteral("ColorSelect"));
}

// Keeps MinSize no greater than MaxSize by holding the edited box at the other limit: with MinSize
// 5, a typed maximum of 3 becomes 5, and MinSize does not move.
void TStippleForm::spEditKeyDown(QSpinBox* box) {
    if (box == spMaxEdit) {
        if (box->value() < MinSize)
            box->setValue(MinSize);
        MaxSize = box->value();
    } else {
        if (box->value() > MaxSize)
            box->setValue(MaxSize);
        MinSize = box->value();
    }
}

// An edit makes the next press draw at once instead of setting a start point, and drops a
// placement under way. A whole number from -360 to 360 is turned into radians, 90 giving M_PI / 2;
// one outside, such as 400, sets both angle and text to 0.
void TStippleForm::cbAngleChange() {
    AngleEdited = true;
    CancelPlacement();
    static constexpr double kItemAngles[8] = {0, M_PI / 4, M_PI / 2, 3 * M_PI / 4, M_PI, -3 * M_PI / 4, -M_PI / 2,
                                              -M_PI / 4};
    const QString text = cbAngle->currentText();
    const int item = cbAngle->findText(text);
    if (item >= 0 && item < 8)
        Angle = kItemAngles[item];
    bool whole = false;
    const int degrees = text.trimmed().toInt(&whole);
    if (whole && degrees >= -360 && degrees <= 360) {
        Angle = degrees * M_PI / 180;
        return;
    }
    if (whole)
        Angle = 0;
    // The blocker keeps setEditText from calling this method again.
    const QSignalBlocker quiet(cbAngle);
    cbAngle->setEditText(QStringLiteral("0"));
}

void TStippleForm::cbAngleKeyDown() {
    bool whole = false;
    const int degrees = cbAngle->currentText().trimmed().toInt(&whole);
    if (whole) {
        Angle = degrees * M_PI / 180;
        return;
    }
    const QSignalBlocker quiet(cbAngle);
    cbAngle->setEditText(QStringLiteral("0"));
}

// Runs while the line is dragged and again in Drawing when the angle was not edited. The text is
// set with signals blocked, as cbAngleChange would otherwise mark it as edited and cancel the
// placement being dragged.
void TStippleForm::SetAngleFromPoints(QPoint start, QPoint end) {
    Angle = AngleFromPoints(start.x(), start.y(), end.x(), end.y());
    char buffer[32];
    // Equal points have no direction and show zero. The text is copied into a QString while buffer
    // is still alive.
    const QString text = start == end ? ShownNumber(0.0, 'f', 1) : QString::fromUtf8(AngleText(Angle, buffer));
    const QSignalBlocker quiet(cbAngle);
    cbAngle->setEditText(text);
}

bool TStippleForm::MouseDown(const TToolMouse& mouse) {
    iMainImageMouseDown(mouse.button, mouse.shift, mouse.x, mouse.y);
    return false;
}

bool TStippleForm::MouseMove(const TToolMouse& mouse) {
    iMainImageMouseMove(mouse.x, mouse.y);
    return false;
}

void TStippleForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == kKeyZ)
        ZHeld = true;
}

void TStippleForm::KeyUp(int& key, Qt::KeyboardModifiers) {
    if (key == kKeyZ)
        ZHeld = false;
}

namespace {

// With Z held the line keeps to the nearer axis through the start.
QPoint KeptToAxis(QPoint start, QPoint end) {
    // From (10, 10) to (30, 14) the horizontal distance 20 beats 4 and the end becomes (30, 10).
    // Equal distances go to the vertical: (15, 15) becomes (10, 15).
    if (std::abs(start.x() - end.x()) > std::abs(start.y() - end.y()))
        return {end.x(), start.y()};
    return {start.x(), end.y()};
}

} // namespace

// A press means different things by state. In picking mode the middle button, or Shift with the
// left one, adds or deletes colours: at one pixel with sbOne down, otherwise over a block marked
// by two presses. In drawing mode the same buttons make the pixel's colour the current one, and a
// plain left press places the start or draws.
void TStippleForm::iMainImageMouseDown(int button, Qt::KeyboardModifiers shift, int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Active8BitDesign();
    if (!w)
        return;
    TUnionBitmap& bitmap = *w->Bitmap();
    const bool onLayer = x >= 0 && y >= 0 && x < bitmap.Width && y < bitmap.Height;
    const bool pick = button == mbMiddleButton || (button == mbLeftButton && (shift & Qt::ShiftModifier));
    if (!DrawMode) {
        if (!pick)
            return;
        if (sbOne->isChecked()) {
            if (!onLayer)
                return;
            const auto index = std::uint8_t(bitmap.GetPixel(x, y) & 0xFF);
            sbDelete->isChecked() ? stColorSelector->DeleteColor(index) : stColorSelector->AddColor(index);
        } else if (FirstPointSet) {
            // PickBlock needs both corners; CancelPlacement afterwards removes the frame and
            // readies the next block.
            PickEnd = QPoint(x, y);
            PickBlock();
            CancelPlacement();
        } else {
            PickStart = PickEnd = QPoint(x, y);
            w->SetFeedbackRect(x, y, x, y, 1);
            FeedbackShown = true;
            FirstPointSet = true;
        }
        return;
    }
    if (pick) {
        if (onLayer)
            ShowCurrentColor(int(bitmap.GetPixel(x, y) & 0xFF));
        return;
    }
    if (button != mbLeftButton)
        return;
    if (!AngleEdited && !FirstPointSet) {
        StartPoint = EndPoint = QPoint(x, y);
        w->SetFeedbackLines(StartPoint, QPoint(EndPoint.x() - 1, EndPoint.y()), 1);
        FeedbackShown = true;
        FirstPointSet = true;
        return;
    }
    // An edited angle needs no second point. Otherwise this is the second press: it fixes the end,
    // and the feedback line is removed before the pixels change.
    if (AngleEdited) {
        StartPoint = QPoint(x, y);
    } else {
        EndPoint = ZHeld ? KeptToAxis(StartPoint, QPoint(x, y)) : QPoint(x, y);
        CancelPlacement();
    }
    // The motif is taken before UndoSave, so a missing selection leaves no step.
    if (StippleType == stPattern && !InitPattern())
        return;
    if (!w->UndoSave(UNDO_ALL, TBox{0, 0, 0, 0})) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    Drawing();
    // Cleared after Drawing, which still reads it to choose between the edited angle and the two
    // points. The next press then places a start point again.
    AngleEdited = false;
}

void TStippleForm::iMainImageMouseMove(int x, int y) {
    TMainImageForm* w = Active8BitDesign();
    if (!w || !FirstPointSet)
        return;
    if (DrawMode) {
        // EndPoint is kept up to date during the move so that the angle box follows the line live,
        // with the same axis rule as the second press.
        EndPoint = ZHeld ? KeptToAxis(StartPoint, QPoint(x, y)) : QPoint(x, y);
        w->SetFeedbackLines(StartPoint, ZHeld ? EndPoint : QPoint(EndPoint.x() - 1, EndPoint.y()), 1);
        SetAngleFromPoints(StartPoint, EndPoint);
        FeedbackShown = true;
    } else if (!sbOne->isChecked()) {
        PickEnd = QPoint(x, y);
        w->SetFeedbackRect(PickStart.x(), PickStart.y(), x, y, 1);
        FeedbackShown = true;
    }
}

void TStippleForm::PickBlock() {
    TMainImageForm* w = Active8BitDesign();
    if (!w)
        return;
    // The corners may come in either order and are clipped to the layer. Presses at (10, 5) and
    // (4, 9) take columns 4 to 9 and rows 5 to 8; two presses on one spot take nothing.
    TUnionBitmap& bitmap = *w->Bitmap();
    // The larger corner's column and row are not taken.
    const TTileRect r{std::max(std::min(PickStart.x(), PickEnd.x()), 0), std::max(std::min(PickStart.y(), PickEnd.y()), 0),
                      std::min(std::max(PickStart.x(), PickEnd.x()), bitmap.Width),
                      std::min(std::max(PickStart.y(), PickEnd.y()), bitmap.Height)};
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    TBytePlane block;
    if (!ReadPlane(bitmap, r, block)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    // Collecting first means a colour goes to the selector once, however many pixels have it, and
    // in index order.
    std::array<bool, 256> seen{};
    for (const std::uint8_t v : block.bytes)
        seen[v] = true;
    for (int i = 0; i < 256; ++i)
        if (seen[std::size_t(i)])
            sbDelete->isChecked() ? stColorSelector->DeleteColor(std::uint8_t(i)) : stColorSelector->AddColor(std::uint8_t(i));
}

bool TStippleForm::InitPattern() {
    LOG_SCOPE("");
    TMainImageForm* w = Active8BitDesign();
    TTileRect rect;
    TBytePlane selected;
    // Dropped first, so a failure below leaves no motif of an earlier selection behind; the new
    // one is moved in only when complete.
    PatternBitmap.reset();
    if (!w || !SelectionPlane(*w, rect, selected) || rect.Width() <= 0)
        return false;
    auto motif = std::make_unique<TStippleMotif>();
    if (selected.bytes.empty() || !ReadPlane(*w->Bitmap(), rect, motif->pixels)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    // Pixels outside the selection's shape are 0: transparent in the stamp.
    for (std::size_t i = 0; i < motif->pixels.bytes.size(); ++i)
        if (!selected.bytes[i])
            motif->pixels.bytes[i] = 0;
    PatternBitmap = std::move(motif);
    return true;
}

// Raises the gaps to what PatternGaps works out for the motif's size at the present Angle, so
// Drawing settles the angle before calling this.
void TStippleForm::InitRange() {
    if (!PatternBitmap)
        return;
    if (MaxSize > 100) {
        MaxSize = 100;
        spMaxEdit->setValue(100);
    }
    double gh = 0, gv = 0;
    PatternGaps(PatternBitmap->pixels.width, PatternBitmap->pixels.height, Angle, gh, gv);
    // Raises a gap but does not lower it: a needed gap of 42.4 rounds to 42 and lifts a box at 20,
    // while one at 60 stays. The cap of 999 matches the boxes' range.
    const auto raise = [](QSpinBox* box, double gap) {
        const int whole = int(std::lround(std::min(gap, 999.0)));
        if (box->value() < whole)
            box->setValue(whole);
    };
    raise(spHorzEdit, gh);
    raise(spVertEdit, gv);
}

// Works on the undo step its caller has just recorded and settles it in one of three ways: taken
// back on failure, dropped if nothing was painted, or given the painted rectangle and kept.
void TStippleForm::Drawing() {
    LOG_SCOPE("");
    TMainImageForm* w = Active8BitDesign();
    if (!w)
        return;
    TWaitCursor wait;
    // The bar counts the reads, the marks and the writes in ten.
    TProgressRun progress(10);
    // Puts the accepted limits back in place of numbers that spEditKeyDown has not taken over.
    spMaxEdit->setValue(MaxSize);
    spMinEdit->setValue(MinSize);
    TUnionBitmap& bitmap = *w->Bitmap();
    TUnionBitmap* layerMask = w->iMainImage->CurrentMask;
    const TTileRect whole{0, 0, bitmap.Width, bitmap.Height};
    TBytePlane pixels, mask;
    const auto fail = [&] {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        // What a failed write may have changed comes back from the step before it goes.
        if (w->Undo)
            w->Undo->Undo(true);
        w->iMainImage->Repaint();
        ShowErrorMessage(ERR_MEMORY);
    };
    if (!ReadPlane(bitmap, whole, pixels) || (layerMask && !ReadPlane(*layerMask, whole, mask)))
        return fail();
    progress.Step(2);
    // The start may lie off the layer; clamping makes x = -3 read column 0 instead of a place
    // outside the plane.
    SeedColor = pixels.At(std::clamp(StartPoint.x(), 0, bitmap.Width - 1), std::clamp(StartPoint.y(), 0, bitmap.Height - 1));
    if (!AngleEdited)
        SetAngleFromPoints(StartPoint, EndPoint);
    if (StippleType == stPattern)
        InitRange();
    // Filled after InitRange, which may have changed the boxes read here.
    TStippleSettings s;
    s.type = StippleType;
    s.maxSize = spMaxEdit->value();
    s.minSize = spMinEdit->value();
    s.gapH = spHorzEdit->value();
    s.gapV = spVertEdit->value();
    s.angle = Angle;
    s.colour = ColorIndex;
    std::array<bool, 256> chosen{};
    // A GetNumber below 255 marks a picked colour. With none picked a null pointer is passed
    // instead of 256 false entries, so having no choice can be told from a choice that leaves a
    // colour out.
    const bool someChosen = stColorSelector->GetCount() > 0;
    for (int i = 0; i < 256; ++i)
        chosen[std::size_t(i)] = stColorSelector->GetNumber(std::uint8_t(i)) < 255;
    // Pixels and mask change in memory here while the layer is still as it was, so an empty result
    // needs no restoring.
    const TAreaRect r = PaintStipple(pixels, layerMask ? &mask : nullptr, StartPoint.x(), StartPoint.y(),
                                     someChosen ? &chosen : nullptr, s, PatternBitmap.get());
    progress.Step(8);
    if (r.Empty()) {
        // Nothing to paint (a colour not chosen, a press off the layer): no step is left behind.
        if (w->Undo)
            w->Undo->DropLast();
        return;
    }
    const TTileRect area{r.left, r.top, r.right, r.bottom};
    // UndoSave got an empty box, as the painted area was not known then; the step learns it here,
    // before the layer is written.
    if (w->Undo)
        w->Undo->SaveArea(area);
    if (!WritePlane(bitmap, area, pixels) || (layerMask && !WritePlane(*layerMask, area, mask)))
        return fail();
    w->EditDone(false);
    w->NotifyImageChanged();
}

void TStippleForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

TToolDescriptor StippleTool() {
    TToolDescriptor tool;
    tool.number = toolStipple;
    tool.name = "Stipple";
    tool.button = "sbStipple";
    tool.icon = "stipple";
    tool.windowClass = "TStippleForm";
    tool.shownFlag = sfStipple;
    tool.maker = [] { return std::make_unique<TStippleForm>(); };
    return tool;
}
