/*
 * Drives the repeat view of the active design window from a small tool window with kind buttons, a
 * drop box and Stop. Choices by button, menu, palette, digit key or hot key meet in
 * rzbtAMethodClick, which stores the kind in the design window, has SpreadArea lay out the copies
 * and repaints. The drop box reaches the same spread through ComboBoxWH1_Change. The kind, the
 * drops last spread and the unit's size live in the design window, so a new tool window can pick
 * up a running view. InitForm has to read the selection before InitAutoRepeatMode runs, because
 * starting the view clears it.
 */
#include "tools/repeat/AutoRepeatForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "image/layers/LayerServices.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/repeat/core/RepeatLayout.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// Set by the constructor to the newest window and cleared by the destructor only if it still
// points to the window being destroyed.
TAutoRepeatForm* AutoRepeatForm = nullptr;

namespace {

constexpr int vkReturn = 0x0D, vkKey1 = 0x31, vkKey2 = 0x32, vkKey3 = 0x33;
// The order counts: ComboBoxWH1_Change passes an entry's index to RepeatDropOfItem, and
// IsTypedValue compares the box's text with these exact strings.
const char* const kDropItems[] = {"1/8", "1/4", "1/2", "3/4", "7/8"};

// The Tag of a kind's button and pop-up item, and back.
int KindOfTag(int tag) { return tag == 1 ? rkNormal : tag == 2 ? rkHalfDropVertical : rkHalfDropHorizontal; }

QPushButton* KindButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    return b;
}

} // namespace

TAutoRepeatForm::TAutoRepeatForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("AutoRepeatForm"));
    AutoRepeatForm = this;
    LoadLayerSection(strings_, "Repeat");
    LoadLayerSection(common_, "Common");
    setWindowTitle(QStringLiteral("Auto Repeat"));

    // The three kinds two a row, the drop below them, Stop across the foot.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(3);
    rzbtANormal = KindButton(this, "rzbtANormal", Common(43, "NORMAL"));
    rzbtAHor = KindButton(this, "rzbtAHor", Common(74, "HALF DROP HOR"));
    rzbtAVer = KindButton(this, "rzbtAVer", Common(73, "HALF DROP VER"));
    grid->addWidget(rzbtANormal, 0, 0);
    grid->addWidget(rzbtAHor, 0, 1);
    grid->addWidget(rzbtAVer, 1, 0);
    auto* kinds = new QButtonGroup(this);
    kinds->setExclusive(true);
    int tag = 1;
    // This order gives the tags 1 normal, 2 vertical, 3 horizontal that KindOfTag expects. It
    // differs from the order on the grid, where the horizontal button comes second.
    for (QPushButton* b : {rzbtANormal, rzbtAVer, rzbtAHor}) {
        kinds->addButton(b, tag);
        // Connected to clicked, which setChecked does not emit, so ShowKind can press a button
        // without starting another spread.
        connect(b, &QPushButton::clicked, this, [this, tag] { rzbtAMethodClick(tag); });
        ++tag;
    }
    rzbtANormal->setChecked(true);

    LabelMax1 = new QLabel(Common(39, "Max"), this);
    LabelMax1->setObjectName(QStringLiteral("LabelMax1"));
    LabelMax1->setEnabled(false);
    ComboBoxWH1 = new QComboBox(this);
    ComboBoxWH1->setObjectName(QStringLiteral("ComboBoxWH1"));
    ComboBoxWH1->setEditable(true);
    for (const char* item : kDropItems)
        ComboBoxWH1->addItem(QLatin1String(item));
    // An empty combo box selects its first item as items are added; resetting the index and the
    // text keeps 1/8 from looking like a chosen drop.
    ComboBoxWH1->setCurrentIndex(-1);
    ComboBoxWH1->setEditText(QString());
    ComboBoxWH1->setEnabled(false);
    LabelMax1->setBuddy(ComboBoxWH1);
    grid->addWidget(LabelMax1, 2, 0);
    grid->addWidget(ComboBoxWH1, 2, 1);
    // QComboBox emits activated only for the user's choice, and also when the same item is chosen
    // again, so picking a fraction twice spreads twice.
    connect(ComboBoxWH1, &QComboBox::activated, this, [this](int) { ComboBoxWH1_Change(); });
    connect(ComboBoxWH1->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!updating_) ComboBoxWH1_Change();
    });
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    grid->addWidget(line, 3, 0, 1, 2);
    rzbtStop = new QPushButton(Common(24, "STOP"), this);
    rzbtStop->setObjectName(QStringLiteral("rzbtStop"));
    grid->addWidget(rzbtStop, 4, 0, 1, 2);
    // The empty row below Stop takes up spare height, so the controls stay together at the top
    // when the window is stretched.
    grid->setRowStretch(5, 1);
    connect(rzbtStop, &QPushButton::clicked, this, &TAutoRepeatForm::rzbtStopClick);

    rptPopupMenu = new QMenu(this);
    rptPopupMenu->setObjectName(QStringLiteral("rptPopupMenu"));
    // Makes one pop-up entry. Tags 1 to 3 choose a kind as the buttons do, and tag 0 stops the
    // view.
    auto item = [this](const char* name, const QString& text, int tag) {
        QAction* a = rptPopupMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, tag] {
            if (tag == 0) {
                rzbtStopClick();
                return;
            }
            // The button goes down first, so choosing the current kind spreads again.
            (tag == 1 ? rzbtANormal : tag == 2 ? rzbtAVer : rzbtAHor)->setChecked(true);
            rzbtAMethodClick(tag);
        });
        return a;
    };
    Nomal2 = item("Nomal2", Common(43, "Nomal"), 1);
    HalfdropVer2 = item("HalfdropVer2", Common(73, "Half drop Ver."), 2);
    HalfdropHor3 = item("HalfdropHor3", Common(74, "Half drop Hor."), 3);
    Exit1 = item("Exit1", Common(24, "Exit"), 0);
    MakeMenuHintByShortcut();
}

TAutoRepeatForm::~TAutoRepeatForm() {
    // The drop's box may still report an edit as the window goes (its line
    // losing the focus while the window closes): no longer to this window.
    ComboBoxWH1->disconnect(this);
    ComboBoxWH1->lineEdit()->disconnect(this);
    // A newer window may have taken over the global pointer; it must not be cleared from under
    // that one.
    if (AutoRepeatForm == this) AutoRepeatForm = nullptr;
}

QString TAutoRepeatForm::Common(int index, const char* fallback) const { return SectionText(common_, index, fallback); }

// Looked up afresh on each call, since the active design can change while this window is open. The
// result can be null, so callers test it before use.
TMainImageForm* TAutoRepeatForm::Window() const {
    return ActiveDesignWindow();
}

void TAutoRepeatForm::MakeMenuHintByShortcut() {
    const std::pair<QPushButton*, const char*> hints[] = {
        {rzbtANormal, "Normal"}, {rzbtAVer, "VertDiv"}, {rzbtAHor, "HorzDiv"}, {rzbtStop, "Exit"}};
    if (!TexActionManager) return;
    for (const auto& [button, command] : hints)
        button->setToolTip(TexActionManager->GetShortCutHint(QStringLiteral("AutoRepeat"), QLatin1String(command)));
}

void TAutoRepeatForm::InitForm() {
    LOG_SCOPE("");
    // Fills WorkRect, which the test below depends on. A running view skips the size test because
    // its selection was cleared when it started.
    InitForm(false);
    TMainImageForm* w = Window();
    // The unit is the selection: without one there is no repeat to show.
    if (!w || (!w->AutoRepeatMode && (WorkRect.width() < 1 || WorkRect.height() < 1))) {
        platform::MessageDlg(FormText(MessageTable(), 43, QStringLiteral("The selection is empty.")),
                             platform::mtInformation, platform::mbOKOnly);
        PostExitMessage();
        return;
    }
    InitAutoRepeatMode();
}

// The argument is not used. Reads the selection's bounds and, when the repeat is already shown,
// attaches the controls to it instead of starting anew.
void TAutoRepeatForm::InitForm(bool) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    WorkRect = w->SelectionRegion().boundingRect();
    if (w->RepeatShown()) {
        InitAuto_RepForm(false);
        // A layer whose mask state differs from the repeat layer's cannot take the unit back.
        rzbtStop->setEnabled((w->CurrentMask() != nullptr) == w->RepeatLayerHasMask);
    }
    QApplication::restoreOverrideCursor();
}

// Leaves the repeat running: only the sub-image and the background state are reset, and
// EndAutoRepeatView is not called. The view can therefore outlast a change of tool.
bool TAutoRepeatForm::ExitForm() {
    if (TMainImageForm* w = Window()) {
        w->iMainImage->SetSubVisible(false);
        w->iMainImage->SetSubEnabled(false);
        w->iMainImage->ExitBackGround(8);
    }
    return true;
}

void TAutoRepeatForm::closeEvent(QCloseEvent* event) {
    const TMainImageForm* w = Window();
    if (w && w->AutoRepeatMode) {
        rzbtStopClick();
        // Read again after the stop: EndAutoRepeatView clears the flag on success and leaves it
        // set when a reflection makes it refuse. In that case the window has to stay open.
        if (w->AutoRepeatMode) {
            event->ignore();
            return;
        }
    } else {
        PostExitMessage();
    }
    QWidget::closeEvent(event);
}

bool TAutoRepeatForm::EscapeKey() {
    rzbtStopClick();
    return true;
}

void TAutoRepeatForm::InitAutoRepeatMode() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    // Override cursors stack up, so each way out below this point has to restore exactly once.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool starting = !w->AutoRepeatMode;
    if (starting) {
        const QRect r = WorkRect;
        // The tile's right and bottom lie one past the last pixel: left 10 and width 5 give right
        // 15, where QRect::right() would give 14. Saving comes before the view is set up, so a
        // failure here can simply leave.
        if (!w->UndoSave(UNDO_REPEAT, TTileRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()})) {
            QApplication::restoreOverrideCursor();
            ShowErrorMessage(0x40000010);
            PostExitMessage();
            return;
        }
        // Must run while the selection still exists: it keeps the region in RepeatSelection, which
        // is needed to restore it on failure and at the end of the view.
        AutoRepeatView();
        // InitCanvas reads this tile as the unit's place in the design and then overwrites it with
        // the unit's place in the view, so it has to be set first.
        w->RepeatTile = TTileRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        w->RepeatWidth = r.width();
        w->RepeatHeight = r.height();
        w->RepeatOddWidth = r.width() % 2;
        w->RepeatOddHeight = r.height() % 2;
        w->SetSelectionRegion(QRegion());
        w->NotifyWorkAreaChanged();
        w->iMainImage->SetSubVisible(false);
        w->iMainImage->SetSubEnabled(false);
        if (!InitCanvas()) {
            // Nothing of the view stays: the step and the selection come back.
            w->Undo->Undo(true);
            w->SetSelectionRegion(w->RepeatSelection);
            w->RepeatLayerHasMask = false;
            QApplication::restoreOverrideCursor();
            TMainImageForm::RefreshImage();
            PostExitMessage();
            return;
        }
    }
    InitAuto_RepForm(starting);
    // Set only once the view stands. Until then the kind and drop handlers return early, and a
    // failed start never leaves the mode on.
    w->AutoRepeatMode = true;
    w->UpdateAutoRepeatMenu(false);
    if (TImageWindowHost* host = ImageWindowHost()) host->UpdateMenuItems(0);
    QApplication::restoreOverrideCursor();
}

void TAutoRepeatForm::InitAuto_RepForm(bool starting) {
    TMainImageForm* w = Window();
    if (!w) return;
    if (starting) {
        SpreadArea();
        w->iMainImage->SetPosition(0, 0);
        TMainImageForm::RefreshImage();
        // Half the unit is the drop offered when a half-drop is chosen next; a width of 101 gives
        // 50.
        HorzDrop = WorkRect.width() / 2;
        VertDrop = WorkRect.height() / 2;
    } else {
        // A new tool window starts with drops of 0, so the values last spread are fetched from the
        // design window. This has to precede ShowKind, which writes them into the box.
        HorzDrop = w->HorzDivide;
        VertDrop = w->VertDivide;
        ShowKind(w->RepeatKind, true);
    }
    w->iMainImage->SetSubVisible(false);
    w->iMainImage->SetSubEnabled(false);
    w->iMainImage->ExitBackGround(8);
    if (w->sbAutoRepView) w->sbAutoRepView->setEnabled(true);
}

void TAutoRepeatForm::ShowKind(int kind, bool dropEnabled) {
    TMainImageForm* w = Window();
    if (!w) return;
    // While set, the edit handler ignores the box, so text written here is not taken for a typed
    // drop.
    updating_ = true;
    (kind == rkNormal ? rzbtANormal : kind == rkHalfDropVertical ? rzbtAVer : rzbtAHor)->setChecked(true);
    if (kind == rkHalfDropVertical || kind == rkHalfDropHorizontal) {
        const bool vertical = kind == rkHalfDropVertical;
        // The largest drop is one less than the unit's size in the drop's direction: a unit 100
        // high shows "Max : 99". The normal kind leaves the old number and label in place.
        DropMax = (vertical ? w->RepeatHeight : w->RepeatWidth) - 1;
        ComboBoxWH1->setCurrentIndex(-1);
        ComboBoxWH1->setEditText(QString::number(vertical ? VertDrop : HorzDrop));
        LabelMax1->setText(Common(39, "Max") + QStringLiteral(" : %1").arg(DropMax));
    }
    LabelMax1->setEnabled(dropEnabled);
    ComboBoxWH1->setEnabled(dropEnabled);
    updating_ = false;
}

void TAutoRepeatForm::rzbtAMethodClick(int tag) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->AutoRepeatMode) return;
    if (!RepeatLayerCurrent()) {
        // The clicked button is already down at this point; this presses the button of the
        // unchanged kind again.
        ShowKind(w->RepeatKind, w->RepeatKind != rkNormal);
        return;
    }
    const int kind = KindOfTag(tag);
    w->RepeatKind = std::int8_t(kind);
    // SpreadArea calls ShowKind again and takes the enabled state from LabelMax1, so the drop
    // controls must be switched here before the spread.
    ShowKind(kind, kind != rkNormal);
    SpreadArea();
    RepaintDesign();
}

// Not a silent test: it shows a message whenever it returns false, also when there is no design
// window, so callers need not report anything.
bool TAutoRepeatForm::RepeatLayerCurrent() const {
    const TMainImageForm* w = Window();
    if (w && w->LayerNumber == w->RepeatLayerNumber) return true;
    platform::MessageDlg(FormText(MessageTable(), 68, QStringLiteral("Please choose the repeat layer first.")),
                         platform::mtInformation, platform::mbOKOnly);
    return false;
}

bool TAutoRepeatForm::IsTypedValue() const {
    const QString text = ComboBoxWH1->currentText();
    for (const char* item : kDropItems)
        if (text == QLatin1String(item)) return false;
    return true;
}

// True means the text was not a list item, not that a drop was applied: text that is no integer,
// or the normal kind, also returns true and changes nothing.
bool TAutoRepeatForm::ApplyTypedDrop() {
    TMainImageForm* w = Window();
    if (!w || !IsTypedValue()) return false;
    QString text = ComboBoxWH1->currentText().trimmed();
    // An emptied box counts as a drop of 1.
    if (text.isEmpty()) text = QStringLiteral("1");
    bool integer = false;
    const qlonglong typed = text.toLongLong(&integer);
    if (!integer) return true;
    // A drop beyond what the unit can show is taken at its limit.
    const bool vertical = rzbtAVer->isChecked();
    if (!vertical && !rzbtAHor->isChecked()) return true;
    const int drop = ClampRepeatDrop(typed, vertical ? w->RepeatHeight : w->RepeatWidth);
    (vertical ? VertDrop : HorzDrop) = drop;
    updating_ = true;
    ComboBoxWH1->setEditText(QString::number(drop));
    updating_ = false;
    SpreadArea();
    return true;
}

void TAutoRepeatForm::ComboBoxWH1_Change() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->AutoRepeatMode) return;
    const int item = ComboBoxWH1->findText(ComboBoxWH1->currentText());
    // An editable QComboBox by default appends typed text to its list on Return, so a found index
    // alone does not prove a fraction. A typed 40 may sit at index 5, and IsTypedValue sends it to
    // the number branch.
    if (item >= 0 && !IsTypedValue()) {
        if (rzbtAHor->isChecked()) HorzDrop = RepeatDropOfItem(item, w->RepeatWidth);
        if (rzbtAVer->isChecked()) VertDrop = RepeatDropOfItem(item, w->RepeatHeight);
        // The spread also refreshes the box through ShowKind, so a chosen fraction is replaced by
        // the resulting number.
        SpreadArea();
    } else {
        const QString text = ComboBoxWH1->currentText().trimmed();
        bool integer = text.isEmpty();
        text.toLongLong(&integer);
        // Empty text fails the conversion too, so it is let through separately and ApplyTypedDrop
        // takes it as 1. Text such as 12a ends here.
        if (!integer && !text.isEmpty()) {
            // Not a number: the box shows 0 and the drops stay.
            updating_ = true;
            ComboBoxWH1->setEditText(QStringLiteral("0"));
            updating_ = false;
            return;
        }
        ApplyTypedDrop();
    }
    RepaintDesign();
}

// Setting key to 0 marks it as used up. Other keys, and all keys while no view is running, pass
// through unchanged.
void TAutoRepeatForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->AutoRepeatMode) return;
    // The digits follow the buttons' places on the grid, not their tags: key 2 is horizontal, tag
    // 3, and key 3 is vertical, tag 2.
    const std::pair<int, QPushButton*> keys[] = {{vkKey1, rzbtANormal}, {vkKey2, rzbtAHor}, {vkKey3, rzbtAVer}};
    for (const auto& [code, button] : keys) {
        if (key != code) continue;
        // The kind's button shows the kind the repeat has, refused or not.
        if (!button->isChecked()) rzbtAMethodClick(button == rzbtANormal ? 1 : button == rzbtAVer ? 2 : 3);
        key = 0;
        return;
    }
    if (key == vkReturn) {
        if (ApplyTypedDrop()) RepaintDesign();
        key = 0;
    }
}

// Tags outside 1 to 3 are ignored. Unlike a hot key, choosing the kind already pressed spreads it
// again.
void TAutoRepeatForm::PaletteMenuCommand(const QString&, int tag) {
    if (tag < 1 || tag > 3) return;
    (tag == 1 ? rzbtANormal : tag == 2 ? rzbtAVer : rzbtAHor)->setChecked(true);
    rzbtAMethodClick(tag);
}

void TAutoRepeatForm::ExecuteHotKey(const QString& command) {
    LOG_SCOPE("");
    // These names must match the commands MakeMenuHintByShortcut uses, or a tooltip would
    // advertise a shortcut that does nothing here.
    const std::pair<const char*, QPushButton*> kinds[] = {
        {"Normal", rzbtANormal}, {"VertDiv", rzbtAVer}, {"HorzDiv", rzbtAHor}};
    for (const auto& [name, button] : kinds) {
        if (command != QLatin1String(name)) continue;
        if (!button->isChecked()) {
            button->setChecked(true);
            rzbtAMethodClick(button == rzbtANormal ? 1 : button == rzbtAVer ? 2 : 3);
        }
        return;
    }
    if (command == QLatin1String("Exit")) rzbtStopClick();
}

void TAutoRepeatForm::rzbtStopClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    // Without a running view the tool just exits. With one, it exits only if EndAutoRepeatView
    // succeeds; on refusal the window and the view both stay.
    if (!w || !w->AutoRepeatMode || EndAutoRepeatView(*w, strings_)) PostExitMessage();
}

// SpreadArea works on the bitmaps and does not call this, so the handlers run it afterwards to
// bring the result to the screen.
void TAutoRepeatForm::RepaintDesign() {
    if (TMainImageForm* w = Window()) w->iMainImage->Repaint();
    TMainImageForm::RefreshImage();
}

TToolDescriptor AutoRepeatTool() {
    TToolDescriptor tool;
    tool.number = toolAutoRepeat;
    tool.name = "AutoRepeat";
    tool.button = "sbAutoRepeat";
    tool.windowClass = "TAutoRepeatForm";
    tool.shownFlag = sfRepeat;
    tool.hotKeyCategory = "AutoRepeat";
    tool.hotKeyName = "AutoRepeat";
    // The window is made without a parent widget, so no QWidget owner deletes it and its lifetime
    // rests with the returned pointer.
    tool.maker = [] { return std::make_unique<TAutoRepeatForm>(); };
    return tool;
}
