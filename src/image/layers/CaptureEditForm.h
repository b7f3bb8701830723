#pragma once
// The capture viewer: the captured selections one at a time, by number, with
// their rectangle as start and end point, zoomed and scrolled. It only reads
// the capture list.
#include "foundation/core/StringTable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QSlider;
struct TCaptureData;

class TCaptureEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TCaptureEditForm(QWidget* owner = nullptr);

    void InitForm();
    void ListNumberChange();
    void ZoomInOutChange();

    QLabel* ImageCount = nullptr;
    QComboBox* ListNumber = nullptr;
    QLabel* Label7 = nullptr;  // start point
    QLabel* Label8 = nullptr;  // end point
    QSlider* ZoomInOut = nullptr;
    QScrollArea* View = nullptr;
    QLabel* PieceImage1 = nullptr;
    const TCaptureData* Shown = nullptr;

private:
    QString T(int index, const char* fallback) const;
    void ShowPicture();
    TStringTable strings_;
};
