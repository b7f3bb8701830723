#include "app/LayerWindows.h"

#include "app/DesignWindows.h"
#include "app/MainForm.h"
#include "image/layers/LayerServices.h"
#include "app/core/ToolSwitch.h"
#include "image/window/ImageWindowHost.h"
#include "foundation/core/CallTrace.h"
#include "colour/core/Palette.h"
#include "image/layers/CaptureEditForm.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerForm.h"
#include "image/layers/core/CaptureList.h"
#include "image/window/MainImageForm.h"
#include "image/layers/LayerTools.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace {

// The design windows' mouse to the palette's current tool, until the palette
// installs hooks of its own.
class TPaletteHooks : public QObject, public TToolPaletteHooks {
public:
    TPaletteHooks(TToolSwitch& tools, QObject* owner) : QObject(owner), tools_(tools) { ToolPalette() = this; }
    ~TPaletteHooks() override {
        if (ToolPalette() == this) ToolPalette() = nullptr;
    }
    int CurrentTool() const override { return tools_.CurrentTool; }
    void SetCurrentTool(int tool) override { tools_.SetCurrent(tool); }
    bool ExitForm(int mode) override { return tools_.ExitForm(mode != 0); }
    bool iMainImageMouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        return tools_.MouseDown(Mouse(button, shift, x, y));
    }
    bool iMainImageMouseMove(TShiftState shift, int x, int y) override {
        return tools_.MouseMove(Mouse(mbLeft, shift, x, y));
    }
    bool iMainImageMouseUp(TMouseButton button, TShiftState shift, int x, int y) override {
        return tools_.MouseUp(Mouse(button, shift, x, y));
    }

private:
    static TToolMouse Mouse(TMouseButton button, TShiftState shift, int x, int y) {
        TToolMouse m;
        m.button = button == mbRight ? mbRightButton : button == mbMiddle ? mbMiddleButton : mbLeftButton;
        if (shift & ssShift) m.shift |= Qt::ShiftModifier;
        if (shift & ssCtrl) m.shift |= Qt::ControlModifier;
        if (shift & ssAlt) m.shift |= Qt::AltModifier;
        m.x = x;
        m.y = y;
        return m;
    }
    TToolSwitch& tools_;
};

// Capture: take the active design's selection as a record; Edit... shows the records.
void InstallCaptureMenu(TMainForm& form) {
    QMenuBar* bar = form.menuBar();
    const QList<QAction*> menus = bar->actions();
    const qsizetype view = menus.indexOf(form.ViewMenu()->menuAction());
    auto* capture = new QMenu(QObject::tr("&Capture"), &form);
    capture->setObjectName(QStringLiteral("CaptureItem"));
    bar->insertMenu(view >= 0 && view + 1 < menus.size() ? menus[view + 1] : nullptr, capture);
    QAction* take = capture->addAction(QObject::tr("&Capture"));
    take->setObjectName(QStringLiteral("CInsertItem"));
    QObject::connect(take, &QAction::triggered, &form, [] {
        TMainImageForm* w = MainImageForm;
        if (!w || !w->Bitmap()) return;
        const TSelectionMask selection = DesignSelectionMask(w);
        if (selection.Empty()) return;
        platform::RGBQUAD colours[256];
        w->Palette->GetRGBQuads(colours, 256);
        if (auto record = MakeCapture(*w->Bitmap(), selection, colours)) CaptureList().push_back(std::move(record));
    });
    QAction* edit = capture->addAction(QObject::tr("&Edit..."));
    edit->setObjectName(QStringLiteral("CEditItem"));
    QObject::connect(edit, &QAction::triggered, &form, [&form] {
        TCaptureEditForm viewer(&form);
        viewer.InitForm();
        viewer.exec();
    });
    QObject::connect(capture, &QMenu::aboutToShow, capture, [take, edit] {
        take->setEnabled(MainImageForm && !DesignSelectionMask(MainImageForm).Empty());
        edit->setEnabled(!CaptureList().empty());
    });
}

} // namespace

QAction* InstallLayerWindows(TMainForm& form, TToolSwitch& tools) {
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
    if (!ToolPalette()) new TPaletteHooks(tools, &form);
    if (!LayerForm) new TLayerForm(&form);
    QAction* item = form.ViewMenu()->addAction(QObject::tr("&Layer"));
    item->setObjectName(QStringLiteral("VLayerItem"));
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, LayerForm, [](bool on) {
        if (!LayerForm) return;
        if (!on) {
            LayerForm->hide();
            return;
        }
        LayerForm->UpdateLayerGrid();
        // First shown at the right edge of the main window, among the tool windows.
        if (!LayerForm->property("Placed").toBool()) {
            QWidget* main = LayerForm->parentWidget();
            const QRect frame = main ? main->geometry() : QRect();
            LayerForm->move(frame.right() - LayerForm->width() - 24, frame.top() + 90);
            LayerForm->setProperty("Placed", true);
        }
        LayerForm->show();
        LayerForm->raise();
    });
    LayerForm->OnHideNotify = [item](QObject*) { item->setChecked(false); };
    // The panel follows the active design window.
    if (QMdiArea* area = form.MdiArea())
        QObject::connect(area, &QMdiArea::subWindowActivated, LayerForm, [] {
            QMetaObject::invokeMethod(LayerForm, [] { if (LayerForm) LayerForm->UpdateLayerGrid(); }, Qt::QueuedConnection);
        });
    InstallCaptureMenu(form);
    return item;
}
