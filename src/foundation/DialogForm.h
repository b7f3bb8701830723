#pragma once
// One small modal form for four questions, each on its own panel of one
// stack: JPEG compression, a layer name, a source/destination layer pair and a
// line of text. The caller shows the panel it needs and reads it after OK.
#include "foundation/core/StringTable.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

class TDialogForm : public QDialog {
    Q_OBJECT
public:
    explicit TDialogForm(QWidget* owner = nullptr);

    void InitNameInput(int maximum, const QString& name, int mode);
    void InitTextInput(const QString& caption, const QString& label);
    // Shows one of the four panels (the line of text until told).
    void ShowPanel(QWidget* panel);

    QWidget* PanelJPEG = nullptr;
    QLabel* Label8 = nullptr;
    QComboBox* cbComKind = nullptr;
    QLabel* lbQFactor = nullptr;
    QSpinBox* spQFactor = nullptr;

    QWidget* PanelCopy = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* EditCopy = nullptr;
    QLineEdit* TntEditCopy = nullptr;

    QWidget* PanelExchange = nullptr;
    QLabel* Label4 = nullptr;
    QSpinBox* spSrc = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QSpinBox* spDst = nullptr;

    QWidget* InputPanel = nullptr;
    QLabel* InputLabel = nullptr;
    QLineEdit* InputEdit = nullptr;

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public Q_SLOTS:
    void FormCreate();
    void FormShow();
    void cbComKindChange();
    void EditClick();
    void TntEditCopyClick();
    void EditorSelectAll(QWidget* control);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TStringTable Strings;
    QStackedWidget* Panels_ = nullptr;
    int InputMode_ = 0;
};
