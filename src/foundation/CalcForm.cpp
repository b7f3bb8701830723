#include "foundation/CalcForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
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
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("CalcForm"));
    setWindowTitle(FormText(Strings, 0, QStringLiteral("Calculator")));
    setFixedSize(89, 111);

    btn7 = MakeButton("btn7", QStringLiteral("7"), 0, 0);
    btn8 = MakeButton("btn8", QStringLiteral("8"), 22, 0);
    btn9 = MakeButton("btn9", QStringLiteral("9"), 44, 0);
    btnDiv = MakeButton("btnDiv", QStringLiteral("/"), 66, 0);
    btn4 = MakeButton("btn4", QStringLiteral("4"), 0, 22);
    btn5 = MakeButton("btn5", QStringLiteral("5"), 22, 22);
    btn6 = MakeButton("btn6", QStringLiteral("6"), 44, 22);
    btnMul = MakeButton("btnMul", QStringLiteral("*"), 66, 22);
    btn1 = MakeButton("btn1", QStringLiteral("1"), 0, 44);
    btn2 = MakeButton("btn2", QStringLiteral("2"), 22, 44);
    btn3 = MakeButton("btn3", QStringLiteral("3"), 44, 44);
    btnSub = MakeButton("btnSub", QStringLiteral("-"), 66, 44);
    btn0 = MakeButton("btn0", QStringLiteral("0"), 0, 66);
    btnDot = MakeButton("btnDot", QStringLiteral("."), 22, 66);
    btnPosNeg = MakeButton("btnPosNeg", QStringLiteral("+/-"), 44, 66);
    btnAdd = MakeButton("btnAdd", QStringLiteral("+"), 66, 66);
    btnClear = MakeButton("btnClear", QStringLiteral("C"), 0, 88);
    btnBackSpace = MakeButton("btnBackSpace", QStringLiteral("<-"), 22, 88);
    btnResult = MakeButton("btnResult", QStringLiteral("="), 44, 88, 45);

    QFont small = btnPosNeg->font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    btnPosNeg->setFont(small);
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
}

TCalcForm::~TCalcForm() {
    if (FTarget)
        FTarget->selectAll();
    FTarget = nullptr;
}

QPushButton* TCalcForm::MakeButton(const char* name, const QString& caption, int left, int top, int width) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, top, width, 23);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    QFont f(QStringLiteral("Verdana"));
    f.setBold(true);
    f.setPixelSize(11);
    button->setFont(f);
    // Key preview: every key reaches the window first.
    button->installEventFilter(this);
    return button;
}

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

void TCalcForm::UpdateDisplay() {
    if (!FTarget)
        return;
    double v = 0;
    if (!ParseNumber(FEntryText, v)) {
        Reset();
        return;
    }
    if (!FEntryText.contains(u'.'))
        FEntryText = v == 0 ? QStringLiteral("0") : Format10(v);
    FTarget->setText(FEntryText);
    FTarget->update();
}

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
    if (FNewEntry) {
        FEntryText.clear();
        FNewEntry = false;
    }
    if (FOperator != 0)
        FStart = false;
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
    if (FEntryText.size() > 1)
        FEntryText.chop(1);
    else
        FEntryText = QStringLiteral("0");
    UpdateDisplay();
}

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
    FAccText = Format10(a);
    FNewEntry = true;
}

void TCalcForm::btnResultClick() {
    double a = 0, e = 0;
    if (!ParseNumber(FAccText, a) || !ParseNumber(FEntryText, e)) {
        Reset();
        return;
    }
    if (FOperator == 0) {
        accept();
        return;
    }
    if (!Apply(a, e)) {
        Reset();
        return;
    }
    FEntryText = Format10(a);
    FAccText = QStringLiteral("0");
    FStart = true;
    FOperator = 0;
    UpdateDisplay();
    accept();
}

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

bool TCalcForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && HandleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void RunCalculator(QLineEdit* target, QWidget* owner) {
    LOG_SCOPE("");
    if (!target)
        return;
    TCalcForm form(owner);
    form.Execute(target);
    form.exec();
}

void OpenCalculatorWindow(QWidget* owner) {
    LOG_SCOPE("");
    auto* window = new QDialog(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("CalcWindow"));
    TStringTable strings;
    strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("CalcForm"));
    window->setWindowTitle(FormText(strings, 0, QStringLiteral("Calculator")));
    auto* layout = new QHBoxLayout(window);
    auto* field = new QLineEdit(window);
    field->setObjectName(QStringLiteral("edCalcValue"));
    field->setText(QStringLiteral("0"));
    auto* button = new QToolButton(window);
    button->setObjectName(QStringLiteral("btnCalc"));
    button->setText(QStringLiteral("..."));
    button->setToolTip(FormText(strings, 1, QStringLiteral("Open the calculator under the field")));
    layout->addWidget(field);
    layout->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, window, [field, window] { RunCalculator(field, window); });
    window->show();
    QTimer::singleShot(0, window, [field, window] { RunCalculator(field, window); });
}

QAction* AddCalculatorMenuEntry(QMenu* menu, QWidget* owner) {
    TStringTable strings;
    strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("CalcForm"));
    QAction* action = menu->addAction(FormText(strings, 2, QStringLiteral("&Calculator...")));
    action->setObjectName(QStringLiteral("miCalculator"));
    QObject::connect(action, &QAction::triggered, owner, [owner] { OpenCalculatorWindow(owner); });
    return action;
}
