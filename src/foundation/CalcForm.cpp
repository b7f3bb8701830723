/*
 * Runs a left-to-right calculator on text rather than on a stored number: FEntryText is the
 * operand being typed, FAccText the total so far, and FOperator the pending operation (0 for
 * none). Keyboard input goes through HandleKey, which clicks the matching button, so keys and
 * mouse share the same slots. Those slots edit the state, and UpdateDisplay checks the entry and
 * writes it into the line edit behind FTarget. That edit is either a caller's field, bound by
 * Execute, or the form's own display, made by ShowOwnDisplay; keepOpen_ tells the two apart when
 * "=" is pressed. One of the two must be called before the form is shown, or there is no target to
 * write to.
 */
#include "foundation/CalcForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/ScreenFit.h"
#include "foundation/core/ProgramPaths.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// The strict number parse: the whole text must be a finite number.
bool ParseNumber(const QString& text, double& out) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

QString Format10(double v) { return FormatGeneral(v, 10); }

} // namespace

TCalcForm::TCalcForm(QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("CalcForm"));
    // The strings must be loaded before the title and the hints below ask for them.
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("CalcForm"));
    setWindowTitle(FormText(Strings, 0, QStringLiteral("Calculator")));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    // The window follows its layout's size hint, so it grows by itself when ShowOwnDisplay inserts
    // the display.
    root->setSizeConstraint(QLayout::SetFixedSize);
    // MakeButton adds to keys_, so the grid has to exist before the first key is made.
    keys_ = new QGridLayout;
    keys_->setSpacing(0);
    root->addLayout(keys_);

    // Four keys a row, "=" two keys wide.
    btn7 = MakeButton("btn7", QStringLiteral("7"), 0, 0);
    btn8 = MakeButton("btn8", QStringLiteral("8"), 0, 1);
    btn9 = MakeButton("btn9", QStringLiteral("9"), 0, 2);
    btnDiv = MakeButton("btnDiv", QStringLiteral("/"), 0, 3);
    btn4 = MakeButton("btn4", QStringLiteral("4"), 1, 0);
    btn5 = MakeButton("btn5", QStringLiteral("5"), 1, 1);
    btn6 = MakeButton("btn6", QStringLiteral("6"), 1, 2);
    btnMul = MakeButton("btnMul", QStringLiteral("*"), 1, 3);
    btn1 = MakeButton("btn1", QStringLiteral("1"), 2, 0);
    btn2 = MakeButton("btn2", QStringLiteral("2"), 2, 1);
    btn3 = MakeButton("btn3", QStringLiteral("3"), 2, 2);
    btnSub = MakeButton("btnSub", QStringLiteral("-"), 2, 3);
    btn0 = MakeButton("btn0", QStringLiteral("0"), 3, 0);
    btnDot = MakeButton("btnDot", QStringLiteral("."), 3, 1);
    btnPosNeg = MakeButton("btnPosNeg", QStringLiteral("+/-"), 3, 2);
    btnAdd = MakeButton("btnAdd", QStringLiteral("+"), 3, 3);
    btnClear = MakeButton("btnClear", QStringLiteral("C"), 4, 0);
    btnBackSpace = MakeButton("btnBackSpace", QStringLiteral("<-"), 4, 1);
    btnResult = MakeButton("btnResult", QStringLiteral("="), 4, 2, 2);

    // The keys' signs in words, for their hints and a screen reader.
    const struct {
        QPushButton* key;
        int text;
        const char* words;
    } signs[] = {{btnDiv, 3, "Divide"},         {btnMul, 4, "Multiply"},
                 {btnSub, 5, "Subtract"},       {btnAdd, 6, "Add"},
                 {btnDot, 7, "Decimal point"},  {btnPosNeg, 8, "Change the sign"},
                 {btnClear, 9, "Clear the calculation"}, {btnBackSpace, 10, "Delete the last digit"},
                 {btnResult, 11, "Result"}};
    for (const auto& s : signs)
        s.key->setToolTip(FormText(Strings, s.text, QString::fromLatin1(s.words)));

    // The three characters of "+/-" need a smaller font in a square key: 11 pixels become 11 * 3 /
    // 4 = 8. The lower bound of 1 matters if the font is ever given in points, when pixelSize() is
    // -1.
    QFont small = btnPosNeg->font();
    small.setPixelSize(std::max(1, small.pixelSize() * 3 / 4));
    btnPosNeg->setFont(small);
    // MakeButton gives each key no focus and no auto-default; "=" is the one exception, so it
    // holds the keyboard focus and acts as the default button.
    btnResult->setFocusPolicy(Qt::StrongFocus);
    btnResult->setDefault(true);

    for (QPushButton* b : {btn0, btn1, btn2, btn3, btn4, btn5, btn6, btn7, btn8, btn9})
        connect(b, &QPushButton::clicked, this, &TCalcForm::btnNumClick);
    for (QPushButton* b : {btnAdd, btnSub, btnMul, btnDiv})
        connect(b, &QPushButton::clicked, this, &TCalcForm::btnOperatorClick);
    connect(btnDot, &QPushButton::clicked, this, &TCalcForm::btnDotClick);
    connect(btnPosNeg, &QPushButton::clicked, this, &TCalcForm::btnPosNegClick);
    connect(btnClear, &QPushButton::clicked, this, &TCalcForm::btnClearClick);
    connect(btnBackSpace, &QPushButton::clicked, this, &TCalcForm::btnBackSpaceClick);
    connect(btnResult, &QPushButton::clicked, this, &TCalcForm::btnResultClick);
    // The small keypad leaves the frame room for the whole title.
    KeepTitleWhole(*this);
}

// Selecting the text lets the user type over the result. FTarget is a QPointer, so a field
// destroyed earlier reads as null here; the form's own display is a child widget and still exists
// while this body runs.
TCalcForm::~TCalcForm() {
    if (FTarget)
        FTarget->selectAll();
    FTarget = nullptr;
}

// Makes one key and puts it into the grid. The caption is also data: btnNumClick appends it to the
// entry and btnOperatorClick picks the operation by it, so digit and operator captions must not be
// translated.
QPushButton* TCalcForm::MakeButton(const char* name, const QString& caption, int row, int column, int columns) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    f.setPixelSize(11);
    button->setFont(f);
    // Square keys as large as their text needs: a push button's own width
    // is meant for words.
    const int side = std::max(23, QFontMetrics(f).height() + 10);
    button->setMinimumSize(side * columns, side);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    keys_->addWidget(button, row, column, 1, columns);
    // Key preview: every key reaches the window first.
    button->installEventFilter(this);
    return button;
}

// A second call does nothing, so there is never more than one display. The cast relies on the
// constructor having installed a QVBoxLayout as the form's layout.
void TCalcForm::ShowOwnDisplay() {
    if (display_)
        return;
    display_ = new QLineEdit(this);
    display_->setObjectName(QStringLiteral("edCalcValue"));
    display_->setReadOnly(true);
    display_->setFocusPolicy(Qt::NoFocus);
    display_->setAlignment(Qt::AlignRight);
    display_->setText(QStringLiteral("0"));
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, display_);
    keepOpen_ = true;
    FTarget = display_;
    FEntryText = display_->text();
    UpdateDisplay();
}

// Returns the calculation to its start but does not touch the target's text; a caller that wants
// the zero shown must call UpdateDisplay afterwards, as btnClearClick does.
void TCalcForm::Reset() {
    FAccText = QStringLiteral("0");
    FEntryText = QStringLiteral("0");
    FStart = true;
    FOperator = 0;
}

void TCalcForm::PlaceUnderTarget() {
    if (FTarget)
        move(FTarget->mapToGlobal(QPoint(0, FTarget->height())));
}

void TCalcForm::Execute(QLineEdit* edit) {
    LOG_SCOPE("");
    FTarget = edit;
    if (!edit) {
        close();
        return;
    }
    FEntryText = edit->text();
    PlaceUnderTarget();
    UpdateDisplay();
}

// Writes the entry into the target. An entry that is not a number resets the calculation and
// leaves the target's text as it was, so opening the calculator on a field with other text does
// not overwrite it.
void TCalcForm::UpdateDisplay() {
    if (!FTarget)
        return;
    double v = 0;
    if (!ParseNumber(FEntryText, v)) {
        Reset();
        return;
    }
    // An entry with a point stays exactly as typed, otherwise "1." or "1.50" could not be entered
    // digit by digit. Without a point it is normalised: "05" becomes "5", and "-0" becomes "0".
    if (!FEntryText.contains(u'.'))
        FEntryText = v == 0 ? QStringLiteral("0") : Format10(v);
    FTarget->setText(FEntryText);
    FTarget->update();
}

// Division by zero counts as 0 and not as an error, so 7 / 0 gives 0. False therefore means that
// the result is not finite, for example after an overflow. With no operator pending a is
// unchanged.
bool TCalcForm::Apply(double& a, double e) const {
    switch (FOperator) {
    case 1: a = a + e; break;
    case 2: a = a - e; break;
    case 3: a = a * e; break;
    case 4: a = e == 0 ? 0 : a / e; break;
    default: break;
    }
    return std::isfinite(a);
}

void TCalcForm::btnNumClick() {
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button)
        return;
    // After an operator the entry still holds the previous operand, and the first digit of the
    // next one replaces it.
    if (FNewEntry) {
        FEntryText.clear();
        FNewEntry = false;
    }
    // A digit typed after an operator is a second operand, so the next operator must apply the
    // pending one instead of starting afresh.
    if (FOperator != 0)
        FStart = false;
    // The limit of 10 characters includes a minus sign and a point. Further digits are dropped
    // silently.
    if (FEntryText.size() < 10)
        FEntryText += button->text();
    UpdateDisplay();
}

void TCalcForm::btnDotClick() {
    if (!FEntryText.contains(u'.'))
        FEntryText += u'.';
    UpdateDisplay();
}

void TCalcForm::btnPosNegClick() {
    double v = 0;
    if (!ParseNumber(FEntryText, v)) {
        Reset();
        return;
    }
    if (v >= 0)
        FEntryText.prepend(u'-');
    else
        FEntryText.remove(0, 1);
    UpdateDisplay();
}

void TCalcForm::btnClearClick() {
    Reset();
    UpdateDisplay();
}

void TCalcForm::btnBackSpaceClick() {
    // The last remaining character is replaced by "0", because an empty entry would not parse and
    // would reset the whole calculation.
    if (FEntryText.size() > 1)
        FEntryText.chop(1);
    else
        FEntryText = QStringLiteral("0");
    UpdateDisplay();
}

// Finishes the pending operation, then stores the new one. For 2 + 3 * 4 =, "+" takes 2 as the
// total, "*" makes it 2 + 3 = 5, and "=" gives 5 * 4 = 20. The target goes on showing the last
// operand, as the total is not displayed here.
void TCalcForm::btnOperatorClick() {
    double a = 0, e = 0;
    if (!ParseNumber(FAccText, a) || !ParseNumber(FEntryText, e)) {
        Reset();
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(sender());
    if (!button)
        return;
    if (FStart) {
        a = e;
    } else if (!Apply(a, e)) {
        Reset();
        return;
    }
    const QString caption = button->text();
    if (caption == QStringLiteral("+")) FOperator = 1;
    else if (caption == QStringLiteral("-")) FOperator = 2;
    else if (caption == QStringLiteral("*")) FOperator = 3;
    else if (caption == QStringLiteral("/")) FOperator = 4;
    // The total is kept as text between keys, so the next step calculates with what Format10 wrote
    // and not with the full double.
    FAccText = Format10(a);
    FNewEntry = true;
}

void TCalcForm::btnResultClick() {
    double a = 0, e = 0;
    if (!ParseNumber(FAccText, a) || !ParseNumber(FEntryText, e)) {
        Reset();
        return;
    }
    // With nothing pending, "=" just confirms the number already in the field.
    if (FOperator == 0) {
        if (!keepOpen_)
            accept();
        return;
    }
    // The second operand may be missing: for 5 + = the entry still holds 5, so the result is 10.
    if (!Apply(a, e)) {
        Reset();
        return;
    }
    FEntryText = Format10(a);
    FAccText = QStringLiteral("0");
    FStart = true;
    FOperator = 0;
    UpdateDisplay();
    // The calculator of its own shows the result and stays; one under a field closes.
    if (!keepOpen_)
        accept();
}

// Translates a key into a click on its button and returns true if the key was used. Going through
// click() matters, because btnNumClick and btnOperatorClick find their button with sender().
bool TCalcForm::HandleKey(QKeyEvent* event) {
    const int key = event->key();
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    QPushButton* digits[10] = {btn0, btn1, btn2, btn3, btn4, btn5, btn6, btn7, btn8, btn9};
    QPushButton* target = nullptr;
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        target = digits[key - Qt::Key_0];
    else if (key == Qt::Key_Plus)
        target = btnAdd;
    else if (key == Qt::Key_Minus)
        target = btnSub;
    else if (key == Qt::Key_Asterisk)
        target = btnMul;
    else if (key == Qt::Key_Slash)
        target = btnDiv;
    else if (key == Qt::Key_Period || (keypad && key == Qt::Key_Comma))
        target = btnDot;
    else if (key == Qt::Key_Equal || key == Qt::Key_Return || key == Qt::Key_Enter)
        target = btnResult;
    else if (key == Qt::Key_C)
        target = btnClear;
    else if (key == Qt::Key_Backspace)
        target = btnBackSpace;
    else if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (!target)
        return false;
    target->click();
    return true;
}

void TCalcForm::keyPressEvent(QKeyEvent* event) {
    if (HandleKey(event))
        event->accept();
    else
        QDialog::keyPressEvent(event);
}

// The "=" key has the focus and would otherwise see key presses before the form does. Returning
// true stops a handled key there, so it is not processed a second time in keyPressEvent.
bool TCalcForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void RunCalculator(QLineEdit* target, QWidget* owner) {
    LOG_SCOPE("");
    if (!target)
        return;
    // The form lives on the stack and exec() blocks, so the field's text is selected by the
    // destructor when this function returns.
    TCalcForm form(owner);
    form.Execute(target);
    form.exec();
}

void OpenCalculatorWindow(QWidget* owner) {
    LOG_SCOPE("");
    // An ordinary window of the main window's, with a display of its own:
    // Esc or its close button ends it.
    auto* window = new TCalcForm(owner);
    window->setObjectName(QStringLiteral("CalcWindow"));
    // Replaces the tool window flags from the constructor. This comes before show(), since
    // changing the flags of a visible window hides it.
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->ShowOwnDisplay();
    window->show();
}

QAction* AddCalculatorMenuEntry(QMenu* menu, QWidget* owner) {
    TStringTable strings;
    strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("CalcForm"));
    QAction* action = menu->addAction(FormText(strings, 2, QStringLiteral("&Calculator...")));
    action->setObjectName(QStringLiteral("miCalculator"));
    // Passing owner as the context object ends the connection when owner is destroyed, so the
    // lambda cannot run with a dangling pointer.
    QObject::connect(action, &QAction::triggered, owner, [owner] { OpenCalculatorWindow(owner); });
    return action;
}
