#include "app/LayerWindows.h"

#include "app/DesignWindows.h"
#include "app/MainForm.h"
#include "app/MainMenuForm.h"
#include "foundation/KeyFocus.h"
#include "image/layers/LayerServices.h"
#include "shell/core/ToolSwitch.h"
#include "shell/core/ToolTable.h"
#include "platform/ScreenCursors.h"
#include "image/window/ImageWindowHost.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "colour/core/Palette.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/FloatingImageTool.h"
#include "image/layers/LayerForm.h"
#include "image/window/MainImageForm.h"
#include "image/layers/LayerTools.h"
#include "tools/workarea/WindowLibForm.h"
#include "tools/workarea/core/WorkArea.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QVariant>

namespace {

// What the design windows tell the palette: their mouse, view and unit go
// to the current tool.
class TPaletteHooks : public QObject, public TToolPaletteHooks {
public:
    TPaletteHooks(TToolSwitch& tools, std::function<QMenu*()> popup, std::function<void()> menuRefresh, QObject* owner)
        : QObject(owner), tools_(tools), popup_(std::move(popup)), menuRefresh_(std::move(menuRefresh)) {
        ToolPalette() = this;
    }
    ~TPaletteHooks() override {
        if (ToolPalette() == this) ToolPalette() = nullptr;
    }
    int CurrentTool() const override { return tools_.CurrentTool; }
    void StartTool(int tool) override { tools_.StartTool(tool); }
    bool ExitForm(int mode) override { return tools_.ExitForm(mode != 0); }
    void KeepUnconfirmed() override { tools_.KeepUnconfirmed(); }
    void SaveEnded() override { tools_.SaveEnded(); }
    bool iMainImageMouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        // A stored work area being placed takes the press; the work-area tool follows.
        const TToolMouse mouse = Mouse(button, shift, x, y);
        if (PlaceStoredWorkArea(QtButton(button), mouse.shift, x, y)) {
            if (tools_.CurrentTool != toolWorkArea) tools_.StartTool(toolWorkArea);
            return false;
        }
        return tools_.MouseDown(mouse);
    }
    bool iMainImageMouseMove(TShiftState shift, int x, int y) override {
        // While placing, the frame follows the mouse and the tool rests.
        if (WorkAreaPlacing().Placing) return false;
        ShowToolCursor();
        return tools_.MouseMove(Mouse(mbLeft, shift, x, y));
    }
    bool iMainImageMouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        return tools_.MouseUp(Mouse(button, shift, x, y));
    }
    void iMainImageMouseEnter() override { tools_.MouseEnter(); }
    void iMainImageMouseLeave() override { tools_.MouseLeave(); }
    void iMainImageChange() override { tools_.ViewChange(); }
    void SuperChange() override { tools_.SuperChange(); }
    void UnitChange() override {
        if (TMainMenuForm* palette = MainMenuForm()) palette->UnitChange();
    }
    // The menu update turns the palette's buttons off once no design is left.
    void CloseMainMenuItem() override {
        if (menuRefresh_) menuRefresh_();
    }
    QMenu* PopupMenu() override { return popup_ ? popup_() : nullptr; }
    void SetItemEnabled(const char* name, bool enabled) override {
        if (TMainMenuForm* palette = MainMenuForm()) palette->SetItemEnabled(name, enabled);
    }
    void VectorMirrorItems(bool on) override {
        if (TMainMenuForm* palette = MainMenuForm()) palette->VectorMirrorItems(on);
    }
    void UpdateAutoRepeatMenu(bool leave) override {
        TMainMenuForm* palette = MainMenuForm();
        if (!palette) return;
        if (leave)
            palette->ARExitForm();
        else
            palette->AutoRepUpdateItem();
    }
    bool CtrlTMouseState() const override {
        const TMainMenuForm* palette = MainMenuForm();
        return palette && palette->CtrlTMouseState();
    }
    std::uint32_t LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header,
                                 TUnionBitmap& picture) override {
        TMainMenuForm* palette = MainMenuForm();
        return palette ? palette->LoadFrom3DFile(file, header, picture) : ERR_FILE_READ;
    }
    std::uint32_t SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                               std::uint8_t mark) override {
        TMainMenuForm* palette = MainMenuForm();
        return palette ? palette->SaveTo3DFile(file, header, tag, mark) : ERR_FILE_WRITE;
    }

private:
    // The cross and the pen give way to the cross-hair; the others do not.
    void ShowToolCursor() {
        TMainImageForm* w = MainImageForm;
        if (!w || tools_.CurrentTool == toolNone) return;
        const std::optional<int> cursor = tools_.ImageCursor();
        if (!cursor) return;
        const bool yields = *cursor == platform::crCross || *cursor == platform::crPen;
        if (yields && w->iMainImage->CrossLineMode) return;
        w->SetImageCursor(*cursor);
    }
    static TToolMouse Mouse(TMouseButton button, TShiftState shift, int x, int y) {
        TToolMouse m;
        m.button = button == mbRight ? mbRightButton : button == mbMiddle ? mbMiddleButton : mbLeftButton;
        m.shift = QtModifiers(shift);
        m.x = x;
        m.y = y;
        return m;
    }
    TToolSwitch& tools_;
    std::function<QMenu*()> popup_;
    std::function<void()> menuRefresh_;
};

} // namespace

QAction* InstallLayerWindows(TMainForm& form, TToolSwitch& tools, std::function<QMenu*()> popup,
                             std::function<void()> menuRefresh) {
    LOG_SCOPE("");
    RegisterLayerTools(tools);
    // The undo panel steps the history as the main window's Undo does.
    DesignUndoStep() = [](bool redo) {
        IDesignWindows* designs = DesignWindows();
        if (!designs || !designs->HasActiveDesign()) return;
        if (redo) designs->Redo();
        else designs->Undo();
        designs->RefreshImage();
    };
    // A level change in the navigator mixes the last Overlap placement again.
    InstallOverlapHooks();
    if (!ToolPalette()) new TPaletteHooks(tools, std::move(popup), menuRefresh, &form);
    if (!LayerForm) new TLayerForm(&form);
    // Its size from the start is the one it shows with, so the tool-window arrangement places it right.
    LayerForm->resize(LayerForm->size().expandedTo(LayerForm->minimumSizeHint()));
    QAction* item = form.ViewMenu()->addAction(QObject::tr("&Layer"));
    item->setObjectName(QStringLiteral("VLayerItem"));
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, LayerForm, [](bool on) {
        if (!LayerForm) return;
        if (!on) {
            LayerForm->hide();
            return;
        }
        // Shown where the tool-window arrangement put it, under the tool palette.
        LayerForm->UpdateLayerGrid();
        ShowWithTheKeys(*LayerForm);
    });
    // The palette's buttons that depend on the layer count (jacquard, separation) follow each command.
    OnLayerStackChanged() = menuRefresh;
    LayerForm->OnHideNotify = [item, menuRefresh](QObject*) {
        item->setChecked(false);
        if (menuRefresh) menuRefresh();
    };
    // The panel follows the active design window.
    if (QMdiArea* area = form.MdiArea())
        QObject::connect(area, &QMdiArea::subWindowActivated, LayerForm, [] {
            QMetaObject::invokeMethod(LayerForm, [] { if (LayerForm) LayerForm->UpdateLayerGrid(); }, Qt::QueuedConnection);
        });
    return item;
}
