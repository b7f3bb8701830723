// The 3D grid-mapping tool window: its steps, the grid gestures and the
// .t3d pass-throughs of the palette.
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/Fabric3DForm.h"
#include "mapping3d/PatternForm.h"

#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "image/ThumbnailTag.h"
#include "image/UnionBitmap.h"
#include "image/window/ImageWindowHost.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/File.h"
#include "shell/core/ToolDescriptor.h"

#include "files/FileManagerForm.h"
#include "image/PictureLoader.h"
#include "image/SvBitmap.h"
#include "image/TileLayout.h"
#include "image/UndoHistory.h"
#include "image/window/core/FeedbackBands.h"
#include "mapping3d/core/CopyLayout.h"
#include "mapping3d/core/FabricList.h"
#include "mapping3d/core/FabricMapping.h"
#include "mapping3d/core/FittingPoints.h"
#include "mapping3d/core/GridEdit.h"
#include "mapping3d/core/HlsForm.h"
#include "platform/DeviceContext.h"

#include <QComboBox>
#include <QToolButton>
#include <QEventLoop>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

TMenu3DForm::TMenu3DForm(QWidget* owner) : QWidget(owner) {
    setObjectName("Menu3DForm");
    auto* layout = new QVBoxLayout(this);
    auto button = [&](const char* name, const QString& text, bool checkable = false) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setCheckable(checkable);
        layout->addWidget(b);
        return b;
    };
    // The Grid item: its steps, the new grid's cell size and group.
    sbGDefine = button("sbGDefine", tr("Define"), true);
    sbGModify = button("sbGModify", tr("Modify"), true);
    sbGFunction = button("sbGFunction", tr("Function"), true);
    sbGBase = button("sbGBase", tr("Base"), true);
    seNewX = new QSpinBox(this);
    seNewY = new QSpinBox(this);
    for (auto [edit, name] : {std::pair{seNewX, "seNewX"}, std::pair{seNewY, "seNewY"}}) {
        edit->setObjectName(name);
        edit->setRange(5, 1000);
        edit->setValue(20);
        layout->addWidget(edit);
    }
    cbGroup = new QComboBox(this);
    cbGroup->setObjectName("cbGroup");
    for (int g = 1; g <= kFabricGroups3D; ++g) cbGroup->addItem(tr("%1 Group").arg(g));
    layout->addWidget(cbGroup);
    connect(seNewX, &QSpinBox::valueChanged, this, [this](int v) { NewGridSize.setX(v); });
    connect(seNewY, &QSpinBox::valueChanged, this, [this](int v) { NewGridSize.setY(v); });
    connect(cbGroup, &QComboBox::currentIndexChanged, this, [this](int g) { NewGridGroup = std::max(g, 0); });
    // The Modify step's sub-steps and commands.
    sbGMSet = button("sbGMSet", tr("Set"), true);
    sbGMMove = button("sbGMMove", tr("Move"), true);
    sbGMFix = button("sbGMFix", tr("Fix"), true);
    sbGMBlockFix = button("sbGMBlockFix", tr("Block fix"), true);
    sbGMDeletePoint = button("sbGMDeletePoint", tr("Delete point"), true);
    sbGMDeleteBlock = button("sbGMDeleteBlock", tr("Delete block"));
    sbInsert = button("sbInsert", tr("Insert"));
    sbRotate = button("sbRotate", tr("Rotate"), true);
    rbMove = new QRadioButton(tr("Move"), this);
    rbMove->setObjectName("rbMove");
    rbCopy = new QRadioButton(tr("Copy"), this);
    rbCopy->setObjectName("rbCopy");
    rbCopy->setChecked(true);
    edAngle = new QLineEdit(this);
    edAngle->setObjectName("edAngle");
    edAngle->setValidator(new QIntValidator(0, 359, edAngle));
    for (QWidget* w : {static_cast<QWidget*>(rbMove), static_cast<QWidget*>(rbCopy), static_cast<QWidget*>(edAngle)})
        layout->addWidget(w);
    sbFNormal = button("sbFNormal", tr("Normal"), true);
    sbFMirror = button("sbFMirror", tr("Mirror"), true);
    sbGridUndo = button("sbGridUndo", tr("Undo"));
    sbFabric = button("sbFabric", tr("Fabric..."));
    sbSimulation = button("sbSimulation", tr("Simulation"));
    sbFile = button("sbFile", tr("File"));
    connect(sbGDefine, &QPushButton::clicked, this, [this] { SetGridStep(gsDefine); });
    connect(sbGModify, &QPushButton::clicked, this, [this] { SetGridStep(gsModify); });
    connect(sbGFunction, &QPushButton::clicked, this, [this] { SetGridStep(gsFunction); });
    connect(sbGBase, &QPushButton::clicked, this, [this] { SetGridStep(gsBase); });
    const std::pair<QPushButton*, TModifyStep> subSteps[] = {
        {sbGMSet, msSet}, {sbGMMove, msMove}, {sbGMFix, msFix}, {sbGMBlockFix, msBlockFix}, {sbGMDeletePoint, msDelete}};
    for (const auto& [b, step] : subSteps) {
        const TModifyStep chosen = step;
        connect(b, &QPushButton::clicked, this, [this, chosen] { SetModifyStep(chosen); });
    }
    connect(sbGMDeleteBlock, &QPushButton::clicked, this, [this] { delete_3d_block(); });
    connect(sbInsert, &QPushButton::clicked, this, [this] { t3d_insert_line(); });
    connect(sbRotate, &QPushButton::clicked, this, [this] { sbRotate_Click(); });
    connect(edAngle, &QLineEdit::returnPressed, this, [this] { edAngle_Enter(); });
    connect(sbFNormal, &QPushButton::clicked, this, [this] {
        SetGridStep(gsFunction);
        FunctionStep = 1;
        UpdateButtons();
    });
    connect(sbFMirror, &QPushButton::clicked, this, [this] {
        SetGridStep(gsFunction);
        FunctionStep = 2;
        UpdateButtons();
    });
    connect(sbGridUndo, &QPushButton::clicked, this, [this] { sbGridUndo_Click(); });
    connect(sbFabric, &QPushButton::clicked, this, [this] {
        const QString path = FabricChooser() ? FabricChooser()()
                                             : QFileDialog::getOpenFileName(this, tr("Fabric"), QString(),
                                                                            tr("Pictures (*.bmp *.jpg *.png *.tif *.tga)"));
        if (!path.isEmpty() && !AddFabric(path)) ShowErrorMessage(ERR_FILE_READ);
        if (FabricForm) FabricForm->Refresh();
    });
    // With a sheet of copies the chosen copy is mapped, else the whole picture.
    connect(sbSimulation, &QPushButton::clicked, this, [this] {
        if (Data() && Data()->CopyCount > 0)
            t_3d_copy_simulation(-1);
        else
            t_3d_simulation();
    });
    connect(sbFile, &QPushButton::clicked, this, [this] { sbFileClick(); });
    MakeBasePanel(layout);
    MakeCopyPanel(layout);
    sbGSetting = button("sbGSetting", tr("Color"));
    connect(sbGSetting, &QPushButton::clicked, this, [this] { SelectColor(); });
    // Red, lime, yellow, maroon, green, olive, aqua, navy, blue, purple, fuchsia, teal, black, gray, white.
    GridPens = {0x0000FF, 0x00FF00, 0x00FFFF, 0x000080, 0x008000, 0x008080, 0xFFFF00, 0x800000,
                0xFF0000, 0x800080, 0xFF00FF, 0x808000, 0x000000, 0x808080, 0xFFFFFF};
    SetGridStep(gsDefine);
}

TMenu3DForm::~TMenu3DForm() = default;

int TMenu3DForm::GetGroupIndex() const { return FabricForm ? FabricForm->GroupIndex : -1; }
int TMenu3DForm::GetGridIndex() const { return FabricForm ? FabricForm->GridIndex : -1; }

void TMenu3DForm::SetGroupIndex(int group) {
    if (!FabricForm || !Data() || group < 0 || group >= kFabricGroups3D) return;
    FabricForm->GroupIndex = group;
    if (FabricForm->PatternView) FabricForm->PatternView->ShowFabric(Data()->Groups[std::size_t(group)].FabricBitmap);
}

void TMenu3DForm::SetGridIndex(int grid) {
    if (FabricForm) FabricForm->GridIndex = grid;
}

void TMenu3DForm::ViewGrid() {
    TData3D* data = Data();
    const int grid = GetGridIndex();
    if (data && grid >= 0 && grid < data->GridCount) {
        ClearBlock(CurrentGrid < data->GridCount ? &data->Grids[CurrentGrid] : nullptr, GridBlock);
        CurrentGrid = grid;
        InvalidateView();
        UpdateButtons();
    }
    if (FabricForm && FabricForm->PatternView) FabricForm->PatternView->ShowGroupGridNumber();
}

void TMenu3DForm::ShowFabricForm() {
    if (!FabricForm) FabricForm = std::make_unique<TFabric3DForm>(*this, this);
    FabricForm->Refresh();
    FabricForm->show();
}

TData3D* TMenu3DForm::Data() const { return window_ ? window_->Data3D.get() : nullptr; }

void TMenu3DForm::InitForm() {
    LOG_SCOPE("");
    window_ = MainImageForm;
    if (!window_ || !window_->Bitmap()) return;
    if (!window_->Data3D) window_->Data3D = std::make_unique<TData3D>();
    // The mapping works on its own copy of the picture.
    if (!window_->Data3D->BaseImage) window_->CopyDesignInto3DPicture();
    if (!window_->Data3D->Lock()) ShowErrorMessage(ERR_MEMORY);
    if (window_->iMainImage) window_->iMainImage->OnPaintZoom = [this](QObject*, HDC dc) { PaintGrid(dc); };
    GridUndo.Initial();
    CurrentGrid = 0;
    DragState = 0;
    // Grid lines white, normal points yellow, block aqua, fixed maroon, new block fuchsia, selected red, other grids gray.
    ColorIndex = {14, 2, 6, 3, 10, 0, 13};
    ShowFabricForm();
    UpdateButtons();
}

bool TMenu3DForm::ExitForm() {
    if (FabricForm) FabricForm->hide();
    if (TData3D* data = Data()) data->Unlock();
    if (window_ && window_->iMainImage) {
        window_->iMainImage->OnPaintZoom = nullptr;
        window_->iMainImage->Invalidate();
    }
    window_ = nullptr;
    return true;
}

void TMenu3DForm::ResetStep() {
    MeasureState = 0;
    FabricItem = true;
    if (window_) window_->ClearFeedback(true);
}

bool TMenu3DForm::MeasuringModel() const {
    const TData3D* data = Data();
    return FabricItem && data && data->SizeMode > 0 && FabricForm && FabricForm->isVisible() &&
           FabricForm->sbStandard->isChecked();
}

void TMenu3DForm::SetGridStep(TGridStep step) {
    // Entering the Base step starts an empty base.
    if (step == gsBase && GridStep != gsBase) StartBase();
    // A grid step takes the presses back from the model measurement.
    FabricItem = false;
    MeasureState = 0;
    GridStep = step;
    DragState = 0;
    RotateArmed = MoveArmed = false;
    if (step != gsFunction) FunctionStep = 0;
    // The restore list lives while the Modify step does.
    RestoreList.Initial(step == gsModify && Data() && CurrentGrid < Data()->GridCount
                            ? Data()->Grids[CurrentGrid].Columns * Data()->Grids[CurrentGrid].Rows
                            : 0);
    UpdateButtons();
}

void TMenu3DForm::SetModifyStep(TModifyStep step) {
    if (GridStep != gsModify) SetGridStep(gsModify);
    ModifyStep = step;
    DragState = 0;
    RotateArmed = MoveArmed = false;
    UpdateButtons();
}

void TMenu3DForm::UpdateButtons() {
    const TData3D* data = Data();
    const int grids = data ? data->GridCount : 0;
    const TGridData* grid = data && CurrentGrid < grids ? &data->Grids[CurrentGrid] : nullptr;
    sbGDefine->setChecked(GridStep == gsDefine);
    sbGModify->setChecked(GridStep == gsModify);
    sbGFunction->setChecked(GridStep == gsFunction);
    sbGModify->setEnabled(grids > 0);
    sbGFunction->setEnabled(grids > 0 && grids < kMaxGrids3D);
    const bool modify = GridStep == gsModify && grid;
    const std::pair<QPushButton*, TModifyStep> subSteps[] = {
        {sbGMSet, msSet}, {sbGMMove, msMove}, {sbGMFix, msFix}, {sbGMBlockFix, msBlockFix}, {sbGMDeletePoint, msDelete}};
    for (const auto& [b, step] : subSteps) {
        b->setEnabled(modify);
        b->setChecked(modify && !RotateArmed && !MoveArmed && ModifyStep == step);
    }
    sbGMDeleteBlock->setEnabled(modify && GridBlock.Active);
    sbInsert->setEnabled(modify && grid->CellWidth >= 25 && grid->CellHeight >= 25);
    sbRotate->setEnabled(modify && grids < kMaxGrids3D);
    sbRotate->setChecked(RotateArmed || MoveArmed);
    edAngle->setEnabled(RotateArmed || MoveArmed);
    sbFNormal->setChecked(FunctionStep == 1);
    sbFMirror->setChecked(FunctionStep == 2);
    sbFNormal->setEnabled(grids > 0 && grids < kMaxGrids3D);
    sbFMirror->setEnabled(grids > 0 && grids < kMaxGrids3D);
    // Enabled whenever a step can be undone: a snapshot, or the one grid to drop.
    sbGridUndo->setEnabled(GridUndo.CanUndo() || grids == 1);
    const bool copies = data && data->CopyCount > 0;
    for (QPushButton* b : {sbSelection, sbDeleteSelection, sbDeleteAll}) b->setEnabled(copies);
    sbCopyWindow->setEnabled(data && !copies);
    UpdateBasePanel();
}

void TMenu3DForm::InvalidateView() {
    if (window_ && window_->iMainImage) window_->iMainImage->Invalidate();
}

void TMenu3DForm::SaveUndo() {
    if (GridUndo.Save(*Data(), CurrentGrid, GridBlock)) return;
    WRITE_EXCEPTION_LOG(ERR_MEMORY);
    ShowErrorMessage(ERR_MEMORY);
}

bool TMenu3DForm::MouseDown(const TToolMouse& mouse) {
    if (!Data()) return true;
    const QPoint at(mouse.x, mouse.y);
    if (mouse.button == mbRightButton && Data()->CopyCount > 0) {
        // A right press picks the copy the next simulation maps; the home area is copy 0.
        const int k = t3dcpy_choice_number(at);
        if (k != kNoCopy) ChosenCopy = std::max(k, 0);
        return false;
    }
    if (mouse.button != mbLeftButton) return true;
    // While the fabric pattern view shows, a press marks the picture's fitting point.
    if (FabricForm && FabricForm->IsPatternFormVisible()) {
        Set_s_point_LP(at.x(), at.y());
        return false;
    }
    if (CopyStep != 0) {
        CopyPress(at);
        UpdateButtons();
        return false;
    }
    window_->SetModified(true);
    if (MeasuringModel()) {
        // The first press starts the line, the second gives its length.
        if (MeasureState == 0) {
            MeasureStart = at;
            MeasureState = 1;
        } else {
            Data()->ModelLength = ModelLengthBetween(MeasureStart, at);
            MeasureState = 0;
            window_->ClearFeedback(true);
        }
        return false;
    }
    if (GridStep == gsBase)
        t_3d_base_choice(0, at);
    else if (GridStep == gsDefine)
        create_3d_grid(at);
    else if (GridStep == gsFunction)
        t3d_grid_movecopy(at, FunctionStep == 2);
    else if (RotateArmed) {
        RotateArmed = false;
        MoveArmed = true;
    } else if (MoveArmed) {
        MoveArmed = false;
        Set_Moved_Grid(at);
    } else
        t_3d_modify_choice(0, at);
    UpdateButtons();
    return false;
}

bool TMenu3DForm::MouseMove(const TToolMouse& mouse) {
    if (!Data()) return true;
    const QPoint at(mouse.x, mouse.y);
    TData3D* data = Data();
    if (data->SizeMode > 0 && MeasureState > 0) {
        window_->SetFeedbackLines(MeasureStart, at, 1);
        return false;
    }
    if (GridStep == gsBase) {
        t_3d_base_choice(1, at);
        return false;
    }
    if (GridStep != gsModify || CurrentGrid >= data->GridCount) return false;
    if (RotateArmed) {
        RotateAngle = FindAngle(FindCenter(data->Grids[CurrentGrid]), at);
        const double degrees = RotateAngle * 180.0 / 3.141592;
        edAngle->setText(QString::number(int(degrees < 0 ? degrees + 360 : degrees)));
        InvalidateView();
    } else if (MoveArmed) {
        MoveTarget = at;
        InvalidateView();
    } else {
        t_3d_modify_choice(1, at);
    }
    return false;
}

void TMenu3DForm::Set_s_point_LP(int x, int y) {
    if (TData3D* data = Data()) {
        SetFittingPoint(*data, GetGridIndex() >= 0 ? GetGridIndex() : CurrentGrid, QPoint(x, y));
        InvalidateView();
    }
}

void TMenu3DForm::Show_s_point(HDC dc) {
    const TData3D& data = *Data();
    const TViewMapping view = window_->ViewMapping();
    dc->SelectPen(platform::TPen{platform::PS_SOLID, 2, COLORREF(data.FittingPointColor)});
    for (int i = 0; i < data.GridCount; ++i) {
        if (data.FittingCells[std::size_t(i)].x() < 0 || data.FittingCells[std::size_t(i)].y() < 0) continue;
        const QPoint p = view.ToControl(data.FittingPoints[std::size_t(i)]);
        dc->MoveTo(p.x(), p.y() - 5);
        dc->LineTo(p.x(), p.y() + 5);
        dc->MoveTo(p.x() - 5, p.y());
        dc->LineTo(p.x() + 5, p.y());
    }
}

void TMenu3DForm::ChoiceColor(int, std::uint32_t colour) {
    if (FabricForm && FabricForm->isVisible() && FabricForm->sbOneColorPattern->isChecked())
        FabricForm->MakeOneColorPattern(colour);
}

void TMenu3DForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    // X on the image opens the next base line while that button can.
    if (key == 'X' && sbGBNextLine->isEnabled()) {
        BaseButtonClick(sbGBNextLine);
        key = 0;
    }
}

void TMenu3DForm::t_3d_modify_choice(int mode, QPoint at) {
    TData3D& data = *Data();
    if (CurrentGrid >= data.GridCount) return;
    switch (ModifyStep) {
    case msSet:
    case msBlockFix: block_3d_point(mode, at); break;
    case msMove: move_3d_point(mode, at); break;
    case msFix:
        if (mode == 0) fix_3d_point(at);
        break;
    case msDelete:
        if (mode == 0 && delete_3d_point(at)) InvalidateView();
        break;
    }
}

void TMenu3DForm::block_3d_point(int mode, QPoint at) {
    TGridData& grid = Data()->Grids[CurrentGrid];
    const auto hit = PickGridPoint(grid, at);
    if (DragState == 0) {
        if (mode == 0 && hit) {
            BlockAnchor = *hit;
            DragState = 1;
        }
        return;
    }
    if (mode != 0 || !hit) return;
    SaveUndo();
    if (ModifyStep == msSet) {
        ClearBlock(&grid, GridBlock);
        SetBlock(grid, GridBlock, BlockAnchor.x(), BlockAnchor.y(), hit->x(), hit->y());
        ModifyStep = msMove;
    } else {
        FixBlock(grid, GridBlock, BlockAnchor, *hit);
    }
    DragState = 0;
    InvalidateView();
}

void TMenu3DForm::fix_3d_point(QPoint at) {
    TGridData& grid = Data()->Grids[CurrentGrid];
    if (const auto hit = PickGridPoint(grid, at)) {
        FixPoint(grid, GridBlock, hit->x(), hit->y());
        InvalidateView();
    }
}

bool TMenu3DForm::delete_3d_point(QPoint at) {
    TGridData& grid = Data()->Grids[CurrentGrid];
    const auto hit = PickGridPoint(grid, at);
    if (!hit) return false;
    // Only a border node goes: take the snapshot once that is known.
    bool border = false;
    for (const QPoint n : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)}) {
        const QPoint p = *hit + n;
        border = border || p.x() < 0 || p.y() < 0 || p.x() >= grid.Columns || p.y() >= grid.Rows ||
                 grid.At(p.x(), p.y())->State == csAbsent;
    }
    if (!border) return false;
    SaveUndo();
    return DeletePoint(grid, hit->x(), hit->y(), RestoreList);
}

void TMenu3DForm::delete_3d_block() {
    TData3D* data = Data();
    if (!data || CurrentGrid >= data->GridCount || !GridBlock.Active) return;
    SaveUndo();
    DeleteBlock(data->Grids[CurrentGrid], GridBlock, RestoreList);
    InvalidateView();
    UpdateButtons();
}

void TMenu3DForm::t3d_insert_line() {
    TData3D* data = Data();
    if (!data || CurrentGrid >= data->GridCount) return;
    SaveUndo();
    if (!InsertLines(data->Grids[CurrentGrid], GridBlock)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
    }
    InvalidateView();
    UpdateButtons();
}

void TMenu3DForm::sbRotate_Click() {
    if (GridStep != gsModify) SetGridStep(gsModify);
    DragState = 0;
    RotateArmed = true;
    MoveArmed = false;
    UpdateButtons();
}

void TMenu3DForm::edAngle_Enter() {
    TData3D* data = Data();
    if (!data || CurrentGrid >= data->GridCount) return;
    RotateAngle = edAngle->text().toInt() * 3.141592 / 180.0;
    RotateArmed = false;
    MoveArmed = true;
    InvalidateView();
    UpdateButtons();
}

bool TMenu3DForm::AppendGrid(TGridData& grid) {
    TData3D& data = *Data();
    // A 51st grid is refused wherever grids are made.
    if (data.GridCount >= kMaxGrids3D) return false;
    TGroupGrids& group = data.GroupGrids[NewGridGroup];
    if (group.Count >= kMaxGrids3D) return false;
    if (!data.Grids[data.GridCount].Copy(grid, true)) return false;
    group.Grid[group.Count++] = data.GridCount;
    ClearBlock(CurrentGrid < data.GridCount ? &data.Grids[CurrentGrid] : nullptr, GridBlock);
    CurrentGrid = data.GridCount++;
    return true;
}

void TMenu3DForm::Set_Moved_Grid(QPoint target) {
    LOG_SCOPE("");
    TData3D& data = *Data();
    if (CurrentGrid >= data.GridCount || data.GridCount >= kMaxGrids3D) return;
    const int source = CurrentGrid;
    TGridData moved;
    SaveUndo();
    if (!MovedGrid(data.Grids[source], RotateAngle, target, moved) || !AppendGrid(moved)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    if (rbMove->isChecked()) {
        // Moved rather than copied: the source grid goes and the lists follow.
        for (int i = source; i + 1 < data.GridCount; ++i) data.Grids[i].Copy(data.Grids[i + 1], true);
        --data.GridCount;
        for (TGroupGrids& group : data.GroupGrids) {
            int kept = 0;
            for (int k = 0; k < group.Count; ++k)
                if (group.Grid[k] != source) group.Grid[kept++] = group.Grid[k] > source ? group.Grid[k] - 1 : group.Grid[k];
            group.Count = kept;
        }
        CurrentGrid = data.GridCount - 1;
    }
    InvalidateView();
}

void TMenu3DForm::t3d_grid_movecopy(QPoint at, bool mirror) {
    TData3D& data = *Data();
    if (FunctionStep == 0 || CurrentGrid >= data.GridCount || data.GridCount >= kMaxGrids3D) return;
    if (DragState == 0) {
        BoxOrigin = at;
        DragState = 1;
        return;
    }
    DragState = 0;
    const TGridBox box = BoxOfClicks(BoxOrigin, at);
    // Only a box dragged from its top-left corner places a copy.
    if (box.Direction != 0) return;
    const TUnionBitmap* image = window_->Bitmap();
    const QPoint size(image->Width, image->Height);
    const QRect bounds = PresentBounds(data.Grids[CurrentGrid], size);
    SaveUndo();
    TGridData copy;
    if (!PlacedCopy(data.Grids[CurrentGrid], box.Origin, mirror ? box.Size : QPoint(bounds.width(), bounds.height()), mirror, size, copy) ||
        !AppendGrid(copy)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    FunctionStep = 0;
    InvalidateView();
}

QString TMenu3DForm::T3DFileName(const QString& name, int) {
    return name.toLower().endsWith(QLatin1String(".t3d")) ? name : name + QStringLiteral(".t3d");
}

std::uint32_t TMenu3DForm::T3DRead(const QString& folder, const QString& name, int kind, bool native) {
    LOG_SCOPE("");
    if (MainImageForm && MainImageForm->iMainImage) MainImageForm->iMainImage->Deactivate();
    std::uint32_t code = 0;
    const TMainImageForm* opened = TMainImageForm::Create([&](TMainImageForm& w) {
        code = w.InitFormFile(folder, name, kind, 24, native);
        return code;
    });
    if (opened) return 0;
    if (code == 0) {
        code = 0x40000200;  // the window could not be made
        WRITE_EXCEPTION_LOG(code);
    }
    return code;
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
    manager.OnRead = [](bool native, TFMReadParameter file) {
        return T3DRead(file.Path, file.FileName, file.FileKind, native);
    };
    manager.OnFileName = [](const QString& typed, int kind) { return T3DFileName(typed, kind); };
    manager.OnSave = [](const QString& folder, const QString& name, int kind, std::uint8_t compression) {
        return T3DSave(folder, name, kind, compression);
    };
    manager.SetSaveEnabled(true);
    manager.exec();
}

std::function<QString()>& TMenu3DForm::FabricChooser() {
    static std::function<QString()> chooser;
    return chooser;
}

void TMenu3DForm::PaintGrid(HDC dc) {
    TData3D* data = Data();
    if (!dc || !data) return;
    PaintBase(dc);
    Show_s_point(dc);
    const TViewMapping view = window_->ViewMapping();
    for (int i = 0; i < data->GridCount; ++i) {
        const TGridData& grid = data->Grids[i];
        if (!grid.Points || !grid.Points->Data) continue;
        const bool current = i == CurrentGrid;
        auto pen = [&](TGridElement element) {
            dc->SelectPen(platform::TPen{platform::PS_SOLID, 1, COLORREF(ElementColor(element))});
        };
        pen(current ? geGridLine : geOther);
        auto at = [&](int c, int r) { return view.ToControl(QPoint(grid.At(c, r)->X, grid.At(c, r)->Y)); };
        for (int r = 0; r < grid.Rows; ++r)
            for (int c = 0; c < grid.Columns; ++c) {
                if (grid.At(c, r)->State == csAbsent) continue;
                const QPoint p = at(c, r);
                for (const QPoint next : {QPoint(c + 1, r), QPoint(c, r + 1)}) {
                    if (next.x() >= grid.Columns || next.y() >= grid.Rows) continue;
                    if (grid.At(next.x(), next.y())->State == csAbsent) continue;
                    const QPoint q = at(next.x(), next.y());
                    dc->MoveTo(p.x(), p.y());
                    dc->LineTo(q.x(), q.y());
                }
            }
        // The points over the lines, by their state; the point being moved as selected.
        for (int r = 0; r < grid.Rows; ++r)
            for (int c = 0; c < grid.Columns; ++c) {
                const std::int32_t state = grid.At(c, r)->State;
                if (state == csAbsent) continue;
                const bool picked = current && GridStep == gsModify && ModifyStep == msMove && DragState == 1 && Pick == QPoint(c, r);
                pen(!current ? geOther
                    : picked ? geSelect
                    : state == csBlock ? geBlock
                    : state == csFixed ? geFixed
                                       : geNormal);
                const QPoint p = at(c, r);
                dc->Rectangle(p.x() - 2, p.y() - 2, p.x() + 3, p.y() + 3);
            }
    }
    // The outline of the turned (and moved) current grid.
    if ((RotateArmed || MoveArmed) && CurrentGrid < data->GridCount) {
        const TGridData& grid = data->Grids[CurrentGrid];
        const QPoint center = FindCenter(grid);
        const QPoint target = MoveArmed ? MoveTarget : center;
        auto at = [&](int c, int r) {
            const TCoordi p = TransRotateMove(*grid.At(c, r), center, RotateAngle, target);
            return view.ToControl(QPoint(p.X, p.Y));
        };
        dc->SelectPen(platform::TPen{platform::PS_SOLID, 1, COLORREF(0x00FF00)});
        auto line = [&](QPoint a, QPoint b) {
            dc->MoveTo(a.x(), a.y());
            dc->LineTo(b.x(), b.y());
        };
        for (int c = 1; c < grid.Columns; ++c) {
            line(at(c - 1, 0), at(c, 0));
            line(at(c - 1, grid.Rows - 1), at(c, grid.Rows - 1));
        }
        for (int r = 1; r < grid.Rows; ++r) {
            line(at(0, r - 1), at(0, r));
            line(at(grid.Columns - 1, r - 1), at(grid.Columns - 1, r));
        }
    }
}

bool TMenu3DForm::AddFabric(const QString& path) {
    LOG_SCOPE("");
    TData3D* data = Data();
    if (!data || data->FabricList.size() >= std::size_t(kMaxFabrics3D)) return false;
    TUnionBitmap picture;
    if (!LoadPictureFile(picture, path)) return false;
    if (!AddFabricData(*data, FabricFromPicture(picture))) return false;
    SetGroupFabric(*data, NewGridGroup, int(data->FabricList.size()));
    return true;
}

namespace {

// The picture copy as the mapping reads it: HLS rows from the stored ones
// (which may hold red and blue exchanged).
bool SourcePlane(TUnionBitmap& image, TPixelPlane3D& plane) {
    plane.Make(image.Width, image.Height);
    std::vector<std::uint8_t> row(std::size_t(image.Width) * 3);
    for (int y = 0; y < image.Height; ++y) {
        if (!ReadBgrRow3D(image, y, row)) return false;
        RowToHls(row.data(), plane.Row(y), image.Width);
    }
    return true;
}

void MaskPlane(TUnionBitmap* mask, TMaskPlane3D& plane) {
    if (!mask || mask->BitsPerPixel != 1) return;
    plane.Width = mask->Width;
    plane.Height = mask->Height;
    plane.Stride = (mask->Width + 7) / 8;
    plane.Bytes.assign(std::size_t(plane.Stride * plane.Height), 0);
    for (int y = 0; y < mask->Height; ++y)
        if (const std::uint8_t* row = mask->GetScanLine(y))
            std::memcpy(plane.Bytes.data() + y * plane.Stride, row, std::size_t(plane.Stride));
}

// A group's fabric for one run: smoothed by the box average when the effect is on.
TPixelPlane3D FabricPlane(const TSvBitmap& bitmap, int effect) {
    TPixelPlane3D plane;
    plane.Make(bitmap.Width, bitmap.Height);
    for (int y = 0; y < bitmap.Height; ++y)
        std::memcpy(plane.Row(y), bitmap.ScanLine(y), std::size_t(bitmap.Width) * 3);
    if (effect < 2) return plane;
    TPixelPlane3D bgr;
    bgr.Make(bitmap.Width, bitmap.Height);
    for (int y = 0; y < bitmap.Height; ++y) RowFromHls(plane.Row(y), bgr.Row(y), bitmap.Width);
    TPixelPlane3D smooth;
    BoxAverage(bgr, smooth, effect | 1);
    for (int y = 0; y < bitmap.Height; ++y) RowToHls(smooth.Row(y), plane.Row(y), bitmap.Width);
    return plane;
}

} // namespace

bool TMenu3DForm::RunMapping(TUnionBitmap& picture, TUnionBitmap* pictureMask,
                             std::array<TGridData, kMaxGrids3D>& workingGrids, TPixelPlane3D& mapped,
                             TPixelPlane3D& sourceOut, TMaskPlane3D& maskOut) {
    TData3D* data = Data();
    auto source = std::make_shared<TPixelPlane3D>();
    if (!SourcePlane(picture, *source)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    auto mask = std::make_shared<TMaskPlane3D>();
    MaskPlane(pictureMask, *mask);
    const bool effectOn = !(data->Groups[0].Effect & 0x80);
    auto fabricPlanes = std::make_shared<std::array<TPixelPlane3D, kFabricGroups3D>>();
    std::array<const TPixelPlane3D*, kFabricGroups3D> fabrics{};
    for (int g = 0; g < kFabricGroups3D; ++g)
        if (const TSvBitmap* bitmap = data->Groups[g].FabricBitmap; bitmap && data->Groups[g].Fabric > 0) {
            (*fabricPlanes)[g] = FabricPlane(*bitmap, effectOn ? data->Groups[g].Effect & 0x7F : 0);
            fabrics[g] = &(*fabricPlanes)[g];
        }
    auto target = std::make_shared<TPixelPlane3D>(*source);
    // The run works on its own copies of the grids and pictures.
    auto grids = std::make_shared<std::array<TGridData, kMaxGrids3D>>();
    for (int i = 0; i < data->GridCount; ++i)
        if (!(*grids)[i].Copy(workingGrids[i], false)) {
            WRITE_EXCEPTION_LOG(ERR_MEMORY);
            ShowErrorMessage(ERR_MEMORY);
            return false;
        }
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto progress = std::make_shared<std::atomic<int>>(0);
    TMapSettings3D settings;
    settings.UseFittingPoints = data->FittingPointsOn;
    // The full view's display mode chooses the pixels of a cell; the background is compared in the HLS form.
    settings.Display = TMapDisplay3D(FloatingDisplayMode());
    const COLORREF background = window_->BackgroundOf(24);
    const std::uint8_t backgroundBgr[3] = {std::uint8_t(background >> 16), std::uint8_t(background >> 8),
                                           std::uint8_t(background)};
    RowToHls(backgroundBgr, settings.BackgroundHls, 1);
    settings.Progress = [cancel, progress](std::int64_t done, std::int64_t total) {
        progress->store(total > 0 ? int(done * 100 / total) : 100);
        return !cancel->load();
    };
    std::atomic<bool> finished{false};
    TMapResult3D result = TMapResult3D::Done;
    QProgressDialog dialog(tr("Mapping the fabric..."), tr("Cancel"), 0, 100, this);
    dialog.setObjectName("Simulation3DProgress");
    dialog.setMinimumDuration(0);
    dialog.setWindowModality(Qt::ApplicationModal);
    connect(&dialog, &QProgressDialog::canceled, this, [cancel] { cancel->store(true); });
    std::thread worker([&] {
        result = MapFabrics(*data, *grids, fabrics, *source, *mask, *target, settings);
        finished = true;
    });
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [&] {
        dialog.setValue(progress->load());
        if (finished) loop.quit();
    });
    poll.start(10);
    loop.exec();
    worker.join();
    dialog.reset();
    if (result == TMapResult3D::Cancelled) return false;
    if (result != TMapResult3D::Done) {
        WRITE_EXCEPTION_LOG(result == TMapResult3D::NoActiveGroup ? 0x40000601u : ERR_MEMORY);
        ShowErrorMessage(result == TMapResult3D::NoActiveGroup ? 0x40000601u : ERR_MEMORY);
        return false;
    }
    mapped = std::move(*target);
    sourceOut = std::move(*source);
    maskOut = std::move(*mask);
    return true;
}

bool TMenu3DForm::PutMapped(const TPixelPlane3D& mapped, QPoint at, const TPixelPlane3D* blendWith,
                            const TMaskPlane3D* mask) {
    TUnionBitmap* layer = window_->Bitmap();
    // Copies that pass the layer's edges are clipped.
    const TTileRect rect{at.x(), at.y(), std::min(layer->Width, at.x() + mapped.Width),
                         std::min(layer->Height, at.y() + mapped.Height)};
    if (rect.right <= rect.left || rect.bottom <= rect.top) return true;
    if (!window_->UndoSave(UNDO_LAYER, rect)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    const int width = rect.right - rect.left;
    std::vector<std::uint8_t> rows(std::size_t(width) * 3 * std::size_t(rect.bottom - rect.top));
    std::vector<std::uint8_t> picture(blendWith ? std::size_t(width) * 3 : 0);
    const COLORREF background = window_->BackgroundOf(24);
    const std::uint8_t backgroundBgr[3] = {std::uint8_t(background >> 16), std::uint8_t(background >> 8),
                                           std::uint8_t(background)};
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint8_t* row = rows.data() + std::size_t(y - rect.top) * width * 3;
        RowFromHls(mapped.Row(y - at.y()), row, width);
        if (blendWith && mask) {
            RowFromHls(blendWith->Row(y - at.y()), picture.data(), width);
            OverlapBlendRow(picture.data(), row, width, *mask, y - at.y(), backgroundBgr, OverlapLevel());
        }
    }
    if (!layer->WriteRowSegment(rows.data(), width * 3, rect)) {
        if (window_->Undo) window_->Undo->Undo(true);
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    window_->EditDone(false);
    window_->NotifyImageChanged();
    window_->SetModified(true);
    window_->iMainImage->Repaint();
    return true;
}

bool TMenu3DForm::MappingReady() const {
    TData3D* data = Data();
    TUnionBitmap* layer = window_ ? window_->Bitmap() : nullptr;
    if (!data || !data->BaseImage || !layer) return false;
    if (layer->BitsPerPixel != 24 || layer->Width != data->BaseImage->Width || layer->Height != data->BaseImage->Height) {
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    return true;
}

void TMenu3DForm::t_3d_simulation() {
    LOG_SCOPE("");
    if (!MappingReady()) return;
    TData3D* data = Data();
    TPixelPlane3D mapped, picture;
    TMaskPlane3D mask;
    if (!RunMapping(*data->BaseImage, window_->iMainImage->Mask.get(), data->Grids, mapped, picture, mask)) return;
    // Only the whole-picture run is mixed with the picture in the Overlap display.
    const bool overlap = FloatingDisplayMode() == mdOverlap;
    PutMapped(mapped, QPoint(0, 0), overlap ? &picture : nullptr, overlap ? &mask : nullptr);
}

void TMenu3DForm::create_3d_grid(QPoint at) {
    LOG_SCOPE("");
    TData3D& data = *Data();
    // A 51st grid is refused.
    if (data.GridCount >= kMaxGrids3D) return;
    if (DragState == 0) {
        BoxOrigin = at;
        DragState = 1;
        return;
    }
    DragState = 0;
    const TGridBox box = BoxOfClicks(BoxOrigin, at);
    const TUnionBitmap* image = window_->Bitmap();
    const auto layout = BoxGridLayout(box, NewGridSize, QPoint(image->Width, image->Height));
    if (!layout) return;
    SaveUndo();
    TGridData& grid = data.Grids[data.GridCount];
    if (!MakeBoxGrid(grid, box, *layout)) {
        grid.Clear();
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    TGroupGrids& group = data.GroupGrids[NewGridGroup];
    if (group.Count < kMaxGrids3D) group.Grid[group.Count++] = data.GridCount;
    ClearBlock(CurrentGrid < data.GridCount ? &data.Grids[CurrentGrid] : nullptr, GridBlock);
    CurrentGrid = data.GridCount++;
    InvalidateView();
}

void TMenu3DForm::move_3d_point(int mode, QPoint at) {
    TData3D& data = *Data();
    if (CurrentGrid >= data.GridCount) return;
    TGridData& grid = data.Grids[CurrentGrid];
    if (DragState == 0) {
        if (mode != 0) return;
        const auto hit = PickGridPoint(grid, at);
        if (!hit) return;
        SaveUndo();
        Pick = *hit;
        DragState = 1;
        return;
    }
    TCoordi& node = *grid.At(Pick.x(), Pick.y());
    node.X = at.x();
    node.Y = at.y();
    const bool inBlock = InBlockRect(GridBlock, Pick.x(), Pick.y());
    if (mode == 0) {
        DragState = 0;
        // The dropped point of a block stays where it was put.
        if (inBlock) node.State = csFixed;
    }
    if (inBlock) MoveBlock(grid, GridBlock, Pick.x(), Pick.y());
    InvalidateView();
}

void TMenu3DForm::sbGridUndo_Click() {
    LOG_SCOPE("");
    TData3D* data = Data();
    if (!data) return;
    DragState = 0;
    if (data->GridCount < 2) {
        // With one grid, Undo drops it.
        ClearBlock(data->GridCount ? &data->Grids[CurrentGrid] : nullptr, GridBlock);
        data->GridCount = std::max(data->GridCount - 1, 0);
        for (int i = CurrentGrid; i < data->GridCount; ++i) data->Grids[i].Copy(data->Grids[i + 1], true);
        data->Grids[data->GridCount].Clear();
        CurrentGrid = 0;
        GridUndo.Initial();
    } else {
        GridUndo.Read(*data, CurrentGrid, GridBlock);
    }
    InvalidateView();
    UpdateButtons();
}

std::uint32_t TMenu3DForm::SaveTo3DFile(platform::TFile& file, const SelvanFileHeader& header, TSelvanBitmap& tag,
                                        std::uint8_t) {
    LOG_SCOPE("");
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
    window_ = w;
    if (!w->Data3D) w->Data3D = std::make_unique<TData3D>();
    TSvLayerImage& view = *w->iMainImage;
    const std::uint32_t code = [&]() -> std::uint32_t {
        std::uint16_t maskDepth = 0;
        if (!file.ReadU16(maskDepth)) return ERR_FILE_READ;
        if (maskDepth == 0) {
            view.SetMask(nullptr);
        } else {
            if (header.Number > 303) return ERR_NEWER_VERSION;
            auto mask = std::make_unique<TUnionBitmap>();
            if (!mask->Create(picture.Width, picture.Height, 1, nullptr)) return ERR_MEMORY;
            if (header.Number < 300 || !mask->LoadFromHandle(file, 0, nullptr)) return ERR_FILE_READ;
            view.SetMask(std::move(mask));
        }
        w->Data3D->Remove();
        return w->Data3D->LoadFromFile(file, header, picture.Width, picture.Height);
    }();
    if (code) {
        view.SetMask(nullptr);
        if (code != ERR_NEWER_VERSION) WriteExceptionLog(code, __FILE__, "TMenu3DForm::LoadFrom3DFile", __LINE__);
        return code;
    }
    GridUndo.Initial();
    CurrentGrid = 0;
    RebuildCopies();
    UpdateButtons();
    return 0;
}

void TMenu3DForm::RebuildCopies() {
    TData3D& data = *window_->Data3D;
    ChosenCopy = 0;
    if (data.CopyCount <= 0 || !data.BaseImage) return;
    if (!data.CopyAreaSet) {
        data.CopyOrigin = QPoint(0, 0);
        data.CopyAreaSize = QPoint(data.BaseImage->Width, data.BaseImage->Height);
    }
    // A copy that cannot be rebuilt is logged; the sheet's pixels are in the layer.
    data.MakeCopyGrid();
    data.MakeCopyBitmap();
    data.MakeCopyMask(window_->iMainImage->Mask.get());
    seCount->setValue(data.CopyCount - 1);
}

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
