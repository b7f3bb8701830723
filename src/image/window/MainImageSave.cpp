// Saving a design by file kind: the design container (.tex, .tfc, also in the
// older version), the picture formats of the export and the JPEG copy beside
// a .tfc, and the commands that choose the name (Save, Save As, Export,
// auto-save). Every writer goes through the atomic save, so a failed save
// leaves the old file whole.
#include "image/window/MainImageForm.h"

#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "foundation/core/DesignsFolder.h"
#include "foundation/core/StatusSettings.h"
#include "foundation/core/ToolNumbers.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/LeavingOutQuestion.h"
#include "foundation/core/OverwriteQuestion.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/FormText.h"
#include "foundation/StatusProgress.h"
#include "image/FileKind.h"
#include "image/ImageLibrary.h"
#include "image/SaveBackups.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/WholeRead.h"
#include "image/window/AutoSaveForm.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/DocumentNames.h"
#include "image/window/core/JpegExport.h"
#include "image/window/core/RepeatViewDesign.h"
#include "mapping3d/core/Data3D.h"
#include "mapping3d/core/N3DServices.h"
#include "platform/AtomicSave.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "platform/SameFile.h"
#include "vector/VectorServices.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/files/VecRecordFormat.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QSlider>

namespace {

constexpr std::uint16_t kOlderVersion = 300;

QString MessageString(int entry, const char* fallback) {
    return FormText(MessageTable(), entry, QString::fromLatin1(fallback));
}

// Whether the saved part of the image (the selection's box, or all of it)
// holds an object too long for the older format.
bool HoldsLongCurves(TNVector& vectors, int window, const QRegion& selection) {
    const QRect box = selection.boundingRect();
    const TVecRect rect{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    return TVecSelection::SelectObjectsInImageRect(vectors, window, selection.isEmpty() ? nullptr : &rect,
                                              vecfile::kAnyAnchorInClip, false) > 0;
}

TStringTable& FilesTable() {
    static TStringTable table;
    static const bool loaded = table.LoadSection(BinProductDir, LanguageName, QStringLiteral("MainImageFiles"));
    (void)loaded;
    return table;
}

QString FilesText(int entry, const char* fallback) { return FormText(FilesTable(), entry, QString::fromLatin1(fallback)); }

std::uint8_t FileMark() { return ImageWindowHost() ? ImageWindowHost()->SaveOption() : 0; }

// The folder the save dialog starts in.
QString SaveDialogFolder() {
    const platform::TIniFile mainIni(SettingsDir + QStringLiteral("/Main.ini"));
    return mainIni.ReadString(QStringLiteral("FileManager"), QStringLiteral("DirectoryName"), QDir::homePath());
}

// Picture formats of the export: kind, format code.
struct TPictureFormat {
    int kind;
    std::int32_t format;
};
constexpr TPictureFormat kPictureFormats[] = {
    {7, FILE_BMP}, {9, FILE_PCT}, {10, FILE_PCX}, {11, FILE_PNG}, {12, FILE_PSD},
    {13, FILE_RAS}, {14, FILE_TGA}, {15, FILE_TIF}, {16, FILE_EPS},
};

// The format code of a picture kind of the export (JPEG among them); 0 for another kind.
std::int32_t PictureFormatOfKind(int kind) {
    if (kind == 8) return FILE_JPEG;
    for (const TPictureFormat& format : kPictureFormats)
        if (format.kind == kind) return format.format;
    return 0;
}

const QString& PictureFilter() {
    static const QString filter = QStringLiteral(
        "Microsoft Windows Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|Macintosh PICT (*.pct)|*.pct|"
        "PC Paintbrush File Format (*.pcx)|*.pcx|PNG (*.png)|*.png|PSD (*.psd)|*.psd|SUN Raster (*.ras)|*.ras|"
        "Targa Image File (*.tga)|*.tga|TIFF uncomp (*.tif)|*.tif|Encapsulated PostScript File (*.eps)|*.eps");
    return filter;
}

// What a save of the window writes: the window's design, also while its
// repeat view shows the tiled picture (then the design the view stands for).
// A part selected in the view is written as shown.
class TSavedDesign {
public:
    explicit TSavedDesign(TMainImageForm& w) : window_(w) {
        if (w.AutoRepeatMode && w.iMainImage && w.SavedPart().isEmpty())
            repeat_ = std::make_unique<TRepeatViewDesign>(w, *w.iMainImage, w.RepeatHome());
    }
    bool Ready() const { return !repeat_ || repeat_->Ready(); }
    TDesignSource& Source() { return repeat_ ? *repeat_ : static_cast<TDesignSource&>(window_); }

private:
    TMainImageForm& window_;
    std::unique_ptr<TRepeatViewDesign> repeat_;
};

// While a save or an export writes the design: the current tool's
// unconfirmed result is kept first, and the tool hears when the save is
// over, however it ends, to put back a working state it held out.
class TUnconfirmedKept {
public:
    explicit TUnconfirmedKept(TMainImageForm& w) : tools_(w.KeepUnconfirmedToolResult()) {}
    ~TUnconfirmedKept() {
        if (tools_ && ToolPalette() == tools_) tools_->SaveEnded();
    }
    TUnconfirmedKept(const TUnconfirmedKept&) = delete;
    TUnconfirmedKept& operator=(const TUnconfirmedKept&) = delete;

private:
    TToolPaletteHooks* tools_;
};

} // namespace

// --- saving by kind ---

namespace {

// A kind the program does not write (a weave or DXF file, a name of no
// kind), refused saying so: nothing is written.
std::uint32_t RefusedUnwrittenKind(const QString& fileName) {
    const QString extension = FinalExtension(fileName).mid(1).toUpper();
    const QString text =
        extension.isEmpty()
            ? FilesText(10, "%1 names no kind of file by its extension: it was not saved. Choose a name ending in the "
                           "extension of a kind the program writes, or that kind in the list of file kinds.")
                  .arg(fileName)
            : FilesText(9, "The program does not write %1 files: %2 was not saved. Choose a name ending in the "
                           "extension of a kind it writes, or that kind in the list of file kinds.")
                  .arg(extension, fileName);
    platform::MessageDlg(text, platform::mtError, platform::mbOKOnly);
    return SAVE_NOT_WRITTEN;
}

} // namespace

std::uint32_t TMainImageForm::SaveToFile(const QString& folder, const QString& fileName, int fileKind,
                                         std::uint8_t mark) {
    LOG_SCOPE("");
    if (!WritesFileKind(fileKind)) return RefusedUnwrittenKind(fileName);
    const TUnconfirmedKept kept(*this);
    // Every writer below writes only the selected part when there is one.
    const bool wholeDesign = SavedPart().isEmpty();
    TImageWindowHost* host = ImageWindowHost();
    const bool copyOfPart = host && (host->SavingWorkAreaItem() || host->SavingMotif());
    // A kind that cannot hold the whole design writes a copy, asked first.
    const TLeftOut leftOut = copyOfPart ? TLeftOut() : LeftOutOfKind(fileKind);
    if (!leftOut.parts.isEmpty() && !LeavingOutAgreed(fileName, leftOut)) return SAVE_NOT_WRITTEN;
    std::uint32_t code = 0;
    switch (fileKind) {
    case 1:
    case 2: code = SaveToTEXTFC(folder, fileName, SELVAN_CURRENT_VERSION, mark); break;
    case 19:
    case 20: code = SaveToTEXTFC(folder, fileName, kOlderVersion, mark); break;
    case 6: code = SaveToVST(folder, fileName, SELVAN_CURRENT_VERSION, mark); break;
    case 21: code = SaveToVST(folder, fileName, kOlderVersion, mark); break;
    case 26: code = SaveToT3D(folder, fileName, SELVAN_CURRENT_VERSION, mark); break;
    case 27: code = SaveToT3D(folder, fileName, kOlderVersion, mark); break;
    case 28: code = SaveToN3D(folder, fileName, mark); break;
    case FileKindSvg: code = SaveToSVG(folder, fileName, fileKind); break;
    default: code = SaveToAnotherFileFormat(folder, fileName, fileKind); break;
    }
    if (code != 0) return code;
    // The JPEG copy beside a .tfc; its failure does not fail the save, but is told.
    if (const QString copy = JpegCopyPath(platform::JoinPath(folder, fileName), fileKind); !copy.isEmpty())
        if (const std::uint32_t copied = SaveJPEGCopy(copy)) ShowErrorMessage(copied, platform::mbOKOnly, &copy);
    // A motif or work-area item written from the design is no save of it,
    // nor is a copy without part of the design: it keeps its name and state.
    if (copyOfPart || !leftOut.parts.isEmpty()) return 0;
    FileName = fileName;
    Directory = folder;
    FileKind = std::uint8_t(fileKind);
    KeepDesignsFolder(folder);
    ImportedUnderNewName = false;
    UpdateCaption();
    // A file holding only the selected part leaves the whole design unsaved,
    // so closing it asks again; a whole save makes the backup needless.
    SetModified(!wholeDesign);
    if (wholeDesign) RemoveAutoSaveBackup();
    return 0;
}

TToolPaletteHooks* TMainImageForm::KeepUnconfirmedToolResult() {
    // The tools work on the active design only: another one holds nothing of theirs.
    TToolPaletteHooks* tools = ToolPalette();
    if (!tools || MainImageForm != this) return nullptr;
    tools->KeepUnconfirmed();
    return tools;
}

bool TMainImageForm::SaveAndReport(const QString& folder, const QString& fileName, int fileKind, std::uint8_t mark) {
    const std::uint32_t code = SaveToFile(folder, fileName, fileKind, mark);
    if (code == ERR_NOT_AVAILABLE)
        platform::MessageDlg(FilesText(0, "Designs of this kind cannot be saved in this version.") +
                                 QStringLiteral(" (") + FinalExtension(fileName) + QStringLiteral(")"),
                             platform::mtInformation, platform::mbOKOnly);
    else if (code != 0) {
        const QString path = platform::JoinPath(folder, fileName);
        ShowErrorMessage(code, platform::mbOKOnly, &path);
    }
    return code == 0;
}

std::uint32_t TMainImageForm::SaveToTEXTFC(const QString& folder, const QString& fileName, std::uint16_t version,
                                           std::uint8_t mark) {
    LOG_SCOPE("");
    TImageWindowHost* host = ImageWindowHost();
    TDesignSaveOptions options;
    options.version = version;
    options.workAreaItem = host && host->SavingWorkAreaItem();
    options.currentLayerOnly = host && host->SavingMotif();
    const QRegion selection = SavedPart();
    if (!selection.isEmpty()) options.selection = &selection;
    if (version <= kOlderVersion && !options.workAreaItem && !options.currentLayerOnly &&
        HoldsLongCurves(*NVector, WindowNumber, selection)) {
        platform::MessageDlg(MessageString(103, "A vector object has too many curve segments for this format."),
                             platform::mtError, platform::mbOKOnly);
        // Refused, not saved: the design keeps its name and stays modified.
        return SAVE_NOT_WRITTEN;
    }
    const int kind = BitsPerPixel() == 8 ? FileKindTex : FileKindTfc;
    TSavedDesign design(*this);
    if (!design.Ready()) return ERR_MEMORY;
    // Cancel stops the save: the file stays as it was, the design unsaved.
    TStatusSink progress(TStatusSink::kCancellable);
    options.progress = &progress;
    return WriteDesignFile(design.Source(), platform::JoinPath(folder, fileName), kind, mark, nullptr, options);
}

std::uint32_t TMainImageForm::SaveToVST(const QString& folder, const QString& fileName, std::uint16_t version,
                                        std::uint8_t mark) {
    LOG_SCOPE("");
    TVecFileSaving how;
    how.header.Number = version;
    how.header.CanvasType = std::uint8_t(CanvasInfor.SizeType);
    how.header.Orientation = CanvasInfor.Orientation;
    how.header.Resolution = CanvasInfor.DPI;
    how.header.Width = CanvasInfor.Width;
    how.header.Height = CanvasInfor.Height;
    how.header.Mode = mark;
    // With a work area the drawing is its bounding rectangle, a canvas of its own size.
    const QRegion selection = SavedPart();
    if (!selection.isEmpty()) {
        const QRect area = selection.boundingRect();
        how.header.CanvasType = 5;
        how.header.Width = area.width();
        how.header.Height = area.height();
        how.clip = TVecRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    }
    how.palette = Palette.get();
    how.objects = &NVector->ObjectList;
    how.windowNumber = WindowNumber;
    how.flags = vecfile::kAnyAnchorInClip;
    const TSelvanRect whole{0, 0, how.header.Width, how.header.Height};
    how.drawTag = [this, whole](TSelvanBitmap& tag) { DrawVectorsToTag(tag, whole); };
    return WriteVecFile(platform::JoinPath(folder, fileName), how);
}

std::uint32_t TMainImageForm::SaveToT3D(const QString& folder, const QString& fileName, std::uint16_t version,
                                        std::uint8_t mark) {
    LOG_SCOPE("");
    if (!MappingFiles().CanWrite(FileKindT3d)) return ERR_NOT_AVAILABLE;
    TDesignSaveOptions options;
    options.version = version;
    return WriteDesignFile(*this, platform::JoinPath(folder, fileName), FileKindT3d, mark, nullptr, options);
}

// The container, mask and mapping data go through the 3D tool, which holds the data's state.
std::uint32_t TMainImageForm::Save3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag) {
    TToolPaletteHooks* tools = ToolPalette();
    if (MainImageForm == this && tools && tools->CurrentTool() == tool3D)
        return tools->SaveTo3DFile(file, header, tag, header.Mode);
    // A 3D design behind another (auto-save) holds its data itself, unlocked
    // while no 3D tool works on it.
    if (!Data3D || !Bitmap()) return ERR_FILE_WRITE;
    if (!Data3D->Lock()) return ERR_MEMORY;
    const std::uint32_t code = Write3DDesign(file, header, tag, *Bitmap(), iMainImage->Mask.get(), *Palette, *Data3D);
    Data3D->Unlock();
    return code;
}

std::uint32_t TMainImageForm::SaveToN3D(const QString& folder, const QString& fileName, std::uint8_t) {
    LOG_SCOPE("");
    if (!N3D) return ERR_NOT_AVAILABLE;
    SelvanFileHeader header;
    header.Number = SELVAN_CURRENT_VERSION;
    header.CanvasType = std::uint8_t(CanvasInfor.SizeType);
    header.Orientation = CanvasInfor.Orientation;
    header.Resolution = CanvasInfor.DPI;
    header.Width = N3D->Width;
    header.Height = N3D->Height;
    header.BitsPerPixel = 24;
    header.Mode = 2;
    std::uint32_t code = 0;
    QString error;
    const TWholeRead read;
    // Written whole or not at all: the old file stays until the new one is complete.
    const bool saved = platform::SaveFileAtomically(
        platform::JoinPath(folder, fileName),
        [&](platform::TFile& file) {
            code = N3D->SaveToFile(file, *Palette, header);
            if (code == 0 && !SaveVectors(file, header.Number, nullptr)) code = ERR_FILE_WRITE;
            code = read.FailureOr(code);
            return code == 0;
        },
        &error);
    if (!saved && code == 0) code = ERR_FILE_WRITE;
    if (code != 0) WriteExceptionLog(code, __FILE__, "TMainImageForm::SaveToN3D", __LINE__);
    return code;
}

namespace {

// The area of the design an SVG export writes: with a work area its
// bounding rectangle, else the whole design.
std::optional<TVecRect> SvgExportArea(const QRegion& selection) {
    if (selection.isEmpty()) return std::nullopt;
    const QRect area = selection.boundingRect();
    return TVecRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
}

} // namespace

std::uint32_t TMainImageForm::SaveToSVG(const QString& folder, const QString& fileName, int) {
    LOG_SCOPE("");
    TVecDraw* engine = VecDrawEngine();
    if (!engine || !Bitmap()) return ERR_NOT_AVAILABLE;
    const std::optional<TVecRect> clip = SvgExportArea(SavedPart());
    QByteArray document;
    TSvgExportRefusal refusal = TSvgExportRefusal::None;
    if (!engine->Files.SaveVectorToSVGFile(document, NVector->ObjectList, WindowNumber, clip,
                                           QSize(Bitmap()->Width, Bitmap()->Height), kInRectTouching,
                                           CanvasInfor.DPI > 0 ? CanvasInfor.DPI : 96, &refusal)) {
        // A document the program would not open again is refused with its reason.
        const QString why = SvgExportRefusalText(refusal, platform::JoinPath(folder, fileName));
        if (why.isEmpty()) return ERR_FILE_WRITE;
        platform::MessageDlg(why, platform::mtError, platform::mbOKOnly);
        return SAVE_NOT_WRITTEN;
    }
    if (!platform::SaveBytesAtomically(platform::JoinPath(folder, fileName), document)) return ERR_FILE_WRITE;
    return 0;
}

// --- export ---

std::function<int(bool)>& TMainImageForm::RasterizeQuestion() {
    static std::function<int(bool)> question;
    return question;
}

namespace {

// Vector objects are drawn only by the engine, so without it there are none to draw.
bool HasVectorObjects(const TNVector* objects) { return objects && !objects->ObjectList.empty() && VecDrawEngine(); }

// The window's vector objects drawn into each tile of `picture`, whose
// top-left is `origin` of the image.
void DrawVectorsIntoTiles(TUnionBitmap& picture, const QPoint& origin, bool wholeLayer) {
    TVecDraw* engine = VecDrawEngine();
    if (!engine) return;
    const int tiles = picture.TilesAcross() * picture.TilesDown();
    for (int t = 0; t < tiles; ++t) {
        const TTileRect& tile = picture.TileRect(t);
        HDC dc = picture.GetTileDC(t);
        if (!dc) continue;
        if (wholeLayer)
            engine->ConvertLayerToBitmap(dc, tile.left, tile.top, false, false);
        else
            engine->ConvertRectToBitmap(dc, QRect(QPoint(tile.left, tile.top) + origin,
                                                  QSize(tile.right - tile.left, tile.bottom - tile.top)));
        picture.ReleaseTileDC(dc, t);
    }
    picture.MarkAllModified();
}

} // namespace

std::uint32_t TMainImageForm::SaveToAnotherFileFormat(const QString& folder, const QString& fileName, int kind) {
    LOG_SCOPE("");
    // The picture is written only when every tile it copies was read (the
    // picture writer checks before the file); the words say what ran short.
    const TWholeRead read;
    TSavedDesign design(*this);
    TUnionBitmap* current = design.Ready() ? design.Source().CurrentBitmap() : nullptr;
    if (!current) return ERR_MEMORY;
    QRect area(0, 0, current->Width, current->Height);
    if (const QRegion part = SavedPart(); !part.isEmpty()) area &= part.boundingRect();
    // The picture library's own buffers are weighed before anything is copied.
    if (!imagelib::WriteFitsInMemory(PictureFormatOfKind(kind), area.width(), area.height(), current->BitsPerPixel)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    // Vector objects go into the picture only when the user says so; any
    // other answer writes nothing.
    const bool vectors = HasVectorObjects(NVector.get());
    if (vectors) {
        TVecDraw& engine = *VecDrawEngine();
        engine.SetNVector(NVector.get());
        const int answer = RasterizeQuestion() ? RasterizeQuestion()(engine.HasAntialiasedObject()) : 0;
        if (answer != 1 && answer != 2) return SAVE_NOT_WRITTEN;
        NVector->NoAntialias = answer == 1;
    }
    std::unique_ptr<TUnionBitmap> composite;
    if (design.Source().LayerCount() > 1) {
        composite = design.Source().Composition();
        if (!composite) {
            WRITE_EXCEPTION_LOG(ERR_FILE_WRITE);
            return read.FailureOr(ERR_FILE_WRITE);
        }
    }
    std::unique_ptr<TUnionBitmap> picture =
        CopyDesignArea(composite ? *composite : *current, area, nullptr, *Palette, false);
    composite.reset();
    if (!picture) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    if (vectors) DrawVectorsIntoTiles(*picture, area.topLeft(), false);
    if (const std::uint32_t unread = read.Failure()) {
        WRITE_EXCEPTION_LOG(unread);
        return unread;
    }
    const QString path = platform::JoinPath(folder, fileName);
    if (kind == 8) {
        const std::uint32_t code = SaveToJPEG(picture.get(), path);
        return code == SAVE_NOT_WRITTEN ? code : read.FailureOr(code);
    }
    if (kind == 16 && picture->BitsPerPixel != 8) {
        platform::MessageDlg(MessageString(70, "This format cannot store a full-colour design."), platform::mtInformation,
                             platform::mbOKOnly);
        return SAVE_NOT_WRITTEN;
    }
    for (const TPictureFormat& format : kPictureFormats) {
        if (format.kind != kind) continue;
        if (picture->SaveToImageFile(path, format.format, CanvasInfor.DPI)) return 0;
        break;
    }
    const std::uint32_t code = read.FailureOr(ERR_FILE_WRITE);
    WRITE_EXCEPTION_LOG(code);
    return code;
}

std::uint32_t TMainImageForm::SaveJPEGCopy(const QString& path) {
    LOG_SCOPE("");
    const TWholeRead read;
    TSavedDesign design(*this);
    TUnionBitmap* current = design.Ready() ? design.Source().CurrentBitmap() : nullptr;
    if (!current) return ERR_MEMORY;
    QRect area(0, 0, current->Width, current->Height);
    if (const QRegion part = SavedPart(); !part.isEmpty()) area &= part.boundingRect();
    if (!imagelib::WriteFitsInMemory(FILE_JPEG, area.width(), area.height(), current->BitsPerPixel)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return ERR_MEMORY;
    }
    // The current layer alone, as the copy has always been; vector objects are
    // drawn over the whole layer's copy before the area is cut from it.
    std::unique_ptr<TUnionBitmap> picture;
    if (HasVectorObjects(NVector.get())) {
        TImageWindowHost* host = ImageWindowHost();
        NVector->NoAntialias = !(host && host->VectorAntiAlias());
        VecDrawEngine()->SetNVector(NVector.get());
        std::unique_ptr<TUnionBitmap> whole =
            CopyDesignArea(*current, QRect(0, 0, current->Width, current->Height), nullptr, *Palette, false);
        if (whole) {
            DrawVectorsIntoTiles(*whole, QPoint(), true);
            picture = CopyDesignArea(*whole, area, nullptr, *Palette, false);
        }
    } else {
        picture = CopyDesignArea(*current, area, nullptr, *Palette, false);
    }
    if (!picture) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return read.FailureOr(ERR_MEMORY);
    }
    if (const std::uint32_t unread = read.Failure()) return unread;
    return read.FailureOr(WriteJpegFile(*picture, path, TJpegChoice{FILE_JPEG, 2}, CanvasInfor.DPI));
}

// --- the commands ---

QString TMainImageForm::OfferedFileName() const {
    return ReplaceFinalExtension(QFileInfo(FileName).fileName(), QString());
}

void TMainImageForm::SaveToCurrentFile() {
    LOG_SCOPE("");
    if (!WritesFileKind(FileKind)) {
        SavedUnderAnotherName();
        return;
    }
    const TSaveChoice choice = SaveChoiceOfKind(FileKind);
    if (FileKind >= 7 && FileKind <= 18) FileName = NameForKind(FileName, FileKind);
    const bool unnamed = FileName == NonameFileName(WindowNumber, choice.extension);
    // A name still to be chosen is asked about as a new file.
    if (!SelectedPartSaveAgreed(unnamed ? QString() : platform::JoinPath(Directory, FileName))) return;
    if (unnamed) {
        QString path = SaveFileChooser()(SaveDialogFolder(), choice.filter, choice.extension, OfferedFileName());
        if (path.isEmpty()) return;
        // Exactly the kind's extension, or it is appended ("flower.TEX" gives "flower.TEX.tex").
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        if (dot < 0 || path.mid(dot) != choice.extension) path += choice.extension;
        if (!WriteOverAgreed(path)) return;
        const QFileInfo info(path);
        SaveAndReport(info.absolutePath(), info.fileName(), FileKind, FileMark());
        return;
    }
    const QString path = platform::JoinPath(Directory, FileName);
    if (!WriteOverAgreed(path)) return;
    TSaveBackups backups;
    if (QFileInfo::exists(path)) backups.Add(Directory, FileName);
    if (SaveAndReport(Directory, FileName, FileKind, FileMark())) backups.Keep();
}

bool TMainImageForm::SavedUnderAnotherName() {
    platform::TMessageRequest request;
    request.type = platform::mtConfirmation;
    request.buttons = platform::mbYesNo;
    request.defaultResult = platform::mrYes;
    // The kind as the file's name shows it: "plan.dxf" is a DXF file.
    request.text = FilesText(7, "The program does not write %1 files: %2 cannot be saved under its own name. "
                                "Save the design under another name with Save As?")
                       .arg(FinalExtension(FileName).mid(1).toUpper(), FileName);
    if (platform::PresentMessage(request) != platform::mrYes) return false;
    SaveAsCommand();
    return WritesFileKind(FileKind) && !IsModified();
}

namespace {

// The texts an SVG document holds less of, in words.
QStringList TextsLostToSvg(const TSvgTextLoss& loss) {
    QStringList lost;
    if (loss.leftOut)
        lost << FilesText(6, "%1 text(s) of characters taller than 65,536 pixels, which the program does not read "
                             "back")
                    .arg(loss.leftOut);
    if (loss.cut)
        lost << FilesText(8, "the characters after the first 100,000 of %1 text(s), more than the program reads "
                             "back of one text")
                    .arg(loss.cut);
    return lost;
}

bool IsVectorKind(int kind) { return kind == FileKindVst || kind == 21 || kind == FileKindSvg; }
bool IsPictureKind(int kind) { return kind >= 7 && kind <= 16; }

// Whether a layer was ever drawn on: a tile that is not blank.
bool HoldsPixels(const TUnionBitmap* layer) {
    if (!layer) return false;
    for (const TTileState& tile : layer->Layout().states[0])
        if (!tile.Blank) return true;
    return false;
}

} // namespace

TMainImageForm::TLeftOut TMainImageForm::LeftOutOfKind(int fileKind) const {
    TLeftOut leftOut;
    const bool vectorKind = IsVectorKind(fileKind), pictureKind = IsPictureKind(fileKind);
    if (!vectorKind && !pictureKind) return leftOut;
    const int layers = LayerCount();
    if (vectorKind) {
        bool pixels = layers > 1;
        for (int i = 0; i < layers && !pixels && iMainImage; ++i) pixels = HoldsPixels(iMainImage->GetLayerBitmap(i));
        if (pixels) leftOut.parts << FilesText(3, "the pixels of the design");
        if (TVecDraw* engine = VecDrawEngine(); engine && fileKind == FileKindSvg && NVector) {
            const TSvgTextLoss loss =
                engine->Files.TextsLostToSvg(NVector->ObjectList, WindowNumber, SvgExportArea(SavedPart()), kInRectTouching);
            const QStringList texts = TextsLostToSvg(loss);
            leftOut.parts << texts;
            leftOut.textsLost = !texts.isEmpty();
        }
        return leftOut;
    }
    if (layers > 1) leftOut.parts << FilesText(4, "the layers (the picture holds them flattened)");
    if (HasVectorObjects(NVector.get()) &&
        std::any_of(NVector->ObjectList.begin(), NVector->ObjectList.end(),
                    [this](const auto& o) { return o && o->BelongsTo(WindowNumber); }))
        leftOut.parts << FilesText(5, "the vector objects (the picture holds them as pixels)");
    return leftOut;
}

bool TMainImageForm::LeavingOutAgreed(const QString& fileName, const TLeftOut& leftOut) {
    return ::LeavingOutAgreed(FilesText(2, "%1 cannot hold all of the design; left out: %2. "
                                           "The design stays open under its own name with its changes unsaved. "
                                           "Save the copy?"),
                              fileName, leftOut.parts, leftOut.textsLost);
}

bool TMainImageForm::ReplaceAgreed(const QString& path) { return OverwriteAgreed(path); }

bool TMainImageForm::WriteOverAgreed(const QString& path) const {
    // A picture opened as a design has not come from its design name: a
    // design already there is another one.
    return (IsOwnFile(path) && !ImportedUnderNewName) || ReplaceAgreed(path);
}

QRegion TMainImageForm::SavedPart() const {
    if (!(WorkArea && WorkArea->HasSelection()) || !Bitmap()) return QRegion();
    const QRegion selection = SelectionRegion();
    // A selection holding every pixel leaves nothing out: the design is saved whole.
    const QRegion whole(0, 0, Bitmap()->Width, Bitmap()->Height);
    return (whole - selection).isEmpty() ? QRegion() : selection;
}

bool TMainImageForm::IsOwnFile(const QString& path) const {
    return !Directory.isEmpty() && platform::IsSameFile(path, platform::JoinPath(Directory, FileName));
}

QString TMainImageForm::JpegCopyPath(const QString& path, int fileKind) const {
    TImageWindowHost* host = ImageWindowHost();
    if (fileKind != FileKindTfc || !host || !host->AutoSaveJPG()) return QString();
    return ReplaceFinalExtension(path, QStringLiteral(".jpg"));
}

bool TMainImageForm::WritesOverOwnFile(const QString& path, int fileKind) const {
    return IsOwnFile(path) || IsOwnFile(JpegCopyPath(path, fileKind));
}

bool TMainImageForm::AskPartOverOwnFile() {
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.caption = QStringLiteral("Save");
    request.buttons = platform::mbOKCancel;
    // The part would replace the whole design in its own file: Enter and
    // Esc keep the file whole, and the text says where the copy of the
    // file as it stands (made before every such save) is kept.
    request.text = MessageString(88, "Only the selected area will be saved: %1 will then hold that part alone, "
                                     "without the rest of the design and its vector objects. The file as it is "
                                     "now is kept in the Backup folder, %2. Save only the selected area?")
                       .arg(FileName, QDir::toNativeSeparators(BackupFolder()));
    return platform::PresentKeeping(request) == platform::mrOk;
}

bool TMainImageForm::PartOverOwnFileAgreed(const QString& path, int fileKind) {
    return SavedPart().isEmpty() || !WritesOverOwnFile(path, fileKind) || AskPartOverOwnFile();
}

bool TMainImageForm::SelectedPartSaveAgreed(const QString& path) {
    if (SavedPart().isEmpty()) return true;
    if (IsOwnFile(path)) return AskPartOverOwnFile();
    // A file still to be named: the design's own file stays as it is, or
    // is asked about again once it is named (SaveToChosenFileAgreed).
    platform::TMessageRequest request;
    request.type = platform::mtWarning;
    request.caption = QStringLiteral("Save");
    request.buttons = platform::mbOKCancel;
    request.text = MessageString(89, "Only the selected area will be saved: the new file will hold that part "
                                     "alone, not the rest of the design. Continue?");
    request.defaultResult = platform::mrOk;
    return platform::PresentMessage(request) == platform::mrOk;
}

void TMainImageForm::BackUpReplacedFiles(const QString& path, int fileKind, TSaveBackups& backups) {
    const auto backUp = [&backups](const QString& file) {
        const QFileInfo info(file);
        backups.Add(info.absolutePath(), info.fileName());
    };
    if (QFileInfo::exists(path)) backUp(path);
    // The JPEG copy is kept too where it replaces the design's own file.
    if (const QString copy = JpegCopyPath(path, fileKind); IsOwnFile(copy)) backUp(copy);
}

bool TMainImageForm::SaveToChosenFileAgreed(const QString& path, int fileKind) {
    if (!PartOverOwnFileAgreed(path, fileKind)) return false;
    // Over the design's own file the part question has said all an
    // overwrite question would, with Cancel as its default.
    return (!SavedPart().isEmpty() && IsOwnFile(path)) || WriteOverAgreed(path);
}

void TMainImageForm::SaveAsCommand() {
    LOG_SCOPE("");
    // An N3D mapping document is offered as one first.
    const int ownKind = N3D ? FileKindN3d : BitsPerPixel() == 8 ? FileKindTex : FileKindTfc;
    const TSaveChoice choice = SaveChoiceOfKind(ownKind);
    const QString filter = (N3D ? choice.filter + QStringLiteral("|") : QString()) + QStringLiteral(
                               "Warpin Textile 256 Colors File (*.tex)|*.tex|Warpin Textile Full Colors File (*.tfc)|*.tfc|"
                               "Warpin Vector File (*.vst)|*.vst|Scalable Vector Graphics (*.svg)|*.svg|") +
                           PictureFilter();
    // With a selection only that part is written: asked first, like Save,
    // and again as Save asks it should the name be the design's own file.
    if (!SelectedPartSaveAgreed(QString())) return;
    QString path = SaveFileChooser()(Directory.isEmpty() ? SaveDialogFolder() : Directory, filter, choice.extension,
                                     OfferedFileName());
    if (path.isEmpty()) return;
    int kind = GetFileKind(FinalExtension(path));
    const bool writable =
        kind == FileKindTex || kind == FileKindTfc || kind == FileKindVst || kind == FileKindSvg || (kind >= 7 && kind <= 16) ||
        (kind == FileKindN3d && N3D);
    if (!writable) {
        path += choice.extension;
        kind = ownKind;
    }
    if (!SaveToChosenFileAgreed(path, kind)) return;
    TSaveBackups backups;
    BackUpReplacedFiles(path, kind, backups);
    const QFileInfo info(path);
    if (SaveAndReport(info.absolutePath(), info.fileName(), kind, FileMark())) backups.Keep();
}

void TMainImageForm::ExportCommand() {
    LOG_SCOPE("");
    // The picture holds only the selection's part when there is one: asked
    // first, like Save, and again over the design's own file.
    if (!SelectedPartSaveAgreed(QString())) return;
    QString path = SaveFileChooser()(Directory.isEmpty() ? SaveDialogFolder() : Directory, PictureFilter(),
                                     QStringLiteral(".png"), QString());
    if (path.isEmpty()) return;
    int kind = GetFileKind(FinalExtension(path));
    if (kind < 7 || kind > 16) {
        path += QStringLiteral(".png");
        kind = 11;
    }
    if (!SaveToChosenFileAgreed(path, kind)) return;
    TSaveBackups backups;
    BackUpReplacedFiles(path, kind, backups);
    const QFileInfo info(path);
    // The document keeps its name, kind and modified state; what the tool
    // holds unconfirmed is kept first, as a save keeps it.
    const TUnconfirmedKept kept(*this);
    const std::uint32_t code = SaveToAnotherFileFormat(info.absolutePath(), info.fileName(), kind);
    if (code == 0) backups.Keep();
    if (code != 0) {
        const QString target = info.absoluteFilePath();
        ShowErrorMessage(code, platform::mbOKOnly, &target);
    }
}

bool TMainImageForm::AutoSave() {
    LOG_SCOPE("");
    // Nothing to keep: the design is as its file or its last backup holds it.
    if (!Bitmap() || !IsModified()) return false;
    // Each design by its own kind: one holding 3D data keeps it, in front or not.
    int kind = FileKindTfc;
    if (BitsPerPixel() == 8)
        kind = FileKindTex;
    else if (Data3D && MappingFiles().CanWrite(FileKindT3d))
        kind = FileKindT3d;
    // The backup lies beside the copies Save makes, under a name of its own, so
    // it never replaces the previous version Save kept; the design keeps its
    // name, its file and its modified state, and nobody is asked anything.
    QDir().mkpath(BackupFolder());
    TAutoSaveForm notice;
    notice.show();
    notice.repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const QString name = AutoSaveBackupName(FileName, SaveChoiceOfKind(kind).extension);
    if (AutoSaveToFile(BackupFolder(), name, kind, FileMark()) != 0) return false;
    const QString path = platform::JoinPath(BackupFolder(), name);
    if (!AutoSaveBackupPath.isEmpty() && AutoSaveBackupPath != path) QFile::remove(AutoSaveBackupPath);
    AutoSaveBackupPath = path;
    return true;
}

void TMainImageForm::RemoveAutoSaveBackup() {
    if (AutoSaveBackupPath.isEmpty()) return;
    QFile::remove(AutoSaveBackupPath);
    AutoSaveBackupPath.clear();
}

void TMainImageForm::ReadWorkAreaUndoLimit() {
    const platform::TIniFile status(status::FileName());
    if (WorkArea) WorkArea->MaxUndo = status.ReadInteger(QStringLiteral("Window"), QStringLiteral("MaxUndo"), 5);
}

void TMainImageForm::ApplyEnvironment() {
    SetUnit(status::ReadImageUnit());
    if (Undo) Undo->SetMaxCount(status::Read(status::UndoMaxCount));
    ReadWorkAreaUndoLimit();
}

void TMainImageForm::EnableScrollBars(bool enabled) {
    if (sbHorz) sbHorz->setEnabled(enabled);
    if (sbVert) sbVert->setEnabled(enabled);
    if (FullViewForm) {
        FullViewForm->tbOverlap->setEnabled(enabled);
        FullViewForm->TrackBar->setEnabled(enabled);
    }
}
