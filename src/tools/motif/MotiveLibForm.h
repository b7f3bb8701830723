#pragma once
// The motif library window: the motifs of the working folder as thumbnails
// with their sizes; adding the active design's selection as a motif, reading
// one into the active design as a floating image, deleting one or all.
#include "foundation/core/StringTable.h"
#include "tools/motif/core/MotifLibrary.h"

#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QMenu;

class TMotiveLibForm : public QWidget {
    Q_OBJECT
public:
    explicit TMotiveLibForm(QWidget* owner = nullptr);
    ~TMotiveLibForm() override;

    void setVisible(bool visible) override;

    TMotifLibrary Library;

    // Merges a library file into the motif folder, also while no window exists.
    static bool MergeMotifLibraryFile(const QString& fileName);
    // Writes the default library; a failure is told.
    void DefaultSave();

    void InvalidateMotiveListView();
    void InitLargeData(const QString& path);
    // Adds the active design's selection as the next motif.
    void MotiveSave();
    // Deletes every motif after the question; true only when the user cancelled.
    bool MDeleteAll(bool refresh);
    void MotiveDeleteClick();
    void ReArrangeData(int index);
    // Reads the chosen motif into the active design as a floating image.
    void Button1Click();
    // Hides the window through the main window's command.
    void Button2Click();
    // Merges a library file the user picks.
    void SpeedButton1Click();
    // Empties the library (New) / adds the selection as a motif (Get a motif).
    void SpeedButton3Click();
    void SpeedButton4Click();
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

    // The main window's show-or-hide command (MotiveLoadClick).
    std::function<void()> OnMotiveLoadClick;
    // Runs when the window's frame closes it.
    std::function<void()> OnMenuRefresh;
    // The main window's library-save switch: on while a motif is written.
    std::function<void(bool)> OnLibrarySave;
    // The library file to merge; replaced by tests.
    std::function<QString()> ChooseLibraryFile;

    QListWidget* MotiveListView = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* EmptyHint = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString SelectedPath() const;
    TStringTable texts_;
    QMenu* PopupMenu1 = nullptr;
};

// The motif library window, null until first made.
extern TMotiveLibForm* MotiveLibForm;
