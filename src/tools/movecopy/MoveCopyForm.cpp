/*
 * Drives the move and copy tool's window, turning pointer, key, menu and hot-key input into
 * previews and placements of a floating image lifted from the selection. InitForm binds the design
 * window and makes the floating bitmaps, and ExitForm takes all of it back once; input in between
 * is ignored while there is no floating image. Every way of choosing a type ends in TypeClick,
 * except the start, where ReadIni sets it directly. Moves go through MoveCopyMouseMove or its
 * keyboard counterpart, presses and Enter through MoveCopyMouseDown, and both branch on the shared
 * `status`: expansion first, then rotation or bend, then plain placing. The anchor and the size of
 * placeWindow turn a pointer position into the image's corner.
 */
#include "tools/movecopy/MoveCopyForm.h"

#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "controls/core/AnchorPicker.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "shell/core/PaletteMenuLayout.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/movecopy/core/MoveCopySettings.h"
#include "tools/movecopy/core/FloatingPlacement.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Set at the end of the constructor; the destructor clears it only while it still points to the
// window being destroyed, so a newer window keeps its entry.
TMoveCopyForm* MoveCopyForm = nullptr;

namespace {

// One size serves the label, the drawing and the hit test, so a press is judged in the same
// coordinates as the marks that were drawn.
constexpr int kPickerWidth = 55, kPickerHeight = 25;
// Virtual keys the tool reads.
constexpr int vkReturnKey = 13, vkShiftKey = 16, vkZKey = 0x5A, vkF1Key = 0x70, vkF2Key = 0x71;
// Number pad codes, laid out as arrows: 4 left, 6 right, 8 up, 2 down. They differ from the digits
// '1' to '7' of the main keyboard, which choose the type.
constexpr int vkPad2 = 0x62, vkPad4 = 0x64, vkPad6 = 0x66, vkPad8 = 0x68;

// The hot-key commands: copy ones first, each with its type.
struct THotKeyCommand {
    // Compared with the command in ExecuteHotKey and handed to GetShortCutHint, so it is a key and
    // not a caption.
    const char* name;
    bool copy;
    int type;
};
// Each type stands here twice, once for copy and once for move. A type left out would have no hot
// key and would keep the tooltip it got in BuildLayout.
constexpr THotKeyCommand kHotKeyCommands[] = {
    {"CopyNormal", true, mctNormal},     {"CopyTBMirror", true, mctTBMirror},
    {"CopyLRMirror", true, mctLRMirror}, {"CopyRotate180", true, mctRotate180},
    {"MoveNormal", false, mctNormal},    {"MoveTBMirror", false, mctTBMirror},
    {"MoveLRMirror", false, mctLRMirror}, {"MoveRotate180", false, mctRotate180},
    {"CopyRotate", true, mctRotate},     {"MoveRotate", false, mctRotate},
    {"CopyRotateMirror", true, mctRotatingMirror}, {"MoveRotateMirror", false, mctRotatingMirror},
    {"CopyBend", true, mctBend},         {"MoveBend", false, mctBend},
};

// Pop-up item tags 1 to 7 and their types (tags of the types not built here give none).
int TypeOfTag(int tag) {
    // Tags are not type values, and 4 and 5 are easily swapped: 4 is the rotating mirror, 5 the
    // half turn. A tag of 9 gives -1, for which TypeButton returns nullptr, so PaletteMenuCommand
    // leaves the type as it is.
    switch (tag) {
    case 1: return mctNormal;
    case 2: return mctTBMirror;
    case 3: return mctLRMirror;
    case 5: return mctRotate180;
    case 4: return mctRotatingMirror;
    case 6: return mctRotate;
    case 7: return mctBend;
    default: return -1;
    }
}

// Draws a button's icon. The origin is moved to the middle of the 22 x 22 picture and the letter
// is laid out from -11 to 11, so flips and turns keep it centred.
QPixmap TypeGlyph(int type) {
    QPixmap p(22, 22);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QFont f = g.font();
    f.setPixelSize(14);
    f.setBold(true);
    g.setFont(f);
    // An "F" turned as the type turns the selection.
    QTransform t;
    t.translate(11, 11);
    if (FlipsRows(type)) t.scale(1, -1);
    if (FlipsColumns(type)) t.scale(-1, 1);
    if (type == mctRotate) t.rotate(-30);
    // QTransform applies the step added last to the points first: the letter is flipped, then
    // turned by 150 degrees.
    if (type == mctRotatingMirror) t.rotate(150), t.scale(1, -1);
    if (type == mctBend) t.shear(0.4, 0);
    g.setTransform(t);
    g.drawText(QRect(-11, -11, 22, 22), Qt::AlignCenter, QStringLiteral("F"));
    return p;
}

} // namespace

// ---- the design seen by the line iterators ------------------------------------------


// ---- the window ------------------------------------------------------------------------

TMoveCopyForm::TMoveCopyForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("MoveCopyForm"));
    // Both text sections are loaded before BuildLayout, which takes its captions from them.
    LoadLayerSection(texts_, "MoveCopy");
    LoadLayerSection(common_, "Common");
    setWindowTitle(QStringLiteral("Move / Copy"));
    BuildLayout();
    // Needs the type buttons, so it follows BuildLayout; the copy hints match the Copy button
    // checked there.
    MakeMenuHintByShortcut(true);
    MoveCopyForm = this;
}

TMoveCopyForm::~TMoveCopyForm() {
    // A window destroyed while the tool runs still gives the layer and the design window back.
    // When InitForm found no selection, ended_ is already set and there is nothing to undo.
    if (started_ && !ended_) ExitForm();
    if (MoveCopyForm == this) MoveCopyForm = nullptr;
}

// T reads the tool's own section and Common the shared one; both pass a built-in English text as
// the fallback.
QString TMoveCopyForm::T(int index, const char* fallback) const { return SectionText(texts_, index, fallback); }
QString TMoveCopyForm::Common(int index, const char* fallback) const { return SectionText(common_, index, fallback); }

// Runs once, from the constructor. The buttons are connected to `clicked`, which Qt does not emit
// for setChecked, so code that checks a button must also call its handler when it wants the
// effect.
void TMoveCopyForm::BuildLayout() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(3, 3, 3, 3);
    outer->setSpacing(3);
    auto* functions = new QHBoxLayout;
    rzrbCopy = new QRadioButton(Common(63, "Copy"), this);
    rzrbCopy->setObjectName(QStringLiteral("rzrbCopy"));
    rzrbMove = new QRadioButton(Common(64, "Move"), this);
    rzrbMove->setObjectName(QStringLiteral("rzrbMove"));
    rzrbCopy->setChecked(true);
    functions->addWidget(rzrbCopy);
    functions->addWidget(rzrbMove);
    outer->addLayout(functions);
    connect(rzrbCopy, &QRadioButton::clicked, this, [this] { FunctionClick(rzrbCopy); });
    connect(rzrbMove, &QRadioButton::clicked, this, [this] { FunctionClick(rzrbMove); });

    typeGroup_ = new QButtonGroup(this);
    typeGroup_->setExclusive(true);
    auto* types = new QHBoxLayout;
    auto typeButton = [&](const char* name, int type, const QString& hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setIcon(TypeGlyph(type));
        b->setIconSize(QSize(22, 22));
        b->setToolTip(hint);
        // The type is the button's id in the group; TypeClick gets it back with id().
        typeGroup_->addButton(b, type);
        types->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, b] { TypeClick(b); });
        return b;
    };
    rzmtbtNormal = typeButton("rzmtbtNormal", mctNormal, Common(43, "Normal"));
    rzmtbtTBMirror = typeButton("rzmtbtTBMirror", mctTBMirror, Common(66, "Top/Bottom Mirror"));
    rzmtbtLRMirror = typeButton("rzmtbtLRMirror", mctLRMirror, Common(67, "Left/Right Mirror"));
    rzmtbtTBLRMirror = typeButton("rzmtbtTBLRMirror", mctRotate180, Common(65, "Rotate 180"));
    rzmtbtRotate = typeButton("rzmtbtRotate", mctRotate, T(0, "Rotate"));
    rzmtbtRotatingMirror = typeButton("rzmtbtRotatingMirror", mctRotatingMirror, T(3, "Rotating Mirror"));
    rzmtbtBend = typeButton("rzmtbtBend", mctBend, T(1, "Bend"));
    rzmtbtNormal->setChecked(true);
    types->addStretch(1);
    outer->addLayout(types);

    // The lower band of the rotation: the angle entry, the previous angle and Run.
    rzpnRotateBand = new QWidget(this);
    rzpnRotateBand->setObjectName(QStringLiteral("rzpnRotateBand"));
    auto* band = new QHBoxLayout(rzpnRotateBand);
    band->setContentsMargins(0, 0, 0, 0);
    // The angle entry of the rotations and the two bend shapes share the band.
    RotatePanel = new QWidget(rzpnRotateBand);
    RotatePanel->setObjectName(QStringLiteral("RotatePanel"));
    auto* rotateRow = new QHBoxLayout(RotatePanel);
    rotateRow->setContentsMargins(0, 0, 0, 0);
    BendPanel = new QWidget(rzpnRotateBand);
    BendPanel->setObjectName(QStringLiteral("BendPanel"));
    auto* bendRow = new QHBoxLayout(BendPanel);
    bendRow->setContentsMargins(0, 0, 0, 0);
    // A group of its own, exclusive by default: choosing Fan or Tube unchecks the other but leaves
    // the type buttons alone.
    auto* bendGroup = new QButtonGroup(this);
    auto bendButton = [&](const char* name, const char* caption, const char* hint) {
        auto* b = new QToolButton(BendPanel);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(caption));
        b->setToolTip(QLatin1String(hint));
        b->setCheckable(true);
        bendGroup->addButton(b);
        bendRow->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, b] { BendTypeClick(b); });
        return b;
    };
    rzmtbtBendFan = bendButton("rzmtbtBendFan", "Fan", "Fan Shaped");
    rzmtbtBendTube = bendButton("rzmtbtBendTube", "Tub", "Tube Shaped");
    rzmtbtBendFan->setChecked(true);
    bendRow->addStretch(1);
    Label1 = new QLabel(Common(38, "Angle"), RotatePanel);
    rzcbRotate = new QComboBox(RotatePanel);
    rzcbRotate->setObjectName(QStringLiteral("rzcbRotate"));
    rzcbRotate->setEditable(true);
    // Eight entries in steps of 45 degrees, "0.0" to "315.0"; other angles can be typed.
    for (int d = 0; d < 360; d += 45) rzcbRotate->addItem(QString::number(d) + QStringLiteral(".0"));
    rzcbRotate->lineEdit()->setMaxLength(5);
    // Wide enough for the longest angle ("315.0") whatever the band's width.
    rzcbRotate->setMinimumContentsLength(5);
    rzcbRotate->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    rzcbRotate->setCurrentText(QStringLiteral("0.0"));
    sbBeforeDeg = new QToolButton(RotatePanel);
    sbBeforeDeg->setObjectName(QStringLiteral("sbBeforeDeg"));
    sbBeforeDeg->setText(QStringLiteral("<"));
    sbBeforeDeg->setToolTip(T(2, "Before Degree"));
    btnRotateRun = new QPushButton(QStringLiteral("Run"), RotatePanel);
    btnRotateRun->setObjectName(QStringLiteral("btnRotateRun"));
    rzcbRotatePreview = new QCheckBox(rzpnRotateBand);
    rzcbRotatePreview->setObjectName(QStringLiteral("rzcbRotatePreview"));
    rzcbRotatePreview->setChecked(true);
    rzcbRotatePreview->setToolTip(T(4, "Preview when the mouse stops"));
    band->addWidget(rzcbRotatePreview);
    band->addWidget(RotatePanel, 1);
    band->addWidget(BendPanel, 1);
    rotateRow->addWidget(Label1);
    rotateRow->addWidget(rzcbRotate, 1);
    rotateRow->addWidget(sbBeforeDeg);
    rotateRow->addWidget(btnRotateRun);
    // The angle row is the visible one of the two until TypeClick chooses between them by type.
    BendPanel->hide();
    outer->addWidget(rzpnRotateBand);
    rzcbExp = new QCheckBox(T(5, "Expansion"), this);
    rzcbExp->setObjectName(QStringLiteral("rzcbExp"));
    outer->addWidget(rzcbExp);
    connect(rzcbExp, &QCheckBox::clicked, this, [this] { rzcbExpClick(); });
    // The whole band stays hidden until a rotation or the bend is chosen.
    rzpnRotateBand->hide();
    MouseStop = new QTimer(this);
    // Each start() begins the 500 ms again, so the timer fires only once the moves have stopped
    // for that long. It is not single-shot and goes on firing until stopped.
    MouseStop->setInterval(500);
    connect(MouseStop, &QTimer::timeout, this, [this] { MouseStopTimer(); });
    connect(btnRotateRun, &QPushButton::clicked, this, [this] { btnRotateRunClick(); });
    connect(sbBeforeDeg, &QToolButton::clicked, this, [this] { sbBeforeDegClick(); });
    // Connected after "0.0" was set above, so building the window does not run the handler; later
    // changes of the text do, those made by code included.
    connect(rzcbRotate, &QComboBox::editTextChanged, this, [this] { rzcbRotateChange(); });
    connect(rzcbRotate->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        double d = 0;
        // An entry that gives no angle is replaced by the previous one: with beforeDegree at 45
        // the box shows "45" and the turn runs. An angle below 0, or of 360 and more, does not
        // run.
        if (!EntryDegrees(d)) {
            d = beforeDegree;
            rzcbRotate->setCurrentText(QString::number(d));
        }
        if (d >= 0 && d < 360) btnRotateRunClick();
    });

    mpImage = new QLabel(this);
    mpImage->setObjectName(QStringLiteral("mpImage"));
    mpImage->setFixedSize(kPickerWidth, kPickerHeight);
    // QLabel has no signal for a press, so the window watches the label's events in eventFilter.
    mpImage->installEventFilter(this);
    outer->addWidget(mpImage);
    outer->addStretch(1);
    DrawMousePoint(anchor);
}

// Takes the presses on the anchor picture, whichever mouse button made them, and keeps them from
// the label by returning true; other events go the usual way.
bool TMoveCopyForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mpImage && event->type() == QEvent::MouseButtonPress) {
        const auto* e = static_cast<QMouseEvent*>(event);
        mpImageMouseDown(int(e->position().x()), int(e->position().y()));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TMoveCopyForm::closeEvent(QCloseEvent* event) {
    // Closing the window also ends the tool: the exit is requested here, and the clean-up itself
    // stays in ExitForm.
    event->accept();
    PostExitMessage();
}

// Repaints the whole picture for anchor `a`; it does not change the `anchor` field, which callers
// set first.
void TMoveCopyForm::DrawMousePoint(int a) {
    QPixmap p(kPickerWidth, kPickerHeight);
    p.fill(Qt::white);
    QPainter g(&p);
    DrawAnchorMark(g, a, p.size(), 8, 3);  // an 8 x 8 square, 3 in from the corners
    // The painter must let go of the pixmap before the label gets it.
    g.end();
    mpImage->setPixmap(p);
}

void TMoveCopyForm::mpImageMouseDown(int x, int y) {
    // Rotations and the bend take no anchor from the picture; TypeClick hides it for them as well.
    if (status.isRotateType()) return;
    anchor = std::int8_t(AnchorAt(QSize(kPickerWidth, kPickerHeight), x, y, anchor));
    DrawMousePoint(anchor);
}

// The way back from a type to its button. Other values, such as the -1 of TypeOfTag, give nullptr.
QToolButton* TMoveCopyForm::TypeButton(int type) const {
    switch (type) {
    case mctNormal: return rzmtbtNormal;
    case mctTBMirror: return rzmtbtTBMirror;
    case mctLRMirror: return rzmtbtLRMirror;
    case mctRotate180: return rzmtbtTBLRMirror;
    case mctRotate: return rzmtbtRotate;
    case mctRotatingMirror: return rzmtbtRotatingMirror;
    case mctBend: return rzmtbtBend;
    default: return nullptr;
    }
}

// Copy and move share the same type buttons, so their tooltips have to change with the function.
// Without an action manager the tooltips from BuildLayout stay.
void TMoveCopyForm::MakeMenuHintByShortcut(bool copy) {
    if (!TexActionManager) return;
    for (const THotKeyCommand& c : kHotKeyCommands) {
        if (c.copy != copy) continue;
        if (QToolButton* b = TypeButton(c.type))
            b->setToolTip(TexActionManager->GetShortCutHint(QStringLiteral("MoveCopy"), QLatin1String(c.name)));
    }
}

// Changes the status and the hints only: the radio buttons' checks are not touched, and the
// floating image is not rebuilt.
void TMoveCopyForm::FunctionClick(QAbstractButton* sender) {
    if (sender == rzrbCopy) {
        status.setMove(false);
        MakeMenuHintByShortcut(true);
    } else if (sender == rzrbMove) {
        status.setMove(true);
        MakeMenuHintByShortcut(false);
    }
}

// Order matters here. A stamped rotation is taken back under the old type, then the frame and the
// pending preview go, then the new type is set and its panels and image follow. The expansion step
// is set last, because it comes before shaping or placing whatever the type is.
void TMoveCopyForm::TypeClick(QAbstractButton* sender) {
    LOG_SCOPE("");
    const int type = typeGroup_->id(sender);
    // id() answers -1 for a button outside the group; a value out of range is dropped before any
    // state changes.
    if (type < mctNormal || type > mctRotatingMirror) return;
    if (rotationApplied) {
        // The layer and the selection come back before the type changes.
        status.cancelMCStep(kStepShape);
        BackToBeforeRotate();
        // Fixing the expansion cleared this flag in the status; with the stamp gone, the box
        // decides it again.
        status.setExpansion(rzcbExp->isChecked());
    }
    TMainImageForm* w = Window();
    if (w) w->ClearFeedback(true);
    frameShown = false;
    // A tick still waiting from the old type would otherwise bring up its preview under the new
    // one.
    MouseStop->stop();
    previewReady = false;
    rzpnRotateBand->hide();
    status.setType(type);
    const bool rotation = status.isRotateType();
    // Puts the bend's centre back in the middle of srcWindow and forgets the last drag.
    if (type == mctBend) ResetBend();
    if (rotation) {
        // The shape is chosen first: the pointer turns (or bends) the frame, a press or Run applies it.
        status.setMCStep(kStepShape);
        RotatePanel->setVisible(type != mctBend);
        BendPanel->setVisible(type == mctBend);
        rzpnRotateBand->show();
        // While the shape is being chosen only its frame is drawn, so the floating image is
        // hidden.
        if (w && w->iMainImage) w->iMainImage->SetSubVisible(false);
        // With the box checked the rectangle has to be fixed before an angle makes sense;
        // MoveCopyMouseDown switches the controls on again after the expansion click.
        EnableAngleControls(!rzcbExp->isChecked());
    }
    mpImage->setVisible(!rotation);
    // A plain image built for the normal or a rotation type is kept; a mirrored one is rebuilt.
    const bool keep = status.getImgState() == 1 && status.isPlainImage() && !status.isMirrorType();
    // Before InitForm has run there is no floating image to rebuild. After the rebuild a shaping
    // type has its step set again, whatever the rebuild left, while a plain or mirror type shows
    // its new image at the last pointer position, if there is one.
    if (!keep && started_) {
        RebuildPlainImage();
        if (rotation) status.setMCStep(kStepShape);
        else if (lastX >= 0 && lastY >= 0) MoveCopyMouseMove(lastX, lastY);
    }
    if (rzcbExp->isChecked()) {
        // The expansion comes first: its click, then the shape or the placing.
        status.setExpansion(true);
        status.setMCStep(kStepExpansion);
        expansionArmed = true;
    }
    // The result is 1 for Normal when the expansion is armed, no type was pressed before or Normal
    // was the last one, as long as the keys have not just placed; it is also 1 for any button
    // pressed twice running while the expansion is not armed. The first press of a mirror in a new
    // window gives 0, a second press of it 1.
    keyStepCount = (sender == rzmtbtNormal &&
                    (expansionArmed || lastTypeButton == nullptr || lastTypeButton == sender) && !keyPlaced) ||
                           (!expansionArmed && lastTypeButton == sender)
                       ? 1
                       : 0;
    crossShown = false;
    // Updated after the count above, which still needs the previous button and the old keyPlaced.
    lastTypeButton = sender;
    keyPlaced = false;
}

// The entry's parent in the menu layout chooses copy or move, and the tag chooses the type. An
// unknown entry, or one without a parent, changes nothing.
void TMoveCopyForm::PaletteMenuCommand(const QString& entry, int tag) {
    const TPaletteMenuEntry* item = nullptr;
    for (const TPaletteMenuEntry& e : PaletteMenuLayout())
        if (entry == QLatin1String(e.name)) item = &e;
    if (!item || !item->parent) return;
    const QString parent = QLatin1String(item->parent);
    if (parent == QLatin1String("Copy1")) FunctionClick(rzrbCopy);
    else if (parent == QLatin1String("Move1")) FunctionClick(rzrbMove);
    else return;
    const int type = TypeOfTag(tag);
    if (QToolButton* b = TypeButton(type)) {
        // TypeClick reads the type from the button's id and not from its check, so the check may
        // follow.
        TypeClick(b);
        b->setChecked(true);
    }
}

// Changes only what differs: "MoveNormal" pressed during a normal copy switches the function and
// leaves the type alone. Repeating the current command therefore does not restart a shape in
// progress.
void TMoveCopyForm::ExecuteHotKey(const QString& command) {
    for (const THotKeyCommand& c : kHotKeyCommands) {
        if (command != QLatin1String(c.name)) continue;
        QRadioButton* function = c.copy ? rzrbCopy : rzrbMove;
        if (!function->isChecked()) {
            function->setChecked(true);
            FunctionClick(function);
        }
        QToolButton* b = TypeButton(c.type);
        if (b && !b->isChecked()) {
            TypeClick(b);
            b->setChecked(true);
        }
        return;
    }
}

// ---- settings ---------------------------------------------------------------------------

namespace {
// Empty when there is no settings folder; reading and writing are then both skipped.
QString MoveCopyIniPath() {
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("MoveCopy.ini"));
}
} // namespace

// Called by InitForm before the first floating image is set up, so status and buttons are set
// directly instead of through TypeClick, which would rebuild.
void TMoveCopyForm::ReadIni() {
    const QString path = MoveCopyIniPath();
    if (path.isEmpty()) return;
    const TMoveCopySettings s = TMoveCopySettings::Read(path);
    status.setMove(s.Move);
    (s.Move ? rzrbMove : rzrbCopy)->setChecked(true);
    // A negative type leaves the present one standing.
    if (s.Type >= 0) {
        status.setType(s.Type);
        TypeButton(s.Type)->setChecked(true);
    }
    beforeDegree = float(s.BeforeDegrees);
}

void TMoveCopyForm::WriteIni() {
    const QString path = MoveCopyIniPath();
    if (path.isEmpty()) return;
    TMoveCopySettings s;
    s.Move = status.isMove();
    // Only a mirror type is remembered; for a rotation, the bend or the normal type 0 is written.
    s.Type = status.isMirrorType() ? status.getType() : 0;
    // Fractions are cut off: 37.8 is written as 37.
    s.BeforeDegrees = int(beforeDegree);
    s.Write(path);
}

// ---- start and end ------------------------------------------------------------------------

void TMoveCopyForm::InitRange() {
    TMainImageForm* w = Window();
    if (!w || !w->WorkArea) return;
    const platform::TRegionRect b = w->WorkArea->Bounds;
    srcWindow.SetRect(b.left, b.top, b.right, b.bottom);
    // A fresh window, so nothing of an earlier placement stays in it. srcWindow is what gets
    // lifted and placeWindow what gets placed; they start equal and part when the image is bent.
    placeWindow = MCWindow();
    placeWindow.SetRect(b.left, b.top, b.right, b.bottom);
    if (w->iMainImage) w->iMainImage->SubRect = TRect{b.left, b.top, b.right, b.bottom};
    // The bounds end one past the last pixel, while QRect names the last pixel itself: left 10 and
    // right 30 are stored as 10 to 29. rzcbExpClick adds the 1 again when it returns to this
    // rectangle.
    workAreaRect = QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
}

void TMoveCopyForm::InitForm() {
    LOG_SCOPE("");
    TWaitCursor wait;
    // Set before the checks below, so an early return must also set ended_, or ExitForm would undo
    // what was never done.
    started_ = true;
    TMainImageForm* w = ActiveDesignWindow();
    design_.SetWindow(w);
    crossShown = keyMode = keyPlaced = placeOnRelease = false;
    keyStepCount = keyDX = keyDY = 0;
    // Nothing selected, nothing to lift: the tool ends at once.
    if (!w || !w->iMainImage || !w->WorkArea || !w->WorkArea->HasSelection()) {
        // Ended before it began: the settings it never read are not written either.
        ended_ = true;
        PostExitMessage();
        return;
    }
    // Switched off again in ExitForm, as is the background set up below.
    w->iMainImage->SetSubEnabled(true);
    // The input handlers return while floatImage_ is null; from here on they act.
    floatImage_ = std::make_unique<TUnionBitmap>();
    floatMask_ = std::make_unique<TUnionBitmap>();
    InitRange();
    // Only an 8-bit design needs its colour table; the 256 entries are handed to the rotation
    // backup later.
    if (w->BitsPerPixel() == 8 && w->Palette) w->Palette->GetRGBQuads(paletteQuads_.data(), 256);
    // The status is cleared before ReadIni puts the saved function and type into it, and both are
    // in force when SetMoveCopyImage runs.
    status.setExpansion(false);
    status.setImgState(0);
    status.setMCStep(0);
    w->iMainImage->InitBackGround(BACK_MOVECOPY);
    ReadIni();
    SetMoveCopyImage(false);
    // The starting point for the comparison in MoveCopyMouseMove; without it the first move could
    // be taken for a change of settings.
    shownSettings_ = {w->Protect, w->MaskMode, FloatingDisplayMode()};
    DrawMousePoint(anchor);
}

// Safe to call again: once ended, or before a start, it returns true and does nothing.
bool TMoveCopyForm::ExitForm() {
    LOG_SCOPE("");
    if (ended_ || !started_) return true;
    ended_ = true;
    MouseStop->stop();
    // The layer and the selection come back first, since this reads the backup that the next line
    // frees.
    BackToBeforeRotate();
    rotateBackup_.reset();
    if (!keepSettings) WriteIni();
    TMainImageForm* w = Window();
    if (w && frameShown) w->ClearFeedback(false);
    frameShown = false;
    if (w && w->iMainImage) {
        w->iMainImage->ExitBackGround(BACK_MOVECOPY);
        w->iMainImage->setSubPaintType(sptNormal);
        w->iMainImage->SetSubVisible(false);
        w->iMainImage->SetSubEnabled(false);
        w->iMainImage->Repaint();
    }
    floatImage_.reset();
    floatMask_.reset();
    // The source window drops its bitmap pointers together with the floating bitmaps.
    srcWindow.image = srcWindow.mask = nullptr;
    return true;
}

// ---- input ----------------------------------------------------------------------------------

bool TMoveCopyForm::MouseDown(const TToolMouse& mouse) {
    // Other buttons are left alone. A press with a rotation, the bend or the expansion acts at
    // once, while a plain or mirror type only brings the image to the pointer and waits for the
    // release.
    if (mouse.button != mbLeftButton) return false;
    // The plain and mirror types place at the release (a click places where it is).
    if (!status.isExpansion() && !status.isRotateType() && floatImage_) {
        placeOnRelease = true;
        MoveCopyMouseMove(mouse.x, mouse.y);
        return false;
    }
    MoveCopyMouseDown(mouse.x, mouse.y);
    return false;
}

// Places only when a press of this tool came before it. A press at (10, 10) released at (40, 25)
// places for the second point.
bool TMoveCopyForm::MouseUp(const TToolMouse& mouse) {
    if (mouse.button != mbLeftButton || !placeOnRelease) return false;
    placeOnRelease = false;
    // Brings the preview and the last pointer position to the release point before placing there.
    MoveCopyMouseMove(mouse.x, mouse.y);
    MoveCopyMouseDown(mouse.x, mouse.y);
    return false;
}

bool TMoveCopyForm::MouseMove(const TToolMouse& mouse) {
    // Shift is read with each move, so pressing or letting go of it shows in the stretched
    // rectangle at the next one.
    SetSquareExp(mouse.shift.testFlag(Qt::ShiftModifier));
    MoveCopyMouseMove(mouse.x, mouse.y);
    return false;
}

void TMoveCopyForm::KeyDown(int& key, Qt::KeyboardModifiers shift) { iMainImageKeyDown(key, shift); }
void TMoveCopyForm::KeyUp(int& key, Qt::KeyboardModifiers shift) { iMainImageKeyUp(key, shift); }

// Takes the raw pointer position, from the mouse or from Enter. The expansion is handled first and
// returns, because ExpansionClick wants that raw point and not the image's corner.
void TMoveCopyForm::MoveCopyMouseDown(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !floatImage_) return;
    if (status.isExpansion()) {
        // Nothing is placed while the expansion is on; its click fixes the rectangle.
        if (status.getMCStep() & kStepExpansion) ExpansionClick(x, y);
        EnableAngleControls(true);
        return;
    }
    TWaitCursor wait;
    TUnionBitmap* b = w->Bitmap();
    // Changes x and y in place: from here on they are the floating image's corner, worked out from
    // the anchor and the image's size.
    FloatingCorner(x, y, anchor, status.isRotateType(), placeWindow.width, placeWindow.height, b->Width, b->Height);
    if (status.getType() == mctRotate || status.getType() == mctRotatingMirror) {
        RotateMouseDown(x, y);
    } else if (status.getType() == mctBend) {
        BendMouseDown(x, y);
    } else {
        // The same corner and grid steps as in MoveCopyMouseMove, so the image lands where the
        // preview stood.
        SnapCorner(x, y);
        const bool placed = SymmetryMouseDown(x, y);
        if (placed && status.isMove() && w->WorkArea && w->WorkArea->HasSelection()) {
            // The moved selection is the source of the next placement.
            const platform::TRegionRect r = w->WorkArea->Bounds;
            srcWindow.SetRect(r.left, r.top, r.right, r.bottom);
            // Button and type are set together without TypeClick, so no rebuild starts from here.
            rzmtbtNormal->setChecked(true);
            status.setType(mctNormal);
        }
    }
    // Restores only while a stretched copy is stamped into the layer; otherwise this amounts to a
    // refresh.
    BackToBeforeRotate();
}

// Shows what a press at this point would do, taking the same branches as MoveCopyMouseDown.
void TMoveCopyForm::MoveCopyMouseMove(int x, int y) {
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !floatImage_) return;
    // Kept before FloatingCorner changes x and y. The key handler takes -1, -1 to mean that the
    // pointer has not been over the design.
    lastX = x, lastY = y;
    lastScreenPos = QCursor::pos();
    // The pointer has taken over, so the keyboard's line goes.
    if (crossShown) HideKeyCross();
    // The protect and mask buttons and the display mode change what is shown.
    const TShownSettings now{w->Protect, w->MaskMode, FloatingDisplayMode()};
    if (now != shownSettings_) {
        shownSettings_ = now;
        SuperChange();
    }
    if (status.isExpansion()) {
        if (status.getMCStep() & kStepExpansion) MakeExpNMImage(x, y);
        return;
    }
    // The expansion preview leaves the view in stretch mode; the image is now painted at its own
    // size again.
    w->iMainImage->setSubPaintType(sptNormal);
    TUnionBitmap* b = w->Bitmap();
    FloatingCorner(x, y, anchor, status.isRotateType(), placeWindow.width, placeWindow.height, b->Width, b->Height);
    if (status.isRotateType()) {
        // The turned (bent) preview follows 500 ms after the last move.
        MouseStop->start();
        // The shape follows the pointer itself, not the corner. The bend is given both: the corner
        // for placing and the pointer for bending.
        shapePointer = QPoint(lastX, lastY);
        if (status.getType() == mctBend) BendMouseMove(x, y, lastX, lastY);
        else RotateMouseMove(x, y);
    } else {
        SnapCorner(x, y);
        SymmetryMouseMove(x, y);
    }
}

// Handles the tool's switches first, then works out the anchor, then either moves and places the
// image by keys or steers the mouse pointer, depending on whether the pointer has been over the
// design.
void TMoveCopyForm::iMainImageKeyDown(int& key, Qt::KeyboardModifiers shift) {
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !floatImage_) return;
    // Held until iMainImageKeyUp sees the same key.
    if (key == vkZKey) axisLock = true;
    if (key == vkShiftKey && (shift & Qt::ControlModifier)) {
        // setChecked emits no click, so the handler is called by hand.
        rzcbExp->setChecked(!rzcbExp->isChecked());
        rzcbExpClick();
    } else if (key == vkF1Key && !rzrbCopy->isChecked()) {
        rzrbCopy->setChecked(true);
        FunctionClick(rzrbCopy);
    } else if (key == vkF2Key && !rzrbMove->isChecked()) {
        rzrbMove->setChecked(true);
        FunctionClick(rzrbMove);
    } else if (key >= '1' && key <= '7' && !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        // Digits: 1 normal, 2 left/right, 3 top/bottom, 4 both, 5 rotate, 6 rotating mirror, 7 bend.
        static constexpr int kDigitTypes[7] = {mctNormal, mctLRMirror,       mctTBMirror, mctRotate180,
                                               mctRotate, mctRotatingMirror, mctBend};
        // The digit's distance from '1' is the index: '5' gives 4, the rotation.
        QToolButton* b = TypeButton(kDigitTypes[key - '1']);
        if (!b->isChecked()) {
            TypeClick(b);
            b->setChecked(true);
        }
    }
    // The anchor point of the selection, kept on the design.
    const TUnionBitmap* bitmap = w->Bitmap();
    const platform::TRegionRect r = w->WorkArea ? w->WorkArea->Bounds : platform::TRegionRect{};
    int ax = r.left, ay = r.top;
    // Anchor 2 is the top right corner, 3 the bottom left, 4 the bottom right and 5 the centre;
    // any other value keeps the top left.
    switch (anchor) {
    case 2: ax = r.right; break;
    case 3: ay = r.bottom; break;
    case 4: ax = r.right, ay = r.bottom; break;
    case 5:
        // An odd size is rounded up: from 10 to 15 the half is 2 and the remainder 1, which gives
        // 13.
        ax = r.left + (r.right - r.left) / 2 + (r.right - r.left) % 2;
        ay = r.top + (r.bottom - r.top) / 2 + (r.bottom - r.top) % 2;
        break;
    default: break;
    }
    // On a design 100 wide with an image 30 wide, an anchor at 85 becomes 70. The inner max keeps
    // the upper bound from falling below 0 when the image is larger than the design, since
    // std::clamp requires ordered bounds.
    anchorX = std::clamp(ax, 0, std::max(0, bitmap->Width - placeWindow.width));
    anchorY = std::clamp(ay, 0, std::max(0, bitmap->Height - placeWindow.height));
    if (lastX == -1 && lastY == -1) {
        // The pointer has not been over the design: the keys place.
        if (!expansionArmed) keyMode = true;
        // The steps add up relative to the anchor: with the anchor at 20, three presses of pad 6
        // put the image's point at 23.
        if (key == vkPad4) --keyDX;
        else if (key == vkPad6) ++keyDX;
        else if (key == vkPad8) --keyDY;
        else if (key == vkPad2) ++keyDY;
        else if (key == vkReturnKey) {
            keyX = anchorX + keyDX, keyY = anchorY + keyDY;
            // Cleared before placing, so the next steps count from the anchor again, which each
            // key press works out anew from the selection.
            keyDX = keyDY = 0;
            MoveCopyKeyDown(keyX, keyY);
            // TypeClick reads this when it sets keyStepCount, then clears it.
            keyPlaced = true;
        }
        keyX = anchorX + keyDX, keyY = anchorY + keyDY;
        // The shaping types take their shape from the pointer: the keys only count.
        if (key != vkReturnKey && !status.isRotateType()) MoveCopyKeyMove(keyX, keyY);
        return;
    }
    // Otherwise the keys steer the pointer, and Enter places where it is.
    QPoint p = QCursor::pos();
    // With Ctrl held, pad 4 takes the cursor back to where it was at the last move over the design
    // instead of one pixel to the left.
    if (key == vkPad4 && (shift & Qt::ControlModifier)) p = lastScreenPos;
    else if (key == vkPad4) p.rx() -= 1;
    else if (key == vkPad6) p.rx() += 1;
    else if (key == vkPad8) p.ry() -= 1;
    else if (key == vkPad2) p.ry() += 1;
    else if (key == vkReturnKey) MoveCopyMouseDown(lastX, lastY);
    // Moving the cursor brings a mouse move of its own, through which the image follows; an
    // unchanged position sends none.
    if (p != QCursor::pos()) QCursor::setPos(p);
}

// Changes x and y in place, and only while the window's grid snap is on and the full view, which
// knows the grid, exists.
void TMoveCopyForm::SnapCorner(int& x, int& y) {
    TMainImageForm* w = Window();
    if (!w || !w->SnapGridDown() || !FullViewForm) return;
    SnapFloatingCorner(x, y, placeWindow.width, placeWindow.height,
                       [](QPoint p) { return FullViewForm->SnapToGrid(p.x(), p.y()); });
}

void TMoveCopyForm::iMainImageKeyUp(int& key, Qt::KeyboardModifiers) {
    if (key == vkZKey && axisLock) axisLock = false;
}

void TMoveCopyForm::MoveCopyKeyMove(int x, int y) {
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap()) return;
    // Stored before MoveFloatingByKey, which takes the shape's pointer from keyX and keyY.
    keyX = x, keyY = y;
    MoveFloatingByKey(x, y);
    // The line through the keyboard point, while the design window shows its
    // cross line (the shaping types draw their frames instead). It is drawn
    // with every paint of the design until the next key or the pointer moves
    // it, so no repaint leaves a line behind.
    if (w->iMainImage->CrossLine && !status.isRotateType()) {
        ShowKeyCross(x, y);
        ++keyStepCount;
    } else {
        keyStepCount = 1;
        if (crossShown) HideKeyCross();
    }
    crossX = x, crossY = y;
}

void TMoveCopyForm::ShowKeyCross(int x, int y) {
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap()) return;
    // Across the whole design, and as far again beyond it as the view may show.
    const int W = w->Bitmap()->Width, H = w->Bitmap()->Height;
    // For a design 100 high the vertical line runs from -100 to 200.
    w->SetFeedbackLines(QPoint(x, -H), QPoint(x, 2 * H), 2);
    w->SetFeedbackLines(QPoint(-W, y), QPoint(2 * W, y), 2);
    w->iMainImage->Repaint();
    crossShown = true;
}

void TMoveCopyForm::HideKeyCross() {
    // Cleared even without a window, so the flag does not outlive the line.
    crossShown = false;
    if (TMainImageForm* w = Window()) w->ClearFeedback(true);
}

// The keyboard's counterpart of MoveCopyMouseMove. It leaves lastX and lastY alone, so the keys go
// on placing instead of steering the pointer. MoveCopyKeyMove has already checked the window and
// its bitmap.
void TMoveCopyForm::MoveFloatingByKey(int x, int y) {
    TMainImageForm* w = Window();
    if (status.isExpansion()) {
        if (status.getMCStep() & kStepExpansion) MakeExpNMImage(x, y);
        return;
    }
    w->iMainImage->setSubPaintType(sptNormal);
    w->iMainImage->SetCrossPos(QPoint(x, y));
    TUnionBitmap* b = w->Bitmap();
    FloatingCorner(x, y, anchor, status.isRotateType(), placeWindow.width, placeWindow.height, b->Width, b->Height);
    if (status.isRotateType()) MouseStop->start();
    shapePointer = QPoint(keyX, keyY);
    if (status.getType() == mctBend) BendMouseMove(x, y, keyX, keyY);
    else if (status.isRotateType()) RotateMouseMove(x, y);
    else {
        SnapCorner(x, y);
        SymmetryMouseMove(x, y);
    }
}

void TMoveCopyForm::MoveCopyKeyDown(int x, int y) {
    // With the expansion armed, this Enter stands for the click that fixes the rectangle and only
    // disarms it; the next Enter then clears the line and the step count and places.
    if (!expansionArmed) {
        keyStepCount = 0;
        if (crossShown) HideKeyCross();
    } else {
        expansionArmed = false;
    }
    MoveCopyMouseDown(x, y);
}

// ---- descriptor -------------------------------------------------------------------------------

TToolDescriptor MoveCopyTool() {
    TToolDescriptor tool;
    tool.number = toolMoveCopy;
    tool.name = "MoveCopy";
    tool.button = "sbMoveCopy";
    tool.windowClass = "TMoveCopyForm";
    tool.shownFlag = sfMoveCopy;
    // The category under which MakeMenuHintByShortcut also asks for the type buttons' shortcuts.
    tool.hotKeyCategory = "MoveCopy";
    tool.hotKeyName = "MoveCopy";
    // No window exists until this is called; the new one then enters itself in MoveCopyForm.
    tool.maker = [] { return std::make_unique<TMoveCopyForm>(); };
    return tool;
}
