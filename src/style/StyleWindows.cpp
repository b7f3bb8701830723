#include "style/StyleWindows.h"

#include "foundation/core/ProgramPaths.h"

#include <QDir>

TResultForm* ResultForm = nullptr;
QWidget* DetailForm = nullptr;
QWidget* StyleComboForm = nullptr;

TResultForm::TResultForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("ResultForm"), QStringLiteral("ResultForm"), 0) {
    ResultForm = this;
}

TResultForm::~TResultForm() { ForgetGlobal(ResultForm, this); }
