// The library window's writing commands: saving the active design as a new
// item, editing an item's keywords, deleting and renaming items, new folders.
#include "files/FileOperations.h"
#include "files/LibraryFileForm.h"
#include "files/LibraryForm.h"
#include "files/core/LibraryItemWrite.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/File.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/render/VecRender.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QInputDialog>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QTreeView>

#include <cstring>

namespace {

constexpr std::uint32_t kLibraryNameTaken = 0x80000004;

// The part of the design an item takes: the selection's bounds or the whole image.
TSelvanRect ItemArea(TMainImageForm& design, bool* selected) {
    const TUnionBitmap* image = design.Bitmap();
    const QRect whole = image ? QRect(0, 0, image->Width, image->Height) : QRect();
    const QRegion region = design.HasSelection() ? design.SelectionRegion() : QRegion();
    // The bounds are cut to the image, so no edge of the area lies outside it.
    const QRect area = region.isEmpty() ? whole : region.boundingRect() & whole;
    *selected = !region.isEmpty();
    // The right and bottom edges are exclusive: a whole image of 640 x 480 gives 0, 0, 640, 480,
    // where QRect::right() would say 639.
    return TSelvanRect{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

// The tag of a vector item: the window's objects over `area`, drawn fitted
// into the white 130 x 130 picture.
std::unique_ptr<TSelvanBitmap> MakeVectorTag(TMainImageForm& design, const TSelvanRect& area) {
    std::unique_ptr<TSelvanBitmap> tag = LibraryData::WhiteTag();
    const int width = area.right - area.left, height = area.bottom - area.top;
    const LibraryData::TTagPlace place = LibraryData::FitTagRect(width, height);
    // Without objects or a place to draw in, the tag goes back as WhiteTag made it, null included;
    // the width test also keeps an empty place out of the scale below.
    if (!tag || !design.NVector || place.width <= 0) return tag;
    QImage picture(LibraryData::kTagSide, LibraryData::kTagSide, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        TVecView view;
        // One scale serves both directions: an area 520 wide in a place 130 wide is drawn at 0.25.
        view.scale = double(place.width) / width;
        view.offsetX = area.left;
        view.offsetY = area.top;
        view.originX = -place.x;
        view.originY = -place.y;
        TVecRenderSwitches switches;
        switches.windowNumber = design.VecWindowNumber();
        // Objects that reach beyond the area are cut here and do not run into the white margin
        // around the place.
        painter.setClipRect(place.x, place.y, place.width, place.height);
        TVecRenderer(painter, view, switches).DrawList(design.NVector->ObjectList);
    }
    const QImage rows = picture.convertToFormat(QImage::Format_BGR888);
    // QImage pads its lines to four bytes, so 130 dots take 390 bytes of a 392-byte line; copying
    // line by line leaves the padding behind.
    for (int y = 0; y < LibraryData::kTagSide; ++y)
        std::memcpy(tag->PixelRow(y), rows.constScanLine(y), std::size_t(LibraryData::kTagSide) * 3);
    return tag;
}

// Fills the record, tag picture included, before SaveItemFile is given it, and leaves the objects
// to a callback that writes them into the file it is handed. The result is an error code, 0 for
// success.
std::uint32_t SaveVectorItem(TMainImageForm& design, const QString& path, const QStringList& keywords) {
    bool selected = false;
    const TSelvanRect area = ItemArea(design, &selected);
    LibraryData::VectorInfo record;
    record.Mark = 1;
    record.Width = area.right - area.left;
    record.Height = area.bottom - area.top;
    record.Version = LibraryData::kVectorItemVersion;
    for (const QString& word : keywords) record.AddTag(word);
    record.TagImage = MakeVectorTag(design, area);
    // The callback holds area and selected by reference, so it has to run before this function
    // returns. A null area stands for no selection.
    return LibraryData::SaveItemFile(path, record, [&](platform::TFile& file) {
        return design.SaveVectors(file, SELVAN_CURRENT_VERSION, selected ? &area : nullptr);
    });
}

} // namespace

// The mode goes back to reading on the way out, so a return added after the switch to kSaveMode
// must restore it too. Cancel in the dialog or at the question writes nothing.
void TLibraryForm::rztbSaveAsClick() {
    LOG_SCOPE("");
    TMainImageForm* design = MainImageForm;
    if (!design || !design->Bitmap()) return;
    SetMode(kSaveMode);
    TLibraryFileForm dialog(this);
    dialog.InitNewItem(*design, CurrentFolder);
    if (dialog.exec() == QDialog::Accepted) {
        QString name = dialog.FileName() + QStringLiteral(".tlf");
        TWaitCursor wait;
        bool write = true;
        // Every item of the folder counts, also those the view filter or a search leaves out.
        for (const QString& listed : GetFileList(CurrentFolder, QStringLiteral("tlf")))
            if (listed.toLower() == name.toLower()) {
                // Names are compared without case: Rose typed beside an existing rose.tlf brings
                // up the question, and OK then replaces rose.tlf.
                const QString extra = MessageTable().GetString(49);
                write = ShowErrorKeeping(kLibraryNameTaken, platform::mbOKCancel, &extra) == platform::mrOk;
                // The item asked about is the one replaced, not a second file beside it.
                name = listed;
                break;
            }
        if (write) SaveItem(QDir(CurrentFolder).filePath(name), dialog.IsBitmap, dialog.Keywords());
        ListFolder();
    }
    SetMode(kReadMode);
}

// A missing image or palette ends without a message; a failed save is shown with its path, so
// callers need not report it again. The palette is required for vector items too.
bool TLibraryForm::SaveItem(const QString& path, bool bitmap, const QStringList& keywords) {
    LOG_SCOPE("");
    TMainImageForm* design = MainImageForm;
    if (!design || !design->Bitmap() || !design->Palette) return false;
    std::uint32_t code = 0;
    if (bitmap) {
        bool selected = false;
        const TSelvanRect area = ItemArea(*design, &selected);
        // The source borrows the design's pointers and the local area, so nothing may replace them
        // while the item is written.
        LibraryData::TBitmapItemSource source{design->Bitmap(), design->Palette.get(), &design->CanvasInfor,
                                              selected ? &area : nullptr};
        code = LibraryData::SaveBitmapItem(path, source, keywords);
    } else {
        code = SaveVectorItem(*design, path, keywords);
    }
    if (code != 0) ShowErrorMessage(code, platform::mbOKOnly, &path);
    return code == 0;
}

void TLibraryForm::EditItemTags(int row, int column) {
    LibraryData::FileInfo* entry = EntryAt(row, column);
    if (!entry) return;
    MotiveDrawGrid->setCurrentCell(row, column);
    TLibraryFileForm dialog(this);
    dialog.InitExistingItem(*entry);
    if (dialog.exec() != QDialog::Accepted) return;
    ChangeTags(entry->Name, dialog.Keywords());
    ListFolder();
}

void TLibraryForm::ChangeTags(const QString& path, const QStringList& keywords) {
    LOG_SCOPE("");
    const std::uint32_t code = LibraryData::ChangeItemKeywords(path, keywords);
    if (code != 0) ShowErrorMessage(code, platform::mbOKOnly, &path);
}

void TLibraryForm::DeleteItemFile(const QString& path) {
    const QFileInfo file(path);
    DeleteFilesAsked(file.absolutePath(), {file.fileName()});
}

void TLibraryForm::RenameItem(LibraryData::FileInfo& entry) {
    const QFileInfo file(entry.Name);
    const QString name = file.fileName();
    const qsizetype end = name.indexOf(QStringLiteral(".tlf"));
    // rose.tlf proposes rose, since the extension is found at 4; a name without it proposes an
    // empty text.
    const QString proposed = end < 0 ? QString() : name.left(end);
    bool ok = false;
    const QString answer = QInputDialog::getText(this, FormText(CommonStrings(), 23, QStringLiteral("Rename")),
                                                 MessageTable().GetString(0), QLineEdit::Normal, proposed, &ok);
    // An unchanged name ends here; further down the item's own file would count as already
    // existing.
    if (!ok || answer == proposed) return;
    // Only a bare name: no way out of the item's folder.
    if (answer.isEmpty() || answer.contains(QLatin1Char('/')) || answer == QStringLiteral("..")) {
        ShowErrorMessage(kLibraryNameTaken, platform::mbOKOnly);
        return;
    }
    const QString target = QDir(file.absolutePath()).filePath(answer + QStringLiteral(".tlf"));
    if (QFileInfo::exists(target)) {
        ShowErrorMessage(kLibraryNameTaken, platform::mbOKOnly);
        return;
    }
    // The entry takes the new name only after the file has it. The grid is repainted but not
    // listed again here, so the item keeps its cell until the next listing.
    if (QFile::rename(entry.Name, target)) {
        entry.Name = target;
        MotiveDrawGrid->viewport()->update();
    }
}

void TLibraryForm::rztbNewFolderClick() {
    const QString made = NewFolderIn(CurrentFolder, T(22, "New Folder"));
    if (!made.isEmpty()) SelectFolder(made, true);
}

void TLibraryForm::SelectFolder(const QString& path, bool edit) {
    // The tree shows a proxy model, so the index of the file system model has to be mapped; a
    // folder the proxy leaves out gives no valid index and nothing happens.
    const QModelIndex at = tree_->mapFromSource(folders_->index(path));
    if (!at.isValid()) return;
    RzShellTree->setFocus();
    RzShellTree->setCurrentIndex(at);
    if (edit) RzShellTree->edit(at);
}
