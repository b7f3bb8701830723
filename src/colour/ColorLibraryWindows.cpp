#include "colour/ColorLibraryWindows.h"

#include "colour/DTPColorLibraryForm.h"
#include "colour/PaletteForm.h"

#include <QLineEdit>

TColorLibraryForm* ColorLibraryForm = nullptr;
TUserColorLibForm* UserColorLibForm = nullptr;

// Its caption names the colour guide it shows (the first, until it shows another).
TColorLibraryForm::TColorLibraryForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("ColorLibraryForm"), QStringLiteral("ColorLibrary"), 5) {
    ColorLibraryForm = this;
}

TColorLibraryForm::~TColorLibraryForm() { ForgetGlobal(ColorLibraryForm, this); }

void TMainWindowLibraries::CreateColorBook() {
    if (DTPColorLibraryForm)
        return;
    auto* book = new TDTPColorLibraryForm(Owner);
    QObject::connect(book, &TDTPColorLibraryForm::SearchMaskChanged, book, [](const QString& mask) {
        if (TPaletteForm* palette = PaletteForm())
            palette->rzedLibrarySearch->setInputMask(mask);
    });
}

void TMainWindowLibraries::ColorBookOpenChosen() {
    if (DTPColorLibraryForm)
        DTPColorLibraryForm->LibraryNameComboBxCloseUp();
}

void TMainWindowLibraries::ShowColorBook(bool visible) {
    if (!DTPColorLibraryForm)
        return;
    DTPColorLibraryForm->setVisible(visible);
    if (visible)
        DTPColorLibraryForm->raise();
}

bool TMainWindowLibraries::ColorBookExists() const { return DTPColorLibraryForm != nullptr; }

bool TMainWindowLibraries::IsColorCodeExist(const QString& code, TColorData& out, bool onward, bool backward) {
    return DTPColorLibraryForm && DTPColorLibraryForm->IsColorCodeExist(code, out, onward, backward);
}

bool TMainWindowLibraries::FindNearestChip(std::uint32_t quad, std::uint32_t& colorRef, TColorData* out, QString& name) {
    return DTPColorLibraryForm && DTPColorLibraryForm->FindNearestColor(quad, colorRef, name, out);
}

bool TMainWindowLibraries::PrintUserColor(const QString& path, int sizeIndex, QPrinter& printer, int copies,
                                          bool method) {
    return UserColorLibForm && UserColorLibForm->PrintUserColor(path, sizeIndex, printer, copies, method);
}

bool TMainWindowLibraries::PrintDTPColor(int sizeIndex, const QString& start, const QString& count,
                                         const TSheetOutput& output) {
    return DTPColorLibraryForm && DTPColorLibraryForm->PrintDTPColor(sizeIndex, start, count, output);
}

void TMainWindowLibraries::ShowUserColorLib(bool visible) {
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

bool TMainWindowLibraries::FindColorInLibraries(const QString& name, const QString& folder, bool subFolders) {
    return UserColorLibForm && UserColorLibForm->FindColorInLibraries(name, folder, subFolders);
}

bool TMainWindowLibraries::FindNearestInLibraries(std::uint32_t quad, const QString& folder, bool subFolders,
                                                  TColorData& out) {
    return UserColorLibForm && UserColorLibForm->FindNearestInLibraries(quad, folder, subFolders, out);
}

bool TMainWindowLibraries::CopySelectedColor(TColorData& out) {
    if (!UserColorLibForm)
        return false;
    UserColorLibForm->CopySelectedColor(out);
    return true;
}

bool TMainWindowLibraries::IsUserColorGrid(const QObject* source) const {
    return UserColorLibForm && source && source == UserColorLibForm->Grid();
}

std::vector<const TColorData*> TMainWindowLibraries::UserDragColors() {
    return UserColorLibForm ? UserColorLibForm->SelectedRangeColors() : std::vector<const TColorData*>();
}

void TMainWindowLibraries::ClearUserMultiSelect() {
    if (UserColorLibForm)
        UserColorLibForm->Grid()->DragReady = false;
}

TMainWindowLibraries& LibraryWindowsOfMainWindow() {
    static TMainWindowLibraries windows;
    return windows;
}
