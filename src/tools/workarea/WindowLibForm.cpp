/*
 * Keeps a library of stored selections, shows each as a thumbnail with its size, and puts a chosen
 * one back on the design. Saving turns the active design's selection into a library entry; reading
 * an entry only arms a placement, which the next press on the design carries out through
 * PlaceStoredWorkArea. The armed state is shared through WorkAreaPlacing(), while the window
 * remembers which entry is meant. List rows and library entries are matched by index, so changes
 * to the library are followed by a rebuild of the list. Default.wal is merged in when the menu is
 * built and written again when the program quits.
 */
#include "tools/workarea/WindowLibForm.h"
#include "foundation/KeyFocus.h"
#include "foundation/ScreenPlace.h"

#include "shell/core/StartupFiles.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/SelvanBitmap.h"
#include "image/UnionBitmap.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "tools/workarea/core/WorkArea.h"
#include "tools/workarea/core/WorkAreaHost.h"

#include <QBoxLayout>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QCoreApplication>
#include <QMenu>
#include <QPushButton>

// Set at the end of the constructor and cleared by the destructor, but not when a later window has
// taken the pointer over. PlaceStoredWorkArea reaches the library through it and copes with null.
TWindowLibForm* WindowLibForm = nullptr;

using platform::TRegion;

// Builds the window around a still empty library. The default file is not read here, because
// OnNotice has to be set first for a damaged file to be reported.
TWindowLibForm::TWindowLibForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("WindowLibForm"));
    setProperty(kClosesOnEscapeProperty, true);
    // Its work areas are placed on the design: it stays in view beside the library.
    setProperty(kWorksTheDesignProperty, true);
    LoadProgramTexts(texts_, QStringLiteral("WindowLib"));
    const QString title = texts_.GetString(0);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Window Library") : title);
    setMaximumSize(900, 900);
    LibraryFolder = platform::JoinPath(AppDataDir, QStringLiteral("Motive"));

    auto* root = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* load = new QPushButton(QStringLiteral("Load"), this);
    buttons->addWidget(load);
    buttons->addStretch();
    root->addLayout(buttons);
    WindowListView = new QListWidget(this);
    WindowListView->setViewMode(QListView::IconMode);
    WindowListView->setIconSize(QSize(WA_TAG_WIDTH, WA_TAG_HEIGHT));
    WindowListView->setResizeMode(QListView::Adjust);
    WindowListView->setMovement(QListView::Static);
    // With this policy the list shows its own actions as its context menu, so adding the Delete
    // action below is enough.
    WindowListView->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* del = new QAction(QStringLiteral("Delete"), WindowListView);
    WindowListView->addAction(del);
    root->addWidget(WindowListView);
    auto* bottom = new QHBoxLayout;
    label1_ = new QLabel(this);
    auto* read = new QPushButton(QStringLiteral("Read"), this);
    auto* exit = new QPushButton(QStringLiteral("Exit"), this);
    bottom->addWidget(label1_);
    bottom->addStretch();
    bottom->addWidget(read);
    bottom->addWidget(exit);
    root->addLayout(bottom);
    connect(del, &QAction::triggered, this, [this] { delete1Click(); });
    connect(read, &QPushButton::clicked, this, [this] { ReadClick(); });
    connect(exit, &QPushButton::clicked, this, [this] { ExitClick(); });
    connect(load, &QPushButton::clicked, this, [this] { LoadClick(); });
    connect(WindowListView, &QListWidget::itemDoubleClicked, this, [this] { ReadClick(); });
    UpdateItems();
    WindowLibForm = this;
}

TWindowLibForm::~TWindowLibForm() {
    if (WindowLibForm == this)
        WindowLibForm = nullptr;
}

// Gives the row of the first selected entry, or -1 without a selection. The row serves directly as
// an index into Library.Items, as UpdateItems fills the list in that order.
int TWindowLibForm::SelectedIndex() const {
    const QList<QListWidgetItem*> selected = WindowListView->selectedItems();
    return selected.isEmpty() ? -1 : WindowListView->row(selected.front());
}

// Pixels divided by the resolution give inches, and unit 2 turns those into centimetres. At
// resolution 150 an area of 300 x 150 pixels reads 2.00X1.00 in unit 1, 5.08X2.54 in unit 2 and
// 300X150 otherwise.
QString TWindowLibForm::SizeCaption(const TWAItem& item) const {
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    if (!host)
        return QStringLiteral("X");
    // A resolution of zero or less counts as 100, which keeps the divisions below defined.
    const double d = host->Resolution() > 0 ? host->Resolution() : 100.0;
    switch (host->Unit()) {
    case 1: return QString::asprintf("%.2fX%.2f", item.Width / d, item.Height / d);
    case 2: return QString::asprintf("%.2fX%.2f", item.Width / d * 2.54, item.Height / d * 2.54);
    default: return QString::asprintf("%dX%d", item.Width, item.Height);
    }
}

// Rebuilds every row, which also drops the selection: SelectedIndex gives -1 until the user picks
// again. ItemCount is refreshed here and decides in DefaultSave whether anything is written.
void TWindowLibForm::UpdateItems() {
    WindowListView->clear();
    for (const auto& item : Library.Items) {
        auto* entry = new QListWidgetItem(QIcon(QPixmap::fromImage(item->TagImage())), SizeCaption(*item));
        WindowListView->addItem(entry);
    }
    ItemCount = int(Library.Items.size());
    const QString label = texts_.GetString(1);
    // The language file drops the label's trailing space.
    label1_->setText((label.isEmpty() ? QStringLiteral("No. of  WorkArea :") : label.trimmed()) + u' ' +
                     QString::number(ItemCount));
}

// Rewrites the captions in place, so icons and selection survive a change of unit. The double
// bound keeps the index valid in both the list and the library.
void TWindowLibForm::UnitChange() {
    for (int i = 0; i < WindowListView->count() && i < int(Library.Items.size()); ++i)
        WindowListView->item(i)->setText(SizeCaption(*Library.Items[std::size_t(i)]));
}

void TWindowLibForm::Save() {
    LOG_SCOPE("");
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    TSvWorkArea* area = host ? host->WorkArea() : nullptr;
    if (!area || !area->HasSelection())
        return;
    // DefaultSave later writes Default.wal from this library, so the entries already in that file
    // must be merged before a new one joins them.
    if (!DefaultLoaded)
        LoadDefaultData();
    auto item = std::make_unique<TWAItem>();
    // The region keeps the coordinates it had on the design; LoadFromFile moves it to the origin
    // when it is placed.
    item->RegionData = RegionOf(area->RegionBitmap()).ToRegionData();
    const platform::TRegionRect b = area->Bounds;
    item->Width = b.right - b.left;
    item->Height = b.bottom - b.top;
    // The tag: the selection's shape, black on white, scaled into 80 x 100.
    QImage tag(WA_TAG_WIDTH, WA_TAG_HEIGHT, QImage::Format_RGB888);
    for (int y = 0; y < WA_TAG_HEIGHT; ++y) {
        uchar* row = tag.scanLine(y);
        // Each tag pixel samples one design pixel. Multiplying before dividing keeps the fraction,
        // and 64 bits keep the product from overflowing: with a height of 250, row 40 reads 100
        // below the top and row 99 reads 247, still inside the bounds.
        const int sy = b.top + int(std::int64_t(y) * item->Height / WA_TAG_HEIGHT);
        for (int x = 0; x < WA_TAG_WIDTH; ++x) {
            const int sx = b.left + int(std::int64_t(x) * item->Width / WA_TAG_WIDTH);
            const uchar v = area->Contains(sx, sy) ? 0 : 255;
            row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = v;
        }
    }
    item->SetTag(tag);
    Library.Items.push_back(std::move(item));
    UpdateItems();
    Library.Modified = true;
}

// Removing an entry shifts the later ones down by one, so the list is rebuilt at once: after
// deleting row 1, the former row 2 answers to index 1.
void TWindowLibForm::delete1Click() {
    const int index = SelectedIndex();
    if (index < 0)
        return;
    Library.DeleteAt(index);
    UpdateItems();
}

void TWindowLibForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Delete)
        delete1Click();
}

void TWindowLibForm::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key(), event->modifiers());
    // Delete is the library's own key; the others (Esc, which closes it) go on.
    if (event->key() != Qt::Key_Delete)
        event->ignore();
}

void TWindowLibForm::WDeleteAll() {
    if (Library.Items.empty())
        return;
    // The question appears just for a library marked as modified; otherwise it is cleared straight
    // away. Any answer but OK keeps the entries.
    if (Library.Modified) {
        const QString question = texts_.GetString(8);
        platform::TMessageRequest request;
        request.type = platform::mtInformation;
        request.caption = QStringLiteral("Information");
        request.text = question.isEmpty() ? QStringLiteral("Delete every stored work area?") : question;
        request.buttons = platform::mbOKCancel;
        if (platform::PresentKeeping(request) != platform::mrOk)
            return;
    }
    Library.Clear();
    UpdateItems();
}

// Hides the window without destroying it, so the entries stay in memory for the save at quitting.
void TWindowLibForm::ExitClick() {
    hide();
    if (OnLibraryExit)
        OnLibraryExit(this);
}

// Merges Default.wal into the library. It does not test DefaultLoaded itself, so a second call
// would merge the file again; Save checks the flag before calling.
bool TWindowLibForm::LoadDefaultData() {
    LOG_SCOPE("");
    const QString path = platform::JoinPath(LibraryFolder, QStringLiteral("Default.wal"));
    if (platform::FileExists(path)) {
        const std::uint32_t code = Library.Merge(path);
        if (code != 0) {
            // Set the damaged file aside beside any set aside before; the library keeps what it had.
            const QString aside = SetAsideDamagedFile(path, QStringLiteral("Error-"), QDate::currentDate());
            // The notice names the new file, so it is given only when the renaming yielded a name.
            if (OnNotice && !aside.isEmpty())
                OnNotice(QStringLiteral("The work-area library \"%1\" could not be read and was renamed \"%2\".")
                             .arg(path, aside));
        }
        UpdateItems();
    }
    // Set even when the file was absent or damaged, so Save does not try it again. The result is
    // true in those cases too.
    DefaultLoaded = true;
    return true;
}

void TWindowLibForm::DefaultSave() {
    LOG_SCOPE("");
    // An empty library writes nothing, so a Default.wal already on disk stays as it is.
    if (ItemCount == 0)
        return;
    Library.SaveAll = true;
    platform::ForceDirectories(LibraryFolder);
    // The atomic save keeps the previous default library whole when the write fails.
    QString why;
    if (const std::uint32_t code = Library.Save(platform::JoinPath(LibraryFolder, QStringLiteral("Default.wal")), {}, &why))
        ShowErrorMessage(code, platform::mbOKOnly, why.isEmpty() ? nullptr : &why);
}

// Arms the placement and shows the entry's tag as a preview, scaled for the design's size. The
// selection itself changes at the next press on the design. With no row selected, placingIndex_
// becomes -1, which the mouse handler treats as nothing to place.
void TWindowLibForm::ReadClick() {
    placingIndex_ = SelectedIndex();
    if (placingIndex_ < 0)
        return;
    WorkAreaPlacing().Placing = true;
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    const TUnionBitmap* design = host ? host->CurrentBitmap() : nullptr;
    if (!design)
        return;
    const TWAItem& item = *Library.Items[std::size_t(placingIndex_)];
    host->ShowPlacingImage(item.TagImage().scaled(item.PlacingSize(design->Width, design->Height)));
}

QString TWindowLibForm::TempRegionPath() const { return platform::JoinPath(LibraryFolder, QStringLiteral("temp.wa")); }

// Applies the entry at placingIndex_ to rb; the data comes from the library in memory, not from a
// file. With no valid entry, area or bitmap it returns false before touching rb.
bool TWindowLibForm::LoadFromFile(TSelvanBitmap* rb, bool keepPosition) {
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    TSvWorkArea* area = host ? host->WorkArea() : nullptr;
    TUnionBitmap* bitmap = host ? host->CurrentBitmap() : nullptr;
    if (placingIndex_ < 0 || placingIndex_ >= int(Library.Items.size()) || !area || !bitmap)
        return false;
    // Outside addition the old selection goes before the entry is parsed, so a failure from here
    // on has to refresh the area.
    if (!WorkAreaPlacing().PlacingAddition())
        FreeRegion(rb);
    const TWAItem& item = *Library.Items[std::size_t(placingIndex_)];
    TRegion region;
    if (!ParseRegionData(item.RegionData.constData(), std::size_t(item.RegionData.size()), region)) {
        // The freed selection leaves no mask behind.
        area->RefreshFromRegion();
        return false;
    }
    // Moves the region's top left corner to 0,0: one spanning 120 to 200 across and 50 to 90 down
    // becomes 0 to 80 and 0 to 40. This comes before the clipping, or an entry stored far to the
    // right on a larger design could be cut away entirely.
    if (!keepPosition) {
        const platform::TRegionRect b = region.BoundingRect();
        region.Offset(-b.left, -b.top);
    }
    region = region.Intersected(TRegion::FromRect(0, 0, bitmap->Width, bitmap->Height));
    area->ApplyRegion(rb, region);
    return true;
}

void TWindowLibForm::TEMPSaveClick() {
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    if (TSvWorkArea* area = host ? host->WorkArea() : nullptr) {
        platform::ForceDirectories(LibraryFolder);
        area->SaveRegionToFile(area->RegionBitmap(), TempRegionPath());
    }
}

// Loads temp.wa back into the area's region. AddRegion is raised for this one load and lowered
// right after, so later loads do not inherit it.
void TWindowLibForm::WAtemp() {
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    TSvWorkArea* area = host ? host->WorkArea() : nullptr;
    if (!area)
        return;
    area->AddRegion = true;
    area->LoadRegionFromFile(area->RegionBitmap(), TempRegionPath(), true);
    area->AddRegion = false;
}

// Places the armed entry centred on the pressed point, pushed back inside the design near an edge.
// Without an area, a bitmap or a valid index it just ends the placing.
void TWindowLibForm::iMainImageMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    LOG_SCOPE("");
    IWorkAreaImageHost* host = ActiveWorkAreaHost();
    TSvWorkArea* area = host ? host->WorkArea() : nullptr;
    TUnionBitmap* bitmap = host ? host->CurrentBitmap() : nullptr;
    if (!area || !bitmap || placingIndex_ < 0 || placingIndex_ >= int(Library.Items.size())) {
        WorkAreaPlacing().Placing = false;
        return;
    }
    // In addition the present selection is set aside in temp.wa first, because the load and the
    // shift below work on the area's own region. WAtemp brings it back once the entry is in
    // position.
    const bool addition = WorkAreaPlacing().PlacingAddition();
    if (addition)
        TEMPSaveClick();
    const TWAItem& item = *Library.Items[std::size_t(placingIndex_)];
    const int w = item.Width, h = item.Height;
    const int hw = int(w * 0.5), hh = int(h * 0.5);
    LoadFromFile(area->RegionBitmap(), false);
    host->HidePlacingImage();
    // With a design 1000 wide and an entry 200 wide, a press at x = 950 gives 850, which would end
    // at 1050 and is pulled back to 800; a press at 30 gives -70 and becomes 0.
    int left = x - hw, top = y - hh;
    if (left < 0)
        left = 0;
    else if (left + w > bitmap->Width)
        left = bitmap->Width - w;
    if (top < 0)
        top = 0;
    else if (top + h > bitmap->Height)
        top = bitmap->Height - h;
    // OffsetRegion takes a distance, not a position, so the target corner is measured from the
    // bounds as they stand after the load.
    if (area->HasSelection())
        area->OffsetRegion(left - area->Bounds.left, top - area->Bounds.top);
    if (addition) {
        WAtemp();
        TEMPSaveClick();
        WAtemp();
    }
    WorkAreaPlacing().Placing = false;
    host->NotifyWorkAreaChanged();
    if (IWorkAreaShell* shell = WorkAreaShell())
        shell->UpdateMenuItems();
}

// Returns true when the press belonged to a placement, even if nothing could be placed, and false
// when none was armed. One press ends the placing either way.
bool PlaceStoredWorkArea(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    if (!WorkAreaPlacing().Placing)
        return false;
    if (WindowLibForm)
        WindowLibForm->iMainImageMouseDown(button, shift, x, y);
    WorkAreaPlacing().Placing = false;
    // Hides the preview here as well, since the handler leaves early without hiding it when it has
    // nothing to place.
    if (IWorkAreaImageHost* host = ActiveWorkAreaHost())
        host->HidePlacingImage();
    return true;
}

// Adds the chosen file's entries to those present. A cancelled dialog gives an empty path, and a
// failed merge leaves the list as shown.
void TWindowLibForm::LoadClick() {
    const QString path = QFileDialog::getOpenFileName(this, QString(), LibraryFolder, QStringLiteral("*.wal"));
    if (path.isEmpty())
        return;
    if (Library.Merge(path) == 0)
        UpdateItems();
}

// Creates the library window as a child of the main window, which owns it, and hooks it to the
// View menu. The window is also the context of each connection, so the lambdas holding its pointer
// are disconnected when it is destroyed.
void AddWorkAreaLibraryMenu(QMenu* view, QWidget* mainWindow) {
    LOG_SCOPE("");
    auto* library = new TWindowLibForm(mainWindow);
    library->setWindowFlags(Qt::Tool);
    // Must be set before LoadDefaultData, which reports a damaged default file through it.
    library->OnNotice = [](const QString& text) { platform::MessageDlg(text, platform::mtWarning, platform::mbOKOnly); };
    library->LoadDefaultData();
    QMenu* menu = view->addMenu(QObject::tr("&WorkArea"));
    menu->setObjectName(QStringLiteral("VWorkAreaItem"));
    QAction* save = menu->addAction(QObject::tr("&Save"));
    save->setObjectName(QStringLiteral("Save"));
    QObject::connect(save, &QAction::triggered, library, [library] { library->Save(); });
    QAction* deleteAll = menu->addAction(QObject::tr("&DeleteAll"));
    deleteAll->setObjectName(QStringLiteral("DeleteAll1"));
    QObject::connect(deleteAll, &QAction::triggered, library, [library] { library->WDeleteAll(); });
    QAction* load = menu->addAction(QObject::tr("&Load"));
    load->setObjectName(QStringLiteral("ReOpen1"));
    load->setCheckable(true);
    QObject::connect(load, &QAction::triggered, library, [library](bool shown) {
        if (shown)
            ShowWithTheKeys(*library);
        else
            library->hide();
    });
    // The window can also be hidden by its Exit button, so the check mark is matched to its
    // visibility each time the menu opens. setChecked does not emit triggered, so this neither
    // shows nor hides the window.
    QObject::connect(menu, &QMenu::aboutToShow, library, [library, load] { load->setChecked(library->isVisible()); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, library, [library] { library->DefaultSave(); });
}
