/*
 * Shows the style library as a grid of thumbnails in a tool window and lets the user browse,
 * search and load a style into the design. InitForm scans the library folder, keeps pointers to
 * its top folders in Categories and loads the thumbnails of the current one; ExitForm saves the
 * place and undoes this in reverse. In the grid, a column stands for a subfolder of the category
 * and a row for a file in it, both moved by one for the headings. The grid items hold no data: a
 * delegate calls back into the form, which reads the folder tree directly. CurrentCategory indexes
 * both Categories and the combo box, so the two lists have to be filled together.
 */
#include "style/StyleLibraryForm.h"

#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/ScreenPlace.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/FileKind.h"
#include "image/ThumbnailTag.h"
#include "image/window/MainImageForm.h"
#include "platform/ContextPainter.h"
#include "platform/File.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "shell/core/ToolResume.h"
#include "style/EscapeCloses.h"
#include "style/ScreenPlace.h"
#include "style/core/StyleLibrary.h"
#include "vector/core/files/VecFile.h"
#include "vector/core/render/VecRender.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace stylelibrary;

namespace {

// Row 0 and column 0 hold the headings, which leaves 19 columns of 29 styles.
constexpr int kColumns = 20, kRows = 30;

// Every cell of the grid is drawn by the window.
class TStyleCellDelegate : public QStyledItemDelegate {
public:
    TStyleCellDelegate(TStyleForm& form, QObject* parent) : QStyledItemDelegate(parent), form_(form) {}
    // The base paint is not called, so the selection colour has to be filled in here, before the
    // thumbnail goes over it. The save and restore pair matters because StringGridDrawCell sets
    // clip rectangles and leaves them set; without it the next cells would be clipped to this one.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, option.palette.highlight().color().lighter(170));
        form_.StringGridDrawCell(*painter, index.column(), index.row(), option.rect);
        painter->restore();
    }

private:
    TStyleForm& form_;
};

// KeyDown receives Windows virtual key codes, not Qt::Key values, so it compares against these.
constexpr int kVirtualKeyF3 = 0x72, kVirtualKeyEscape = 0x1B;

// F3 in the grid finds the next match (when the grid has the key itself).
class TStyleGrid : public QTableWidget {
public:
    TStyleGrid(TStyleForm& form, QWidget* parent) : QTableWidget(kRows, kColumns, parent), form_(form) {}

protected:
    // F3 stops here; the other keys go on to the table, which needs them for moving the current
    // cell.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_F3) {
            form_.FindNext();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

private:
    TStyleForm& form_;
};

// A vector style's objects drawn into the 80 x 100 thumbnail through the
// one renderer, scaled to fit and kept in proportion.
QImage VectorThumbnail(const QString& path) {
    // A null image means that the file could not be opened or read. LoadThumbnail turns that into
    // a missing picture, without a message.
    platform::TFile file;
    if (!file.Open(path, platform::TFileMode::Read))
        return {};
    TPalette palette;
    SelvanFileHeader header;
    TVecDataList objects;
    // The two readers report differently: the head gives 0 on success, the block gives true. The
    // head must come first, as both read on from the same open file, and a failed head skips the
    // block.
    if (ReadVecFileHead(file, palette, header) != 0 || !ReadVecFileBlock(file, objects, TVecBlockReading{}))
        return {};
    QImage tag(TAG_WIDTH, TAG_HEIGHT, QImage::Format_RGB32);
    tag.fill(Qt::white);
    // A width or height of zero or less counts as 1, which keeps the divisions below valid.
    const double w = std::max(header.Width, 1), h = std::max(header.Height, 1);
    TVecView view;
    // The smaller ratio wins, so the whole drawing fits. A 400 x 250 design gives 80/400 = 0.2 and
    // 100/250 = 0.4; at 0.2 it fills 80 x 50 of the thumbnail and the rest stays white.
    view.scale = std::min(TAG_WIDTH / w, TAG_HEIGHT / h);
    QPainter painter(&tag);
    TVecRenderer(painter, view, TVecRenderSwitches{}).DrawList(objects);
    return tag;
}

} // namespace

// The choice of library lives outside the form, so a form built later starts with the library used
// last in this run. It is returned by reference because rzbitbtnBitmapClick writes through it.
bool& TStyleForm::VectorLibraryFlag() {
    static bool flag = false;
    return flag;
}

TStyleForm::TStyleForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    setObjectName(QStringLiteral("StyleForm"));
    // The texts are loaded before SetTexts reads them, and BuildControls has to run between the
    // two because SetTexts writes into the finished controls.
    Texts.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                      LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("Style"));
    BuildControls();
    CloseOnEscape(*this);
    ApplyDefaultFont(this);
    SetTexts();
    VectorStyles = VectorLibraryFlag();
    // setChecked does not emit clicked, so these two lines set the buttons without starting the
    // reload in rzbitbtnBitmapClick.
    rzbitbtnVector->setChecked(VectorStyles);
    rzbitbtnBitmap->setChecked(!VectorStyles);
    resize(746, 581);
}

TStyleForm::~TStyleForm() = default;

// An entry that is missing or empty in the language file falls back to the English text given by
// the caller, so no control is left blank.
QString TStyleForm::Text(int index, const char* fallback) const {
    const QString s = Texts.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

void TStyleForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    // Writes the new button into the member passed by reference; the object name is the member's
    // name.
    const auto radio = [this, bar](QRadioButton*& button, const char* name, const char* text) {
        button = new QRadioButton(QString::fromLatin1(text), this);
        button->setObjectName(QString::fromLatin1(name));
        bar->addWidget(button);
    };
    radio(rbStyleBar, "rbStyleBar", "Bar");
    radio(rbHorz, "rbHorz", "Horz");
    radio(rbStyle, "rbStyle", "Style");
    // The three modes and the two libraries are choices of their own: one
    // group each, so choosing a library leaves the mode as it is.
    auto* modes = new QButtonGroup(this);
    for (QRadioButton* b : {rbStyleBar, rbHorz, rbStyle})
        modes->addButton(b);
    rbStyle->setChecked(true);
    const auto tool = [this](QToolButton*& button, const char* name, const char* text, bool toggle) {
        button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromLatin1(text));
        button->setCheckable(toggle);
    };
    // The checkable buttons here belong to no button group. ChangeButtonState keeps at most one of
    // them down, and unlike an exclusive group it also allows none.
    tool(rztbInsert, "rztbInsert", "Insert", true);
    tool(rztbDelete, "rztbDelete", "Delete", true);
    tool(rztbOverwrite, "rztbOverwrite", "Overwrite", true);
    tool(rztbFixStyle, "rztbFixStyle", "Fix", false);
    tool(rztbDeleteStyle, "rztbDeleteStyle", "Delete", true);
    tool(rztbExit, "rztbExit", "Exit", false);
    for (QToolButton* b : {rztbInsert, rztbDelete, rztbOverwrite, rztbFixStyle, rztbDeleteStyle, rztbExit})
        bar->addWidget(b);
    rztbInsert->setEnabled(false);
    rztbDeleteStyle->setEnabled(false);
    rztbFixStyle->setToolTip(QStringLiteral("Fix Style"));
    rztbDeleteStyle->setToolTip(QStringLiteral("Delete Style"));
    bar->addStretch();
    layout->addLayout(bar);

    auto* second = new QHBoxLayout;
    tool(rzbitbtnBitmap, "rzbitbtnBitmap", "Bitmap", true);
    tool(rzbitbtnVector, "rzbitbtnVector", "Vector", true);
    // A button group is exclusive by default, so one of the two libraries stays chosen at all
    // times.
    auto* libraries = new QButtonGroup(this);
    libraries->addButton(rzbitbtnBitmap);
    libraries->addButton(rzbitbtnVector);
    tool(sbPrevious, "sbPrevious", "<", false);
    tool(sbNext, "sbNext", ">", false);
    ComboBox = new QComboBox(this);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setMinimumWidth(160);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    tool(sbSearch, "sbSearch", "Search", false);
    AllSearch = new QCheckBox(QStringLiteral("AllSearch"), this);
    AllSearch->setObjectName(QStringLiteral("AllSearch"));
    second->addWidget(rzbitbtnBitmap);
    second->addWidget(rzbitbtnVector);
    second->addWidget(sbPrevious);
    second->addWidget(new QLabel(QStringLiteral("Style:"), this));
    second->addWidget(ComboBox);
    second->addWidget(sbNext);
    second->addWidget(edSearch);
    second->addWidget(sbSearch);
    second->addWidget(AllSearch);
    second->addStretch();
    layout->addLayout(second);

    StringGrid = new TStyleGrid(*this, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setItemDelegate(new TStyleCellDelegate(*this, StringGrid));
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setColumnWidth(0, 30);
    StringGrid->setRowHeight(0, 24);
    // The sizes follow the layout in StringGridDrawCell: 90 is the 80 wide thumbnail with 5 on
    // either side, and 135 holds the thumbnail down to 105 and the name from 110 to 130. Change
    // them together.
    for (int c = 1; c < kColumns; ++c)
        StringGrid->setColumnWidth(c, 90);
    for (int r = 1; r < kRows; ++r)
        StringGrid->setRowHeight(r, 135);
    StringGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(StringGrid, 1);
    Popup = new QMenu(this);
    Popup->setObjectName(QStringLiteral("Popup"));
    // The order of the two actions counts, since SetTexts reaches them as entries 0 and 1 of the
    // menu.
    QAction* left = Popup->addAction(QStringLiteral("MirrorLeft"));
    left->setObjectName(QStringLiteral("MirrorLeft"));
    QAction* right = Popup->addAction(QStringLiteral("MirrorRight"));
    right->setObjectName(QStringLiteral("MirrorRight"));
    StatusBar1 = new QStatusBar(this);
    layout->addWidget(StatusBar1);

    connect(rztbExit, &QToolButton::clicked, this, &TStyleForm::rztbExitClick);
    connect(sbPrevious, &QToolButton::clicked, this, &TStyleForm::sbPreviousClick);
    connect(sbNext, &QToolButton::clicked, this, &TStyleForm::sbNextClick);
    connect(ComboBox, &QComboBox::activated, this, &TStyleForm::ComboBoxChange);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TStyleForm::StringGridClick);
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TStyleForm::StringGridDblClick);
    connect(StringGrid, &QWidget::customContextMenuRequested, this, &TStyleForm::StringGridContextMenu);
    connect(left, &QAction::triggered, this, &TStyleForm::MirrorLeftClick);
    connect(right, &QAction::triggered, this, &TStyleForm::MirrorRightClick);
    connect(sbSearch, &QToolButton::clicked, this, &TStyleForm::sbSearchClick);
    connect(edSearch, &QLineEdit::returnPressed, this, &TStyleForm::sbSearchClick);
    // clicked also comes when the library already chosen is pressed again, so that press reads the
    // folder anew.
    connect(rzbitbtnBitmap, &QToolButton::clicked, this, [this] { rzbitbtnBitmapClick(false); });
    connect(rzbitbtnVector, &QToolButton::clicked, this, [this] { rzbitbtnBitmapClick(true); });
    connect(rbStyleBar, &QRadioButton::clicked, this, &TStyleForm::rbStyleBarClick);
    connect(rbHorz, &QRadioButton::clicked, this, &TStyleForm::rbHorzClick);
    connect(rbStyle, &QRadioButton::clicked, this, &TStyleForm::rbStyleClick);
    connect(rztbInsert, &QToolButton::clicked, this, &TStyleForm::rztbInsertClick);
    connect(rztbDelete, &QToolButton::clicked, this, &TStyleForm::rztbDeleteClick);
    // The button passes itself as the sender, so it keeps its own state while the other three are
    // released.
    connect(rztbOverwrite, &QToolButton::clicked, this, [this] { ChangeButtonState(rztbOverwrite); });
    connect(rztbDeleteStyle, &QToolButton::clicked, this, [this] { ChangeButtonState(rztbDeleteStyle); });
    connect(rztbFixStyle, &QToolButton::clicked, this, &TStyleForm::rztbFixStyleClick);
}

void TStyleForm::SetTexts() {
    setWindowTitle(Text(0, "Style Pattern Chart"));
    rbStyleBar->setText(Text(12, "Bar"));
    rbHorz->setText(Text(2, "Horz"));
    rbStyle->setText(Text(3, "Style"));
    rztbInsert->setText(Text(4, "Insert"));
    rztbOverwrite->setText(Text(5, "Overwrite"));
    // Delete and Exit come from the common strings rather than the Style section, so they carry
    // their own fallback instead of going through Text.
    const QString del = CommonStrings().GetString(22), exit = CommonStrings().GetString(24);
    rztbDelete->setText(del.isEmpty() ? QStringLiteral("Delete") : del);
    rztbExit->setText(exit.isEmpty() ? QStringLiteral("Exit") : exit);
    rztbFixStyle->setText(Text(6, "Fix"));
    rztbDeleteStyle->setText(Text(7, "Delete"));
    sbSearch->setToolTip(Text(10, "Search"));
    sbPrevious->setToolTip(Text(15, "Previous style"));
    sbNext->setToolTip(Text(16, "Next style"));
    rzbitbtnBitmap->setText(Text(1, "Bitmap"));
    rzbitbtnVector->setText(Text(9, "Vector"));
    AllSearch->setText(Text(11, "AllSearch"));
    Popup->actions()[0]->setText(Text(13, "MirrorLeft"));
    Popup->actions()[1]->setText(Text(14, "MirrorRight"));
}

TMainImageForm* TStyleForm::Window() const { return ActiveDesignWindow(); }

// FullPath, FolderPath and the folder search all build on this, so VectorStyles must be set before
// the search runs.
QString TStyleForm::Root() const { return VectorStyles ? VStyleDir : StyleDir; }

// Gives null when the index is out of range, for instance with an empty library. Callers test for
// null rather than checking the index themselves.
TDirectoryInfor* TStyleForm::Category() const {
    if (CurrentCategory < 0 || CurrentCategory >= int(Categories.size()))
        return nullptr;
    return Categories[std::size_t(CurrentCategory)];
}

QString TStyleForm::FullPath(const TFileInfor& file) const {
    return platform::JoinPath(platform::JoinPath(Root(), file.Folder), file.Name);
}

QString TStyleForm::FolderPath(const TDirectoryInfor& folder) const {
    return platform::JoinPath(platform::JoinPath(Root(), folder.Folder), folder.Name);
}

// The order of the steps counts. UpdateData fills Categories, ReadIniFile then limits the stored
// index to their number, and ChangeStyleData loads the thumbnails for that index.
void TStyleForm::InitForm() {
    LOG_SCOPE("");
    // A frame of its own beside the design, never drawn over it.
    if (!isWindow() && parentWidget())
        setParent(parentWidget(), windowFlags() | Qt::Tool);
    StyleSearch = std::make_unique<TSearchFile>();
    StyleSearch->SetMask(QStringLiteral("*.tex"));
    StyleSearch->Extensions = {QStringLiteral(".tex"), QStringLiteral(".vst")};
    StyleSearch->SetFolder(Root());
    StyleSearch->SetFileFlag(true);
    StyleSearch->SetSubFolders(true);
    // These are plain pointers into the tree owned by the search object, and the tree they pointed
    // into went with the old object above.
    Categories.clear();
    UpdateData();
    ReadIniFile();
    ChangeStyleData();
    PlacedStyles.clear();
    WorkMode = 0;
    SearchColumn = SearchRow = 0;
    PickHit = false;
    PaletteFull = false;
    TMainImageForm* w = Window();
    if (w && w->Bitmap()) {
        SetLineColour();
        baseStep_.Forget();
        // The callback captures this form, so it must not outlive it; ExitForm takes it off again.
        w->iMainImage->OnPaintZoom = [this](QObject*, HDC dc) {
            if (dc)
                platform::PaintOnContext(*dc, [this](QPainter& p) { DrawFloating(p); });
        };
    }
    // When the window was hidden this leads through showEvent to FormShow, which enables Insert
    // and Overwrite according to the selection.
    show();
    if (ToolStartIsResume() && LastPlace) {
        // Taken up again by Ctrl+Z or Ctrl+Y, it stays where the designer had it.
        MoveFrameTo(*this, *LastPlace);
        KeepInsideScreen(*this);
    } else {
        // Where it was closed when that place is free (a place kept from a larger screen is not), else beside the work.
        PlaceBesideWork(*this, size(), LastPlace);
    }
    raise();
    // This concerns 8 bit images alone. A LineColourBase of 250 still lets the tool run; 251 shows
    // the message, sets PaletteFull and ends the tool.
    if (w && w->Bitmap() && w->Bitmap()->BitsPerPixel == 8 && LineColourBase > 250) {
        ShowErrorMessage(stylecodes::kPaletteFull);
        PaletteFull = true;
        PostExitMessage();
    }
}

// DeleteOldData works through Categories, so it comes before they are cleared, and they are
// cleared before the search object that owns the folders is destroyed. The place and category are
// written first, while both still hold.
bool TStyleForm::ExitForm() {
    LOG_SCOPE("");
    WriteIniFile();
    DeleteOldData(CurrentCategory);
    Categories.clear();
    StyleSearch.reset();
    PlacedStyles.clear();
    floatShown_ = false;
    floatingObjects_.clear();
    if (TMainImageForm* w = Window()) {
        w->iMainImage->OnPaintZoom = nullptr;
        // The lines' entry became a used colour within the step that drew
        // them; lowered here, the count would take away colours picked past it since.
        TMainImageForm::RefreshImage();
    }
    // The form is none of the four buttons, so passing it releases whichever of them is down.
    ChangeButtonState(this);
    return true;
}

// Makes a category of each top folder. The combo box and Categories are filled in the same loop,
// so that an index in one fits the other; ComboBoxChange relies on it.
void TStyleForm::UpdateData() {
    Categories.clear();
    if (!StyleSearch)
        return;
    StyleSearch->Search();
    const TDirectoryInfor& root = StyleSearch->Root;
    if (!root.Folders)
        return;
    ComboBox->clear();
    for (const auto& folder : *root.Folders) {
        ComboBox->addItem(folder->Name);
        Categories.push_back(folder.get());
    }
}

// Fills file.Picture by one of two ways: a .vst file is drawn from its objects, any other has its
// stored thumbnail read. When either yields nothing the picture is empty and the grid draws a
// frame instead.
void TStyleForm::LoadThumbnail(TFileInfor& file) {
    const QString path = FullPath(file);
    if (QFileInfo(path).suffix().compare(QStringLiteral("vst"), Qt::CaseInsensitive) == 0) {
        const QImage tag = VectorThumbnail(path);
        file.Picture = tag.isNull() ? nullptr : std::make_unique<QImage>(tag);
        return;
    }
    platform::TFile handle;
    if (!handle.Open(path, platform::TFileMode::Read)) {
        ShowErrorMessage(stylecodes::kCannotOpen);
        return;
    }
    const QString suffix = QFileInfo(path).suffix();
    // QFileInfo::suffix leaves out the dot, so it is put back for GetFileKind.
    const std::int8_t kind = GetFileKind(QLatin1Char('.') + suffix);
    std::uint32_t versionWord = 0;
    // A result other than 0 is a failure, and whatever picture was there is dropped. The version
    // word is tested after a successful read, as that call fills it in.
    if (LoadFromSelvanTag(handle, file, kind, &versionWord) != 0)
        file.Picture.reset();
    else if (file.Picture && IsBitmapStyleTag(versionWord, suffix))
        ShowAsLineDrawing(*file.Picture);
}

// Loads thumbnails for the current category alone. Callers that switch category first release the
// old pictures with DeleteOldData, so just one category's images are held at a time.
void TStyleForm::ChangeStyleData() {
    TDirectoryInfor* category = Category();
    if (!category)
        return;
    // Setting the index in code does not emit activated, so ComboBoxChange is not called back from
    // here.
    ComboBox->setCurrentIndex(CurrentCategory);
    for (int c = 0; c < ColumnCount(*category); ++c) {
        const TDirectoryInfor& column = *Column(*category, c);
        for (int f = 0; f < FileCount(column); ++f)
            LoadThumbnail(*File(column, f));
    }
}

// Frees the pictures but keeps the folder and file entries, so the category can be loaded again
// later. Call it before CurrentCategory changes, or the wrong category is emptied. An index out of
// range does nothing.
void TStyleForm::DeleteOldData(int index) {
    if (index < 0 || index >= int(Categories.size()))
        return;
    const TDirectoryInfor& category = *Categories[std::size_t(index)];
    for (int c = 0; c < ColumnCount(category); ++c)
        for (int f = 0; f < FileCount(*Column(category, c)); ++f)
            File(*Column(category, c), f)->Picture.reset();
}

// Compares with case and returns the first match, or -1, for which Category gives null.
int TStyleForm::GetCurrentIndex(const QString& name) const {
    for (std::size_t i = 0; i < Categories.size(); ++i)
        if (Categories[i]->Name == name)
            return int(i);
    return -1;
}

// Takes grid positions and subtracts the headings: column 3, row 5 shows file 4 of folder column
// 2, both counted from 0. Row 0 shows the folder names, column 0 the row numbers, and cells past
// the end of the data stay empty.
void TStyleForm::StringGridDrawCell(QPainter& painter, int column, int row, const QRect& cell) {
    const TDirectoryInfor* category = Category();
    if (!category || (column == 0 && row == 0))
        return;
    const auto centred = [&painter, &cell](const QString& text) {
        painter.setClipRect(cell);
        painter.drawText(cell, Qt::AlignCenter, text);
    };
    if (column == 0) {
        centred(QString::number(row));
        return;
    }
    const TDirectoryInfor* styleColumn = Column(*category, column - 1);
    if (!styleColumn)
        return;
    if (row == 0) {
        centred(styleColumn->Name);
        return;
    }
    const TFileInfor* file = File(*styleColumn, row - 1);
    if (!file)
        return;
    const QPoint at = cell.topLeft() + QPoint(5, 5);
    // drawRect with a one pixel pen covers one pixel more than the size it is given, so 79 x 99
    // outlines the same 80 x 100 area as a picture.
    if (file->Picture)
        painter.drawImage(at, *file->Picture);
    else  // no thumbnail: an empty frame where it would stand
        painter.drawRect(QRect(at, QSize(TAG_WIDTH - 1, TAG_HEIGHT - 1)));
    // The name starts 5 below the thumbnail, which ends at 105. Clipping cuts a long name at 80 so
    // it does not run into the next column.
    const QRect name(cell.left() + 5, cell.top() + 110, 80, 20);
    painter.setClipRect(name);
    painter.drawText(name, Qt::AlignLeft | Qt::AlignVCenter, file->Name);
}

void TStyleForm::ShowMessage(const QString& text) { platform::MessageDlg(text, platform::mtInformation, platform::mbOKOnly); }

// The cells are painted from the folder tree, not from table items, so a change there does not
// repaint the grid by itself. The update goes to the viewport, where a table draws its cells.
void TStyleForm::RepaintGrid() { StringGrid->viewport()->update(); }

// Both numbers are 0 when there is no current cell. A heading cell is valid too, so callers still
// have to rule out row 0 and column 0.
bool TStyleForm::CurrentCell(int& column, int& row) const {
    const QModelIndex index = StringGrid->currentIndex();
    column = index.isValid() ? index.column() : 0;
    row = index.isValid() ? index.row() : 0;
    return index.isValid();
}

void TStyleForm::sbPreviousClick() {
    if (rbStyleBar->isChecked() && rztbOverwrite->isChecked())
        rztbOverwrite->setChecked(false);
    if (CurrentCategory <= 0)
        return;
    // The old pictures are released while the index still points at them. The first category is
    // the end; it does not wrap round.
    DeleteOldData(CurrentCategory);
    --CurrentCategory;
    ChangeStyleData();
    RepaintGrid();
}

void TStyleForm::sbNextClick() {
    if (rbStyleBar->isChecked() && rztbOverwrite->isChecked())
        rztbOverwrite->setChecked(false);
    // The size is cast to int before 1 is taken off. With no categories this compares with -1 and
    // returns, where unsigned arithmetic would wrap to a huge number.
    if (CurrentCategory >= int(Categories.size()) - 1)
        return;
    DeleteOldData(CurrentCategory);
    ++CurrentCategory;
    ChangeStyleData();
    RepaintGrid();
}

// Runs on a choice by the user, even of the entry already shown, which then reloads its
// thumbnails.
void TStyleForm::ComboBoxChange() {
    if (rbStyleBar->isChecked() && rztbOverwrite->isChecked())
        rztbOverwrite->setChecked(false);
    DeleteOldData(CurrentCategory);
    CurrentCategory = ComboBox->currentIndex();
    ChangeStyleData();
    RepaintGrid();
}

// The menu opens anywhere in the grid, but PopupReady is true only over a style. The mirror
// actions test it, so a click on a heading or empty cell cannot load the path left from an earlier
// one.
void TStyleForm::StringGridContextMenu(QPoint at) {
    const QModelIndex index = StringGrid->indexAt(at);
    PopupReady = false;
    if (const TDirectoryInfor* category = Category(); category && index.isValid() && index.column() > 0 && index.row() > 0)
        if (const TDirectoryInfor* column = Column(*category, index.column() - 1))
            if (const TFileInfor* file = File(*column, index.row() - 1)) {
                StylePath = FullPath(*file);
                PopupReady = true;
            }
    Popup->popup(StringGrid->viewport()->mapToGlobal(at));
}

void TStyleForm::StringGridDblClick() {
    int c = 0, r = 0;
    const TDirectoryInfor* category = Category();
    if (!category || !CurrentCell(c, r) || c == 0 || r == 0)
        return;
    const TDirectoryInfor* column = Column(*category, c - 1);
    const TFileInfor* file = column ? File(*column, r - 1) : nullptr;
    if (!file)
        return;
    // MirrorOnLoad keeps its value between loads, so it is set here as well; otherwise a double
    // click after MirrorRight would load mirrored.
    StylePath = FullPath(*file);
    MirrorOnLoad = false;
    LoadToMainImage();
}

void TStyleForm::MirrorLeftClick() {
    if (!PopupReady)
        return;
    MirrorOnLoad = false;
    LoadToMainImage();
}

void TStyleForm::MirrorRightClick() {
    if (!PopupReady)
        return;
    MirrorOnLoad = true;
    LoadToMainImage();
}

// Starts a search from the first column and counts all matches up front for the status bar, which
// shows for example 1/5 on the first hit. FindNext goes on from the position and text stored here,
// so editing the search box has no effect on F3 until the next search.
void TStyleForm::sbSearchClick() {
    SearchColumn = SearchRow = 0;
    SearchText = edSearch->text();
    SearchTotal = SearchHit = 0;
    const TDirectoryInfor* category = Category();
    if (!category)
        return;
    const QString notFound = MessageTable().GetString(73);
    if (ColumnCount(*category) == 0) {
        ShowMessage(notFound);
        return;
    }
    const bool anywhere = AllSearch->isChecked();
    SearchTotal = CountMatches(*category, SearchText, anywhere);
    SearchHit = SearchTotal > 0 ? 1 : 0;
    StatusBar1->showMessage(QStringLiteral("%1/%2").arg(SearchHit).arg(SearchTotal));
    if (!ShowNextMatch(*category, anywhere)) {
        ShowMessage(notFound);
        StepPastMatch(anywhere);
    }
}

// Goes on from the stored position with the stored text, but reads the AllSearch box afresh. The
// hit number rises only when a match is shown, so it stays put at the end of the search.
void TStyleForm::FindNext() {
    const TDirectoryInfor* category = Category();
    if (!category || ColumnCount(*category) == 0)
        return;
    const bool anywhere = AllSearch->isChecked();
    if (ShowNextMatch(*category, anywhere)) {
        ++SearchHit;
    } else {
        ShowMessage(MessageTable().GetString(74));
        // Puts the position past the last column, so the next F3 does not begin again from an
        // earlier match.
        SearchColumn = ColumnCount(*category);
        SearchRow = 0;
        StepPastMatch(anywhere);
    }
    StatusBar1->showMessage(QStringLiteral("%1/%2").arg(SearchHit).arg(SearchTotal));
}

// Selects the match and moves the stored position past it. setCurrentCell takes the row first:
// file 4 in column 2 becomes cell (5, 3). Searching anywhere then goes on from column 2, file 5; a
// whole name goes on from column 3, file 0.
bool TStyleForm::ShowNextMatch(const TDirectoryInfor& category, bool anywhere) {
    const auto hit = FindFrom(category, SearchText, anywhere, SearchColumn, SearchRow);
    if (hit) {
        StringGrid->setCurrentCell(hit->file + 1, hit->column + 1);
        // With the focus in the grid, the next F3 reaches FindNext without a click there first.
        StringGrid->setFocus();
        SearchColumn = hit->column;
        SearchRow = anywhere ? hit->file : 0;
        StepPastMatch(anywhere);
    }
    return bool(hit);
}

void TStyleForm::StepPastMatch(bool anywhere) {
    // A text looked for anywhere in the names goes on from the next file; a
    // whole name, which a column holds once, from the next column.
    if (anywhere)
        ++SearchRow;
    else
        ++SearchColumn;
}

// Setting key to 0 tells the caller that the key is used up. Esc counts only while the focus is
// inside this window, so pressed elsewhere it is left unchanged.
void TStyleForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == kVirtualKeyF3 && StringGrid->hasFocus()) {
        FindNext();
        key = 0;
    } else if (key == kVirtualKeyEscape && isAncestorOf(QApplication::focusWidget())) {
        // Esc in the window ends the tool as Exit does.
        key = 0;
        rztbExitClick();
    }
}

// Has to run after UpdateData, because the stored category is limited by the present number of
// categories. A place counts only if both numbers are there and not negative: left 100 with no top
// gives no place at all.
void TStyleForm::ReadIniFile() {
    const platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    const int left = ini.ReadInteger(QStringLiteral("Form"), QStringLiteral("Left"), -1);
    const int top = ini.ReadInteger(QStringLiteral("Form"), QStringLiteral("Top"), -1);
    LastPlace = left >= 0 && top >= 0 ? std::optional<QPoint>(QPoint(left, top)) : std::nullopt;
    CurrentCategory = ClampOrder(ini.ReadInteger(QStringLiteral("Image"), QStringLiteral("Order"), 0), int(Categories.size()));
}

void TStyleForm::WriteIniFile() {
    platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Left"), x());
    ini.WriteInteger(QStringLiteral("Form"), QStringLiteral("Top"), y());
    // An index of -1, meaning no category, is stored as 0, the first one.
    ini.WriteInteger(QStringLiteral("Image"), QStringLiteral("Order"), std::max(CurrentCategory, 0));
}

// Releases the checked buttons among these four except the sender. setChecked does not emit
// clicked, so no click handler runs for them.
void TStyleForm::ChangeButtonState(QObject* sender) {
    for (QToolButton* b : {rztbInsert, rztbDelete, rztbOverwrite, rztbDeleteStyle})
        if (b->isChecked() && b != sender)
            b->setChecked(false);
}

void TStyleForm::FormShow() {
    TMainImageForm* w = Window();
    const bool selection = w && w->HasSelection();
    const int bits = w && w->Bitmap() ? w->Bitmap()->BitsPerPixel : 0;
    // Insert and Overwrite need Style mode, a selection and a fitting depth: 8 bit for either
    // library, 24 bit for vector styles alone. So a 24 bit image with the bitmap library gives
    // false, as does having no image, where bits is 0.
    const bool can = rbStyle->isChecked() && selection && (bits == 8 || (bits == 24 && VectorStyles));
    rztbInsert->setEnabled(can);
    rztbOverwrite->setEnabled(can);
}

void TStyleForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

// In this mode Delete is a plain button that does not stay down; the other two modes make it
// checkable again.
void TStyleForm::rbStyleBarClick() {
    rztbInsert->setEnabled(true);
    rztbDelete->setEnabled(true);
    rztbDelete->setCheckable(false);
    rztbOverwrite->setEnabled(false);
    rztbDeleteStyle->setEnabled(false);
}

// Shares the button states of the Bar mode and differs only in Delete, so the call must come first
// or it would undo the line after it.
void TStyleForm::rbHorzClick() {
    rbStyleBarClick();
    rztbDelete->setCheckable(true);
}

void TStyleForm::rbStyleClick() {
    TMainImageForm* w = Window();
    const bool selection = w && w->HasSelection();
    rztbInsert->setEnabled(selection);
    rztbDelete->setEnabled(true);
    rztbDelete->setCheckable(true);
    rztbOverwrite->setEnabled(selection);
    // Delete Style needs a style placed since the last InitForm, as that and ExitForm both empty
    // the list.
    rztbDeleteStyle->setEnabled(!PlacedStyles.empty());
}

void TStyleForm::rzbitbtnBitmapClick(bool vector) {
    VectorStyles = vector;
    VectorLibraryFlag() = vector;
    TMainImageForm* w = Window();
    const bool fullColour = w && w->Bitmap() && w->Bitmap()->BitsPerPixel == 24;
    // The window is already visible, so the show in InitForm sends no new show event and FormShow
    // does not run; the two buttons are therefore set here. An 8 bit image going back to bitmaps
    // leaves them as they were.
    if (rbStyle->isChecked() && (vector || fullColour)) {
        rztbOverwrite->setEnabled(vector);
        rztbInsert->setEnabled(vector);
    }
    ExitForm();
    InitForm();
    RepaintGrid();
}

// close goes on through closeEvent, so PostExitMessage is called twice on this path and has to
// bear the repeat.
void TStyleForm::rztbExitClick() {
    PostExitMessage();
    close();
}

// Closing the window by its frame does not pass through rztbExitClick, so the tool is ended from
// here too.
void TStyleForm::closeEvent(QCloseEvent* event) {
    PostExitMessage();
    QWidget::closeEvent(event);
}
