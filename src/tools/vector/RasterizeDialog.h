#pragma once
// TRasterizeDialog: the confirmation before vector objects become pixels,
// with the choice of anti-aliasing. The rasterize command and the save to a
// raster format ask it; they act on the answer.
#include "foundation/core/StringTable.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

class TRasterizeDialog : public QDialog {
    Q_OBJECT
public:
    explicit TRasterizeDialog(QWidget* owner = nullptr);
    // Arranges the controls: without `withOption` no anti-alias box (and the
    // dialog 30 pixels lower), with `singleButton` one centred button.
    void InitForm(bool withOption, bool singleButton);
    void cbCheckClick();
    void btYesClick();
    void btNoClick();

    TStringTable StringTable;  // section "Rasterize"
    // 0 no, 1 yes, 2 yes with anti-aliasing.
    int RasterizeAnswer = 0;
    QLabel *imgIcon = nullptr, *lbMessage1 = nullptr, *lbMessage2 = nullptr;
    QCheckBox* cbCheck = nullptr;
    QPushButton *btYes = nullptr, *btNo = nullptr;

private:
    QString T(int index, const char* fallback) const;
};

// Asks through the message presenter (which shows this dialog on a real
// display) and returns the answer as RasterizeAnswer: 0, 1 or 2.
int RasterizeDialogFunc(bool withOption, bool singleButton);
