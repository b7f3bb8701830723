#include "app/ImageWindowHosting.h"

#include "foundation/CallTrace.h"
#include "foundation/NumEdit.h"
#include "foundation/StatusProgress.h"
#include "foundation/StatusSettings.h"
#include "image/window/EnlargeCanvasForm.h"
#include "image/window/MainImageForm.h"
#include "image/window/NewCanvasForm.h"
#include "image/window/ResizeCanvasForm.h"
#include "image/window/core/CanvasUnits.h"

#include <QAction>
#include <functional>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>

TMainFormImageHost::TMainFormImageHost(QMainWindow& window, QMdiArea& area) : window_(window), area_(area) {
    HostImageWindows(&area_);
}

TMainFormImageHost::~TMainFormImageHost() {
    if (ImageWindowHost() == this) ImageWindowHost() = nullptr;
}

void TMainFormImageHost::SetStatusText(int panel, const QString& text) {
    if (QLabel* label = StatusPanel(window_.statusBar(), panel)) label->setText(text);
}

void TMainFormImageHost::RenameCanvasTab(TMainImageForm* window, const QString& name, bool modified) {
    // The sub-window's title is the tab: the name, starred while changed.
    if (window && window->parentWidget())
        window->parentWidget()->setWindowTitle(name + (modified ? QStringLiteral(" *") : QString()));
}

QSize TMainFormImageHost::ClientSize() const { return area_.size(); }

namespace {

TMainImageForm* NewDesign(TCanvasInfor canvas, int bitsPerPixel) {
    return TMainImageForm::Create(
        [&](TMainImageForm& w) { return w.InitForm(&canvas, std::uint16_t(bitsPerPixel), 0); });
}

} // namespace

TMainImageForm* OpenBlankCanvas(int bitsPerPixel) {
    LOG_SCOPE("");
    TCanvasInfor canvas;
    canvas.DPI = std::uint16_t(ClampCanvasDPI(status::Read(status::CanvasDPI)));
    int type = status::Read(status::MainImageSize);
    if (PaperEntryOfSizeType(type) < 0 || type == cstUser) type = cstA4;
    SetCanvasSizeType(canvas, type, 0, 0);
    return NewDesign(canvas, bitsPerPixel);
}

void NewCanvasCommand(int bitsPerPixel) {
    LOG_SCOPE("");
    TNewCanvasForm dialog;
    if (dialog.exec() == QDialog::Accepted) NewDesign(dialog.CanvasInfor, bitsPerPixel);
}

void EnlargeCanvasCommand() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap()) return;
    TEnlargeCanvasForm dialog(w->window());
    dialog.CurrentSize = w->CanvasInfor;
    dialog.CurrentSize.Width = w->Bitmap()->Width;
    dialog.CurrentSize.Height = w->Bitmap()->Height;
    if (dialog.exec() != QDialog::Accepted) return;
    w->iMainImage->ResizeLayer(dialog.NewWidth, dialog.NewHeight, w->iMainImage->BackgroundColor);
    w->CanvasInfor.SizeType = cstUser;
    w->CanvasInfor.Width = dialog.NewWidth;
    w->CanvasInfor.Height = dialog.NewHeight;
    // Undo records name rectangles of the old canvas.
    w->DropUndoRecords();
    w->AllocLineMem(dialog.NewHeight);
    w->SetModified(true);
    w->ShowCanvasInfo();
    w->FormResize();
    w->iMainImage->Repaint();
}

void ResizeCanvasCommand() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap()) return;
    TResizeCanvasForm dialog(w->window());
    dialog.CurrentSize = w->CanvasInfor;
    dialog.CurrentSize.Width = w->Bitmap()->Width;
    dialog.CurrentSize.Height = w->Bitmap()->Height;
    if (dialog.exec() != QDialog::Accepted) return;
    if (dialog.edNSWidth->Value() <= 0 || dialog.edNSHeight->Value() <= 0) return;
    w->iMainImage->ResizeStretchLayer(dialog.NewWidth, dialog.NewHeight);
    w->CanvasInfor.SizeType = cstUser;
    w->CanvasInfor.DPI = dialog.NewDPI;
    w->CanvasInfor.Width = dialog.NewWidth;
    w->CanvasInfor.Height = dialog.NewHeight;
    w->DropUndoRecords();
    w->AllocLineMem(dialog.NewHeight);
    w->SetModified(true);
    w->ShowCanvasInfo();
    w->FormResize();
    w->iMainImage->Repaint();
}

std::unique_ptr<TMainFormImageHost> InstallImageWindows(QMainWindow& window, QMdiArea& area, QMenu* fileMenu,
                                                        QMenu* editMenu) {
    auto host = std::make_unique<TMainFormImageHost>(window, area);
    ImageWindowHost() = host.get();
    QAction* first = fileMenu->actions().isEmpty() ? nullptr : fileMenu->actions().first();
    auto add = [&](QMenu* menu, QAction* before, const char* name, const QString& text, const QKeySequence& key,
                   std::function<void()> run) {
        auto* action = new QAction(text, menu);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        QObject::connect(action, &QAction::triggered, menu, std::move(run));
        menu->insertAction(before, action);
    };
    add(fileMenu, first, "miNew256", QObject::tr("New &256 Colours..."), QKeySequence(), [] { NewCanvasCommand(8); });
    add(fileMenu, first, "miNewFull", QObject::tr("&New Full Colour..."), QKeySequence::New,
        [] { NewCanvasCommand(24); });
    add(editMenu, nullptr, "miEnlargeCanvas", QObject::tr("&Enlarge Canvas..."), QKeySequence(),
        [] { EnlargeCanvasCommand(); });
    add(editMenu, nullptr, "miResizeCanvas", QObject::tr("&Resize Canvas..."), QKeySequence(),
        [] { ResizeCanvasCommand(); });
    return host;
}
