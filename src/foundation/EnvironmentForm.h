#pragma once
// The settings dialog: shows the values of status.ini on its pages and writes
// them back on "O.K" (nothing on "Cancel").
#include "foundation/core/StringTable.h"

#include <QColor>
#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <functional>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

// A captioned group of radio buttons with an item index (-1: none selected).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);
    int ItemIndex() const;
    void SetItemIndex(int index);  // does not emit Click
    int Count() const;
    void SetItemText(int index, const QString& text);
    QString ItemText(int index) const;

Q_SIGNALS:
    void Click();

private:
    QButtonGroup* group_ = nullptr;
};

class TEnvironmentForm : public QDialog {
    Q_OBJECT
public:
    // One button of the menu page: its image number is the menu id, plus 32 while marked.
    struct TMenuButton {
        int ImageIndex = 0;
        QString Caption;
    };

    explicit TEnvironmentForm(QWidget* owner = nullptr);

    void LoadMenuSelect();
    // The owner's active design shows in "Main Image Unit" (its unit: 0 dots,
    // 1 inches, 2 cm), whatever the file held from the last window closed.
    void ShowImageUnit(int unit);

    // Opens the standard colour dialog; replaceable so the dialog never blocks in tests.
    std::function<std::optional<QColor>(const QColor&)> ChooseColor;

    // Opens the calculator bound to a gap edit, modally; unset: the calculator window.
    static std::function<void(QLineEdit* target, QWidget* owner)>& Calculator();

    // Colour values as stored: red in the low byte.
    const QString& SizeTypeName() const { return SizeTypeName_; }
    const QString& DefaultMenuOrder() const { return DefaultMenuOrder_; }
    int MenuItemCount() const { return MenuItemCount_; }
    // The menu id's caption.
    QString MenuCaption(int id) const;
    // The ids of a menu order text ("3 0 7"); nullopt when the text is not a
    // list of ids 0..31 separated by single spaces.
    static std::optional<std::vector<int>> ParseMenuOrder(const QString& text);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* SizeType = nullptr;
    QWidget* tabshtVectorMode = nullptr;
    QWidget* tabshtMenuSelect = nullptr;

    // Grid page
    TRadioGroup* rgUnit = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* rceGapX = nullptr;
    QLineEdit* rceGapY = nullptr;
    QToolButton* CalcButtonX = nullptr;
    QToolButton* CalcButtonY = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* lbGrid = nullptr;
    QToolButton* sbCatalogAdd = nullptr;
    QToolButton* sbCatalogDelete = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* shGridColor = nullptr;
    QToolButton* sbGridColor = nullptr;
    QLabel* Label5 = nullptr;
    QSpinBox* seSectionNumber = nullptr;
    QLabel* Label6 = nullptr;
    QFrame* shSectionColor = nullptr;
    QToolButton* sbSectionColor = nullptr;
    QLabel* Label9 = nullptr;
    QSpinBox* seDPI = nullptr;
    QLabel* Image = nullptr;

    // Option page
    QGroupBox* rzgbWorkAreaUndo = nullptr;
    QLabel* lbMaxUndoNo = nullptr;
    QSpinBox* spWorkAreaMaxUndo = nullptr;
    QLabel* lbMaxLimit = nullptr;
    QGroupBox* rzgbUndo = nullptr;
    QLabel* Label7 = nullptr;
    QSpinBox* spMaxUndo = nullptr;
    QLabel* Label8 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;

    // Auto save page
    QCheckBox* CheckBox1 = nullptr;
    QSpinBox* spMinute = nullptr;
    QLabel* Label10 = nullptr;
    QCheckBox* rzchkbxAutoSaveJpg = nullptr;

    // Size type page
    TRadioGroup* RadioGroup2 = nullptr;

    // Vector page
    TRadioGroup* rdogrpVectorMode = nullptr;
    QCheckBox* rzchkbxAntiAlias = nullptr;
    QPushButton* rzbitbtnCombiEdit = nullptr;

    // Menu page (hidden)
    std::vector<TMenuButton> MainMenuGroup;
    std::vector<TMenuButton> bgMainMenu;
    QCheckBox* rzckPenAndFullView = nullptr;
    QPushButton* rzbitbtnGoBackDefault = nullptr;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

public Q_SLOTS:
    void FormCreate();
    void btnOKClick();
    void rgUnitClick();
    void View();
    void sbCatalogAddClick();
    void sbCatalogDeleteClick();
    void lbGridDblClick();
    void sbGridColorClick();
    void sbSectionColorClick();
    void seSectionNumberChange();
    void CalcButtonClick(QLineEdit* target);
    void EditorSelectAll(QWidget* control);
    void rzbitbtnCombiEditClick() {}

    // Menu page.
    void MainMenuGroupItemClick(int id);  // MainMenuGroupItems<id>Click
    void MainMenuGroupButtonClicked(int position);
    void MainMenuDeleteClick();
    void bgMainMenuButtonClicked(int position);
    void MainMenuInsetClick();
    void rzbitbtnGoBackDefaultClick();
    // Face colour of an item of bgMainMenu (marked items look pressed).
    QColor bgMainMenuBeforeDrawButton(int position) const;

private:
    void BuildGridPage();
    void BuildOptionPage();
    void BuildAutoSavePage();
    void BuildSizeTypePage();
    void BuildVectorPage();
    void BuildMenuPage();
    void SetCaptions();
    void ShowColors();
    void ChooseInto(int& value);
    void MoveMarkedMenus(std::vector<TMenuButton>& from, std::vector<TMenuButton>& to);

    TStringTable Strings;
    std::uint8_t GapUnit_ = 0;
    QString SizeTypeName_;
    QList<int> MenuIdList;
    int MenuItemCount_ = 32;
    QString DefaultMenuOrder_;
    int gridColor_ = 0;
    int sectionColor_ = 0;
    int loadedSizeType_ = 0;     // [MainImage] Size as read
    int loadedSizeItem_ = 0;     // the item it selected
};
