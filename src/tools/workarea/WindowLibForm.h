#pragma once
// The work-area library window: the stored selections as tag pictures with
// their sizes, adding the active design's selection, deleting, the default
// library "Default.wal" of the Motive folder, and placing a stored area on a
// design with a click.
#include "foundation/core/StringTable.h"
#include "tools/workarea/core/WorkAreaLibrary.h"

#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class TSelvanBitmap;

class TWindowLibForm : public QWidget {
    Q_OBJECT
public:
    explicit TWindowLibForm(QWidget* parent = nullptr);
    ~TWindowLibForm() override;

    TWALibrary Library;
    QString LibraryFolder;
    bool DefaultLoaded = false;
    int ItemCount = 0;
    std::function<void(QObject*)> OnLibraryExit;
    // Tells the main window when a default library was set aside.
    std::function<void(const QString& message)> OnNotice;

    void Save();
    void UpdateItems();
    void UnitChange();
    void delete1Click();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    void WDeleteAll();
    void ExitClick();
    bool LoadDefaultData();
    void DefaultSave();
    // Starts placing the item of the selected entry.
    void ReadClick();
    // Places the chosen item with its centre at (x, y) of the active design.
    void iMainImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // Makes the chosen item the selection; false without a chosen item.
    bool LoadFromFile(TSelvanBitmap* regionBitmap, bool keepPosition);
    void TEMPSaveClick();
    void WAtemp();
    // Merges a library file chosen by the user.
    void LoadClick();

    QListWidget* WindowListView = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int SelectedIndex() const;
    QString SizeCaption(const TWAItem& item) const;
    QString TempRegionPath() const;

    TStringTable texts_;
    QLabel* label1_ = nullptr;
    int placingIndex_ = -1;
};

extern TWindowLibForm* WindowLibForm;

// While a stored work area is being placed, a press on the active design
// places it there and ends placing; false when nothing is being placed.
bool PlaceStoredWorkArea(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

class QMenu;
// Makes the one library window (owned by `mainWindow`), merges the default
// library, adds the WorkArea entries ("Save", "DeleteAll", "Load") to `view`
// and writes the default library when the program ends.
void AddWorkAreaLibraryMenu(QMenu* view, QWidget* mainWindow);
