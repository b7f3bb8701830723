// The 3D grid-mapping tool window: its life on the active design, the main
// items, the services of the fabric dialog, and the .t3d pass-throughs of
// the palette.
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/Fabric3DForm.h"
#include "mapping3d/PatternForm.h"
#include "foundation/ScreenPlace.h"

#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/SelvanFileHeader.h"
#include "image/UnionBitmap.h"
#include "image/window/ImageWindowHost.h"
#include "image/window/MainImageForm.h"
#include "platform/File.h"
#include "shell/core/ToolDescriptor.h"

#include "files/FileManagerForm.h"
#include "mapping3d/core/FabricList.h"
#include "mapping3d/core/FittingPoints.h"
#include "mapping3d/core/GridEdit.h"
#include "mapping3d/core/GridGroups.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <algorithm>

// Runs the 3D tool's window on the active design: starting and ending it, switching the main
// items, answering the fabric dialog, and reading and writing .t3d data. InitForm binds window_ to
// the active design and gives it a Data3D if it has none; the design owns that data, and ExitForm
// lets go of it without deleting it. A main button's click goes through ExitItem before InitItem,
// and MainItem tells ExitItem what to clean up. Data() is null while no design is bound, and
// FabricForm can be null too, so callers test them.
TMenu3DForm::TMenu3DForm(QWidget* owner) : QWidget(owner) {
    setObjectName("Menu3DForm");
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("Menu3D"));
    ApplyDefaultFont(this);
    BuildControls();
    // Red, lime, yellow, maroon, green, olive, aqua, navy, blue, purple, fuchsia, teal, black, gray, white.
    GridPens = {0x0000FF, 0x00FF00, 0x00FFFF, 0x000080, 0x008000, 0x008080, 0xFFFF00, 0x800000,
                0xFF0000, 0x800080, 0xFF00FF, 0x808000, 0x000000, 0x808080, 0xFFFFFF};
    // Indexes into GridPens in the order of TGridElement: grid lines take 14, white, and selected
    // points take 0, red. InitForm sets the same indexes again but leaves recoloured pens alone.
    ColorIndex = {14, 2, 6, 3, 10, 0, 13};
}

// The dialog must go in the destructor's body, while all fields still exist. Left to member
// destruction, it would go after the fields declared below it, such as CurrentGrid. It also leaves
// the Qt parent's child list here, so it is not deleted twice.
TMenu3DForm::~TMenu3DForm() {
    // The fabric dialog asks the tool for its state while it goes.
    FabricForm.reset();
}

// Looked up at each call, because window_ changes with the active design.
TData3D* TMenu3DForm::Data() const { return window_ ? window_->Data3D.get() : nullptr; }

// Binds the tool to MainImageForm and puts the working state back to its start. It can run again
// for another design without ExitForm in between, so it ends the old design's item itself.
void TMenu3DForm::InitForm() {
    LOG_SCOPE("");
    // The palette makes the window a panel of the main window: it is a tool window of its own.
    if (!isWindow()) {
        // Qt hides a widget when its window flags change, so the visibility is noted and restored.
        const bool shown = isVisible();
        setWindowFlags(Qt::Tool);
        setVisible(shown);
    }
    // Another design: the item shown on the last one ends there.
    if (window_ && window_ != MainImageForm) ExitItem();
    // Changed only after the ExitItem above, which still has to clean up on the old design's
    // image.
    window_ = MainImageForm;
    if (!window_ || !window_->Bitmap()) return;
    // Made once for each design, so that grids from earlier work with the tool are found again.
    if (!window_->Data3D) window_->Data3D = std::make_unique<TData3D>();
    TData3D& data = *window_->Data3D;
    FabricShown = false;
    for (QPushButton* b : {sbMGrid, sbMCopy, sbMFabric}) b->setChecked(false);
    MainItem = miNone;
    ShowItemPanel(NoPanel);
    GridStep = gsDefine;
    ColorIndex = {14, 2, 6, 3, 10, 0, 13};
    NewGridSize = QPoint(20, 20);
    DragState = 0;
    DefineStep = 6;
    NewGridGroup = 0;
    CurrentGrid = 0;
    CopyStep = 0;
    MeasureState = 0;
    // A failed lock is logged and the tool starts all the same; ExitForm calls the matching
    // Unlock.
    if (!data.Lock()) WRITE_EXCEPTION_LOG(ERR_MEMORY);
    // Made here when missing, not in the constructor, because a failed copy of the picture below
    // drops the dialog and the next InitForm has to make it again.
    if (!FabricForm) {
        FabricForm = std::make_unique<TFabric3DForm>(*this, this);
        // The dialog closed by its own close button or Esc ends the Fabric item too.
        connect(FabricForm.get(), &QDialog::finished, this, [this] {
            // Does the same as a second click on the Fabric button; a finish that arrives while
            // another item is on changes nothing.
            if (MainItem != miFabric) return;
            ExitItem();
            sbMFabric->setChecked(false);
            ShowItemPanel(NoPanel);
            InitializeButton();
        });
    }
    // The mapping works on its own copy of the picture.
    if (!data.BaseImage && !window_->CopyDesignInto3DPicture()) FabricForm.reset();
    // The snapshot may come from the design before, so it is dropped and Undo stays disabled until
    // SaveUndo succeeds.
    GridUndo.Initial();
    sbGridUndo->setEnabled(false);
    t_3d_view_menu();
}

// window_ is cleared last, because the steps before it reach the design and its data through it.
bool TMenu3DForm::ExitForm() {
    if (TData3D* data = Data()) data->Unlock();
    ExitItem();
    RemoveData();
    if (window_) window_->RefreshImage();
    window_ = nullptr;
    return true;
}

// Drops the tool's working state only: the undo snapshot, drag, picked point and current grid. The
// design's Data3D is not released here, and the dialog is hidden, not destroyed.
void TMenu3DForm::RemoveData() {
    t_3d_menu_free();
    GridUndo.Initial();
    DragState = PickColumn = PickRow = NewGridGroup = CurrentGrid = 0;
    if (FabricForm) FabricForm->hide();
}

void TMenu3DForm::sbMainClick(QObject* sender) {
    LOG_SCOPE("");
    if (!window_) return;
    window_->ClearFeedback(true);
    if (MainItem == miFabric && sender == sbMFabric) {
        // The Fabric button takes the item off again.
        ExitItem();
        sbMFabric->setChecked(false);
        ShowItemPanel(NoPanel);
        InitializeButton();
        return;
    }
    // Must come before the new item is set, since ExitItem goes by the old MainItem.
    ExitItem();
    if (sender == sbMGrid) {
        InitItem(miGrid);
        SetDown(sbMGrid);
        ResetRotate();
        ShowItemPanel(GridPanel);
    } else if (sender == sbMFile) {
        // File is a command and not an item: MainItem stays miNone, and no item button is left
        // down once the file manager closes.
        for (QPushButton* b : {sbMGrid, sbMCopy, sbMFabric}) b->setChecked(false);
        ShowItemPanel(NoPanel);
        sbFileClick();
    } else if (sender == sbMCopy) {
        SetDown(sbMCopy);
        ShowItemPanel(CopyPanel);
        InitItem(miCopy);
    } else if (sender == sbMFabric) {
        SetDown(sbMFabric);
        ShowItemPanel(NoPanel);
        InitItem(miFabric);
    }
    InitializeButton();
}

void TMenu3DForm::InitItem(int item) {
    MainItem = item;
    FabricShown = false;
    TData3D* data = Data();
    if (!data) return;
    if (item == miGrid) {
        OldHighlight.State = Highlight.State = BlockAnchor.State = 0;
        // The handler captures this tool, so it must not stay on the image after the item ends;
        // ExitItem takes it off.
        if (window_->iMainImage) window_->iMainImage->OnPaintZoom = [this](QObject*, HDC dc) { PaintGrid(dc); };
        InvalidateView();
        t_3d_menu_setting();
    } else if (item == miCopy) {
        CopyPanelStates();
        window_->RefreshImage();
    } else if (item == miFabric) {
        FabricShown = true;
        if (FabricForm) {
            FabricForm->Refresh();
            // Beside the work, clear of the 3D manager, the design and the bars:
            // placed before it shows, so that the manager frames it once, there.
            PlaceBesideWork(*FabricForm);
            FabricForm->show();
            FabricForm->raise();
        }
        window_->RefreshImage();
    }
}

// Cleans up by MainItem and then sets miNone, so a second call in a row does nothing more.
void TMenu3DForm::ExitItem() {
    if (MainItem == miGrid) {
        t_3d_menu_free();
        if (window_ && window_->iMainImage) {
            window_->iMainImage->OnPaintZoom = nullptr;
            window_->ClearFeedback(false);
        }
        RubberShown = false;
    } else if (MainItem == miCopy) {
        ExitCopyItem();
    } else if (MainItem == miFabric) {
        if (FabricForm) {
            FabricForm->HidePatternForm();
            FabricForm->hide();
        }
        // InitItem installs no paint handler for the Fabric item, but one may have been set while
        // the item was on. It is taken off and the view repainted, so that its drawing disappears.
        if (window_ && window_->iMainImage && window_->iMainImage->OnPaintZoom) {
            window_->iMainImage->OnPaintZoom = nullptr;
            InvalidateView();
        }
    }
    MainItem = miNone;
}

// Takes the same way as a click on the Undo step button; other commands are ignored.
void TMenu3DForm::ExecuteHotKey(const QString& command) {
    if (command == QLatin1String("Undo")) sbGridButtonClick(sbGUndo);
}

void TMenu3DForm::keyPressEvent(QKeyEvent* event) {
    // Esc closes the tool window, which ends the tool.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMenu3DForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

// -1 stands for no dialog. Callers must be ready for a negative index, as Set_s_point_LP is.
int TMenu3DForm::GetGroupIndex() const { return FabricForm ? FabricForm->GroupIndex : -1; }
int TMenu3DForm::GetGridIndex() const { return FabricForm ? FabricForm->GridIndex : -1; }

// A group outside 0 to kFabricGroups3D - 1 is ignored, since it indexes Groups below. The pattern
// view, when there is one, is given the new group's fabric at once.
void TMenu3DForm::SetGroupIndex(int group) {
    if (!FabricForm || !Data() || group < 0 || group >= kFabricGroups3D) return;
    FabricForm->GroupIndex = group;
    if (FabricForm->PatternView) FabricForm->PatternView->ShowFabric(Data()->Groups[std::size_t(group)].FabricBitmap);
}

// Stored without a range check; a negative index makes Set_s_point_LP use CurrentGrid.
void TMenu3DForm::SetGridIndex(int grid) {
    if (FabricForm) FabricForm->GridIndex = grid;
}

// An index out of range keeps the current grid, but the define step is still reset and the pattern
// view's numbers are still refreshed.
void TMenu3DForm::ViewGrid(int grid) {
    TData3D* data = Data();
    if (data && grid >= 0 && grid < data->GridCount) {
        // Before CurrentGrid changes, because the selected block belongs to the old grid.
        clear_block();
        CurrentGrid = grid;
        view_grid_data();
    }
    DefineStep = 6;
    if (FabricForm && FabricForm->PatternView) FabricForm->PatternView->ShowGroupGridNumber();
}

void TMenu3DForm::ResetStep() {
    MeasureState = 0;
    if (window_) window_->ClearFeedback(true);
}

void TMenu3DForm::Set_s_point_LP(int x, int y) {
    if (TData3D* data = Data()) {
        // The dialog's grid has priority; without a dialog, or with a negative index there, the
        // point goes to the tool's current grid.
        SetFittingPoint(*data, GetGridIndex() >= 0 ? GetGridIndex() : CurrentGrid, QPoint(x, y));
        InvalidateView();
    }
}

void TMenu3DForm::Show_FabricSize() {
    if (FabricForm && FabricForm->isVisible()) FabricForm->Show_FabricSize();
}

void TMenu3DForm::RefreshFabricForm() {
    if (FabricForm) FabricForm->Refresh();
}

void TMenu3DForm::ChoiceColor(int, std::uint32_t colour) {
    if (FabricForm && FabricForm->isVisible() && FabricForm->sbOneColorPattern->isChecked())
        FabricForm->MakeOneColorPattern(colour);
}

void TMenu3DForm::InvalidateView() {
    if (window_ && window_->iMainImage) window_->iMainImage->Invalidate();
}

void TMenu3DForm::RepaintView() {
    if (window_ && window_->iMainImage) window_->iMainImage->Repaint();
}

// Must be called before the change, with a design bound, because Data() is used unchecked. The
// snapshot includes the current grid's number and block. `function` is the caller's name, so that
// the log shows which change had no undo.
void TMenu3DForm::SaveUndo(const char* function) {
    if (GridUndo.Save(*Data(), CurrentGrid, GridBlock)) {
        sbGridUndo->setEnabled(true);
        return;
    }
    WriteExceptionLog(ERR_MEMORY, __FILE__, function, __LINE__);
    ShowErrorMessage(ERR_MEMORY);
}

// --- the File item ---

QString TMenu3DForm::T3DFileName(const QString& name, int) {
    // The ending is compared in lower case, so COAT.T3D stays as it is, while coat becomes
    // coat.t3d and coat.txt becomes coat.txt.t3d.
    return name.toLower().endsWith(QLatin1String(".t3d")) ? name : name + QStringLiteral(".t3d");
}

// Opens the file in a new image window, leaving the active design's data alone. Returns 0 when the
// window was made, otherwise the code that Create reported.
std::uint32_t TMenu3DForm::T3DRead(const QString& folder, const QString& name, int kind, bool native) {
    LOG_SCOPE("");
    if (MainImageForm && MainImageForm->iMainImage) MainImageForm->iMainImage->Deactivate();
    std::uint32_t code = 0;
    const TMainImageForm* opened = TMainImageForm::Create(
        [&](TMainImageForm& w) { return w.InitFormFile(folder, name, kind, 24, native); }, &code);
    return opened ? 0 : code;
}

std::uint32_t TMenu3DForm::T3DSave(const QString& folder, const QString& name, int kind, std::uint8_t compression) {
    return MainImageForm ? MainImageForm->SaveToFile(folder, name, kind, compression) : 0;
}

void TMenu3DForm::sbFileClick() {
    LOG_SCOPE("");
    if (!window_) return;
    // The file manager on .t3d files: reading opens a new window, saving writes the active one.
    TFileManagerForm manager(this);
    manager.CallerKind = 3;
    manager.DesignOpen = true;
    manager.SetCompress(ImageWindowHost() && ImageWindowHost()->SaveOption() != 0);
    manager.SetFilterList(QStringLiteral("Warpin 3D File (*.t3d)|*.t3d|Warpin 3D File -V10.0 (*.t3d)|*.t3d"));
    // The callbacks capture nothing: reading and saving go through static methods that use
    // MainImageForm, the active window, and not window_.
    manager.OnRead = [](bool native, TFMReadParameter file) {
        return T3DRead(file.Path, file.FileName, file.FileKind, native);
    };
    manager.OnFileName = [](const QString& typed, int kind) { return T3DFileName(typed, kind); };
    manager.OnSave = [](const QString& folder, const QString& name, int kind, std::uint8_t compression) {
        return T3DSave(folder, name, kind, compression);
    };
    manager.SetSaveEnabled(true);
    // Runs until the dialog closes, so the manager can live on the stack together with its
    // callbacks.
    manager.exec();
}

// --- the .t3d pass-throughs ---

std::uint32_t TMenu3DForm::SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                                        std::uint8_t) {
    LOG_SCOPE("");
    // A design can be saved while the tool is not bound to one; the active window is then used. A
    // design without mapping data gives ERR_FILE_WRITE.
    TMainImageForm* w = window_ ? window_ : MainImageForm;
    TData3D* data = w ? w->Data3D.get() : nullptr;
    TUnionBitmap* image = w ? w->Bitmap() : nullptr;
    if (!data || !image) return ERR_FILE_WRITE;
    return Write3DDesign(file, header, tag, *image, w->iMainImage->Mask.get(), *w->Palette, *data);
}

std::uint32_t TMenu3DForm::LoadFrom3DFile(platform::TFile& file, const SelvanFileHeader& header,
                                          TUnionBitmap& picture) {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->iMainImage) return ERR_FILE_READ;
    // Binds the window here, because this can run without InitForm and RebuildCopies below works
    // through window_.
    window_ = w;
    if (!w->Data3D) w->Data3D = std::make_unique<TData3D>();
    TSvLayerImage& view = *w->iMainImage;
    // Both reads sit in one lambda, so that either failure ends in the same branch below. The old
    // mapping data is removed only after the mask has been read.
    const std::uint32_t code = [&]() -> std::uint32_t {
        std::unique_ptr<TUnionBitmap> mask;
        if (const std::uint32_t failed = Read3DDesignMask(file, header, picture.Width, picture.Height, mask)) return failed;
        view.SetMask(std::move(mask));
        w->Data3D->Remove();
        return w->Data3D->LoadFromFile(file, header, picture.Width, picture.Height);
    }();
    if (code) {
        // The mask may already be in place when the mapping data fails, so it is taken off again.
        view.SetMask(nullptr);
        // A file from a newer version is not logged as an error, but its code still goes back to
        // the caller.
        if (code != ERR_NEWER_VERSION) WriteExceptionLog(code, __FILE__, "TMenu3DForm::LoadFrom3DFile", __LINE__);
        return code;
    }
    // The snapshot and current grid number belong to the replaced data and could point at grids
    // that no longer exist.
    GridUndo.Initial();
    CurrentGrid = 0;
    RebuildCopies();
    // The fabric dialog shows the fabrics and groups just read.
    if (FabricForm) FabricForm->ShowReadData();
    t_3d_view_menu();
    return 0;
}

// Works from the count just loaded and rebuilds the copies' grids, bitmap and mask from the
// design. ChosenCopy goes back to the home copy even when there is no sheet.
void TMenu3DForm::RebuildCopies() {
    TData3D& data = *window_->Data3D;
    ChosenCopy = 0;
    if (data.CopyCount <= 0 || !data.BaseImage) return;
    // The same default as in CopyButtonClick, but taken from the mapping's picture: without a
    // stored area, the whole picture is the copy area.
    if (!data.CopyAreaSet) {
        data.CopyOrigin = QPoint(0, 0);
        data.CopyAreaSize = QPoint(data.BaseImage->Width, data.BaseImage->Height);
    }
    // A copy that cannot be rebuilt is logged; the sheet's pixels are in the layer.
    data.MakeCopyGrid();
    data.MakeCopyBitmap();
    data.MakeCopyMask(window_->iMainImage->Mask.get());
    // The spin box leaves out the home copy: a CopyCount of 6 shows 5.
    seCount->setValue(data.CopyCount - 1);
}

// Only describes the tool; a window is made when the maker is called, and the caller then owns it.
TToolDescriptor Menu3DTool() {
    TToolDescriptor tool;
    tool.number = tool3D;
    tool.name = "3D Mapping";
    tool.button = "sb3D";
    tool.windowClass = "TMenu3DForm";
    tool.shownFlag = sf3D;
    tool.maker = [] { return std::make_unique<TMenu3DForm>(); };
    return tool;
}
