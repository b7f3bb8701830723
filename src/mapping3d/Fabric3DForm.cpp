// The fabric dialog of the 3D grid-mapping tool: the folder's files, the
// eight fabrics, the fabric groups, the size mode and the simulation.
#include "mapping3d/Fabric3DForm.h"

#include "foundation/FolderTreeView.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "files/core/FileListing.h"
#include "foundation/ProgramIcons.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/DesignsFolder.h"
#include "foundation/core/ProgramPaths.h"
#include "image/FileKind.h"
#include "image/PictureLoader.h"
#include "image/SvBitmap.h"
#include "image/TileReduction.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "image/window/core/DesignReader.h"
#include "mapping3d/Menu3DForm.h"
#include "mapping3d/PatternForm.h"
#include "mapping3d/core/FabricList.h"
#include "mapping3d/core/HlsForm.h"
#include "platform/MessagePresenter.h"
#include "foundation/FolderModelWatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// One line of the file filter. Its position in kFilters is also the index in FilterComboBox, which
// InitData and ViewTag use to find the mask and the icon.
struct TFabricFilter {
    const char* text;
    const char* mask;
    const char* icon;  // the file kind's picture in the small and report views
};
// NativeFilter names entries of this table by number: 0 and 1 are *.tex and *.tfc, 12 and 13 are
// *.knt and *.wea. An entry inserted before one of these shifts the numbers, so both places must
// be changed together.
constexpr TFabricFilter kFilters[] = {
    {"Warpin Textile 256 Colors files (*.tex)", "*.tex", "file-tex"},
    {"Warpin Textile Full Color files (*.tfc)", "*.tfc", "file-tfc"},
    {"Microsoft Windows Bitmap (*.bmp)", "*.bmp", "file-bmp"},
    {"Macintosh PICT (*.pct)", "*.pct", "file-pct"},
    {"PC Paintbrush File Format (*.pcx)", "*.pcx", "file-pcx"},
    {"PNG (*.png)", "*.png", "file-png"},
    {"PSD (*.psd)", "*.psd", "file-psd"},
    {"SUN Raster (*.ras)", "*.ras", "file-ras"},
    {"Targa Image File (*.tga)", "*.tga", "file-tga"},
    {"TIFF Uncomp (*.tif)", "*.tif", "file-tif"},
    {"Drawing Interchange File Format (*.dxf)", "*.dxf", "file-dxf"},
    {"JPG Image (*.jpg)", "*.jpg", "file-jpg"},
    {"Warpin Knit Image(*.knt)", "*.knt", "file-knt"},
    {"Warpin Weave Image(*.wea)", "*.wea", "file-wea"},
};
// The design containers: read by our own reader, the rest by the imaging library.
bool NativeFilter(int index) { return index == 0 || index == 1 || index == 12 || index == 13; }

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, bool checkable) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setCheckable(checkable);
    return b;
}

// A picture stretched onto an 80 x 100 thumbnail (the proportions given up, as in the folder view).
QImage Thumbnail(TUnionBitmap& picture, QSize size) {
    QImage image(80, 100, QImage::Format_RGB888);
    image.fill(Qt::white);
    // The rows are read as three bytes per pixel, so other depths are converted first. This
    // changes the caller's picture in place, which suits ViewTag because it drops the picture
    // afterwards. A failed conversion leaves a plain white thumbnail.
    if (picture.BitsPerPixel != 24 && !picture.ChangeBitsPerPixel(24, 2, nullptr, 256)) return image;
    QImage whole(picture.Width, picture.Height, QImage::Format_RGB888);
    std::vector<std::uint8_t> row(std::size_t(picture.Width) * 3);
    for (int y = 0; y < picture.Height; ++y) {
        if (!ReadBgrRow3D(picture, y, row)) break;
        std::uint8_t* out = whole.scanLine(y);
        for (int x = 0; x < picture.Width; ++x) {
            // The row has blue first and Format_RGB888 wants red first, so the outer two bytes
            // change places.
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), ShrinkKeepingCheck(whole, size));
    return image;
}

} // namespace

TFabric3DForm::TFabric3DForm(TMenu3DForm& tool, QWidget* owner) : QDialog(owner), tool_(tool) {
    setObjectName("Fabric3DForm");
    setWindowTitle(QStringLiteral("Select Fabric(s)"));
    setWindowFlag(Qt::Tool);
    // The file side above the groups, each part as wide as its own controls need.
    auto* outer = new QVBoxLayout(this);
    MakeFileSide(*outer);
    MakeGroupPage(*outer);
    // This comes last because SetFolder writes LabelDir, fills lvView and lvReport and enables
    // sbAdd, which have to exist by then.
    SetFolder(DesignsFolder());
}

TFabric3DForm::~TFabric3DForm() = default;

// Null without a main window or when that window has no 3D data, so callers test the result. The
// data belongs to the window; the methods here fetch the pointer anew each time and do not keep
// it.
TData3D* TFabric3DForm::Data() const { return MainImageForm ? MainImageForm->Data3D.get() : nullptr; }

void TFabric3DForm::MakeFileSide(QVBoxLayout& outer) {
    FilterComboBox = new QComboBox(this);
    FilterComboBox->setObjectName("FilterComboBox");
    // Filled before currentIndexChanged is connected further down. The first item added becomes
    // current by itself, and SetFolder would then run while LabelDir is not yet made.
    for (const TFabricFilter& f : kFilters) FilterComboBox->addItem(tr(f.text));
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    WatchFoldersWhileShown(*folders_, *this);
    folders_->setRootPath(QDir::rootPath());
    DirListBox = new QTreeView(this);
    DirListBox->setObjectName("DirListBox");
    DirListBox->setModel(folders_);
    // The model also offers size, type and date columns; only the name in column 0 is kept for the
    // tree.
    for (int c = 1; c < folders_->columnCount(); ++c) DirListBox->hideColumn(c);
    // The folder's path, typed or chosen in the tree: Enter goes to a typed folder.
    LabelDir = new QLineEdit(this);
    LabelDir->setObjectName("LabelDir");
    LabelDir->installEventFilter(this);
    sbLarge = ToolButton(this, "sbLarge", tr("Large Image"), true);
    sbSmall = ToolButton(this, "sbSmall", tr("Small Image"), true);
    sbReport = ToolButton(this, "sbReport", tr("Report"), true);
    auto* styles = new QButtonGroup(this);
    // A button group is exclusive by default, so one style is checked at a time and sbReportClick
    // can work out the view from sbLarge and sbReport alone.
    for (QToolButton* b : {sbLarge, sbSmall, sbReport}) styles->addButton(b);
    sbLarge->setChecked(true);
    lvView = new QListWidget(this);
    lvView->setObjectName("lvView");
    lvView->setViewMode(QListView::IconMode);
    lvView->setIconSize(QSize(80, 100));
    // The report style of the file view: name, size and date in columns.
    lvReport = new QTreeWidget(this);
    lvReport->setObjectName("lvReport");
    lvReport->setRootIsDecorated(false);
    lvReport->setHeaderLabels({tr("Name"), tr("Size"), tr("Date")});
    const int widths[] = {100, 50, 120};
    for (int c = 0; c < 3; ++c) lvReport->setColumnWidth(c, widths[c]);
    lvReport->hide();
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("ProgressBar");
    sbAdd = ToolButton(this, "sbAdd", tr("Add"), true);
    sbReplace = ToolButton(this, "sbReplace", tr("Replace"), true);
    sbDelete = ToolButton(this, "sbDelete", tr("Delete"), true);
    auto* modes = new QButtonGroup(this);
    // Add, Replace and Delete exclude each other too, so MayStore and lvSelectDblClick never find
    // two modes checked at once.
    for (QToolButton* b : {sbAdd, sbReplace, sbDelete}) modes->addButton(b);
    sbAdd->setChecked(true);
    // There is nothing to replace or delete yet; Refresh enables both buttons once the data holds
    // a fabric.
    sbReplace->setEnabled(false);
    sbDelete->setEnabled(false);
    sbOneColorPattern = ToolButton(this, "sbOneColorPattern", tr("One colour"), true);
    lvSelect = new QListWidget(this);
    lvSelect->setObjectName("lvSelect");
    lvSelect->setViewMode(QListView::IconMode);
    lvSelect->setIconSize(QSize(80, 100));
    LayOutFileSide(outer);
    connect(sbDelete, &QToolButton::clicked, this, [this] { sbOneColorPattern->setChecked(false); });
    // The folder stays the same, but its files are read again with the new mask.
    connect(FilterComboBox, &QComboBox::currentIndexChanged, this, [this] { SetFolder(LabelDir->text()); });
    connect(DirListBox, &QTreeView::clicked, this, [this](const QModelIndex& index) { SetFolder(folders_->filePath(index)); });
    connect(styles, &QButtonGroup::buttonClicked, this, [this] { sbReportClick(); });
    connect(lvView, &QListWidget::itemDoubleClicked, this, [this] { lvViewDblClick(); });
    // Add with a picture clicked in the view adds it, as its double click does.
    connect(sbAdd, &QToolButton::clicked, this, [this] {
        // An item can be current without being selected, so both are asked before a fabric is
        // added.
        if (QListWidgetItem* file = lvView->currentItem(); file && file->isSelected()) lvViewDblClick();
    });
    // A row of the report is the same file as the item of the other styles.
    connect(lvReport, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row) {
        // ViewTag adds one item and one row for each file it keeps, so equal row numbers mean the
        // same file. Sorting one of the views alone would break this, and with it the lookup in
        // FileList.
        lvView->setCurrentRow(lvReport->indexOfTopLevelItem(row));
        lvViewDblClick();
    });
    // In Replace mode a click marks the target that MayStore asks for. In the other modes it takes
    // the mark away, so a target never carries over from an earlier Replace.
    connect(lvSelect, &QListWidget::itemClicked, this, [this] { ReplaceTargetChosen = sbReplace->isChecked(); });
    connect(lvSelect, &QListWidget::itemDoubleClicked, this, [this] { lvSelectDblClick(); });
    // Mouse presses in a list go to its viewport and not to the list itself, so the right button
    // handled in eventFilter has to be caught there.
    lvSelect->viewport()->installEventFilter(this);
}

// Rows of their own: the folder tree beside the file view, the mode buttons
// under them, the chosen fabrics across the whole width. The views give up
// height first when the screen is short.
void TFabric3DForm::LayOutFileSide(QVBoxLayout& outer) {
    // The folder's path on a row of its own, as wide as the window.
    outer.addWidget(LabelDir);
    auto* views = new QHBoxLayout;
    // The filter over the folder tree, the view styles over the files.
    auto* tree = new QVBoxLayout;
    tree->addWidget(FilterComboBox);
    tree->addWidget(DirListBox, 1);
    views->addLayout(tree, 1);
    auto* files = new QVBoxLayout;
    auto* styleRow = new QHBoxLayout;
    for (QToolButton* b : {sbLarge, sbSmall, sbReport}) styleRow->addWidget(b);
    styleRow->addStretch();
    files->addLayout(styleRow);
    files->addWidget(lvView, 1);
    // Both views have the same place in the layout; sbReportClick shows one and hides the other.
    files->addWidget(lvReport, 1);
    files->addWidget(ProgressBar);
    views->addLayout(files, 1);
    // The folders and files take the room the window has before the chosen fabrics.
    outer.addLayout(views, 2);
    auto* modeRow = new QHBoxLayout;
    for (QToolButton* b : {sbAdd, sbReplace, sbDelete, sbOneColorPattern}) modeRow->addWidget(b);
    modeRow->addStretch();
    outer.addLayout(modeRow);
    outer.addWidget(lvSelect, 1);
}

void TFabric3DForm::MakeGroupPage(QVBoxLayout& outer) {
    // The groups as a table of their own, its rows close together.
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2);
    outer.addLayout(grid);
    const int top = 0;
    const QString heads[] = {tr("GROUP"), tr("FABRIC"), tr("RATIO(%)"), tr("SHADOW"), tr("Effect")};
    // Grid columns of the five headings. Column 3 is missing because the ratio's heading spans 2
    // and 3, and column 6 holds the pattern sizes without a heading.
    const int columns[] = {0, 1, 2, 4, 5};
    for (int c = 0; c < 5; ++c) {
        auto* head = new QLabel(heads[c], this);
        // The ratio's heading stands over its two columns, the ratio across and the ratio down.
        const bool ratio = columns[c] == 2;
        grid->addWidget(head, top, columns[c], 1, ratio ? 2 : 1, ratio ? Qt::AlignHCenter : Qt::Alignment());
    }
    for (int g = 0; g < 8; ++g) {
        const int row = top + 1 + g;
        grid->addWidget(new QLabel(tr("%1 Group").arg(g + 1), this), row, 0);
        // Makes one number edit of the row. Range and value are set before valueChanged is
        // connected, so building the row does not call StoreGroup while later edits are still
        // missing. The connected lambda takes g by value because it outlives the loop.
        auto spin = [&](std::array<QSpinBox*, 8>& edits, const char* name, int from, int to, int value, int column) {
            auto* edit = new QSpinBox(this);
            edit->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(g + 1));
            edit->setRange(from, to);
            edit->setValue(value);
            grid->addWidget(edit, row, column);
            edits[std::size_t(g)] = edit;
            connect(edit, &QSpinBox::valueChanged, this, [this, g] { StoreGroup(g); });
        };
        cbFabric[std::size_t(g)] = new QComboBox(this);
        cbFabric[std::size_t(g)]->setObjectName(QStringLiteral("cbFabric%1").arg(g + 1));
        grid->addWidget(cbFabric[std::size_t(g)], row, 1);
        connect(cbFabric[std::size_t(g)], &QComboBox::currentIndexChanged, this, [this, g] { StoreGroup(g); });
        spin(eRatioX, "eRatioX", 1, 1000, 100, 2);
        spin(eRatioY, "eRatioY", 1, 1000, 100, 3);
        // The shadow is edited in percent and kept as a fraction: 80 here is stored by StoreGroup
        // as 0.8.
        spin(eSmRatio, "eSmRatio", 0, 999, 80, 4);
        spin(seAve, "seAve", 3, 11, 3, 5);
        auto* size = new QDoubleSpinBox(this);
        size->setObjectName(QStringLiteral("PatternEdit%1").arg(g + 1));
        size->setRange(0, 100000);
        size->setDecimals(2);
        grid->addWidget(size, row, 6);
        PatternEdit[std::size_t(g)] = size;
        connect(size, &QDoubleSpinBox::valueChanged, this, [this, g] { StoreSizes(g); });
    }
    lbGroupCount = new QLabel(this);
    lbGroupCount->setObjectName("lbGroupCount");
    cbEffect = new QCheckBox(tr("Effect"), this);
    cbEffect->setObjectName("cbEffect");
    cbPoint = new QCheckBox(tr("Fitting Point"), this);
    cbPoint->setObjectName("cbPoint");
    cbSize = new QComboBox(this);
    cbSize->setObjectName("cbSize");
    // The order is the meaning of SizeMode: 0 for the ratio, 1 for a size per group, 2 for the
    // model size. cbSizeChange and sbSimulationClick compare with these numbers.
    cbSize->addItems({tr("Ratio"), tr("Each Size"), tr("Model Size")});
    ImageEdit = new QDoubleSpinBox(this);
    ImageEdit->setObjectName("ImageEdit");
    ImageEdit->setRange(0, 100000);
    ImageEdit->setDecimals(2);
    sbStandard = ToolButton(this, "sbStandard", tr("Standard"), true);
    sbSelect = ToolButton(this, "sbSelect", tr("Select"), true);
    sbStandard->setChecked(true);
    sbSimulation = ToolButton(this, "sbSimulation", tr("Simulation"), false);
    auto* commands = new QGridLayout;
    outer.addLayout(commands);
    commands->addWidget(lbGroupCount, 0, 0);
    commands->addWidget(cbEffect, 0, 1);
    commands->addWidget(cbPoint, 0, 2);
    commands->addWidget(cbSize, 0, 3);
    commands->addWidget(ImageEdit, 0, 4);
    commands->addWidget(sbStandard, 1, 0);
    commands->addWidget(sbSelect, 1, 1);
    commands->addWidget(sbSimulation, 1, 2);
    // Group 0 is passed because the switch for the effect of all groups is kept in a bit of its
    // Effect value.
    connect(cbEffect, &QCheckBox::toggled, this, [this] { StoreGroup(0); });
    connect(cbPoint, &QCheckBox::toggled, this, [this](bool on) {
        // SetGroup also sets this box while it copies the data into the controls; without the test
        // on filling_ that would already open or hide the pattern view.
        if (filling_ || !Data()) return;
        Data()->FittingPointsOn = on;
        if (on)
            SetFittingPoint();
        else
            HidePatternForm();
    });
    // Connected after addItems, so the automatic choice of the first mode does not run
    // cbSizeChange during construction.
    connect(cbSize, &QComboBox::currentIndexChanged, this, [this] { cbSizeChange(); });
    // -1 stands for the model's size, 0 to 7 for the size of a group.
    connect(ImageEdit, &QDoubleSpinBox::valueChanged, this, [this] { StoreSizes(-1); });
    connect(sbSimulation, &QToolButton::clicked, this, [this] { sbSimulationClick(); });
    MakeTiePanel(*grid, *commands, outer);
}

// Every change of folder, filter or view style ends up here. InitData collects the names, ViewTag
// loads the pictures and drops the names it cannot read, and only then can ApplyAddRule judge
// whether a file is left to add.
void TFabric3DForm::SetFolder(const QString& folder) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    LabelDir->setText(folder);
    // A path longer than the field shows from its start; the rest scrolls.
    LabelDir->setCursorPosition(0);
    // A path the model does not know leaves the tree where it was; the file list is still built
    // from it.
    if (folders_->index(folder).isValid()) ShowFolderInTree(*DirListBox, *folders_, folder);
    InitData();
    if (!FileList.isEmpty()) ViewTag();
    ApplyAddRule();
    QGuiApplication::restoreOverrideCursor();
}

void TFabric3DForm::sbReportClick() {
    const bool report = sbReport->isChecked();
    lvView->setViewMode(sbLarge->isChecked() ? QListView::IconMode : QListView::ListMode);
    lvView->setIconSize(sbLarge->isChecked() ? QSize(80, 100) : QSize(16, 16));
    lvView->setVisible(!report);
    lvReport->setVisible(report);
    // The items are built anew because their icon depends on the style: a thumbnail of the picture
    // in the large view, the file kind's icon in the others.
    SetFolder(LabelDir->text());
}

// Both views and FileList are emptied together so that row numbers and list positions stay equal.
// The replace target is dropped as well and has to be clicked again after a change of folder.
void TFabric3DForm::InitData() {
    lvView->clear();
    lvReport->clear();
    ReplaceTargetChosen = false;
    FileList.clear();
    const QString folder = LabelDir->text();
    // An empty path would make QDir list the program's current directory.
    if (folder.isEmpty()) return;
    // A combo box without a choice has index -1, which is read as the first filter.
    const QString mask = QLatin1String(kFilters[std::max(FilterComboBox->currentIndex(), 0)].mask);
    // Plain files only, the mask's extension compared without regard to case.
    for (const QFileInfo& info : QDir(folder).entryInfoList({mask}, QDir::Files | QDir::NoDotAndDotDot, QDir::Name))
        if (!info.isHidden()) FileList.append(info.fileName());
}

// Returns 0 or an error code. The chosen filter, not the file's content, decides which reader is
// used; LoadPictureFile only reports success or failure, so its failure gets a fixed code here.
std::uint32_t TFabric3DForm::LoadFabricPicture(const QString& path, TUnionBitmap& picture) const {
    if (!NativeFilter(FilterComboBox->currentIndex())) return LoadPictureFile(picture, path) ? 0 : 0x40000104u;
    // The design's own palette is not touched: the container's palette goes to a scratch one.
    TPalette palette;
    TDesignTarget target;
    target.bitmap = &picture;
    target.palette = &palette;
    TDesignRead read;
    return ReadDesignFile(path, GetFileKind(QLatin1Char('.') + QFileInfo(path).suffix()), target, read);
}

// Loads every listed file in full, even for the styles that show only an icon, because loading is
// also the test that decides whether a file stays in the list.
void TFabric3DForm::ViewTag() {
    const QString folder = LabelDir->text();
    const int filter = FilterComboBox->currentIndex();
    // The counter moves on only when a file is kept, since removeAt brings the next name to the
    // same position. With three files and an unreadable second one, the third is loaded at i = 1.
    for (int i = 0; i < FileList.size();) {
        const QFileInfo info(QDir(folder).filePath(FileList[i]));
        TUnionBitmap picture;
        // A file that cannot be read is dropped from the view without a message.
        if (LoadFabricPicture(info.filePath(), picture) != 0) {
            FileList.removeAt(i);
            continue;
        }
        // The large view shows the file's own picture, the small and report views its kind.
        const QIcon kind = ProgramIcon(QLatin1String(kFilters[std::max(filter, 0)].icon));
        auto* item = new QListWidgetItem(FileList[i], lvView);
        item->setIcon(sbLarge->isChecked() ? QIcon(QPixmap::fromImage(Thumbnail(picture, QSize(80, 100)))) : kind);
        // The size and date texts are kept on the item and read back just below for the report
        // row, so both views show the same words.
        item->setData(Qt::UserRole, FabricFileSizeText(info.size()));
        item->setData(Qt::UserRole + 1, FileDateText(info.lastModified().toLocalTime()));
        auto* row = new QTreeWidgetItem(lvReport, {FileList[i], item->data(Qt::UserRole).toString(),
                                                   item->data(Qt::UserRole + 1).toString()});
        row->setIcon(0, kind);
        ++i;
        // As i has already been raised it counts the files kept so far: 2 of 8 shows 25.
        ProgressBar->setValue(i * 100 / std::max<int>(int(FileList.size()), 1));
    }
    ProgressBar->setValue(0);
}

// Depends on both the file list and the number of fabrics, so SetFolder and Refresh each call it
// after changing their part.
void TFabric3DForm::ApplyAddRule() {
    const TData3D* data = Data();
    sbAdd->setEnabled(!FileList.isEmpty() && data && data->FabricList.size() < std::size_t(kMaxFabrics3D));
}

// Tells whether a picture may be stored now. Add needs a free place below kMaxFabrics3D. Replace
// needs a target clicked beforehand but works with a full list too, as the count does not grow. In
// Delete mode the answer is no.
bool TFabric3DForm::MayStore() const {
    const TData3D* data = Data();
    const bool replacing = sbReplace->isChecked() && ReplaceTargetChosen;
    if (!data || !(sbAdd->isChecked() || replacing)) return false;
    return data->FabricList.size() < std::size_t(kMaxFabrics3D) || replacing;
}

// The common end of lvViewDblClick and MakeOneColorPattern, which hands the fabric over. The
// caller must have asked MayStore first, because Data() is used here without a test, and a null
// fabric must come with a code other than 0.
void TFabric3DForm::Store(std::unique_ptr<TFabricData> fabric, std::uint32_t code) {
    TData3D& data = *Data();
    ProgressBar->setValue(60);
    if (!code) {
        // Replace puts the fabric at the current row of lvSelect, whose rows follow the order of
        // FabricList. If either function refuses, the refusal is reported as ERR_MEMORY.
        const bool stored = sbReplace->isChecked() ? ReplaceFabricData(data, lvSelect->currentRow(), std::move(fabric))
                                                   : AddFabricData(data, std::move(fabric));
        if (!stored) code = ERR_MEMORY;
    }
    ProgressBar->setValue(0);
    if (code) {
        WRITE_EXCEPTION_LOG(code);
        ShowErrorMessage(code);
        return;
    }
    MainImageForm->SetModified(true);
    // Comes after a successful store only; on an error the lists on screen still match the
    // unchanged data.
    Refresh();
}

void TFabric3DForm::lvViewDblClick() {
    LOG_SCOPE("");
    QListWidgetItem* file = lvView->currentItem();
    if (!file || !MayStore()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The name is taken from FileList by row, which works because ViewTag removes unreadable files
    // from that list as it fills the view.
    const QString path = QDir(LabelDir->text()).filePath(FileList.value(lvView->row(file)));
    TUnionBitmap picture;
    const std::uint32_t code = LoadFabricPicture(path, picture);
    ProgressBar->setValue(30);
    auto fabric = code ? nullptr : FabricFromPicture(picture);
    // The wait cursor is taken back before Store, which may open an error message.
    QGuiApplication::restoreOverrideCursor();
    // The code first: the order in which arguments are made is the compiler's.
    const std::uint32_t result = code ? code : (fabric ? 0 : ERR_MEMORY);
    Store(std::move(fabric), result);
}

void TFabric3DForm::MakeOneColorPattern(std::uint32_t colour) {
    LOG_SCOPE("");
    if (!MayStore()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The colour has red in its lowest byte and blue in bits 16 to 23: 0x0000FF is red and gives
    // the bytes 0, 0, 255.
    const std::uint8_t bgr[3] = {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)};
    auto fabric = OneColourFabric(1248, 1760, bgr);
    QGuiApplication::restoreOverrideCursor();
    // Worked out before std::move empties the pointer; inside the call to Store the test could
    // come too late and see null.
    const std::uint32_t code = fabric ? 0 : ERR_MEMORY;
    Store(std::move(fabric), code);
}

// What a double click does depends on the mode: Delete removes the fabric, Replace only marks it
// as the target, and Add leaves everything as it is.
void TFabric3DForm::lvSelectDblClick() {
    TData3D* data = Data();
    if (!sbDelete->isChecked()) {
        if (sbReplace->isChecked()) ReplaceTargetChosen = true;
        return;
    }
    const int position = lvSelect->currentRow();
    if (!data || position < 0) return;
    DeleteFabricData(*data, position);
    if (data->FabricList.empty()) sbAdd->setChecked(true);
    // The fabrics behind the deleted one move up a place, so an earlier target could now mean
    // another fabric.
    ReplaceTargetChosen = false;
    MainImageForm->SetModified(true);
    Refresh();
}

// The position must lie within FabricList and the data must exist. Refresh calls this for 0, 1, 2
// and so on after clearing the list, which makes each row of lvSelect equal to the fabric's
// position.
void TFabric3DForm::AddThumbnail(int position) {
    const TFabricData& fabric = *Data()->FabricList[std::size_t(position)];
    QImage image(80, 100, QImage::Format_RGB888);
    image.fill(Qt::white);
    QImage whole(fabric.Width, fabric.Height, QImage::Format_RGB888);
    std::vector<std::uint8_t> bgr(std::size_t(fabric.Width) * 3);
    for (int y = 0; y < fabric.Height; ++y) {
        // Fabrics keep their pixels as HLS, so a row is turned back into blue-green-red first and
        // then written red first, as QImage wants it.
        RowFromHls(fabric.Bitmap->ScanLine(y), bgr.data(), fabric.Width);
        std::uint8_t* out = whole.scanLine(y);
        for (int x = 0; x < fabric.Width; ++x) {
            out[3 * x] = bgr[3 * x + 2];
            out[3 * x + 1] = bgr[3 * x + 1];
            out[3 * x + 2] = bgr[3 * x];
        }
    }
    QPainter painter(&image);
    painter.drawImage(QPoint(0, 0), ShrinkKeepingCheck(whole, FabricThumbnailSize(fabric.Width, fabric.Height)));
    // The letter comes from the position: 0 is A and 7 is H. It is only a first text, as
    // Show_FabricSize sets the full caption later.
    auto* item = new QListWidgetItem(QString(QChar('A' + position)), lvSelect);
    item->setIcon(QIcon(QPixmap::fromImage(image)));
}

// Brings the whole dialog in line with the data after fabrics were added, replaced, deleted or
// read. Without data the list is emptied and the other controls stay as they were.
void TFabric3DForm::Refresh() {
    TData3D* data = Data();
    lvSelect->clear();
    if (!data) return;
    for (int n = 0; n < int(data->FabricList.size()); ++n) AddThumbnail(n);
    const bool fabrics = !data->FabricList.empty();
    sbReplace->setEnabled(fabrics);
    sbDelete->setEnabled(fabrics);
    // A simulation needs both a grid to map onto and a fabric to map. Fitting points need a grid
    // and no copies, and Select makes sense only when there is a copy to choose.
    sbSimulation->setEnabled(data->GridCount > 0 && fabrics);
    cbPoint->setEnabled(data->GridCount > 0 && data->CopyCount == 0);
    sbSelect->setEnabled(data->CopyCount > 0);
    // Replace and Delete have just been disabled, so neither may stay the checked mode when the
    // list is empty.
    if (!fabrics && !sbAdd->isChecked()) sbAdd->setChecked(true);
    ApplyAddRule();
    SetGroup();
    Show_FabricSize();
}

// For data that has just taken the place of other data. A target chosen earlier would point into
// the old list, so it is dropped and the mode goes back to Add before the lists are rebuilt.
void TFabric3DForm::ShowReadData() {
    ReplaceTargetChosen = false;
    sbAdd->setChecked(true);
    Refresh();
}

// Changes only the texts, so a new unit or resolution can be shown without drawing the thumbnails
// again.
void TFabric3DForm::Show_FabricSize() {
    const TData3D* data = Data();
    if (!data || !MainImageForm) return;
    // Held within both counts, so that neither the list nor the data is read past its end if they
    // differ in length.
    for (int n = 0; n < lvSelect->count() && n < int(data->FabricList.size()); ++n) {
        const TFabricData& fabric = *data->FabricList[std::size_t(n)];
        lvSelect->item(n)->setText(
            FabricCaption(n, fabric.Width, fabric.Height, MainImageForm->Unit, MainImageForm->CanvasInfor.DPI));
    }
}

// Copies the data into the controls, the opposite way of StoreGroup and StoreSizes.
void TFabric3DForm::SetGroup() {
    const TData3D* data = Data();
    if (!data) return;
    // Setting a value below fires the same signals as typing it. While filling_ is true the
    // handlers store nothing; otherwise a half filled row would be written back over the data.
    filling_ = true;
    int withGrids = 0;
    for (int g = 0; g < 8; ++g) {
        const TFabricGroup& group = data->Groups[std::size_t(g)];
        QComboBox* box = cbFabric[std::size_t(g)];
        box->clear();
        box->addItem(tr("None"));
        for (int n = 0; n < int(data->FabricList.size()); ++n) box->addItem(QString(QChar('A' + n)));
        // Item 0 is None and the letters follow, so Fabric is 0 for none, 1 for A and 2 for B.
        box->setCurrentIndex(group.Fabric);
        eRatioX[std::size_t(g)]->setValue(group.RatioX);
        eRatioY[std::size_t(g)]->setValue(group.RatioY);
        // The half rounds to the nearest percent. 0.29 * 100 comes out just below 29 in floating
        // point and would otherwise be cut to 28, changing the value at the next store.
        eSmRatio[std::size_t(g)]->setValue(int(group.Shadow * 100 + 0.5));
        // The low seven bits are the number, the top bit is a switch and is masked out: 0x85 shows
        // 5.
        seAve[std::size_t(g)]->setValue(group.Effect & 0x7F);
        PatternEdit[std::size_t(g)]->setValue(
            SizeInUnit(data->PatternSize[std::size_t(g)], MainImageForm->Unit, MainImageForm->CanvasInfor.DPI));
        if (data->GroupGrids[std::size_t(g)].Count > 0) ++withGrids;
    }
    lbGroupCount->setText(QString::number(withGrids));
    // A set bit 0x80 means the effect is off. It is read from group 0 alone and governs the edits
    // of all eight groups.
    const bool effectOn = !(data->Groups[0].Effect & 0x80);
    cbEffect->setChecked(effectOn);
    for (QSpinBox* edit : seAve) edit->setEnabled(effectOn);
    cbPoint->setChecked(data->FittingPointsOn);
    cbSize->setCurrentIndex(data->SizeMode);
    ImageEdit->setValue(SizeInUnit(data->ModelSize, MainImageForm->Unit, MainImageForm->CanvasInfor.DPI));
    filling_ = false;
}

// Stores a group's whole row whichever of its controls changed, except for the pattern size, which
// goes through StoreSizes.
void TFabric3DForm::StoreGroup(int g) {
    TData3D* data = Data();
    if (filling_ || !data) return;
    SetGroupFabric(*data, g, cbFabric[std::size_t(g)]->currentIndex());
    TFabricGroup& group = data->Groups[std::size_t(g)];
    group.RatioX = eRatioX[std::size_t(g)]->value();
    group.RatioY = eRatioY[std::size_t(g)]->value();
    group.Shadow = eSmRatio[std::size_t(g)]->value() / 100.0;
    const bool effectOn = cbEffect->isChecked();
    // The switch is put only into group 0: with the effect off, a value of 5 is stored as 0x85
    // there and as 5 in any other group.
    group.Effect = std::uint8_t(seAve[std::size_t(g)]->value() | (g == 0 && !effectOn ? 0x80 : 0));
    // When another group is stored, group 0 still gets the current switch, with its own number in
    // the low bits kept.
    if (g != 0) data->Groups[0].Effect = std::uint8_t((data->Groups[0].Effect & 0x7F) | (effectOn ? 0 : 0x80));
    for (QSpinBox* edit : seAve) edit->setEnabled(effectOn);
    MainImageForm->SetModified(true);
}

void TFabric3DForm::StoreSizes(int g) {
    TData3D* data = Data();
    if (filling_ || !data) return;
    // Sizes are kept in pixels of the design and typed in the window's unit.
    const int unit = MainImageForm->Unit, dpi = MainImageForm->CanvasInfor.DPI;
    // A negative g means ImageEdit, the size of the model, which no group takes over.
    if (g < 0) {
        data->ModelSize = SizeFromUnit(ImageEdit->value(), unit, dpi);
        return;
    }
    const int size = SizeFromUnit(PatternEdit[std::size_t(g)]->value(), unit, dpi);
    data->PatternSize[std::size_t(g)] = size;
    // The first size entered fills every group still without one.
    for (std::int32_t& other : data->PatternSize)
        if (other == 0) other = size;
    // Shows the sizes just filled into other groups, and the typed size as it reads after
    // conversion to whole pixels and back.
    SetGroup();
}

void TFabric3DForm::cbSizeChange() {
    const int mode = cbSize->currentIndex();
    // Sizes per group count in mode 1 only. The model's size is needed in modes 1 and 2, so its
    // edit is locked just for the ratio.
    for (QDoubleSpinBox* edit : PatternEdit) edit->setVisible(mode == 1);
    ImageEdit->setEnabled(mode != 0);
    // The edits above follow the mode even while SetGroup fills the controls, but the data and the
    // tool's step change only when the user picks another mode.
    if (!filling_ && Data()) {
        Data()->SizeMode = std::max(mode, 0);
        tool_.ResetStep();
    }
    if (sbTie && sbTie->isChecked()) UpdateTieMode();
}

// Ends what else is going on, checks the sizes and then runs one of three simulations. The order
// matters: a refused run returns before anything is mapped, and the fitting box is cleared only
// after a run.
void TFabric3DForm::sbSimulationClick() {
    TData3D* data = Data();
    if (!data) return;
    // A measurement begun ends with the run.
    tool_.MeasureState = 0;
    HidePatternForm();
    // The sizes the mode needs are checked first; a failed check maps nothing.
    const char* refusal = nullptr;
    // The first check that fails gives the message, so only one is shown. Mode 0 asks for no size,
    // mode 2 for the model's length and size, and mode 1 also for a size in all eight groups.
    if (data->SizeMode != 0 && data->ModelLength <= 0)
        refusal = "You didn't set size of model!";
    else if (data->SizeMode != 0 && data->ModelSize <= 0)
        refusal = "Invalid value in Model Size!";
    else if (data->SizeMode == 1 &&
             std::any_of(data->PatternSize.begin(), data->PatternSize.end(), [](std::int32_t v) { return v <= 0; }))
        refusal = "Invalid value in Fabric!";
    if (refusal) {
        ProgressBar->setValue(0);
        platform::MessageDlg(QString::fromLatin1(refusal), platform::mtInformation, platform::mbOKOnly);
        return;
    }
    // With copies the chosen copy is mapped (Standard: the home area), else the whole picture.
    if (sbSelect->isChecked() && data->CopyCount > 0)
        tool_.t_3d_copy_simulation(-1);
    else if (sbStandard->isChecked() && data->CopyCount > 0)
        tool_.t_3d_copy_simulation(0);
    else if (sbStandard->isChecked())
        tool_.t_3d_simulation();
    // A run ends the fitting: the box is cleared and the view hidden.
    cbPoint->setChecked(false);
    ProgressBar->setValue(0);
}

// Starts the fitting at the first group and its first grid, or at -1 when that group has none. The
// group is set before the grid, and the grid before ViewGrid draws it.
void TFabric3DForm::SetFittingPoint() {
    const TData3D* data = Data();
    if (!data) return;
    // Made at the first use and then kept, as HidePatternForm only hides it. That is why the
    // methods here test PatternView before using it.
    if (!PatternView) PatternView = new TPatternForm(tool_, this);
    tool_.SetGroupIndex(0);
    tool_.SetGridIndex(data->GroupGrids[0].Count > 0 ? data->GroupGrids[0].Grid[0] : -1);
    tool_.ViewGrid(tool_.GetGridIndex());
    PatternView->show();
}

void TFabric3DForm::HidePatternForm() {
    if (PatternView) PatternView->hide();
}

bool TFabric3DForm::IsPatternFormVisible() const { return PatternView && PatternView->isVisible(); }

// Serves two widgets: the path box for Enter and the viewport of the chosen fabrics for the right
// button. Returning true stops the event; everything else goes on to QDialog.
bool TFabric3DForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the path box goes to the folder typed, and is not the dialog's answer.
    if (watched == LabelDir && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // A text that is no folder changes nothing, and the user can go on editing it.
            // cleanPath tidies the rest, so /a/../b becomes /b.
            if (QFileInfo(LabelDir->text()).isDir()) SetFolder(QDir::cleanPath(LabelDir->text()));
            return true;
        }
    }
    if (watched == lvSelect->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::RightButton) {
            // The event was caught at the viewport, so its position already is in the coordinates
            // itemAt expects.
            if (QListWidgetItem* item = lvSelect->itemAt(press->position().toPoint())) {
                // The press is not passed on to the list, which therefore would not make the item
                // current by itself.
                lvSelect->setCurrentItem(item);
                PickFabricColour(lvSelect->row(item));
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Chooses the palette entry that has the colour of a one colour fabric. Without a palette, with a
// patterned fabric or when no entry matches, the choice in the palette stays as it was.
void TFabric3DForm::PickFabricColour(int position) {
    const TData3D* data = Data();
    TPaletteForm* palette = PaletteForm();
    if (!data || position < 0 || position >= int(data->FabricList.size()) || !palette || !palette->DIB256Palette ||
        !palette->DIB256Palette->GetPalette())
        return;
    const TFabricData& fabric = *data->FabricList[std::size_t(position)];
    // The first pixel is the measure for all others, and the search stops at the first pixel that
    // differs from it.
    const std::uint8_t* first = fabric.Bitmap->ScanLine(0);
    // Only a fabric of one colour has a palette entry to pick.
    for (int y = 0; y < fabric.Height; ++y) {
        const std::uint8_t* row = fabric.Bitmap->ScanLine(y);
        for (int x = 0; x < fabric.Width; ++x)
            if (!std::equal(first, first + 3, row + 3 * x)) return;
    }
    // Entries 0 and 1 are reserved and are not offered. If several entries have the same colour,
    // the lowest index wins.
    for (int index = 2; index < 256; ++index) {
        const std::uint32_t colour = palette->DIB256Palette->GetPalette()->GetColor(index);
        const std::uint8_t bgr[3] = {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8), std::uint8_t(colour)};
        std::uint8_t hls[3];
        // The entry is converted to HLS because the fabric's pixels are kept that way. Turning the
        // fabric back instead could round a byte differently and miss an exact match.
        RowToHls(bgr, hls, 1);
        if (!std::equal(hls, hls + 3, first)) continue;
        palette->DIB256Palette->SetChoiceIndex(std::uint8_t(index));
        // The callback is optional, so it is tested before the call.
        if (palette->OnChoiceColor) palette->OnChoiceColor(index);
        return;
    }
}
