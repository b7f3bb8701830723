#pragma once
// The colour chart, the colour library and the user colour library windows:
// made at start and not shown until the palette window asks for them.
#include "colour/ColorChartForm.h"
#include "colour/ColorLibraryForm.h"
#include "colour/PaletteHost.h"
#include "colour/UserColorLibForm.h"
#include "foundation/ToolWindow.h"

class TPalette;

// Null until made by the start-up and after they are freed.
extern TUserColorLibForm* UserColorLibForm;

// What the palette window asks of the library windows, answered by the
// long-lived windows above and the colour book window through their globals.
class TMainWindowLibraries : public TColorLibraryWindows {
public:
    // The main window: owner of the colour book window made on first use.
    QWidget* Owner = nullptr;

    void ShowColorLibrary(bool visible) override;
    void ChangeItem(int kind, TPaletteDesign* design) override;
    void InitForm(TPaletteDesign* design) override;
    void DestroyBlock() override;
    void SetPage(int pageIndex) override;
    int CurrentPage() const override;
    void SetPageScroll(int pageIndex) override;
    void SetGridCell(int row, int column) override;
    void View() override;

    void ShowUserColorLib(bool visible) override;
    bool FindColorInLibraries(const QString& name, const QString& folder, bool subFolders) override;
    bool FindNearestInLibraries(std::uint32_t quad, const QString& folder, bool subFolders, TColorData& out) override;
    bool CopySelectedColor(TColorData& out) override;
    bool IsUserColorGrid(const QObject* source) const override;
    std::vector<const TColorData*> UserDragColors() override;
    void ClearUserMultiSelect() override;
    bool ColorBookExists() const override;
    void CreateColorBook() override;
    void ColorBookOpenChosen() override;
    void ShowColorBook(bool visible) override;
    bool IsColorCodeExist(const QString& code, TColorData& out, bool onward, bool backward) override;
    bool FindNearestChip(std::uint32_t quad, std::uint32_t& colorRef, TColorData* out, QString& name) override;
    bool PrintUserColor(const QString& path, int sizeIndex, QPrinter& printer, int copies, bool method) override;
    bool PrintDTPColor(int sizeIndex, const QString& start, const QString& count, const TSheetOutput& output) override;
};
TMainWindowLibraries& LibraryWindowsOfMainWindow();
