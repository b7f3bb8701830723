#pragma once
// The main window as the host of the design windows: its MDI area, status
// bar and window tabs, and the canvas commands (new, enlarge, resize) that
// open the canvas dialogs and act on the active design.
#include "image/window/ImageWindowHost.h"

#include <memory>

class QMainWindow;
class QMdiArea;
class TMainImageForm;

class TMainFormImageHost : public TImageWindowHost {
public:
    TMainFormImageHost(QMainWindow& window, QMdiArea& area);
    ~TMainFormImageHost() override;
    QMdiArea* MdiArea() override { return &area_; }
    void SetStatusText(int panel, const QString& text) override;
    void RenameCanvasTab(TMainImageForm* window, const QString& name, bool modified) override;
    QSize ClientSize() const override;

private:
    QMainWindow& window_;
    QMdiArea& area_;
};

// A new design of the stored paper size and resolution (no dialog).
TMainImageForm* OpenBlankCanvas(int bitsPerPixel);
// The canvas commands of the main window.
void NewCanvasCommand(int bitsPerPixel);
void EnlargeCanvasCommand();
void ResizeCanvasCommand();
// Adds the canvas commands to the File and Edit menus and hosts the design
// windows in `area`.
std::unique_ptr<TMainFormImageHost> InstallImageWindows(QMainWindow& window, QMdiArea& area, QMenu* fileMenu,
                                                        QMenu* editMenu);
