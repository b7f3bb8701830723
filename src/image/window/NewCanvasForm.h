#pragma once
// "New Canvas": paper size (eight standard sizes or the user's own), orientation,
// resolution and the unit sizes are shown in. The result is CanvasInfor,
// read by the caller after OK; "Default" returns A4 portrait at 160 DPI.
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/StringTable.h"

#include <QDialog>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TNumEdit;
class TRadioGroup;

class TNewCanvasForm : public QDialog {
    Q_OBJECT
public:
    explicit TNewCanvasForm(QWidget* owner = nullptr);
    // For a drawing opened (a .dxf): the dialog says that the drawing needs the canvas chosen here.
    void ForDrawing();

    TCanvasInfor CanvasInfor;
    std::uint8_t SizeUnit = 2;

    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancel = nullptr;
    QPushButton* BtnDefault = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    TRadioGroup* rgUnit = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cbSizeType = nullptr;
    QLabel* Label2 = nullptr;
    TNumEdit* edWidth = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    TNumEdit* edHeight = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QRadioButton* rbPort = nullptr;
    QRadioButton* rbLand = nullptr;
    QSpinBox* seDPI = nullptr;

public Q_SLOTS:
    void FormCreate();
    void cbSizeTypeChange();
    void edWidthChange();
    void edHeightChange();
    void edWidthEnter();
    void edHeightEnter();
    void seDPIChange();
    void seDPIExit();
    void rbPortClick();
    void rbLandClick();
    void rgUnitClick();
    void BtnDefaultClick();
    void BtnOKClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateControls();
    void InitControls(int sizeType);
    void FillList(int unit, int dpi, bool spaced, int select);
    void BoxChange(TNumEdit* box, bool widthBox);
    void EnterBox(TNumEdit* box);
    void SetUserSize(bool on);
    int Dpi() const { return CanvasInfor.DPI; }

    TStringTable Strings;
    class QVBoxLayout* above_ = nullptr;  // over the columns: the note of a drawing
    // Boxes and lists filled by the program run none of their change handlers.
    bool filling_ = false;
};
