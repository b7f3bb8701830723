#pragma once
// "Enlarge Canvas": a new width and height for the active design in cm, inch
// or dots at the design's own resolution. The caller fills CurrentSize, shows
// the dialog and reads NewWidth and NewHeight after OK.
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/StringTable.h"

#include <QDialog>
#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class TNumEdit;
class TRadioGroup;

class TEnlargeCanvasForm : public QDialog {
    Q_OBJECT
public:
    explicit TEnlargeCanvasForm(QWidget* owner = nullptr);

    TCanvasInfor CurrentSize;
    std::int32_t NewWidth = 0;
    std::int32_t NewHeight = 0;
    std::uint8_t SizeUnit = 2;

    QGroupBox* gbNewSize = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lbNSWidthUnit = nullptr;
    QLabel* lbNSHeightUnit = nullptr;
    TNumEdit* edNSWidth = nullptr;
    TNumEdit* edNSHeight = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* lbCSWidth = nullptr;
    QLabel* lbCSHeight = nullptr;
    TRadioGroup* rgUnit = nullptr;

public Q_SLOTS:
    void FormActivate();
    void edNSWidthChange();
    void edNSHeightChange();
    void rgUnitClick();
    void edNSWHKeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateControls();
    void SetUnitLabels(const QString& text);
    // The design's resolution, held to the range the dialogs accept.
    int Dpi() const;

    TStringTable Strings;
};
