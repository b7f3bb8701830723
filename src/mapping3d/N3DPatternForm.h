#pragma once
// The N3D pattern manager: the selected control-point set's surface grids
// and pattern groups as two thumbnail lists; a pattern read from a file into
// a new group, a group overwritten or deleted, a group taken off a grid, a
// group dragged onto a grid (which takes the group's ratios), and the X and Y
// ratios in percent of the grid or group clicked last.
#include "foundation/ToolWindow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TNumEdit;
class PatternGroup;
class TData3D2;

class TN3DPatternForm : public TToolWindow {
    Q_OBJECT
public:
    explicit TN3DPatternForm(QWidget* owner);
    ~TN3DPatternForm() override;

    // Both lists rebuilt from the selected set, or the window emptied without one.
    void UpdateAll();

    void sbNewGroupClick();
    void lvGridClick();
    void lvPatternClick();
    void lvGridDblClick();
    void lvPatternDblClick();
    // The pattern group `group` dropped on the grid at list position `grid`.
    void lvGridDragDrop(int grid, int group);
    // The edit's value stored as the ratio of the grid or group clicked last.
    void StoreRatio(TNumEdit* edit);

    // The list the ratio edits act on: 0 none, 1 the grid list, 2 the pattern list.
    int RatioTarget = 0;
    QLabel* Image = nullptr;
    QPushButton* sbNewGroup = nullptr;
    QPushButton* sbDeleteGroup = nullptr;
    QPushButton* sbLoadPattern = nullptr;
    TNumEdit* edXRatio = nullptr;
    TNumEdit* edYRatio = nullptr;
    QListWidget* lvGrid = nullptr;
    QListWidget* lvPattern = nullptr;
    QLineEdit* edFileName = nullptr;

    // The drag format of a pattern item: the group's position in the set.
    static const char* const kPatternMime;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString Text(int index, const char* fallback) const;
    // A file chosen in the open dialog (its picture previewed while choosing); empty when cancelled.
    QString ChoosePatternFile();
    // The picture file read into the group's pattern; false (the group unchanged) when it cannot be.
    bool ReadPattern(PatternGroup& group, const QString& path);
    void Preview(const PatternGroup* group);
    void PreviewFile(const QString& path);
    void BlankPreview();
    void ShowRatios(std::int32_t x, std::int32_t y);
    void ReleaseModes();
    void Changed();
    bool placed_ = false;
};

// Null until made by the start-up and after it is freed.
extern TN3DPatternForm* N3DPatternForm;
