#pragma once
// "Resize Canvas": a new width, height and resolution for the active design,
// the picture scaled to the new size in dots; "constrain proportions" keeps
// the aspect ratio of the current size.
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/StringTable.h"

#include <QDialog>
#include <cstdint>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TNumEdit;
class TRadioGroup;

class TResizeCanvasForm : public QDialog {
    Q_OBJECT
public:
    explicit TResizeCanvasForm(QWidget* owner = nullptr);

    TCanvasInfor CurrentSize;
    std::uint16_t NewDPI = 0;
    std::int32_t NewWidth = 0;
    std::int32_t NewHeight = 0;
    std::uint8_t SizeUnit = 2;
    std::int32_t BaseWidth = 0;
    std::int32_t BaseHeight = 0;
    bool KeyPressed = false;

    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* lbCSWidth = nullptr;
    QLabel* lbCSHeight = nullptr;
    QLabel* lbCSResolution = nullptr;
    QGroupBox* gbNewSize = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* lbNSWidthUnit = nullptr;
    QLabel* lbNSHeightUnit = nullptr;
    QLabel* lbNSResolutionUnit = nullptr;
    TNumEdit* edNSWidth = nullptr;
    TNumEdit* edNSHeight = nullptr;
    TNumEdit* edNSResolution = nullptr;
    TRadioGroup* rgUnit = nullptr;
    QCheckBox* proportion = nullptr;

public Q_SLOTS:
    void FormActivate();
    void edNSWidthChange();
    void edNSHeightChange();
    void edNSResolutionExit();
    void rgUnitClick();
    void edNSWHRKeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift);
    void OKBtnClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateControls();
    void SetUnitLabels(const QString& text);
    // One side's change: the other box follows when proportions are kept.
    void SideChange(TNumEdit* box, TNumEdit* other, std::int32_t& result, std::int32_t base, std::int32_t otherBase);

    TStringTable Strings;
};
