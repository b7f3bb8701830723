#include "mapping3d/N3DMappingForm.h"

#include "colour/ColorRefQt.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"

#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "controls/SvLayerImage.h"
#include "image/window/MainImageForm.h"
#include "image/window/NewCanvasForm.h"
#include "image/window/core/DocumentNames.h"
#include "mapping3d/N3DGridPaint.h"
#include "mapping3d/n3d/core/3CP.h"
#include "mapping3d/n3d/core/N3D.h"
#include "mapping3d/n3d/core/PatternGroup.h"
#include "mapping3d/n3d/core/UndoData.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

TN3DMappingForm* N3DMappingForm = nullptr;
TN3DPatternForm* N3DPatternForm = nullptr;

namespace {

constexpr std::uint16_t kSetFileVersion = 303;
const char* const kSetFilter = "Warpin Textile 3D Data File (*.3d)";

// A file dialog the program's own widgets draw, so it can be answered in tests.
QString AskFileName(QWidget* owner, bool save) {
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(QString::fromLatin1(kSetFilter));
    dialog.setDefaultSuffix(QStringLiteral("3d"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// The tag of a .3d file: the design container's first 19 bytes.
SelvanFileHeader SetFileTag(const TMainImageForm& window, const TN3D& doc) {
    SelvanFileHeader tag;
    tag.Number = kSetFileVersion;
    tag.CanvasType = std::uint8_t(window.CanvasInfor.SizeType);
    tag.Orientation = window.CanvasInfor.Orientation;
    tag.Resolution = window.CanvasInfor.DPI;
    tag.Width = doc.Width;
    tag.Height = doc.Height;
    tag.BitsPerPixel = 24;
    tag.Mode = 2;
    return tag;
}

} // namespace

TN3D* ActiveN3D() { return MainImageForm ? MainImageForm->N3D.get() : nullptr; }

T3CP* SelectedN3DSet() {
    TN3D* doc = ActiveN3D();
    T3CP* set = doc ? doc->SelectedSet() : nullptr;
    return set && set->Active ? set : nullptr;
}

TN3DMappingForm::TN3DMappingForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("N3DMappingForm"), QStringLiteral("New3D"), 0),
      Undo(std::make_unique<undodata>()) {
    N3DMappingForm = this;
    N3DManagers() = this;
    BuildControls();
}

TN3DMappingForm::~TN3DMappingForm() {
    if (N3DManagers() == this)
        N3DManagers() = nullptr;
    ForgetGlobal(N3DMappingForm, this);
}

QString TN3DMappingForm::Text(int index, const char* fallback) const {
    return FormText(StringTable, index, QString::fromUtf8(fallback));
}

void TN3DMappingForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    sbNew = new QPushButton(Text(1, "New"), this);
    sbNew->setObjectName(QStringLiteral("sbNew"));
    sbFile = new QPushButton(Text(2, "File manager"), this);
    sbFile->setObjectName(QStringLiteral("sbFile"));
    buttons->addWidget(sbFile);
    sbSimulation = new QPushButton(Text(3, "Simulation"), this);
    sbSimulation->setObjectName(QStringLiteral("sbSimulation"));
    buttons->addWidget(sbNew);
    buttons->addWidget(sbSimulation);
    layout->addLayout(buttons);
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    TreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    TreeViewPopupMenu = new QMenu(this);
    TreeViewPopupMenu->setObjectName(QStringLiteral("TreeViewPopup"));
    layout->addWidget(TreeView);

    auto* set = new QGridLayout;
    set->addWidget(new QLabel(Text(5, "Name :"), this), 0, 0);
    edName = new QLineEdit(this);
    edName->setObjectName(QStringLiteral("edName"));
    set->addWidget(edName, 0, 1);
    set->addWidget(new QLabel(Text(8, "Grid number"), this), 1, 0);
    lbOrder = new QLabel(QStringLiteral("0"), this);
    lbOrder->setObjectName(QStringLiteral("lbOrder"));
    set->addWidget(lbOrder, 1, 1);
    set->addWidget(new QLabel(Text(29, "Density"), this), 2, 0);
    edDensity = new QSpinBox(this);
    edDensity->setObjectName(QStringLiteral("edDensity"));
    edDensity->setRange(0, 100);
    set->addWidget(edDensity, 2, 1);
    cbSimulation = new QCheckBox(Text(3, "Simulation"), this);
    cbSimulation->setObjectName(QStringLiteral("cbSimulation"));
    set->addWidget(cbSimulation, 3, 0, 1, 2);
    layout->addLayout(set);

    BuildViewControls(layout);
    rgGrid = new QButtonGroup(this);
    auto* pens = new QHBoxLayout;
    const char* const penTexts[] = {"Standard", "Colour fill", "Grid set", "Grid move", "Grid shading"};
    for (int k = 0; k < 5; ++k) {
        auto* item = new QRadioButton(Text(16 + k, penTexts[k]), this);
        item->setObjectName(QStringLiteral("rgGrid%1").arg(k));
        rgGrid->addButton(item, k);
        pens->addWidget(item);
    }
    rgGrid->button(0)->setChecked(true);
    layout->addLayout(pens);

    auto* grid = new QHBoxLayout;
    auto addButton = [&](QPushButton*& button, const char* name, int index, const char* fallback) {
        button = new QPushButton(Text(index, fallback), this);
        button->setObjectName(QString::fromLatin1(name));
        grid->addWidget(button);
    };
    addButton(sbAddGrid, "sbAddGrid", 21, "Add");
    addButton(sbDeleteGrid, "sbDeleteGrid", 22, "Delete");
    addButton(sbHeightReset, "sbHeightReset", 23, "Reset shading");
    addButton(sbGridNormal, "sbGridNormal", 53, "Even spacing");
    addButton(sbGridInvert, "sbGridInvert", 56, "Invert");
    addButton(sbGridCopy, "sbGridCopy", 50, "Copy");
    layout->addLayout(grid);
    grid = new QHBoxLayout;
    addButton(sbFix, "sbFix", 36, "Fit position");
    addButton(sbGridSelect, "sbGridSelect", 52, "Select");
    addButton(sbGridDeselect, "sbGridDeselect", 54, "Deselect");
    addButton(sbGridMove, "sbGridMove", 49, "Move");
    addButton(sbRotate, "sbRotate", 51, "Rotate");
    addButton(sbIUndo, "sbIUndo", 24, "Undo");
    addButton(sbRedo, "sbRedo", 25, "Redo");
    layout->addLayout(grid);

    connect(sbNew, &QPushButton::clicked, this, [this] { sbNewClick(); });
    connect(sbFile, &QPushButton::clicked, this, [this] { sbFileClick(); });
    connect(sbSimulation, &QPushButton::clicked, this, [this] { sbSimulationClick(); });
    connect(TreeView, &QTreeWidget::itemClicked, this, [this] { TreeViewClick(); });
    connect(TreeView, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) { TreeViewPopup(at); });
    connect(rgGrid, &QButtonGroup::idClicked, this, [this] { SetGridPen(); });
    connect(edName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (T3CP* set = SelectedN3DSet()) {
            set->Name = text;
            UpdateTreeView();
        }
    });
    connect(edDensity, &QSpinBox::valueChanged, this, [](int value) {
        if (T3CP* set = SelectedN3DSet()) set->Density = value;
    });
    connect(cbSimulation, &QCheckBox::toggled, this, [](bool on) {
        if (T3CP* set = SelectedN3DSet()) set->Excluded = on ? 0 : 1;
    });
    connect(sbAddGrid, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            set.Grids.push_back(std::make_unique<TData3D2>());
            set.SetCurrentGrid(std::int32_t(set.Grids.size()) - 1);
        });
        rgGrid->button(2)->setChecked(true);
        SetGridPen();
    });
    connect(sbDeleteGrid, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            if (set.Grids.size() < 2) return;
            const int k = std::clamp(set.CurrentGrid, 0, int(set.Grids.size()) - 1);
            set.Grids.erase(set.Grids.begin() + k);
            set.SetCurrentGrid(std::max(0, k - 1));
        });
    });
    connect(sbHeightReset, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            if (TData3D2* g = set.EditedGrid()) g->ResetZ();
        });
    });
    connect(sbGridNormal, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            if (TData3D2* g = set.EditedGrid()) g->Normal();
        });
    });
    connect(sbGridInvert, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            if (TData3D2* g = set.EditedGrid()) g->Invert(1);
        });
    });
    connect(sbGridCopy, &QPushButton::clicked, this, [this] {
        GridCommand([](T3CP& set) {
            const TData3D2* current = set.EditedGrid();
            if (!current) return;
            auto copy = std::make_unique<TData3D2>();
            if (!copy->Copy(*current)) return;
            set.Grids.push_back(std::move(copy));
            set.SetCurrentGrid(std::int32_t(set.Grids.size()) - 1);
        });
    });
    // The marking, moving and rotating pens and the pattern's anchor point.
    const std::pair<QPushButton*, std::pair<std::uint8_t, int>> modeButtons[] = {
        {sbFix, {6, 0}}, {sbGridSelect, {7, 0}}, {sbGridDeselect, {7, 1}}, {sbGridMove, {8, 1}}, {sbRotate, {9, 1}}};
    for (const auto& [button, mode] : modeButtons)
        connect(button, &QPushButton::clicked, this, [this, mode = mode] {
            if (TN3D* doc = ActiveN3D()) doc->SetGridMode(mode.first, mode.second);
            Repaint();
        });
    connect(sbIUndo, &QPushButton::clicked, this, [this] { UndoClick(false); });
    connect(sbRedo, &QPushButton::clicked, this, [this] { UndoClick(true); });
    UpdateAll();
}

void TN3DMappingForm::ShowMapping() {
    show();
    raise();
}

void TN3DMappingForm::closeEvent(QCloseEvent* event) {
    // Closing only hides it; View > N3D Manager loses its check.
    event->ignore();
    hide();
    if (OnMenuRefresh)
        OnMenuRefresh();
}

void TN3DMappingForm::Repaint() {
    if (MainImageForm && MainImageForm->iMainImage) {
        MainImageForm->iMainImage->Invalidate();
        MainImageForm->iMainImage->update();
    }
}

void TN3DMappingForm::UpdateAll() {
    UpdateTreeView();
    UpdateGB();
}

void TN3DMappingForm::UpdateTreeView() {
    TreeView->clear();
    const QString roots[] = {Text(39, "Picture"), Text(40, "Display"), Text(4, "3D piece")};
    QTreeWidgetItem* setRoot = nullptr;
    for (const QString& root : roots) {
        setRoot = new QTreeWidgetItem(TreeView, QStringList{QStringLiteral("[ ") + root + QStringLiteral(" ]")});
    }
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    for (const auto& set : doc->Sets) new QTreeWidgetItem(setRoot, QStringList{set->Name});
    TreeView->expandAll();
    const int selected = doc->GetSelected();
    QTreeWidgetItem* item = selected < 3 ? TreeView->topLevelItem(selected) : setRoot->child(selected - 3);
    if (item) TreeView->setCurrentItem(item);
}

void TN3DMappingForm::UpdateGB() {
    T3CP* set = SelectedN3DSet();
    for (QWidget* w : std::initializer_list<QWidget*>{edName, edDensity, cbSimulation, sbAddGrid, sbHeightReset,
                                                      sbGridNormal, sbGridInvert, sbGridCopy, sbFix, sbGridSelect,
                                                      sbGridDeselect, sbGridMove, sbRotate})
        w->setEnabled(set != nullptr);
    if (!set) {
        edName->clear();
        sbIUndo->setEnabled(false);
        sbRedo->setEnabled(false);
        sbDeleteGrid->setEnabled(false);
        if (N3DPatternForm) {
            N3DPatternForm->UpdateAll();
            N3DPatternForm->hide();
        }
        return;
    }
    const QSignalBlocker names(edName), density(edDensity), simulation(cbSimulation);
    cbTransparent->setChecked(!set->Groups.empty() && set->Groups.front()->UseKeyColor);
    edName->setText(set->Name);
    edDensity->setValue(set->Density);
    cbSimulation->setChecked(!set->Excluded);
    lbOrder->setText(QString::number(set->CurrentGrid));
    sbDeleteGrid->setEnabled(set->Grids.size() != 1);
    sbIUndo->setEnabled(Undo->CanUndo(set));
    sbRedo->setEnabled(Undo->CanRedo(set));
    // The pattern manager shows the selected set's groups.
    if (N3DPatternForm && isVisible()) {
        N3DPatternForm->UpdateAll();
        N3DPatternForm->show();
    }
}

// The tree's absolute position of an item: the roots 0 to 2, the sets from 3.
static int TreePosition(QTreeWidget* tree, QTreeWidgetItem* item) {
    if (!item) return -1;
    if (!item->parent()) return tree->indexOfTopLevelItem(item);
    return TN3D::kFirstSetPosition + item->parent()->indexOfChild(item);
}

void TN3DMappingForm::TreeViewClick() {
    TN3D* doc = ActiveN3D();
    const int position = TreePosition(TreeView, TreeView->currentItem());
    if (!doc || position < 0) return;
    if (rgGrid->checkedId() == 1) rgGrid->button(0)->setChecked(true);
    doc->SetAMI(position);
    // A selected piece shows its grid over the image after every paint.
    SetGridHook(doc->SelectedSet() && cbViewGrid->isChecked());
    SetGridPen();
    UpdateGB();
    Repaint();
}

void TN3DMappingForm::SetGridHook(bool on) {
    TSvLayerImage* image = MainImageForm ? MainImageForm->iMainImage : nullptr;
    if (!image) return;
    if (on)
        image->OnPaint = [image](QObject*) {
            if (MainImageForm && MainImageForm->iMainImage == image && ActiveN3D())
                image->PaintImageEdit([image](QObject*, HDC dc) { PaintN3DGrid(*image, dc, *ActiveN3D()); });
        };
    else
        image->OnPaint = nullptr;
}

void TN3DMappingForm::cbViewGridClick() {
    if (!SelectedN3DSet()) return;
    SetGridHook(cbViewGrid->isChecked());
    Repaint();
}

void TN3DMappingForm::stGridColorMouseDown(bool focus) {
    TN3D* doc = ActiveN3D();
    TPaletteForm* palette = PaletteForm();
    if (!doc || !palette || !palette->DIB256Palette) return;
    const std::uint32_t colour = palette->DIB256Palette->GetFGColor();
    (focus ? doc->FocusColor : doc->GridColor) = colour;
    (focus ? stGridFocusColor : stGridColor)->setStyleSheet(QStringLiteral("background: %1").arg(FromColorRef(colour).name()));
    Repaint();
}

void TN3DMappingForm::BuildViewControls(QVBoxLayout* layout) {
    auto box = [&](QCheckBox*& b, const char* name, const QString& text, bool checked) {
        b = new QCheckBox(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(checked);
        layout->addWidget(b);
    };
    box(cbViewBase, "cbViewBase", tr("Picture"), true);
    box(cbViewDisplay, "cbViewDisplay", tr("Display"), false);
    box(cbVisible, "cbVisible", tr("Colour mask"), true);
    box(cbViewGrid, "cbViewGrid", tr("Grid"), true);
    box(cbTransparent, "cbTransparent", tr("Transparent"), false);
    stGridColor = new QPushButton(tr("Grid colour"), this);
    stGridColor->setObjectName("stGridColor");
    stGridFocusColor = new QPushButton(tr("Focus colour"), this);
    stGridFocusColor->setObjectName("stGridFocusColor");
    spMappingColor = new QPushButton(tr("Mapping colour"), this);
    spMappingColor->setObjectName("spMappingColor");
    layout->addWidget(stGridColor);
    layout->addWidget(stGridFocusColor);
    layout->addWidget(spMappingColor);
    connect(spMappingColor, &QPushButton::clicked, this, [this] {
        T3CP* set = SelectedN3DSet();
        TPaletteForm* palette = PaletteForm();
        if (!set || set->Grids.empty() || !palette || !palette->DIB256Palette) return;
        const std::uint32_t colour = palette->DIB256Palette->GetFGColor();
        set->Grids[std::size_t(std::clamp(set->CurrentGrid, 0, int(set->Grids.size()) - 1))]->MappingColor = colour;
        spMappingColor->setStyleSheet(QStringLiteral("background: %1").arg(FromColorRef(colour).name()));
    });
    // Each box shows or hides its layer; the colour mask only while a set is selected.
    auto layer = [this](int index, bool visible) {
        TN3D* doc = ActiveN3D();
        if (!doc) return;
        doc->Layers().StartLayerVisibleChange(index, visible);
        doc->Layers().EndOfLayerVisibleChange(index, visible);
        Repaint();
    };
    connect(cbViewBase, &QCheckBox::clicked, this, [layer](bool on) { layer(0, on); });
    connect(cbViewDisplay, &QCheckBox::clicked, this, [layer](bool on) { layer(TN3D::kDisplayLayer, on); });
    connect(cbVisible, &QCheckBox::clicked, this, [layer](bool on) { layer(TN3D::kColorMaskLayer, on && SelectedN3DSet()); });
    connect(cbViewGrid, &QCheckBox::clicked, this, [this] { cbViewGridClick(); });
    connect(cbTransparent, &QCheckBox::clicked, this, [](bool on) {
        if (T3CP* set = SelectedN3DSet())
            for (auto& group : set->Groups) group->UseKeyColor = on ? 1 : 0;
    });
    connect(stGridColor, &QPushButton::clicked, this, [this] { stGridColorMouseDown(false); });
    connect(stGridFocusColor, &QPushButton::clicked, this, [this] { stGridColorMouseDown(true); });
}

void TN3DMappingForm::TreeViewPopup(const QPoint& at) {
    TN3D* doc = ActiveN3D();
    const int position = TreePosition(TreeView, TreeView->itemAt(at));
    std::uint8_t kind = 0;
    if (!doc || position < 0 || !doc->SeekType(position, kind)) return;
    if (kind != n3dSetList && kind != n3dSet) return;
    // Built anew on each opening, for the node under the pointer.
    TreeViewPopupMenu->clear();
    TreeViewPopupMenu->addAction(Text(41, "Add"), this, [this] { pmAddClick(); });
    if (kind == n3dSet) {
        TreeViewPopupMenu->addAction(Text(42, "Delete"), this, [this, position] { pmDeleteClick(position); });
        TreeViewPopupMenu->addAction(Text(43, "Save"), this, [this, position] { pmSaveT3CPClick(position); });
    }
    TreeViewPopupMenu->addAction(Text(44, "Load"), this, [this] { pmLoadT3CPClick(); });
    TreeViewPopupMenu->popup(TreeView->viewport()->mapToGlobal(at));
}

void TN3DMappingForm::pmAddClick() {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    doc->AppendSet(std::make_unique<T3CP>());
    UpdateAll();
}

void TN3DMappingForm::pmDeleteClick(int position) {
    TN3D* doc = ActiveN3D();
    std::uint8_t kind = 0;
    T3CP* set = nullptr;
    // The last set of a document stays.
    if (doc && doc->SeekType(position, kind, &set) && kind == n3dSet && doc->Sets.size() > 1) {
        doc->SetAMI(1);
        doc->DeleteSet(position - TN3D::kFirstSetPosition);
        doc->Selected = 1;
    }
    UpdateAll();
    Repaint();
}

void TN3DMappingForm::pmSaveT3CPClick(int position) {
    TN3D* doc = ActiveN3D();
    std::uint8_t kind = 0;
    T3CP* set = nullptr;
    if (!doc || !doc->SeekType(position, kind, &set) || kind != n3dSet) return;
    if (doc->SelectedSet() == set) doc->BringInSelectedSet();
    const QString path = AskFileName(this, true);
    if (path.isEmpty()) return;
    const SelvanFileHeader tag = SetFileTag(*MainImageForm, *doc);
    platform::SaveFileAtomically(path, [&](platform::TFile& file) {
        const auto bytes = tag.ToBytes();
        return file.Write(bytes.data(), bytes.size()) && set->SaveToFile(file, tag);
    });
}

void TN3DMappingForm::pmLoadT3CPClick() {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    const QString path = AskFileName(this, false);
    if (path.isEmpty()) return;
    platform::TFile file(path, platform::TFileMode::Read);
    std::uint8_t bytes[SELVAN_HEADER_SIZE];
    if (!file.IsOpen() || !file.Read(bytes, sizeof bytes)) return;
    const SelvanFileHeader tag = SelvanFileHeader::FromBytes(bytes);
    auto set = std::make_unique<T3CP>();
    // A set read only in part is refused, not appended.
    if (!set->ReadFromFile(file, tag)) {
        ShowErrorMessage(ERR_FILE_READ, platform::mbOKOnly, &path);
        return;
    }
    doc->Sets.push_back(std::move(set));
    doc->Resize(tag.Width, tag.Height, false);
    UpdateAll();
    Repaint();
}

void TN3DMappingForm::sbNewClick() {
    TNewCanvasForm dialog;
    if (dialog.exec() != QDialog::Accepted) return;
    TCanvasInfor canvas = dialog.CanvasInfor;
    TMainImageForm::Create([&](TMainImageForm& w) { return w.InitForm(&canvas, 24, FileKindN3d); });
    UpdateAll();
}

void TN3DMappingForm::sbFileClick() {
    if (!OnOpenFile) return;
    OpeningFile = true;
    OnOpenFile();
    OpeningFile = false;
    UpdateAll();
}

void TN3DMappingForm::sbSimulationClick() {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    doc->Rendering();
    UpdateAll();
    Repaint();
}
