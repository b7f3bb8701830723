#pragma once
// The capture viewer: shows the captures of the Capture menu one at a time,
// with the captured rectangle, scrolled and zoomed. It only reads the list.
#include "foundation/core/StringTable.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QSlider;
class TCaptureList;
class TSvTextileImage;
struct TCaptureData;

class TCaptureEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TCaptureEditForm(QWidget* owner, const TCaptureList& list);
    ~TCaptureEditForm() override;

    // Numbers the records and shows the first.
    void InitForm();
    void ListNumberChange();
    void ScrollBar1Change();
    void ScrollBar2Change();
    void ZoomInOutChange();
    // base^exponent; 1 for an exponent of 0 or less.
    static int Power(int base, int exponent);

    const TCaptureData* Shown() const { return shown_; }

    QFrame* RzPanel4 = nullptr;
    QLabel* ImageCount = nullptr;
    QComboBox* ListNumber = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label5 = nullptr;
    QSlider* ZoomInOut = nullptr;
    QPushButton* Close = nullptr;
    TSvTextileImage* PieceImage1 = nullptr;
    QScrollBar* ScrollBar1 = nullptr;
    QScrollBar* ScrollBar2 = nullptr;

private:
    QString T(int index, const char* fallback) const;
    void FitScrollRanges();

    const TCaptureList& list_;
    const TCaptureData* shown_ = nullptr;
    TStringTable strings_;
};
