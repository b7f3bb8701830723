#pragma once
// The hot-key editor: choose the set in use, give the commands their keys,
// save sets under a name and delete them. It edits the hot-key manager's
// commands directly.
#include "foundation/core/StringTable.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QTabBar;
class QTableWidget;
class QToolButton;
struct TTexAction;

class THotKeyForm : public QDialog {
    Q_OBJECT
public:
    explicit THotKeyForm(QWidget* owner = nullptr);
    ~THotKeyForm() override;

    // A key pressed in the window, with the modifiers held.
    void FormShortCut(int qtKey, Qt::KeyboardModifiers modifiers);
    void combobxHotKeyFileListChange();
    void spdbtnSaveHotKeyClick();
    void spdbtnDeleteHotKeyClick();
    void rztabctrlMenuChange(int index);
    void rztabctrlTopMenuChange(int index);
    void rztabctrlMainMenuChange(int index);

    // Asks for a set name (prefilled); false when cancelled. Replaced by tests.
    std::function<bool(QString& name)> AskSetName;

    QLabel* lbSelectHotKey = nullptr;
    QComboBox* combobxHotKeyFileList = nullptr;
    QToolButton* spdbtnSaveHotKey = nullptr;
    QToolButton* spdbtnDeleteHotKey = nullptr;
    QTabBar* rztabctrlMenu = nullptr;
    QTabBar* rztabctrlTopMenu = nullptr;
    QTabBar* rztabctrlMainMenu = nullptr;
    QTableWidget* vallstedHotKeyList = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ResetTabs();
    void ShowCategory(const QString& category, bool displayOnly);
    void FillHotKeyFileList();
    void SelectSet(const QString& name);
    QString Text(int index) const;

    TStringTable texts_;
    TStringTable menuTexts_;
    std::vector<TTexAction*> shown_;
    bool displayOnly_ = false;
};
