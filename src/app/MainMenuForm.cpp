#include "app/MainMenuForm.h"
#include "shell/core/PaletteCommands.h"
#include "app/core/ToolWindowLayout.h"
#include "app/DesignWindows.h"
#include "controls/FullViewForm.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "style/StyleWindows.h"
#include "tools/motif/MotiveLibForm.h"
#include "tools/workarea/WindowLibForm.h"

#include "shell/core/TexActionManager.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/KeyFocus.h"
#include "foundation/ProgramIcons.h"
#include "foundation/ScreenPlace.h"
#include "platform/MessagePresenter.h"

#include <optional>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGridLayout>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

namespace {
TMainMenuForm* g_mainMenuForm = nullptr;

// The caption of a button without a picture: the first letters of the
// words of its hint ("Spread Fill": "SF"), the hint itself being its tooltip.
QString Glyph(const QString& hint) {
    const QStringList words = hint.split(QRegularExpression(QStringLiteral("[ /]")), Qt::SkipEmptyParts);
    if (words.size() >= 2)
        return QString(words[0][0]) + words[1][0];
    return hint.left(2);
}
} // namespace

TMainMenuForm* MainMenuForm() { return g_mainMenuForm; }

TMainMenuForm::TMainMenuForm(QWidget* mainWindow, IHotKeyTarget& commands)
    : QFrame(mainWindow, Qt::Tool), mainWindow_(mainWindow), commands_(commands), tools_(*this), dispatch_(tools_, commands) {
    g_mainMenuForm = this;
    setObjectName(QStringLiteral("MainMenuForm"));
    // The tool windows open beside it, and so do the windows that open without a place of their own.
    SetWorkAnchor(this);
    PlaceUnplacedWindows();
    texts_.LoadSection(BinProductDir, LanguageName, QStringLiteral("MainMenu"));
    setWindowTitle(texts_.GetString(0).isEmpty() ? QStringLiteral("Tool Palette") : texts_.GetString(0));
    // A board of buttons: the keys stay with the design.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Every button in its row and column of the layout, all rows shown.
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(3, 3, 3, 3);
    grid_->setSpacing(1);
    BuildButtons();
    BuildPopupMenu();
    SetPaletteHeight();
    MakeMenuHintByShortcut();
}

TMainMenuForm::~TMainMenuForm() {
    if (g_mainMenuForm == this)
        g_mainMenuForm = nullptr;
    // The tools' windows may go with the members below: their hiding is no
    // longer watched, for the places it keeps go first.
    for (QWidget* window : QApplication::topLevelWidgets())
        window->removeEventFilter(this);
}

void TMainMenuForm::BuildButtons() {
    for (const TPaletteButtonInfo& info : PaletteButtons())
        AddButton(QString::fromLatin1(info.name), info.left, info.top, info.grouped, QLatin1String(info.icon),
                  ButtonHint(info));
    // Disabled in the layout.
    Button(QStringLiteral("sb3D"))->setEnabled(false);
    Button(QStringLiteral("sbShadow"))->setEnabled(false);
}

QToolButton* TMainMenuForm::AddButton(const QString& name, int left, int top, bool grouped, const QString& icon,
                                      const QString& hint) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    const TPaletteCell cell = PaletteCell(left, top);
    grid_->addWidget(button, cell.row, cell.column);
    button->setCheckable(grouped);
    button->setAutoRaise(true);
    SetFace(*button, icon, hint);
    connect(button, &QToolButton::clicked, this, [this, name] { ButtonClicked(name); });
    buttons_[name] = button;
    return button;
}

void TMainMenuForm::SetFace(QToolButton& button, const QString& icon, const QString& hint) {
    SetButtonFace(button, icon, Glyph(hint), hint);
    // Two letters in the 20-pixel square, still legible.
    QFont caption = font();
    caption.setPointSizeF(7.5);
    caption.setBold(true);
    button.setFont(caption);
}

void TMainMenuForm::ToolRegistered(const TToolDescriptor& tool) {
    // A button of the layout starts the tool already; a new one comes with its place.
    if (tool.button && !Button(QLatin1String(tool.button)) && tool.buttonLeft >= 0) {
        const QString hint = QString::fromLatin1(tool.buttonHint ? tool.buttonHint : tool.name);
        AddButton(QLatin1String(tool.button), tool.buttonLeft, tool.buttonTop, true, QLatin1String(tool.icon), hint)
            ->show();
    } else if (tool.button && tool.icon) {
        // The tool's own picture on the layout's button; a button the layout
        // gives no hint is named after its tool.
        if (QToolButton* button = Button(QLatin1String(tool.button)))
            SetFace(*button, QLatin1String(tool.icon),
                    button->toolTip().isEmpty() ? QString::fromLatin1(tool.name) : button->toolTip());
    }
    for (const TPaletteMenuEntry& entry : tool.popupEntries)
        if (!PopupItem(QLatin1String(entry.name)))
            AddPopupEntry(entry);
}

QString TMainMenuForm::ToolCaption(int number) const {
    if (const TPaletteButtonInfo* button = PaletteButtonOfTool(number))
        return ButtonHint(*button);
    if (const TToolDescriptor* tool = tools_.Descriptor(number))
        return QString::fromLatin1(tool->buttonHint ? tool->buttonHint : tool->name);
    return QString();
}

QString TMainMenuForm::ButtonHint(const TPaletteButtonInfo& info) const {
    QString hint;
    if (info.hintSection == TTextSection::Common)
        hint = CommonStrings().GetString(info.hintIndex);
    else if (info.hintSection == TTextSection::MainMenu)
        hint = texts_.GetString(info.hintIndex);
    if (hint.isEmpty())
        hint = QString::fromLatin1(info.designHint);
    return hint + QString::fromLatin1(info.hintSuffix);
}

QToolButton* TMainMenuForm::Button(const QString& name) const {
    const auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

// As large as its rows of buttons.
void TMainMenuForm::SetPaletteHeight() { adjustSize(); }

void TMainMenuForm::ButtonClicked(const QString& name) {
    LOG_SCOPE("");
    const TPaletteButtonInfo* info = PaletteButton(name);
    const TToolDescriptor* registered = tools_.DescriptorOfButton(name);
    if (name == u"sbFile")
        commands_.OpenFileManager();
    else if (name == u"sbPrint")
        commands_.Print();
    else if (name == u"sbScan")
        commands_.Scan();
    else if (name == u"sbPoint" && DataTransForm)
        DataTransForm->ShowEditor();
    else if (RunPaletteCommand(name))
        return;
    else if (info && !info->grouped && info->tool == toolNone && !registered)
        // A command button whose window is not built yet says so, as the tools do.
        SayNotAvailable(info);
    const int tool = info ? (info->grouped ? info->tool : toolNone) : registered ? int(registered->number) : toolNone;
    if (tool == toolNone)
        return;
    // Group 1: the clicked button goes down, the others up.
    for (auto& [other, button] : buttons_)
        if (other != name && button->isCheckable())
            button->setChecked(false);
    SetButtonDown(name.toLatin1().constData(), true);
    if (name == u"sbUndo")
        dispatch_.ClearKeyLatches();
    StartTool(tool);
}

bool TMainMenuForm::StartTool(int number) {
    const bool started = tools_.StartTool(number);
    if (!started && tools_.CurrentTool != number) {
        if (const TToolDescriptor* tool = tools_.Descriptor(number); tool && tool->button)
            SetButtonDown(tool->button, false);
        else if (const TPaletteButtonInfo* button = PaletteButtonOfTool(number))
            SetButtonDown(button->name, false);
    }
    return started;
}

void TMainMenuForm::ExecuteHotKey(const TTexAction& action) { dispatch_.ExecuteHotKey(action.Category, action.Caption); }

void TMainMenuForm::MakeMenuHintByShortcut() {
    // The current tool's own controls show their keys too.
    if (ITool* tool = tools_.Current())
        tool->MakeMenuHintByShortcut();
    if (!TexActionManager)
        return;
    // A tool started by a hot key shows the key in its button's hint, and
    // beside its entry of the palette's menu; one the hot-key set does not
    // list keeps the hint it has.
    for (const TToolDescriptor& tool : tools_.Descriptors())
        if (tool.button && tool.hotKeyName) {
            if (QToolButton* button = Button(QLatin1String(tool.button))) {
                const QString hint =
                    TexActionManager->GetShortCutHint(QStringLiteral("MainMenu"), QLatin1String(tool.hotKeyName));
                if (!hint.isEmpty())
                    button->setToolTip(hint);
            }
            ShowToolKeyInPopup(tool);
        }
    // The file manager's and the printer's buttons do what their keys do: the keys of the set in use.
    for (const auto& [button, command] : {std::pair{"sbFile", "Open"}, std::pair{"sbPrint", "Print"}})
        if (QToolButton* b = Button(QLatin1String(button)))
            if (const TTexAction* action = TexActionManager->FindAction(QStringLiteral("Main"), QLatin1String(command), true);
                action && action->ShortCut > 0)
                b->setToolTip(ButtonHint(*PaletteButton(QLatin1String(button))) + QStringLiteral(" (") +
                              TTexActionManager::ShortCutToText(action->ShortCut) + u')');
}

namespace {
// The kinds of entry that stand for their tool: its sub-menu, or an entry that starts it.
bool StartsItsTool(TPaletteMenuKind kind) {
    using K = TPaletteMenuKind;
    return kind == K::SubMenu || kind == K::Button || kind == K::StartAlways || kind == K::Function;
}
} // namespace

void TMainMenuForm::ShowToolKeyInPopup(const TToolDescriptor& tool) {
    // The tool's outermost entry: one of the tool's own whose parent belongs to no other entry of the tool.
    const auto toolOf = [](const char* name) {
        for (const TPaletteMenuEntry& entry : PaletteMenuLayout())
            if (name && QLatin1String(entry.name) == QLatin1String(name)) return entry.tool;
        return -1;
    };
    for (const TPaletteMenuEntry& entry : PaletteMenuLayout())
        if (entry.tool == tool.number && StartsItsTool(entry.kind) && toolOf(entry.parent) != tool.number)
            if (QAction* item = PopupItem(QLatin1String(entry.name)))
                item->setText(TexActionManager->CaptionWithKey(item->text(), QStringLiteral("MainMenu"), QLatin1String(tool.hotKeyName)));
}

void TMainMenuForm::CloseMainMenuItem(bool scanningEnabled) {
    for (auto& [name, button] : buttons_)
        button->setEnabled(false);
    Button(QStringLiteral("sbFile"))->setEnabled(true);
    Button(QStringLiteral("sbScan"))->setEnabled(scanningEnabled);
}

void TMainMenuForm::UnitChange() {
    tools_.UnitChange();
    if (!MainImageForm)
        return;
    if (MotiveLibForm && MotiveLibForm->isVisible())
        MotiveLibForm->InvalidateMotiveListView();
    if (WindowLibForm && WindowLibForm->isVisible())
        WindowLibForm->UnitChange();
}

void TMainMenuForm::iMainImageKeyUp(int& key, Qt::KeyboardModifiers shift) {
    tools_.KeyUp(key, shift);
    dispatch_.ClearKeyLatches();
}

void TMainMenuForm::ShowPalette() {
    show();
    raise();
}

void TMainMenuForm::RestorePaletteWidth() { adjustSize(); }

void TMainMenuForm::SetButtonDown(const char* name, bool down) {
    if (QToolButton* button = Button(QLatin1String(name)))
        button->setChecked(down && button->isCheckable());
}

void TMainMenuForm::PrepareWindow(ITool& tool, const TToolDescriptor& info) {
    auto* window = dynamic_cast<QWidget*>(&tool);
    if (!window)
        return;
    // A tool window of the main window's: its own frame beside the designs,
    // kept above the main window, never drawn over a design.
    window->setParent(mainWindow_, Qt::Tool);
    // Shown, it leaves the keys with the design until the user clicks into it.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    // Esc in it closes it, and so ends the tool.
    window->setProperty(kClosesOnEscapeProperty, true);
    // The design stays in view beside it before the other windows do.
    window->setProperty(kWorksTheDesignProperty, true);
    window->installEventFilter(this);
    // The main window may take its children down before the palette.
    const ITool* made = &tool;
    connect(window, &QObject::destroyed, this, [this, made] { tools_.Forget(made); });
    // Titled by its button's hint; a button without one leaves the window's own
    // title (or its tool's name), never none.
    const QString caption = info.button ? ToolCaption(info.number) : QString();
    if (!caption.isEmpty())
        window->setWindowTitle(caption);
    else if (window->windowTitle().isEmpty())
        window->setWindowTitle(QString::fromLatin1(info.name));
}

QSize FrameMargins(const QWidget& window, const QWidget& like) {
    // A window the manager has not framed yet (hidden, or shown a moment ago) will get the frame `like` has.
    const bool framed = window.isVisible() && window.frameGeometry() != window.geometry();
    const QWidget& measured = framed || !window.isWindow() ? window : like;
    return measured.frameGeometry().size() - measured.size();
}

void TMainMenuForm::PlaceWindow(ITool& tool, const TToolDescriptor& info, bool visible) {
    auto* window = dynamic_cast<QWidget*>(&tool);
    if (!window)
        return;
    // As wide as the descriptor says (or the palette), as high as its controls need, beside the work.
    const QSize frame = FrameMargins(*window, *this);
    const int w = std::max(info.width > 0 ? info.width - frame.width() : width(), window->minimumSizeHint().width());
    if (window->layout())
        window->layout()->activate();
    // A window without a layout keeps the height it has.
    const int h = window->sizeHint().isValid() ? window->sizeHint().height() : window->height();
    const auto last = lastPlaces_.find(window->objectName());
    PlaceBesideWork(*window, QSize(w, h),
                    last == lastPlaces_.end() ? std::nullopt : std::optional<QPoint>(last->second));
    window->setVisible(visible);
    if (visible)
        window->raise();
}

bool TMainMenuForm::eventFilter(QObject* watched, QEvent* event) {
    // A tool's window going: the next one of its kind opens where it stood.
    if (event->type() == QEvent::Hide && watched->isWidgetType() && watched->property(kClosesOnEscapeProperty).toBool()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && !window->objectName().isEmpty())
            lastPlaces_[window->objectName()] = FrameOnScreen(*window).topLeft();
    }
    // A tool's window that sizes itself to its panels keeps its place, clear of the work.
    if (event->type() == QEvent::Resize && watched->isWidgetType() && watched->property(kClosesOnEscapeProperty).toBool()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isVisible() && window->isWindow())
            KeepInWork(*window, static_cast<QResizeEvent*>(event)->oldSize());
    }
    return QFrame::eventFilter(watched, event);
}

void TMainMenuForm::AttachPopup(const TToolDescriptor&) {
    ITool* tool = tools_.Current();
    AttachPopupMenu(tool ? tool->PopupMenu() : nullptr);
}

void TMainMenuForm::AttachPopupMenu(QMenu* menu) {
    attached_ = menu;
    if (OnAttachPopup)
        OnAttachPopup(AttachedPopup());
}

void TMainMenuForm::PenChange() {
    if (MainImageForm) MainImageForm->PenChange();
}

void TMainMenuForm::BeforeExit() {
    if (OnBeforeExit)
        OnBeforeExit();
}

void TMainMenuForm::PickColour(const TToolMouse& mouse) {
    if (OnPickColour)
        OnPickColour(mouse);
}

void TMainMenuForm::AfterExit() {
    AttachPopupMenu(nullptr);
    // The navigator, the layer panel and the buttons show the design as the ended tool left it.
    IDesignWindows* designs = DesignWindows();
    if (designs && designs->HasActiveDesign() && MainImageForm) {
        if (FullViewForm) FullViewForm->SetImage(MainImageForm->iMainImage);
        if (LayerForm) LayerForm->UpdateLayerGrid();
    }
    UpdateActiveItems();
    if (FocusSink)
        FocusSink->setFocus();
}

void TMainMenuForm::UpdateActiveItems() {
    IDesignWindows* designs = DesignWindows();
    if (designs && designs->HasActiveDesign() && MainImageForm) {
        const TActiveDesignState state = designs->ActiveState();
        if (state.repeat && state.layerNo == state.repeatLayerNo) {
            AutoRepUpdateItem();
            return;
        }
    }
    UpdateItem();
}

void TMainMenuForm::NotAvailable(int number) {
    QString text = ToolCaption(number);
    if (text.isEmpty())
        text = QStringLiteral("Tool %1").arg(number);
    platform::MessageDlg(text + QStringLiteral(": not available yet"), platform::mtInformation, platform::mbOKOnly);
}

void TMainMenuForm::SayNotAvailable(const TPaletteButtonInfo* info) {
    platform::MessageDlg(ButtonHint(*info) + QStringLiteral(": not available yet"), platform::mtInformation,
                         platform::mbOKOnly);
}

void TMainMenuForm::PostExit() {
    QTimer::singleShot(0, this, [this] { TSvMExitFunction(); });
}

void TMainMenuForm::SetMainMenusEnabled(bool enabled) {
    if (SetMenusEnabled)
        SetMenusEnabled(enabled);
}

void TMainMenuForm::ClearWindowIn() {
    if (OnClearWindowIn)
        OnClearWindowIn();
}

void TMainMenuForm::closeEvent(QCloseEvent* event) {
    // A tool that declines to end keeps the palette open.
    if (!tools_.ExitForm(true)) {
        event->ignore();
        return;
    }
    event->accept();
    hide();
    if (OnMenuClose)
        OnMenuClose();
}

void TMainMenuForm::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
    event->accept();
}

