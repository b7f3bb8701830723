/*
 * Resizes the selected part of the design, pulls its corners to new places or leans it into a
 * perspective. InitForm copies the selection's pixels and mask into WindowImage and WindowMask,
 * and the RECT previews and runs work from these copies, so they have to be made again whenever
 * the selection changes. Mode decides what mouse, keys and number fields do, while WindowRect
 * holds the selection's box and TargetRect, NewWidth and NewHeight the result aimed at. In RECT a
 * drag or a typed size is first shown in the view's sub image and written to the design by
 * rect_repro, which then re-arms itself on the new selection. PULL and PERSP write once through
 * RunReproUndoable, clear the selection and ask the tool to leave.
 */
#include "tools/transform/ReproForm.h"
#include "foundation/KeyFocus.h"

#include "colour/core/Palette.h"
#include "foundation/NumEdit.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanBitmap.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/ScreenCursors.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/transform/TransformWriter.h"
#include "tools/transform/core/KeystoneMapping.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>

namespace repro_form {

// The codes KeyDown and KeyUp compare with the design's keys. The number fields of the window
// report Qt::Key values instead, so the two kinds must not be mixed.
constexpr int kReproEnterKey = 13, kReproControlKey = 17;

QToolButton* FunctionButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(true);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
}

QPushButton* RunButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// Gives the RECT and PERSP fields the same behaviour: fractions with two decimals, and a field
// that may be left blank, with 1.0 set as its blank value.
TNumEdit* SizeEdit(QWidget* parent, const char* name, int characters) {
    auto* e = new TNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetIntegerOnly(false);
    e->SetDecimals(2);
    e->SetAllowBlank(true);
    e->SetBlankValue(1.0);
    e->SetAlignment(Qt::AlignRight);
    e->SetWidthInCharacters(characters);
    return e;
}

// A panel of the window laid out by a grid of its own.
QGridLayout* PanelGrid(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(4);
    return grid;
}

// A press on an axis button with Shift, Ctrl or Alt held runs the axis
// change instead of opening the button's menu.
class TAxisPress : public QObject {
public:
    // The parent owns the filter, so a filter made with its button as parent lives exactly as long
    // as the button it watches.
    TAxisPress(QObject* parent, std::function<void()> change) : QObject(parent), change_(std::move(change)) {}

protected:
    // Returning true swallows the press, which keeps the button from opening its InstantPopup
    // menu. Qt sends a double click in place of the second of two quick presses, so both event
    // types have to be caught or a fast second press would open the menu.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() != Qt::LeftButton ||
            !(press->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            return QObject::eventFilter(watched, event);
        change_();
        return true;
    }

private:
    std::function<void()> change_;
};

// The arrows of the axis buttons: 0 up, 2 down, 4 left, 6 right for the
// axis in use; the odd ones the same arrows for the other axis.
QString ArrowGlyph(int image) {
    // Solid and dashed arrows alternate, so an even index plus 1 is the same direction for the
    // axis not in use: 4 is the solid left arrow, 5 the dashed one.
    static const char* const arrows[] = {"\u2191", "\u21E1", "\u2193", "\u21E3", "\u2190", "\u21E0", "\u2192", "\u21E2"};
    return QString::fromUtf8(arrows[std::clamp(image, 0, 7)]);
}

// Colour table of the sub image's 8-bit mask: 0 black (the picture shows), the rest white.
const platform::RGBQUAD* MaskTable() {
    // Static storage starts as zeros, which makes entry 0 black without being written; the loop
    // therefore begins at 1.
    static platform::RGBQUAD table[256];
    // The initialiser of a static local runs once, so the table is filled on the first call and
    // each later call returns the same pointer. Callers do not own it.
    static const bool made = [] {
        for (int i = 1; i < 256; ++i) table[i] = platform::RGBQUAD{255, 255, 255, 0};
        return true;
    }();
    (void)made;
    return table;
}

} // namespace repro_form
using namespace repro_form;

// Wraps a PULL or PERSP run into one undo step. The box is saved before run may write anything;
// when run fails, the step just saved is undone, so a half written picture goes back to what it
// was. EditDone is reached only after a successful run. False means the design is unchanged, and
// the error has already been shown.
bool RunReproUndoable(TMainImageForm& w, const TReproLayer& layer, const TReproRect& window, const char* function,
                      const std::function<bool(const TReproLayer&)>& run) {
    if (!w.UndoSave(UNDO_ALL, TBox{window.left, window.top, window.right, window.bottom})) {
        ShowTransformError(function, __LINE__);
        return false;
    }
    if (!run(layer)) {
        w.Undo->Undo(true);
        TMainImageForm::RefreshImage();
        ShowTransformError(function, __LINE__);
        return false;
    }
    w.EditDone(false);
    TMainImageForm::RefreshImage();
    return true;
}

// The order matters: both text sections must be loaded before BuildLayout asks T and C for
// captions, and the shortcut hints need the axis buttons that BuildLayout makes.
TReproForm::TReproForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ReproForm"));
    LoadLayerSection(texts_, "Repro");
    LoadLayerSection(common_, "Common");
    setWindowTitle(T(13, "Reproportion"));
    BuildLayout();
    MakeMenuHintByShortcut();
}

// A form destroyed while its tool is still running must take its lines, paint hook and sub image
// off the design window first. ExitForm clears started_, so after a regular exit nothing is done
// twice.
TReproForm::~TReproForm() {
    if (started_) ExitForm();
}

// T looks in the tool's own text section and C in the one loaded as Common; the same index means
// different texts in the two, so the letter matters as much as the number.
QString TReproForm::T(int index, const char* fallback) const { return SectionText(texts_, index, fallback); }
QString TReproForm::C(int index, const char* fallback) const { return SectionText(common_, index, fallback); }

void TReproForm::BuildLayout() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The window takes the height of the function's panel shown.
    column->setSizeConstraint(QLayout::SetFixedSize);
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("RzPanel1"));
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(3, 2, 3, 2);
    stripRow->setSpacing(3);
    rzbtRect = FunctionButton(strip, "rzbtRect", C(45, "RECT"));
    rzbtPull = FunctionButton(strip, "rzbtPull", T(0, "PULL"));
    rzbtPersp = FunctionButton(strip, "rzbtPersp", T(11, "PERSP"));
    // The short captions of the strip, said in words.
    rzbtRect->setToolTip(T(17, "Resizes the selection to typed or dragged sizes"));
    rzbtPull->setToolTip(T(18, "Pulls one corner of the selection to a new place"));
    rzbtPersp->setToolTip(T(19, "Leans the selection into a perspective"));
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (QToolButton* b : {rzbtRect, rzbtPull, rzbtPersp}) {
        stripRow->addWidget(b);
        group->addButton(b);
        // clicked is sent for the user's click but not for setChecked. Code that switches the
        // function must therefore call FunctionClick itself, as InitForm and ExecuteHotKey do.
        connect(b, &QToolButton::clicked, this, [this, b] { FunctionClick(b); });
    }
    rzbtRect->setChecked(true);
    column->addWidget(strip);
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("RzSeparator1"));
    separator->setFrameShape(QFrame::HLine);
    column->addWidget(separator);

    // RECT: the sizes in a unit, Init, Link and ENTER.
    rzplRect = new QWidget(this);
    rzplRect->setObjectName(QStringLiteral("rzplRect"));
    QGridLayout* rect = PanelGrid(rzplRect);
    nedXSize = SizeEdit(rzplRect, "nedXSize", 7);
    nedYSize = SizeEdit(rzplRect, "nedYSize", 7);
    lbXSize = new QLabel(QStringLiteral("100"), rzplRect);
    lbXSize->setObjectName(QStringLiteral("lbXSize"));
    lbYSize = new QLabel(QStringLiteral("100"), rzplRect);
    lbYSize->setObjectName(QStringLiteral("lbYSize"));
    // The sizes the selection has now: room for a five-digit size.
    for (QLabel* size : {lbXSize, lbYSize})
        size->setMinimumWidth(size->fontMetrics().horizontalAdvance(QStringLiteral("00000.00")));
    rzcbUnit = new QComboBox(rzplRect);
    rzcbUnit->setObjectName(QStringLiteral("rzcbUnit"));
    // The index of the entry is used directly as the unit (ruPercent, ruDot and so on) by
    // ShowSizes and the size conversions, so the order here has to stay in step with those values.
    rzcbUnit->addItems({QStringLiteral("%"), QStringLiteral("cm"), QStringLiteral("inch"), QStringLiteral("dot")});
    rzmtInit = new QToolButton(rzplRect);
    rzmtInit->setObjectName(QStringLiteral("rzmtInit"));
    rzmtInit->setText(QStringLiteral("Init"));
    rzmtInit->setToolTip(T(9, "Back to the selection's own size"));
    rzmtLink = new QToolButton(rzplRect);
    rzmtLink->setObjectName(QStringLiteral("rzmtLink"));
    rzmtLink->setText(QStringLiteral("\u221E"));
    rzmtLink->setCheckable(true);
    rzmtLink->setToolTip(T(12, "Keep the proportions"));
    auto* initAndLink = new QHBoxLayout;
    initAndLink->setSpacing(2);
    initAndLink->addWidget(rzmtInit);
    initAndLink->addWidget(rzmtLink);
    rect->addWidget(new QLabel(QStringLiteral("X :"), rzplRect), 0, 0);
    rect->addWidget(nedXSize, 0, 1);
    rect->addWidget(lbXSize, 0, 2);
    rect->addWidget(rzcbUnit, 0, 3);
    rect->addWidget(new QLabel(QStringLiteral("Y :"), rzplRect), 1, 0);
    rect->addWidget(nedYSize, 1, 1);
    rect->addWidget(lbYSize, 1, 2);
    rect->addLayout(initAndLink, 1, 3);
    rzbtnRectRun = RunButton(rzplRect, "rzbtnRectRun", T(14, "ENTER"));
    rect->addWidget(rzbtnRectRun, 2, 0, 1, 4);
    column->addWidget(rzplRect);

    // PULL: the corners are dragged on the design.
    rzplPull = new QWidget(this);
    rzplPull->setObjectName(QStringLiteral("rzplPull"));
    rzbtnPullRun = RunButton(rzplPull, "rzbtnPullRun", T(14, "ENTER"));
    PanelGrid(rzplPull)->addWidget(rzbtnPullRun, 0, 0);
    column->addWidget(rzplPull);

    // PERSP: the axis and its direction, the angle and the distance.
    rzplPersp = new QWidget(this);
    rzplPersp->setObjectName(QStringLiteral("rzplPersp"));
    QGridLayout* persp = PanelGrid(rzplPersp);
    column->addWidget(rzplPersp);
    PopupXaxis = new QMenu(this);
    PopupXaxis->setObjectName(QStringLiteral("PopupXaxis"));
    PopupYaxis = new QMenu(this);
    PopupYaxis->setObjectName(QStringLiteral("PopupYaxis"));
    // tag and x are captured by value because the handler runs long after this call has returned.
    // The tag is 0 or 1 and ends up as the direction of the chosen axis.
    auto item = [this](QMenu* menu, const char* name, const QString& text, int tag, bool x) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, tag, x] { x ? PopupXClick(tag) : PopupYClick(tag); });
    };
    item(PopupXaxis, "miUp", C(53, "Up"), 0, true);
    item(PopupXaxis, "miDown", C(54, "Down"), 1, true);
    item(PopupYaxis, "miLeft", C(51, "Left"), 0, false);
    item(PopupYaxis, "miRight", C(52, "Right"), 1, false);
    auto axisButton = [this](const char* name, QMenu* menu) {
        auto* b = new QToolButton(rzplPersp);
        b->setObjectName(QLatin1String(name));
        // The direction menu is the button's own drop-down, opened by a plain
        // press (no arrow shown); a press with Shift, Ctrl or Alt takes the
        // axis at once (TAxisPress).
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
        // The filter is a child of the button and calls ChangeAxis with that same button, which is
        // how ChangeAxis knows whether X or Y was pressed.
        b->installEventFilter(new TAxisPress(b, [this, b] { ChangeAxis(b); }));
        return b;
    };
    rzmtXaxis = axisButton("rzmtXaxis", PopupXaxis);
    rzmtYaxis = axisButton("rzmtYaxis", PopupYaxis);
    auto* angleMark = new QLabel(QStringLiteral("\u2220"), rzplPersp);
    angleMark->setObjectName(QStringLiteral("ImgAngle"));
    angleMark->setToolTip(T(5, "Angle"));
    edAngle = SizeEdit(rzplPersp, "edAngle", 5);
    auto* distanceMark = new QLabel(QStringLiteral("\u2194"), rzplPersp);
    distanceMark->setObjectName(QStringLiteral("ImgDistance"));
    distanceMark->setToolTip(T(6, "Distance"));
    edRatio = SizeEdit(rzplPersp, "edRatio", 6);
    rzbtnPerspRun = RunButton(rzplPersp, "rzbtnPerspRun", T(14, "ENTER"));
    // RECT is the function shown until one is chosen.
    rzplPull->hide();
    rzplPersp->hide();
    int at = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{rzmtXaxis, rzmtYaxis, angleMark, edAngle, distanceMark, edRatio})
        persp->addWidget(w, 0, at++);
    // The loop has left at at 6, one for each widget placed, so the button spans the whole row
    // above it. A widget added to the list widens the button by itself.
    persp->addWidget(rzbtnPerspRun, 1, 0, 1, at);

    ReproPopupMenu = new QMenu(this);
    ReproPopupMenu->setObjectName(QStringLiteral("ReproPopupMenu"));
    // The tags 1 to 3 are the cases of PaletteMenuCommand; a new entry needs a case there.
    auto entry = [this](const char* name, const QString& text, int tag) {
        QAction* a = ReproPopupMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, tag] { PaletteMenuCommand(QString(), tag); });
    };
    entry("Rectangle1", C(45, "Rectangle"), 1);
    entry("Pull1", T(15, "Pull"), 2);
    entry("Persp", T(16, "Persp"), 3);

    // With Link on, each size field copies its text to the other. Comparing the texts first ends
    // the exchange: 50 typed in X sets Y to 50, and when Y then reports its change both texts are
    // equal and nothing more is written.
    connect(nedXSize, &TNumEdit::OnChange, this, [this] {
        if (rzmtLink->isChecked() && nedYSize->text() != nedXSize->text()) nedYSize->setText(nedXSize->text());
    });
    connect(nedYSize, &TNumEdit::OnChange, this, [this] {
        if (rzmtLink->isChecked() && nedXSize->text() != nedYSize->text()) nedXSize->setText(nedYSize->text());
    });
    for (TNumEdit* e : {nedXSize, nedYSize}) {
        // Enter in a size field only previews the typed size and moves the focus to the ENTER
        // button; the design itself is not written until that button is clicked.
        connect(e, &TNumEdit::OnKeyDown, this, [this](QObject*, int key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
            PreviewRun();
            FocusInItsWindow(rzbtnRectRun);
        });
    }
    for (TNumEdit* e : {edAngle, edRatio}) {
        // The sender is passed on because in PERSP the field that got the Enter decides whether
        // the angle or the distance is taken over.
        connect(e, &TNumEdit::OnKeyDown, this, [this](QObject* sender, int key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) EditKeyDown(sender);
        });
    }
    for (TNumEdit* e : {nedXSize, nedYSize, edAngle, edRatio}) e->installEventFilter(this);
    connect(edAngle, &TNumEdit::OnChange, this, [this] { AngleChange(); });
    connect(edRatio, &TNumEdit::OnChange, this, [this] { DistanceChange(); });
    connect(rzcbUnit, &QComboBox::currentIndexChanged, this, [this] { rzcbUnitChange(); });
    connect(rzmtInit, &QToolButton::clicked, this, [this] { rzmtInitClick(); });
    connect(rzbtnRectRun, &QPushButton::clicked, this, [this] { rzbtnRectRunClick(); });
    connect(rzbtnPullRun, &QPushButton::clicked, this, [this] { rzbtnPullRunClick(); });
    connect(rzbtnPerspRun, &QPushButton::clicked, this, [this] { btnXRunClick(); });
    SetAxisGlyphs();
}

// Without an action manager the axis buttons simply keep no hint.
void TReproForm::MakeMenuHintByShortcut() {
    if (!TexActionManager) return;
    rzmtXaxis->setToolTip(TexActionManager->GetShortCutHint(QStringLiteral("Proportion"), QStringLiteral("PerspectiveByAxisX")));
    rzmtYaxis->setToolTip(TexActionManager->GetShortCutHint(QStringLiteral("Proportion"), QStringLiteral("PerspectiveByAxisY")));
}

TMainImageForm* TReproForm::Window() const {
    return ActiveDesignWindow();
}

// Fills the layer with pointers into the active design window: nothing is copied, so the layer is
// good only while that window and its selection stay as they are. Call it again for each operation
// rather than keeping the result. It returns false when no design is active, and the selection
// pointer may be null, which rect_repro checks for.
bool TReproForm::ViewLayer(TReproLayer& layer) {
    TMainImageForm* w = Window();
    if (!w) return false;
    layer.bitmap = w->Bitmap();
    layer.layerMask = w->iMainImage->CurrentMask;
    layer.selection = w->WorkArea->Mask.get();
    const bool eight = layer.bitmap->BitsPerPixel == 8;
    // The background is a palette index in an 8-bit design and a colour otherwise: there it is
    // palette entry 1 with the top byte masked off, or white when the design has no palette.
    layer.background = eight ? 1u : (w->Palette ? w->Palette->GetColor(1) & 0xFFFFFF : 0xFFFFFF);
    layer.protectedColours = nullptr;
    // Protected colours are passed only for an 8-bit design whose protection is on; in other cases
    // the pointer stays null. The flags are kept in a member array because the layer is used after
    // this method has returned.
    if (eight && w->Protect && w->Palette) {
        for (int i = 0; i < 256; ++i) protected_[i] = w->Palette->GetColorData(i).GetProtect() != 0;
        layer.protectedColours = protected_;
    }
    return true;
}

void TReproForm::FocusDesign() {
    if (TMainImageForm* w = Window()) {
        w->activateWindow();
        FocusInItsWindow(w);
    }
}

// ---- life cycle ------------------------------------------------------------------------

void TReproForm::InitForm() {
    LOG_SCOPE("");
    // Set before the check below, so that ExitForm does its full clean-up even when the tool
    // leaves at once for want of a selection.
    started_ = true;
    TWaitCursor wait;
    TMainImageForm* w = Window();
    // A selection of no width or height has nothing to reproportion.
    if (!w || !w->WorkArea->HasSelection() || !initWindowBitmap()) {
        PostExitMessage();
        return;
    }
    // No corner is held and both directions are at 0, whatever an earlier session of the same form
    // left behind.
    SelectedCorner = 0;
    XAxisDirection = YAxisDirection = 0;
    Mode = rmRect;
    rzbtRect->setChecked(true);
    // Must come after initWindowBitmap, since choosing RECT fills the sub image from WindowImage
    // and WindowMask.
    FunctionClick(rzbtRect);
    SetCornersFromWindow();
    // Setting the index reports a change only when it differs, so with the unit already at %
    // nothing would refresh the fields; ShowSizes is called outright for that reason.
    rzcbUnit->setCurrentIndex(0);
    ShowSizes();
}

bool TReproForm::ExitForm() {
    LOG_SCOPE("");
    // A second call returns here and does no harm, which the destructor and a repeated exit rely
    // on.
    if (!started_) return true;
    started_ = false;
    controlAlone_ = false;
    WindowImage.Clear();
    WindowMask.Clear();
    HideSubImage();
    // The design window outlives the tool: feedback lines, the paint hook and a stretched sub
    // image setting left behind would go on showing there.
    if (TMainImageForm* w = Window()) {
        w->SetFeedbackLines({}, {}, 0);
        w->iMainImage->OnPaintLocate = nullptr;
        w->iMainImage->setSubPaintType(sptNormal);
        w->iMainImage->Repaint();
    }
    return true;
}

void TReproForm::closeEvent(QCloseEvent* event) {
    // The window is not closed by Qt. The close is refused and turned into a request to leave, so
    // that the exit goes by the same way as that of the runs.
    event->ignore();
    PostExitMessage();
}

bool TReproForm::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<TNumEdit*>(watched);
    if (!edit) return QWidget::eventFilter(watched, event);
    // A single click in a size field selects the whole number, ready to be overtyped. In the angle
    // and distance fields a click only places the cursor, and it takes a double click to select
    // everything.
    const bool sizeEdit = edit == nedXSize || edit == nedYSize;
    if (event->type() == QEvent::MouseButtonRelease) {
        FocusInItsWindow(edit);
        // After the line edit has placed its cursor.
        if (sizeEdit) QMetaObject::invokeMethod(edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
    } else if (event->type() == QEvent::MouseButtonDblClick && !sizeEdit) {
        FocusInItsWindow(edit);
        QMetaObject::invokeMethod(edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
    }
    // The event still goes on to the field, because the filter only adds focus and selection to
    // what the field does itself.
    return QWidget::eventFilter(watched, event);
}

// Corners run clockwise from the top left. DrawCornerFrame joins each to the next and
// rzbtnPullRunClick hands them over in this order, so changing it would cross the frame's sides.
void TReproForm::SetCornersFromWindow() {
    CornerPoints[0] = {WindowRect.left, WindowRect.top};
    CornerPoints[1] = {WindowRect.right, WindowRect.top};
    CornerPoints[2] = {WindowRect.right, WindowRect.bottom};
    CornerPoints[3] = {WindowRect.left, WindowRect.bottom};
}

// ---- functions and modes ---------------------------------------------------------------

void TReproForm::FunctionClick(QToolButton* sender) {
    // The lines and paint hook of the function being left are removed first, or the PULL frame
    // would stay on the design under RECT or PERSP.
    if (TMainImageForm* w = Window()) {
        w->SetFeedbackLines({}, {}, 0);
        w->iMainImage->OnPaintLocate = nullptr;
        w->iMainImage->Repaint();
    }
    if (sender == rzbtRect) {
        rzplRect->show();
        // The mode goes first, then ResetTarget sets the target back to the selection and leaves
        // the sub image filled but unseen, ready for the first drag. PULL and PERSP have no use
        // for it and switch it off.
        SetRectangleMode();
        ResetTarget();
        rzbtRect->setChecked(true);
    } else if (sender == rzbtPull) {
        rzplPull->show();
        SetPullMode();
        HideSubImage();
        rzbtPull->setChecked(true);
        // The frame shows CornerPoints as they stand, so corners dragged earlier keep their places
        // when the user comes back to PULL. InitForm and a finished RECT run set them back to the
        // selection.
        DrawCornerFrame();
    } else if (sender == rzbtPersp) {
        rzplPersp->show();
        SetPerspectiveXMode();
        HideSubImage();
        rzbtPersp->setChecked(true);
    } else {
        return;
    }
    rzplRect->setVisible(sender == rzbtRect);
    rzplPull->setVisible(sender == rzbtPull);
    rzplPersp->setVisible(sender == rzbtPersp);
}

// Also serves to arm RECT again: after a click has applied a size the mode is rmRectApplied, in
// which mouse moves and arrow keys do nothing until it is rmRect once more.
void TReproForm::SetRectangleMode() {
    Mode = rmRect;
    rzplRect->show();
    rzplPull->hide();
    rzplPersp->hide();
}

void TReproForm::SetPullMode() {
    Mode = rmPull;
    rzplPull->show();
    rzplRect->hide();
    rzplPersp->hide();
}

void TReproForm::PerspectiveDefaults(int mode) {
    // The mode has to be set before the fields are filled, because AngleChange, DistanceChange and
    // PullEdit all return early unless it is one of the two perspective modes.
    Mode = mode;
    Angle = 45;
    edAngle->SetValue(Angle);
    // The default distance depends on the angle and on the selection's size, so it is worked out
    // only after Angle has its 45.
    Distance = PerspectiveDefaultDistance(Angle, WindowWidth, WindowHeight);
    edRatio->SetValue(Distance);
    (mode == rmPerspX ? XAxisDirection : YAxisDirection) = 0;
    // Runs the new angle through the same check as a typed one, which also moves the distance into
    // the range allowed for 45 degrees if it lies outside.
    PullEdit(edAngle);
    edAngle->selectAll();
    SetAxisGlyphs();
}

void TReproForm::SetPerspectiveXMode() { PerspectiveDefaults(rmPerspX); }
void TReproForm::SetPerspectiveYMode() { PerspectiveDefaults(rmPerspY); }

// The axis in use gets the solid arrow and the other the dashed one. With Y in use and tag 1, Y
// shows image 6, solid right, while X with tag 0 shows image 1, dashed up. In modes other than
// rmPerspY, X is drawn as the axis in use.
void TReproForm::SetAxisGlyphs() {
    if (Mode == rmPerspY) {
        rzmtYaxis->setText(ArrowGlyph(yAxisTag_ ? 6 : 4));
        rzmtXaxis->setText(ArrowGlyph(xAxisTag_ ? 3 : 1));
    } else {
        rzmtXaxis->setText(ArrowGlyph(xAxisTag_ ? 2 : 0));
        rzmtYaxis->setText(ArrowGlyph(yAxisTag_ ? 7 : 5));
    }
}

// Choosing a direction switches the axis but keeps the angle and distance already typed, unlike
// ChangeAxis, which puts both back to their defaults.
void TReproForm::PopupXClick(int tag) {
    Mode = rmPerspX;
    XAxisDirection = std::uint8_t(tag);
    xAxisTag_ = tag;
    SetAxisGlyphs();
}

void TReproForm::PopupYClick(int tag) {
    Mode = rmPerspY;
    YAxisDirection = std::uint8_t(tag);
    yAxisTag_ = tag;
    SetAxisGlyphs();
}

void TReproForm::ChangeAxis(QToolButton* sender) {
    if (sender == rzmtXaxis) SetPerspectiveXMode();
    else SetPerspectiveYMode();
    // The perspective has no preview, so the sub image stays off.
    HideSubImage();
}

void TReproForm::ExecuteHotKey(const QString& command) {
    if (command == QLatin1String("Rectangle")) {
        FunctionClick(rzbtRect);
    } else if (command == QLatin1String("Pull")) {
        FunctionClick(rzbtPull);
    } else if (command == QLatin1String("PerspectiveByAxisX")) {
        // FunctionClick selects the X axis with default values, so the axis wanted must be set
        // after it. In the other order the Y command below would end up on X.
        FunctionClick(rzbtPersp);
        PopupXClick(0);
    } else if (command == QLatin1String("PerspectiveByAxisY")) {
        FunctionClick(rzbtPersp);
        PopupYClick(0);
    }
}

void TReproForm::PaletteMenuCommand(const QString&, int tag) {
    switch (tag) {
    case 1: FunctionClick(rzbtRect); break;
    case 2: FunctionClick(rzbtPull); break;
    case 3: FunctionClick(rzbtPersp); break;
    case 4:
        // The palette's Perspective Y entry.
        FunctionClick(rzbtPersp);
        PopupYClick(0);
        break;
    default: break;
    }
}

// Enter acts on the function whose button is down: PULL and RECT are carried out, while PERSP only
// takes over the value of the field and waits for its own ENTER button. The focus then goes to the
// design, so the next keys reach KeyDown.
void TReproForm::EditKeyDown(QObject* sender) {
    if (rzbtPull->isChecked()) rzbtnPullRunClick();
    else if (rzbtRect->isChecked()) rzbtnRectRunClick();
    else PullEdit(sender);
    FocusDesign();
}

// ---- sizes -----------------------------------------------------------------------------

void TReproForm::ShowNewSize() {
    // NewWidth and NewHeight in pixels are the true sizes; the fields only show them in the chosen
    // unit, measured against the selection's own size.
    TMainImageForm* w = Window();
    const int dpi = w ? w->CanvasInfor.DPI : 0;
    const int unit = rzcbUnit->currentIndex();
    nedXSize->SetValue(ReproSizeInUnit(unit, NewWidth, WindowWidth, dpi));
    nedYSize->SetValue(ReproSizeInUnit(unit, NewHeight, WindowHeight, dpi));
}

void TReproForm::ShowSizes() {
    ShowNewSize();
    TMainImageForm* w = Window();
    const int dpi = w ? w->CanvasInfor.DPI : 0;
    const int unit = rzcbUnit->currentIndex();
    // The labels show the selection's present size, not the one aimed at: a fixed 100 for percent,
    // whole pixels for dot, and two decimals for the other units.
    auto label = [&](std::int32_t pixels) {
        if (unit == ruPercent) return QStringLiteral("100");
        if (unit == ruDot) return QString::number(pixels);
        return QString::asprintf("%.2f", ReproSizeInUnit(unit, pixels, pixels, dpi));
    };
    lbXSize->setText(label(WindowWidth));
    lbYSize->setText(label(WindowHeight));
}

// A change of unit keeps the pixel sizes and rewrites the fields from them. A number typed but not
// yet previewed or run is therefore replaced, as it has not reached NewWidth and NewHeight.
void TReproForm::rzcbUnitChange() {
    ShowNewSize();
    ShowSizes();
}

void TReproForm::rzmtInitClick() {
    // Init works before and after a size has been applied and is ignored in the other modes, whose
    // target is not a rectangle.
    if (Mode != rmRect && Mode != rmRectApplied) return;
    SetRectangleMode();
    ResetTarget();
    ShowNewSize();
}

// Only reads the fields; the callers store the result in NewWidth and NewHeight themselves.
TReproSize TReproForm::SizeFromEdits() const {
    TMainImageForm* w = Window();
    return ReproSizeFromEdits(rzcbUnit->currentIndex(), nedXSize->Value(), nedYSize->Value(), WindowWidth,
                              WindowHeight, w ? w->CanvasInfor.DPI : 0, {NewWidth, NewHeight});
}

// ---- RECT: window bitmaps, apply, re-arm -----------------------------------------------

bool TReproForm::initWindowBitmap() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TReproLayer layer;
    if (!w || !w->WorkArea->HasSelection() || !ViewLayer(layer)) return false;
    // The selection's box becomes both source and target, so the size aimed at starts as the
    // selection's own and a resize not yet applied is forgotten. These members are already
    // overwritten when a check further down returns false.
    const platform::TRegionRect b = w->WorkArea->Bounds;
    WindowRect = {b.left, b.top, b.right, b.bottom};
    WindowWidth = WindowRect.Width();
    WindowHeight = WindowRect.Height();
    TargetRect = WindowRect;
    NewWidth = WindowWidth;
    NewHeight = WindowHeight;
    if (WindowWidth <= 0 || WindowHeight <= 0) return false;
    w->iMainImage->SubRect.left = WindowRect.left;
    w->iMainImage->SubRect.top = WindowRect.top;
    // Takes the pixels and mask out of the design once. Later previews start from this copy, so
    // trying several sizes in a row does not degrade the picture.
    if (!BuildReproWindow(layer, WindowRect, WindowImage, WindowMask)) {
        ShowTransformError("TReproForm::initWindowBitmap", __LINE__);
        return false;
    }
    return true;
}

// Loads a picture and its mask into the view's sub image without making it visible; that is left
// to the caller. On false the sub image may be only partly set up, so the caller has to report it
// or switch it off.
bool TReproForm::FillSubImage(const TReproPlane& picture, const TReproPlane& mask, std::int32_t width,
                              std::int32_t height) {
    TMainImageForm* w = Window();
    if (!w) return false;
    TSvLayerImage* view = w->iMainImage;
    view->SetSubEnabled(true);
    const bool eight = picture.bitsPerPixel == 8;
    platform::RGBQUAD table[256] = {};
    if (eight && w->Palette) w->Palette->GetRGBQuads(table, 256);
    // The bitmap may be larger than the picture but not smaller: a picture 200 wide with a width
    // of 300 gives 300, one of 400 gives 400. The picture is written from the top left corner and
    // the rest keeps the background.
    width = std::max(width, picture.width);
    height = std::max(height, picture.height);
    TUnionBitmap& sub = *view->SubBitmap;
    TUnionBitmap& subMask = *view->SubMask;
    // An 8-bit design gets an 8-bit mask with its own colour table, other designs a 24-bit picture
    // with a 1-bit mask. Picture and mask must be of the same size, as both are written with the
    // same rectangle.
    if (!sub.Create(width, height, eight ? 8 : 24, eight ? table : nullptr) ||
        !subMask.Create(width, height, eight ? 8 : 1, eight ? MaskTable() : nullptr))
        return false;
    const platform::RGBQUAD bg = DesignBackground(w);
    sub.SetBackColor(eight ? 0x1000001u : platform::RGB(bg.rgbRed, bg.rgbGreen, bg.rgbBlue));
    subMask.SetBackColor(eight ? 0x1000000u : 0u);
    const TTileRect r{0, 0, picture.width, picture.height};
    return sub.WriteRowSegment(picture.bytes.data(), std::int32_t(picture.stride), r) &&
           subMask.WriteRowSegment(mask.bytes.data(), std::int32_t(mask.stride), r);
}

// On failure the sub image is switched off again, so no half filled picture can be brought up by a
// later drag.
void TReproForm::initSubBitmap() {
    if (!FillSubImage(WindowImage, WindowMask, WindowWidth, WindowHeight)) {
        if (TMainImageForm* w = Window()) w->iMainImage->SetSubEnabled(false);
        ShowTransformError("TReproForm::initSubBitmap", __LINE__);
    }
}

void TReproForm::ResetTarget() {
    TargetRect = WindowRect;
    NewWidth = WindowWidth;
    NewHeight = WindowHeight;
    TMainImageForm* w = Window();
    if (!w) return;
    // Enabled but not visible: the picture waits here until ShowDragStep or Preview shows it.
    w->iMainImage->SetSubEnabled(true);
    w->iMainImage->SetSubVisible(false);
    initSubBitmap();
}

void TReproForm::HideSubImage() {
    TMainImageForm* w = Window();
    if (!w) return;
    w->iMainImage->SetSubVisible(false);
    w->iMainImage->SetSubEnabled(false);
}

void TReproForm::rzbtnRectRunClick() {
    LOG_SCOPE("");
    const TReproSize size = SizeFromEdits();
    NewWidth = size.width;
    NewHeight = size.height;
    // The preview is taken away before the design is written, otherwise it would lie over the
    // result.
    if (TMainImageForm* w = Window()) w->iMainImage->SetSubVisible(false);
    rect_repro();
    // rect_repro switches the sub image on again for the next resize, which is wanted only while
    // RECT is the function chosen.
    if (!rzbtRect->isChecked()) HideSubImage();
}

// Writes the resized selection into the design as one undo step, makes the result the new
// selection and prepares the next resize from it. It works from TargetRect, NewWidth and
// NewHeight, which the caller must have set. False means that the design holds what it held
// before.
bool TReproForm::rect_repro() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TReproLayer layer;
    if (!w || !ViewLayer(layer) || !layer.selection || WindowImage.Empty()) return false;
    TWaitCursor wait;
    // The size is handed to the clipping as a variable and read back afterwards, since what fits
    // the design may be less than what was asked for.
    TReproSize size{NewWidth, NewHeight};
    const TReproRect target =
        ClipReproTarget(TargetRect.left, TargetRect.top, size, layer.bitmap->Width, layer.bitmap->Height);
    // A size that comes to no pixel is refused before anything changes.
    if (size.width <= 0 || size.height <= 0) return false;
    TargetRect = target;
    NewWidth = size.width;
    NewHeight = size.height;
    // The undo box has to cover the old place as well as the new one. A selection from 100 to 200
    // shrunk to end at 150 still needs 100 to 200 saved, and one grown to 300 needs 100 to 300.
    const TBox undo{std::min(WindowRect.left, target.left), std::min(WindowRect.top, target.top),
                    std::max(WindowRect.right, target.right), std::max(WindowRect.bottom, target.bottom)};
    if (!w->UndoSave(UNDO_ALL, undo)) {
        ShowTransformError("TReproForm::rect_repro", __LINE__);
        return false;
    }
    platform::TRegion selection;
    if (!ApplyRectRepro(layer, WindowRect, WindowImage, WindowMask, target, selection)) {
        // What was written goes back with the step.
        w->Undo->Undo(true);
        TMainImageForm::RefreshImage();
        ShowTransformError("TReproForm::rect_repro", __LINE__);
        return false;
    }
    // The new selection must be in place before SetReproImage below, which reads its bounds and
    // takes the new window bitmaps from it.
    w->WorkArea->SetRegion(selection);
    w->NotifyWorkAreaChanged();
    w->EditDone(false);
    TMainImageForm::RefreshImage();
    // From here the result counts as the original: WindowRect is the new box and the sizes shown
    // are relative to it, so a further 50 percent halves what is now in the design.
    SetReproImage();
    SetCornersFromWindow();
    ShowSizes();
    return true;
}

bool TReproForm::SetReproImage() {
    TMainImageForm* w = Window();
    if (!w || !w->WorkArea->HasSelection() || !initWindowBitmap()) return false;
    initSubBitmap();
    return true;
}

// ---- RECT: preview and drag ------------------------------------------------------------

void TReproForm::PreviewRun() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->WorkArea->HasSelection()) return;
    const platform::TRegionRect b = w->WorkArea->Bounds;
    // The window bitmaps stand for the selection they were made from: a
    // selection changed since then makes them again.
    if (TReproRect{b.left, b.top, b.right, b.bottom} != WindowRect) {
        if (!initWindowBitmap()) return;
    }
    // Read only after the window bitmaps are known to fit the selection, because initWindowBitmap
    // resets NewWidth and NewHeight and the conversion depends on the window's size.
    const TReproSize size = SizeFromEdits();
    NewWidth = size.width;
    NewHeight = size.height;
    w->iMainImage->SetSubEnabled(true);
    w->iMainImage->SetSubVisible(false);
    // The preview is composed at its final size and must be painted as it is. A stretch left over
    // from a drag would scale it a second time.
    w->iMainImage->setSubPaintType(sptNormal);
    // The sub image is made large enough for the selection as well as for the target, so a smaller
    // preview does not shrink the bitmap below the original's size.
    PreviewWidth = std::max(NewWidth, WindowWidth);
    PreviewHeight = std::max(NewHeight, WindowHeight);
    Preview();
}

void TReproForm::Preview() {
    TMainImageForm* w = Window();
    TReproLayer layer;
    if (!w || !ViewLayer(layer)) return;
    TReproSize size{NewWidth, NewHeight};
    // The top left corner stays where the last drag put it; only the size is new. The clipped size
    // is taken over, so the members agree with what is shown.
    TargetRect = ClipReproTarget(TargetRect.left, TargetRect.top, size, layer.bitmap->Width, layer.bitmap->Height);
    NewWidth = size.width;
    NewHeight = size.height;
    TSvLayerImage* view = w->iMainImage;
    view->SubRect = TRect{TargetRect.left, TargetRect.top, TargetRect.right, TargetRect.bottom};
    // Nothing can be composed for a side of no pixel. The sub image then stays unseen, as
    // PreviewRun has hidden it beforehand.
    if (NewWidth <= 0 || NewHeight <= 0) return;
    TReproPlane picture, mask;
    if (!ComposeReproPreview(layer, WindowImage, WindowMask, TargetRect, picture, mask) ||
        !FillSubImage(picture, mask, PreviewWidth, PreviewHeight)) {
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    view->SetSubVisible(true);
    RepaintUnion(TargetRect);
}

void TReproForm::RepaintUnion(const TReproRect& r) {
    TMainImageForm* w = Window();
    if (!w) return;
    // Repaints the last preview's place together with the new one, since the picture shown before
    // would otherwise leave its edge behind. If the last reached from 10 to 110 and the new one
    // ends at 60, 10 to 110 is painted. The new box is then remembered for the next step.
    const TRect both{std::min(LastPreviewRect.left, r.left), std::min(LastPreviewRect.top, r.top),
                     std::max(LastPreviewRect.right, r.right), std::max(LastPreviewRect.bottom, r.bottom)};
    LastPreviewRect = r;
    w->iMainImage->RectPaint(both, false);
}

void TReproForm::SubMouseMove(int x, int y) {
    TMainImageForm* w = Window();
    if (!w) return;
    if (Mode == rmPull) {
        // The upper limits are the width and height themselves, not one less, so a corner can be
        // put on the far edge of the picture.
        PullMouseMove(std::clamp(x, 0, w->Bitmap()->Width), std::clamp(y, 0, w->Bitmap()->Height));
        return;
    }
    // After a size has been applied, and in PERSP, mouse moves are ignored.
    if (Mode != rmRect) return;
    ShowDragStep(FreeDrag(WindowRect, x, y, w->Bitmap()->Width, w->Bitmap()->Height));
}

void TReproForm::SubSquareMouseMove(int x, int y) {
    TMainImageForm* w = Window();
    if (!w) return;
    // Keeping the proportions has a meaning only for RECT. In PULL the move goes on as a free one,
    // so Shift or Link does not stop a corner from being dragged.
    if (Mode != rmRect) {
        SubMouseMove(x, y);
        return;
    }
    ShowDragStep(ProportionalDrag(WindowRect, x, y, w->Bitmap()->Width, w->Bitmap()->Height));
}

// Shows a drag without composing a picture: the sub image filled by ResetTarget or SetReproImage
// is stretched by the view, which keeps each mouse move cheap.
void TReproForm::ShowDragStep(const TReproDrag& d) {
    TMainImageForm* w = Window();
    if (!w) return;
    TargetRect = d.target;
    NewWidth = d.width;
    NewHeight = d.height;
    TSvLayerImage* view = w->iMainImage;
    view->SubRect = TRect{TargetRect.left, TargetRect.top, TargetRect.right, TargetRect.bottom};
    // A side of no pixel shows nothing; the ratios keep their last values.
    if (NewWidth == 0 || NewHeight == 0 || WindowWidth <= 0 || WindowHeight <= 0) return;
    view->setSubPaintType(sptStretch);
    // The ratio is the new size over the selection's own: 300 over 200 gives 1.5. The cast to
    // double is needed, as whole numbers would give 1.
    view->setSubPaintRatio(double(NewWidth) / WindowWidth, double(NewHeight) / WindowHeight);
    ShowNewSize();
    view->SetSubVisible(true);
    RepaintUnion(TargetRect);
}

// ---- the design's input ----------------------------------------------------------------

bool TReproForm::MouseMove(const TToolMouse& m) {
    // Link works like a Shift held all the time. The arrow keys in KeyDown do not come this way
    // and resize freely.
    if ((m.shift & Qt::ShiftModifier) || rzmtLink->isChecked()) SubSquareMouseMove(m.x, m.y);
    else SubMouseMove(m.x, m.y);
    return false;
}

bool TReproForm::MouseDown(const TToolMouse& m) {
    // Other buttons are not used here and are answered with true; each left press is answered with
    // false.
    if (m.button != mbLeftButton) return true;
    if (Mode == rmRect) {
        if (TMainImageForm* w = Window()) w->iMainImage->SetSubVisible(false);
        rect_repro();
        // Set after the run so that the pointer, still moving over the design, does not start
        // another resize. The user arms RECT again with Init or its function button.
        Mode = rmRectApplied;
        // Has to follow rect_repro, which switches the sub image on again when it succeeds.
        HideSubImage();
    } else if (Mode == rmPull) {
        // The corners are picked up and put down by clicks, not held with the button pressed; the
        // moves in between carry the corner.
        ToggleCornerSelection(m.x, m.y);
    }
    return false;
}

void TReproForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    // True only while Ctrl was the last key to go down. Any other key clears it, so Ctrl pressed
    // and released by itself applies the size, while Ctrl with a letter does not. It comes before
    // the mode check so that it is cleared in the other modes too.
    controlAlone_ = key == kReproControlKey && Mode == rmRect;
    if (Mode != rmRect) return;
    if (key == kReproEnterKey) {
        EditKeyDown(this);
        key = 0;
    } else if (key >= raLeft && key <= raDown) {
        // The scroll bars are turned off so that an arrow resizes the selection and does not
        // scroll the design as well. KeyUp turns them on again for whichever key is released.
        if (TMainImageForm* w = Window()) w->EnableScrollBars(false);
        // An arrow is turned into the point a mouse would have reached and then takes the path of
        // a drag, so both share the same limits and preview.
        const TReproPoint p = ArrowPoint(key, TargetRect, WindowRect);
        SubMouseMove(p.x, p.y);
        key = 0;
    }
}

void TReproForm::KeyUp(int& key, Qt::KeyboardModifiers) {
    if (TMainImageForm* w = Window()) w->EnableScrollBars(true);
    // Worked out before controlAlone_ is cleared, so that one press of Ctrl applies the size once.
    const bool apply = key == kReproControlKey && controlAlone_ && Mode == rmRect;
    controlAlone_ = false;
    // Unlike a click, this leaves the mode at rmRect, so the next mouse move starts a new resize
    // from the result.
    if (apply) rect_repro();
}

// ---- PULL ------------------------------------------------------------------------------

void TReproForm::PullMouseMove(int x, int y) {
    const int near = CornerNear(CornerPoints, x, y);
    TMainImageForm* w = Window();
    // A hand marks a corner within reach. The cross is set only when the view draws no cross lines
    // of its own; with them on, the cursor stays as it was.
    if (near >= 0) cursor_ = platform::crHandPoint;
    else if (!w || !w->iMainImage->CrossLine) cursor_ = platform::crCross;
    // SelectedCorner counts from 1, with 0 for none, hence the 1 taken off for the array.
    if (SelectedCorner != 0) CornerPoints[SelectedCorner - 1] = {x, y};
    DrawCornerFrame();
}

void TReproForm::ToggleCornerSelection(int x, int y) {
    const int near = CornerNear(CornerPoints, x, y);
    // A click away from the corners changes nothing, so a stray one does not pick up or move
    // anything.
    if (near < 0) return;
    // The first click takes the corner, the next one near a corner lets it go. A click near corner
    // 2 stores 3, PullMouseMove then moves CornerPoints[2], and the second click stores 0.
    SelectedCorner = SelectedCorner == 0 ? near + 1 : 0;
}

void TReproForm::DrawCornerFrame() {
    TMainImageForm* w = Window();
    if (!w) return;
    for (int i = 0; i < 4; ++i) {
        const TReproPoint& a = CornerPoints[i];
        // The remainder closes the frame: after corner 3 comes corner 0.
        const TReproPoint& b = CornerPoints[(i + 1) % 4];
        w->SetFeedbackLines(QPoint(a.x, a.y), QPoint(b.x, b.y), 4);
    }
}

void TReproForm::rzbtnPullRunClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TReproLayer layer;
    if (w && ViewLayer(layer)) {
        TWaitCursor wait;
        w->SetFeedbackLines({}, {}, 0);
        TPullCorners corners;
        for (int i = 0; i < 4; ++i) corners.p[std::size_t(i)] = CornerPoints[i];
        // The display mask goes along only while the design is in mask mode; otherwise the layer
        // keeps what it was made with.
        if (w->MaskMode) layer.displayMask = w->iMainImage->Mask.get();
        RunReproUndoable(*w, layer, WindowRect, "TReproForm::rzbtnPullRunClick",
                         [&](const TReproLayer& l) { return PullRepro(l, WindowRect, corners); });
        // Comes after the run because the layer points at the selection's own mask. The selection
        // is cleared whether or not the run succeeded, and the tool leaves in either case.
        w->ClearWorkArea(false);
    }
    PostExitMessage();
}

// ---- PERSP -----------------------------------------------------------------------------

void TReproForm::btnXRunClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    TReproLayer layer;
    if (w && ViewLayer(layer)) {
        TWaitCursor wait;
        TPerspective p;
        // The axis follows from Mode alone, and the direction is taken from that axis only, so a
        // direction chosen earlier for the other one has no effect.
        p.axis = Mode == rmPerspY ? paY : Mode == rmPerspX ? paX : paNone;
        p.awayFromBase = Mode == rmPerspY ? YAxisDirection != 0 : XAxisDirection != 0;
        // Angle and Distance are the last values accepted by PullEdit, not the text of the fields,
        // so a number still out of range in a field does not reach the run.
        p.angle = Angle;
        p.distance = Distance;
        RunReproUndoable(*w, layer, WindowRect, "TReproForm::btnXRunClick",
                         [&](const TReproLayer& l) { return PerspectiveRepro(l, WindowRect, p); });
        w->ClearWorkArea(false);
    }
    PostExitMessage();
}

void TReproForm::AngleChange() {
    const double v = edAngle->Value();
    // Called while the user is typing, so a value out of range is left alone and not corrected. On
    // the way to 45 the 4 is below 10 and is passed over; 45 is then taken. Correcting at the 4
    // would put the old angle back under the user's hands.
    if (v > 0 && (Mode == rmPerspX || Mode == rmPerspY) && int(v) >= 10 && int(v) <= 80) PullEdit(edAngle);
}

void TReproForm::DistanceChange() {
    const double v = edRatio->Value();
    if (v <= 0 || (Mode != rmPerspX && Mode != rmPerspY)) return;
    // The range depends on the current angle, so it is worked out anew each time. As with the
    // angle, a number still being typed and out of range is left in the field.
    const TDistanceRange range = DistanceRange(Angle, WindowHeight);
    if (int(v) >= range.minimum && int(v) <= range.maximum) PullEdit(edRatio);
}

// Takes a field's value into Angle or Distance and puts the field right when the value is not
// allowed. Fractions are cut off, so 80.9 counts as 80. A value of zero or less is ignored and the
// field left as it is.
void TReproForm::PullEdit(QObject* sender) {
    if (Mode != rmPerspX && Mode != rmPerspY) return;
    if (sender == edAngle) {
        if (edAngle->Value() <= 0) return;
        const int v = int(edAngle->Value());
        if (v >= 10 && v <= 80) Angle = v;
        else edAngle->SetValue(Angle);
        // A new angle moves the limits of the distance. A distance that no longer fits goes to the
        // minimum, even when it was above the maximum, and its field is rewritten to match.
        const TDistanceRange range = DistanceRange(Angle, WindowHeight);
        if (Distance < range.minimum || Distance > range.maximum) {
            Distance = range.minimum;
            edRatio->SetValue(Distance);
        }
    } else if (sender == edRatio) {
        if (edRatio->Value() <= 0) return;
        const int v = int(edRatio->Value());
        const TDistanceRange range = DistanceRange(Angle, WindowHeight);
        if (v >= range.minimum && v <= range.maximum) Distance = v;
        // Written back in either case: a refused number gives way to the last good one, and an
        // accepted 120.75 becomes the 120 that will be used.
        edRatio->SetValue(Distance);
    }
}

TToolDescriptor ReproportionTool() {
    TToolDescriptor tool;
    tool.number = toolRepro;
    tool.name = "Reproportion";
    tool.button = "sbRepro";
    tool.windowClass = "TReproForm";
    tool.shownFlag = sfRepro;
    // The same category name is used in MakeMenuHintByShortcut to look up the axis shortcuts, so
    // the two have to be changed together.
    tool.hotKeyCategory = "Proportion";
    tool.hotKeyName = "Proportion";
    // Each call makes a new form without an owner; its constructor only builds the window, and the
    // design is first touched by InitForm.
    tool.maker = [] { return std::make_unique<TReproForm>(); };
    return tool;
}
