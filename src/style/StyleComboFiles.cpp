// The style combination window's files and outputs: .scf files saved and
// opened, cells opened as new designs, patterns loaded into the library,
// and the selected cells printed at real size or together on one page.
#include "style/StyleComboForm.h"

#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "style/CombiPrintDialog.h"
#include "style/DesignStyleHeaders.h"
#include "style/StyleDesignPlace.h"
#include "style/PatternLibraryForm.h"
#include "style/core/CombinationPrint.h"
#include "style/core/StylePlacing.h"
#include "files/FileManagerForm.h"
#include "image/UnionBitmap.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/edit/VecDraw.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QToolButton>
#include <climits>
#include <cmath>

namespace {
constexpr std::uint32_t kPictureNotAvailable = 0x40000011;
// The widest canvas a cell opens as: 100 inches at 160 dots per inch (a cell of a
// real style is a garment, some 2,000 units across).
constexpr double kMaxCanvasSide = 16000;
const QString kComboFilter = QStringLiteral("Style Combo File (*.scf)");

// The name a save takes: ".scf" appended unless the name already ends so (in lower case).
QString ComboFileName(const QString& chosen) {
    // The test is case-sensitive and wants something before the extension: "summer" becomes
    // "summer.scf", "summer.SCF" becomes "summer.SCF.scf", and a bare ".scf" becomes ".scf.scf".
    return chosen.size() > 4 && chosen.endsWith(QLatin1String(".scf"), Qt::CaseSensitive) ? chosen
                                                                                         : chosen + QStringLiteral(".scf");
}
} // namespace

// Asks for a name and writes the combinations to it. It returns nothing, so FormCloseQuery, which
// calls it too, reads ComboSaved to learn whether the file was written. Each way out resets the
// menu, because cells take left clicks only in mode 0.
void TStyleComboForm::sbSaveFileClick() {
    ResetComboMenu();
    ComboMenuMode = 3;
    sbSaveFile->setDown(true);
    // The dialog's own overwrite question is switched off because the name may still change. If
    // the user types "summer" and "summer.scf" exists, the dialog would look for the wrong file,
    // so the question is asked below on the finished path.
    const QString chosen = QFileDialog::getSaveFileName(this, Text(8, "Save"), BinDir, kComboFilter, nullptr,
                                                        QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) {
        ResetComboMenu();
        return;
    }
    const QString path = ComboFileName(chosen);
    const QString question = MessageTable().GetString(49);
    if (QFileInfo::exists(path) &&
        ShowErrorKeeping(0x80000004, platform::mbOKCancel, &question) != platform::mrOk) {
        ResetComboMenu();
        return;
    }
    // Marked saved only when the whole file was written.
    if (SaveComboFile(path))
        ComboSaved = true;
    else
        ShowErrorMessage(combi::kCannotOpenOrCreate, platform::mbOKOnly, &path);
    ResetComboMenu();
}

bool TStyleComboForm::SaveComboFile(const QString& path) {
    return combi::WriteCombinationFile(path, PatterLibraryGBox->Library(), Combination) == 0;
}

void TStyleComboForm::sbOpenFileClick() {
    ResetComboMenu();
    ComboMenuMode = 4;
    sbOpenFile->setDown(true);
    // A rebuild still due counts as a change since the last save, so the question below is asked
    // even if the file was written before. With no cells there is nothing to lose and no question.
    if (NeedRebuild)
        ComboSaved = false;
    if (!ComboSaved && !cells_.empty()) {
        platform::TMessageRequest request;
        request.type = platform::mtInformation;
        request.caption = QStringLiteral("Information");
        request.text = Text(24, "The combinations are not saved. Save them first?");
        request.buttons = platform::mbYesNoCancel;
        const int answer = platform::PresentKeeping(request);
        if (answer == platform::mrYes)
            sbSaveFileClick();
        if (answer != platform::mrNo) {
            ResetComboMenu();
            return;
        }
    }
    const QString path = QFileDialog::getOpenFileName(this, Text(9, "Open"), BinDir, kComboFilter);
    if (path.isEmpty()) {
        ResetComboMenu();
        return;
    }
    LoadComboFile(path);
    ResetComboMenu();
}

// Reads into local objects first and touches the window only after both checks have passed, so a
// refusal returns with the old cells and combinations intact. From ClearCells on there is no way
// back, which is why a new check belongs above it.
bool TStyleComboForm::LoadComboFile(const QString& path) {
    TPatternLibraryModel entries;
    combi::TCombinationSet read;
    const std::uint32_t code = combi::ReadCombinationFile(path, entries, read);
    // A file that is refused leaves the window as it was.
    if (code != 0) {
        ShowErrorMessage(code);
        return false;
    }
    // A style beyond the strip's room is refused as at the start, before anything changes.
    const combi::TGroupCounts groups = combi::GroupStyleParts(read.style.objects);
    if (groups.Overflow()) {
        Inform(30, "This style has more than 20 different colours or patterns in one kind of part; it cannot be combined.");
        return false;
    }
    ClearCells();
    OpenedImageList.clear();
    for (int i = 0; i < entries.Count(); ++i) {
        const TPatternItem& item = entries.Item(i);
        if (item.Kind == 0)
            PatterLibraryGBox->AddImagePattern(*item.Bitmap);
        else
            PatterLibraryGBox->AddColorPattern(item.Color);
    }
    Combination = std::move(read);
    // The boxes a file stores are not trusted: the cells' come from their points.
    combi::TakeBoxesFromPoints(Combination.style.objects);
    for (combi::TCombinationStyle& cell : Combination.cells)
        combi::TakeBoxesFromPoints(cell.objects);
    NeedRebuild = true;
    // The grouping was done while the parts were still in the local set, before the move.
    // PrintRealSize adds these two counts to get the number of chips under a cell.
    PatternGroupCount = groups.patternGroups;
    ColorGroupCount = groups.colorGroups;
    const int cells = int(Combination.cells.size());
    RunCombination(cells, true);
    RunCount = 0;
    // The spin box holds 3 to 30 and limits what it is given: a file with 40 cells shows 30 here,
    // although 40 was passed to RunCombination.
    PSpatternNum->setValue(cells);
    ComboSaved = true;
    return true;
}

// Description and mask alternate, each closed by a '|', the last one included. A new entry needs
// both halves, or the pairs after it shift.
const QString kPatternPickerFilter = QStringLiteral(
    "Warpin Textile 256 Colors File (*.tex)|*.tex|Warpin Textile Full Colors File (*.tfc)|*.tfc|"
    "Warpin Weave File (*.wea)|*.wea|Warpin Knit File (*.knt)|*.knt|Warpin Vector File (*.vst)|*.vst|"
    "Microsoft Windows Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|Macintosh PICT (*.pct)|*.pct|"
    "PC Paintbrush File Format (*.pcx)|*.pcx|PNG (*.png)|*.png|PSD (*.psd)|*.psd|SUN Raster (*.ras)|*.ras|"
    "Targa Image File (*.tga)|*.tga|TIFF uncomp (*.tif)|*.tif|Encapsulated PostScript File (*.eps)|*.eps|"
    "Drawing Interchange File Format (*.dxf)|*.dxf|ALL Files (*.*)|*.*|");

void TStyleComboForm::sbSelectPatternClick() {
    ResetComboMenu();
    ComboMenuMode = 1;
    sbSelectPattern->setDown(true);
    TFileManagerForm picker(this);
    picker.CallerKind = MainImageForm && MainImageForm->Bitmap() ? MainImageForm->Bitmap()->BitsPerPixel : 9;
    picker.SetCompress(false);
    picker.SetFilterList(kPatternPickerFilter);
    picker.SetSaveEnabled(false);
    picker.OnRead = [this](bool, TFMReadParameter read) { return FMOnRead(read.Path, read.FileName, read.FileKind); };
    picker.exec();
    ResetComboMenu();
}

// Takes one file from the picker. For a vector file the user has already been told here, so the
// result is 0, the same as for a pattern that was added; only a file the library does not take
// gives an error code.
std::uint32_t TStyleComboForm::FMOnRead(const QString& folder, const QString& name, int kind) {
    // Vector drawings are no patterns.
    if (kind == 6 || kind == 17) {
        Inform(22, "Vector files cannot be patterns.");
        return 0;
    }
    return PatterLibraryGBox->AddPatternFromFile(QDir(folder).filePath(name)) ? 0 : kPictureNotAvailable;
}

void TStyleComboForm::sbDeletePatternClick() { PatterLibraryGBox->Clear(); }

void TStyleComboForm::sbLoadPatternFileClick() {
    if (!PatterLibraryGBox->LoadLibraryFile(PatternLibraryPath(BinDir)))
        Inform(42, "The pattern library file could not be read.");
}

// Turns one cell into a new design: it measures the cell, makes a canvas with a margin, puts
// copies of the objects on it and keeps the cell's picture for the opened-style box. An index out
// of range, an empty extent, an oversized cell or a design that could not be made ends it before
// that list changes.
void TStyleComboForm::OpenCellAsDesign(int cell) {
    if (cell < 0 || cell >= CellCount())
        return;
    const combi::TCombinationStyle& source = Combination.cells[std::size_t(cell)];
    // The canvas: the objects' extent, the widest pen on both sides and 50 dots round.
    const TVecRect extent = combi::StyleExtent(source.objects, false);
    double pen = 0.0;
    for (const auto& o : source.objects)
        if (!(o->Kind == 5 || o->Children))
            pen = std::max(pen, o->PenWidth);
    // Objects from 100 to 2100 with a widest pen of 2.3 give 2000 + 4.6, cut to 2004, plus 100 for
    // the two margins: a canvas 2104 across.
    const double across = std::trunc(double(extent.right) - extent.left + pen * 2.0) + 100;
    const double down = std::trunc(double(extent.bottom) - extent.top + pen * 2.0) + 100;
    if (extent.left > extent.right)
        return;
    // A cell larger than any design (a damaged file's, or a giant style) is told, not opened.
    if (!(across <= kMaxCanvasSide && down <= kMaxCanvasSide)) {
        Inform(43, "This combination is larger than a design can be (16,000 dots across or down); it is not opened.");
        return;
    }
    const auto width = std::int32_t(across), height = std::int32_t(down);
    TMainImageForm* design = NewStyleDesign(width, height);
    if (!design || !design->NVector)
        return;
    // The design takes the style's identity: its header, main item and garment kind.
    TDesignStyleHeaders& styles = DesignStylesOf(*design);
    styles.StyleMainItem = std::int8_t(source.header.Division);
    styles.StyleSubItem = std::int8_t(source.header.GarmentKind);
    auto& headers = styles.Headers;
    headers.push_back(source.header);
    // Taken after the push, so numbering starts at 1: the first header in an empty list gives its
    // objects style number 1.
    const auto styleNumber = std::int32_t(headers.size());
    // The shift brings the left and top edges to 50 plus the pen width. With a left edge of 100
    // and a pen of 2.3 it is -47.7, and the drawing begins at 52.3.
    TVecDataList copies = styleplace::PlacedCopies(source.objects, design->WindowNumber, styleNumber,
                                                   50.0 + pen - extent.left, 50.0 + pen - extent.top);
    TVecDataList& list = design->NVector->ObjectList;
    TVecDraw* engine = VecDrawEngine();
    bool first = true;
    for (auto& copy : copies) {
        list.push_back(std::move(copy));
        // The undo entry names the object by its index in the list, so the push has to come first.
        // Without an engine the objects are still added, only with no undo entry.
        if (engine)
            engine->UndoSave(2, std::int32_t(list.size() - 1), first, 0);
        first = false;
    }
    design->VecLayerModified();
    TMainImageForm::RefreshImage();
    OpenedImageList.push_back(cells_[std::size_t(cell)].image.copy());
    // One past the last image, although the last one is on view. spLeftBtnClick recognises this
    // position and steps back twice from it.
    OpenedImageIndex = OpenedImageCount();
    ShowOpenedImage(OpenedImageCount() - 1);
    spLeftBtn->setEnabled(OpenedImageCount() >= 2);
    spRightBtn->setEnabled(false);
}

// Opens the selected cells in ascending order, so the last one opened stays on view in the
// opened-style box. A cell that OpenCellAsDesign turns down does not stop the others.
void TStyleComboForm::ImagePopUpOpenClick() {
    const std::vector<int> chosen = SelectedCells();
    if (chosen.empty()) {
        Inform(25, "No combination is selected.");
        return;
    }
    for (const int i : chosen) OpenCellAsDesign(i);
}

void TStyleComboForm::sbPrintClick() {
    ResetComboMenu();
    ComboMenuMode = 5;
    sbPrint->setDown(true);
    QPrinter printer(QPrinter::HighResolution);
    TComboPrintForm dialog(this, printer);
    dialog.exec();
    if (!dialog.PrintAccepted) {
        ResetComboMenu();
        return;
    }
    const std::vector<int> chosen = SelectedCells();
    if (chosen.empty()) {
        Inform(19, "No combination is selected for printing.");
        ResetComboMenu();
        return;
    }
    // The copy count has to be set before the painter is made, because the print job begins with
    // the painter.
    printer.setCopyCount(dialog.SpinEditPage->value());
    QPainter painter(&printer);
    if (!painter.isActive()) {
        ResetComboMenu();
        return;
    }
    if (dialog.AllInPaper->isChecked())
        PrintAllInOnePage(painter, printer, chosen);
    else
        PrintRealSize(painter, printer, chosen, dialog.WithChipCheckBox->isChecked());
    painter.end();
    ResetComboMenu();
}

// The one by one box for a window without cells keeps width and height above zero for the layout
// arithmetic.
QRectF TStyleComboForm::PrintedCellBox() {
    // Every cell is laid out by what the first draws, whichever are printed.
    return CellCount() == 0 ? QRectF(0, 0, 1, 1) : combi::PrintedCellBox(CellObjects(0));
}

void TStyleComboForm::PrintAllInOnePage(QPainter& painter, QPrinter& printer, const std::vector<int>& chosen) {
    // The cells' own objects at a scale of at most 1, never their screen
    // pictures stretched, what each draws from its place's corner.
    const QRectF box = PrintedCellBox();
    const QSizeF size = box.size();
    const double cellWidth = size.width() + 50, cellHeight = size.height() + 50;
    const double dpi = printer.resolution();
    // Printer dots become units of 160 to the inch, the measure of the cells: 9,600 dots at 1,200
    // per inch are 8 inches, or 1,280 units.
    const QSizeF page(painter.device()->width() * 160.0 / dpi, painter.device()->height() * 160.0 / dpi);
    const combi::TPageGrid grid = combi::OnePageGrid(int(chosen.size()), cellWidth, cellHeight, page);
    for (std::size_t k = 0; k < chosen.size(); ++k) {
        // Places are filled row by row: with 3 columns, k = 4 lands in column 1 of row 1, one cell
        // width across and one cell height down. These positions are unscaled; the scale is passed
        // as its own argument.
        const double x = double(int(k) % grid.columns) * cellWidth, y = double(int(k) / grid.columns) * cellHeight;
        combi::PrintCellIn(painter, CellObjects(chosen[k]), box, x, y, dpi, grid.scale);
    }
}

void TStyleComboForm::PrintRealSize(QPainter& painter, QPrinter& printer, const std::vector<int>& chosen, bool chips) {
    const QRectF box = PrintedCellBox();
    const double w = box.width(), h = box.height();
    const double dpi = printer.resolution();
    const QSizeF page(painter.device()->width() * 160.0 / dpi, painter.device()->height() * 160.0 / dpi);
    const int chipCount = PatternGroupCount + ColorGroupCount;
    // The height of the chips has to be known before the cells are placed, so that the placing can
    // allow for it; without chips it is 0.
    const double block = chips ? combi::ChipBlockHeight(chipCount, w) : 0.0;
    const auto placed = combi::RealSizePlacements(int(chosen.size()), w, h, page, block);
    for (std::size_t k = 0; k < placed.size(); ++k) {
        // The painter starts on the first page, so a new one is asked for only when the page
        // number changes between neighbours. Cells of one page must therefore follow each other in
        // the list.
        if (k > 0 && placed[k].page != placed[k - 1].page)
            printer.newPage();
        const int i = chosen[k];
        combi::PrintCellIn(painter, CellObjects(i), box, placed[k].x, placed[k].y, dpi);
        if (chips) {
            std::vector<QImage> pictures;
            // The chips are taken from the small pictures the cell shows on screen, so they print
            // with the colours and patterns on view at this moment.
            for (QLabel* small : cells_[std::size_t(i)].smalls) pictures.push_back(small->pixmap().toImage());
            combi::PrintColourChips(painter, pictures, placed[k].x, placed[k].y + h + combi::kChipDistance, dpi, w);
        }
    }
}
