// The style data editor's files: the part being edited saved as a style
// data file (.sty) through the atomic save, and a style data file loaded
// back into the editor's choices, views, traits and sizes.
#include "style/DataTransForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/LeavingOutQuestion.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "style/core/StyleSizes.h"
#include "style/core/StyleWork.h"
#include "vector/core/files/StyleRecord.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <functional>

using namespace stylegarments;

namespace {
const QString kStyleFilter = QStringLiteral("Style Data (*.sty)");

// Reads the value column. A missing cell, an empty one and text that is no number all give 0, so
// callers cannot tell these from a typed 0.
double CellNumber(const QTableWidget& grid, int row) {
    const QTableWidgetItem* item = grid.item(row, 1);
    return item ? TypedNumber(item->text()).value_or(0.0) : 0.0;
}
// The size grids take numbers only, typed into the grid or into a cell's
// editor: true when the key is dropped.
bool DropSizeKey(QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Keys without a character (arrows, F2) and control keys are the grid's own.
    return !text.isEmpty() && text.at(0).unicode() >= 32 &&
           stylesizes::SizeGridKey(text.at(0)) == stylesizes::TSizeKey::Drop;
}

// Enter moves the cell cursor one row down, after the key has done its own
// work (an editor commits first).
void NextRowOnEnter(QTableWidget& grid, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // The empty test comes first because keys without a character have no first letter to look at.
    if (text.isEmpty() || stylesizes::SizeGridKey(text.at(0)) != stylesizes::TSizeKey::PassAndNextRow)
        return;

    // Queued, so the step runs after the current key event is finished. The grid is the context
    // object, so a step still waiting is dropped if the grid is destroyed.
    QMetaObject::invokeMethod(
        &grid,
        [g = &grid] {
            // On the last row the cursor stays: with 9 rows, row 7 goes to 8 and row 8 goes
            // nowhere.
            if (g->currentRow() + 1 < g->rowCount())
                g->setCurrentCell(g->currentRow() + 1, g->currentColumn());
        },
        Qt::QueuedConnection);
}

// An editor's Enter goes on to the grid too: it moves only once, by the editor.
bool EditorOpen(const QTableWidget& grid) {
    // Item views make their cell editors direct children of the viewport, so a visible child there
    // means a cell is being edited.
    const auto children = grid.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return std::any_of(children.begin(), children.end(), [&grid](QWidget* w) { return w->isVisibleTo(&grid); });
}

// Handles keys that reach the grid itself; keys typed inside a cell's editor go to
// TSizeGridDelegate first.
class TSizeGridKeys : public QObject {
public:
    explicit TSizeGridKeys(QTableWidget* grid) : QObject(grid), grid_(*grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (DropSizeKey(event))
            return true;
        // Without this test, one Enter in an open editor would queue two steps, one from the
        // delegate and one from here, and skip a row.
        if (!EditorOpen(grid_))
            NextRowOnEnter(grid_, event);
        return QObject::eventFilter(watched, event);
    }

private:
    QTableWidget& grid_;
};

// The delegate watches its editors' keys before it takes Enter itself.
class TSizeGridDelegate : public QStyledItemDelegate {
public:
    explicit TSizeGridDelegate(QTableWidget* grid) : QStyledItemDelegate(grid), grid_(*grid) {}

protected:
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (DropSizeKey(event))
            return true;
        // The base class runs first because it queues its own commit and close for Enter. The row
        // step is queued behind them, so the typed value is stored before the cursor leaves the
        // cell.
        const bool taken = QStyledItemDelegate::eventFilter(editor, event);
        NextRowOnEnter(grid_, event);
        return taken;
    }

private:
    QTableWidget& grid_;
};
} // namespace

// Both objects are needed, one for keys on the grid and one for keys in its editors. Each is made
// a child of the grid, which deletes it; setItemDelegate alone does not take ownership.
void TDataTransForm::InstallSizeKeyFilter(QTableWidget* grid) {
    grid->installEventFilter(new TSizeGridKeys(grid));
    grid->setItemDelegate(new TSizeGridDelegate(grid));
}

// Upper sizes fill places 0 to 8 and lower sizes 9 to 17, so row 2 of the lower grid lands in
// place 11. ShowSizes uses the same layout, and the two must change together.
void TDataTransForm::ReadSizes(std::array<double, stylefile::kSizeCount>& sizes) const {
    for (int r = 0; r < 9; ++r) {
        sizes[std::size_t(r)] = CellNumber(*rzstrgrdUpperSizeInformation, r);
        sizes[std::size_t(9 + r)] = CellNumber(*rzstrgrdLowerSizeInformation, r);
    }
}

// Writes into cells that must already exist; unlike CellNumber it does not test for a missing
// item.
void TDataTransForm::ShowSizes(const std::array<double, stylefile::kSizeCount>& sizes) {
    for (int r = 0; r < 9; ++r) {
        rzstrgrdUpperSizeInformation->item(r, 1)->setText(stylesizes::SizeCell(sizes[std::size_t(r)]));
        rzstrgrdLowerSizeInformation->item(r, 1)->setText(stylesizes::SizeCell(sizes[std::size_t(9 + r)]));
    }
}

stylework::TPart TDataTransForm::Part() const {
    return {frontObjects, backObjects, frontTraitHandles, backTraitHandles};
}

stylework::TSizes TDataTransForm::Sizes() const {
    stylework::TSizes sizes{};
    ReadSizes(sizes);
    return sizes;
}

// Makes the present state the one WorkUnsaved compares with. Call it only once the part and the
// sizes both agree with a file, after a finished save or load.
void TDataTransForm::KeepWork() {
    keptWork.KeepPart(Part());
    keptWork.KeepSizes(Sizes());
}

// Compares objects, trait handles and sizes with what was last kept. The garment choices, the year
// and the comment are not compared, so changing only those raises no question.
bool TDataTransForm::WorkUnsaved() const { return keptWork.PartChanged(Part()) || keptWork.SizesChanged(Sizes()); }

namespace {
// Before work that lies in no file goes, the question of closing a changed
// design: Yes (save first), No and Cancel, or OK and Cancel where the work
// cannot be saved now; Cancel, which keeps the work, the default. True when
// the work may go; `save` runs for Yes.
bool ReplacingWorkAgreed(const QString& text, bool canSave, const std::function<bool()>& save) {
    platform::TMessageRequest question;
    question.type = platform::mtWarning;
    question.text = text;
    question.buttons = canSave ? platform::mbYesNoCancel : platform::mbOKCancel;
    switch (platform::PresentKeeping(question)) {
    // Yes lets the work go only if the save succeeded. A file dialog closed without a name, or a
    // failed write, counts as keeping the work.
    case platform::mrYes: return save && save();
    case platform::mrNo:
    // No gives up the changes. OK means the same, and is offered only where saving is not
    // possible.
    case platform::mrOk: return true;
    default: return false;
    }
}
} // namespace

// With nothing unsaved, only the caller's own question is asked, if it has one. Otherwise the
// question about the changes takes its place, so the user is not asked twice.
bool TDataTransForm::WorkMayGo(const QString& what, const QString& goOn, const QString& ownQuestion,
                               platform::TMsgDlgType ownType) {
    if (!WorkUnsaved())
        return ownQuestion.isEmpty() || Agreed(ownQuestion, ownType);
    // The save button's enabled state doubles as the record that every trait is placed; LoadStyle
    // and this test both rely on it.
    if (!sbSave->isEnabled()) {
        const QString text = Text(143, "The changes to the style data are not saved, and cannot be until every trait "
                                       "of the part is placed. %1 %2");
        // Both texts go in with a single arg call. With two chained calls, a file named "a%2.sty"
        // inside the first text would have its own %2 filled by the second.
        return ReplacingWorkAgreed(text.arg(what, goOn), false, {});
    }
    const QString text = Text(142, "Save the changes to the style data? %1");
    return ReplacingWorkAgreed(text.arg(what), true, [this] { return SavePart(); });
}

bool TDataTransForm::WorkMayBeReplaced(const QString& path) {
    const QString what = Text(145, "Loading %1 replaces its sizes, objects and traits.");
    return WorkMayGo(what.arg(QFileInfo(path).fileName()), Text(146, "Load it?"));
}

bool TDataTransForm::ProgramMayEnd() {
    return WorkMayGo(Text(151, "They are lost when the program ends."), Text(152, "End the program?"));
}

// A size file replaces only the two grids, so only the sizes are compared, and Yes saves to a size
// file rather than a style file.
bool TDataTransForm::SizesMayBeReplaced(const QString& path) {
    if (!keptWork.SizesChanged(Sizes()))
        return true;
    const QString text = Text(144, "Save the changes to the sizes? Opening %1 replaces them.");
    return ReplacingWorkAgreed(text.arg(QFileInfo(path).fileName()), true, [this] { return SaveSizes(); });
}

void TDataTransForm::spdbtnSizeInformationSaveClick() { SaveSizes(); }

// True only when the file was written, which is what SizesMayBeReplaced needs before it lets the
// old sizes go.
bool TDataTransForm::SaveSizes() {
    // The dialog's own overwrite question is turned off because the name may still change below;
    // ReplaceAgreed asks about the final one.
    const QString path = QFileDialog::getSaveFileName(this, Text(78, "Size Information Save"), BinDir,
                                                      QStringLiteral("Size Information File (*.sif)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return false;
    stylesizes::TSizeTexts upper, lower;
    for (int r = 0; r < stylesizes::kRows; ++r) {
        // The texts are stored as typed, without going through CellNumber, so an empty cell is
        // passed on as empty and not as 0.
        upper[std::size_t(r)] = rzstrgrdUpperSizeInformation->item(r, 1)->text();
        lower[std::size_t(r)] = rzstrgrdLowerSizeInformation->item(r, 1)->text();
    }
    // Only a name without a suffix gets one: "waist" becomes "waist.sif", while "waist.txt" stays
    // as it is.
    const QString target = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".sif") : path;
    if (!ReplaceAgreed(target))
        return false;
    if (!stylesizes::WriteSizeFile(target, upper, lower)) {
        ShowErrorMessage(0x40000105, platform::mbOKOnly, &target);
        return false;
    }
    // Only the sizes are marked as kept. Changes to objects or traits are still unsaved and will
    // still be asked about.
    keptWork.KeepSizes(Sizes());
    return true;
}

void TDataTransForm::spdbtnSizeInformationLoadClick() {
    const QString path = QFileDialog::getOpenFileName(this, Text(79, "Size Information Open"), BinDir,
                                                      QStringLiteral("Size Information File (*.sif)"));
    // The question comes before the file is read, since answering Yes may write to the very file
    // about to be opened.
    if (path.isEmpty() || !SizesMayBeReplaced(path))
        return;
    stylesizes::TSizeTexts upper, lower;
    stylesizes::ReadSizeFile(path, upper, lower);
    for (int r = 0; r < stylesizes::kRows; ++r) {
        rzstrgrdUpperSizeInformation->item(r, 1)->setText(upper[std::size_t(r)]);
        rzstrgrdLowerSizeInformation->item(r, 1)->setText(lower[std::size_t(r)]);
    }
    // Taken from the grids after they are filled, so the kept sizes are the numbers that later
    // comparisons will read from the same cells.
    keptWork.KeepSizes(Sizes());
}

// Writes the part without asking anything and returns 0 on success or an error code. The checks
// and questions belong to SavePart.
std::uint32_t TDataTransForm::SaveStyle(const QString& path) {
    LOG_SCOPE("");
    TStyleChoice choice = Choice();
    int year = 0;
    // The result is not looked at here because SavePart has already turned away a year that is
    // negative or no number.
    ReadYear(ComboYear->currentText(), year);
    choice.year = year;
    stylefile::TStyleDocument style;
    style.header = MakeHeader(choice, frontCount, backCount, frontTraitHandles, backTraitHandles);
    for (const auto* from : {&frontObjects, &backObjects})
        for (const auto& object : *from) {
            // The style document owns its objects, so it gets copies and the editor keeps its own
            // for further work. The list being walked decides the side: 0 for front, 1 for back.
            auto copy = std::make_unique<TVecData>(from == &frontObjects ? 0 : 1);
            // A failed copy ends the save before anything is written, so an existing file stays as
            // it was.
            if (!copy->Copy(*object))
                return ERR_MEMORY;
            (from == &frontObjects ? style.front : style.back).push_back(std::move(copy));
        }
    // Sizes are written with every save, so cells left empty are stored as 0.
    style.hasSizes = true;
    ReadSizes(style.sizes);
    return stylefile::WriteStyleFile(path, style);
}

bool TDataTransForm::CharactersLeftOutAgreed(const QString& path) {
    // Front and back are counted together: 2 such texts in front and 1 in back give one question
    // that speaks of 3. With none, no question is asked.
    const std::int64_t texts =
        stylefile::TextsWithoutTheirCharacters(frontObjects) + stylefile::TextsWithoutTheirCharacters(backObjects);
    if (texts == 0)
        return true;
    const QString leftOut = Text(141, "the characters of %1 single-line text(s), which it keeps as their place only");
    return LeavingOutAgreed(Text(140, "%1 cannot hold all of the part; left out: %2. Save the part without them?"), path,
                            {leftOut.arg(texts)});
}

void TDataTransForm::sbSaveClick() { SavePart(); }

// Everything that can refuse or cancel comes before the write: garment, year, name, overwriting,
// lost characters. True means the file was written, and WorkMayGo depends on that before it lets
// work be replaced.
bool TDataTransForm::SavePart() {
    LOG_SCOPE("");
    const auto message = [this](int text, const char* fallback, platform::TMsgDlgType type,
                                platform::TMsgDlgButtons buttons) {
        return platform::MessageDlg(Text(text, fallback), type, buttons);
    };
    if (combobxItems->count() == 0 || combobxItems->currentIndex() < 0) {
        message(17, "Choose the garment first.", platform::mtWarning, platform::mbOKOnly);
        return false;
    }
    int year = 0;
    switch (ReadYear(ComboYear->currentText(), year)) {
    case TYearCheck::NotANumber:
        message(18, "The year must be a number.", platform::mtError, platform::mbOKOnly);
        return false;
    case TYearCheck::Negative:
        // A negative year is refused: nothing is written.
        message(41, "The year cannot be negative.", platform::mtError, platform::mbOKOnly);
        return false;
    case TYearCheck::Ok: break;
    }
    QString folder = GetCategoryDirectory(true);
    // Agreeing puts the full path of the loaded file where the folder was, so the dialog opens
    // with that name filled in. Declining does not stop the save; it starts in the category folder
    // instead.
    if (!loadedStyleFile.isEmpty() &&
        Agreed(Text(19, "Save over the style data file that was loaded?"), platform::mtConfirmation))
        folder = loadedStyleFile;
    QString path;
    for (;;) {
        path = QFileDialog::getSaveFileName(this, Text(11, "STY(Style Data) File Save"), folder, kStyleFilter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
        if (path.isEmpty())
            return false;
        const QFileInfo chosen(path);
        // A name such as ".sty" has nothing before its last dot and is asked for again; closing
        // the dialog is the other way out of the loop.
        if (!chosen.completeBaseName().isEmpty())
            break;
        message(80, "Type a file name.", platform::mtWarning, platform::mbOKOnly);
    }
    const QFileInfo chosen(path);
    // Only the part after the last dot is dropped, so "coat.v2.txt" gives "coat.v2" before
    // SavedBareName shapes it by the cbAG box.
    const QString bare = SavedBareName(chosen.completeBaseName(), cbAG->isChecked());
    path = QDir(chosen.path()).filePath(bare + QStringLiteral(".sty"));
    // Asked here and not by the file dialog, because the path has just been rebuilt and may name a
    // different file from the one picked.
    if (!ReplaceAgreed(path))
        return false;
    if (!CharactersLeftOutAgreed(path))
        return false;
    if (const std::uint32_t code = SaveStyle(path)) {
        ShowErrorMessage(code, platform::mbOKOnly, &path);
        return false;
    }
    // Comes only after a successful write; any earlier, a failed save would make the changes count
    // as saved.
    KeepWork();
    stylefile::TStyleDocument written;
    // The header is read back so that the stored part information is what the file really holds.
    // If the reading fails, that step is left out and the save still counts.
    if (stylefile::ReadStyleFile(path, written) == 0)
        StorePartInformation(written.header);
    return true;
}

// Works from the outer choices inward: part and division, then garment kind, then silhouette and
// details. The silhouette list is looked up by division and garment kind, so those must be settled
// first.
void TDataTransForm::SetPartFromHeader(const stylefile::TStyleDataFileHeader& h) {
    // The file counts from 1 and the combo boxes from 0: 3 selects index 2, and 0 leaves nothing
    // selected.
    const auto select = [](QComboBox* combo, int number) { combo->setCurrentIndex(number > 0 ? number - 1 : -1); };
    const int part = h.PartKind;
    // Every part radio unchecked first: only the file's part is chosen after.
    for (QRadioButton* radio : partButtons) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that moment and put back at once.
        QButtonGroup* group = radio->group();
        if (group)
            group->setExclusive(false);
        radio->setChecked(false);
        if (group)
            group->setExclusive(true);
    }
    for (QCheckBox* box : {cbSleeve, cbCollar, cbBelt})
        box->setChecked(false);
    // A division outside 1 to 4 falls back to the first entry.
    combobxDivision->setCurrentIndex(h.Division >= 1 && h.Division <= 4 ? h.Division - 1 : 0);
    combobxUpperLower->setCurrentIndex(part >= spBottomWhole && part <= spBottomBelt ? 1 : 0);
    // The part number comes from the file and indexes an array, so it is tested first; outside the
    // range, no part button is checked.
    if (part >= 1 && part <= kPartCount)
        partButtons[std::size_t(part - 1)]->setChecked(true);
    MainItemChange();
    // A garment kind that the list lacks gives -1, which leaves the box without a selection.
    const int item = combobxItems->findData(int(h.GarmentKind));
    combobxItems->setCurrentIndex(item);
    lastItemIndex = -1;
    combobxItemsChange();
    // The silhouette's place in the garment kind's list; the first when the kind does not offer it.
    const std::vector<int> silhouettes = SilhouetteKinds(division, garmentKind);
    const auto at = std::find(silhouettes.begin(), silhouettes.end(), int(h.Silhouette));
    const int silhouette = at == silhouettes.end() ? 0 : int(at - silhouettes.begin());
    (part == spTopWhole ? ComboTopWholeSilhouette : ComboTopSilhouetteSilhouette)->setCurrentIndex(silhouette);
    const bool skirt = garmentKind == kSkirt;
    // Skirt silhouettes are numbered from 51 and the others from 1, so 53 for a skirt and 3 for
    // pants both give index 2 in their own box.
    const int bottomIndex = skirt ? h.BottomSilhouette - 51 : h.BottomSilhouette - 1;
    switch (part) {
    case spTopWhole:
        select(ComboTopWholeType, h.TopType);
        select(ComboTopWholeSleeve, h.Sleeve);
        select(ComboTopWholeCollar, h.Collar);
        break;
    case spTopSilhouette:
        select(ComboTopSilhouetteType, h.TopType);
        cbSleeve->setChecked(h.WithSleeve != 0);
        cbCollar->setChecked(h.WithCollar != 0);
        break;
    case spTopSleeve: select(ComboTopSleeveSleeve, h.Sleeve); break;
    case spTopCollar: select(ComboTopCollarCollar, h.Collar); break;
    case spBottomWhole:
        (skirt ? ComboBottomWholeSkirtSilhouette : ComboBottomWholePantsSilhouette)->setCurrentIndex(bottomIndex);
        select(ComboBottomWholeBelt, h.Belt);
        break;
    case spBottomSilhouette:
        (skirt ? ComboBottomSilhouetteSkirtSilhouette : ComboBottomSilhouettePantsSilhouette)->setCurrentIndex(bottomIndex);
        cbBelt->setChecked(h.WithBelt != 0);
        break;
    case spBottomBelt: select(ComboBottomBeltBelt, h.Belt); break;
    default: break;
    }
    // The comment is a fixed-size field that may be full with no closing zero, so the length
    // search stops at the field's end.
    EditComment->setText(QString::fromLocal8Bit(h.Comment.data(), int(qstrnlen(h.Comment.data(), h.Comment.size()))));
    // Year 0 stands for no year and is shown as an empty box.
    ComboYear->setCurrentText(h.Year != 0 ? QString::number(h.Year) : QString());
    // Bit i of the seasons belongs to list row i: a value of 5, binary 0101, ticks rows 0 and 2.
    for (int i = 0; i < 4; ++i)
        clbSSFW->item(i)->setCheckState((h.Seasons >> i) & 1 ? Qt::Checked : Qt::Unchecked);
    frontTraitHandles = h.FrontAnchors;
    backTraitHandles = h.BackAnchors;
    ShowPart();
}

// Returns 0 when the file was loaded and also when the user chose to keep the present work, so 0
// alone does not prove that anything changed.
std::uint32_t TDataTransForm::LoadStyle(const QString& path) {
    LOG_SCOPE("");
    // Asked before the file is read: a save the user asks for may go over it.
    if (!WorkMayBeReplaced(path))
        return 0;
    stylefile::TStyleDocument style;
    // The file is read into a local document first, so a read error leaves the part on screen
    // untouched.
    if (const std::uint32_t code = stylefile::ReadStyleFile(path, style)) {
        // A file that does not read is no longer the one a part button brings back.
        for (QString& remembered : partFileNames)
            if (remembered == path)
                remembered.clear();
        return code;
    }
    SetPartFromHeader(style.header);
    const stylefile::TStyleDataFileHeader header = style.header;
    frontObjects = std::move(style.front);
    backObjects = std::move(style.back);
    // The counts must follow the lists, because SaveStyle puts them into the header of the next
    // file.
    frontCount = int(frontObjects.size());
    backCount = int(backObjects.size());
    std::array<double, stylefile::kSizeCount> none{};
    // A file without sizes shows the zero array, so the previous part's sizes do not linger and
    // get saved with this one.
    ShowSizes(style.hasSizes ? style.sizes : none);
    // Shown as the same objects brought in show, whether the file holds them
    // from the design's place or from the list's origin; they stay as stored.
    frontMapping = styleviews::BringInMapping(frontObjects, PaintBox1->size());
    backMapping = styleviews::BringInMapping(backObjects, PaintBox2->size());
    loadedStyleFile = path;
    // Parts are numbered from 1 and the list of names from 0. A part number out of range is not
    // remembered.
    if (header.PartKind >= 1 && header.PartKind <= stylegarments::kPartCount)
        partFileNames[std::size_t(header.PartKind - 1)] = path;
    // A file's part is complete: every trait of the shown pair placed, and it may be saved again.
    const int part = CurrentPart();
    // Guides come in pairs that start at an even number: for guide 5, 5 - 1 = 4, so 4 and 5 are
    // marked, and guide 4 gives the same two.
    traitMarks.SetAll(part, currentGuide - currentGuide % 2, true);
    traitMarks.SetAll(part, currentGuide - currentGuide % 2 + 1, true);
    ShowTraitMarks();
    sbSave->setEnabled(true);
    cbAG->setEnabled(true);
    StorePartInformation(header);
    // Must follow the new objects, traits and sizes; kept any earlier, the freshly loaded part
    // would count as unsaved work.
    KeepWork();
    PaintBox1->update();
    PaintBox2->update();
    return 0;
}

void TDataTransForm::sbStyLoadClick() {
    const QString path = QFileDialog::getOpenFileName(this, Text(12, "STY(Style Data) File Load"),
                                                      GetCategoryDirectory(false), kStyleFilter);
    if (path.isEmpty())
        return;
    // A load the user declined also returns 0, so no error message follows it.
    if (const std::uint32_t code = LoadStyle(path))
        ShowErrorMessage(code);
}
