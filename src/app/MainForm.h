#pragma once
// The main window: owner of the long-lived windows and objects, with the menu
// bar the tool windows hook into and the status bar that shows progress.
#include "foundation/StringTable.h"

#include <QMainWindow>
#include <memory>

class QFont;
class QLabel;
class QMenu;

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
    // The main window's own texts (section "Main").
    const TStringTable& Texts() const { return texts_; }

public Q_SLOTS:
    void FormCreate();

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
    bool created_ = false;
    TStringTable texts_;
    std::unique_ptr<QFont> appFont_;
};

// The one main window of the process (null before it exists and after it closes).
TMainForm* MainForm();
