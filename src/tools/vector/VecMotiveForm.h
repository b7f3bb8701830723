#pragma once
// TVecMotiveForm: the motif list window of the vector tool window. It keeps
// motifs taken from the drawing as 50 x 50 icons in a grid; a motif is
// chosen as the motif spray's current motif (double click or Enter),
// swapped into the selected motif objects, or placed on the canvas as a
// floating merge selection. The list is kept in default.vml of the motif
// folder between runs and can be saved to and loaded from any .vml file.
#include "foundation/core/StringTable.h"
#include "vector/core/files/VecMotiveList.h"

#include <QWidget>

class QAction;
class QLabel;
class QMenu;
class QToolButton;
class TVectorForm;

class TVecMotiveForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 6, kMinRows = 6, kCell = 50;

    explicit TVecMotiveForm(TVectorForm& owner);
    ~TVecMotiveForm() override;

    // Makes the motif folder and reads default.vml; a damaged one is set
    // aside under a new name and the user told.
    void InitForm();
    // Writes default.vml (none for an empty list); a failed save keeps the old file and says so.
    void ExitForm();

    void sbInsertClick();
    void sbDeleteClick();
    void sbSaveClick();
    void sbLoadClick();
    void Deleteall1Click();
    void Tocanvas1Click();
    // The current cell's motif becomes the motif spray's (double click, Enter).
    void ChooseMotive();
    void CellPressed(int index, bool right, QPoint global);
    void CellClicked(int index);

    TVecMotiveList List;
    int Current = -1;
    QString FolderPath;
    QLabel* Status = nullptr;
    QWidget* DrawGrid = nullptr;
    QMenu* Popup = nullptr;
    QAction *delete1 = nullptr, *Deleteall1 = nullptr, *Tocanvas1 = nullptr;
    TStringTable StringTable;  // section "VecMotive"

    QString DefaultPath() const;
    int RowCount() const;

private:
    QString T(int index, const char* fallback) const;
    void Warn(const QString& text);
    // A motif the reflection mode cannot place (pattern fills, texts).
    bool Refused(const TVecMotive& motive) const;
    TVectorForm& owner_;
};
