#include "style/StyleWindows.h"

#include "foundation/core/ProgramPaths.h"

#include <QDir>

TCombiForm* CombiForm = nullptr;
TResultForm* ResultForm = nullptr;
TDataTransForm* DataTransForm = nullptr;
QWidget* DetailForm = nullptr;
QWidget* StyleComboForm = nullptr;

TCombiForm::TCombiForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("CombiForm"), QStringLiteral("CombiForm"), 0) {
    CombiForm = this;
}

TCombiForm::~TCombiForm() { ForgetGlobal(CombiForm, this); }

void TCombiForm::InitForm() { SettingsFile = QDir(SettingsDir).filePath(QStringLiteral("Style.ini")); }

TResultForm::TResultForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("ResultForm"), QStringLiteral("ResultForm"), 0) {
    ResultForm = this;
}

TResultForm::~TResultForm() { ForgetGlobal(ResultForm, this); }

TDataTransForm::TDataTransForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("DataTransForm"), QStringLiteral("DataTransForm"), 0) {
    DataTransForm = this;
}

TDataTransForm::~TDataTransForm() { ForgetGlobal(DataTransForm, this); }

const std::array<const char*, TDataTransForm::GuideCount>& TDataTransForm::GuideFileNames() {
    static const std::array<const char*, GuideCount> names = {
        "TopWholeFront.bmp",          "TopSilhouetteFront.bmp",       "TopSleeveFront.bmp",
        "TopCollarFront.bmp",         "TopWholeBack.bmp",             "TopSilhouetteBack.bmp",
        "TopSleeveBack.bmp",          "TopCollarBack.bmp",            "TopWholeRaglanFront.bmp",
        "TopSilhouetteRaglanFront.bmp", "TopSleeveRaglanFront.bmp",   "TopCollarRaglanFront.bmp",
        "TopWholeRaglanBack.bmp",     "TopSilhouetteRaglanBack.bmp",  "TopSleeveRaglanBack.bmp",
        "TopCollarRaglanBack.bmp",    "BottomWholePantsFront.bmp",    "BottomSilhouettePantsFront.bmp",
        "BottomBeltPantsFront.bmp",   "BottomWholePantsBack.bmp",     "BottomSilhouettePantsBack.bmp",
        "BottomBeltPantsBack.bmp",    "BottomWholeSkirtFront.bmp",    "BottomSilhouetteSkirtFront.bmp",
        "BottomBeltSkirtFront.bmp",   "BottomWholeSkirtBack.bmp",     "BottomSilhouetteSkirtBack.bmp",
        "BottomBeltSkirtBack.bmp"};
    return names;
}

void TDataTransForm::LoadGuideImages() {
    const QDir folder(QDir(BinDir).filePath(QStringLiteral("GuideImage")));
    for (int i = 0; i < GuideCount; ++i)
        if (guides_[std::size_t(i)].isNull())
            guides_[std::size_t(i)].load(folder.filePath(QLatin1String(GuideFileNames()[std::size_t(i)])));
}
