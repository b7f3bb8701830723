/*
 * Browses a colour book in pages of colour chips, and sends its colours to the palette grid,
 * edits, searches and prints them. Choosing a book or reading a library checks the file and copies
 * it over one working copy on disk; paging, edits, searches and printing then open that copy
 * afresh. After each copy the label list is rebuilt before the pages are drawn, because the chip
 * texts depend on the tag of the current label. The selection is kept as an absolute page and a
 * place on it, so it survives scrolling and converts to a record's order number in the book.
 */
#include "colour/DTPColorLibraryForm.h"

#include "colour/ChipColumn.h"
#include "colour/ChipPages.h"
#include "colour/ColorInfoViewForm.h"
#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/PaletteHost.h"
#include "colour/UserColorDataForm.h"
#include "colour/UserColorLibForm.h"
#include "colour/core/ColourWindowSettings.h"
#include "colour/core/ColorBookMaker.h"
#include "colour/core/ColorConvert.h"
#include "foundation/FormText.h"
#include "foundation/KeyFocus.h"
#include "foundation/ShapeControls.h"
#include "foundation/PagePrint.h"
#include "foundation/core/NumberText.h"
#include "foundation/core/SheetImage.h"
#include "image/SheetPicture.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <algorithm>

// The window constructed last. The destructor clears it only while it still points to the window
// being destroyed, so a newer window stays reachable.
TDTPColorLibraryForm* DTPColorLibraryForm = nullptr;

namespace {
// The palette's last entry that a run of book colours reaches.
constexpr int LAST_BOOK_ENTRY = 250;
// Renaming onto a name that is taken.
constexpr std::uint32_t WARN_FILE_EXISTS = 0x80000004;
// Sent with SearchMaskChanged when the chips are labelled by colour code; for other labels an
// empty string is sent.
const QString CodeMask = QStringLiteral("99-9999;1");
} // namespace

// The order matters: the string table is loaded before BuildLayout takes captions from it, and the
// widgets exist before LoadState fills the book list. No book is copied here, so the first View
// shows whatever the working copy on disk already holds.
TDTPColorLibraryForm::TDTPColorLibraryForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    DTPColorLibraryForm = this;
    setObjectName(QStringLiteral("DTPColorLibraryForm"));
    // Esc closes the book window, as its close button does.
    setProperty(kClosesOnEscapeProperty, true);
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                            QStringLiteral("DTPColorLibrary"));
    setWindowTitle(FormText(StringTable, 0, QStringLiteral("Color Book")));
    ApplyDefaultFont(this);
    BuildLayout();
    resize(795, 626);
    LoadState();
    AssembleRzcomboTagChange();
    View();
}

// Saves the book name even when the window was never closed by hand.
TDTPColorLibraryForm::~TDTPColorLibraryForm() {
    SaveState();
    if (DTPColorLibraryForm == this)
        DTPColorLibraryForm = nullptr;
}

QString TDTPColorLibraryForm::BookFolder() {
    return QDir(ColorDir.isEmpty() ? QDir::homePath() : ColorDir).filePath(QStringLiteral("Books"));
}

// The path is fixed for a given UserDir, so windows running with the same UserDir share one
// working copy.
QString TDTPColorLibraryForm::WorkingCopyPath() {
    const QString folder = UserDir.isEmpty() ? QDir::tempPath() : UserDir;
    return QDir(folder).filePath(QStringLiteral("Backup/colourbook.bak"));
}

// Creates the widgets, connects them and lays them out. It reads no book; the scroll range stays
// at 0 to 0 until View knows the record count.
void TDTPColorLibraryForm::BuildLayout() {
    LibraryNameComboBx = new QComboBox(this);
    LibraryNameComboBx->setObjectName(QStringLiteral("LibraryNameComboBx"));
    LibraryNameComboBx->setMinimumContentsLength(24);
    // QComboBox emits activated only for a choice the user makes. Code that sets the current item
    // must call LibraryNameComboBxCloseUp itself, as sbMakeClick does.
    connect(LibraryNameComboBx, &QComboBox::activated, this, [this] { LibraryNameComboBxCloseUp(); });
    lbBookName = new QLabel(this);
    lbBookName->setObjectName(QStringLiteral("lbBookName"));
    lbBookName->setStyleSheet(QStringLiteral("color: blue"));
    rzcomboTagChange = new QComboBox(this);
    rzcomboTagChange->setObjectName(QStringLiteral("rzcomboTagChange"));
    // The chosen label is swapped into item 0 and made current, so the mask is decided from item 0
    // and View then labels the chips with it.
    connect(rzcomboTagChange, &QComboBox::activated, this, [this](int item) {
        ExchangeRzcomboTagChange(0, item);
        emit SearchMaskChanged(TagOfItem(0) == TAG_BOOK_CODE ? CodeMask : QString());
        View();
    });
    sbAllToPalette = new QPushButton(FormText(StringTable, 2, QStringLiteral("All To Palette")), this);
    sbAllToPalette->setObjectName(QStringLiteral("sbAllToPalette"));
    connect(sbAllToPalette, &QPushButton::clicked, this, [this] { sbAllToPaletteClick(); });
    // The file commands and the book maker, in one menu.
    sbFile = new QToolButton(this);
    sbFile->setObjectName(QStringLiteral("sbFile"));
    sbFile->setText(FormText(StringTable, 19, QStringLiteral("Files")));
    sbFile->setPopupMode(QToolButton::InstantPopup);
    auto* files = new QMenu(sbFile);
    auto add = [this, files](const QString& text, void (TDTPColorLibraryForm::*command)()) {
        files->addAction(text, this, [this, command] { (this->*command)(); });
    };
    add(FormText(CommonStrings(), 19, QStringLiteral("Read")) + QStringLiteral("..."), &TDTPColorLibraryForm::SbReadClick);
    add(FormText(CommonStrings(), 21, QStringLiteral("Save As")) + QStringLiteral("..."), &TDTPColorLibraryForm::SbSaveAsClick);
    add(FormText(CommonStrings(), 23, QStringLiteral("Rename")) + QStringLiteral("..."), &TDTPColorLibraryForm::SbRenameClick);
    add(FormText(CommonStrings(), 22, QStringLiteral("Delete")) + QStringLiteral("..."), &TDTPColorLibraryForm::SbDeleteClick);
    add(FormText(StringTable, 15, QStringLiteral("Make Book...")), &TDTPColorLibraryForm::sbMakeClick);
    sbFile->setMenu(files);

    PanelPantone = new QWidget(this);
    PanelPantone->setObjectName(QStringLiteral("PanelPantone"));
    for (int i = 0; i < VisiblePages; ++i) {
        Titles[i] = new QLabel(PanelPantone);
        Titles[i]->setAlignment(Qt::AlignCenter);
        Pages[i] = new TChipColumn(PanelPantone);
        Pages[i]->setObjectName(QStringLiteral("Page%1").arg(i));
        // The chip is selected before the button is tested, because ShowSelectedColor works on the
        // selection and would otherwise open the chip chosen earlier.
        Pages[i]->OnPress = [this, i](int place, Qt::MouseButton button) {
            SelectChip(i, place);
            if (button == Qt::RightButton)
                ShowSelectedColor();
        };
        Pages[i]->OnDoubleClick = [this](int) { ShapeDblClick(); };
    }
    ScrollBarPantone = new QScrollBar(Qt::Horizontal, this);
    ScrollBarPantone->setObjectName(QStringLiteral("ScrollBarPantone"));
    ScrollBarPantone->setRange(0, 0);
    // Runs for each real change of position, whether by bar, button or typing. Positions count
    // from 0 and the field from 1, so position 4 shows as 5. A typed page past the end is held at
    // the maximum by the bar, and the field is rewritten to match.
    connect(ScrollBarPantone, &QScrollBar::valueChanged, this, [this](int position) {
        const QSignalBlocker block(EditPage);
        EditPage->setText(QString::number(position + 1));
        View();
    });
    const char* names[] = {"ButtonFirstPage", "ButtonCenterPage", "ButtonEndPage", "ButtonBeforePage", "ButtonNextPage"};
    const char* captions[] = {"First Page", "Center Page", "End Page", "Before Page", "Next Page"};
    QPushButton* buttons[5] = {};
    for (int i = 0; i < 5; ++i) {
        auto* b = buttons[i] = new QPushButton(FormText(StringTable, 10 + i, QString::fromLatin1(captions[i])), this);
        b->setObjectName(QString::fromLatin1(names[i]));
        connect(b, &QPushButton::clicked, this, [this, i] {
            const int lo = ScrollBarPantone->minimum(), hi = ScrollBarPantone->maximum(), pos = Position();
            // The targets stand in the order of the captions above. With a range of 0 to 20 the
            // centre is 10. Stepping below 0 or past the maximum needs no test, since QScrollBar
            // clamps the value.
            const int to[] = {lo, (lo + hi) / 2, hi, pos - 1, pos + 1};
            SetPosition(to[i]);
        });
    }
    EditPage = new QLineEdit(QStringLiteral("1"), this);
    EditPage->setObjectName(QStringLiteral("EditPage"));
    EditPage->setAlignment(Qt::AlignRight);
    SelectAllOnClick(EditPage);
    connect(EditPage, &QLineEdit::textEdited, this, [this](const QString& text) {
        // Text that gives no number counts as 0 and leaves the page alone, so clearing the field
        // while typing does not scroll.
        const double v = TypedNumber(text).value_or(0.0);
        if (v > 0)
            SetPosition(int(v - 1));
    });

    // The book and its commands over the pages; the page buttons under them.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 2, 4);
    bar->addWidget(LibraryNameComboBx);
    bar->addWidget(lbBookName, 1);
    bar->addWidget(rzcomboTagChange);
    bar->addWidget(sbFile);
    bar->addWidget(sbAllToPalette);
    root->addLayout(bar);
    LayChipPages(PanelPantone, Titles, Pages, VisiblePages, ScrollBarPantone);
    root->addWidget(PanelPantone, 1);
    auto* pageRow = new QWidget(this);
    LayPageRow(pageRow, {buttons[0], buttons[1], buttons[2], EditPage, buttons[3], buttons[4]});
    root->addWidget(pageRow);
}

// Hides the window and releases the toggle button in the palette window, so that the button does
// not stay down for a hidden window. The palette window may not exist.
void TDTPColorLibraryForm::closeEvent(QCloseEvent* event) {
    event->accept();
    hide();
    if (TPaletteForm* palette = PaletteForm())
        palette->sbDisplayLibrary->setChecked(false);
}

QString TDTPColorLibraryForm::StatePath() {
    return QDir(SettingsDir.isEmpty() ? QDir::homePath() : SettingsDir).filePath(QStringLiteral("ColorLibrary.ini"));
}

// Restores only the name and the item chosen in the list. It must run after BuildLayout, and it
// neither copies the book nor draws it.
void TDTPColorLibraryForm::LoadState() {
    const QString extension = QString::fromUtf16(COLOR_BOOK_EXTENSION);
    BookFileName = ReadChosenBookName(StatePath(), BookFileName);
    if (!BookFileName.isEmpty() && !BookFileName.endsWith(extension))
        BookFileName += extension;
    GetFileName(QString());
    // Without a kept book that is still listed, the list stays on its first book.
    const int kept = LibraryNameComboBx->findText(BookFileName.left(BookFileName.size() - extension.size()));
    if (kept >= 0)
        LibraryNameComboBx->setCurrentIndex(kept);
}

// An empty name is not written, so a session in which no book was chosen leaves the name kept
// earlier in place.
void TDTPColorLibraryForm::SaveState() const {
    if (!BookFileName.isEmpty())
        WriteChosenBookName(StatePath(), BookFileName);
}

// Refills the book list from a folder, the book folder when none is given, sorted by name. The
// last four characters are dropped, so "Spring.pcl" is listed as "Spring". Filling an empty
// QComboBox makes its first item current without emitting activated.
void TDTPColorLibraryForm::GetFileName(const QString& folder) {
    const QString where = folder.isEmpty() ? BookFolder() : folder;
    LibraryNameComboBx->clear();
    for (const QString& name : QDir(where).entryList(QDir::Files, QDir::Name))
        if (name.endsWith(QStringLiteral("pcl")))
            LibraryNameComboBx->addItem(name.left(name.size() - 4));
}

// Tests the list as GetFileName last filled it, not the folder itself.
void TDTPColorLibraryForm::SayWhenNoBook() {
    if (LibraryNameComboBx->count() > 0)
        return;
    platform::MessageDlg(FormText(StringTable, 24,
                                  QStringLiteral("No colour books are installed, so this window has nothing to show. Put "
                                                 "the colour books (.pcl files) in %1 and open the window again."))
                             .arg(QDir::toNativeSeparators(BookFolder())),
                         platform::mtInformation, platform::mbOKOnly);
}

// Opens the book chosen in the list. The selection is dropped first, since its order number means
// nothing in another book; it stays dropped even if the copy fails.
bool TDTPColorLibraryForm::LibraryNameComboBxCloseUp() {
    LOG_SCOPE("");
    SelectedPage = SelectedIndex = -1;
    const QString book = LibraryNameComboBx->currentText();
    if (book.isEmpty())
        return false;
    if (!CopyOverWorkingCopy(QDir(BookFolder()).filePath(book + QString::fromUtf16(COLOR_BOOK_EXTENSION))))
        return false;
    // Set and saved only after the copy succeeded, so a refused book never becomes the remembered
    // one.
    BookFileName = book + QString::fromUtf16(COLOR_BOOK_EXTENSION);
    SaveState();
    AssembleRzcomboTagChange();
    View();
    return true;
}

// Replaces the working copy with the source and returns true on success. On failure the user is
// told, and the path in the message is the working copy for a write error and the source for the
// others.
bool TDTPColorLibraryForm::CopyOverWorkingCopy(const QString& source) {
    // A damaged file is refused before it replaces the working copy.
    TColorList check;
    // Reads the whole book only to learn whether it can be read. The list is emptied at once,
    // because the copy below is made from the raw bytes.
    std::uint32_t failure = ReadColorBook(source, check);
    check.clear();
    QFile in(source);
    // Each step runs only while failure is still 0: the source is opened, then the target folder
    // is ensured, then the bytes are written. A source that failed the check is neither opened
    // here nor copied.
    if (!failure && !in.open(QIODevice::ReadOnly))
        failure = ERR_FILE_OPEN;
    else if (!failure && (!platform::ForceDirectories(QFileInfo(WorkingCopyPath()).absolutePath()) ||
                          !platform::SaveBytesAtomically(WorkingCopyPath(), in.readAll())))
        failure = ERR_FILE_WRITE;
    return Reported(failure, failure == ERR_FILE_WRITE ? WorkingCopyPath() : source);
}

// Turns an error code into a result, so callers can return it directly: 0 gives true without a
// message, any other code is logged, shown and gives false. An empty path is passed on as null.
bool TDTPColorLibraryForm::Reported(std::uint32_t failure, const QString& path) const {
    if (!failure)
        return true;
    WRITE_EXCEPTION_LOG(failure);
    ShowErrorMessage(failure, platform::mbOKOnly, path.isEmpty() ? nullptr : &path);
    return false;
}

// ---------------------------------------------------------------------------
// File commands on user colour libraries

QString TDTPColorLibraryForm::LibraryFolder() { return ColorDir.isEmpty() ? QDir::homePath() : ColorDir; }

namespace {
QString LibraryFilter() { return QStringLiteral("UserColorLib File(*.ucl)"); }
} // namespace

// The menu commands ask for the paths and leave the work to the methods further down, which can
// therefore also be called without a file dialog. A cancelled dialog gives an empty path and
// nothing happens.
void TDTPColorLibraryForm::SbReadClick() {
    const QString path = QFileDialog::getOpenFileName(this, FormText(CommonStrings(), 19, QStringLiteral("Read")),
                                                      LibraryFolder(), LibraryFilter());
    if (!path.isEmpty())
        ReadLibraryFile(path);
}

void TDTPColorLibraryForm::SbSaveAsClick() {
    // The dialog's own overwrite question is turned off because SaveWorkingCopyAs asks it, after
    // the final file name has been worked out from the typed one.
    const QString path = QFileDialog::getSaveFileName(this, FormText(CommonStrings(), 21, QStringLiteral("Save As")),
                                                      LibraryFolder(), LibraryFilter(), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (!path.isEmpty())
        SaveWorkingCopyAs(path);
}

void TDTPColorLibraryForm::SbRenameClick() {
    const QString path = QFileDialog::getOpenFileName(this, FormText(CommonStrings(), 23, QStringLiteral("Rename")),
                                                      LibraryFolder(), LibraryFilter());
    if (path.isEmpty())
        return;
    // Tells a cancelled prompt from an accepted empty name. RenameLibraryFile turns the empty name
    // down.
    bool ok = false;
    const QString name = QInputDialog::getText(this, FormText(CommonStrings(), 23, QStringLiteral("Rename")),
                                               FormText(CommonStrings(), 75, QStringLiteral("New name")),
                                               QLineEdit::Normal, QString(), &ok);
    if (ok)
        RenameLibraryFile(path, name);
}

void TDTPColorLibraryForm::SbDeleteClick() {
    const QString path = QFileDialog::getOpenFileName(this, FormText(CommonStrings(), 22, QStringLiteral("Delete")),
                                                      LibraryFolder(), LibraryFilter());
    if (!path.isEmpty())
        DeleteLibraryFile(path);
}

// Like choosing a listed book, but the selection is dropped only once the copy has succeeded, and
// BookFileName holds a full path instead of a bare file name. Code that shows the name must take
// its base name, as ShowSelectedColor does.
bool TDTPColorLibraryForm::ReadLibraryFile(const QString& path) {
    LOG_SCOPE("");
    if (!CopyOverWorkingCopy(path))
        return false;
    SelectedPage = SelectedIndex = -1;
    BookFileName = path;
    AssembleRzcomboTagChange();
    View();
    return true;
}

// Writes the working copy, with the edits made to it, to a user library. False means an unusable
// name, a refused replacement or a reported file error; only the last shows an error message.
bool TDTPColorLibraryForm::SaveWorkingCopyAs(const QString& typedPath) {
    LOG_SCOPE("");
    const QFileInfo typed(typedPath);
    if (typed.fileName().isEmpty())
        return false;
    const QString target = UserLibraryPath(typed.absolutePath(), typed.fileName(), false);
    // A library whose name differs only in case counts as the same file.
    const QStringList present = QDir(typed.absolutePath()).entryList(QDir::Files);
    // Compares against the folder's listing because an existence test on a case-sensitive file
    // system would miss "Reds.ucl" when the target is "reds.ucl".
    const bool exists = std::any_of(present.begin(), present.end(), [&](const QString& name) {
        return name.compare(QFileInfo(target).fileName(), Qt::CaseInsensitive) == 0;
    });
    if (exists && !AskToReplaceLibrary())
        return false;
    QFile in(WorkingCopyPath());
    if (!in.open(QIODevice::ReadOnly))
        return Reported(ERR_FILE_OPEN, WorkingCopyPath());
    return Reported(platform::SaveBytesAtomically(target, in.readAll()) ? 0 : ERR_FILE_WRITE, target);
}

// Renames within the file's own folder. The two protected palette files and an empty new name give
// false without a message.
bool TDTPColorLibraryForm::RenameLibraryFile(const QString& path, const QString& newName) {
    LOG_SCOPE("");
    const QFileInfo from(path);
    // The palette files of the colour folder keep their names.
    const QString lower = from.fileName().toLower();
    if (lower == QStringLiteral("default.fcr") || lower == QStringLiteral("textile.fcr"))
        return false;
    // Keeps only the last part of what was typed, so "other/reds" becomes "reds" and a rename
    // cannot move the file to another folder. A name ending in a slash comes out empty.
    const QString name = QFileInfo(newName.trimmed()).fileName();
    if (name.isEmpty())
        return false;
    const QString target = UserLibraryPath(from.absolutePath(), name, false);
    // Renaming never replaces another file.
    if (QFileInfo::exists(target) || !QFile::rename(path, target))
        return Reported(WARN_FILE_EXISTS);
    return true;
}

bool TDTPColorLibraryForm::DeleteLibraryFile(const QString& path) {
    LOG_SCOPE("");
    return TrashLibraryFile(path, FormText(StringTable, 18, QStringLiteral("Move %1 to the trash?")));
}

// Builds a book from a text of measurements: asks for the text, then for the book's path, and
// lists and opens the result if it went into the book folder.
void TDTPColorLibraryForm::sbMakeClick() {
    LOG_SCOPE("");
    const QString text = QFileDialog::getOpenFileName(this, FormText(StringTable, 16, QStringLiteral("Color measurements")),
                                                      QString(), QStringLiteral("Tab-separated text (*.txt *.tsv);;All files (*)"));
    if (text.isEmpty())
        return;
    // Done before the dialog, which starts in this folder.
    platform::ForceDirectories(BookFolder());
    QString book = QFileDialog::getSaveFileName(this, FormText(StringTable, 17, QStringLiteral("Color book")), BookFolder(),
                                                QStringLiteral("Color book (*.pcl)"));
    if (book.isEmpty())
        return;
    if (!book.endsWith(QString::fromUtf16(COLOR_BOOK_EXTENSION)))
        book += QString::fromUtf16(COLOR_BOOK_EXTENSION);
    int count = 0;
    if (const std::uint32_t code = MakeColorBook(text, book, count)) {
        // The measurements that could not be read, else the book that could not be written.
        Reported(code, code == ERR_FILE_READ || !QFileInfo(text).isReadable() ? text : book);
        return;
    }
    // A book saved anywhere else is written but not opened, because the list and
    // LibraryNameComboBxCloseUp look only in the book folder.
    if (QFileInfo(book).absolutePath() == QFileInfo(BookFolder()).absoluteFilePath()) {
        GetFileName(QString());
        LibraryNameComboBx->setCurrentText(QFileInfo(book).completeBaseName());
        // Setting the current text emits no activated signal, so the new book is opened by this
        // call.
        LibraryNameComboBxCloseUp();
    }
}

// Opens the working copy and reads its head. The callers rely on the file then standing at the
// first record: they load or skip records from there without seeking.
bool TDTPColorLibraryForm::OpenBackupFile(platform::TFile& file, TBookHead& head) const {
    return file.Open(WorkingCopyPath(), platform::TFileMode::Read) && ReadBookHead(file, head);
}

// An empty result means the tag is not offered as a label; AssembleRzcomboTagChange skips such
// tags. The book title is one of them.
QString TDTPColorLibraryForm::GetTagCaption(std::uint16_t id, const TStringTable& table) {
    switch (id) {
    case 0: return FormText(table, 20, QStringLiteral("Default Name"));
    case TAG_BOOK_ORDER: return FormText(table, 21, QStringLiteral("Book Order"));
    case TAG_BOOK_CODE: return FormText(table, 22, QStringLiteral("Color Code"));
    case TAG_BOOK_COLOR_NAME: return FormText(table, 23, QStringLiteral("Color Name"));
    default: return QString();
    }
}

// A negative item stands for the current one. If there is no current item, or the item is not in
// the map, the result is 0, the default name.
std::uint16_t TDTPColorLibraryForm::TagOfItem(int item) const {
    if (item < 0)
        item = rzcomboTagChange->currentIndex();
    const auto it = TagMap.find(item);
    return it == TagMap.end() ? 0 : it->second;
}

void TDTPColorLibraryForm::ShowBookName(const TColorData& first) {
    lbBookName->setText(BookColorText(first, TAG_BOOK_TITLE));
}

// Rebuilds the labels and TagMap from the tags of the book's first record, which stands for the
// whole book. Everything is cleared first, so an unreadable or empty working copy leaves no labels
// and TagOfItem answers 0.
void TDTPColorLibraryForm::AssembleRzcomboTagChange() {
    rzcomboTagChange->clear();
    TagMap.clear();
    lbBookName->clear();
    platform::TFile file;
    TBookHead head;
    TColorData first;
    if (!OpenBackupFile(file, head) || head.Count <= 0 || !first.LoadFromHandle(file, head.Layout()))
        return;
    const auto& tags = first.GetAdditional();
    // A record without tags still gets one label, the default name with tag 0.
    if (tags.Empty()) {
        rzcomboTagChange->addItem(GetTagCaption(0, StringTable));
        TagMap[0] = 0;
    }
    // Tags without a caption take no place in the list. For a record with title, order and code,
    // the title goes to lbBookName, the order becomes item 0 and the code item 1.
    for (int i = 0; i < tags.Count(); ++i) {
        const QString caption = GetTagCaption(tags.Tag(i).Id, StringTable);
        if (caption.isEmpty()) {
            if (tags.Tag(i).Id == TAG_BOOK_TITLE)
                ShowBookName(first);
            continue;
        }
        // The count before adding is the index the new item will get, so the map entry has to be
        // made before addItem.
        TagMap[rzcomboTagChange->count()] = tags.Tag(i).Id;
        rzcomboTagChange->addItem(caption);
    }
    // With two or more labels the second becomes current. With a single one nothing is current,
    // and TagOfItem(-1) below then gives 0.
    rzcomboTagChange->setCurrentIndex(rzcomboTagChange->count() > 1 ? 1 : -1);
    const std::uint16_t id = TagOfItem(-1);
    emit SearchMaskChanged(id == TAG_BOOK_CODE || id == 0 ? CodeMask : QString());
}

// Swaps two labels together with their tags and makes item a current. Choosing item 2 of order,
// code, name gives name, code, order. An index outside the list changes nothing, and equal indexes
// only set the current item.
void TDTPColorLibraryForm::ExchangeRzcomboTagChange(int a, int b) {
    if (a < 0 || b < 0 || a >= rzcomboTagChange->count() || b >= rzcomboTagChange->count())
        return;
    const QString ta = rzcomboTagChange->itemText(a), tb = rzcomboTagChange->itemText(b);
    rzcomboTagChange->setItemText(a, tb);
    rzcomboTagChange->setItemText(b, ta);
    // Both tags are read before either is written, or the second would be read after it had been
    // replaced.
    const std::uint16_t ia = TagOfItem(a), ib = TagOfItem(b);
    TagMap[a] = ib;
    TagMap[b] = ia;
    rzcomboTagChange->setCurrentIndex(a);
}

int TDTPColorLibraryForm::Position() const { return ScrollBarPantone->value(); }

// QScrollBar emits valueChanged only when the value changes. A request for the page already shown
// therefore draws here, so that a moved selection or an edited colour appears.
void TDTPColorLibraryForm::SetPosition(int page) {
    if (page == ScrollBarPantone->value())
        View();
    ScrollBarPantone->setValue(page);
}

// Draws the visible pages from the working copy, reading their records in one forward pass. If the
// copy cannot be opened, the window keeps what it shows.
void TDTPColorLibraryForm::View() {
    LOG_SCOPE("");
    platform::TFile file;
    TBookHead head;
    if (!OpenBackupFile(file, head))
        return;
    // The page count rounded up, less the pages seen at once. With 7 colours a page and 3 visible
    // pages, 50 colours need 8 pages and the last position is 5. A short book gives a negative
    // number, which is raised to 0 below.
    int maximum = head.Count / ColorsPerPage - VisiblePages + (head.Count % ColorsPerPage ? 1 : 0);
    {
        // Lowering the maximum can lower the value too, and the signal for that would call View
        // again from inside itself.
        const QSignalBlocker block(ScrollBarPantone);
        ScrollBarPantone->setMaximum(std::max(0, maximum));
    }
    // Read after the maximum is set, since a shorter book may just have moved the value.
    const int position = ScrollBarPantone->value();
    TColorData record;
    int remaining = head.Count - position * ColorsPerPage;
    // If the first visible record cannot be reached, nothing more is read and all places are left
    // blank.
    if (!record.SkipInHandle(file, head.Layout(), position * ColorsPerPage))
        remaining = 0;
    for (int i = 0; i < VisiblePages; ++i) {
        Titles[i]->setText(QStringLiteral("< %1 >").arg(position + i + 1));
        TChipColumn* page = Pages[i];
        // SelectedPage is an absolute page and i a visible column, hence the sum. A SelectedPage
        // of -1 matches no column.
        page->SetMarked(position + i == SelectedPage ? SelectedIndex : -1);
        for (int place = 0; place < ColorsPerPage; ++place) {
            // The records follow one another in the file, so each load continues where the last
            // one ended. After a failed load the position can no longer be relied on; remaining
            // drops to 0 and the rest of the places are hidden.
            if (remaining > 0 && record.LoadFromHandle(file, head.Layout())) {
                --remaining;
                page->ShowChip(place, QColor(record.Red, record.Green, record.Blue), BookColorText(record, TagOfItem(-1)));
            } else {
                remaining = 0;
                page->HideChip(place);
            }
        }
    }
}

// Turns the visible column into an absolute page and moves the mark at once, clearing it in the
// other columns. The file is not read.
void TDTPColorLibraryForm::SelectChip(int column, int place) {
    SelectedPage = Position() + column;
    SelectedIndex = place;
    for (int i = 0; i < VisiblePages; ++i)
        Pages[i]->SetMarked(i == column ? place : -1);
}

// Selects a record by its number in the book and scrolls to its page. With 7 colours a page,
// record 23 is page 3, place 2. A negative n keeps the selection and goes to the first page. The
// selection is set before SetPosition because the drawing it causes places the mark.
void TDTPColorLibraryForm::SelectShapeByOrderNumber(int n) {
    if (n >= 0) {
        SelectedPage = n / ColorsPerPage;
        SelectedIndex = n % ColorsPerPage;
    }
    SetPosition(std::max(0, n / ColorsPerPage));
}

// Loads the selected record from the working copy, so it includes saved edits. False when nothing
// is selected, when the selected place lies past the last record, or when reading fails.
bool TDTPColorLibraryForm::ReadSelected(TColorData& colour) {
    platform::TFile file;
    TBookHead head;
    const int order = GetSelectedOrderNumber();
    if (SelectedPage < 0 || !OpenBackupFile(file, head) || order >= head.Count)
        return false;
    return colour.SkipInHandle(file, head.Layout(), order) && colour.LoadFromHandle(file, head.Layout());
}

// Needs an existing palette window; the callers test for it. The backup comes first, while the
// entry still holds its old colour.
void TDTPColorLibraryForm::PutColor(int paletteIndex, const TColorData& colour, bool backup) {
    TPaletteForm* palette = PaletteForm();
    if (backup)
        palette->SaveColorBackupAt(paletteIndex);
    palette->DIB256Palette->SetPantoneColor2(paletteIndex, colour);
}

// Puts the selected colour into the palette entry chosen in the grid, after backing that entry up.
// Nothing happens while the grid shows no palette.
void TDTPColorLibraryForm::ShapeDblClick() {
    LOG_SCOPE("");
    TPaletteForm* palette = PaletteForm();
    TColorData colour;
    if (!palette || !palette->DIB256Palette->GetPalette() || !ReadSelected(colour))
        return;
    PutColor(palette->DIB256Palette->GetChoiceIndex(), colour, true);
    if (TPaletteDesign* design = palette->ActiveDesign())
        design->RefreshImage();
    palette->DIB256Palette->update();
}

// Shows the selected colour in a read-only window or in the entry form, depending on the record.
void TDTPColorLibraryForm::ShowSelectedColor() {
    LOG_SCOPE("");
    TColorData colour;
    if (!ReadSelected(colour))
        return;
    // Only a view-only tag whose first byte is 0 leads to the read-only window. A missing tag,
    // empty data or any other first byte leads to the entry form.
    const TAdditionalColorDataTag* viewOnly = colour.GetAdditional().FindTag(TAG_BOOK_VIEW_ONLY);
    if (viewOnly && !viewOnly->Data.empty() && viewOnly->Data[0] == 0) {
        TColorInfoViewForm info(this);
        for (int k = 0; k < rzcomboTagChange->count(); ++k)
            info.AddLine(GetTagCaption(TagOfItem(k), StringTable), BookColorText(colour, TagOfItem(k)));
        info.ShapeLibrarySearch->SetBrush(QColor(colour.Red, colour.Green, colour.Blue));
        info.SetColorValues(colour.Red, colour.Green, colour.Blue);
        info.exec();
    } else {
        // The entry form may search codes in the working copy, which moves the
        // selection; the edited record is the one chosen now.
        const int order = GetSelectedOrderNumber(), position = Position();
        TUserColorDataForm form(this);
        const bool accepted = form.EditBookColor(colour, QFileInfo(BookFileName).completeBaseName());
        // Restored before saving, because SaveChangesToBackupFile finds the record to replace
        // through the selection.
        SelectedPage = order / ColorsPerPage;
        SelectedIndex = order % ColorsPerPage;
        SetPosition(position);
        if (accepted)
            SaveChangesToBackupFile(form);
    }
    // The drawing done by SetPosition came before the save, so this one is needed to show the
    // edited colour.
    View();
}

// Loads the stored record, puts the form's values over it and writes it back at the selected
// place.
void TDTPColorLibraryForm::SaveChangesToBackupFile(const TUserColorDataForm& form) {
    LOG_SCOPE("");
    TColorData colour;
    if (!ReadSelected(colour))
        return;
    form.GetColorData(colour);
    // Adds the flag and leaves the other bits as they are. Without a file name the flags stay as
    // loaded.
    if (colour.GetFileName())
        colour.SetInfor(colour.GetInfor() | COLOR_HAS_FILE);
    // Only the working copy changes. The book file keeps its old record, and opening a book again
    // overwrites the edit unless it was saved under a name first.
    Reported(ReplaceLibraryRecord(WorkingCopyPath(), GetSelectedOrderNumber(), colour), WorkingCopyPath());
}

// Fills palette entries with consecutive book colours, from the chosen entry on and starting at
// the selected colour, or at the first one if none is selected. Unlike a double click, it makes no
// backup of the entries.
void TDTPColorLibraryForm::sbAllToPaletteClick() {
    LOG_SCOPE("");
    TPaletteForm* palette = PaletteForm();
    platform::TFile file;
    TBookHead head;
    if (!palette || !palette->DIB256Palette->GetPalette() || !OpenBackupFile(file, head))
        return;
    const int start = SelectedPage < 0 ? 0 : GetSelectedOrderNumber();
    TColorData colour;
    if (!colour.SkipInHandle(file, head.Layout(), start))
        return;
    // Stops at the last allowed entry or the end of the book, whichever comes first. From entry 10
    // and record 5 of 100, the 95 remaining colours go to entries 10 to 104. If a load fails, the
    // entries already set remain and the design is still refreshed.
    for (int entry = palette->DIB256Palette->GetChoiceIndex(), order = start;
         entry <= LAST_BOOK_ENTRY && order < head.Count; ++entry, ++order) {
        if (!colour.LoadFromHandle(file, head.Layout()))
            break;
        PutColor(entry, colour, false);
    }
    if (TPaletteDesign* design = palette->ActiveDesign())
        design->RefreshAll();
    palette->DIB256Palette->update();
}

// Looks for a code in the working copy under the tags offered as labels, passed in list order. A
// hit moves the selection and the shown pages to it; a miss leaves both alone.
bool TDTPColorLibraryForm::IsColorCodeExist(const QString& code, TColorData& out, bool relative, bool backward) {
    platform::TFile file;
    TBookHead head;
    if (!OpenBackupFile(file, head))
        return false;
    TBookCodeQuery query;
    query.Text = code;
    for (int i = 0; i < rzcomboTagChange->count(); ++i)
        query.TagIds.push_back(TagOfItem(i));
    query.Relative = relative;
    query.Backward = backward;
    // Hands the current selection to the search as an order number, with -1 when nothing is
    // selected.
    query.SelectedOrder = SelectedPage < 0 ? -1 : GetSelectedOrderNumber();
    const int hit = FindBookCode(file, head, query, out);
    // Closed before the hit is selected, since that redraws the pages and opens the same file
    // again.
    file.Close();
    if (hit < 0)
        return false;
    SelectShapeByOrderNumber(hit);
    return true;
}

// Finds the book colour nearest to the given one, selects it and returns its colour and its text
// under the current label. Without a hit the outputs and the selection stay as they were. The
// caller may pass null for out.
bool TDTPColorLibraryForm::FindNearestColor(std::uint32_t quad, std::uint32_t& colorRef, QString& text, TColorData* out) {
    platform::TFile file;
    TBookHead head;
    if (!OpenBackupFile(file, head))
        return false;
    TColorData best;
    const int hit = FindBookNearest(file, head, quad, &best);
    file.Close();
    if (hit < 0)
        return false;
    colorRef = best.GetColor();
    text = BookColorText(best, TagOfItem(-1));
    if (out)
        out->Assign(best);
    SelectShapeByOrderNumber(hit);
    return true;
}

// Paints the requested sheets into one image, then saves it as a picture for method 2 or sends it
// to the printer for the others. Bad input or an empty range gives false without a message.
bool TDTPColorLibraryForm::PrintDTPColor(int sizeIndex, const QString& startText, const QString& countText,
                                         const TSheetOutput& output) {
    LOG_SCOPE("");
    TBookSheetRequest request;
    request.SizeIndex = sizeIndex;
    bool startOk = false, countOk = false;
    request.StartPage = startText.trimmed().toInt(&startOk);
    request.PageCount = countText.trimmed().toInt(&countOk);
    // Both texts must be whole numbers, so an empty field is refused. Only the picture method can
    // do without a printer.
    if (!startOk || !countOk || (output.Method != 2 && !output.Printer))
        return false;
    platform::TFile file;
    TBookHead head;
    if (!OpenBackupFile(file, head) || BookSheetCount(head, request) <= 0)
        return false;
    // The sheets take the printer's page also when they go to a picture.
    if (output.Printer) {
        request.Sheet = PrintableSizeAt(*output.Printer, SheetDpi);
    } else {
        // With no printer handed in, a default QPrinter supplies the page size for the picture.
        QPrinter current(QPrinter::HighResolution);
        request.Sheet = PrintableSizeAt(current, SheetDpi);
    }
    for (int i = 0; i < rzcomboTagChange->count(); ++i)
        request.TagIds.push_back(TagOfItem(i));
    request.SelectedItem = rzcomboTagChange->currentIndex();
    request.TagCaption = GetTagCaption(TagOfItem(-1), StringTable);
    request.BookName = lbBookName->text();
    const QImage sheets = PaintBookSheets(file, head, request);
    file.Close();
    bool done = false;
    // The code reported when no image could be painted; the picture branch replaces it with a
    // write error.
    std::uint32_t failure = ERR_MEMORY;
    QString picture;
    if (sheets.isNull()) {
        done = false;
    } else if (output.Method == 2) {
        const TSheetPictureFormat format = SheetPictureFormat(output.FilterIndex);
        if (!*format.Extension)
            return true;
        picture = SheetPicturePath(output.PictureName, output.FilterIndex);
        done = SaveSheetPicture(sheets, picture, format.Format, format.Quality, SheetDpi);
        failure = ERR_FILE_WRITE;
    } else {
        done = SendSheetsToPrinter(*output.Printer, sheets, QStringLiteral("DTP Color Library - ") + lbBookName->text(),
                                   output.Copies, output.Method, SheetDpi);
    }
    // Reported runs only on failure, so a finished print or picture shows no message.
    return done || Reported(failure, picture);
}
