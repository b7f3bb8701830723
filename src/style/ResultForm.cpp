// The combination result window: its layout, the build, the switch between
// the top, bottom and check sets, the paging and the selection.
#include "style/ResultForm.h"

#include "foundation/KeyFocus.h"
#include "foundation/core/ProgramPaths.h"
#include "platform/MessagePresenter.h"
#include "shell/core/PaletteCommands.h"
#include "style/EscapeCloses.h"
#include "style/IllustBrowserForm.h"
#include "style/ResultGrid.h"
#include "style/ScreenPlace.h"
#include "style/StyleWindows.h"
#include "style/StyleViewForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Set by the constructor to the newest window; ShowResultForm does nothing while it is null.
TResultForm* ResultForm = nullptr;

using namespace resulttext;

namespace {

// The grid has two columns, so a page of four rows holds eight results.
constexpr int kRowsPerPage = 4;
// 125 pages of eight results make room for 1000 results in the page tabs.
constexpr int kLastPage = 125;

QSize ScreenSize() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the fallback is just large enough for FitBorder to choose the fixed size.
    return screen ? screen->size() : QSize(1280, 1024);
}

// A screen of at least 1280 x 1024 gets a window of fixed size, a smaller one a sizeable window.
void FitBorder(QWidget& window) {
    const QSize screen = ScreenSize();
    // Both sides must be large enough: a screen of 1920 x 1000 still gets the sizeable window.
    if (screen.width() >= 1280 && screen.height() >= 1024) {
        window.setFixedSize(window.size());
    } else {
        // setFixedSize works by setting the minimum and the maximum, so both limits have to be
        // lifted to make a window sizeable again.
        window.setMinimumSize(0, 0);
        window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// Compares the settings that are listed here and not the whole choice. SelChanged is left out, as
// MakeCombination tests that flag separately.
bool SameQuery(const combiparts::TPartQuery& a, const combiparts::TPartQuery& b) {
    return a.category == b.category && a.kind == b.kind && a.searches == b.searches && a.folders == b.folders &&
           a.choice.FileSels == b.choice.FileSels && a.choice.PartTypeSets == b.choice.PartTypeSets &&
           a.choice.WholeStyleSels == b.choice.WholeStyleSels && a.choice.WholeStyleShown == b.choice.WholeStyleShown;
}

// The style combination window's current choice, as a build reads it.
bool ReadCombiForm(combiparts::TPartQuery& query, bool& top, bool& changed) {
    if (!CombiForm)
        return false;
    query.category = CombiForm->MainItem;
    query.kind = CombiForm->SubItem;
    for (std::size_t g = 0; g < query.searches.size(); ++g) query.searches[g] = CombiForm->SearchConds[g];
    query.choice = CombiForm->Choice;
    // The query is kept after the build for comparison, so the copy drops the callback and holds
    // settings only.
    query.choice.NextRequested = nullptr;
    query.folders = CombiFolders;
    top = CombiForm->Top();
    changed = CombiForm->Choice.SelChanged;
    return true;
}

// With the flag cleared, the next MakeCombination can keep its results as long as the choice stays
// the same.
void KeepCombiForm() {
    if (CombiForm)
        CombiForm->Choice.SelChanged = false;
}

} // namespace

// One object shared by all callers. A read function set in it takes the place of the combination
// window in MakeCombination, and its kept function is called when a build is about to start.
TCombinationSource& TResultForm::CombinationSource() {
    static TCombinationSource source;
    return source;
}

TResultForm::TResultForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("ResultForm"), QStringLiteral("CombiResult"), txCaption) {
    ResultForm = this;
    FileCache = std::make_unique<stylecache::TFileCache>(
        QDir(AppDataDir).filePath(QStringLiteral("Ashgrove/Drapesmith/StyleCache")));
    BuildLayout();
    CloseOnEscape(*this);
    // The palette command and the Next callback can be called after this window is gone; the
    // QPointer then turns null and they do nothing.
    QPointer<TResultForm> self(this);
    RegisterPaletteCommand(QStringLiteral("sbCombiResult"), [self] {
        if (self)
            ShowResultForm();
    });
    // The combination window's Next hands its choice over here (with the
    // parts of the illustration that drove it, when one did).
    if (CombiForm)
        CombiForm->Choice.NextRequested = [self] {
            if (!self)
                return;
            // The illustration's parts must arrive before ShowResultForm, which starts the build
            // that uses them.
            if (CombiForm && CombiForm->FromIllust && StyleIllustForm)
                StyleIllustForm->PassIllustToResult();
            ShowResultForm();
        };
}

TResultForm::~TResultForm() {
    delete StyleViewForm;
    ForgetGlobal(ResultForm, this);
}

void TResultForm::BuildLayout() {
    const auto text = [this](int n) { return StringTable.GetString(n); };
    auto* layout = new QVBoxLayout(this);
    auto* sets = new QHBoxLayout;
    rbUp = new QRadioButton(text(txTop), this);
    rbDown = new QRadioButton(text(txBottom), this);
    rbCheck = new QRadioButton(text(txCheck), this);
    for (auto [button, name] : {std::pair{rbUp, "rbUp"}, {rbDown, "rbDown"}, {rbCheck, "rbCheck"}}) {
        button->setObjectName(QString::fromLatin1(name));
        sets->addWidget(button);
        // Switching sets toggles two buttons, one off and one on. Reacting only to the one turned
        // on runs rbUpClick once per switch, and it serves all three buttons.
        connect(button, &QRadioButton::toggled, this, [this](bool on) { if (on) rbUpClick(); });
    }
    sets->addStretch(1);
    layout->addLayout(sets);

    PageFront = new QTabWidget(this);
    PageFront->setObjectName(QStringLiteral("PageFront"));
    PaintBox1 = new TResultPreview(0, PageFront);
    PaintBox2 = new TResultPreview(1, PageFront);
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox2->setObjectName(QStringLiteral("PaintBox2"));
    PageFront->addTab(PaintBox1, text(txFront));
    PageFront->addTab(PaintBox2, text(txBack));
    for (TResultPreview* box : {PaintBox1, PaintBox2}) {
        // The preview asks for the result through this callback, so a change of set or cell needs
        // no more than an update() of the box.
        box->shownResult = [this] { return ChosenResultFor(); };
        box->doubleClicked = [this] { PopupOpenClick(); };
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        // PopupMenu1 is created further down; the handler reads the member when the menu is asked
        // for, by which time it exists.
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box](const QPoint& at) { PopupMenu1->popup(box->mapToGlobal(at)); });
    }

    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    gridModel_ = new TResultGridModel(this);
    gridModel_->shownSet = [this] { return ShownSet(); };
    gridModel_->label = [this](int number) {
        QString label = QString::number(number);
        // The marks stand three spaces after the number.
        if (rbCheck->isChecked() && number == CompareNo1)
            label += QStringLiteral("   ") + StringTable.GetString(txCheck1);
        else if (rbCheck->isChecked() && number == CompareNo2)
            label += QStringLiteral("   ") + StringTable.GetString(txCheck2);
        return label;
    };
    StringGrid1->setModel(gridModel_);
    StringGrid1->setItemDelegate(new TResultCellDelegate(StringGrid1));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(90);
    StringGrid1->verticalHeader()->setDefaultSectionSize(135);
    StringGrid1->setIconSize(QSize(80, 100));
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A page of rows shows whole, with nothing of the next page below it.
    StringGrid1->setFixedSize(2 * 90 + StringGrid1->verticalScrollBar()->sizeHint().width() + 2 * StringGrid1->frameWidth(),
                              kRowsPerPage * 135 + 2 * StringGrid1->frameWidth());
    // An item view receives its mouse events on the viewport, so a filter on the table itself
    // would miss the right button.
    StringGrid1->viewport()->installEventFilter(this);
    // The selection model belongs to the model set above, so this connection has to follow
    // setModel. An invalid index, as after a model reset, leaves the selected cell as it was.
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) { if (now.isValid()) StringGrid1SelectCell(now.column(), now.row()); });
    connect(StringGrid1, &QTableView::clicked, this, [this] { StringGrid1Click(); });
    connect(StringGrid1, &QTableView::doubleClicked, this, [this] { PopupOpenClick(); });

    // The grid and the preview are taller than a laptop's work band: they
    // scroll together, so that the window's least height fits the band.
    auto* middleScroll = new QScrollArea(this);
    middleScroll->setObjectName(QStringLiteral("ResultScrollBox"));
    middleScroll->setFrameShape(QFrame::NoFrame);
    middleScroll->setWidgetResizable(true);
    auto* middlePage = new QWidget(middleScroll);
    auto* middle = new QHBoxLayout(middlePage);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->addWidget(StringGrid1, 0, Qt::AlignTop);
    auto* paging = new QHBoxLayout;
    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setExpanding(false);
    TabControl1->setUsesScrollButtons(false);
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int index) {
        // Removing and adding tabs changes the current tab and emits this signal too; the flag
        // keeps the grid from scrolling while the labels are being replaced.
        if (!relabelling_)
            TabControl1Change(index);
    });
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    // Each step stands for ten pages: 0 shows pages 1 to 10, and 12 shows the last ones, 121 to
    // 125.
    UpDown1->setRange(0, 12);
    connect(UpDown1, &QSpinBox::valueChanged, this, [this](int p) { UpDown1Change(p); });
    paging->addWidget(TabControl1, 1);
    paging->addWidget(UpDown1);
    middle->addWidget(PageFront, 0, Qt::AlignTop);
    middleScroll->setWidget(middlePage);
    layout->addWidget(middleScroll, 1);
    // The page tabs run under the grid and the preview, all ten in view.
    layout->addLayout(paging);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    {
        // Its line stays reserved while it is hidden, so a build does not resize the window.
        QSizePolicy policy = ProgressBar1->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        ProgressBar1->setSizePolicy(policy);
    }
    ProgressBar1->hide();
    layout->addWidget(ProgressBar1);

    auto* panel = new QHBoxLayout;
    spdbtnBack = new QToolButton(this);
    spdbtnBack->setObjectName(QStringLiteral("spdbtnBack"));
    spdbtnBack->setText(QStringLiteral("<"));
    spdbtnBack->setToolTip(text(txBackHint));
    connect(spdbtnBack, &QToolButton::clicked, this, [this] { spdbtnBackClick(); });
    combobxView = new QComboBox(this);
    combobxView->setObjectName(QStringLiteral("combobxView"));
    for (int n = txViewFirst; n <= txViewLast; ++n) combobxView->addItem(text(n));
    spdbtnView = new QToolButton(this);
    spdbtnView->setObjectName(QStringLiteral("spdbtnView"));
    spdbtnView->setText(text(txViewHint));
    spdbtnView->setToolTip(text(txViewHint));
    connect(spdbtnView, &QToolButton::clicked, this, [this] { spdbtnViewClick(); });
    btCheckSave = new QPushButton(text(txCheckSave), this);
    btCheckSave->setObjectName(QStringLiteral("btCheckSave"));
    // rbUpClick turns it on when the check set is shown and has entries.
    btCheckSave->setEnabled(false);
    connect(btCheckSave, &QPushButton::clicked, this, [this] { btCheckSaveClick(); });
    panel->addWidget(spdbtnBack);
    panel->addWidget(combobxView, 1);
    panel->addWidget(spdbtnView);
    panel->addWidget(btCheckSave);
    layout->addLayout(panel);

    // Makes a menu entry that calls a member function of this window. Both menus share the
    // handlers for opening and merging, which work on the selected cell and so need not know the
    // menu they came from.
    const auto item = [this](QMenu* menu, const char* name, int textNumber, void (TResultForm::*handler)()) {
        QAction* a = menu->addAction(StringTable.GetString(textNumber));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupOpen = item(PopupMenu1, "PopupOpen", txOpen, &TResultForm::PopupOpenClick);
    PopupMerge = item(PopupMenu1, "PopupMerge", txMerge, &TResultForm::PopupMergeClick);
    PopupMenu1->addSeparator();
    PopupCheck = item(PopupMenu1, "PopupCheck", txCheckList, &TResultForm::PopupCheckClick);
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    PopupOpen2 = item(PopupMenu2, "PopupOpen2", txOpen, &TResultForm::PopupOpenClick);
    PopupMerge2 = item(PopupMenu2, "PopupMerge2", txMerge, &TResultForm::PopupMergeClick);
    PopupMenu2->addSeparator();
    PopupDelete2 = item(PopupMenu2, "PopupDelete2", txDelete, &TResultForm::PopupDelete2Click);

    TabControl1->setCurrentIndex(0);
    // On a large screen FitBorder freezes whatever size the window has, so the starting size is
    // set here, after all controls are in place.
    resize(sizeHint());
}

// The radio buttons alone decide which set the grid and the previews show. None is on before the
// first build or click, and the result is then null, which callers must check.
combiresult::TResultSource* TResultForm::ShownSet() {
    if (rbUp->isChecked())
        return &TopResults;
    if (rbDown->isChecked())
        return &BottomResults;
    if (rbCheck->isChecked())
        return &CheckList;
    return nullptr;
}

int TResultForm::SelectedNumber() const {
    if (SelectedCol < 0 || SelectedRow < 0)
        return 0;
    // Results are numbered from 1, row by row across two columns: row 3, column 1 gives 3 * 2 + 1
    // + 1 = 8, the last one of the first page. 0 means that no cell is selected.
    return SelectedRow * 2 + SelectedCol + 1;
}

const combicompose::TComposedResult* TResultForm::ChosenResultFor() {
    combiresult::TResultSource* set = ShownSet();
    // The number passed on may be 0, when a right click has landed outside the cells.
    return set ? set->Result(SelectedNumber()) : nullptr;
}

int TResultForm::ShownSide() const { return PageFront->currentIndex() == 0 ? 0 : 1; }

// QProgressBar ignores a value outside its range, so a position beyond the end is clamped to let
// the bar still reach its limit.
void TResultForm::SetProgress(int position) { ProgressBar1->setValue(std::clamp(position, 0, 100)); }

// Brings the window back to the first cell, page and side on every call, but builds only when the
// choice differs from the one last built.
void TResultForm::MakeCombination() {
    FitBorder(*this);
    stylewindows::PlaceBesideOrOverTheWork(*this);
    combiparts::TPartQuery query;
    bool top = true, changed = false;
    const TCombinationSource& source = CombinationSource();
    const bool readable = source.read ? source.read(query, top, changed) : ReadCombiForm(query, top, changed);
    if (readable)
        IsTop = top;
    StringGrid1->scrollToTop();
    StringGrid1->setCurrentIndex(gridModel_->index(0, 0));
    // Called directly as well, because setCurrentIndex reports nothing when the first cell is
    // already current, while a right click may have moved SelectedCol and SelectedRow elsewhere.
    StringGrid1SelectCell(0, 0);
    TabControl1->setCurrentIndex(0);
    PageFront->setCurrentIndex(0);
    // The existing results stay if nothing was marked as changed, no illustration was passed since
    // the last build, and both the side and the query match. Without a readable choice there is
    // nothing to build from.
    if (!readable || (kept_ && !changed && !illustPassed_ && keptTop_ == top && SameQuery(*kept_, query)))
        return;
    // With a source of its own only that source is told; the combination window's flag is cleared
    // just when the choice was read from there.
    if (source.kept)
        source.kept();
    else if (!source.read)
        KeepCombiForm();
    Build(query, top);
}

void TResultForm::Build(const combiparts::TPartQuery& query, bool top) {
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    kept_ = std::make_unique<combiparts::TPartQuery>(query);
    keptTop_ = IsTop = top;
    (top ? rbUp : rbDown)->setChecked(true);
    combiresult::TComposedSet& set = top ? TopResults : BottomResults;
    // The old results go before the slow gathering starts, and the grid and both previews are
    // refreshed at once so that they do not go on showing them.
    set.Clear();
    gridModel_->Refresh();
    PaintBox1->update();
    PaintBox2->update();
    combicompose::TCombiParts parts;
    combiparts::TGatherNotes gathered;
    const combicompose::TProgress progress = [this](int p) { SetProgress(p); };
    if (top)
        combiparts::GatherTopParts(*FileCache, query, parts, gathered, progress);
    else
        combiparts::GatherBottomParts(*FileCache, query, parts, gathered, progress);
    // The illustration's parts join those found by the query, unless gathering was stopped.
    if (FromIllust && !gathered.stopped)
        combiparts::AddIllustParts(IllustParts, top, parts);
    // The passed parts have now been used, so the next MakeCombination may reuse this result.
    illustPassed_ = false;
    combicompose::TPlanNotes planned;
    combicompose::TCombiPlan plan = top ? combicompose::TCombiPlan::Top(parts, progress, planned)
                                        : combicompose::TCombiPlan::Bottom(parts, progress, planned);
    // Parts and plan are moved into the set, so neither local may be used after this line.
    set.Reset(std::move(parts), std::move(plan));
    // The thumbnails of the first page; later pages are made as they show.
    const int first = std::min(set.Count(), 2 * kRowsPerPage);
    for (int i = 1; i <= first; ++i) {
        set.Thumbnail(i);
        // The thumbnails take the last fifth of the bar. With eight of them the first gives 80 +
        // 20 / 8 = 82 in whole numbers and the last gives 100. An empty set skips the loop and
        // with it the division by zero.
        SetProgress(80 + (i * 20) / first);
    }
    PaintBox1->update();
    ProgressBar1->setValue(100);
    ProgressBar1->hide();
    gridModel_->Refresh();
    // Comes last, so the messages appear over finished results and a hidden progress bar.
    TellNotes(gathered, planned);
}

// The conditions are independent, so one build can raise several messages in turn, those about
// gathering before those about planning. File lists are shown one entry to a line.
void TResultForm::TellNotes(const combiparts::TGatherNotes& gathered, const combicompose::TPlanNotes& planned) {
    const auto tell = [](const QString& text, platform::TMsgDlgType type) {
        platform::MessageDlg(text, type, platform::mbOKOnly);
    };
    if (gathered.tooManyOfOneType)
        tell(StringTable.GetString(txTooManyOfType), platform::mtInformation);
    if (gathered.tooManyTypeless)
        tell(StringTable.GetString(txTooManyTypeless), platform::mtInformation);
    if (!gathered.unreadable.isEmpty())
        tell(StringTable.GetString(txUnreadable) + QLatin1Char('\n') + gathered.unreadable.join(QLatin1Char('\n')),
             platform::mtError);
    if (!planned.refused.isEmpty())
        tell(StringTable.GetString(txRefused) + QLatin1Char('\n') + planned.refused.join(QLatin1Char('\n')),
             platform::mtError);
    if (!planned.wrongData.isEmpty())
        tell(StringTable.GetString(txWrongData) + QLatin1Char('\n') + planned.wrongData, platform::mtError);
    if (planned.raglanOnly)
        tell(StringTable.GetString(txRaglanOnly), platform::mtInformation);
}

void TResultForm::rbUpClick() {
    const bool check = rbCheck->isChecked();
    combobxView->clear();
    // The top and bottom sets offer the first two views only; the check set offers the whole range
    // up to txViewLast.
    for (int n = txViewFirst; n <= (check ? txViewLast : txViewFirst + 1); ++n)
        combobxView->addItem(StringTable.GetString(n));
    combobxView->setCurrentIndex(0);
    // A result already shown from the check list cannot be put there again through this entry.
    PopupCheck->setEnabled(!check);
    if (!check)
        btCheckSave->setEnabled(false);
    else if (CheckCount() > 0)
        btCheckSave->setEnabled(true);
    // The grid's menus are opened by eventFilter on the right button press, so Qt's own context
    // menu handling is kept out of the way.
    StringGrid1->setContextMenuPolicy(Qt::PreventContextMenu);
    relabelling_ = true;
    while (TabControl1->count() > 0) TabControl1->removeTab(0);
    for (int i = 1; i <= 10; ++i) TabControl1->addTab(QString::number(i));
    relabelling_ = false;
    // Without the blocker, resetting the value would run UpDown1Change and replace the tabs a
    // second time.
    const QSignalBlocker quiet(UpDown1);
    UpDown1->setValue(0);
    TabControl1->setCurrentIndex(0);
    StringGrid1->scrollToTop();
    RefreshShown();
}

void TResultForm::RefreshShown() {
    gridModel_->Refresh();
    PaintBox1->update();
    PaintBox2->update();
}

void TResultForm::TabControl1Change(int index) {
    // The third tab with UpDown1 at 1 is page 13: (2 + 1 * 10) * 4 = row 48, which is scrolled to
    // the top of the grid.
    const int row = (index + UpDown1->value() * 10) * kRowsPerPage;
    StringGrid1->scrollTo(gridModel_->index(row, 0), QAbstractItemView::PositionAtTop);
}

void TResultForm::UpDown1Change(int position) {
    relabelling_ = true;
    while (TabControl1->count() > 0) TabControl1->removeTab(0);
    // The second condition cuts the last group short: at position 12 the labels are 121 to 125 and
    // no more.
    for (int i = 1; i <= 10 && position * 10 + i <= kLastPage; ++i) TabControl1->addTab(QString::number(position * 10 + i));
    TabControl1->setCurrentIndex(0);
    relabelling_ = false;
    // relabelling_ has silenced the tab bar's own signal, so the scroll to the group's first page
    // is done here; position 12 goes to row 480.
    StringGrid1->scrollTo(gridModel_->index(position * 10 * kRowsPerPage, 0), QAbstractItemView::PositionAtTop);
}

void TResultForm::StringGrid1SelectCell(int col, int row) {
    SelectedCol = col;
    SelectedRow = row;
    PaintBox1->update();
    PaintBox2->update();
}

void TResultForm::StringGrid1Click() {
    const int c = SelectedNumber();
    if (rbCheck->isChecked()) {
        // The two marks fill in turn and then start over. From no marks, clicks on 3, 5 and 8 give
        // the pairs 3 and 0, then 3 and 5, then 8 and 0.
        if (CompareNo2 != 0) {
            CompareNo1 = c;
            CompareNo2 = 0;
        } else if (CompareNo1 != 0) {
            CompareNo2 = c;
        } else {
            CompareNo1 = c;
        }
        // The marks are part of the cell labels, so the visible cells have to be painted again.
        StringGrid1->viewport()->update();
    }
    if (StyleViewForm)
        DrawStyleView(false);
}

bool TResultForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // The popup works on the cell under the mouse; the grid's own cell stays.
            const QModelIndex at = StringGrid1->indexAt(mouse->position().toPoint());
            // Outside the cells both become -1, which SelectedNumber turns into 0.
            SelectedCol = at.isValid() ? at.column() : -1;
            SelectedRow = at.isValid() ? at.row() : -1;
            PaintBox1->update();
            PaintBox2->update();
            (rbCheck->isChecked() ? PopupMenu2 : PopupMenu1)->popup(mouse->globalPosition().toPoint());
            // The view never gets the right press, and that is what keeps its current cell from
            // moving.
            return true;
        }
    }
    return TToolWindow::eventFilter(watched, event);
}

// The two flags last for different times: FromIllust holds until the window closes, so every build
// until then adds the parts, while illustPassed_ forces just the next build even if the query is
// unchanged.
void TResultForm::PassIllust(const combiparts::TIllustParts& parts) {
    IllustParts = combiparts::CopyIllustParts(parts);
    FromIllust = true;
    illustPassed_ = true;
}

void TResultForm::ClearIllustParts() {
    // The slots remain and only their contents are released.
    for (auto& part : IllustParts) part.reset();
}

void TResultForm::closeEvent(QCloseEvent* event) {
    // The results stay; the browser that showed the window lets go of its entries.
    ClearIllustParts();
    const bool driven = FromIllust;
    // Cleared before the browser is closed, so that a close coming back to this window during that
    // call would not try to close the browser again.
    FromIllust = false;
    if (driven && StyleIllustForm)
        StyleIllustForm->close();
    TToolWindow::closeEvent(event);
}

void ShowResultForm() {
    if (!ResultForm)
        return;
    FitBorder(*ResultForm);
    stylewindows::PlaceBesideOrOverTheWork(*ResultForm);
    // The combination window is only hidden, so MakeCombination can still read its choice.
    if (CombiForm)
        CombiForm->hide();
    ResultForm->show();
    // The window is shown first, so that the progress bar is in view while the build runs.
    ResultForm->MakeCombination();
    ShowWithTheKeys(*ResultForm);
}
