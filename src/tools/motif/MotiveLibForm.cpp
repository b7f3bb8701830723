/*
 * Shows the motif folder as a list of thumbnails and lets the user save, read, delete and merge
 * motifs. The files on disk are the real data: each change is made there first, and
 * InvalidateMotiveListView then rebuilds the list and the count from the folder. A list item
 * carries its file's path as user data, which reading, deleting and exporting rely on. Files are
 * numbered motive0, motive1 and so on, and the numbering has to stay without gaps for the list to
 * find them. Library.LibraryChanged decides whether emptying the library asks first.
 */
#include "tools/motif/MotiveLibForm.h"
#include "foundation/KeyFocus.h"
#include "foundation/ScreenPlace.h"

#include "controls/FullViewForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "foundation/FormText.h"
#include "image/FileInfor.h"
#include "image/FileKind.h"
#include "image/SelvanFile.h"
#include "image/ThumbnailTag.h"
#include "image/layers/FloatingImageTool.h"
#include "image/window/MainImageForm.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The form that exists at the moment, or null. The constructor sets it last and the destructor
// clears it.
TMotiveLibForm* MotiveLibForm = nullptr;

namespace {
constexpr int kThumbWidth = 80;
constexpr int kThumbHeight = 100;

// Stands for a motif written by a newer program.
QImage NewerVersionPicture() {
    // The picture is not an indexed one, so InitLargeData labels it "(F)" whatever kind of motif
    // the file holds.
    QImage picture(kThumbWidth, kThumbHeight, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::gray);
    painter.drawRect(0, 0, kThumbWidth - 1, kThumbHeight - 1);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("?"));
    return picture;
}
} // namespace

TMotiveLibForm::TMotiveLibForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("MotiveLibForm"));
    setProperty(kClosesOnEscapeProperty, true);
    // Its motifs are read onto the design: it stays in view beside the library.
    setProperty(kWorksTheDesignProperty, true);
    // Has to come before the FormText calls below, which take their texts from texts_.
    LoadProgramTexts(texts_, QStringLiteral("MotiveLib"));
    setWindowTitle(FormText(texts_, 0, QStringLiteral("Motive Library")));
    setMaximumSize(900, 900);
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    auto* load = new QPushButton(FormText(texts_, 2, QStringLiteral("Load")), this);
    load->setObjectName(QStringLiteral("SpeedButton1"));
    load->setToolTip(load->text());
    connect(load, &QPushButton::clicked, this, &TMotiveLibForm::SpeedButton1Click);
    buttons->addWidget(load);
    auto* fresh = new QPushButton(FormText(texts_, 6, QStringLiteral("New")), this);
    fresh->setObjectName(QStringLiteral("SpeedButton3"));
    fresh->setToolTip(fresh->text());
    connect(fresh, &QPushButton::clicked, this, &TMotiveLibForm::SpeedButton3Click);
    buttons->addWidget(fresh);
    auto* get = new QPushButton(FormText(texts_, 7, QStringLiteral("Get a motif")), this);
    get->setObjectName(QStringLiteral("SpeedButton4"));
    get->setToolTip(get->text());
    connect(get, &QPushButton::clicked, this, &TMotiveLibForm::SpeedButton4Click);
    buttons->addWidget(get);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    auto* group = new QHBoxLayout;
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    group->addWidget(Label1, 1);
    auto* read = new QPushButton(FormText(texts_, 4, QStringLiteral("Read")), this);
    // FormKeyDown finds the button by this name; renaming it would leave Enter without effect.
    read->setObjectName(QStringLiteral("Button1"));
    read->setToolTip(read->text());
    // Enter clicks it (FormKeyDown): shown as the window's default button.
    read->setDefault(true);
    connect(read, &QPushButton::clicked, this, &TMotiveLibForm::Button1Click);
    group->addWidget(read);
    // Beside Read rather than after the three commands: the window stays
    // narrow enough to stand beside the page with the column of tool windows.
    auto* hide = new QPushButton(FormText(texts_, 3, QStringLiteral("Close")), this);
    hide->setObjectName(QStringLiteral("Button2"));
    connect(hide, &QPushButton::clicked, this, &TMotiveLibForm::Button2Click);
    group->addWidget(hide);
    layout->addLayout(group);
    // While the library is empty: how a motif comes into it.
    EmptyHint = new QLabel(FormText(texts_, 10, QStringLiteral("The motif library is empty: select a part of the design "
                                                             "and choose View > Motif > Save to keep it as a motif.")),
                           this);
    EmptyHint->setObjectName(QStringLiteral("EmptyHint"));
    EmptyHint->setWordWrap(true);
    // Stays hidden until InvalidateMotiveListView has counted the motifs.
    EmptyHint->hide();
    layout->addWidget(EmptyHint);
    MotiveListView = new QListWidget(this);
    MotiveListView->setObjectName(QStringLiteral("MotiveListView"));
    MotiveListView->setViewMode(QListView::IconMode);
    MotiveListView->setIconSize(QSize(kThumbWidth, kThumbHeight));
    MotiveListView->setResizeMode(QListView::Adjust);
    MotiveListView->setMovement(QListView::Static);
    // Several motifs can be selected for the partial library, which takes them through
    // SelectedMotifs. Read and Delete act on the current item alone.
    MotiveListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MotiveListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MotiveListView, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
    PopupMenu1 = new QMenu(this);
    QAction* remove = PopupMenu1->addAction(FormText(texts_, 5, QStringLiteral("Delete")));
    remove->setObjectName(QStringLiteral("MotiveDelete"));
    connect(remove, &QAction::triggered, this, &TMotiveLibForm::MotiveDeleteClick);
    // The position arrives in coordinates of the list's viewport, not of the list widget, and is
    // mapped from there.
    connect(MotiveListView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(MotiveListView->viewport()->mapToGlobal(at)); });
    layout->addWidget(MotiveListView, 1);
    // The partial library writer takes the chosen motifs with their thumbnails.
    Library.Thumbnails = [this] {
        // One picture for each list row, in list order, so positions in the result match the rows.
        std::vector<QImage> pictures;
        for (int i = 0; i < MotiveListView->count(); ++i)
            pictures.push_back(MotiveListView->item(i)->icon().pixmap(kThumbWidth, kThumbHeight).toImage());
        return pictures;
    };
    Library.SelectedMotifs = [this] {
        std::vector<std::pair<QString, QImage>> chosen;
        for (int i = 0; i < MotiveListView->count(); ++i) {
            QListWidgetItem* item = MotiveListView->item(i);
            // Items without a path are left out: they have no file that could be written into a
            // library.
            if (item->isSelected() && !item->data(Qt::UserRole).toString().isEmpty())
                chosen.emplace_back(item->data(Qt::UserRole).toString(),
                                    item->icon().pixmap(kThumbWidth, kThumbHeight).toImage());
        }
        return chosen;
    };
    MotiveLibForm = this;
}

TMotiveLibForm::~TMotiveLibForm() {
    // Cleared only when it still points here, so destroying an older form does not cut off a newer
    // one.
    if (MotiveLibForm == this)
        MotiveLibForm = nullptr;
}

bool TMotiveLibForm::MergeMotifLibraryFile(const QString& fileName) {
    // With a form the merge goes through its library, so the form's own state follows; otherwise a
    // temporary library does the work. The list is not refilled here.
    if (MotiveLibForm)
        return MotiveLibForm->Library.MergeMotifLibraryFile(fileName);
    TMotifLibrary library;
    return library.MergeMotifLibraryFile(fileName);
}

void TMotiveLibForm::InvalidateMotiveListView() {
    LOG_SCOPE("");
    Library.MotifCount = 0;
    // Painting is held back while the list is emptied and filled, so the user does not see it grow
    // item by item.
    MotiveListView->setUpdatesEnabled(false);
    MotiveListView->clear();
    QStringList names;
    Library.SearchFilesInDirectory(Library.MotifFolder, 4, &names);
    // Numbers 0, 1, 2...: a number with no file is skipped.
    for (int i = 0; i < names.size(); ++i) {
        // The trailing dot keeps motive1 from matching motive10.tex. Only numbers below the file
        // count are tried, which is why ReArrangeData closes the gap after a deletion.
        const QString key = QStringLiteral("motive%1.").arg(i);
        for (const QString& name : names)
            if (name.contains(key)) {
                InitLargeData(platform::JoinPath(Library.MotifFolder, name));
                // One file is listed for each number, the first that matches.
                break;
            }
    }
    // Counts the items listed, not the files found: InitLargeData may have turned some down.
    Library.MotifCount = MotiveListView->count();
    MotiveListView->setUpdatesEnabled(true);
    Label1->setText(FormText(texts_, 1, QStringLiteral("No. of Motive : ")) + QString::number(Library.MotifCount));
    EmptyHint->setVisible(Library.MotifCount == 0);
}

void TMotiveLibForm::InitLargeData(const QString& path) {
    const std::int8_t kind = GetFileKind(QLatin1Char('.') + QFileInfo(path).suffix());
    // Adds one file to the list: the thumbnail comes from the file's tag, the size and colour
    // count from its header. A file that cannot be opened, or whose tag gives neither a picture
    // nor the newer-version code, adds nothing.
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read))
        return;
    TFileInfor info;
    QImage picture;
    const std::uint32_t r = LoadFromSelvanTag(file, info, kind);
    if (r == 0 && info.Picture)
        picture = *info.Picture;
    else if (r == ERR_NEWER_VERSION)
        picture = NewerVersionPicture();
    else
        return;   // not listed, no message
    // Constructing the item with the list as parent already appends it; its text and path follow
    // once the header is read.
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), QString(), MotiveListView);
    std::uint8_t head[SELVAN_HEADER_SIZE];
    std::uint16_t colours = 0;
    // Reading the tag has moved the file position, so the header is read from the start again. The
    // colour count is then read from directly behind the header, so no other read or seek may come
    // between.
    if (!file.Seek(0) || !file.Read(head, sizeof head)) {
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        return;
    }
    // Width and height are little-endian 32-bit values at bytes 8 and 12 of the header.
    const std::int32_t width = std::int32_t(platform::GetLE32(head + 8));
    const std::int32_t height = std::int32_t(platform::GetLE32(head + 12));
    QString w, h;
    if (const TMainImageForm* design = MainImageForm) {
        // A resolution of 0 or less is replaced by 1, which keeps the divisions below defined. A
        // width of 600 at 300 DPI is 2 inches or 5.08 cm.
        const double dpi = design->CanvasInfor.DPI > 0 ? design->CanvasInfor.DPI : 1.0;
        switch (design->Unit) {
        case 1:
            w = ShownNumber(width / dpi, 'f', 2);
            h = ShownNumber(height / dpi, 'f', 2);
            break;
        case 2:
            w = ShownNumber(width / dpi * 2.54, 'f', 2);
            h = ShownNumber(height / dpi * 2.54, 'f', 2);
            break;
        default:
            w = QString::number(width);
            h = QString::number(height);
            break;
        }
    }
    if (!file.ReadU16(colours)) {
        WRITE_EXCEPTION_LOG(ERR_FILE_READ);
        return;
    }
    // The thumbnail's format decides the label, not the file's suffix. For indexed pictures the
    // stored count less one is shown: 17 stored reads "(16)".
    const bool indexed = picture.format() == QImage::Format_Indexed8;
    item->setText(w + QLatin1Char('X') + h +
                  (indexed ? QStringLiteral(" (%1)").arg(int(colours) - 1) : QStringLiteral(" (F)")));
    // Set last, so an item whose header could not be read has no path; SelectedPath is then empty
    // and Read and Delete do nothing with it.
    item->setData(Qt::UserRole, path);
}

void TMotiveLibForm::MotiveSave() {
    // Writes the selected part of the design as a new file in the motif folder. An 8-bit design
    // gives a .tex file and other depths a .tfc file.
    LOG_SCOPE("");
    TMainImageForm* design = MainImageForm;
    if (!design)
        return;
    // A motif is a selected part: without one the user is told what to do.
    if (!design->HasSelection()) {
        platform::MessageDlg(FormText(texts_, 9, QStringLiteral("A motif is a selected part of the design: select one "
                                                                "first (Work Area, Ctrl+W), then Save.")),
                             platform::mtInformation, platform::mbOKOnly);
        return;
    }
    // The default library is loaded before a number is chosen, because the number below starts
    // from MotifCount.
    if (!Library.DefaultLoaded) {
        Library.LoadDefaultData();
        if (Library.MotifCount == 0)
            Library.MotifCount = Library.SearchFilesInDirectory(Library.MotifFolder, 2);
    }
    const bool indexed = design->BitsPerPixel() == 8;
    const QString extension = indexed ? QStringLiteral("tex") : QStringLiteral("tfc");
    // The count is the first candidate, and taken names are passed over: with three motifs and
    // motive3.tex already there, a new .tex motif becomes motive4.tex.
    int n = Library.MotifCount;
    while (QFileInfo::exists(Library.MotifPath(n, extension)))
        ++n;
    // The folder may not exist yet; mkpath also succeeds when it does.
    QDir().mkpath(Library.MotifFolder);
    // The design keeps its own name while it writes the motif.
    if (OnLibrarySave)
        OnLibrarySave(true);
    const std::uint32_t code = design->SaveToFile(Library.MotifFolder, QFileInfo(Library.MotifPath(n, extension)).fileName(),
                                                  indexed ? 1 : 2, 2);
    // Sent whatever the save returned, since the code is examined only afterwards: each call with
    // true is followed by one with false.
    if (OnLibrarySave)
        OnLibrarySave(false);
    if (code != 0) {
        const QString path = Library.MotifPath(n, extension);
        ShowErrorMessage(code, platform::mbOKOnly, &path);
    }
    InvalidateMotiveListView();
    // From now on MDeleteAll asks before it empties the library.
    Library.LibraryChanged = true;
}

void TMotiveLibForm::DefaultSave() {
    // A code of 0 is success and stays silent; any other is shown together with the library's
    // path.
    if (const std::uint32_t code = Library.DefaultSave()) {
        const QString path = Library.DefaultLibraryPath();
        ShowErrorMessage(code, platform::mbOKOnly, &path);
    }
}

bool TMotiveLibForm::MDeleteAll(bool refresh) {
    // Returns true only when the user declined, so a caller can stop what it was about to do. An
    // empty library and a completed deletion both return false.
    LOG_SCOPE("");
    if (Library.MotifCount == 0)
        return false;
    // Without changes since the flag was last cleared, the motifs go without a question.
    if (Library.LibraryChanged) {
        platform::TMessageRequest question;
        question.caption = QStringLiteral("Information");
        question.text = FormText(texts_, 8, QStringLiteral("Delete every motif?"));
        question.buttons = platform::mbOKCancel;
        if (platform::PresentKeeping(question) != platform::mrOk)
            return true;
    }
    Library.SearchFilesInDirectory(Library.MotifFolder, 1);
    Library.MotifCount = 0;
    Library.LibraryChanged = false;
    // With refresh false the list keeps its old items although the library is already reset.
    if (refresh)
        InvalidateMotiveListView();
    return false;
}

QString TMotiveLibForm::SelectedPath() const {
    const QListWidgetItem* item = MotiveListView->currentItem();
    // In an extended selection the current item can be unselected, for example after a Ctrl+click
    // on it. Such an item does not count, so nothing is read or deleted that is not highlighted.
    return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

void TMotiveLibForm::MotiveDeleteClick() {
    LOG_SCOPE("");
    QListWidgetItem* item = MotiveListView->currentItem();
    const QString path = SelectedPath();
    if (!item || path.isEmpty())
        return;
    QFile::remove(path);
    // Must run before the list is refilled: it works from the paths the items still hold, the
    // deleted one included.
    ReArrangeData(MotiveListView->row(item));
    InvalidateMotiveListView();
    Library.LibraryChanged = true;
}

void TMotiveLibForm::ReArrangeData(int index) {
    // Closes the gap a deleted motif leaves by renaming each later file to the number below its
    // own. The items keep their old paths, so the caller has to refill the list afterwards.
    QListWidgetItem* deleted = MotiveListView->item(index);
    if (!deleted)
        return;
    const QString path = deleted->data(Qt::UserRole).toString();
    const QString folder = QFileInfo(path).absolutePath();
    const int number = MotifNumber(path);
    // The deleted motif is still among the items and is counted here.
    const int count = MotiveListView->count();
    // The highest number went: nothing to close up.
    if (number < 0 || count == number + 1)
        return;
    // Upwards, so each target name has just been freed; QFile::rename does not overwrite an
    // existing file. With motive0 to motive4 and number 2 deleted, count is 5 and current runs
    // from 2 to 3: motive3 becomes motive2, then motive4 becomes motive3.
    for (int current = number; current <= count - 2; ++current)
        for (int i = 0; i < count; ++i) {
            const QString other = MotiveListView->item(i)->data(Qt::UserRole).toString();
            if (MotifNumber(other) == current + 1) {
                // Each file keeps its own suffix, as indexed and full-colour motifs share one
                // numbering.
                QFile::rename(other, platform::JoinPath(folder, QStringLiteral("motive%1.%2").arg(current).arg(QFileInfo(other).suffix())));
                break;
            }
        }
}

void TMotiveLibForm::Button1Click() {
    LOG_SCOPE("");
    TMainImageForm* design = MainImageForm;
    const QString path = SelectedPath();
    // Nothing happens without an open design or without a selected motif that has a path.
    if (!design || path.isEmpty())
        return;
    const std::int8_t kind = GetFileKind(QLatin1Char('.') + QFileInfo(path).suffix().toLower());
    // A motif is always read in the normal display mode.
    const std::int8_t mode = FullViewForm ? FullViewForm->SuperMode : 1;
    if (FullViewForm)
        FullViewForm->SuperMode = 1;
    InitMerge(design, path, std::uint8_t(kind));
    if (FullViewForm)
        FullViewForm->SuperMode = mode;
}

void TMotiveLibForm::Button2Click() {
    // A handler, when set, takes over the closing completely; the form hides itself only without
    // one.
    if (OnMotiveLoadClick)
        OnMotiveLoadClick();
    else
        hide();
}

void TMotiveLibForm::SpeedButton1Click() {
    // ChooseLibraryFile, when set, replaces the file dialog. An empty path from either means that
    // nothing was chosen.
    const QString path = ChooseLibraryFile ? ChooseLibraryFile()
                                           : QFileDialog::getOpenFileName(this, QString(), Library.LibraryFolder,
                                                                          QStringLiteral("Motif Library File (*.mtl)"));
    if (path.isEmpty())
        return;
    // The list is rebuilt only when the merge reports success.
    if (Library.MergeMotifLibraryFile(path))
        InvalidateMotiveListView();
}

// A new library starts empty: every motif goes, after the question when the
// library holds changes.
void TMotiveLibForm::SpeedButton3Click() { MDeleteAll(true); }

void TMotiveLibForm::SpeedButton4Click() { MotiveSave(); }

void TMotiveLibForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
    // Each key goes through the same handler as its button or menu entry, so both ways behave
    // alike. Enter uses click(), which does nothing while the button is disabled.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is the window's Read button, as a double click on a motif is.
        if (auto* read = findChild<QPushButton*>(QStringLiteral("Button1")))
            read->click();
        break;
    case Qt::Key_Escape:
        Button2Click();
        break;
    case Qt::Key_Delete:
        MotiveDeleteClick();
        break;
    default:
        break;
    }
}

void TMotiveLibForm::keyPressEvent(QKeyEvent* event) {
    // Receives the keys that the focused child has not used itself. They are accepted whether or
    // not FormKeyDown knows them, and the base class does not see them.
    FormKeyDown(event->key(), event->modifiers());
    event->accept();
}

void TMotiveLibForm::setVisible(bool visible) {
    // Whenever it shows, the list is the motif folder's: filled before the
    // show, so that the window is placed beside the work at the size the
    // count and the empty library's hint give it.
    if (visible && !isVisible())
        InvalidateMotiveListView();
    // Showing a form that is already visible skips the refill, so the selection in the list
    // survives.
    QWidget::setVisible(visible);
}

void TMotiveLibForm::closeEvent(QCloseEvent* event) {
    // Closed by its frame or when the program ends: hidden, and the menus follow.
    // The close is never refused, or the program could not end.
    hide();
    event->accept();
    // Called after hide(), so that menus which ask for the form's visibility find it hidden.
    if (OnMenuRefresh)
        OnMenuRefresh();
}
