#pragma once
// The user colour entry form: one colour of a user colour library gets a name
// and is either taken from a colour table or a colour book (chosen in a list,
// its code or name typed into a masked search box) or mixed freely with the HLS
// or CMY picker. OK hands the colour to the owner, Delete asks the owner to
// remove it, Cancel leaves everything as it was. The owner talks to it through
// OnDataChange: called when the form shows (ResultCode 2: the owner sets
// EditColor) and after OK (0) or Delete (1).
#include "colour/core/ColorData.h"
#include "foundation/core/StringTable.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TSvCMY;
class TSvHLS;
class TSvShape;

class TUserColorDataForm : public QWidget {
    Q_OBJECT
public:
    // The colour books of the list, by index.
    enum TBook { bkNormal, bkPrinter, bkStandard, bkTextile, bkColorBook, bkThousand, bkTextileCode };

    explicit TUserColorDataForm(QWidget* owner);
    ~TUserColorDataForm() override;

    // The colour as OK leaves it, written over `target` (the edited colour or a
    // new one): the place and colour the chosen book gives, and the typed name.
    void GetColorData(TColorData& target) const;
    // Edits a colour of the colour book window's open book, modally: the book
    // is the window's own, so no other book is opened and codes are found in
    // the window's working copy; only OK counts (Delete is off). True after OK.
    bool EditBookColor(const TColorData& colour, const QString& book);
    void UpdateHLS();
    void UpdateCMY();
    void ArrangeLayout();
    // Lists the colour-book files and selects the one that holds EditColor.
    void FindColorBook();
    // The folder of the colour-book files.
    static QString BookFolder();

    // Set by the owner.
    std::function<void(TUserColorDataForm*)> OnDataChange;
    bool EditMode = false;
    const TColorData* EditColor = nullptr;

    // Read by the owner after OK.
    int BookIndex = 0;
    std::uint32_t Rgb = 0x00FFFFFF;   // RGBQUAD: blue in the low byte
    int PrinterCode1 = 0, PrinterCode3 = 0, PrinterCode2 = 0;
    int FoundPage = 0;
    int FoundNumber = 0;
    int ResultCode = 2;
    TColorData WorkColor;
    int PickerMode = 0;               // 0 HLS, 1 CMY
    bool FreeColor = true;

    QLineEdit* EditName = nullptr;
    QComboBox* cbColorBook = nullptr;
    QLineEdit* EditSearch = nullptr;
    TSvShape* UserShape = nullptr;
    QLabel* LabelSearch = nullptr;
    QPushButton* stHlsCmy = nullptr;
    QWidget* PanelHls = nullptr;
    TSvHLS* HLS = nullptr;
    QSpinBox* spEditHue = nullptr;
    QSpinBox* spEditLig = nullptr;
    QSpinBox* spEditSat = nullptr;
    QWidget* PanelCmy = nullptr;
    TSvCMY* CMY = nullptr;
    QSpinBox* spEditCyan = nullptr;
    QSpinBox* spEditMagenta = nullptr;
    QSpinBox* spEditYellow = nullptr;
    QWidget* PantonePanel = nullptr;
    QComboBox* PantoneComboBx = nullptr;
    QWidget* ButtonPanel = nullptr;
    QPushButton* sbOK = nullptr;
    QPushButton* sbCancel = nullptr;
    QPushButton* sbDelete = nullptr;

public Q_SLOTS:
    void FormShow();
    void cbColorBookChange();
    void EditSearchChange();
    void stHlsCmyClick();
    // OK (result 0) or Delete (result 1), after the name and code checks.
    void sbOkDelClick(int result);
    void sbCancelClick();
    void PantoneComboBxCloseUp();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void ShowSample(std::uint32_t quad);
    void SetSearchText(const QString& text, const QString& mask);
    bool SearchShowsNotFound() const;
    void Warn(int text, const QString& fallback, QWidget* focus);
    void OpenChosenBook();

    TStringTable StringTable;
    QWidget* PanelShape = nullptr;
    QWidget* PanelRegister = nullptr;
    bool updating_ = false;
    // Set while a colour of the colour book window's book is edited: that book's name.
    QString windowBook_;
    TColorData bookColor_;
    class QEventLoop* modalLoop_ = nullptr;
};
