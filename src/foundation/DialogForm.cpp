#include "foundation/DialogForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/TextUtils.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

QWidget* MakePanel(QWidget* parent, const char* name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(8, 8, 300, 96);
    panel->setAutoFillBackground(true);
    return panel;
}

template <class T>
T* Make(QWidget* parent, const char* name, int x, int y, int w, int h) {
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 120) {
    auto* label = Make<QLabel>(parent, name, x, y, w, 20);
    label->setText(text);
    return label;
}

} // namespace

TDialogForm::TDialogForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("DialogForm"));
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("Dialog_F"));
    ApplyDefaultFont(this);
    setFixedSize(316, 146);

    PanelJPEG = MakePanel(this, "PanelJPEG");
    Label8 = MakeLabel(PanelJPEG, "Label8", QStringLiteral("Compress Kind"), 8, 12);
    cbComKind = Make<QComboBox>(PanelJPEG, "cbComKind", 136, 10, 150, 24);
    lbQFactor = MakeLabel(PanelJPEG, "lbQFactor", QStringLiteral("Compress Level"), 8, 52);
    spQFactor = Make<QSpinBox>(PanelJPEG, "spQFactor", 136, 50, 80, 24);
    spQFactor->setRange(3, 255);
    spQFactor->setValue(3);
    lbQFactor->setEnabled(false);
    spQFactor->setEnabled(false);

    PanelCopy = MakePanel(this, "PanelCopy");
    Label3 = MakeLabel(PanelCopy, "Label3", QStringLiteral("Name"), 8, 12, 60);
    EditCopy = Make<QLineEdit>(PanelCopy, "EditCopy", 72, 10, 214, 24);
    EditCopy->setText(QStringLiteral("Noname"));
    TntEditCopy = Make<QLineEdit>(PanelCopy, "TntEditCopy", 72, 50, 214, 24);
    TntEditCopy->setText(QStringLiteral("Noname"));

    PanelExchange = MakePanel(this, "PanelExchange");
    Label4 = MakeLabel(PanelExchange, "Label4", QStringLiteral("Source"), 8, 12, 100);
    spSrc = Make<QSpinBox>(PanelExchange, "spSrc", 8, 40, 100, 24);
    Label6 = MakeLabel(PanelExchange, "Label6", QStringLiteral("<==>"), 124, 42, 50);
    Label6->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label5 = MakeLabel(PanelExchange, "Label5", QStringLiteral("Destination"), 186, 12, 100);
    spDst = Make<QSpinBox>(PanelExchange, "spDst", 186, 40, 100, 24);
    for (QSpinBox* spin : {spSrc, spDst}) {
        spin->setRange(2, 100);
        spin->setValue(2);
    }

    InputPanel = MakePanel(this, "InputPanel");
    InputLabel = MakeLabel(InputPanel, "InputLabel", QStringLiteral("name"), 8, 12, 280);
    InputEdit = Make<QLineEdit>(InputPanel, "InputEdit", 8, 40, 278, 24);

    Button1 = Make<QPushButton>(this, "Button1", 140, 112, 80, 26);
    Button2 = Make<QPushButton>(this, "Button2", 226, 112, 80, 26);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    Button1->setText(FormText(CommonStrings(), 7, QStringLiteral("OK")));
    Button2->setText(FormText(CommonStrings(), 8, QStringLiteral("Cancel")));
    Label8->setText(FormText(Strings, 0, Label8->text()));
    lbQFactor->setText(FormText(Strings, 1, lbQFactor->text()));
    cbComKind->clear();
    cbComKind->addItem(FormText(Strings, 2, QStringLiteral("Low (Best Quality)")));
    cbComKind->addItem(FormText(Strings, 3, QStringLiteral("Medium")));
    cbComKind->addItem(FormText(Strings, 4, QStringLiteral("High")));
    Label3->setText(FormText(Strings, 5, Label3->text()));
    Label4->setText(FormText(Strings, 9, Label4->text()));
    Label5->setText(FormText(Strings, 10, Label5->text()));

    connect(cbComKind, &QComboBox::currentIndexChanged, this, &TDialogForm::cbComKindChange);
    EditCopy->installEventFilter(this);
    TntEditCopy->installEventFilter(this);
    for (QWidget* spin : {static_cast<QWidget*>(spQFactor), static_cast<QWidget*>(spSrc), static_cast<QWidget*>(spDst)})
        SelectAllOnClick(spin);
    FormCreate();
}

void TDialogForm::FormCreate() {
    cbComKind->setCurrentIndex(0);
    cbComKindChange();
}

void TDialogForm::ShowPanel(QWidget* panel) {
    if (panel)
        panel->raise();
}

void TDialogForm::cbComKindChange() {
    const bool compressed = cbComKind->currentIndex() != 0;
    lbQFactor->setEnabled(compressed);
    spQFactor->setEnabled(compressed);
}

void TDialogForm::InitNameInput(int maximum, const QString& name, int mode) {
    LOG_SCOPE("");
    spSrc->setMaximum(maximum);
    spDst->setMaximum(maximum);
    if (mode == 1) {
        EditCopy->setText(name);
        TntEditCopy->setText(name);
    }
    InputMode_ = mode;
}

void TDialogForm::InitTextInput(const QString& caption, const QString& label) {
    LOG_SCOPE("");
    ShowPanel(InputPanel);
    setWindowTitle(caption);
    InputLabel->setText(label);
    InputMode_ = 3;
}

void TDialogForm::FormShow() {
    switch (InputMode_) {
    case 1:
        EditCopy->setFocus();
        EditCopy->selectAll();
        break;
    case 2:
        spSrc->setFocus();
        spSrc->selectAll();
        break;
    case 3:
        InputEdit->setFocus();
        break;
    default:
        break;
    }
}

void TDialogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDialogForm::EditClick() {
    EditCopy->setFocus();
    EditCopy->selectAll();
}

void TDialogForm::TntEditCopyClick() {
    TntEditCopy->setFocus();
    TntEditCopy->selectAll();
}

void TDialogForm::EditorSelectAll(QWidget* control) { FocusAndSelectAll(control); }

bool TDialogForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == EditCopy)
            EditClick();
        else if (watched == TntEditCopy)
            TntEditCopyClick();
    }
    return QDialog::eventFilter(watched, event);
}
