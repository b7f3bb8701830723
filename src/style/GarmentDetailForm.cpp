// The garment detail window: its controls, the folder combos, the pictures
// of the grid and the enabling of its commands. The commands are in
// GarmentDetailCommands.cpp.
#include "style/GarmentDetailForm.h"

#include "foundation/TextUtils.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/FileInfor.h"
#include "image/ThumbnailTag.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "style/EscapeCloses.h"
#include "style/StyleWindows.h"
#include "style/core/GarmentDetailFiles.h"
#include "style/core/GarmentDetailPicture.h"
#include "style/core/GarmentDetailPlace.h"
#include "vector/VectorServices.h"
#include "vector/core/render/VecRender.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace garmentdetail;

namespace {

// With two columns this gives 500 cells, one for each detail of a part folder.
constexpr int kGridRows = 250;
// These fit the grid's cells of 90 by 135: the picture starts 5 in from the corner and ends at
// 105, and the name takes 110 to 130 below it.
constexpr int kPictureWidth = 80, kPictureHeight = 100;

// Draws each entry's picture and name into its cell.
class TDetailCellPainter : public QStyledItemDelegate {
public:
    TDetailCellPainter(TDetailForm& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The base class paint is not called, so the current cell is marked here. It is done
        // before the checks, so an empty cell shows the mark too.
        if (option.state & QStyle::State_HasFocus)
            p->fillRect(option.rect, QColor(0xE0, 0xE8, 0xF8));
        const TDetailPart* part = form_.ChosenPart();
        // Entries run row by row, two to a row: row 3, column 1 is entry 7. CurrentEntry uses the
        // same formula, and the two must change together.
        const std::size_t entry = std::size_t(index.row()) * 2 + std::size_t(index.column());
        if (!part || entry >= part->Files.size())
            return;
        const QImage& picture = form_.Picture(int(entry));
        // A file whose picture could not be read, or is not loaded at the moment, leaves the cell
        // blank, without its name.
        if (picture.isNull())
            return;
        const QRect cell = option.rect;
        p->drawImage(cell.topLeft() + QPoint(5, 5), picture);
        const QRect name(cell.left() + 5, cell.top() + 110, 80, 20);
        p->save();
        // A long name is cut at the picture's width. The save and restore around it keep this clip
        // from affecting the cells painted next.
        p->setClipRect(name);
        p->drawText(name, Qt::AlignLeft | Qt::AlignVCenter, part->Files[entry].FileName);
        p->restore();
    }

private:
    TDetailForm& form_;
};

QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

} // namespace

// Builds the window without reading the library; InitForm does that and shows it.
TDetailForm::TDetailForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("DetailForm"));
    // Loaded before BuildControls, which already asks Text() for its hints and menu entries.
    LoadProgramTexts(StringTable, QStringLiteral("CombiDetail"));
    // The folder names of parts 0 to 9, in the numbering of InitForm's part argument.
    for (int i = 0; i < 10; ++i)
        PartNames[i] = PartFolderName(i);
    BuildControls();
    CloseOnEscape(*this);
    setWindowTitle(Text(8, "Detail"));
}

TDetailForm::~TDetailForm() {
    FreeDetailList();
    // Cleared only if it still names this window, so that deleting an older window cannot drop the
    // record of a newer one.
    if (DetailForm == this)
        DetailForm = nullptr;
}

// An entry that is empty in the string table counts as missing and gives the built-in English
// text.
QString TDetailForm::Text(int index, const char* fallback) const {
    const QString s = StringTable.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

void TDetailForm::BuildControls() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    auto* sourceRow = new QHBoxLayout;
    comboSource = new QComboBox(this);
    comboSource->setObjectName(QStringLiteral("comboSource"));
    sbChangeBaseDirectory = Button(this, "sbChangeBaseDirectory", QStringLiteral("..."), Text(11, "Library root"));
    sourceRow->addWidget(comboSource, 1);
    sourceRow->addWidget(sbChangeBaseDirectory);
    column->addLayout(sourceRow);
    lbPath = new QLabel(this);
    lbPath->setObjectName(QStringLiteral("lbPath"));
    lbPath->setWordWrap(true);
    column->addWidget(lbPath);
    // Builds one row of previous button, combo and next button. The members come in as references
    // to pointers, so the lambda itself fills them in. The tag is 1 for the garment kinds and 2
    // for the parts; the click handlers capture it by value, because they run long after this call
    // has returned.
    const auto comboRow = [this, column](QComboBox*& combo, const char* name, QToolButton*& previous,
                                         QToolButton*& next, int tag, const char* prevName, const char* nextName) {
        auto* row = new QHBoxLayout;
        combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        previous = Button(this, prevName, QStringLiteral("<"), QStringLiteral("Previous"));
        next = Button(this, nextName, QStringLiteral(">"), QStringLiteral("Next"));
        previous->setProperty("Tag", tag);
        next->setProperty("Tag", tag);
        row->addWidget(previous);
        row->addWidget(combo, 1);
        row->addWidget(next);
        column->addLayout(row);
        connect(previous, &QToolButton::clicked, this, [this, tag] { sbPrevious1Click(tag); });
        connect(next, &QToolButton::clicked, this, [this, tag] { sbNext1Click(tag); });
    };
    comboRow(ComboBox1, "ComboBox1", sbPrevious1, sbNext1, 1, "sbPrevious1", "sbNext1");
    comboRow(ComboBox2, "ComboBox2", sbPrevious2, sbNext2, 2, "sbPrevious2", "sbNext2");
    auto* buttons = new QHBoxLayout;
    sbNewFolder = Button(this, "sbNewFolder", QStringLiteral("New"), Text(0, "New folder"));
    sbDeleteFolder = Button(this, "sbDeleteFolder", QStringLiteral("Del"), Text(1, "Delete"));
    sbSave = Button(this, "sbSave", QStringLiteral("Save"), Text(2, "Save the selection as a detail"));
    sbDelete = Button(this, "sbDelete", QStringLiteral("X"), Text(1, "Delete"));
    for (QToolButton* b : {sbNewFolder, sbDeleteFolder, sbSave, sbDelete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    column->addLayout(buttons);
    StringGrid1 = new QTableWidget(kGridRows, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(90);
    StringGrid1->verticalHeader()->setDefaultSectionSize(135);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The cells get no items; the delegate draws them straight from the form's library and
    // pictures. A viewport update is therefore enough to show new contents.
    StringGrid1->setItemDelegate(new TDetailCellPainter(*this, StringGrid1));
    // Both are watched because mouse presses arrive at the viewport, while key presses go to the
    // grid itself.
    StringGrid1->viewport()->installEventFilter(this);
    StringGrid1->installEventFilter(this);
    column->addWidget(StringGrid1, 1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, int text, const char* fallback, void (TDetailForm::*run)()) {
        QAction* a = PopupMenu1->addAction(Text(text, fallback));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    Normal1 = item("Normal1", 3, "Normal", &TDetailForm::Normal1Click);
    Mirror1 = item("Mirror1", 4, "Mirror", &TDetailForm::Mirror1Click);
    PopupMenu1->addSeparator();
    FitNormal1 = item("FitNormal1", 5, "Fit Normal", &TDetailForm::FitNormal1Click);
    FitMirror1 = item("FitMirror1", 6, "Fit Mirror", &TDetailForm::FitMirror1Click);
    PopupMenu1->addSeparator();
    Spread1 = item("Spread1", 7, "Spread", &TDetailForm::Spread1Click);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at)); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { StringGrid1DblClick(); });
    // activated comes only from the user's choice, not from setCurrentIndex. Code that changes an
    // index therefore has to call the handler itself, and the refilling done inside the handlers
    // does not set them off again.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this](int) { ComboBox2Change(); });
    connect(comboSource, &QComboBox::activated, this, [this](int) { comboSourceChange(); });
    connect(sbChangeBaseDirectory, &QToolButton::clicked, this, &TDetailForm::sbChangeBaseDirectoryClick);
    connect(sbNewFolder, &QToolButton::clicked, this, &TDetailForm::sbNewFolderClick);
    connect(sbDeleteFolder, &QToolButton::clicked, this, &TDetailForm::sbDeleteFolderClick);
    connect(sbSave, &QToolButton::clicked, this, &TDetailForm::sbSaveClick);
    connect(sbDelete, &QToolButton::clicked, this, &TDetailForm::sbDeleteClick);
    resize(214, 585);
}

bool TDetailForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex at = StringGrid1->indexAt(press->position().toPoint());
        // The press is passed on to the grid afterwards. Handling it first makes the clicked cell
        // current, with the Fit commands set for it, before the context menu opens.
        if (at.isValid())
            StringGrid1MouseDown(press->button(), at.row(), at.column());
    }
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter places the current detail like a double click, and is consumed so the grid does
        // not act on it too.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            StringGrid1DblClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString TDetailForm::SettingsFile() const { return QDir(SettingsDir).filePath(QStringLiteral("Style.ini")); }

// Follows the text now in the source combo, so that combo must be filled and set before this is
// called.
QString TDetailForm::StyleFolder() const { return QDir(RootPath).filePath(comboSource->currentText()); }

// Needs GarmentCode set beforehand. It works from the outside in: settings, source folder, garment
// kind, part, pictures. Each list is filled from the choice made one level above, so the order of
// the steps matters.
void TDetailForm::InitForm(int part, bool replace) {
    GarmentKind = GarmentKindFolder(GarmentCode);
    const TDetailSettings settings = ReadDetailSettings(SettingsFile(), BinDir);
    RootPath = settings.RootPath;
    Directory = settings.Directory;
    FillSourceList(RootPath);
    const int source = FindFolder([this] {
        QStringList names;
        for (int i = 0; i < comboSource->count(); ++i) names << comboSource->itemText(i);
        return names;
    }(), Directory);
    // If the stored folder is not in the list, the first one is taken and written back, so the
    // settings again name a folder that exists.
    if (source >= 0) {
        comboSource->setCurrentIndex(source);
    } else if (comboSource->count() > 0) {
        comboSource->setCurrentIndex(0);
        WriteDirectory(comboSource->currentText());
    }
    // Set only after the source combo has its final index, since the path is made from its text.
    StyleSourceDir = StyleFolder();
    lbPath->setText(WrappablePath(StyleSourceDir));
    ReplaceMode = replace ? 1 : 0;
    ReadFolders(1);
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    // The first kind, chosen above, stands unless a folder has the name that belongs to the
    // garment code, in upper or lower case.
    for (int i = 0; i < ComboBox1->count(); ++i)
        if (!GarmentKind.isEmpty() && ComboBox1->itemText(i).toLower() == GarmentKind.toLower()) {
            ComboBox1->setCurrentIndex(i);
            break;
        }
    ReadFolders(2);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    // A part outside 0 to 9 gives an empty name, which skips the search and leaves the first part
    // chosen. Only the folder's name is lowered for the comparison, so the entries of PartNames
    // must be in lower case to match.
    const QString wanted = part >= 0 && part < 10 ? PartNames[part] : QString();
    bool matched = false;
    for (int i = 0; i < ComboBox2->count() && !wanted.isEmpty(); ++i)
        if (ComboBox2->itemText(i).toLower() == wanted) {
            ComboBox2->setCurrentIndex(i);
            matched = true;
            break;
        }
    // The last two kinds in the list are exempt from the message: with 6 kinds it can appear for
    // indices 0 to 3, but not for 4 and 5.
    if (!matched && ComboBox1->currentIndex() < ComboBox1->count() - 2)
        platform::MessageDlg(Text(12, "There is no folder for this part of the garment."), platform::mtInformation,
                             platform::mbOKOnly);
    LoadPreviews();
    show();
    // Called here as well, since LoadPreviews leaves the commands as they were when no part is
    // chosen.
    ApplyFitPartRule();
    ApplyButtonRule();
}

// Runs twice when the hooks close the window, once from them and once from the destructor; the
// second time finds the lists empty. Pointers got earlier from ChosenKind, ChosenPart or
// CurrentEntry are invalid after it.
void TDetailForm::FreeDetailList() {
    Library.Kinds.clear();
    Pictures.clear();
    FrontObjects.clear();
    BackObjects.clear();
}

// The combo's entries and Library.Kinds are in the same order, so one index serves both. The
// result points into the library and holds only until the next scan; it is null when nothing is
// chosen or the index lies past the records.
const TDetailKind* TDetailForm::ChosenKind() const {
    const int i = ComboBox1->currentIndex();
    return i >= 0 && std::size_t(i) < Library.Kinds.size() ? &Library.Kinds[std::size_t(i)] : nullptr;
}

// Works like ChosenKind one level down, and is null whenever no kind is chosen.
const TDetailPart* TDetailForm::ChosenPart() const {
    const TDetailKind* kind = ChosenKind();
    const int i = ComboBox2->currentIndex();
    return kind && i >= 0 && std::size_t(i) < kind->Parts.size() ? &kind->Parts[std::size_t(i)] : nullptr;
}

const TDetailFile* TDetailForm::CurrentEntry() const {
    const TDetailPart* part = ChosenPart();
    // Row and column are -1 as long as the grid has no current cell.
    if (!part || StringGrid1->currentRow() < 0 || StringGrid1->currentColumn() < 0)
        return nullptr;
    const std::size_t entry = std::size_t(StringGrid1->currentRow()) * 2 + std::size_t(StringGrid1->currentColumn());
    // A cell past the last file has no entry: with 5 files, row 2, column 1 gives number 5, one
    // too far.
    return entry < part->Files.size() ? &part->Files[entry] : nullptr;
}

QString TDetailForm::CurrentEntryPath() const {
    const TDetailFile* entry = CurrentEntry();
    return entry ? Library.PathOf(*entry) : QString();
}

// Returns a reference, so a number out of range needs an empty image that outlives the call.
const QImage& TDetailForm::Picture(int entry) const {
    static const QImage none;
    return entry >= 0 && std::size_t(entry) < Pictures.size() ? Pictures[std::size_t(entry)] : none;
}

// Level 1 scans the disk and fills the kind combo; level 2 fills the part combo from the records
// of the chosen kind, without reading the disk. False means that the level has no folders, and the
// combo then keeps its old entries until the caller clears it. Level 2 without a chosen kind
// changes nothing and returns true.
bool TDetailForm::ReadFolders(int level) {
    if (level == 1) {
        // A re-scan replaces every folder and file record and their pictures.
        Library.Scan(StyleFolder());
        Pictures.clear();
        if (Library.Kinds.empty())
            return false;
        // Refilling loses the earlier choice, so callers that want to keep it save the index first
        // and set it again afterwards.
        ComboBox1->clear();
        for (const TDetailKind& kind : Library.Kinds)
            ComboBox1->addItem(kind.Name);
        return true;
    }
    const TDetailKind* kind = ChosenKind();
    if (!kind)
        return true;
    if (kind->Parts.empty())
        return false;
    ComboBox2->clear();
    for (const TDetailPart& part : kind->Parts)
        ComboBox2->addItem(part.Name);
    return true;
}

// Re-reads the disk and restores both choices by position, not by name. A position past the end is
// cut back: index 4 in a list now 3 long becomes 2, and an empty list gives -1. The pictures are
// left empty for LoadPreviews to fill.
void TDetailForm::RefreshFolders() {
    const int kindIndex = ComboBox1->currentIndex(), partIndex = ComboBox2->currentIndex();
    FreePreviews();
    ReadFolders(1);
    ComboBox1->setCurrentIndex(std::min(kindIndex, ComboBox1->count() - 1));
    ReadFolders(2);
    ComboBox2->setCurrentIndex(std::min(partIndex, ComboBox2->count() - 1));
}

void TDetailForm::FreePreviews() { Pictures.clear(); }

// Draws the preview from the style's front objects; the back does not appear in the grid. A style
// that cannot be read gives a null image, which the painter leaves blank.
QImage TDetailForm::StylePicture(const QString& path) const {
    stylefile::TStyleDocument style;
    if (ReadStyleDetail(path, style) != 0)
        return {};
    return DetailPicture(style.front, QSize(kPictureWidth, kPictureHeight));
}

// Draws nothing itself, unlike StylePicture: the preview is taken out of the file by
// LoadFromSelvanTag. A failure gives a null image here too.
QImage TDetailForm::DesignPicture(const QString& path) const {
    platform::TFile file(path, platform::TFileMode::Read);
    if (!file.IsOpen())
        return {};
    TFileInfor info;
    info.Picture = std::make_unique<QImage>();
    // The picture is tested again after the call because the loader gets the whole info record to
    // change.
    if (LoadFromSelvanTag(file, info, 2) != 0 || !info.Picture)
        return {};
    return *info.Picture;
}

// Adds one picture for each file, in the order of Files and with null images for failures, because
// the painter uses the same number for both lists. Without a chosen part it returns and leaves the
// old pictures in place.
void TDetailForm::LoadPreviews() {
    const TDetailPart* part = ChosenPart();
    if (!part)
        return;
    ApplyFitPartRule();
    Pictures.clear();
    for (const TDetailFile& f : part->Files) {
        const QString path = Library.PathOf(f);
        // The extension alone decides which reader is used; files other than .sty are read as
        // designs.
        const bool style = QFileInfo(f.FileName).suffix().toLower() == QLatin1String("sty");
        Pictures.push_back(style ? StylePicture(path) : DesignPicture(path));
    }
    StringGrid1->viewport()->update();
}

// Judges by the texts of the two combos, not by the library records, so both must be set before
// the call. Fitting and spreading exclude each other: where the Fit commands are on, Spread is
// off.
void TDetailForm::ApplyFitPartRule() {
    const bool fit = IsFitPart(ComboBox1->currentText(), ComboBox2->currentText());
    sbSave->setEnabled(!fit);
    FitNormal1->setEnabled(fit);
    FitMirror1->setEnabled(fit);
    Spread1->setEnabled(!fit);
}

// These commands work inside a part folder, so they need an entry at all three levels. The library
// root button is not among them, so another library can be picked even when this one is empty.
void TDetailForm::ApplyButtonRule() {
    const bool all = comboSource->count() > 0 && ComboBox1->count() > 0 && ComboBox2->count() > 0;
    for (QToolButton* b : {sbNewFolder, sbDeleteFolder, sbSave, sbDelete})
        b->setEnabled(all);
}

void TDetailForm::ShowPartFolder() {
    LoadPreviews();
    StringGrid1->scrollToTop();
    StringGrid1->viewport()->update();
}

// Scans the disk again on each choice, so folders changed outside the program show up. The kind is
// kept by position, cut back if the list has become shorter.
void TDetailForm::ComboBox1Change() {
    const int kindIndex = ComboBox1->currentIndex();
    FreePreviews();
    ReadFolders(1);
    ComboBox1->setCurrentIndex(std::min(kindIndex, ComboBox1->count() - 1));
    // A kind without part folders leaves the previous kind's parts in the combo, so they are
    // removed here.
    if (!ReadFolders(2)) {
        ComboBox2->clear();
        StringGrid1->viewport()->update();
        return;
    }
    // A position in the old kind's parts means nothing in the new one, so the choice starts at the
    // first.
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    ShowPartFolder();
    ApplyFitPartRule();
    ApplyButtonRule();
}

// Re-reads the folders as well, but keeps both positions, since the user has just chosen the part.
void TDetailForm::ComboBox2Change() {
    RefreshFolders();
    ShowPartFolder();
    ApplyFitPartRule();
}

void TDetailForm::sbPrevious1Click(int tag) {
    QComboBox* combo = tag == 1 ? ComboBox1 : ComboBox2;
    // At the first entry the button does nothing; it does not wrap round to the last.
    if (combo->currentIndex() <= 0 && combo->count() > 0)
        return;
    combo->setCurrentIndex(combo->currentIndex() - 1);
    tag == 1 ? ComboBox1Change() : ComboBox2Change();
    StringGrid1->scrollToTop();
}

void TDetailForm::sbNext1Click(int tag) {
    QComboBox* combo = tag == 1 ? ComboBox1 : ComboBox2;
    const TDetailKind* kind = ChosenKind();
    // Counted from the library records, not from the combo. Without a chosen kind the parts count
    // as 0, and the test below then returns at once.
    const int count = tag == 1 ? int(Library.Kinds.size()) : kind ? int(kind->Parts.size()) : 0;
    if (combo->currentIndex() >= count - 1)
        return;
    combo->setCurrentIndex(combo->currentIndex() + 1);
    // The index was set in code, which does not emit activated, so the handler is called directly.
    tag == 1 ? ComboBox1Change() : ComboBox2Change();
    StringGrid1->scrollToTop();
}

void TDetailForm::StringGrid1MouseDown(Qt::MouseButton button, int row, int column) {
    // Comes first, because CurrentEntry below reads the grid's current cell.
    StringGrid1->setCurrentCell(row, column);
    // Each press turns both Fit commands on, and a right click on a .tfc entry turns them off
    // again before the menu shows. FitOnto reads its file as a style, which rules out the design
    // files that sbSaveClick writes.
    FitNormal1->setEnabled(true);
    FitMirror1->setEnabled(true);
    const TDetailFile* entry = CurrentEntry();
    if (button == Qt::RightButton && entry && QFileInfo(entry->FileName).suffix().toLower() == QLatin1String("tfc")) {
        FitNormal1->setEnabled(false);
        FitMirror1->setEnabled(false);
    }
}

// Keeps the chosen source across the refill by its name, without regard to case, since its
// position may differ under another root. If the name is gone the first entry is taken, and an
// empty list gives -1.
void TDetailForm::FillSourceList(const QString& root) {
    const QString kept = comboSource->currentText();
    comboSource->clear();
    comboSource->addItems(SourceFolders(root, BinDir));
    int at = -1;
    for (int i = 0; i < comboSource->count(); ++i)
        if (comboSource->itemText(i).compare(kept, Qt::CaseInsensitive) == 0) {
            at = i;
            break;
        }
    comboSource->setCurrentIndex(at >= 0 ? at : (comboSource->count() > 0 ? 0 : -1));
}

void TDetailForm::WriteDirectory(const QString& name) { WriteDetailDirectory(SettingsFile(), name); }

void TDetailForm::comboSourceChange() {
    StyleSourceDir = StyleFolder();
    // Stored with each change, so InitForm finds this folder again the next time the window opens.
    WriteDirectory(comboSource->currentText());
    lbPath->setText(WrappablePath(StyleSourceDir));
    ReadFolders(1);
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    // ReadFolders leaves the combo as it was when the new source has no kinds, so the names of the
    // previous source are cleared here.
    if (Library.Kinds.empty())
        ComboBox1->clear();
    // Has to follow the choice of the kind above, because the parts come from that kind's records.
    ReadFolders(2);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    // Does the same for the parts, both when the chosen kind has none and when there is no kind at
    // all.
    if (!ChosenKind() || ChosenKind()->Parts.empty())
        ComboBox2->clear();
    LoadPreviews();
    ApplyButtonRule();
    StringGrid1->viewport()->update();
}

// Gives null both when no window is open and when DetailForm points to an object of another class.
TDetailForm* GarmentDetailWindow() { return qobject_cast<TDetailForm*>(DetailForm); }
