/*
 * The constructor makes the four panels with English texts, replaces those texts from the string
 * tables, and then connects the signals and event filters. A caller picks a panel with ShowPanel,
 * or lets InitTextInput do it, and sets InputMode_ through one of the two Init methods. When the
 * form appears, showEvent calls FormShow, which reads InputMode_ to decide which editor gets the
 * focus. The answers stay in the public controls for the caller to read.
 */
#include "foundation/DialogForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/TextUtils.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// A panel of the stack, its controls in a grid.
QGridLayout* MakePanel(QStackedWidget* stack, QWidget*& panel, const char* name) {
    // The new widget goes back through the reference into the caller's member and the grid is the
    // return value, so one call yields both. The stack owns the panel.
    panel = new QWidget(stack);
    panel->setObjectName(QLatin1String(name));
    stack->addWidget(panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setRowStretch(8, 1);  // the rows keep to the top of a taller stack
    return grid;
}

template <class T>
T* Make(QWidget* parent, const char* name) {
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = Make<QLabel>(parent, name);
    label->setText(text);
    return label;
}

} // namespace

TDialogForm::TDialogForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("DialogForm"));
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("Dialog_F"));
    ApplyDefaultFont(this);

    // The four questions share one place: the caller shows the panel it needs.
    Panels_ = new QStackedWidget(this);
    Panels_->setObjectName(QStringLiteral("Panels"));

    QGridLayout* grid = MakePanel(Panels_, PanelJPEG, "PanelJPEG");
    Label8 = MakeLabel(PanelJPEG, "Label8", QStringLiteral("Compress Kind"));
    cbComKind = Make<QComboBox>(PanelJPEG, "cbComKind");
    lbQFactor = MakeLabel(PanelJPEG, "lbQFactor", QStringLiteral("Compress Level"));
    spQFactor = Make<QSpinBox>(PanelJPEG, "spQFactor");
    spQFactor->setRange(3, 255);
    spQFactor->setValue(3);
    lbQFactor->setEnabled(false);
    spQFactor->setEnabled(false);
    grid->addWidget(Label8, 0, 0);
    grid->addWidget(cbComKind, 0, 1);
    grid->addWidget(lbQFactor, 1, 0);
    grid->addWidget(spQFactor, 1, 1, Qt::AlignLeft);

    grid = MakePanel(Panels_, PanelCopy, "PanelCopy");
    Label3 = MakeLabel(PanelCopy, "Label3", QStringLiteral("Name"));
    EditCopy = Make<QLineEdit>(PanelCopy, "EditCopy");
    EditCopy->setText(QStringLiteral("Noname"));
    TntEditCopy = Make<QLineEdit>(PanelCopy, "TntEditCopy");
    TntEditCopy->setText(QStringLiteral("Noname"));
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(EditCopy, 0, 1);
    grid->addWidget(TntEditCopy, 1, 1);

    grid = MakePanel(Panels_, PanelExchange, "PanelExchange");
    Label4 = MakeLabel(PanelExchange, "Label4", QStringLiteral("Source"));
    spSrc = Make<QSpinBox>(PanelExchange, "spSrc");
    Label6 = MakeLabel(PanelExchange, "Label6", QStringLiteral("<==>"));
    Label6->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label5 = MakeLabel(PanelExchange, "Label5", QStringLiteral("Destination"));
    spDst = Make<QSpinBox>(PanelExchange, "spDst");
    for (QSpinBox* spin : {spSrc, spDst}) {
        spin->setRange(2, 100);
        spin->setValue(2);
    }
    grid->addWidget(Label4, 0, 0);
    grid->addWidget(Label5, 0, 2);
    grid->addWidget(spSrc, 1, 0);
    grid->addWidget(Label6, 1, 1, Qt::AlignCenter);
    grid->addWidget(spDst, 1, 2);

    grid = MakePanel(Panels_, InputPanel, "InputPanel");
    InputLabel = MakeLabel(InputPanel, "InputLabel", QStringLiteral("name"));
    InputEdit = Make<QLineEdit>(InputPanel, "InputEdit");
    // Forty widths of the letter x in the field's own font, so the minimum grows with the font.
    InputEdit->setMinimumWidth(InputEdit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);
    grid->addWidget(InputLabel, 0, 0);
    grid->addWidget(InputEdit, 1, 0);
    Panels_->setCurrentWidget(InputPanel);

    auto* buttons = new QDialogButtonBox(Qt::Horizontal, this);
    // Both buttons start blank and get their texts from the common table further down. Their
    // roles, not their texts, tie them to accept and reject.
    Button1 = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Panels_, 1);
    column->addWidget(buttons);
    // The dialog takes the size its layout asks for and the user cannot resize it. A stacked
    // widget asks for room for its largest page, so switching panels leaves the size alone.
    column->setSizeConstraint(QLayout::SetFixedSize);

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

    // Connected after the list is filled, because the first addItem on an empty combo box moves
    // the index from -1 to 0 and would already call the slot.
    connect(cbComKind, &QComboBox::currentIndexChanged, this, &TDialogForm::cbComKindChange);
    EditCopy->installEventFilter(this);
    TntEditCopy->installEventFilter(this);
    for (QWidget* spin : {static_cast<QWidget*>(spQFactor), static_cast<QWidget*>(spSrc), static_cast<QWidget*>(spDst)})
        SelectAllOnClick(spin);
    FormCreate();
}

void TDialogForm::FormCreate() {
    // Index 0 is already current once the items are in, so this emits no signal. The direct call
    // after it brings the level controls in line.
    cbComKind->setCurrentIndex(0);
    cbComKindChange();
}

void TDialogForm::ShowPanel(QWidget* panel) {
    // A null pointer, or a widget that is not a page of this stack (indexOf gives -1), leaves the
    // current panel as it is.
    if (panel && Panels_->indexOf(panel) >= 0)
        Panels_->setCurrentWidget(panel);
}

void TDialogForm::cbComKindChange() {
    // The first kind greys the level out, the other two enable it. The number in spQFactor is kept
    // while it is greyed out.
    const bool compressed = cbComKind->currentIndex() != 0;
    lbQFactor->setEnabled(compressed);
    spQFactor->setEnabled(compressed);
}

void TDialogForm::InitNameInput(int maximum, const QString& name, int mode) {
    LOG_SCOPE("");
    // The boxes start at 2 to 100. A maximum of 8 makes that 2 to 8 and pulls a larger value down
    // to 8. Qt also lowers the minimum when the maximum falls below it.
    spSrc->setMaximum(maximum);
    spDst->setMaximum(maximum);
    // The name is used in mode 1 alone. The panel is not switched here, so the caller does that
    // with ShowPanel.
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
    // Sends the focus to InputEdit in FormShow. The text already in InputEdit is left as it was.
    InputMode_ = 3;
}

void TDialogForm::FormShow() {
    // Mode 1 expects PanelCopy to be showing and mode 2 PanelExchange. Mode 3 sets the focus
    // without selecting, and the starting value 0 leaves the focus to Qt.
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
    // The base class goes first, so the focus chosen in FormShow has the last word.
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
    // The filter sees the release before the line edit does and then passes it on through the base
    // call. A part of the text selected by dragging is therefore replaced by the whole text when
    // the button is let go.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == EditCopy)
            EditClick();
        else if (watched == TntEditCopy)
            TntEditCopyClick();
    }
    return QDialog::eventFilter(watched, event);
}
