#include "mapping3d/N3DMappingForm.h"

#include <QCloseEvent>

TN3DMappingForm* N3DMappingForm = nullptr;
TN3DPatternForm* N3DPatternForm = nullptr;

TN3DMappingForm::TN3DMappingForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("N3DMappingForm"), QStringLiteral("New3D"), 0) {
    N3DMappingForm = this;
    N3DManagers() = this;
}

TN3DMappingForm::~TN3DMappingForm() {
    if (N3DManagers() == this)
        N3DManagers() = nullptr;
    ForgetGlobal(N3DMappingForm, this);
}

void TN3DMappingForm::ShowMapping() {
    show();
    raise();
}

void TN3DMappingForm::closeEvent(QCloseEvent* event) {
    // Closing only hides it; View > N3D Manager loses its check.
    event->ignore();
    hide();
    if (OnMenuRefresh)
        OnMenuRefresh();
}

TN3DPatternForm::TN3DPatternForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("N3DPatternForm"), QStringLiteral("N3DPat"), 0) {
    N3DPatternForm = this;
}

TN3DPatternForm::~TN3DPatternForm() {
    ForgetGlobal(N3DPatternForm, this);
}
