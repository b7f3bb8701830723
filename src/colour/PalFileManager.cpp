/*
 * Does the palette manager's work behind its window: lists a folder's palette files, keeps a
 * preview palette, and reads, merges, writes, renames or deletes files. The design's palette is
 * reached through TPaletteFileHost, which also saves the undo step and redraws. DoubleClick runs
 * read, merge, save and delete, while Apply_FileEdit runs save-as and rename; both choose by the
 * shared mode_. Reading and merging keep one order: load into a local palette, save the undo step,
 * change the design, refresh.
 */
#include "colour/PalFileManager.h"

#include "colour/PaletteHost.h"

#include "foundation/WarningBeep.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/core/StringTable.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Null until SetActivePaletteHost is called. The pointer is not owned here, so whoever sets it
// must replace it before the host is destroyed.
TPaletteFileHost* g_activeHost = nullptr;

constexpr std::uint32_t ERR_FILE_EXISTS = 0x80000004;

// Own entries of the section, beside the mode texts.
enum {
    txtEnterName = 11,
    txtOverwrite = 12,
    txtCannotRead = 13,
    txtNoFolders = 14,
    txtCannotRename = 15,
    txtDeleteQuestion = 16,
};

const QString kExtension = QStringLiteral(".fcr");

// Any suffix counts, not just the manager's own: "sky" has none, "sky.v2" has one and is left as
// typed by Save_File and Rename_File.
bool HasExtension(const QString& name) { return !QFileInfo(name).suffix().isEmpty(); }

int Ask(platform::TMsgDlgType type, const QString& text, platform::TMsgDlgButtons buttons) {
    platform::TMessageRequest request;
    request.type = type;
    request.text = text;
    request.buttons = buttons;
    return platform::PresentMessage(request);
}

} // namespace

// Both arguments may be empty; the methods below test them before use. The design is not owned.
TDesignPaletteFileHost::TDesignPaletteFileHost(TPaletteDesign* design, std::function<void()> paletteChanged)
    : design_(design), paletteChanged_(std::move(paletteChanged)) {}

TPalette* TDesignPaletteFileHost::ActivePalette() { return design_ ? design_->Palette() : nullptr; }

void TDesignPaletteFileHost::SaveUndoStep() {
    if (design_)
        design_->UndoSave(UNDO_KIND_PALETTE, QRect());
}

// The callback runs before the design applies its palette and redraws. It is tested because
// calling an empty std::function throws.
void TDesignPaletteFileHost::RefreshAll() {
    if (paletteChanged_)
        paletteChanged_();
    if (design_) {
        design_->ApplyPalette();
        design_->RefreshAll();
    }
}

TPaletteFileHost* ActivePaletteHost() { return g_activeHost; }
void SetActivePaletteHost(TPaletteFileHost* host) { g_activeHost = host; }

TPalFileManager::TPalFileManager(TPaletteFileHost* host, const TStringTable& texts) : host_(host), texts_(texts) {}

QString TPalFileManager::Text(int index, const QString& fallback) const { return FormText(texts_, index, fallback); }

// The preview starts as a copy of the design's 256 entries, whatever its colour count, so loading
// files into the preview leaves the design alone. Without a host or palette the preview stays as
// it was, but mode and folder are still set.
void TPalFileManager::Open(const QString& folder) {
    LOG_SCOPE("");
    if (TPalette* design = host_ ? host_->ActivePalette() : nullptr) {
        preview_.SetColorCount(design->GetColorCount());
        preview_.SetUseColor(design->GetUseColor());
        for (int i = 0; i < 256; ++i)
            preview_.GetColorData(i).Assign(design->GetColorData(i));
    }
    mode_ = pfmRead;
    SetFolderPath(folder);
}

// The list is searched again at once, so files_ does not keep names from the previous folder.
void TPalFileManager::SetFolderPath(const QString& folder) {
    folder_ = folder;
    Refresh_FileList();
}

QString TPalFileManager::ModeText(int mode) const {
    switch (mode) {
    case pfmRead: return Text(3, QStringLiteral("Read"));
    case pfmMerge: return Text(4, QStringLiteral("Merge"));
    case pfmSave: return Text(5, QStringLiteral("Save"));
    case pfmRename: return Text(8, QStringLiteral("Rename"));
    case pfmDelete: return Text(7, QStringLiteral("Delete"));
    default: return QString();
    }
}

void TPalFileManager::Refresh_FileList() { Search_Files(folder_, QStringLiteral("*.fcr")); }

// Only the mask's extension is used: from "*.fcr" the part after the last dot, with the dot, is
// ".fcr". The old list is cleared before the test for an empty folder, which therefore gives an
// empty list.
void TPalFileManager::Search_Files(const QString& folder, const QString& mask) {
    LOG_SCOPE("");
    Clear_FileList();
    if (folder.isEmpty())
        return;
    const QString extension = mask.mid(mask.lastIndexOf(QLatin1Char('.')));
    // Hidden and special files stay out; the extension is matched in any case.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : entries)
        if (info.fileName().endsWith(extension, Qt::CaseInsensitive))
            files_ << info.fileName();
}

// Loads straight into the preview and shows no message on failure, unlike LoadNamed.
bool TPalFileManager::PreviewFile(const QString& name) {
    if (name.isEmpty())
        return false;
    return preview_.LoadFromFile(platform::JoinPath(folder_, name));
}

// Reads the folder's file `name` into `into`; says so when it cannot.
bool TPalFileManager::LoadNamed(const QString& name, TPalette& into) const {
    const QString path = platform::JoinPath(folder_, name);
    if (into.LoadFromFile(path))
        return true;
    const QString extra = Text(txtCannotRead, QStringLiteral("The palette file cannot be read:")) + u' ' + path;
    ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly, &extra);
    return false;
}

// Must run before the name is joined to folder_: "sub/sky.fcr" would otherwise lead to another
// folder. An empty name passes, so callers test for that themselves.
bool TPalFileManager::ValidName(const QString& name) const {
    // A typed name stays inside the listed folder.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String("..")) {
        Ask(platform::mtError, Text(txtNoFolders, QStringLiteral("Type a file name without a folder.")), platform::mbOKOnly);
        return false;
    }
    return true;
}

// Writes the design's palette, not the preview. A missing palette gives false without a message; a
// failed write shows the reason.
bool TPalFileManager::WritePalette(const QString& path) {
    TPalette* design = host_ ? host_->ActivePalette() : nullptr;
    if (!design)
        return false;
    QString error;
    if (!design->SaveToFile(path, &error)) {
        ShowErrorMessage(ERR_FILE_OPEN, platform::mbOKOnly, &error);
        return false;
    }
    return true;
}

// editText matters for Save alone. Save As and Rename fall to the default and keep their mode,
// since Apply_FileEdit carries them out.
void TPalFileManager::DoubleClick(const QString& name, const QString& editText) {
    LOG_SCOPE("");
    if (name.isEmpty())
        return;
    switch (mode_) {
    case pfmRead:
        Read_File(name);
        break;
    case pfmMerge:
        Merge_File(name);
        mode_ = pfmRead;
        break;
    case pfmSave:
        Save_File(name, editText);
        mode_ = pfmRead;
        break;
    case pfmDelete:
        Delete_File(platform::JoinPath(folder_, name));
        Refresh_FileList();
        mode_ = pfmRead;
        // As the grid's clear-all: every entry white and shown as a colour.
        for (int i = 0; i < 256; ++i)
            preview_.SetNormal(i, 255, 255, 255);
        preview_.SetColorCount(256);
        break;
    default:
        break;
    }
}

bool TPalFileManager::Read_File(const QString& name) {
    LOG_SCOPE("");
    TPalette* design = host_ ? host_->ActivePalette() : nullptr;
    if (name.isEmpty() || !design)
        return false;
    // The file is loaded into a copy, so a failed load leaves the design unchanged and adds no
    // undo step.
    TPalette read(*design);
    if (!LoadNamed(name, read))
        return false;
    host_->SaveUndoStep();
    design->Assign(read);
    // The count must cover the highest index in use: with GetUseColor() 40 and a count of 30, it
    // is raised to 41.
    if (design->GetUseColor() + 1 > design->GetColorCount())
        design->SetColorCount(std::uint16_t(design->GetUseColor() + 1));
    host_->RefreshAll();
    return true;
}

bool TPalFileManager::Merge_File(const QString& name) {
    LOG_SCOPE("");
    TPalette* design = host_ ? host_->ActivePalette() : nullptr;
    if (name.isEmpty() || !design)
        return false;
    // Starts from a fresh palette, not from the design's as in Read_File, since its entries are
    // added to the design's own.
    TPalette read;
    if (!LoadNamed(name, read))
        return false;
    host_->SaveUndoStep();
    const int used = design->GetUseColor();
    const int count = read.GetColorCount();
    // n ends one past the last offset written. With used 10 and count 20, n is 19 and offsets 1 to
    // 18 fill entries 11 to 28. With used 240 and count 20 the sum reaches 256, so n is 12 and the
    // last entry is 251.
    int n = used + count >= 256 ? 252 - used : count - 1;
    // The palette grid offers entries up to 251: nothing is merged beyond it.
    n = std::min(n, 252 - used);
    // The source runs one ahead of the offset: file entry 2 goes to used + 1, and with n = 19
    // entry 19 goes to used + 18.
    for (int k = 1; k < n; ++k)
        design->SetColorData(used + k, read.GetColorData(k + 1));
    // Grows the count to take in the new entries and does not lower it: used 10 and n 19 need 29,
    // one more than the last index 28.
    if (n > 0 && design->GetColorCount() < used + n)
        design->SetColorCount(std::uint16_t(used + n));
    host_->RefreshAll();
    return true;
}

// The selected file serves as a condition; the name written is the typed one. Unlike SaveAs_File,
// this does not ask before replacing a listed file.
bool TPalFileManager::Save_File(const QString& selected, const QString& typed) {
    LOG_SCOPE("");
    if (selected.isEmpty())
        return false;
    bool written = false;
    if (typed.isEmpty()) {
        WarningBeep();
        Ask(platform::mtWarning, FormText(MessageTable(), 0, Text(txtEnterName, QStringLiteral("Type a file name."))),
            platform::mbOKCancel);
    } else {
        QString name = typed;
        if (!HasExtension(name))
            name += kExtension;
        if (ValidName(name))
            written = WritePalette(platform::JoinPath(folder_, name));
    }
    Refresh_FileList();
    return written;
}

// editText is changed in place, so the caller sees the added extension even if nothing is written.
// Here the name must end in .fcr: "sky.v2" becomes "sky.v2.fcr".
bool TPalFileManager::SaveAs_File(QString& editText) {
    LOG_SCOPE("");
    bool written = false;
    if (editText.isEmpty()) {
        WarningBeep();
        Ask(platform::mtWarning, FormText(MessageTable(), 0, Text(txtEnterName, QStringLiteral("Type a file name."))),
            platform::mbOKCancel);
    } else {
        if (!editText.endsWith(kExtension, Qt::CaseInsensitive))
            editText += kExtension;
        if (ValidName(editText)) {
            const QString path = platform::JoinPath(folder_, editText);
            const QString lower = editText.toLower();
            bool listed = false;
            for (const QString& file : files_) {
                // Case is ignored because "Sky.fcr" and "sky.fcr" are the same file on many file
                // systems. Cancel leaves `written` false, and `listed` stops the write below.
                if (file.toLower() == lower) {
                    listed = true;
                    const QString extra = FormText(MessageTable(), 49,
                                                   Text(txtOverwrite, QStringLiteral("Overwrite the file?")));
                    if (ShowErrorKeeping(ERR_FILE_EXISTS, platform::mbOKCancel, &extra) == platform::mrOk)
                        written = WritePalette(path);
                    break;
                }
            }
            if (!listed)
                written = WritePalette(path);
        }
    }
    Refresh_FileList();
    return written;
}

// The extension is added before the checks, so editText may change even when false is returned. A
// new name that is already taken ends in the error message.
bool TPalFileManager::Rename_File(const QString& selected, QString& editText) {
    LOG_SCOPE("");
    if (editText.isEmpty())
        return false;
    if (!HasExtension(editText))
        editText += kExtension;
    if (!ValidName(editText))
        return false;
    if (selected.isEmpty()) {
        Ask(platform::mtError, Text(10, QStringLiteral("Select the file to rename.")), platform::mbOKOnly);
        return false;
    }
    const QString from = platform::JoinPath(folder_, selected);
    const QString to = platform::JoinPath(folder_, editText);
    // QFile::rename never replaces an existing file.
    const bool renamed = QFile::rename(from, to);
    if (!renamed)
        Ask(platform::mtError, Text(txtCannotRename, QStringLiteral("The file cannot be renamed:")) + u' ' + selected,
            platform::mbOKOnly);
    Refresh_FileList();
    return renamed;
}

// Takes a full path but shows just the file name in the question. The list is not searched again
// here; DoubleClick does that afterwards.
bool TPalFileManager::Delete_File(const QString& path) {
    LOG_SCOPE("");
    const QString question = Text(txtDeleteQuestion, QStringLiteral("Move the file to the trash?")) + u' ' +
                             QFileInfo(path).fileName();
    if (platform::MessageDlgKeeping(question, platform::mtConfirmation, platform::mbYesNo) != platform::mrYes)
        return false;
    return QFile::moveToTrash(path);
}

// The mode returns to Read whatever the outcome. In the other modes Enter touches no file and
// simply drops the chosen mode.
void TPalFileManager::Apply_FileEdit(QString& editText, const QString& selected) {
    LOG_SCOPE("");
    if (mode_ == pfmSaveAs)
        SaveAs_File(editText);
    else if (mode_ == pfmRename)
        Rename_File(selected, editText);
    mode_ = pfmRead;
}

// The number shown is one below the index: entry 5 reads "4".
QString TPalFileManager::ColorNumberText(int index) const { return QString::number(index - 1); }

// Each value is the complement of an RGB channel: red 255, green 128, blue 0 reads "0 - 127 -
// 255".
QString TPalFileManager::CmyText(int index) const {
    const TColorData& c = preview_.GetColorData(index);
    return QStringLiteral("%1 - %2 - %3").arg(255 - c.Red).arg(255 - c.Green).arg(255 - c.Blue);
}
