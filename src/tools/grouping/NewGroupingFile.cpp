// The workshop's grouping file (.ngf): its three images, the colours of the
// last grouping run and the colours in the image.
#include "tools/grouping/NewGroupingForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/CanvasInfor.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "tools/grouping/core/GroupingFile.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QToolButton>

// The function-local static gives one chooser shared by all forms, returned by reference so that a
// caller can install or clear it. While it is empty, saving and loading use Qt's file dialogs.
// When set, it is asked instead, with true for saving and false for loading, and an empty string
// from it counts as cancelled.
std::function<QString(bool save)>& TNewGroupingForm::GroupingFileChooser()
{
    static std::function<QString(bool)> chooser;
    return chooser;
}

// The name with ".ngf" unless it already ends so (in lower case) after a
// name of its own.
QString TNewGroupingForm::GroupingFileName(const QString& chosen)
{
    // The length test keeps a bare ".ngf" from passing as a complete name: it becomes ".ngf.ngf".
    // "a.ngf" stays as it is, while "a.NGF" becomes "a.NGF.ngf" because the comparison minds case.
    return chosen.size() > 4 && chosen.endsWith(QStringLiteral(".ngf"), Qt::CaseSensitive) ? chosen
                                                                                           : chosen + QStringLiteral(".ngf");
}

void TNewGroupingForm::SaveGroupingFile()
{
    TGroupingWorkshop& w = Workshop;
    ExitFunction();
    if (!w.HasBitmaps()) return;
    // The dialog's own overwrite question is switched off because it would test the name as typed.
    // With "a" typed, the file written is "a.ngf", so the existence check below works on the
    // completed path, and it covers names from the installed chooser too.
    const QString chosen = GroupingFileChooser()
                               ? GroupingFileChooser()(true)
                               : QFileDialog::getSaveFileName(this, T(73, "Save Grouping File"), QString(), QStringLiteral("ngf (*.ngf)"),
                                                              nullptr, QFileDialog::DontConfirmOverwrite);
    if (chosen.isEmpty()) return;
    const QString path = GroupingFileName(chosen);
    const QString replace = MessageTable().GetString(49);
    if (QFileInfo::exists(path) && ShowErrorKeeping(0x80000004, platform::mbOKCancel, &replace) != platform::mrOk)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // While a preview is shown the real image stands behind it.
    TUnionBitmap& work = w.PreviewShown ? *w.BackupBitmap : *w.WorkBitmap;
    QString error;
    const bool saved = platform::SaveFileAtomically(path, [&](platform::TFile& file) {
        return WriteGroupingFile(file, *w.OriginalBitmap, work, *w.GroupingSourceBitmap, w.GroupingBackupList,
                                 w.ColorInImageList);
    }, &error);
    // Override cursors stack in Qt, so each set needs its restore. It comes before the error
    // message, which would otherwise stand under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!saved) {
        WRITE_EXCEPTION_LOG(0x40000200);
        ShowErrorMessage(0x40000200, platform::mbOKOnly, &error);
    }
}

void TNewGroupingForm::LoadGroupingFile()
{
    ExitFunction();
    const QString path = GroupingFileChooser() ? GroupingFileChooser()(false)
                                               : QFileDialog::getOpenFileName(this, T(74, "Open Grouping File"), QString(),
                                                                              QStringLiteral("ngf (*.ngf)"));
    if (path.isEmpty()) return;
    // The file is opened before the user is asked to give up the current data, so a file that
    // can't be opened is reported without that question.
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) {
        WRITE_EXCEPTION_LOG(0x40000200);
        ShowErrorMessage(0x40000200, platform::mbOKOnly, &path);
        return;
    }
    if (platform::MessageDlgKeeping(T(68, "If you load any file, current data will be deleted. Could you continue?"),
                                    platform::mtInformation, platform::mbYesNo) != platform::mrYes)
        return;
    // The whole file is read first: a damaged one changes nothing.
    TGroupingFileContents read;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = ReadGroupingFile(file, read);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        platform::MessageDlg(T(69, "The grouping file is damaged and was not loaded."), platform::mtWarning,
                             platform::mbOKOnly);
        return;
    }
    TakeGroupingFile(read);
}

// Moves the three images out of the contents, whose pointers are empty afterwards, and copies the
// colours. Original must be set, since its size is read at once and decides the size of the new
// backup bitmap. The backup is allocated before anything is cleared: if that fails, both the
// workshop and the contents are left as they were.
void TNewGroupingForm::TakeGroupingFile(TGroupingFileContents& read)
{
    LOG_SCOPE("");
    TGroupingWorkshop& w = Workshop;
    const int width = read.Original->Width, height = read.Original->Height;
    auto backup = std::make_unique<TUnionBitmap>();
    if (!backup->Create(width, height, 24, nullptr)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    // The workshop as it was made, then the file's images, lists and a new history.
    w.GroupingBackupList.clear();
    ResetColorsInImage();
    ResetPointList();
    deleteBitmaps();
    ResetInitForm();
    w.OriginalBitmap = std::move(read.Original);
    w.WorkBitmap = std::move(read.Work);
    w.GroupingSourceBitmap = std::move(read.Source);
    w.BackupBitmap = std::move(backup);
    // Shown owns nothing; it points at the bitmap WorkBitmap holds. It is therefore set after the
    // move, as are the raw pointers handed to the undo stack below. Code that replaces one of
    // these bitmaps has to renew the pointers as well.
    w.Shown = w.WorkBitmap.get();
    w.UndoStack = std::make_unique<NewGrouingUndo>(w.GroupingSourceBitmap.get(), w.WorkBitmap.get(), w.BackupBitmap.get(),
                                                   &w.WorkArea);
    w.GroupingBackupList = read.GroupingColours;
    // The file's colours are added one at a time, and the test that follows looks at the
    // workshop's own list, not the file's. With no colours there, the panel isn't shown and the
    // three buttons that work on colours aren't enabled.
    for (TListColour c : read.ColoursInImage) afterGroupingAddShape(c);
    if (!w.ColorInImageList.empty()) {
        ColorInImagePanel->show();
        for (QToolButton* b : {fileteringButton, colorChangeBtn, sbInitHalftone}) b->setEnabled(true);
    }
    for (QToolButton* b : {workAreaBitBtn, blurButton, sbInitGrouping}) b->setEnabled(true);
    Image->setCurrentBitmap(w.Shown);
    Image->SetPosition(0, 0);
    // One zero for each colour now in the image, so this must come after the colours are added:
    // twelve colours give twelve zeros.
    w.GroupingColors.assign(w.ColorInImageList.size(), 0);
    AllocLineMem(height);
    updateImage();
    RepaintImage();
    ++w.InitCount;
    // Raised only after the images, lists, undo stack and line memory are in place for the new
    // size.
    w.Ready = true;
    w.Panning = false;
    // Without an active design there is no unit or DPI to report, so the first two status fields
    // are left alone; the zoom is written either way.
    if (TMainImageForm* design = Active()) {
        ShowStatus(0, QStringLiteral(" Size : ") + CanvasSizeText(design->CanvasInfor, design->HostUnit(), width, height));
        ShowStatus(1, QStringLiteral("DPI : %1").arg(int(design->CanvasInfor.DPI)));
    }
    ShowStatus(2, QStringLiteral("Zoom : 1"));
}
