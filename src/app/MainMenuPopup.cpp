// The palette's pop-up menu: zoom, the tools with their sub-menus, file,
// print, scan and undo; the items inserted while a selection exists.
#include "app/MainMenuForm.h"

#include "shell/core/PaletteMenuLayout.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"
#include "style/StyleLibraryForm.h"
#include "tools/workarea/WindowForm.h"

#include <QCursor>
#include <QMenu>
#include <QToolButton>

namespace {
// Caption and object name of a zoom step: "Zoom : 2/3" is Zoom321.
QString ZoomCaption(int in, int out) {
    if (in == 1 && out == 1)
        return QStringLiteral("Zoom : 1");
    // A whole enlargement drops the divisor: 4 and 1 give "Zoom : 4", while 2 and 3 keep both
    // numbers as "Zoom : 2/3".
    if (out == 1)
        return QStringLiteral("Zoom : %1").arg(in);
    return QStringLiteral("Zoom : %1/%2").arg(in).arg(out);
}

// Object names of the zoom items, in the order of ZoomSteps.
const char* const kZoomNames[17] = {"Zoom1616", "Zoom1212", "Zoom81",  "Zoom61",  "Zoom41",   "Zoom31",
                                    "Zoom21",   "Zoom321",  "Zoom11",  "Zoom231", "Zoom121",  "Zoom131",
                                    "Zoom141",  "Zoom161",  "Zoom181", "Zoom1121", "Zoom1161"};

QString MenuText(const TStringTable& table, int index, const char* fallback) {
    // An empty table text counts as missing, so an entry without a translation still shows its
    // built-in caption.
    const QString text = table.GetString(index);
    return text.isEmpty() ? QString::fromLatin1(fallback) : text;
}
} // namespace

// Pairs of enlargement and divisor, from 1/16 up to 16/1. BuildPopupMenu uses the same index for
// kZoomNames, so both lists must keep the same length and order: index 7 is {2, 3} here and
// "Zoom321" there. A step added only here would read past the names.
const std::vector<std::pair<int, int>>& TMainMenuForm::ZoomSteps() {
    static const std::vector<std::pair<int, int>> steps = {
        {1, 16}, {1, 12}, {1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1},
        {3, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {8, 1}, {12, 1}, {16, 1}};
    return steps;
}

void TMainMenuForm::BuildPopupMenu() {
    // The captions must be loaded before the layout is walked, because AddPopupEntry reads them as
    // it creates each entry.
    popupCaptions_.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                               LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                               QStringLiteral("PaletteMenu"));
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu1"));
    // Entries are added in layout order, so a sub-menu has to come before the entries that name it
    // as parent; an entry whose parent is not yet known lands in the top menu.
    for (const TPaletteMenuEntry& entry : PaletteMenuLayout())
        AddPopupEntry(entry);
    // The layout must hold a sub-menu named Zoom1: at() throws when it is absent.
    zoomMenu_ = popupMenus_.at(QStringLiteral("Zoom1"));
    for (std::size_t i = 0; i < ZoomSteps().size(); ++i) {
        const auto [in, out] = ZoomSteps()[i];
        QAction* item = zoomMenu_->addAction(ZoomCaption(in, out));
        item->setObjectName(QLatin1String(kZoomNames[i]));
        const int zoomIn = in, zoomOut = out;
        // About the point where the menu opened, not where the item was clicked.
        connect(item, &QAction::triggered, this, [this, zoomIn, zoomOut] {
            if (OnZoom)
                OnZoom(zoomIn, zoomOut, popupPoint_);
        });
    }
    // Runs before each showing, so the inserted items and the enabled states follow the selection
    // and design of that moment.
    connect(popup_, &QMenu::aboutToShow, this, &TMainMenuForm::PopupMenu1Popup);
}

void TMainMenuForm::AddPopupEntry(const TPaletteMenuEntry& entry) {
    const auto parentAt = entry.parent ? popupMenus_.find(QLatin1String(entry.parent)) : popupMenus_.end();
    QMenu* parent = parentAt != popupMenus_.end() ? parentAt->second : popup_;
    const QString name = QString::fromLatin1(entry.name);
    QString caption = QString::fromLatin1(entry.caption);
    // A text index of 0 or more picks the loaded caption. With -1 the entry borrows the hint of
    // its palette button, and if it has no button, or one the palette does not know, the entry's
    // own caption stays.
    if (entry.text >= 0)
        caption = MenuText(popupCaptions_, entry.text, entry.caption);
    else if (entry.text == -1 && entry.button)
        if (const TPaletteButtonInfo* info = PaletteButton(QLatin1String(entry.button)))
            caption = ButtonHint(*info);
    QAction* item = nullptr;
    if (entry.kind == TPaletteMenuKind::SubMenu) {
        QMenu* menu = parent->addMenu(caption);
        menu->setObjectName(name);
        popupMenus_[name] = menu;
        // The action that stands for the sub-menu in its parent gets the name, tag and enabled
        // state below, so PopupItem can switch a whole sub-menu like a plain entry.
        item = menu->menuAction();
    } else if (entry.kind == TPaletteMenuKind::Separator) {
        item = parent->addSeparator();
    } else {
        item = parent->addAction(caption);
        // A copy: a tool's entries live in its descriptor, which may move.
        connect(item, &QAction::triggered, this, [this, entry] { PaletteMenuClick(entry); });
    }
    item->setObjectName(name);
    item->setData(entry.tag);
    item->setEnabled(!entry.off);
    // Separators are registered too. A name used twice would leave only the later entry reachable
    // through PopupItem.
    popupItems_[name] = item;
}

QAction* TMainMenuForm::PopupItem(const QString& name) const {
    const auto it = popupItems_.find(name);
    return it == popupItems_.end() ? nullptr : it->second;
}

// Carries out a picked entry according to its kind. Most kinds first make sure the right tool runs
// and then hand it the entry's name and tag.
void TMainMenuForm::PaletteMenuClick(const TPaletteMenuEntry& entry) {
    LOG_SCOPE("");
    using K = TPaletteMenuKind;
    const int flag = entry.flag;
    // A negative flag means the entry has none and counts as not set, so the kinds that test it go
    // on to start their tool.
    auto flagSet = [&] { return flag >= 0 && tools_.ShownFlags[std::size_t(flag)]; };
    auto handOn = [&] {
        if (ITool* tool = tools_.Tool(entry.tool))
            tool->PaletteMenuCommand(QString::fromLatin1(entry.name), entry.tag);
    };
    switch (entry.kind) {
    case K::Button:
        if (entry.button)
            ButtonClicked(QString::fromLatin1(entry.button));
        break;
    case K::Function:
        // A running tool without a started flag is not started again (that would end it).
        if (!flagSet() && tools_.CurrentTool != entry.tool)
            StartTool(entry.tool);
        // Comes after the start so that the command reaches the tool just started; a tool already
        // running gets it without a restart.
        handOn();
        break;
    case K::SelectWhole:
    case K::SelectOff:
        // With no tool current, the selection is changed without starting one.
        if (tools_.CurrentTool != toolNone && !flagSet())
            StartTool(entry.tool);
        // Looked at only after the start above, which can bring the form up. Without the form the
        // palette changes the selection itself.
        if (WindowForm) {
            if (entry.kind == K::SelectWhole)
                WindowForm->rzmtbtFull->click();
            else
                WindowForm->WindowOff();
        } else if (entry.kind == K::SelectWhole) {
            WorkAreaSelectWhole();
        } else {
            WorkAreaRelease();
        }
        tools_.ShownFlags[sfSelection] = false;
        // The button states depend on whether a selection exists, so they are worked out after it
        // has changed.
        UpdateItem();
        break;
    case K::AutoRepeat:
    case K::CloseRepeat: {
        const bool automatic = entry.kind == K::AutoRepeat;
        // The automatic entries start once; Close goes back to the manual repeat.
        if (automatic && flagSet())
            break;
        // An automatic entry gets here only with its flag unset, so it starts its tool. Close
        // starts the tool only if the flag is unset; otherwise it just hands the command on.
        if (automatic || !flagSet())
            StartTool(entry.tool);
        // The entry's kind (its tag) goes to the view just started; Close goes
        // to the manual repeat tool, which ends the view.
        handOn();
        // The two entries are opposites: an automatic repeat turns Close on and the manual entry
        // off, and Close reverses both. The early break above leaves them as they are.
        if (QAction* close = PopupItem(QStringLiteral("close1")))
            close->setEnabled(automatic);
        if (QAction* manual = PopupItem(QStringLiteral("ManualR")))
            manual->setEnabled(!automatic);
        break;
    }
    case K::StartAlways:
        // Neither the flag nor the current tool is tested, unlike the Function kind, so picking
        // the entry again calls StartTool again.
        StartTool(entry.tool);
        break;
    case K::Undo:
    case K::Redo: {
        // The undo panel comes up, shown, and takes the step: from there the
        // user goes on step by step or restores with the pen.
        if (!flagSet()) {
            tools_.AllExit();
            tools_.showfalse();
            StartTool(toolUndo);
        }
        const QString command = entry.kind == K::Redo ? QStringLiteral("Redo") : QStringLiteral("Undo");
        // Asked again after the start, since the undo tool may not have become current. Then
        // OnUndo takes the step, with true for redo, so one click never takes two steps.
        if (ITool* panel = tools_.CurrentTool == toolUndo ? tools_.Tool(toolUndo) : nullptr)
            panel->ExecuteHotKey(command);
        else if (OnUndo)
            OnUndo(entry.kind == K::Redo);
        break;
    }
    // Sub-menus and separators get no click handler from AddPopupEntry, and the zoom steps have
    // their own in BuildPopupMenu.
    case K::Nothing:
    case K::SubMenu:
    case K::Separator:
    case K::Zoom:
        break;
    }
}

// Takes out what the last showing inserted; deleting an action also removes it from the menu.
// After a selection on a full-colour design the menu began with Capture Overwrite, separator,
// Invert, Transform, separator: the first loop removes the leading two, the second the other
// three. With only the region items present, the first loop finds Invert Region in front and
// removes nothing.
void TMainMenuForm::UpdatePopup() {
    const QString style = texts_.GetString(73);
    for (int pass = 0; pass < 2; ++pass) {
        QAction* first = popup_->actions().value(0);
        if (!first)
            break;
        if (first->text() == u"Capture Overwrite" || first->isSeparator() || (!style.isEmpty() && first->text() == style)) {
            if (!style.isEmpty() && first->text() == style)
                styleItemAbsent_ = true;
            // Only what the last pop-up inserted: the layout's own entries never lead the menu.
            if (first->property("inserted").toBool())
                delete first;
        }
    }
    // The three passes match the three region items PopupMenu1Popup inserts; inserting another
    // there means raising this count.
    if (!regionItemsInserted_)
        return;
    for (int pass = 0; pass < 3; ++pass) {
        QAction* first = popup_->actions().value(0);
        if (first && first->property("inserted").toBool())
            delete first;
    }
    regionItemsInserted_ = false;
}

namespace {
// Puts the item in front of all others, so callers insert from the bottom up: the separator first,
// the topmost item last. The property is what lets UpdatePopup tell these items from the layout's
// own.
QAction* InsertFirst(QMenu* menu, QAction* item) {
    item->setProperty("inserted", true);
    menu->insertAction(menu->actions().value(0), item);
    return item;
}

// Made apart from the menu because addSeparator would append it at the end; InsertFirst places it.
// The menu owns it.
QAction* NewSeparator(QMenu* menu) {
    auto* separator = new QAction(menu);
    separator->setSeparator(true);
    return separator;
}
} // namespace

void TMainMenuForm::PopupMenu1Popup() {
    // Taken before the user moves to an entry, since the zoom steps use this point as their
    // centre.
    popupPoint_ = QCursor::pos();
    // Must precede the insertions below, or each showing would stack another set on top of the
    // last.
    UpdatePopup();
    // The results are used without a null check, so each name asked for here must exist in the
    // palette layout.
    auto item = [this](const char* name) { return PopupItem(QLatin1String(name)); };
    item("subOff1")->setEnabled(false);
    item("Undo1")->setEnabled(true);
    const TPaletteItemContext context = Context(ActiveBitsPerPixel());
    const bool region = HasSelection && HasSelection();
    if (region) {
        item("subOff1")->setEnabled(true);
        InsertFirst(popup_, NewSeparator(popup_));
        QAction* transform = new QAction(MenuText(texts_, 72, "Transform Region"), popup_);
        transform->setObjectName(QStringLiteral("TransformRegion"));
        connect(transform, &QAction::triggered, this, [this] { TransformRegion(); });
        InsertFirst(popup_, transform);
        QAction* invert = new QAction(MenuText(texts_, 71, "Invert Region"), popup_);
        invert->setObjectName(QStringLiteral("InvertRegion"));
        connect(invert, &QAction::triggered, this, [this] { InvertRegion(); });
        InsertFirst(popup_, invert);
        regionItemsInserted_ = true;
    }
    item("subwindowin1")->setEnabled(region);
    item("subwindowout1")->setEnabled(region);
    if (context.BitsPerPixel == 8) {
        // Called after the region items went in, so the style item and its separator stand above
        // them, where UpdatePopup's first loop looks.
        InsertStyleItem();
        if (!tools_.ShownFlags[sfAfter])
            item("Rearrange1")->setEnabled(true);
        for (const char* name : {"CMY1", "ByWindow1", "ByPen1"})
            item(name)->setVisible(true);
        item("MtoS3")->setEnabled(true);
        item("MtoM1")->setEnabled(true);
        for (const char* name : {"MtoPattern1", "MtoRotate1", "StoPattern1", "StoRotate1"})
            item(name)->setEnabled(region);
    } else {
        if (region) {
            InsertFirst(popup_, NewSeparator(popup_));
            QAction* capture = new QAction(QStringLiteral("Capture Overwrite"), popup_);
            capture->setObjectName(QStringLiteral("CaptureOverwrite"));
            connect(capture, &QAction::triggered, this, [this] {
                if (OnCaptureOverwrite)
                    OnCaptureOverwrite();
            });
            InsertFirst(popup_, capture);
        }
        item("Rearrange1")->setEnabled(false);
        item("ByWindow1")->setVisible(false);
        item("ByPen1")->setVisible(false);
        item("CMY1")->setVisible(true);
        item("MtoS3")->setEnabled(false);
        item("MtoM1")->setEnabled(false);
        // An unset HasMenuCaptures counts as no captures and keeps both entries off.
        const bool captures = HasMenuCaptures && HasMenuCaptures();
        item("StoPattern1")->setEnabled(captures);
        item("StoRotate1")->setEnabled(captures);
        item("MtoPattern1")->setEnabled(false);
        item("MtoRotate1")->setEnabled(false);
    }
}

// While the style library places styles, a right click on a placed style
// picks it and the leading item deletes it.
void TMainMenuForm::InsertStyleItem() {
    auto* style = tools_.CurrentTool == toolStyle ? dynamic_cast<TStyleForm*>(tools_.Tool(toolStyle)) : nullptr;
    if (!style || !style->CanShowImagePopup())
        return;
    InsertFirst(popup_, NewSeparator(popup_));
    QAction* remove = new QAction(MenuText(texts_, 73, "Delete Style"), popup_);
    remove->setObjectName(QStringLiteral("DeleteStyle"));
    // The form can be destroyed while the menu item still exists; the guarded pointer then turns
    // null and the click does nothing.
    QPointer<TStyleForm> target(style);
    connect(remove, &QAction::triggered, this, [target] {
        if (target)
            target->PopupClick();
    });
    InsertFirst(popup_, remove);
    styleItemAbsent_ = false;
}

void TMainMenuForm::InvertRegion() {
    if (OnInvertRegion)
        OnInvertRegion();
    // Inverting can change whether a selection exists, so the palette's states are worked out
    // again.
    UpdateItem();
}

namespace {
// While the region transform is current, the active design window reshapes
// its selection by the bounding box; Enter or another tool ends it.
class TRegionTransformTool : public ITool {
public:
    bool ExitForm() override {
        if (MainImageForm) MainImageForm->EndRegionMode();
        return true;
    }
    bool MouseDown(const TToolMouse& m) override {
        if (MainImageForm) MainImageForm->RegionMouseDown(m.x, m.y);
        return false;
    }
    bool MouseMove(const TToolMouse& m) override {
        if (MainImageForm) MainImageForm->RegionMouseMove(m.x, m.y);
        return false;
    }
    bool MouseUp(const TToolMouse& m) override {
        if (MainImageForm) MainImageForm->RegionMouseUp(m.x, m.y);
        return false;
    }
    void KeyDown(int& key, Qt::KeyboardModifiers) override {
        if (key != 13 || !MainImageForm) return;
        MainImageForm->EndRegionMode();
        // Zeroing the key, which is passed by reference, tells the caller it has been used up.
        key = 0;
        PostExitMessage();  // the palette ends the tool once this key has been handled
    }
};
} // namespace

void TMainMenuForm::TransformRegion() {
    // The running tool is ended before the transform starts, so its exit cannot disturb the new
    // region mode.
    tools_.ExitForm(false);
    tools_.StartTool(toolRegionTransform);
}

TToolDescriptor RegionTransformTool() {
    TToolDescriptor tool;
    tool.number = toolRegionTransform;
    tool.name = "RegionTransform";
    tool.start = TToolStart::Other;
    // Each call makes a fresh tool. It holds no state of its own; the reshaping lives in the
    // design window.
    tool.maker = [] { return std::make_unique<TRegionTransformTool>(); };
    return tool;
}
