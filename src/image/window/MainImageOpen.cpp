// Opening a file into a fresh design window: the loader of the file's kind,
// then the steps that make the window ready for editing (background, size,
// scroll position, menus, pens, palette choice) and the document's name and
// kind for saving again.
#include "image/window/MainImageForm.h"

#include "colour/core/DrawingColour.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/FullViewForm.h"
#include "controls/core/NavigatorGeometry.h"
#include "foundation/ScreenPlace.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/DesignsFolder.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "image/PictureLoader.h"
#include "image/SelvanFile.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/core/DesignReader.h"
#include "image/window/core/DocumentNames.h"
#include "image/window/core/FloatingImageLoader.h"
#include "image/window/core/LoadedColours.h"
#include "colour/ColorLibraryWindows.h"
#include "mapping3d/core/N3DServices.h"
#include "platform/File.h"
#include "platform/FreeMemory.h"
#include "platform/Paths.h"
#include "shell/core/PenServices.h"
#include "vector/VectorServices.h"
#include "vector/core/dxf/DxfReader.h"
#include "vector/core/objects/NVector.h"
#include "vector/core/svg/SvgImport.h"
#include "vector/core/svg/SvgLimits.h"
#include "vector/core/geometry/TextLayout.h"
#include "vector/core/files/VecBlock.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/objects/ValueLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr std::uint32_t kWrongHeader = 0x40000101;
// Without a navigator the picture is made to fit this square.
constexpr int kFullViewSide = 200;

std::uint32_t Logged(std::uint32_t code, const char* function, int line) {
    WriteExceptionLog(code, __FILE__, function, line);
    return code;
}

TCanvasInfor RecordOf(const SelvanFileHeader& header) {
    TCanvasInfor record;
    const auto bytes = header.ToBytes();
    std::memcpy(&record, bytes.data() + 4, sizeof record);
    return record;
}

bool Is256(int bitsPerPixel) { return bitsPerPixel == 8; }

} // namespace

COLORREF TMainImageForm::BackgroundOf(int bitsPerPixel) const {
    // Entry 1 of the palette: as an index for 8 bits, as its colour otherwise.
    if (bitsPerPixel == 8) return 0x01000001;
    return Palette ? Palette->GetColor(1) & 0xFFFFFF : 0xFFFFFF;
}

void TMainImageForm::InitFullView(int bitsPerPixel, const platform::RGBQUAD* table) {
    TUnionBitmap* bitmap = Bitmap();
    if (!bitmap || !bitmap->IsCreated()) return;
    // The navigator copies the picture one to one, so it is made at the
    // navigator's own scale for this design.
    const TNavigatorScale fallback = FitNavigatorScale(bitmap->Width, bitmap->Height, kFullViewSide, kFullViewSide);
    int zoomIn = fallback.ZoomIn(), zoomOut = fallback.ZoomOut();
    if (FullViewForm) FullViewForm->FitZoom(iMainImage, zoomIn, zoomOut);
    iMainImage->InitbmFullView(zoomIn, zoomOut, BackgroundOf(bitsPerPixel), table);
}

std::uint32_t TMainImageForm::InitFormFile(const QString& folder, const QString& fileName, int kind,
                                           int bitsPerPixel, bool asNative) {
    LOG_SCOPE("");
    const int extensionKind = GetFileKind(FinalExtension(fileName));
    if (TVecDraw* engine = VecDrawEngine()) {
        engine->SetNVector(NVector.get());
        engine->InitNVector();
    }
    if (kind == 22) kind = extensionKind;
    if (!Palette || !WorkArea) return 0;
    // A drawing keeps its name and kind whichever way it was opened: the
    // program writes no DXF, and Save says so and offers Save As.
    if (kind == FileKindDxf) asNative = false;

    const QString path = platform::JoinPath(folder, fileName);
    TCanvasInfor canvas;
    bool layersRead = false;
    bool raster = true;
    std::uint32_t code = 0;
    const std::uint64_t shortBefore = platform::MemoryShortfalls();
    switch (kind) {
    case 1:
    case 2: code = LoadFromTEXTFC(path, kind, bitsPerPixel, layersRead, canvas); break;
    case 3:
    case 4:
    case 5: code = LoadFromWeaveKnitPile(path, kind, bitsPerPixel, layersRead, canvas); break;
    case 6:
        raster = false;
        code = LoadFromVST(folder, fileName, kind);
        break;
    case 17:
        raster = false;
        code = LoadFromDXF(folder, fileName);
        break;
    case 18:
        raster = false;
        code = LoadFromSVG(folder, fileName);
        break;
    case 26:
        raster = false;
        code = LoadFromT3D(folder, fileName, kind);
        break;
    case 28: code = LoadFromN3D(path, canvas, bitsPerPixel, layersRead); break;
    default: code = LoadFromAnotherFileFormat(path, canvas, bitsPerPixel, layersRead); break;
    }
    // A read that failed as the memory ran out is told as that, not as a file
    // that cannot be read; a reader's own words say it already.
    if (code != 0 && code != CANVAS_DECLINED && LoadRefusal.isEmpty() && platform::MemoryShortfalls() != shortBefore)
        memoryRanOut_ = true;
    if (code != 0) return code;

    if (raster) {
        if (Is256(bitsPerPixel)) {
            Palette->GetRGBQuads(ColorTable.data(), 256);
            iMainImage->SetBackgroundColor(BackgroundOf(8), ColorTable.data());
            MaskFillValue = 15;
        } else {
            iMainImage->SetBackgroundColor(BackgroundOf(24), nullptr);
            MaskFillValue = 128;
        }
        FitWindowToImage();
        iMainImage->SetPosition(0, 0);
        if (TImageWindowHost* host = ImageWindowHost()) host->UpdateMenuItems(0);
        if (TPenManagerServices* pens = PenManager()) pens->SetColorsFromPalette(*Palette);
        PenChange();
        if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) {
            // The file says which entries the design uses: the drawing colour
            // chosen for it adds none, whatever the grid had chosen before.
            const std::uint16_t used = Palette->GetUseColor();
            palette->DIB256Palette->SetChoiceIndex(std::uint8_t(FirstDrawingIndex(*Palette)));
            Palette->SetUseColor(used);
        }
    }

    // 16 bits count as 256 colours for the name and the recorded kind.
    const bool indexedName = bitsPerPixel == 8 || bitsPerPixel == 16;
    QString name = fileName;
    if (asNative)
        name = ReplaceFinalExtension(fileName, indexedName ? QStringLiteral(".tex")
                                               : kind == FileKindN3d ? QStringLiteral(".n3d")
                                                                     : QStringLiteral(".tfc"));
    // An imported picture now named like a design: its first save must not
    // silently replace a design of that name.
    ImportedUnderNewName = asNative && name != fileName;
    Directory = folder;
    FileName = name;
    UpdateCaption();
    KeepDesignsFolder(folder);

    TImageWindowHost* host = ImageWindowHost();
    if (host && host->OpenForN3D() && extensionKind != FileKindN3d) {
        if (const std::uint32_t n3d = InitFormFile_ToN3D(FileName, bitsPerPixel, layersRead, canvas)) return n3d;
        FileKind = FileKindN3d;
    } else if (!asNative) {
        FileKind = std::uint8_t(kind);
    } else {
        FileKind = indexedName ? FileKindTex : FileKindTfc;
    }
    ShowCanvasInfo();
    UpdateScrollRange();
    return 0;
}

std::uint32_t TMainImageForm::InitFormFile_ToN3D(const QString&, int, bool, TCanvasInfor) {
    LOG_SCOPE("");
    if (N3D) return 0;
    // The visible layers become the picture; a hidden bottom layer keeps its pixels under them.
    if (iMainImage->LayerCount() > 1 && !iMainImage->FlattenVisibleLayer())
        return Logged(ERR_MEMORY, "TMainImageForm::InitFormFile_ToN3D", __LINE__);
    iMainImage->SetIndex(0);
    if (Bitmap()->BitsPerPixel != 24 && !Bitmap()->ChangeBitsPerPixel(24, 2, nullptr, 256))
        return Logged(ERR_MEMORY, "TMainImageForm::InitFormFile_ToN3D", __LINE__);
    // The document whitens the picture it is made on: the picture goes back
    // into layer 0 afterwards.
    std::unique_ptr<TUnionBitmap> picture = iMainImage->Composition();
    if (!picture)
        return Logged(ERR_MEMORY, "TMainImageForm::InitFormFile_ToN3D", __LINE__);
    N3D = std::make_unique<TN3D>(*iMainImage);
    TUnionBitmap* base = iMainImage->GetLayerBitmap(0);
    if (!base || !base->CopyRect(0, 0, picture->Width, picture->Height, *picture, 0, 0, platform::SRCCOPY))
        return Logged(ERR_MEMORY, "TMainImageForm::InitFormFile_ToN3D", __LINE__);
    base->MarkAllModified();
    FileName = ReplaceFinalExtension(FileName, QStringLiteral(".n3d"));
    UpdateCaption();
    if (TN3DManagers* managers = N3DManagers()) {
        managers->ShowMapping();
        managers->UpdateAll();
    }
    return 0;
}

void TMainImageForm::FitWindowToImage() {
    LOG_SCOPE("");
    QWidget* frame = parentWidget() ? parentWidget() : this;
    if (frame->isMaximized() || frame->isMinimized()) return;
    TImageWindowHost* host = ImageWindowHost();
    TUnionBitmap* bitmap = Bitmap();
    if (!host || !bitmap) return;
    const QSize client = host->ClientSize();
    if (!client.isValid()) return;
    // The MDI area is the main window's client less the palette and status bar.
    // Left of the column of tool windows, where the design window opens.
    int areaW = client.width() - 4;
    if (const QMdiArea* area = host->MdiArea()) areaW = std::min(areaW, DesignRoomIn(*area).width());
    const int areaH = client.height() - host->BottomPanelHeight() - 4;
    // The rulers, button column and scroll bar row around the image control.
    const int needW = bitmap->Width + (width() - iMainImage->width());
    const int needH = bitmap->Height + (height() - iMainImage->height());
    // The frame of the sub-window around this widget.
    const int frameW = frame->width() - width(), frameH = frame->height() - height();
    QSize size = frame->size();
    // Never larger than the area, and shrunk to the image where it needs less.
    if (areaW > 0) size.setWidth(std::min({size.width(), areaW, needW + frameW}));
    if (areaH > 0) size.setHeight(std::min({size.height(), areaH, needH + frameH}));
    // A small design's window still holds all its buttons.
    frame->resize(size.expandedTo(minimumSizeHint() + QSize(frameW, frameH)));
    frame->move(0, 0);
}

// --- loaders ---

std::uint32_t TMainImageForm::FinishLoadedImage(int bitsPerPixel, bool layersRead, TPaletteStep paletteStep) {
    TUnionBitmap* bitmap = Bitmap();
    if (Is256(bitsPerPixel)) {
        if (!layersRead && bitmap->BitsPerPixel != 8) {
            if (!bitmap->ChangeBitsPerPixel(8, 2, nullptr, 250))
                return Logged(ERR_MEMORY, "TMainImageForm::FinishLoadedImage", __LINE__);
            TakeBitmapColors(ColorTable.data(), true);
            if (const std::uint32_t code = findUsedColor(true)) return code;
        }
        Palette->GetRGBQuads(ColorTable.data(), 256);
        bitmap->SetColors(0, 256, ColorTable.data());
        iMainImage->ChangeRGBColors(ColorTable.data());
        InitFullView(8, ColorTable.data());
    } else {
        if (!layersRead && bitmap->BitsPerPixel != 24 && !bitmap->ChangeBitsPerPixel(24, 2, nullptr, 256))
            return Logged(ERR_MEMORY, "TMainImageForm::FinishLoadedImage", __LINE__);
        if (paletteStep == TPaletteStep::Default)
            DefaultPaletteStep(*bitmap, *Palette, ColorTable.data(),
                               platform::JoinPath(ColorDir, QStringLiteral("Textile.fcr")));
        InitFullView(24, nullptr);
    }
    bitmap->MarkAllModified();
    return 0;
}

std::function<bool(const SelvanFileHeader&, std::int64_t)> TMainImageForm::CanvasOfHeaderAgreed() {
    return [this](const SelvanFileHeader& header, std::int64_t drawnBytes) {
        return CanvasMemoryAgreed(header.Width, header.Height, header.BitsPerPixel, header.Resolution, drawnBytes);
    };
}

std::uint32_t TMainImageForm::LoadFromTEXTFC(const QString& path, int kind, int bitsPerPixel, bool& layersRead,
                                             TCanvasInfor& canvas) {
    LOG_SCOPE("");
    if (kind != 1 && kind != 2) return Logged(ERR_FILE_READ, "TMainImageForm::LoadFromTEXTFC", __LINE__);
    TDesignTarget target;
    target.bitmap = Bitmap();
    target.palette = Palette.get();
    target.layers = iMainImage;
    target.wantedBits = Is256(bitsPerPixel) ? 8 : 24;
    target.canvasAgreed = CanvasOfHeaderAgreed();
    TStatusSink progress;
    target.progress = &progress;
    std::int64_t beyondLimits = 0;
    target.readVectors = [this, &beyondLimits](platform::TFile& file) {
        if (TVecDraw* engine = VecDrawEngine())
            return engine->Files.LoadFromFile(file, &NVector->ObjectList, WindowNumber, &GroupCounter, &beyondLimits);
        return LoadVectorBlock(file, NVector->ObjectList, WindowNumber, &GroupCounter, false, &beyondLimits);
    };
    TDesignRead read;
    if (const std::uint32_t code = ReadDesignFile(path, kind, target, read)) return code;
    TellObjectsBeyondLimits(path, beyondLimits);
    layersRead = read.layersRead;
    if (layersRead) LayerNumber = iMainImage->LayerIndex + 1;
    canvas = RecordOf(read.header);
    if (!ResizePattern(&canvas, Is256(bitsPerPixel) ? 8 : 24, true))
        return Logged(ERR_MEMORY, "TMainImageForm::LoadFromTEXTFC", __LINE__);
    // A 256-colour design opened at 256 colours keeps its palette and indices.
    return FinishLoadedImage(bitsPerPixel, layersRead, TPaletteStep::Default);
}

std::uint32_t TMainImageForm::LoadFromWeaveKnitPile(const QString& path, int kind, int bitsPerPixel,
                                                    bool& layersRead, TCanvasInfor& canvas) {
    LOG_SCOPE("");
    TDesignTarget target;
    target.bitmap = Bitmap();
    target.palette = Palette.get();
    target.wantedBits = Is256(bitsPerPixel) ? 8 : 24;
    target.canvasAgreed = CanvasOfHeaderAgreed();
    TStatusSink progress;
    target.progress = &progress;
    TDesignRead read;
    if (const std::uint32_t code = ReadDesignFile(path, kind, target, read)) return code;
    if (UserColorLibForm) UserColorLibForm->CheckPaletteLibraryColors(*Palette);
    layersRead = false;
    canvas = RecordOf(read.header);
    if (!ResizePattern(&canvas, Is256(bitsPerPixel) ? 8 : 24, true))
        return Logged(ERR_MEMORY, "TMainImageForm::LoadFromWeaveKnitPile", __LINE__);
    // Their 8-bit images already use the stored palette's indices: counted, not shifted.
    if (Is256(bitsPerPixel) && Bitmap()->BitsPerPixel == 8)
        if (const std::uint32_t code = findUsedColor(false)) return code;
    return FinishLoadedImage(bitsPerPixel, false, TPaletteStep::None);
}

std::uint32_t TMainImageForm::LoadFromAnotherFileFormat(const QString& path, TCanvasInfor& canvas, int bitsPerPixel,
                                                        bool& layersRead) {
    LOG_SCOPE("");
    layersRead = false;
    LoadDefaultPalette();
    TUnionBitmap* bitmap = Bitmap();
    LoadRefusal.clear();
    TStatusSink progress;
    const auto sizeAgreed = [this](std::int32_t width, std::int32_t height, int bits, int dpi) {
        return CanvasMemoryAgreed(width, height, bits, dpi);
    };
    if (!LoadPictureFile(*bitmap, path, &LoadRefusal, &progress, sizeAgreed))
        return CanvasDeclined() ? CANVAS_DECLINED
                                : Logged(ERR_FILE_READ, "TMainImageForm::LoadFromAnotherFileFormat", __LINE__);
    if (bitmap->BitsPerPixel != 8 && bitmap->BitsPerPixel != 24 && !bitmap->ChangeBitsPerPixel(24, 2, nullptr, 256))
        return Logged(ERR_MEMORY, "TMainImageForm::LoadFromAnotherFileFormat", __LINE__);
    // A picture without a resolution takes the screen's 72 dots per inch.
    canvas.DPI = std::uint16_t(bitmap->Resolution >= 1 ? std::min<std::int32_t>(bitmap->Resolution, 65535) : 72);
    SetCanvasSizeType(canvas, cstUser, bitmap->Width, bitmap->Height);
    if (bitmap->BitsPerPixel == 8) {
        // The picture reader has put its colours into entries 0 to 249, so
        // raising the indices by 2 wraps none of them.
        bitmap->GetColors(0, 256, ColorTable.data());
        Palette->SetNormal(0, 0, 0, 0);
        for (int i = 0; i < 250; ++i)
            Palette->SetNormal(i + 2, ColorTable[i].rgbRed, ColorTable[i].rgbGreen, ColorTable[i].rgbBlue);
        Palette->SetNormal(255, 255, 255, 255);
    }
    if (!ResizePattern(&canvas, Is256(bitsPerPixel) ? 8 : 24, true))
        return Logged(ERR_MEMORY, "TMainImageForm::LoadFromAnotherFileFormat", __LINE__);
    if (Is256(bitsPerPixel) && bitmap->BitsPerPixel == 8)
        if (const std::uint32_t code = findUsedColor(true)) return code;
    return FinishLoadedImage(bitsPerPixel, false, TPaletteStep::None);
}

namespace {

// The container header of a mapping file, checked before anything else of it is read.
std::uint32_t CheckMappingHeader(const QString& path, int kind, const char* function, SelvanFileHeader& header) {
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return Logged(ERR_MEMORY, function, __LINE__);
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.Read(bytes, sizeof bytes)) return Logged(kWrongHeader, function, __LINE__);
    header = SelvanFileHeader::FromBytes(bytes);
    if (header.Selvan != SELVAN_SIGNATURE || header.Method != SELVAN_METHOD || header.Number < kLayerFlagVersion)
        return Logged(kWrongHeader, function, __LINE__);
    if (header.Number > SELVAN_CURRENT_VERSION) return ERR_NEWER_VERSION;
    if (const std::uint32_t code = CheckDesignHeader(header, kind == 28 ? 2 : kind))
        return code == ERR_NEWER_VERSION ? code : Logged(code, function, __LINE__);
    return 0;
}

std::uint32_t MissingOrNotAvailable(const QString& path, const char* function) {
    if (!QFileInfo::exists(path)) return Logged(ERR_FILE_MISSING, function, __LINE__);
    return ERR_NOT_AVAILABLE;
}

} // namespace

std::uint32_t TMainImageForm::MappingCanvasAgreed(const QString& path, int kind, const char* function) {
    SelvanFileHeader header;
    if (const std::uint32_t code = CheckMappingHeader(path, kind, function, header)) return code;
    // The document's layers and the 3D data are read with the picture: the canvas is agreed to first.
    return CanvasOfHeaderAgreed()(header, -1) ? 0 : CANVAS_DECLINED;
}

std::uint32_t TMainImageForm::LoadFromN3D(const QString& path, TCanvasInfor& canvas, int, bool& layersRead) {
    LOG_SCOPE("");
    if (const std::uint32_t code = MappingCanvasAgreed(path, FileKindN3d, "TMainImageForm::LoadFromN3D")) return code;
    layersRead = false;
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return Logged(ERR_FILE_READ, "TMainImageForm::LoadFromN3D", __LINE__);
    if (!N3D) N3D = std::make_unique<TN3D>(*iMainImage);
    SelvanFileHeader header;
    if (const std::uint32_t code = N3D->LoadFromFile(file, *Palette, header)) return code;
    // The vector block the save appended: a flag, then the objects when it is set.
    std::uint8_t hasVectors = 0;
    if (header.Number >= 240) {
        if (!file.ReadU8(hasVectors)) return Logged(ERR_FILE_READ, "TMainImageForm::LoadFromN3D", __LINE__);
        const bool read = !hasVectors || (VecDrawEngine() ? VecDrawEngine()->Files.LoadFromFile(file, &NVector->ObjectList,
                                                                                          WindowNumber, &GroupCounter)
                                                          : LoadVectorBlock(file, NVector->ObjectList, WindowNumber,
                                                                            &GroupCounter));
        if (!read) return Logged(ERR_FILE_READ, "TMainImageForm::LoadFromN3D", __LINE__);
    }
    layersRead = true;
    LayerNumber = iMainImage->LayerCount();
    canvas = RecordOf(header);
    CanvasInfor = canvas;
    if (TN3DManagers* managers = N3DManagers()) {
        managers->ShowMapping();
        managers->UpdateAll();
    }
    return FinishLoadedImage(24, true, TPaletteStep::None);
}

std::uint32_t TMainImageForm::LoadFromT3D(const QString& folder, const QString& fileName, int kind) {
    LOG_SCOPE("");
    TToolPaletteHooks* tools = ToolPalette();
    if (!tools || !MappingFiles().CanRead(FileKindT3d)) return ERR_NOT_AVAILABLE;
    if (const std::uint32_t code =
            MappingCanvasAgreed(platform::JoinPath(folder, fileName), 2, "TMainImageForm::LoadFromT3D"))
        return code;
    platform::TFile file(platform::JoinPath(folder, fileName), platform::TFileMode::Read);
    if (!file.IsOpen()) return Logged(ERR_MEMORY, "TMainImageForm::LoadFromT3D", __LINE__);
    // The container part is a full-colour design; the rest is the 3D tool's.
    SelvanFileHeader header;
    if (const std::uint32_t code = LoadFromSelvanFile(file, *Palette, header, nullptr, true, 2, Bitmap()))
        return code;
    TCanvasInfor canvas = RecordOf(header);
    if (!ResizePattern(&canvas, 24, true)) return Logged(ERR_MEMORY, "TMainImageForm::LoadFromT3D", __LINE__);
    InitFullView(24, nullptr);
    Data3D = std::make_unique<TData3D>();
    if (const std::uint32_t code = tools->LoadFrom3DFile(file, header, *Bitmap())) return code;
    Bitmap()->MarkAllModified();
    FitWindowToImage();
    return 0;
}

std::uint32_t TMainImageForm::LoadFromVST(const QString& folder, const QString& fileName, int) {
    LOG_SCOPE("");
    const QString path = platform::JoinPath(folder, fileName);
    if (!QFileInfo::exists(path)) return Logged(ERR_FILE_MISSING, "TMainImageForm::LoadFromVST", __LINE__);
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) return Logged(ERR_MEMORY, "TMainImageForm::LoadFromVST", __LINE__);
    SelvanFileHeader header;
    if (const std::uint32_t code = ReadVecFileHead(file, *Palette, header)) return code;
    std::int64_t beyondLimits = 0;
    if (!ReadVectorFileObjects(file, &beyondLimits))
        return Logged(vecfile::kUnreadable, "TMainImageForm::LoadFromVST", __LINE__);
    TellObjectsBeyondLimits(path, beyondLimits);
    // A blank canvas of the drawing's size behind the objects.
    TCanvasInfor canvas = RecordOf(header);
    const int depth = header.BitsPerPixel == 8 ? 8 : 24;
    if (!ResizePattern(&canvas, depth, false))
        return CanvasDeclined() ? CANVAS_DECLINED : Logged(ERR_MEMORY, "TMainImageForm::LoadFromVST", __LINE__);
    InitFullView(depth, nullptr);
    Bitmap()->MarkAllModified();
    FitWindowToImage();
    return 0;
}

namespace {

// How the window's readers take objects in: numbered for this window, each
// creation an undo step of the engine when it runs.
TVecBlockReading WindowReading(std::int32_t windowNumber, std::int32_t& groupCounter, bool merge) {
    TVecBlockReading how;
    how.windowNumber = windowNumber;
    how.groupCounter = &groupCounter;
    how.mergeMode = merge;
    if (TVecDraw* engine = VecDrawEngine(); engine && merge)
        how.recordCreation = [engine](int index, bool newStep) { engine->UndoSave(2, index, newStep, 0); };
    return how;
}

} // namespace

bool TMainImageForm::ReadVectorFileObjects(platform::TFile& file, std::int64_t* beyondLimits) {
    // The drawing opened as a design stands where it was drawn: floated as a
    // merge it moved to the corner of its box widened by the pens.
    TVecBlockReading how = WindowReading(WindowNumber, GroupCounter, false);
    how.beyondLimits = beyondLimits;
    return ReadVecFileBlock(file, NVector->ObjectList, how);
}

void TMainImageForm::TellObjectsBeyondLimits(const QString& path, std::int64_t objects) {
    if (objects <= 0) return;
    if (!LoadNotice.isEmpty()) LoadNotice += QLatin1Char('\n');
    LoadNotice += ObjectsBeyondLimitsText(path, objects);
}

bool TMainImageForm::ReadVectorBlockObjects(platform::TFile& file, bool merge) {
    std::uint8_t flag = 0;
    if (!file.ReadU8(flag)) return false;
    if (flag == 0) return true;  // a block without objects
    const std::size_t first = NVector->ObjectList.size();
    if (!ReadVecBlock(file, NVector->ObjectList, WindowReading(WindowNumber, GroupCounter, merge))) return false;
    if (merge) FloatAsMerge(*NVector, first, WindowNumber);
    return true;
}

std::uint32_t TMainImageForm::LoadFromDXF(const QString& folder, const QString& fileName) {
    LOG_SCOPE("");
    const QString path = platform::JoinPath(folder, fileName);
    TVecDraw* engine = VecDrawEngine();
    if (!engine || !QFileInfo::exists(path)) return MissingOrNotAvailable(path, "TMainImageForm::LoadFromDXF");
    // The drawing is fitted to this window's canvas, which then stays as it is.
    SelvanFileHeader header;
    header.Number = SELVAN_CURRENT_VERSION;
    header.CanvasType = std::uint8_t(CanvasInfor.SizeType);
    header.Orientation = CanvasInfor.Orientation;
    header.Resolution = CanvasInfor.DPI;
    header.Width = CanvasInfor.Width;
    header.Height = CanvasInfor.Height;
    header.BitsPerPixel = 24;
    header.Mode = 2;
    LoadRefusal.clear();
    LoadNotice.clear();
    const std::size_t first = NVector->ObjectList.size();
    TDxfFit fit;
    if (const std::uint32_t code = engine->Files.LoadExternalVector(path, Palette.get(), nullptr, header, &LoadRefusal,
                                                                    &LoadNotice, &fit))
        return code;
    TCanvasInfor canvas = RecordOf(header);
    const bool ownSize = TakeDrawingAtItsOwnSize(header, fit, first, path);
    OfferCanvasForDrawing(canvas, fit.reach, first, path, !ownSize);
    if (!ResizePattern(&canvas, 24, false))
        return CanvasDeclined() ? CANVAS_DECLINED : Logged(ERR_MEMORY, "TMainImageForm::LoadFromDXF", __LINE__);
    InitFullView(24, nullptr);
    Bitmap()->MarkAllModified();
    FitWindowToImage();
    return 0;
}

// A drawing larger than the page at its own size (in the units its header
// names, else in millimetres) would come in shrunk: the user chooses
// between that fit and the drawing at its own size, read again so; true for
// the own size, the canvas then to be grown to hold it. A drawing larger
// than the largest canvas at its own size comes in fitted, and is told so.
bool TMainImageForm::TakeDrawingAtItsOwnSize(SelvanFileHeader header, TDxfFit& fit, std::size_t first,
                                             const QString& path) {
    constexpr double kMmPerInch = 25.4;
    // The dots of a drawing unit at its own size.
    const double own = (header.Resolution > 0 ? header.Resolution : 96) / kMmPerInch * fit.millimetresPerUnit;
    TVecDraw* engine = VecDrawEngine();
    // The fit's scale spans the larger extent over the canvas width: a
    // drawing within the width at its own size has nothing to ask.
    const double fitted = fit.dotsPerUnit;
    if (!engine || fit.reach.isNull() || !(fitted > 0) || header.Width * own / fitted <= header.Width + 0.5)
        return false;
    const double widthMm = fit.reach.width() / fitted * fit.millimetresPerUnit;
    const double heightMm = fit.reach.height() / fitted * fit.millimetresPerUnit;
    // The reader spans the larger extent over whole dots: within half a dot of its own size.
    const double larger = std::round(header.Width * own / fitted);
    if (!(larger <= svglimits::kMaxCanvasSide)) {
        if (!LoadNotice.isEmpty()) LoadNotice += QLatin1Char('\n');
        LoadNotice += DxfBeyondTheLargestCanvasText(path, widthMm, heightMm, fitted / own * 100);
        return false;
    }
    if (platform::MessageDlg(DxfLargerThanThePageText(path, widthMm, heightMm), platform::mtConfirmation,
                             platform::mbYesNo) != platform::mrYes)
        return false;
    TVecDataList atOwnSize;
    header.Width = std::int32_t(larger);
    TDxfFit ownFit;
    QString refused, notice;
    if (engine->Files.LoadExternalVector(path, Palette.get(), &atOwnSize, header, &refused, &notice, &ownFit) != 0)
        return false;
    NVector->ObjectList.resize(first);
    for (auto& o : atOwnSize) NVector->ObjectList.push_back(std::move(o));
    fit = ownFit;
    return true;
}

// A drawing that reaches past the canvas chosen for it (the drawing's
// header gave extents smaller than what it draws, or it is taller than
// wide, or it came at its own size) is said to, and on the user's word (or
// at once, when it was asked for) the canvas grows to hold it all: what lay
// left of or above it moves in by whole dots.
void TMainImageForm::OfferCanvasForDrawing(TCanvasInfor& canvas, const QRectF& reach, std::size_t first,
                                           const QString& path, bool ask) {
    // A part of a dot past the edge is the rounding of the fit.
    constexpr double kEdgeSlack = 0.5;
    if (reach.isNull() || (reach.left() >= -kEdgeSlack && reach.top() >= -kEdgeSlack &&
                           reach.right() <= canvas.Width + kEdgeSlack && reach.bottom() <= canvas.Height + kEdgeSlack))
        return;
    if (ask &&
        platform::MessageDlg(DxfPastThePageText(path), platform::mtConfirmation, platform::mbYesNo) != platform::mrYes)
        return;
    const double dx = reach.left() < 0 ? std::ceil(-reach.left()) : 0.0;
    const double dy = reach.top() < 0 ? std::ceil(-reach.top()) : 0.0;
    const double width = std::max(double(canvas.Width), std::ceil(reach.right() + dx));
    const double height = std::max(double(canvas.Height), std::ceil(reach.bottom() + dy));
    // No larger than the canvas an SVG document's own size may ask for.
    if (!(width <= svglimits::kMaxCanvasSide && height <= svglimits::kMaxCanvasSide)) return;
    for (std::size_t i = first; i < NVector->ObjectList.size(); ++i)
        if (TVecData* o = NVector->ObjectList[i].get(); o && (dx != 0 || dy != 0)) o->Move(dx, dy);
    SetCanvasSizeType(canvas, 5, int(width), int(height));
}

// The import error the window logs when neither SVG reader read the document.
constexpr std::uint32_t kSvgImportFailed = 0x40000101;

std::uint32_t TMainImageForm::LoadFromSVG(const QString& folder, const QString& fileName) {
    LOG_SCOPE("");
    const QString path = platform::JoinPath(folder, fileName);
    QFile file(path);
    if (!file.exists()) return Logged(ERR_FILE_MISSING, "TMainImageForm::LoadFromSVG", __LINE__);
    LoadRefusal.clear();
    // Read in place from memory: no copy of the user's file is made anywhere.
    // A refused document says why; the window logs its import error.
    const auto refused = [&](TSvgRefusal why, const QString& detail, int line) {
        LoadRefusal = SvgRefusalText(why, path, detail);
        Logged(kSvgImportFailed, "TMainImageForm::LoadFromSVG", line);
        return ERR_FILE_READ;
    };
    if (file.size() > svglimits::kMaxDocumentBytes) return refused(TSvgRefusal::TooLarge, {}, __LINE__);
    if (!file.open(QIODevice::ReadOnly)) return Logged(ERR_FILE_OPEN, "TMainImageForm::LoadFromSVG", __LINE__);
    const std::size_t first = NVector->ObjectList.size();
    QByteArray bytes;
    try {
        bytes = file.readAll();
    } catch (const std::bad_alloc&) {
        return refused(TSvgRefusal::OutOfMemory, {}, __LINE__);
    }
    const TSvgImport read = ImportSvgDocument(bytes, folder, WindowNumber, NVector->ObjectList,
                                              CanvasInfor.DPI > 0 ? CanvasInfor.DPI : 96);
    if (read.Reader == 0) return refused(read.Refusal, read.Error, __LINE__);
    // Each notice is told, one line each: the size that could not be kept,
    // the uses left out, the lines drawn otherwise, the parts read
    // otherwise, the parts beyond the limits.
    QStringList notices;
    if (read.OwnWidth > 0)
        notices << SvgBeyondTheLargestCanvasText(path, read.OwnWidth, read.OwnHeight, GetCanvasWidthDots(CanvasInfor),
                                                 GetCanvasHeightDots(CanvasInfor));
    if (read.UnreadSize)
        notices << SvgUnreadSizeText(path, *read.UnreadSize, GetCanvasWidthDots(CanvasInfor), GetCanvasHeightDots(CanvasInfor));
    if (read.RecursiveUses > 0) notices << SvgRecursiveUseText(path, read.RecursiveUses);
    if (const QString lines = SvgApproximationText(read.PenApproximations, path); !lines.isEmpty()) notices << lines;
    if (const QString parts = SvgReadOtherwiseText(read.ReadOtherwise, path); !parts.isEmpty()) notices << parts;
    LoadNotice = notices.join(QLatin1Char('\n'));
    TellObjectsBeyondLimits(path, read.BeyondLimits);
    // Text boxes read back are laid out in the fonts of this machine.
    for (std::size_t i = first; i < NVector->ObjectList.size(); ++i)
        if (TVecData* o = NVector->ObjectList[i].get(); o && o->Kind == 5) LayOutTextBox(*o);
    // A 24-bit canvas of the document's size (else the window's own) behind
    // the objects; a drawing of its own size has its faces checked, as the
    // other readers of vector data do, the answer not changing the import.
    TCanvasInfor canvas = CanvasInfor;
    if (read.Width > 0.0 && read.Height > 0.0) {
        SetCanvasSizeType(canvas, 5, int(read.Width), int(read.Height));
        // Our own export gives the design's resolution back with its size.
        if (read.Resolution >= 1 && read.Resolution <= 65535) canvas.DPI = std::uint16_t(std::lround(read.Resolution));
        if (TVecDraw* engine = VecDrawEngine()) (void)engine->TextEditor.FontCheckAndChange(false, &NVector->ObjectList);
    }
    if (!ResizePattern(&canvas, 24, false))
        return CanvasDeclined() ? CANVAS_DECLINED : Logged(ERR_MEMORY, "TMainImageForm::LoadFromSVG", __LINE__);
    InitFullView(24, nullptr);
    Bitmap()->MarkAllModified();
    FitWindowToImage();
    return 0;
}

bool TMainImageForm::LoadVectorFromFile(const QString& path, bool) {
    LOG_SCOPE("");
    if (!Palette) return false;
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return false;
    }
    // The window keeps its size but takes the drawing's palette.
    SelvanFileHeader header;
    if (const std::uint32_t code = ReadVecFileHead(file, *Palette, header)) {
        ShowErrorMessage(code);
        return false;
    }
    // The drawing floats from the origin as the engine's placement; the
    // block's flag byte says nothing in a vector file.
    TVecDraw* engine = VecDrawEngine();
    std::uint8_t flag = 0;
    if (!engine || !file.ReadU8(flag)) return false;
    engine->SetNVector(NVector.get());
    return engine->InitMerge(file, 0, false, true, true);
}

void TMainImageForm::TakeBitmapColors(platform::RGBQUAD* table, bool shift) {
    ::TakeBitmapColors(*Bitmap(), *Palette, table, shift);
}

std::uint32_t TMainImageForm::findUsedColor(bool shift) {
    if (!FindUsedColor(*Bitmap(), *Palette, shift)) return Logged(ERR_MEMORY, "TMainImageForm::findUsedColor", __LINE__);
    return 0;
}
