#include "colour/ColorLibraryWindows.h"

TColorChartForm* ColorChartForm = nullptr;
TColorLibraryForm* ColorLibraryForm = nullptr;
TUserColorLibForm* UserColorLibForm = nullptr;

TColorChartForm::TColorChartForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("ColorChartForm"), QStringLiteral("ColorChart"), 0) {
    ColorChartForm = this;
}

TColorChartForm::~TColorChartForm() { ForgetGlobal(ColorChartForm, this); }

// Its caption names the colour guide it shows (the first, until it shows another).
TColorLibraryForm::TColorLibraryForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("ColorLibraryForm"), QStringLiteral("ColorLibrary"), 5) {
    ColorLibraryForm = this;
}

TColorLibraryForm::~TColorLibraryForm() { ForgetGlobal(ColorLibraryForm, this); }

// Its caption is the open library's file name: none yet.
TUserColorLibForm::TUserColorLibForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("UserColorLibForm"), QStringLiteral("UserColor"), -1) {
    UserColorLibForm = this;
    setWindowTitle(QStringLiteral("noname.ucl"));
}

TUserColorLibForm::~TUserColorLibForm() { ForgetGlobal(UserColorLibForm, this); }
