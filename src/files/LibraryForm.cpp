#include "files/LibraryForm.h"

TLibraryForm* LibraryForm = nullptr;

TLibraryForm::TLibraryForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("LibraryForm"), QStringLiteral("LibraryForm"), 0) {
    LibraryForm = this;
}

TLibraryForm::~TLibraryForm() { ForgetGlobal(LibraryForm, this); }
