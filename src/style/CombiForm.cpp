// The window, its settings, the category and kind choice, Next and Back.
// Grids and the detail panel: CombiGrids.cpp; working folders, search
// groups and the preview: CombiFolders.cpp.
#include "style/CombiForm.h"

#include "foundation/core/ProgramPaths.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "style/EscapeCloses.h"
#include "style/IllustBrowserForm.h"
#include "style/ScreenPlace.h"
#include "style/StyleWindows.h"
#include "style/core/CombiVocabulary.h"
#include "vector/VectorServices.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the combination window, fills it from the settings and turns the choice of category, top
// or bottom, and garment kind into loaded part grids. InitForm reads the working folder, then
// calls MainItemChange, which lists the garment kinds and calls SubItemChange, which sets the part
// folders and runs the grids' searches. The picks gather in Choice; Next hides the window and
// calls the hook stored there. FromIllust is the shared switch: while it is set, the combo boxes
// keep the positions they have, the browser's progress bar moves too, and Back returns to the
// browser.
TCombiForm* CombiForm = nullptr;

namespace {
// The Style.ini section of this window. The constructor hands the same name to the base class, and
// SaveDirectory writes under it, so a new name would lose the folder saved so far.
constexpr char kSection[] = "Combination";

QToolButton* FormButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QComboBox* FormCombo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// SetTexts finds many of the labels again by this object name, so a changed name leaves a label
// without its text and raises no error.
QLabel* FormLabel(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}
} // namespace

// The order is fixed: SetTexts and Connect use the controls through pointers that stay null until
// BuildControls has run. The global is set last, when the window is complete. No grid is loaded
// here; that waits for InitForm.
TCombiForm::TCombiForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("CombiForm"), QLatin1String(kSection), 21) {
    // This replaces the whole set of flags, so minimise and maximise buttons are not asked for.
    // Changing flags hides a window that is already on screen, so it is done before the first
    // show.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    FileCache = std::make_unique<stylecache::TFileCache>(QDir(AppDataDir).filePath(QStringLiteral("Ashgrove/Drapesmith/StyleCache")));
    BuildControls();
    SetTexts();
    Connect();
    CloseOnEscape(*this);
    // The engine may be absent, in which case the part names are left unwritten and the window is
    // still built.
    if (TVecDraw* engine = VecDrawEngine())
        combi::WritePartNames(*engine);
    // The two sets split the kinds 1 to 13 without overlap: 5 and 11 are lower, the other eleven
    // upper. Bit 0 stays clear in both, since kinds count from 1.
    for (int k : {1, 2, 3, 4, 6, 7, 8, 9, 10, 12, 13}) UpperKinds.set(std::size_t(k));
    for (int k : {5, 11}) LowerKinds.set(std::size_t(k));
    CombiForm = this;
}

TCombiForm::~TCombiForm() { ForgetGlobal(CombiForm, this); }

// The four builders make the panels, then the rest places them: the selection panel left of the
// working area, the path row under both, the foot at the bottom. BuildGridPanel also makes
// rzsplitterCombination, so it has to run before the foot is filled, or a null button would be
// added.
void TCombiForm::BuildControls() {
    auto* layout = new QGridLayout(this);
    Panel2 = BuildSelectionPanel();
    Panel1 = BuildGridPanel();
    Panel3 = BuildDetailPanel();
    pbSTYPreviewBackground = BuildPreviewPanel();
    // The working folder's path may be longer than the window is wide: read-only, it scrolls.
    lbPath = new QLineEdit(this);
    lbPath->setObjectName(QStringLiteral("lbPath"));
    lbPath->setReadOnly(true);
    lbPath->setFrame(false);
    lbPath->setFocusPolicy(Qt::ClickFocus);
    progressbarCombination = new QProgressBar(this);
    progressbarCombination->setObjectName(QStringLiteral("progressbarCombination"));
    spdbtnBack = FormButton(this, "spdbtnBack", QStringLiteral("<"));
    spdbtnNext = FormButton(this, "spdbtnNext", QStringLiteral(">"));
    sbAllNone = FormButton(this, "sbAllNone", QStringLiteral("None"));
    auto* foot = new QHBoxLayout;
    foot->addWidget(rzsplitterCombination);
    foot->addWidget(progressbarCombination, 1);
    foot->addWidget(sbAllNone);
    foot->addWidget(spdbtnBack);
    foot->addWidget(spdbtnNext);
    // The working area shows the part grids, or the detail panel over their
    // place, or the style preview over the whole area.
    workArea_ = new QStackedWidget(this);
    workArea_->setObjectName(QStringLiteral("workArea"));
    gridsPage_ = new QWidget(workArea_);
    auto* grids = new QVBoxLayout(gridsPage_);
    grids->setContentsMargins(0, 0, 0, 0);
    // The grids scroll up and down where the screen is lower than the three of them.
    gridsScroll_ = new QScrollArea(gridsPage_);
    gridsScroll_->setObjectName(QStringLiteral("GridsScrollBox"));
    gridsScroll_->setFrameShape(QFrame::NoFrame);
    gridsScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridsScroll_->setWidgetResizable(true);
    // The scroll area takes ownership of Panel1, which was made as a child of the form.
    gridsScroll_->setWidget(Panel1);
    grids->addWidget(gridsScroll_);
    FitGridsScroll();
    detailPage_ = new QWidget(workArea_);
    auto* centred = new QHBoxLayout(detailPage_);
    centred->addStretch(1);
    centred->addWidget(Panel3);
    centred->addStretch(1);
    // The preview is taller than a laptop's work band: it scrolls, so that
    // the window's least height is the grids' and the detail panel's.
    auto* previewScroll = new QScrollArea(workArea_);
    previewScroll->setObjectName(QStringLiteral("PreviewScrollBox"));
    previewScroll->setFrameShape(QFrame::NoFrame);
    previewScroll->setWidgetResizable(true);
    previewScroll->setWidget(pbSTYPreviewBackground);
    previewPage_ = previewScroll;
    // The first page added becomes the current one, so the grids are in front until ShowWorkPage
    // is called with another page.
    workArea_->addWidget(gridsPage_);
    workArea_->addWidget(detailPage_);
    workArea_->addWidget(previewPage_);
    layout->addWidget(Panel2, 0, 0);
    layout->addWidget(workArea_, 0, 1);
    // The working folder: its caption, then its path.
    auto* pathRow = new QHBoxLayout;
    lbPathCaption = FormLabel(this, QStringLiteral("lbPathCaption"));
    pathRow->addWidget(lbPathCaption);
    pathRow->addWidget(lbPath, 1);
    layout->addLayout(pathRow, 1, 0, 1, 2);
    layout->addLayout(foot, 2, 0, 1, 2);
    layout->setColumnStretch(1, 1);
}

void TCombiForm::ShowWorkPage(QWidget* page) { workArea_->setCurrentWidget(page); }

// The width comes from what Panel1 needs at this moment, so this must run again after a change of
// the grids' minimum width, as SetPartGridWidth does. With grids 459 wide, search groups no wider
// and a bar of 16, the result is 475.
void TCombiForm::FitGridsScroll() {
    // As wide as the grids need with the bar beside them: they never scroll sideways.
    gridsScroll_->setMinimumWidth(Panel1->minimumSizeHint().width() + gridsScroll_->verticalScrollBar()->sizeHint().width());
}

QWidget* TCombiForm::BuildSelectionPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    combobxMainItem = FormCombo(panel, "combobxMainItem");
    combobxUpperLower = FormCombo(panel, "combobxUpperLower");
    combobxItem = FormCombo(panel, "combobxItem");
    lbItem = FormLabel(panel, QStringLiteral("lbItem"));
    // The third name stays empty because lbItem was made above and kept as a member: InitForm
    // hides it and MainItemChange shows it again.
    const QString names[3] = {QStringLiteral("lbMainItem"), QStringLiteral("lbClothes"), QString()};
    QComboBox* boxes[3] = {combobxMainItem, combobxUpperLower, combobxItem};
    for (int i = 0; i < 3; ++i) {
        column->addWidget(i == 2 ? lbItem : FormLabel(panel, names[i]));
        column->addWidget(boxes[i]);
    }
    auto* group = new QGroupBox(panel);
    group->setObjectName(QStringLiteral("GroupBoxWorkingFolder"));
    auto* folders = new QGridLayout(group);
    comboSource = FormCombo(group, "comboSource");
    folders->addWidget(FormLabel(group, QStringLiteral("lbSource")), 0, 0, 1, 4);
    folders->addWidget(comboSource, 1, 0, 1, 4);
    sbCreateFolder = FormButton(group, "sbCreateFolder", QStringLiteral("New"));
    sbRenameFolder = FormButton(group, "sbRenameFolder", QStringLiteral("Rename"));
    sbDeleteFolder = FormButton(group, "sbDeleteFolder", QStringLiteral("Delete"));
    sbChangeBaseDirectory = FormButton(group, "sbChangeBaseDirectory", QStringLiteral("..."));
    folders->addWidget(FormLabel(group, QStringLiteral("lbDestination")), 3, 0, 1, 4);
    sbCopyFiles = FormButton(group, "sbCopyFiles", QStringLiteral("Copy"));
    sbMoveFiles = FormButton(group, "sbMoveFiles", QStringLiteral("Move"));
    sbDeleteFiles2 = FormButton(group, "sbDeleteFiles2", QStringLiteral("Delete files"));
    QToolButton* row1[] = {sbCreateFolder, sbRenameFolder, sbDeleteFolder, sbChangeBaseDirectory};
    QToolButton* row2[] = {sbCopyFiles, sbMoveFiles, sbDeleteFiles2};
    for (int i = 0; i < 4; ++i) folders->addWidget(row1[i], 2, i);
    // The last, longer caption takes the column of "..." too.
    for (int i = 0; i < 3; ++i) folders->addWidget(row2[i], 4, i, 1, i == 2 ? 2 : 1);
    column->addWidget(group);
    column->addStretch(1);
    return panel;
}

// Texts are fetched from StringTable by number. Kinds and categories count from 1 while the table
// counts from 0, so kind 1 takes text 0 and category 1 takes text 13. Items are added to the combo
// boxes without clearing them, so a second call would list them twice.
void TCombiForm::SetTexts() {
    const auto text = [this](int i) { return StringTable.GetString(i); };
    for (int k = 1; k <= combi::kKindCount; ++k) ItemNames[std::size_t(k)] = text(k - 1);
    for (int c = 1; c <= combi::kCategoryCount; ++c) {
        MainItemNames[std::size_t(c)] = text(12 + c);
        combobxMainItem->addItem(text(12 + c));
    }
    combobxMainItem->setCurrentIndex(0);
    combobxUpperLower->addItems({text(17), text(18)});
    combobxUpperLower->setCurrentIndex(0);
    const std::pair<QWidget*, int> hints[] = {
        {spdbtnBack, 19}, {spdbtnNext, 20}, {sbCreateFolder, 22}, {sbRenameFolder, 23}, {sbDeleteFolder, 24},
        {sbDeleteFiles, 25}, {sbDeleteFiles2, 25}, {sbCopyFiles, 26}, {sbMoveFiles, 27}, {sbOK, 31},
        {sbNone, 32}, {sbClose, 33}, {sbAllNone, 34}, {sbChangeBaseDirectory, 46}};
    // The widgets are used without a null test, so the buttons in the list must exist by now,
    // those of the detail panel included.
    for (const auto& [widget, index] : hints) widget->setToolTip(text(index));
    const std::pair<const char*, int> captions[] = {{"lbSource", 28}, {"lbDestination", 29}, {"lbMainItem", 47},
                                                    {"lbClothes", 48}, {"lbItem", 49}, {"lbInformation", 55},
                                                    {"lbFront", 56}, {"lbBack", 57}};
    for (const auto& [name, index] : captions)
        if (auto* label = findChild<QLabel*>(QLatin1String(name))) label->setText(text(index));
    if (auto* group = findChild<QGroupBox*>(QStringLiteral("GroupBoxWorkingFolder"))) group->setTitle(text(45));
    for (TSearchGroup& g : SearchGroups) {
        g.search->setToolTip(text(53));
        g.none->setToolTip(text(54));
    }
    const std::pair<const char*, int> fixed[] = {{"LabelSTYPath", 59}, {"LabelSTYDivision", 47}, {"LabelItems", 49},
                                                 {"LabelCombinationCondition", 60}, {"LabelSTYYear", 50},
                                                 {"LabelSTYSeason", 51}, {"LabelSTYComment", 52}};
    for (const auto& [name, index] : fixed)
        if (auto* label = findChild<QLabel*>(QLatin1String(name))) label->setText(text(index) + QStringLiteral(" : "));
}

// The combo boxes report through activated, which follows the user's own choice and not
// setCurrentIndex. InitForm and MainItemChange can therefore move the boxes without starting a
// reload in the middle of their work.
void TCombiForm::Connect() {
    connect(combobxMainItem, &QComboBox::activated, this, [this] { MainItemChange(); });
    connect(combobxUpperLower, &QComboBox::activated, this, [this] { MainItemChange(); });
    connect(combobxItem, &QComboBox::activated, this, [this] { SubItemChange(); });
    connect(spdbtnNext, &QToolButton::clicked, this, [this] { spdbtnNextClick(); });
    connect(spdbtnBack, &QToolButton::clicked, this, [this] { spdbtnBackClick(); });
    connect(sbAllNone, &QToolButton::clicked, this, [this] { sbAllNoneClick(); });
    connect(rzsplitterCombination, &QToolButton::clicked, this, [this] { rzsplitterCombinationHotSpotClick(); });
    connect(comboSource, &QComboBox::activated, this, [this] { comboSourceChange(); });
    const std::pair<QToolButton*, int> operations[] = {
        {sbCreateFolder, 1}, {sbRenameFolder, 2}, {sbDeleteFolder, 3}, {sbCopyFiles, 4}, {sbMoveFiles, 5}};
    // The number is copied into the lambda as op: a reference would point into an array that is
    // gone when the button is clicked.
    for (const auto& [button, operation] : operations)
        connect(button, &QToolButton::clicked, this, [this, op = operation] { RefSTYFolderFileClick(op); });
    connect(sbChangeBaseDirectory, &QToolButton::clicked, this, [this] { sbChangeBaseDirectoryClick(); });
    connect(sbDeleteFiles, &QToolButton::clicked, this, [this] { sbDeleteFilesClick(); });
    connect(sbDeleteFiles2, &QToolButton::clicked, this, [this] { sbDeleteFilesClick(); });
    // Grids are numbered from 1 to 3 in the handlers and from 0 in the arrays, hence grid - 1. The
    // number is captured by value so that the three connections keep their own.
    for (int grid = 1; grid <= 3; ++grid) {
        connect(PartGrids[std::size_t(grid - 1)], &TStyleCellGrid::CellPressed, this,
                [this, grid](int, int column, Qt::MouseButton button) { StringGridMouseDown(grid, column, button); });
        TSearchGroup& g = SearchGroups[std::size_t(grid - 1)];
        connect(g.search, &QToolButton::clicked, this, [this, grid] { sbSearchConditionClick(grid); });
        connect(g.none, &QToolButton::clicked, this, [this, grid] { sbSearchNoneClick(grid); });
    }
    connect(StringGrid4, &TStyleCellGrid::CellPressed, this,
            [this](int row, int column, Qt::MouseButton button) { StringGrid4MouseDown(row, column, button); });
    connect(StringGrid4, &QTableWidget::cellClicked, this, [this](int row, int column) { StringGrid4Click(row, column); });
    connect(StringGrid4, &TStyleCellGrid::WheelTurned, this, [this] { DetailWheel = true; });
    connect(StringGrid4, &TStyleCellGrid::KeyPressed, this, [this](int key) { StringGrid4KeyDown(key); });
    connect(sbOK, &QToolButton::clicked, this, [this] { sbOKClick(); });
    connect(sbNone, &QToolButton::clicked, this, [this] { sbNoneClick(); });
    connect(sbClose, &QToolButton::clicked, this, [this] { sbCloseClick(); });
}


QString TCombiForm::SettingsPath() const { return QDir(SettingsDir).filePath(QStringLiteral("Style.ini")); }

// A box without a choice (-1) also answers false and so reads as bottom; MainItemChange tests the
// index itself before it goes on.
bool TCombiForm::Top() const { return combobxUpperLower->currentIndex() == 0; }

int TCombiForm::Message(int text, int type, unsigned buttons) const {
    return platform::MessageDlg(StringTable.GetString(text), platform::TMsgDlgType(type), buttons);
}

// The steps go from settings to folder list to source folder to grids, because SubItemChange
// builds the part folders from StylePath. The controls and their texts must exist already.
void TCombiForm::InitForm() {
    SettingsFile = SettingsPath();
    progressbarCombination->setValue(0);
    Refreshing = false;
    {
        // The block ends this object's life before SaveDirectory opens another TIniFile on the
        // same file further down.
        platform::TIniFile ini(SettingsFile);
        const QString section = FromIllust ? QStringLiteral("StyleIllustForm") : QLatin1String(kSection);
        RootPath = ini.ReadString(section, QStringLiteral("RootPath"), BinDir);
        // The browser keeps its working folder as "STYDirectory".
        const QString fallback =
            FromIllust ? ini.ReadString(section, QStringLiteral("STYDirectory"), Directory) : Directory;
        Directory = ini.ReadString(section, QStringLiteral("Directory"), fallback);
        // An empty Directory needs its own test: joined to RootPath it gives the root itself,
        // which is a folder and would pass. A missing root falls back to BinDir; a good root is
        // kept and just the folder name is cleared.
        if (!QFileInfo(QDir(RootPath).filePath(Directory)).isDir() || Directory.isEmpty()) {
            if (!QFileInfo(RootPath).isDir()) {
                RootPath = BinDir;
                ini.WriteString(QLatin1String(kSection), QStringLiteral("RootPath"), RootPath);
            }
            Directory.clear();
            ini.WriteString(QLatin1String(kSection), QStringLiteral("Directory"), Directory);
        }
    }
    ListWorkingFolders();
    // The match ignores case, so a saved "Coats" still finds "coats". When nothing matches, the
    // first folder is chosen and saved in its place; with an empty list the index is -1 and an
    // empty name is saved.
    const int at = comboSource->findText(Directory, Qt::MatchFixedString);
    if (at >= 0) {
        comboSource->setCurrentIndex(at);
    } else {
        comboSource->setCurrentIndex(comboSource->count() > 0 ? 0 : -1);
        SaveDirectory(comboSource->currentText());
    }
    SetSourceFolder(comboSource->currentText());
    // The loop covers four entries for three grids: the fourth holds the copy that
    // StringGridMouseDown takes of the pressed grid's condition.
    for (combi::TSearchCond& cond : SearchConds) {
        cond.YearFrom = 0;
        cond.YearTo = 9999;
        cond.SeasonFrom = 0;
        cond.SeasonTo = 15;
    }
    DetailWheel = false;
    // Driven by the browser, the window keeps the category, side and kind already set in the
    // boxes. On its own it starts at the first category and top, with Back hidden and Panel1 out
    // of sight until SubItemChange has a kind to load.
    if (!FromIllust) {
        combobxMainItem->setCurrentIndex(0);
        combobxUpperLower->setCurrentIndex(0);
        lbItem->hide();
        combobxItem->hide();
        Panel1->hide();
        Panel1->setEnabled(true);
        Panel2->setEnabled(true);
        ShowWorkPage(gridsPage_);
        sbAllNone->setEnabled(false);
        spdbtnBack->hide();
    }
    ClosePreview();
    FirstInit = false;
    MainItemChange();
}

// Records the name but does not move the window to it: StylePath and the path line change in
// SetSourceFolder, so a change of folder needs both calls.
void TCombiForm::SaveDirectory(const QString& name) {
    Directory = name;
    platform::TIniFile(SettingsPath()).WriteString(QLatin1String(kSection), QStringLiteral("Directory"), name);
}

// StylePath is what SubItemChange derives the part folders from, so the grids still show the
// former folder until they are reloaded. The caption borrows the text of lbSource, so SetTexts
// must have run.
void TCombiForm::SetSourceFolder(const QString& name) {
    SourceFolder = name;
    StylePath = QDir(RootPath).filePath(SourceFolder);
    const QLabel* source = findChild<QLabel*>(QStringLiteral("lbSource"));
    lbPathCaption->setText(QStringLiteral("[ ") + (source ? source->text() : QString()) + QStringLiteral(" ]"));
    lbPath->setText(StylePath);
}

// An index outside the four categories or the two sides returns before anything is changed, so the
// grids and the kind list stay as they were.
void TCombiForm::MainItemChange() {
    const int c = combobxMainItem->currentIndex();
    if (c < 0 || c > 3) return;
    MainItem = c + 1;
    const int side = combobxUpperLower->currentIndex();
    if (side != 0 && side != 1) return;
    lbItem->show();
    combobxItem->show();
    // Read before clear(), which drops the index to -1. When driven, the old position is kept as
    // far as the new list reaches: position 4 in a list of three kinds becomes 2.
    const int remembered = combobxItem->currentIndex();
    ItemKinds = combi::OfferedKinds(MainItem, side == 0);
    combobxItem->clear();
    for (int kind : ItemKinds) combobxItem->addItem(ItemNames[std::size_t(kind)]);
    combobxItem->setCurrentIndex(FromIllust ? std::min(remembered, combobxItem->count() - 1) : 0);
    // Zeroed so that a list without a chosen entry leaves SubItemChange with no kind, and it stops
    // after clearing the grids instead of loading the former kind.
    SubItem = 0;
    // While this is set, SubItemChange leaves the progress bar where the loads put it; the bar is
    // set back to 0 below.
    Refreshing = true;
    SubItemChange();
    Refreshing = false;
    progressbarCombination->setValue(0);
}

// Reloads the grids for the kind at the combo box's position. The grids are emptied before the
// early return, so no cells of the former kind stay behind when there is nothing to load.
void TCombiForm::SubItemChange() {
    const int p = combobxItem->currentIndex();
    if (p >= 0 && p < int(ItemKinds.size())) SubItem = ItemKinds[std::size_t(p)];
    for (int grid = 1; grid <= 3; ++grid) ClearGrid(grid);
    if (SubItem == 0 || MainItem == 0) return;
    Panel1->show();
    sbAllNone->setEnabled(true);
    combi::SetCombiFolders(CombiFolders, StylePath, MainItem, SubItem);
    // A top fills three grids, a bottom two. The steps add up to the same either way: 60 + 20 + 20
    // or 50 + 50 gives 100 for this window, 20 + 5 + 5 or 15 + 15 gives 30 for the browser's bar.
    if (Top()) {
        sbSearchConditionClick(1);
        Advance(60, 20);
        sbSearchConditionClick(2);
        Advance(20, 5);
        sbSearchConditionClick(3);
        Advance(20, 5);
    } else {
        sbSearchConditionClick(1);
        Advance(50, 15);
        sbSearchConditionClick(2);
        Advance(50, 15);
    }
    Choice.SelChanged = true;
    if (!Refreshing) {
        progressbarCombination->setValue(100);
        progressbarCombination->setValue(0);
    }
    for (TStyleCellGrid* grid : PartGrids) grid->horizontalScrollBar()->setValue(0);
    // The grids are filled before the choice is cleared: whatever the reloads chose is wiped.
    Choice.ClearAll();
    // Nothing is chosen after ClearAll, so the copy, move and delete buttons go off.
    ApplyFileButtonRule(0);
    sbDeleteFiles->setEnabled(true);
}

// Both bars are held at 100. The browser's bar is looked up by name and moves just while the
// browser drives the window.
void TCombiForm::Advance(int window, int browser) {
    progressbarCombination->setValue(std::min(100, progressbarCombination->value() + window));
    if (FromIllust && StyleIllustForm)
        if (auto* bar = StyleIllustForm->findChild<QProgressBar*>(QStringLiteral("progbarCombination")))
            bar->setValue(std::min(100, bar->value() + browser));
}

combi::TCombiSelection TCombiForm::Selection() const {
    return Choice.Selection(MainItem, Top(), SubItem, FromIllust, CombiFolders);
}

// The step a composition still lacks (a text of the window's table), 0 when
// none: a body for the sleeves and collars to fit. An illustration that
// drives the window brings its own parts.
int TCombiForm::MissingStep() const {
    // A top passes with a whole style or a chosen silhouette; a bottom passes with a silhouette
    // alone. A top with two sleeves and no body yields kTextNoBody, which spdbtnNextClick shows as
    // its message.
    if (FromIllust) return 0;
    const combi::TCombiPart body = Top() ? combi::cpTopSilhouette : combi::cpBottomSilhouette;
    const bool whole = Top() && Choice.WholeStyleCount > 0;
    return whole || Choice.SlotTotal(combi::SlotOf(body)) > 0 ? 0 : kTextNoBody;
}

void TCombiForm::spdbtnNextClick() {
    if (const int missing = MissingStep()) {
        Message(missing, platform::mtInformation, platform::mbOKOnly);
        return;
    }
    // Hidden before the hook runs, so this window is out of the way when the result is built. The
    // choice is left untouched, so Selection() still answers in full.
    hide();
    // The result window builds from Selection(); it connects the hook.
    if (Choice.NextRequested) Choice.NextRequested();
}

// Works while the browser drives the window and does nothing otherwise. FromIllust is dropped on
// the way out, so a second press has no effect.
void TCombiForm::spdbtnBackClick() {
    if (!FromIllust) return;
    hide();
    if (StyleIllustForm) {
        if (auto* bar = StyleIllustForm->findChild<QProgressBar*>(QStringLiteral("progbarCombination")))
            bar->setValue(0);
        StyleIllustForm->show();
    }
    FromIllust = false;
    for (TStyleCellGrid* grid : PartGrids) grid->horizontalScrollBar()->setValue(0);
}

// Enabled counts as shown, so a preview that is out of sight but still enabled also keeps the
// window from closing.
bool TCombiForm::PreviewShown() const {
    return pbSTYPreviewBackground->isVisible() || pbSTYPreviewBackground->isEnabled();
}

void TCombiForm::closeEvent(QCloseEvent* event) {
    if (PreviewShown()) {
        Message(65, platform::mtInformation, platform::mbOKOnly);
        event->ignore();
        return;
    }
    // Picks the browser asked for and that were not yet carried out are dropped, so they do not
    // turn up the next time the window opens.
    IllustPick.fill(false);
    // The old value is kept in driven because FromIllust is cleared before the browser is closed;
    // code that runs during that close already sees the window as not driven.
    const bool driven = FromIllust;
    FromIllust = false;
    if (driven && StyleIllustForm) StyleIllustForm->close();
    event->accept();
    hide();
}

// The marks are redrawn from Choice first. The size is settled before the window is placed, and it
// is placed before it is shown, so it does not appear at its old spot and then jump.
void TCombiForm::ShowCombiForm() {
    if (ResultForm) ResultForm->hide();
    for (int grid = 1; grid <= 3; ++grid) ShowGrid(grid);
    adjustSize();
    stylewindows::PlaceBesideOrOverTheWork(*this);
    show();
    raise();
}
