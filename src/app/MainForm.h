#pragma once
// The main window: owner of the long-lived windows and objects, with the menu
// bar the tool windows hook into and the status bar that shows progress.
#include "foundation/core/StatusSettings.h"
#include "foundation/core/StringTable.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QFont;
class QTimer;
class QLabel;
class QMenu;
class QMdiArea;
class TMainFormImageHost;
class TShell;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // Menus later windows add their entries to.
    QMenu* FileMenu() const { return mnFile; }
    QMenu* EditMenu() const { return mnEdit; }
    QMenu* ViewMenu() const { return mnView; }
    QMenu* ToolsMenu() const { return mnTools; }
    QMenu* WindowMenu() const { return mnWindow; }
    QMenu* HelpMenu() const { return mnHelp; }
    // The design windows live here.
    QMdiArea* MdiArea() const { return mdiArea_; }
    // The recent-file submenu of the File menu.
    QMenu* ReopenMenu() const { return FReopenItem; }
    // Opens a design in a new image window; set by the image windows.
    std::function<void(const QString& directoryName, const QString& fileName, int index, int bitsPerPixel)> OnOpenFile;
    // Values taken from status.ini at start and after the settings dialog.
    const status::TMainWindowSettings& Settings() const { return settings_; }
    // The main window's own texts (section "Main").
    const TStringTable& Texts() const { return texts_; }

    // Hot keys, tool palette, key routing and the menu commands of the shell.
    TShell* Shell() const { return shell_; }
    // 0 after construction, 1 once created, 2 once the command line was handled.
    int StartupState = 0;

    // The application's exception hook: a crash entry in the exception
    // folder (with the call trace), then the exception's text to the user.
    void AppException(const QString& text, const QString& senderLine = QString());

public Q_SLOTS:
    void FormCreate();
    // The first activation opens the start-up canvas or the command line's file.
    void FormActivate();
    void FEnvironmentItemClick();
    void OpenFile(const QString& directoryName, const QString& fileName, int index, int bitsPerPixel);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildStatusBar();

    QMenu* mnFile = nullptr;
    QMenu* mnEdit = nullptr;
    QMenu* mnView = nullptr;
    QMenu* mnTools = nullptr;
    QMenu* mnWindow = nullptr;
    QMenu* mnHelp = nullptr;
    QMenu* FReopenItem = nullptr;
    QAction* FEnvironmentItem = nullptr;
    QTimer* autoSaveTimer_ = nullptr;
    status::TMainWindowSettings settings_;
    bool created_ = false;
    TStringTable texts_;
    std::unique_ptr<QFont> appFont_;
    TShell* shell_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    std::unique_ptr<TMainFormImageHost> imageHost_;
};

// The one main window of the process (null before it exists and after it closes).
TMainForm* MainForm();
