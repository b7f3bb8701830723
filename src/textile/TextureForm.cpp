/*
 * Shows a folder of weave textures as lists beside a grid of weave pictures, and hands a
 * double-clicked weave to a callback. InitForm has to load Textures before the lists can show
 * anything; until then they stay empty. Kind, Group and ItemIndex are the shared choice: clicks on
 * the kind buttons and lists set them, and CurrentTexture turns them into an item or null.
 * LayoutGrid then sizes the grid for that item and PaintGrid fills its cells, so a changed choice
 * has to be followed by LayoutGrid. Window and splitter resizing come back to LayoutGrid too,
 * while a zoom change needs PaintGrid alone.
 */
#include "textile/TextureForm.h"
#include "foundation/KeyFocus.h"

#include "foundation/ScreenPlace.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "textile/core/WeavePicture.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

TTextureForm* TextureForm = nullptr;

namespace {

// Size of one weave cell in pixels. The weave fills the upper 125 - 20 = 105 rows and the caption
// has the rest.
constexpr int kColumnWidth = 140, kRowHeight = 125, kCaption = 20;
const QString kPlace = QStringLiteral("TextureTable");

QString MainIni() { return SettingsDir + QStringLiteral("/Main.ini"); }

} // namespace

TTextureForm::TTextureForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("TextureForm"));
    // A second window of its gesture: Esc closes it, as it does a dialog.
    setProperty(kClosesOnEscapeProperty, true);
    // Loaded before the first FormText call. Text 0 is the title, 1 to 3 the kinds, 4 to 6 the
    // groups, and 7 the heading sbKindClick shows for the special kind.
    LoadProgramTexts(strings_, QStringLiteral("Texture"));
    setWindowTitle(FormText(strings_, 0, QStringLiteral("Texture")));
    auto* top = new QHBoxLayout;
    // A button group is exclusive by default, so checking one kind unchecks the other two.
    auto* group = new QButtonGroup(this);
    const char* names[] = {"sbFound", "sbDerive", "sbSpecial"};
    const char* texts[] = {"FOUNDATION", "DERIVATION", "SPECIALITY"};
    QToolButton* kinds[3] = {};
    for (int k = 0; k < 3; ++k) {
        kinds[k] = new QToolButton(this);
        kinds[k]->setObjectName(QLatin1String(names[k]));
        kinds[k]->setText(FormText(strings_, k + 1, QLatin1String(texts[k])));
        kinds[k]->setCheckable(true);
        group->addButton(kinds[k]);
        // The kind buttons share the top row's width in equal thirds.
        kinds[k]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        top->addWidget(kinds[k], 1);
        connect(kinds[k], &QToolButton::clicked, this, [this, k] { sbKindClick(k); });
    }
    sbFound = kinds[0];
    sbDerive = kinds[1];
    sbSpecial = kinds[2];
    // setChecked does not send clicked, so sbKindClick does not run here, where the lists are not
    // yet built.
    sbFound->setChecked(true);
    sbZoomIn = new QToolButton(this);
    sbZoomIn->setObjectName(QStringLiteral("sbZoomIn"));
    sbZoomIn->setText(QStringLiteral("+"));
    sbZoomIn->setToolTip(QStringLiteral("Zoom In"));
    ZoEdit = new QLineEdit(QStringLiteral("3"), this);
    ZoEdit->setObjectName(QStringLiteral("ZoEdit"));
    ZoEdit->setFixedWidth(24);
    ZoEdit->setAlignment(Qt::AlignCenter);
    sbZoomout = new QToolButton(this);
    sbZoomout->setObjectName(QStringLiteral("sbZoomout"));
    sbZoomout->setText(QStringLiteral("-"));
    sbZoomout->setToolTip(QStringLiteral("Zoom Out"));
    connect(sbZoomIn, &QToolButton::clicked, this, &TTextureForm::sbZoomInClick);
    connect(sbZoomout, &QToolButton::clicked, this, &TTextureForm::sbZoomoutClick);
    // The typed text is left as it is; Zoom() brings it into range whenever it is read.
    connect(ZoEdit, &QLineEdit::editingFinished, this, [this] { PaintGrid(); });
    top->addWidget(sbZoomIn);
    top->addWidget(ZoEdit);
    top->addWidget(sbZoomout);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("Panel1"));
    Panel1 = left;
    // Each label over its list, the three lists sharing the panel's height alike.
    auto* lists = new QVBoxLayout(left);
    lists->setContentsMargins(0, 0, 0, 0);
    lists->setSpacing(0);
    const char* labels[] = {"PlainText", "TwillText", "SatinText"};
    const char* boxes[] = {"PlainListBox", "TwillListBox", "SatinListBox"};
    const char* groups[] = {"Plain", "Twill", "Satin"};
    QLabel* made[3] = {};
    QListWidget* listBoxes[3] = {};
    for (int g = 0; g < 3; ++g) {
        made[g] = new QLabel(FormText(strings_, 4 + g, QLatin1String(groups[g])), left);
        made[g]->setObjectName(QLatin1String(labels[g]));
        listBoxes[g] = new QListWidget(left);
        listBoxes[g]->setObjectName(QLatin1String(boxes[g]));
        // With the height hint ignored, the equal stretch factors alone decide, so a long list
        // takes no more room than a short one.
        listBoxes[g]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        lists->addWidget(made[g]);
        lists->addWidget(listBoxes[g], 1);
        // itemClicked comes from the mouse, not from setCurrentRow, so FillLists can select a row
        // without coming back through ListBoxClick.
        connect(listBoxes[g], &QListWidget::itemClicked, this, [this, g] { ListBoxClick(g); });
    }
    PlainText = made[0];
    TwillText = made[1];
    SatinText = made[2];
    PlainListBox = listBoxes[0];
    TwillListBox = listBoxes[1];
    SatinListBox = listBoxes[2];

    // One column from the start, since LayoutGrid passes the current column count on to
    // TextureGridShape.
    TextureGrid = new QTableWidget(0, 1, this);
    TextureGrid->setObjectName(QStringLiteral("TextureGrid"));
    TextureGrid->horizontalHeader()->hide();
    TextureGrid->verticalHeader()->hide();
    TextureGrid->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    TextureGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    TextureGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextureGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(TextureGrid, &QTableWidget::cellDoubleClicked, this, &TTextureForm::TextureGridDblClick);

    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(TextureGrid);
    // A wider window widens the grid; the lists keep what the splitter gave them.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({160, 165});
    Splitter1 = splitter;
    connect(splitter, &QSplitter::splitterMoved, this, &TTextureForm::Splitter1Moved);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addLayout(top);
    layout->addWidget(splitter);
    ApplyDefaultFont(this);
    resize(325, 586);
    // The global names the window built last; an earlier one still open is no longer reached
    // through it.
    TextureForm = this;
}

// Cleared only while it still names this window, so that closing an older window leaves a newer
// one's entry alone.
TTextureForm::~TTextureForm() {
    if (TextureForm == this) TextureForm = nullptr;
}

// False means the folder could not be loaded, and neither the place nor the lists are set up.
// Codes gathered during a load that succeeds are shown one after another, and the window still
// opens with what was read.
bool TTextureForm::InitForm() {
    LOG_SCOPE("");
    Textures = std::make_unique<TTexture>();
    std::vector<std::uint32_t> failures;
    if (!Textures->LoadFromFolder(TextureDir, &failures)) return false;
    for (std::uint32_t code : failures) ShowErrorMessage(code);
    // -1 stands for no stored place. SavePlace never writes a negative coordinate, so a negative
    // one read here sends the window beside the work.
    const platform::TIniFile ini(MainIni());
    // Where and as large as it was last closed, when that place is free; else beside the work.
    const QPoint last(ini.ReadInteger(kPlace, QStringLiteral("FormLeft"), -1), ini.ReadInteger(kPlace, QStringLiteral("FormTop"), -1));
    PlaceBesideWork(*this,
                    QSize(std::clamp(ini.ReadInteger(kPlace, QStringLiteral("FormWidth"), 333), 200, 4000),
                          std::clamp(ini.ReadInteger(kPlace, QStringLiteral("FormHeight"), 620), 200, 4000)),
                    last.x() < 0 || last.y() < 0 ? std::nullopt : std::optional<QPoint>(last));
    // Reset before FillLists, which reads Kind, and whose LayoutGrid call reads all three.
    Kind = Group = 0;
    ItemIndex = 0;
    FillLists();
    FirstPick = true;
    return true;
}

QListWidget* TTextureForm::ListBox(int group) const {
    return group == 0 ? PlainListBox : group == 1 ? TwillListBox : SatinListBox;
}

// Expects the caller to have set Group and ItemIndex to 0, which matches the row selected in the
// first list. When that list is empty, CurrentTexture is null and the grid shows no weave, even if
// another list has entries. Items are added in the order of Textures->List, so a row number is
// also an item index.
void TTextureForm::FillLists() {
    for (int g = 0; g < 3; ++g) ListBox(g)->clear();
    if (!Textures) return;
    // The special kind has one group, shown in the first list. Kind 0 lists its textures by
    // number, so 5 reads "  5 x 5"; the others go by name.
    for (int g = 0; g < (Kind == 2 ? 1 : 3); ++g)
        for (const TTextureItem& t : Textures->List(Kind, g))
            ListBox(g)->addItem(Kind == 0 ? QStringLiteral("  %1 x %1").arg(t.GetNumber()) : t.Name);
    if (PlainListBox->count()) PlainListBox->setCurrentRow(0);
    LayoutGrid();
}

void TTextureForm::sbKindClick(int kind) {
    Kind = std::uint8_t(kind);
    Group = 0;
    ItemIndex = 0;
    PlainText->setText(kind == 2 ? FormText(strings_, 7, QStringLiteral("Special")) : FormText(strings_, 4, QStringLiteral("Plain")));
    TwillText->setVisible(kind != 2);
    SatinText->setVisible(kind != 2);
    FillLists();
}

// Takes the list's current row as ItemIndex, which holds because FillLists keeps the order of
// Textures->List.
void TTextureForm::ListBoxClick(int group) {
    Group = std::uint8_t(group);
    // The three lists act as one choice, so the highlight is taken off the other two.
    for (int g = 0; g < 3; ++g)
        if (g != group) ListBox(g)->clearSelection();
    const int line = ListBox(group)->currentRow();
    if (!Textures || line < 0 || line >= int(Textures->List(Kind, Group).size())) return;
    ItemIndex = std::int16_t(line);
    LayoutGrid();
    // The current cell may still be one from the texture shown before; CurrentWeave now starts at
    // the new one's first weave.
    TextureGrid->setCurrentCell(0, 0);
}

// The pointer reaches into the data of Textures, so do not keep it across InitForm, which replaces
// that object.
const TTextureItem* TTextureForm::CurrentTexture() const {
    if (!Textures) return nullptr;
    const auto& list = Textures->List(Kind, Group);
    return ItemIndex >= 0 && ItemIndex < int(list.size()) ? &list[std::size_t(ItemIndex)] : nullptr;
}

const TTexBitData* TTextureForm::CurrentWeave() const {
    const TTextureItem* t = CurrentTexture();
    // Cells count row by row, as in PaintGrid: with 2 columns, row 1 column 1 is weave 3. A
    // texture of three weaves ends at 2, so that cell gives null.
    const int index = TextureGrid->currentRow() * TextureGrid->columnCount() + TextureGrid->currentColumn();
    return t && TextureGrid->currentRow() >= 0 && index >= 0 && index < int(t->BitList.size()) ? &t->BitList[std::size_t(index)] : nullptr;
}

// Text that is no number converts to 0 and so counts as 1; "12" counts as 9.
int TTextureForm::Zoom() const { return std::clamp(ZoEdit->text().toInt(), 1, 9); }

void TTextureForm::LayoutGrid() {
    const TTextureItem* t = CurrentTexture();
    int columns = 1, rows = 0;
    TextureGridShape(TextureGrid->width(), TextureGrid->height(), TextureGrid->columnCount(), 1, kColumnWidth,
                     kRowHeight, t ? int(t->BitList.size()) : 0, columns, rows);
    // The column count has to be in place before PaintGrid, which works out each cell's weave from
    // it.
    TextureGrid->setColumnCount(columns);
    TextureGrid->setRowCount(rows);
    PaintGrid();
}

// Rebuilds the picture of every cell. setCellWidget gives the label to the table and drops the one
// that was there; a null label empties the cells past the last weave.
void TTextureForm::PaintGrid() {
    const TTextureItem* t = CurrentTexture();
    const int columns = TextureGrid->columnCount();
    for (int r = 0; r < TextureGrid->rowCount(); ++r)
        for (int c = 0; c < columns; ++c) {
            const int index = r * columns + c;
            QLabel* cell = nullptr;
            if (t && index < int(t->BitList.size())) {
                const TTexBitData& weave = t->BitList[std::size_t(index)];
                QImage picture(kColumnWidth, kRowHeight, QImage::Format_RGB32);
                picture.fill(Qt::white);
                QPainter p(&picture);
                p.drawImage(0, 0, WeavePicture(weave, Zoom(), kColumnWidth, kRowHeight - kCaption));
                const QString caption = WeaveCaption(weave);
                const int textWidth = p.fontMetrics().horizontalAdvance(caption);
                // The caption is held to rows 107 to 122 of the cell, clear of the weave. A text
                // 100 wide starts at (140 - 100) / 2 = 20; one wider than the cell starts at 0 and
                // is cut at the right.
                p.setClipRect(0, kRowHeight - 18, kColumnWidth, 16);
                p.drawText(std::max(0, (kColumnWidth - textWidth) / 2), kRowHeight - 16 + p.fontMetrics().ascent(), caption);
                p.end();
                cell = new QLabel;
                cell->setPixmap(QPixmap::fromImage(picture));
                // Lets the mouse through to the table, which otherwise would not report
                // cellDoubleClicked for a covered cell.
                cell->setAttribute(Qt::WA_TransparentForMouseEvents);
            }
            TextureGrid->setCellWidget(r, c, cell);
        }
}

// Steps from the clamped value, so unreadable text counts as 1 and becomes 2. setText does not
// send editingFinished, hence the direct repaint.
void TTextureForm::sbZoomInClick() {
    if (Zoom() >= 9) return;
    ZoEdit->setText(QString::number(Zoom() + 1));
    PaintGrid();
}

// Steps down from the clamped value too: with "20" in the field, the next value is 8.
void TTextureForm::sbZoomoutClick() {
    if (Zoom() <= 1) return;
    ZoEdit->setText(QString::number(Zoom() - 1));
    PaintGrid();
}

void TTextureForm::TextureGridDblClick(int row, int column) {
    // Set first, because CurrentWeave reads the current cell, both here and for a handler that
    // asks for the chosen weave.
    TextureGrid->setCurrentCell(row, column);
    if (!CurrentWeave()) return;
    if (OnTextureDblClick) OnTextureDblClick(this);
    // The first weave picked after InitForm also chooses a palette colour, the one after the
    // palette's use colour. Later picks leave the colour alone.
    if (!FirstPick) return;
    if (MainImageForm && MainImageForm->Palette) FirstColour = MainImageForm->Palette->GetUseColor() + 1;
    // Chosen as a user chooses it: an entry past the design's used ones
    // becomes one of them in a step of its history.
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette)
        palette->DIB256Palette->ChooseIndex(std::uint8_t(FirstColour));
    FirstPick = false;
}

void TTextureForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TTextureForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Its controls have their places now: the grid's width is the one shown.
    FormResize();
}

void TTextureForm::FormResize() {
    // Done for hidden windows as well, so the grid has its rows before it is shown.
    LayoutGrid();
    // The grid keeps room for one weave column. A hidden window's controls
    // are laid out only as it shows: the grid's width is not yet its own.
    if (isVisible() && TextureGrid->width() < kColumnWidth) {
        // A grid 100 wide makes the window 40 wider. The resize leads back here through
        // resizeEvent, where a grid that has reached 140 ends the round.
        Widen(kColumnWidth - TextureGrid->width());
        TextureGrid->setColumnCount(1);
    }
}

// Grows the window first if the split asks for it. The new column count must be on the table
// before LayoutGrid, which hands the current count to TextureGridShape.
void TTextureForm::Splitter1Moved() {
    const TTextureSplit split = TextureSplitterShape(TextureGrid->width(), TextureGrid->height());
    if (split.widen > 0) Widen(split.widen);
    TextureGrid->setColumnCount(split.columns);
    TextureGrid->setRowCount(split.rows);
    LayoutGrid();
}

// The splitter hands a window's growth to the grid.
void TTextureForm::Widen(int pixels) {
    // KeepInWork is given the size from before the growth, so it has to be taken ahead of resize.
    const QSize before = size();
    resize(width() + pixels, height());
    // Wider, it stays clear of the windows beside it.
    if (isWindow()) KeepInWork(*this, before);
}

// A negative coordinate is stored as 10, since InitForm would read it as no place at all: x = -50
// comes back as 10.
void TTextureForm::SavePlace() {
    platform::TIniFile ini(MainIni());
    ini.WriteInteger(kPlace, QStringLiteral("FormLeft"), x() < 0 ? 10 : x());
    ini.WriteInteger(kPlace, QStringLiteral("FormTop"), y() < 0 ? 10 : y());
    ini.WriteInteger(kPlace, QStringLiteral("FormWidth"), width());
    ini.WriteInteger(kPlace, QStringLiteral("FormHeight"), height());
}

// With OnEscape set, its owner decides what ends and the window is not closed here.
void TTextureForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    if (OnEscape) OnEscape();
    else close();
}

// With FreeOnClose the place is stored and the window deleted once control is back in the event
// loop, as it is still handling this event. Without it the window is just hidden, keeps its
// textures and can be shown again.
void TTextureForm::closeEvent(QCloseEvent* event) {
    if (FreeOnClose) {
        SavePlace();
        deleteLater();
    }
    event->accept();
}
