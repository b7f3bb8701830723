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

namespace {
class TMainWindowLibraries : public TColorLibraryWindows {
public:
    void ShowUserColorLib(bool visible) override {
        if (!UserColorLibForm)
            return;
        if (visible) {
            UserColorLibForm->show();
            UserColorLibForm->raise();
            UserColorLibForm->FitGrid();
        } else {
            UserColorLibForm->hide();
        }
    }
    bool FindColorInLibraries(const QString& name, const QString& folder, bool subFolders) override {
        return UserColorLibForm && UserColorLibForm->FindColorInLibraries(name, folder, subFolders);
    }
    bool FindNearestInLibraries(std::uint32_t quad, const QString& folder, bool subFolders, TColorData& out) override {
        return UserColorLibForm && UserColorLibForm->FindNearestInLibraries(quad, folder, subFolders, out);
    }
    bool CopySelectedColor(TColorData& out) override {
        if (!UserColorLibForm)
            return false;
        UserColorLibForm->CopySelectedColor(out);
        return true;
    }
    bool IsUserColorGrid(const QObject* source) const override {
        return UserColorLibForm && source && source == UserColorLibForm->Grid();
    }
    std::vector<const TColorData*> UserDragColors() override {
        return UserColorLibForm ? UserColorLibForm->SelectedRangeColors() : std::vector<const TColorData*>();
    }
    void ClearUserMultiSelect() override {
        if (UserColorLibForm)
            UserColorLibForm->Grid()->DragReady = false;
    }
};
} // namespace

TColorLibraryWindows& LibraryWindowsOfMainWindow() {
    static TMainWindowLibraries windows;
    return windows;
}
