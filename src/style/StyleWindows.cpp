#include "style/StyleWindows.h"

#include "foundation/core/ProgramPaths.h"

#include <QDir>

TCombiForm* CombiForm = nullptr;
QWidget* DetailForm = nullptr;
QWidget* StyleComboForm = nullptr;

TCombiForm::TCombiForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("CombiForm"), QStringLiteral("CombiForm"), 0) {
    CombiForm = this;
}

TCombiForm::~TCombiForm() { ForgetGlobal(CombiForm, this); }

void TCombiForm::InitForm() { SettingsFile = QDir(SettingsDir).filePath(QStringLiteral("Style.ini")); }
