/*
 * Passes the palette window's requests on to the chart browser, the user library window and the
 * colour book window, reached through their global pointers. Each TMainWindowLibraries method
 * tests its global first, so a request made while that window does not exist does nothing or
 * answers false, 0 or an empty list. The class keeps no state of its own but Owner, which is
 * needed only when CreateColorBook makes the book window. The book must be created before it can
 * be shown, searched or printed; until then those calls fall through the same null tests.
 */
#include "colour/ColorLibraryWindows.h"

#include "colour/DTPColorLibraryForm.h"
#include "colour/PaletteForm.h"

#include <QLineEdit>

TUserColorLibForm* UserColorLibForm = nullptr;

void TMainWindowLibraries::ShowColorLibrary(bool visible) {
    if (!ColorLibraryForm)
        return;
    ColorLibraryForm->setVisible(visible);
    // Raised on every request to show, so a window that is already visible but covered comes to
    // the front.
    if (visible)
        ColorLibraryForm->raise();
}

void TMainWindowLibraries::ChangeItem(int kind, TPaletteDesign* design) {
    if (ColorLibraryForm)
        ColorLibraryForm->ChangeItem(kind, design);
}

void TMainWindowLibraries::InitForm(TPaletteDesign* design) {
    if (ColorLibraryForm)
        ColorLibraryForm->InitForm(design);
}

void TMainWindowLibraries::DestroyBlock() {
    if (ColorLibraryForm)
        ColorLibraryForm->DestroyBlock();
}

void TMainWindowLibraries::SetPage(int pageIndex) {
    if (ColorLibraryForm)
        ColorLibraryForm->SetPage(pageIndex);
}

// The 0 given without a window is also a valid first page, so it does not tell the caller that the
// window is absent.
int TMainWindowLibraries::CurrentPage() const { return ColorLibraryForm ? ColorLibraryForm->CurrentPage() : 0; }

void TMainWindowLibraries::SetPageScroll(int pageIndex) {
    if (ColorLibraryForm)
        ColorLibraryForm->SetPageScroll(pageIndex);
}

void TMainWindowLibraries::SetGridCell(int row, int column) {
    if (ColorLibraryForm)
        ColorLibraryForm->SetGridCell(row, column);
}

void TMainWindowLibraries::View() {
    if (ColorLibraryForm)
        ColorLibraryForm->View();
}

// Does nothing once the global is set, so it may be called before each use of the book.
void TMainWindowLibraries::CreateColorBook() {
    if (DTPColorLibraryForm)
        return;
    auto* book = new TDTPColorLibraryForm(Owner);
    // With the book itself as the context object, Qt drops the connection when the book is
    // destroyed. The palette window is looked up at each signal rather than captured, so the
    // handler holds no pointer that could outlive it.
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
    // Read before setVisible, because afterwards a book that was just opened looks the same as one
    // that was open all along.
    const bool shown = DTPColorLibraryForm->isVisible();
    DTPColorLibraryForm->setVisible(visible);
    if (visible)
        DTPColorLibraryForm->raise();
    // Runs only on the change from hidden to shown; asking again for a visible book just raises
    // it.
    if (visible && !shown)
        DTPColorLibraryForm->SayWhenNoBook();
}

bool TMainWindowLibraries::ColorBookExists() const { return DTPColorLibraryForm != nullptr; }

bool TMainWindowLibraries::IsColorCodeExist(const QString& code, TColorData& out, bool onward, bool backward) {
    return DTPColorLibraryForm && DTPColorLibraryForm->IsColorCodeExist(code, out, onward, backward);
}

bool TMainWindowLibraries::FindNearestChip(std::uint32_t quad, std::uint32_t& colorRef, TColorData* out, QString& name) {
    // The callee takes name before out, the reverse of this method's own order.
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
        // Fitted after show, and again on each later showing.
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

// True means only that the library window exists; the callee's own outcome is not passed on.
bool TMainWindowLibraries::CopySelectedColor(TColorData& out) {
    if (!UserColorLibForm)
        return false;
    UserColorLibForm->CopySelectedColor(out);
    return true;
}

// Compares identity, not type. The test of source keeps a null sender from ever counting as the
// grid.
bool TMainWindowLibraries::IsUserColorGrid(const QObject* source) const {
    return UserColorLibForm && source && source == UserColorLibForm->Grid();
}

std::vector<const TColorData*> TMainWindowLibraries::UserDragColors() {
    return UserColorLibForm ? UserColorLibForm->SelectedRangeColors() : std::vector<const TColorData*>();
}

void TMainWindowLibraries::ClearUserMultiSelect() {
    // Clears just the drag flag; the grid's selection is not touched here.
    if (UserColorLibForm)
        UserColorLibForm->Grid()->DragReady = false;
}

// One shared object, made at the first call. Its Owner starts null, so it has to be set before
// CreateColorBook for the book to get a parent.
TMainWindowLibraries& LibraryWindowsOfMainWindow() {
    static TMainWindowLibraries windows;
    return windows;
}
