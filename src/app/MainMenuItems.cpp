// Enabled states of the palette's buttons and pop-up items, and their saving
// and restoring around the vector tool's mirror mode.
#include "app/MainMenuForm.h"

#include "foundation/core/CaptionWords.h"
#include "platform/MessagePresenter.h"
#include "shell/core/CaptureList.h"
#include "shell/core/PaletteItemReasons.h"
#include "tools/fill/FillForm.h"
#include "tools/workarea/WindowForm.h"

#include <QMenu>
#include <QToolButton>
#include <QVariant>
#include <algorithm>

namespace {
// A button's own hint, kept while its tooltip says why it is off.
constexpr const char* kOwnHint = "ownHint";
} // namespace

TPaletteItemContext TMainMenuForm::Context(int bitsPerPixel) const {
    TPaletteItemContext context = ItemContext ? ItemContext() : TPaletteItemContext{};
    context.BitsPerPixel = bitsPerPixel;
    context.KasuriOpen = kasuriOpen_;
    if (HasSelection)
        context.HasRegion = HasSelection();
    // The colour outline of the selection tool is under way.
    if (WindowForm && WindowForm->rzmtbtOutline->isChecked())
        if (const TWorkAreaMenu* menu = WindowForm->WorkAreaMenu())
            context.OutlineUnfinished = menu->MouseState > 0 && !menu->BorderDone;
    if (const TWorkAreaMenu* menu = WindowForm ? WindowForm->WorkAreaMenu() : nullptr)
        context.RectangleOpen = menu->RectangleOpen();
    return context;
}

void TMainMenuForm::SetItemEnabled(const char* name, bool enabled) {
    const QString key = QLatin1String(name);
    if (QToolButton* button = Button(key))
        button->setEnabled(enabled);
    else if (QAction* item = PopupItem(key))
        item->setEnabled(enabled);
    else if (SetOuterItem)
        SetOuterItem(name, enabled);
}

void TMainMenuForm::ApplyItemStates(const TItemChanges& changes) {
    for (const auto& [name, enabled] : changes)
        SetItemEnabled(name, enabled);
}

void TMainMenuForm::UpdateItem(int bitsPerPixel) {
    if (bitsPerPixel == 0)
        return;
    const TPaletteItemContext context = Context(bitsPerPixel);
    const TItemChanges changes = UpdateItemStates(context);
    if (changes.empty())
        return;
    // Buttons the rules leave alone (clear, draw, undo, text...) come back
    // on with the design after CloseMainMenuItem turned them off.
    for (const char* name : {"sbClear", "sbDraw", "sbUndo", "sbStitch", "sbText", "sbAfter", "sbReflection"})
        SetItemEnabled(name, true);
    ApplyItemStates(changes);
    // A tool's own rule for its button; a button the layout does not hold follows the design.
    for (const TToolDescriptor& tool : tools_.Descriptors()) {
        if (!tool.button)
            continue;
        if (tool.enabled) {
            // The pop-up's entries of the tool follow its button.
            const bool on = tool.enabled(context);
            for (const char* item : ItemsOfToolRule(tool))
                SetItemEnabled(item, on);
        }
        else if (!PaletteButton(QLatin1String(tool.button)))
            SetItemEnabled(tool.button, true);
    }
    SayWhyOff(context);
}

bool TMainMenuForm::ItemOnIn(const QString& name, const TPaletteItemContext& context) const {
    // As UpdateItem sets it: the state rules, then the tool's own rule for its button and entries.
    bool on = true;
    for (const auto& [item, enabled] : UpdateItemStates(context))
        if (name == QLatin1String(item)) on = enabled;
    for (const TToolDescriptor& tool : tools_.Descriptors()) {
        if (!tool.enabled) continue;
        const std::vector<const char*> ruled = ItemsOfToolRule(tool);
        if (std::any_of(ruled.begin(), ruled.end(), [&name](const char* item) { return name == QLatin1String(item); }))
            on = tool.enabled(context);
    }
    return on;
}

QString TMainMenuForm::WhyOff(const QString& name, const TPaletteItemContext& context) const {
    const TOffReason reason =
        OffReason(context, [this, &name](const TPaletteItemContext& c) { return ItemOnIn(name, c); });
    return reason == TOffReason::None ? QString() : texts_.GetString(OffReasonText(reason));
}

void TMainMenuForm::SayWhyOff(const TPaletteItemContext& context) {
    // A button or entry the rules turn off says why as the pointer reaches it
    // (its hint, and the status bar); the hint it had (its key too) comes back
    // once it is on again.
    for (QAbstractButton* button : ButtonsInOrder()) {
        const QString why = button->isEnabled() ? QString() : WhyOff(button->objectName(), context);
        const QVariant own = button->property(kOwnHint);
        if (!why.isEmpty()) {
            if (!own.isValid()) button->setProperty(kOwnHint, button->toolTip());
            button->setToolTip(button->property(kOwnHint).toString() + QStringLiteral(": ") + why);
        } else if (own.isValid()) {
            button->setToolTip(own.toString());
            button->setProperty(kOwnHint, QVariant());
        }
    }
    // The pop-up's entries say the same as the pointer rests on them.
    for (const auto& [name, entry] : popupItems_) {
        const QString why = entry->isEnabled() ? QString() : WhyOff(name, context);
        const QString hint = why.isEmpty() ? QString() : CaptionWithoutMnemonic(entry->text()) + QStringLiteral(": ") + why;
        entry->setToolTip(hint);
        entry->setStatusTip(hint);
    }
    if (popup_) popup_->setToolTipsVisible(true);
    for (const auto& [name, menu] : popupMenus_) menu->setToolTipsVisible(true);
}

void TMainMenuForm::SayWhyButtonOff(const char* button) {
    // A tool the palette turned off says why when its key is pressed, as its hint does.
    const QString why = WhyOff(QLatin1String(button), Context(ActiveBitsPerPixel()));
    if (why.isEmpty())
        return;
    const QToolButton* b = Button(QLatin1String(button));
    const QString hint = !b ? QString() : b->property(kOwnHint).isValid() ? b->property(kOwnHint).toString() : b->toolTip();
    platform::MessageDlg(hint.isEmpty() ? why : hint + QStringLiteral(": ") + why, platform::mtInformation,
                         platform::mbOKOnly);
}

void TMainMenuForm::AutoRepUpdateItem() { ApplyItemStates(AutoRepItemStates(Context(ActiveBitsPerPixel()))); }

void TMainMenuForm::ARExitForm() { ApplyItemStates(AutoRepExitStates(Context(ActiveBitsPerPixel()))); }

void TMainMenuForm::EnableToolItems(bool enabled) {
    ApplyItemStates(EnableToolItemStates(enabled, Context(ActiveBitsPerPixel())));
}

void TMainMenuForm::ReflectionUpdateItem() { ApplyItemStates(ReflectionItemStates(Context(ActiveBitsPerPixel()))); }

void TMainMenuForm::SetKasuriOpen(bool open) {
    kasuriOpen_ = open;
    if (open)
        ApplyItemStates(KasuriToolItemStates(false));
    else
        UpdateActiveItems();
}

void TMainMenuForm::UpdateMenuItems() {
    // The fill tool's pattern button of a full-colour design waits for a
    // captured image; nothing else here.
    if (CurrentTool() != toolFill || ActiveBitsPerPixel() != 24) return;
    if (auto* fill = dynamic_cast<TFillForm*>(tools_.Current()))
        fill->rzbitbtnSinglePattern->setEnabled(CaptureList().Count() > 0);
}

std::vector<QAbstractButton*> TMainMenuForm::ButtonsInOrder() const {
    std::vector<QAbstractButton*> ordered;
    for (const TPaletteButtonInfo& info : PaletteButtons())
        if (QToolButton* button = Button(QLatin1String(info.name)))
            ordered.push_back(button);
    return ordered;
}

namespace {
// Visible as the item's own flag: a hidden palette still keeps its buttons' states.
TSavedItemState StateOf(const QAbstractButton& button) {
    return {!button.isHidden(), button.isEnabled(), button.isChecked()};
}
TSavedItemState StateOf(const QAction& item) { return {item.isVisible(), item.isEnabled(), item.isChecked()}; }
} // namespace

void TMainMenuForm::SetMainMenuItem(std::uint8_t states) {
    savedButtons_.fill(0);
    savedEntries_.fill(0);
    const auto buttons = ButtonsInOrder();
    for (std::size_t i = 0; i < buttons.size() && i < savedButtons_.size(); ++i)
        savedButtons_[i] = PackItemState(StateOf(*buttons[i]), states);
    const auto entries = popup_->actions();
    for (int i = 0; i < entries.size() && i < int(savedEntries_.size()); ++i)
        savedEntries_[std::size_t(i)] = PackItemState(StateOf(*entries[i]), states);
}

void TMainMenuForm::VectorMirrorItems(bool on) {
    if (!on) {
        GetMainMenuItem(7);
        UpdateItem();
        return;
    }
    SetMainMenuItem(7);
    static const char* const kLeftOut[] = {
        "sbWindow", "sbMoveCopy", "sbColorChange", "sbClear", "sbGrouping", "sbAutoRepeat", "sbManualRepeat",
        "sbDraw", "sbRepro", "sbFill", "sbSpreadFill", "sbStipple", "sbStyle", "sbPatternRepeat", "sb3D",
        "sbShadow", "sbAfter", "sbStripe", "sbSeparate", "sbStitch", "sbText", "sbCombo", "sbSmooth",
        "sbScratch", "sbJacquard", "sbPrint", "sbScan", "sbUndo"};
    for (const char* name : kLeftOut)
        SetItemEnabled(name, false);
    SetItemEnabled("sbFile", true);
    SetItemEnabled("sbVector", true);
}

void TMainMenuForm::GetMainMenuItem(std::uint8_t states) {
    const auto buttons = ButtonsInOrder();
    for (std::size_t i = 0; i < buttons.size() && i < savedButtons_.size(); ++i) {
        TSavedItemState state = StateOf(*buttons[i]);
        UnpackItemState(savedButtons_[i], states, state);
        buttons[i]->setVisible(state.Visible);
        buttons[i]->setEnabled(state.Enabled);
        // A button that cannot stay down keeps no down state.
        buttons[i]->setChecked(state.Down && buttons[i]->isCheckable());
    }
    const auto entries = popup_->actions();
    for (int i = 0; i < entries.size() && i < int(savedEntries_.size()); ++i) {
        QAction* entry = entries[i];
        TSavedItemState state = StateOf(*entry);
        UnpackItemState(savedEntries_[std::size_t(i)], states, state);
        entry->setVisible(state.Visible);
        entry->setEnabled(state.Enabled);
        if (entry->isCheckable())
            entry->setChecked(state.Down);
    }
    // States saved before the kasuri dialog opened do not bring its buttons back.
    if (kasuriOpen_)
        ApplyItemStates(KasuriToolItemStates(false));
}
