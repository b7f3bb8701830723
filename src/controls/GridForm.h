#pragma once
// The modal "Grid" dialog: gaps between grid lines in dots, inches or
// centimetres, grid colour, lines per section and section colour, and a
// catalogue of saved gap settings kept in status.ini. The caller fills it
// through the setters, shows it and reads the getters after OK; the
// catalogue is written back when the dialog goes, also after Cancel.
#include "foundation/core/StringTable.h"
#include "foundation/TextUtils.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <cstdint>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;
class TRadioGroup;

// The grid gaps as the navigator keeps them: unit 0 dot, 1 inch, 2 cm.
using TGridSpacing = TGridCatalog;

class TGridForm : public QDialog {
    Q_OBJECT
public:
    explicit TGridForm(QWidget* owner = nullptr);
    ~TGridForm() override;

    // The design's resolution; the unit conversions use it.
    std::uint16_t ImageDPI = 160;
    std::uint8_t GridUnit() const { return GridUnit_; }

    // Colours are colour words with red in the low byte.
    void SetLineColor(int color);
    void SetSectionColor(int color);
    void SetLinesPerSection(int lines);
    void SetGridSpacing(TGridSpacing spacing);
    void SetGridUnit(std::uint8_t unit);

    int GetLineColor() const { return lineColor_; }
    int GetSectionColor() const { return sectionColor_; }
    int GetLinesPerSection() const;
    // A gap box that does not hold a number gives a gap of 0 (the unit and
    // the other gap still come back).
    void GetGridSpacing(TGridSpacing& spacing) const;

    // Opens the standard colour dialog; replaceable so the dialog never blocks in tests.
    std::function<std::optional<QColor>(const QColor&)> ChooseColor;

    QLabel* Label1 = nullptr;
    QLineEdit* rceGapX = nullptr;
    QToolButton* CalcButtonX = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* rceGapY = nullptr;
    QToolButton* CalcButtonY = nullptr;
    QToolButton* sbCatalogAdd = nullptr;
    QToolButton* sbCatalogDelete = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* lbGrid = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* shGridColor = nullptr;
    QLabel* Image = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* shSectionColor = nullptr;
    QSpinBox* seSectionNumber = nullptr;
    TRadioGroup* rgUnit = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QPushButton* btnDefault = nullptr;

public Q_SLOTS:
    void rgUnitClick();
    void sbCatalogAddClick();
    void sbCatalogDeleteClick();
    void lbGridDblClick();
    void seSectionNumberChange();
    void btnDefaultClick();
    void View();
    void CalcButtonClick(QLineEdit* target);
    void EditorSelectAll();
    void sbGridColorClick();
    void sbSectionColorClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void FormDestroy();
    // Selects a unit as a click does: the boxes are converted to it; the
    // unit already selected runs nothing.
    void SelectUnit(int unit);
    void ShowColors();
    void ChooseInto(int& color);

    TStringTable Strings;
    std::uint8_t GridUnit_ = 0;
    int lineColor_ = 0;
    int sectionColor_ = 0;
    QPixmap preview_;
};
