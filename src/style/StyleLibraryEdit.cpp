// Keeping the style library: new and deleted categories and style columns
// (folders), the selection of the active design written as a new style file
// or over an existing one, deleted style files (to the desktop's trash).
#include "style/StyleLibraryForm.h"

#include "colour/core/Palette.h"
#include "foundation/DialogForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "style/core/StyleLibrary.h"
#include "style/core/StylePlacement.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecTag.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

using namespace stylelibrary;

namespace {
constexpr std::uint32_t kConfirmReplace = 0x80000004;
// Returned by SaveToFile both when it lacks a window, bitmap or palette and when the write itself
// fails; 0 means success.
constexpr std::uint32_t kStyleWriteFailed = 0x40000105;
} // namespace

// Cancelling and entering only blanks both give an empty string, which the callers take as "do
// nothing". Surrounding blanks are cut, so " Lace " becomes "Lace".
QString TStyleForm::AskName() {
    TDialogForm dialog(this);
    dialog.InitTextInput(QStringLiteral("Input Box"), QStringLiteral("Name"));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.InputEdit->text().trimmed();
}

// Run after a change on disk: the loaded data is dropped, read again and shown, in that order.
// Treat category, column and file pointers taken earlier as stale afterwards.
void TStyleForm::Refresh() {
    DeleteOldData(CurrentCategory);
    UpdateData();
    ChangeStyleData();
    RepaintGrid();
}

// Makes a folder at once: a category under the root in style bar mode, otherwise a column inside
// the current category. In style mode the button stays down and StringGridClick finishes the work.
void TStyleForm::rztbInsertClick() {
    ChangeButtonState(rztbInsert);
    // In "Style" mode the insertion comes with the next grid click.
    if (rbStyle->isChecked())
        return;
    const QString name = AskName();
    rztbInsert->setChecked(false);
    // A name with a folder part would leave the library.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QStringLiteral("..") || name == QStringLiteral("."))
        return;
    if (rbStyleBar->isChecked()) {
        // An existing folder is no error for mkpath, so typing the name of a present category
        // simply selects it.
        QDir().mkpath(platform::JoinPath(Root(), name));
        DeleteOldData(CurrentCategory);
        UpdateData();
        // Looked up by name only after the reread, because the new folder has no index before
        // that.
        CurrentCategory = GetCurrentIndex(name);
        ChangeStyleData();
    } else if (TDirectoryInfor* category = Category()) {
        QDir().mkpath(platform::JoinPath(platform::JoinPath(Root(), category->Name), name));
        Refresh();
    }
    StringGrid->setFocus();
    RepaintGrid();
}

// Deletes only whole categories here. In the other modes the button stays down, and the next click
// in the grid says which column or style is meant.
void TStyleForm::rztbDeleteClick() {
    ChangeButtonState(rztbDelete);
    if (!rbStyleBar->isChecked())
        return;
    TDirectoryInfor* category = Category();
    if (!category)
        return;
    const QString ask = MessageTable().GetString(2);
    if (platform::MessageDlgKeeping(ask.isEmpty() ? QStringLiteral("Delete this category with all its styles?") : ask,
                                    platform::mtWarning,
                                    platform::Btn(platform::mbYes) | platform::Btn(platform::mbCancel)) !=
        platform::mrYes)
        return;
    DeleteFolder(platform::JoinPath(Root(), category->Name));
    DeleteOldData(CurrentCategory);
    UpdateData();
    // Keeps the index in range when the last category went: with four categories and index 3,
    // three remain and the index becomes 2. With none left it becomes -1.
    if (CurrentCategory >= int(Categories.size()))
        CurrentCategory = int(Categories.size()) - 1;
    if (Categories.empty())
        ComboBox->clear();
    ChangeStyleData();
    RepaintGrid();
}

// Carries out whichever action button is down on the clicked cell. Grid column 0 and row 0 hold no
// styles, so column 3, row 2 means library column 2 and file 1. Each branch releases its button
// before anything can fail or be cancelled, so one press serves one click.
void TStyleForm::StringGridClick() {
    int c = 0, r = 0;
    TDirectoryInfor* category = Category();
    if (!category || !CurrentCell(c, r) || c == 0)
        return;
    const TDirectoryInfor* column = Column(*category, c - 1);
    TMainImageForm* w = Window();
    if (rbHorz->isChecked() && rztbDelete->isChecked()) {
        rztbDelete->setChecked(false);
        // The row does not matter here: a click anywhere in the column, its top row included,
        // deletes the whole folder.
        if (column) {
            DeleteFolder(FolderPath(*column));
            Refresh();
        }
        return;
    }
    if (rbStyle->isChecked() && rztbInsert->isChecked()) {
        rztbInsert->setChecked(false);
        // BlackAndWhite comes last because it scans the selection and may show a message, which
        // makes sense only when the other conditions hold. Any row below the top one will do, as
        // the click only picks the folder.
        if (!w || !w->HasSelection() || r == 0 || !column || !BlackAndWhite())
            return;
        const QString typed = AskName();
        if (typed.isEmpty() || typed.contains(QLatin1Char('/')))
            return;
        SaveStyle(FolderPath(*column), NewStyleName(typed, w->Bitmap()->BitsPerPixel), false);
        return;
    }
    if (rbStyle->isChecked() && rztbDelete->isChecked()) {
        rztbDelete->setChecked(false);
        if (const TFileInfor* file = column && r > 0 ? File(*column, r - 1) : nullptr) {
            DeleteFolder(FullPath(*file));
            Refresh();
        }
        return;
    }
    if (rztbOverwrite->isChecked()) {
        rztbOverwrite->setChecked(false);
        if (!w || !w->HasSelection() || r == 0 || !column || !BlackAndWhite())
            return;
        if (const TFileInfor* file = File(*column, r - 1))
            Overwrite(platform::JoinPath(Root(), file->Folder), file->Name);
    }
}

// A new style in `folder`. A file of that name, in any letter case, is
// replaced only after the user agreed, with a backup put back on failure.
void TStyleForm::SaveStyle(const QString& folder, const QString& name, bool) {
    // Used without a null test: StringGridClick has already made sure of a window with a
    // selection.
    TMainImageForm* w = Window();
    QString target = name;
    bool exists = false;
    for (const QString& present : QDir(folder).entryList(QDir::Files))
        if (SameName(present, name)) {
            // The spelling on disk wins, so that typing "rose" over a present "Rose" replaces that
            // file instead of adding a second one on a case-sensitive file system.
            target = present;
            exists = true;
        }
    const bool fullColour = w->Bitmap()->BitsPerPixel == 24;
    // Kept as a callable so that SaveOverWithBackup can run it between making the backup and a
    // possible restore. It holds references to locals and must not outlive this call.
    const auto save = [this, w, &folder, &target, fullColour]() -> std::uint32_t {
        return fullColour ? w->SaveToVST(folder, target, std::uint16_t(CurrentFileVersion), 2)
                          : SaveToFile(platform::JoinPath(folder, target));
    };
    std::uint32_t code = 0;
    if (exists) {
        const QString extra = MessageTable().GetString(49);
        if (ShowErrorKeeping(kConfirmReplace, platform::mbOKCancel, &extra) != platform::mrOk)
            return;
        code = SaveOverWithBackup(folder, target, save);
    } else {
        code = save();
    }
    if (code != 0) {
        const QString path = platform::JoinPath(folder, target);
        ShowErrorMessage(code, platform::mbOKOnly, &path);
        if (!exists)
            return;
    }
    Refresh();
}

// Replaces a style with the current selection. The bit depth may call for another file name; then
// the result goes to the new name and the old file is removed. An unchanged name is replaced
// without a question.
void TStyleForm::Overwrite(const QString& folder, const QString& name) {
    TMainImageForm* w = Window();
    const int bits = w->Bitmap()->BitsPerPixel;
    bool changed = false;
    const QString target = OverwriteName(name, bits, changed);
    // With a changed name the target may be a different style that the user did not click, hence
    // the question.
    if (changed && QFileInfo::exists(platform::JoinPath(folder, target))) {
        const QString extra = MessageTable().GetString(49);
        if (ShowErrorKeeping(kConfirmReplace, platform::mbOKCancel, &extra) != platform::mrOk) {
            Refresh();
            return;
        }
    }
    const auto save = [this, w, &folder, &target, bits]() -> std::uint32_t {
        return bits == 24 ? w->SaveToVST(folder, target, std::uint16_t(CurrentFileVersion), 2)
                          : SaveToFile(platform::JoinPath(folder, target));
    };
    const std::uint32_t code =
        QFileInfo::exists(platform::JoinPath(folder, target)) ? SaveOverWithBackup(folder, target, save) : save();
    if (code != 0) {
        const QString path = platform::JoinPath(folder, target);
        ShowErrorMessage(code, platform::mbOKOnly, &path);
        if (bits == 24)
            return;
    } else if (changed) {
        // Only after a successful save, so a failure leaves the old style in place. It also has to
        // precede Refresh, since the name refers to the library's own entry.
        QFile::remove(platform::JoinPath(folder, name));
    }
    Refresh();
}

// Bitmap styles are line drawings: every pixel of the selection (outside
// the design's mask) must be index 1 or 2.
bool TStyleForm::BlackAndWhite() {
    // The member doubles as the stop signal for the outer loop: the first wrong pixel breaks out
    // of its row and no further row is read.
    ColourCheckFailed = false;
    TMainImageForm* w = Window();
    // Only 8-bit designs are tested. True therefore does not prove that a window exists, which
    // callers check themselves.
    if (!w || !w->Bitmap() || w->Bitmap()->BitsPerPixel != 8)
        return true;
    TUnionBitmap& design = *w->Bitmap();
    TUnionBitmap* mask = w->iMainImage->CurrentMask;
    const QRegion selection = w->SelectionRegion();
    if (!design.BeginScanLine())
        return true;
    // A mask that cannot be read is dropped, so every selected pixel is then tested and
    // EndScanLine is not called on it.
    if (mask && !mask->BeginScanLine())
        mask = nullptr;
    // Clipped to the design so that no row or column outside the bitmap is read. QRect edges are
    // inclusive, hence the <= in both loops; an empty box has its bottom above its top and runs
    // neither.
    const QRect box = selection.boundingRect() & QRect(0, 0, design.Width, design.Height);
    for (int y = box.top(); y <= box.bottom() && !ColourCheckFailed; ++y) {
        const std::uint8_t* row = design.GetScanLine(y);
        const std::uint8_t* masked = mask ? mask->GetScanLine(y) : nullptr;
        for (int x = box.left(); x <= box.right() && row; ++x) {
            // The box may enclose pixels outside an irregular selection, so each point is checked
            // against the region itself. A nonzero mask value exempts the pixel.
            if (!selection.contains(QPoint(x, y)) || (masked && masked[x] != 0))
                continue;
            if (row[x] != 1 && row[x] != 2) {
                ColourCheckFailed = true;
                break;
            }
        }
    }
    if (mask)
        mask->EndScanLine();
    design.EndScanLine();
    if (ColourCheckFailed)
        ShowMessage(Text(8, "A style may hold only its lines (colour 2) on the paper (colour 1)."));
    return !ColourCheckFailed;
}

// The selection of an 8-bit design as a bitmap style: the container with
// palette entry 1 white, its thumbnail drawn in ink, then the byte 0 and, in
// the vector library, the vector block. The file is replaced whole or not at all.
std::uint32_t TStyleForm::SaveToFile(const QString& path) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w || !w->Bitmap() || !w->Palette)
        return kStyleWriteFailed;
    TUnionBitmap& design = *w->Bitmap();
    const QRegion selection = w->SelectionRegion();
    // Without a selection the whole design is saved.
    const QRect area = selection.isEmpty() ? QRect(0, 0, design.Width, design.Height)
                                           : selection.boundingRect() & QRect(0, 0, design.Width, design.Height);
    // QRect's right and bottom are the last pixels inside, while this rectangle ends one past
    // them: an area 50 wide starting at 10 has right() 59 and gives 60.
    const TSelvanRect rect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    SelvanFileHeader header;
    header.Number = std::uint16_t(CurrentFileVersion);
    header.CanvasType = 5;
    header.Orientation = w->CanvasInfor.Orientation;
    header.Resolution = w->CanvasInfor.DPI;
    header.Width = area.width();
    header.Height = area.height();
    header.BitsPerPixel = 8;
    header.Mode = 2;
    // A copy, so entry 1 turns white in the file only and the open design keeps its own colours.
    TPalette palette = *w->Palette;
    palette.SetNormal(1, 255, 255, 255);
    TSelvanBitmap tag;
    MakeSelvanTag(design, tag, TAG_MODE_INK, rect);
    if (!tag.IsAllocated())
        return ERR_MEMORY;
    // In the vector library the style carries the design's objects that lie
    // wholly in it, placed relative to its corner and without their colours
    // (a style is a line drawing), and its tag shows them as lines.
    const bool withVectors = VectorStyles && w->NVector;
    TStyleVectors vectors;
    if (withVectors) {
        // Drawn after MakeSelvanTag, because the lines go onto the finished thumbnail.
        DrawObjectsOnTag(tag, w->NVector->ObjectList, w->WindowNumber, rect, true);
        // Holds a pointer to the design's own list, not a copy, so the list must stay unchanged
        // until the file is written.
        vectors = {&w->NVector->ObjectList, w->WindowNumber, TVecRect{rect.left, rect.top, rect.right, rect.bottom}};
    }
    // The tail follows the container and is written only if that succeeded; false from either
    // makes the save fail. Both get the same version number through the header.
    const bool written = platform::SaveFileAtomically(path, [&](platform::TFile& file) {
        return SaveToSelvanFile(file, palette, header, tag, &design, &rect) &&
               WriteBitmapStyleTail(file, header.Number, withVectors ? &vectors : nullptr);
    });
    TMainImageForm::RefreshImage();
    if (!written) {
        WRITE_EXCEPTION_LOG(kStyleWriteFailed);
        return kStyleWriteFailed;
    }
    return 0;
}

// Takes single style files as well as folders. A failure is only reported, not returned; callers
// reread the library either way, so the grid shows what is really on disk.
void TStyleForm::DeleteFolder(const QString& path) {
    // To the desktop's trash, from where the user can take it back.
    if (!QFile::moveToTrash(path))
        platform::MessageDlg(QStringLiteral("\"%1\" could not be moved to the trash.").arg(path), platform::mtError,
                             platform::mbOKOnly);
}
