/*
 * Runs the order-sheet editor window, where the user loads a sheet file, fills its fields, draws
 * arrows, adds pictures, and saves, previews or prints the result. The window owns the sheet
 * through sheet_ while Report works on a plain pointer to it, so a sheet is taken out of Report
 * before it is destroyed. Presses on the page reach ReportMouseDown, which goes by EditMode: 0
 * selects, 1 signs, 2 draws an arrow. A typed field opens in Memo, whose changes go straight into
 * the field while SavedTexts keeps the old text for Cancel, and UpdataMenu leads back to the idle
 * state. Preview and printing share DrawSheetPages, which cuts the sheet into page-sized tiles and
 * needs the form rendered beforehand.
 */
#include "print/ordersheet/TexWork.h"

#include "foundation/ScreenPlace.h"
#include "foundation/FormText.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/SelvanBitmap.h"
#include "image/SelvanFile.h"
#include "image/SelvanFileHeader.h"
#include "colour/core/Palette.h"
#include "platform/File.h"
#include "platform/MessagePresenter.h"
#include "platform/Registry.h"
#include "print/PrintPreviewForm.h"
#include "print/PrintServices.h"
#include "print/PrintTexts.h"
#include "print/core/ImagePageTarget.h"
#include "print/ordersheet/SvDocument.h"
#include "print/ordersheet/TexWorkPrintForm.h"
#include "print/ordersheet/core/DocArrow.h"
#include "print/ordersheet/core/DocChart.h"
#include "print/ordersheet/core/DocInput.h"
#include "print/ordersheet/core/DocPictures.h"
#include "print/ordersheet/core/DocSheet.h"
#include "print/ordersheet/core/DocValues.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// The editor window that InitTexWorkForm makes and hands out. The destructor sets it back to null,
// so a call after the window is gone builds a new one instead of using a dead pointer.
TTexWork* TexWork = nullptr;

namespace {

const QString kFilter = QStringLiteral("Order Sheet File (*.fst)|*.fst");

// The editor's messages, from its section of the language table.
enum TTexWorkText { txNoFile, txOpenFailed, txSaveFailed, txNoBitmap, txNoNextItem, txNoImage, txNoPrint, txNotSupported };

// The table is a function static, so its section is read once, at the first message, and the
// language in force then stays for the run. The index is the enumerator's position, counted from 0
// at txNoFile, so reordering the enum would change which entry a message takes.
QString Text(TTexWorkText index, const char* english) {
    static TStringTable table;
    static const bool loaded = table.LoadSection(BinProductDir, LanguageName, QStringLiteral("TexWork"));
    (void)loaded;
    return FormText(table, index, QString::fromLatin1(english));
}

void Say(TTexWorkText index, const char* english) {
    platform::MessageDlg(Text(index, english), platform::mtCustom, platform::mbOKOnly);
}

// The editor's folders and template are the user's own values; an
// installation's machine values stand until the user has one.
platform::TRegIniFile Settings() { return platform::TRegIniFile(ProductKey, platform::THive::CurrentUser); }
// Without a value of the user's or the installation's: the program's folder
// (where the delivered form lies), its form, and the user's data folder.
QString DefaultDirectory(const QString& key) {
    if (key == QLatin1String("Bin"))
        return BinDir;
    // With BinDir empty the result stays empty instead of turning into a path at the root of the
    // drive. SayMissing then shows it as "(none)".
    if (key == QLatin1String("TexWorkStart"))
        return BinDir.isEmpty() ? QString() : BinDir + QStringLiteral("/OrderSheet.fst");
    return DataDir.isEmpty() ? QDir::homePath() : DataDir;
}
// Each lookup passes the next source as its default, so the built-in folder is worked out first
// and the user's value, read last, wins over both others.
QString ReadDirectory(const char* name) {
    const QString key = QLatin1String(name), section = QStringLiteral("Directory");
    const QString machine = platform::TRegIniFile(ProductKey, platform::THive::LocalMachine)
                                .ReadString(section, key, DefaultDirectory(key));
    return Settings().ReadString(section, key, machine);
}
// As every other writer of a user's file tells it: the file and the system's reason.
void SaySaveFailed(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly, &shown);
}

// The message of a file that is not there, naming it.
void SayMissing(const QString& path) {
    const QString shown = path.isEmpty() ? QStringLiteral("(none)") : QDir::toNativeSeparators(path);
    platform::MessageDlg(Text(txNoFile, "Cannot find the file") + QStringLiteral(": ") + shown, platform::mtCustom,
                         platform::mbOKOnly);
}
// Writes go to the current user's values alone. The installation's machine values stay as they are
// and still serve users who have none of their own.
void WriteDirectory(const char* name, const QString& value) {
    auto settings = Settings();
    settings.WriteString(QStringLiteral("Directory"), QLatin1String(name), value);
}

QString QtFilter(const QString& filter) {
    // "Name (*.x)|*.x|..." into Qt's "Name (*.x);;...".
    const QStringList parts = filter.split(QLatin1Char('|'));
    // The parts come in pairs of name and pattern, and the names are enough because Qt reads the
    // patterns from the parentheses. "A (*.x)|*.x|B (*.y)|*.y" splits into four parts, the loop
    // takes parts 0 and 2, and the result is "A (*.x);;B (*.y)". A last part without a partner is
    // left out by the i + 1 test.
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        names << parts[i].trimmed();
    return names.join(QStringLiteral(";;"));
}

const QString kImageFilter = QStringLiteral(
    "Warpin Textile 256 Colors File (*.tex) | *.tex|Warpin Textile FullColors File (*.tfc) | *.tfc|Warpin Textile "
    "3D File (*.t3d) | *.t3d|Warpin Weave File (*.wea, *wav) | *.wea; *.wav|Warpin Knit File (*.knt) | *.knt|BMP "
    "Image File (*.bmp) | *.bmp|JPEG Image File (*.jpg) | *.jpg");

// The kinds whose text is typed in the memo. A kind added here also needs a case in OpenField,
// MemoChange and sbCancelClick, and tbFontClick casts each of them except dkMemo to TSvDocText.
bool TypedKind(std::int8_t k) {
    return k == dkNumber || k == dkFormula || k == dkDate || k == dkEdit || k == dkMemo || k == dkArrow ||
           k == dkSheafLabel;
}

// A kind without an entry index gives -1, which FindNextItem takes as having no place to step on
// from.
std::int32_t EntryIndexOf(const TSvDocElement* e) {
    switch (e ? e->Kind : 0) {
    case dkNumber: return static_cast<const TSvDocNumber*>(e)->EntryIndex;
    case dkFormula: return static_cast<const TSvDocFormula*>(e)->EntryIndex;
    case dkDate: return static_cast<const TSvDocDate*>(e)->EntryIndex;
    case dkEdit: return static_cast<const TSvDocEdit*>(e)->EntryIndex;
    case dkMemo: return static_cast<const TSvDocMemo*>(e)->EntryIndex;
    default: return -1;
    }
}

// The kinds FindNextItem looks for inside inputs and chart cells. Memos are missing here although
// the same search accepts them when they stand directly on the sheet.
bool InnerFieldKind(std::int8_t k) { return k == dkEdit || k == dkDate || k == dkNumber || k == dkFormula; }

// Design files as the picture dialog offers them: 1 .tex, 2 .tfc, 3 .wea,
// 4 .wav, 5 .knt, picture files 7 and above, 0 unknown.
int FileKind(const QString& extension) {
    // The comparison is exact, so the caller passes the extension in lower case and without its
    // dot. The numbers matter to LoadImageW: up to 5 goes to the design file loader, with the
    // number passed along, and anything above to the general picture loader.
    static const struct { const char* ext; int kind; } kinds[] = {
        {"tex", 1}, {"tfc", 2}, {"wea", 3}, {"wav", 4}, {"knt", 5}, {"bmp", 7}, {"jpg", 8}, {"jpeg", 8}, {"png", 11}};
    for (const auto& k : kinds)
        if (extension == QLatin1String(k.ext))
            return k.kind;
    return 0;
}

} // namespace

// The window has to be built first, because loading the template already uses Timer1, Report, the
// scroll bars and the status panels.
TTexWork::TTexWork(QWidget* owner) : QWidget(owner, Qt::Window) {
    BuildWindow();
    OpenStartTemplate();
}

// The sheet is dropped here, while Report is still alive. The child widgets are destroyed only
// after the members, so without this Report would outlive sheet_ and keep pointing at it.
TTexWork::~TTexWork() {
    DropSheet();
    Timer1->stop();
    Modified = false;
    if (TexWork == this)
        TexWork = nullptr;
}

// Answers from Report's pointer and not from sheet_, so the two have to be set and cleared
// together.
TSvDocSheet* TTexWork::Sheet() const { return Report->Sheet(); }

void TTexWork::BuildWindow() {
    setObjectName(QStringLiteral("TexWork"));
    setWindowTitle(QStringLiteral("TexWork"));
    resize(824, 667);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(BuildToolBar());
    layout->addWidget(BuildPage(), 1);
    layout->addWidget(BuildMemoStrip());
    layout->addWidget(BuildStatusStrip());
    SignPopup = new QMenu(this);
    SignPopup->setObjectName(QStringLiteral("SignPopup"));
    QAction* clear = SignPopup->addAction(QStringLiteral("Data Clear"));
    clear->setObjectName(QStringLiteral("DataClear1"));
    connect(clear, &QAction::triggered, this, &TTexWork::DataClear1Click);

    Timer1 = new QTimer(this);
    // A tick every 500 ms flips the caret, which makes a full blink of one second.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TTexWork::Timer1Timer);

    // The font given to newly drawn arrows, and to the memo while their text is typed.
    TextFont.Name = "MS Sans Serif";
    TextFont.Size = 13;
    TextFont.Charset = 1;
    TextFont.Color = 0;

    // Every control has to exist by now: ConnectControls attaches to the buttons, the memo, the
    // page and the scroll bars, and UpdataMenu clears the memo and disables its buttons.
    ConnectControls();
    SetFileDialogs();
    UpdataMenu();
}

QToolBar* TTexWork::BuildToolBar() {
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setIconSize(QSize(25, 25));
    // The button pointer is taken by reference, so the call fills the window's member itself.
    auto button = [toolBar](QToolButton*& b, const char* name, const char* hint) {
        b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(hint));
        b->setToolTip(QLatin1String(hint));
        toolBar->addWidget(b);
    };
    button(tbNew, "tbNew", "New");
    button(tbOpen, "tbOpen", "Open");
    button(tbSave, "tbSave", "Save");
    button(rbPrint, "rbPrint", "Print");
    button(rbPreview, "rbPreview", "Preview");
    toolBar->addSeparator();
    button(tbArrow, "tbArrow", "Add Arrow");
    tbArrow->setCheckable(true);
    ArrowPopup = new QMenu(tbArrow);
    ArrowPopup->setObjectName(QStringLiteral("ArrowPopup"));
    connect(ArrowPopup->addAction(QStringLiteral("Single")), &QAction::triggered, this, [this] { ArrowMenuClick(0); });
    QMenu* both = ArrowPopup->addMenu(QStringLiteral("Both"));
    both->setEnabled(false);
    const char* kinds[] = {"Normal", "Hor_Over", "Hor_Below", "Ver_Left", "Ver_Right"};
    // The tag is the entry's position plus one, since 0 is Single: Normal gives 1 and Ver_Right
    // gives 5. ReportMouseMove counts on 2 and 3 being the horizontal kinds and 4 and 5 the
    // vertical ones, so the order of the names must not change.
    for (int i = 0; i < 5; ++i)
        connect(both->addAction(QLatin1String(kinds[i])), &QAction::triggered, this, [this, i] { ArrowMenuClick(i + 1); });
    QAction* threePoint = ArrowPopup->addAction(QStringLiteral("Rect3Point"));
    threePoint->setEnabled(false);
    tbArrow->setMenu(ArrowPopup);
    tbArrow->setPopupMode(QToolButton::MenuButtonPopup);
    button(tbLine, "tbLine", "Add Line");
    tbLine->setCheckable(true);
    LinePopup = new QMenu(tbLine);
    LinePopup->setObjectName(QStringLiteral("LinePopup"));
    const char* pens[] = {"Normal", "Dash", "Thick"};
    for (int i = 0; i < 3; ++i) {
        QAction* pen = LinePopup->addAction(QLatin1String(pens[i]));
        pen->setObjectName(QStringLiteral("Line%1").arg(pens[i]));
        connect(pen, &QAction::triggered, this, [this, i] { LineMenuClick(i); });
    }
    tbLine->setMenu(LinePopup);
    tbLine->setPopupMode(QToolButton::MenuButtonPopup);
    button(tbImage, "tbImage", "Add Image");
    tbImage->setCheckable(true);
    button(tbText, "tbText", "Add Text");
    tbText->setCheckable(true);
    toolBar->addSeparator();
    button(tbDesign, "tbDesign", "Design");
    tbDesign->setCheckable(true);
    toolBar->addSeparator();
    button(tbFont, "tbFont", "Set Font");

    return toolBar;
}

QWidget* TTexWork::BuildPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Panel1"));
    Report = new TSvDocument(page);
    Report->SetDesign(false);
    Report->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // These are plain scroll bars and not part of a scroll area. OnChangeScroll works out their
    // ranges, and their values are handed to Report in ConnectControls.
    ScrollBarH = new QScrollBar(Qt::Horizontal, page);
    ScrollBarV = new QScrollBar(Qt::Vertical, page);
    ScrollBarH->setObjectName(QStringLiteral("ScrollBarH"));
    ScrollBarV->setObjectName(QStringLiteral("ScrollBarV"));
    auto* pageGrid = new QGridLayout(page);
    pageGrid->setContentsMargins(0, 0, 0, 0);
    pageGrid->setSpacing(0);
    pageGrid->addWidget(Report, 0, 0);
    pageGrid->addWidget(ScrollBarV, 0, 1);
    pageGrid->addWidget(ScrollBarH, 1, 0);

    return page;
}

// The memo for a text field's lines, with its OK and Cancel.
QWidget* TTexWork::BuildMemoStrip() {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Panel3"));
    auto* stripLayout = new QHBoxLayout(strip);
    Memo = new QPlainTextEdit(strip);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Four lines of text: room for a memo field's lines.
    const int memoHeight = Memo->fontMetrics().lineSpacing() * 4 + 12;
    Memo->setMinimumHeight(memoHeight);
    Memo->setMaximumHeight(memoHeight);
    QSizePolicy memoPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    memoPolicy.setRetainSizeWhenHidden(true);  // the page keeps its height while the memo comes and goes
    Memo->setSizePolicy(memoPolicy);
    // Lets eventFilter see Enter and F1 before the memo acts on them.
    Memo->installEventFilter(this);
    sbOK = new QPushButton(QStringLiteral("OK"), strip);
    sbCancel = new QPushButton(QStringLiteral("Cancel"), strip);
    sbOK->setObjectName(QStringLiteral("sbOK"));
    sbCancel->setObjectName(QStringLiteral("sbCancel"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(sbOK);
    buttons->addWidget(sbCancel);
    buttons->addStretch(1);
    stripLayout->addWidget(Memo, 1);
    stripLayout->addLayout(buttons);
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    return strip;
}

// The sheet's file by its name, readable in a narrow window; the whole path in its tooltip.
void TTexWork::ShowSheetPath(const QString& path) {
    StatusPanels[3]->setText(QFileInfo(path).fileName());
    StatusPanels[3]->setToolTip(path);
}

QWidget* TTexWork::BuildStatusStrip() {
    auto* status = new QWidget(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(2, 0, 2, 0);
    const int widths[] = {80, 80, 80, 50};
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(status);
        StatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        StatusPanels[i]->setMinimumWidth(widths[i]);
        // Only the last panel stretches, because it holds the file name. Panel 1 shows the mouse
        // position, which fits its fixed minimum width.
        statusLayout->addWidget(StatusPanels[i], i == 3 ? 1 : 0);
    }

    return status;
}

void TTexWork::ConnectControls() {
    connect(tbNew, &QToolButton::clicked, this, &TTexWork::tbNewClick);
    connect(tbOpen, &QToolButton::clicked, this, &TTexWork::tbOpenClick);
    connect(tbSave, &QToolButton::clicked, this, &TTexWork::tbSaveClick);
    connect(rbPrint, &QToolButton::clicked, this, &TTexWork::rbPrintClick);
    connect(rbPreview, &QToolButton::clicked, this, &TTexWork::rbPreviewClick);
    connect(tbFont, &QToolButton::clicked, this, &TTexWork::tbFontClick);
    connect(tbArrow, &QToolButton::pressed, this, &TTexWork::tbArrowMouseDown);
    // A click on the button itself repeats the style held in PlaceLineStyle, while the menu
    // entries pass 0 to 2 themselves.
    connect(tbLine, &QToolButton::clicked, this, [this] { LineMenuClick(PlaceLineStyle); });
    connect(tbImage, &QToolButton::clicked, this, [this] { StartPlacing(4); });
    connect(tbText, &QToolButton::clicked, this, [this] { StartPlacing(5); });
    // Uses toggled and not clicked, so a change of the button's state from code reaches the
    // handler as well.
    connect(tbDesign, &QToolButton::toggled, this, &TTexWork::tbDesignClick);
    // Everything the editor shows over the page is drawn in this one callback and stays out of the
    // sheet's own content. The other methods therefore change their state and call
    // Report->update().
    Report->OnEditPaint = [this](QPainter& dc) {
        DrawLine(dc);
        DrawPlacing(dc);
        DrawCaret(dc);
    };
    connect(Report, &TSvDocument::DocMouseUp, this, &TTexWork::ReportMouseUp);
    connect(Report, &TSvDocument::ElementTracked, this, [this] { Modified = true; });
    connect(Report, &TSvDocument::DocMouseDown, this, &TTexWork::ReportMouseDown);
    connect(Report, &TSvDocument::DocMouseMove, this, &TTexWork::ReportMouseMove);
    connect(Report, &TSvDocument::DocDoubleClick, this, &TTexWork::ReportDblClick);
    connect(ScrollBarH, &QScrollBar::valueChanged, this, [this](int v) { Report->SetPosX(v); });
    connect(ScrollBarV, &QScrollBar::valueChanged, this, [this](int v) { Report->SetPosY(v); });
    connect(Memo, &QPlainTextEdit::textChanged, this, &TTexWork::MemoChange);
    connect(sbOK, &QPushButton::clicked, this, &TTexWork::sbOKClick);
    connect(sbCancel, &QPushButton::clicked, this, &TTexWork::sbCancelClick);

}

void TTexWork::SetFileDialogs() {
    // The dialogs are held as callables, and the file commands reach them only through these
    // members. An empty string means the user cancelled.
    RunOpenDialog = [this](const QString& folder, const QString&) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Open"), folder, QtFilter(kFilter));
    };
    RunSaveDialog = [this](const QString& folder, const QString& name) {
        QString proposed = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
        QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save"), proposed, QtFilter(kFilter));
        // The extension is added only when the name has none: "order" becomes "order.fst", while
        // "order.bak" stays as typed.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".fst");
        return path;
    };
    RunImageDialog = [this](const QString& folder) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Image"), folder, QtFilter(kImageFilter));
    };
}

// The order matters. The selection points at an element inside the sheet, so it goes first, then
// Report lets go of the sheet, and only then is the sheet destroyed.
void TTexWork::DropSheet() {
    Report->ResetSelectElement();
    Report->SetSheet(nullptr);
    sheet_.reset();
}

void TTexWork::OpenStartTemplate() {
    // The blink timer rests while the sheet is swapped and starts again at the end.
    Timer1->stop();
    DropSheet();
    auto sheet = std::make_unique<TSvDocSheet>();
    const QString path = ReadDirectory("TexWorkStart");
    bool loaded = false;
    if (!QFileInfo(path).isFile())
        SayMissing(path);
    else if (!(loaded = sheet->LoadFromFile(path)))
        Say(txOpenFailed, "Failed to open files");
    // Without its form the editor still holds a sheet: an empty page to fill and save.
    if (!loaded)
        sheet = std::make_unique<TSvDocSheet>();
    // From here the sheet has an owner and a viewer. It must be in Report before AddSheet, whose
    // repaint would otherwise find no sheet to show.
    sheet_ = std::move(sheet);
    Report->SetSheet(sheet_.get());
    if (!AddSheet(sheet_.get()))
        Say(txOpenFailed, "Failed to open files");
    ShowSheetPath(loaded ? path : QString());
    OnChangeScroll();
    Timer1->start();
}

// Renders the form and repaints at once. It does not keep the pointer, so the caller has to store
// the sheet, and it returns false for a null sheet or a form that cannot be rendered.
bool TTexWork::AddSheet(TSvDocSheet* sheet) {
    if (!sheet || !sheet->RenderForm())
        return false;
    Report->repaint();
    return true;
}

// Sets both scroll bars from how far the zoomed sheet sticks out of the view. Without a sheet both
// excesses stay 0 and the bars are disabled.
void TTexWork::OnChangeScroll() {
    int excessW = 0, excessH = 0;
    if (TSvDocSheet* sheet = Sheet()) {
        const TDocViewStatus& v = Report->View;
        // The product is formed in 64 bits so that a large sheet times the zoom factor cannot
        // overflow an int. A sheet 2000 wide at zoom 1/2 in a view 800 wide gives 1000 - 800 =
        // 200.
        excessW = int(std::int64_t(sheet->Rect.Width()) * v.ZoomMul / v.ZoomDiv) - Report->width();
        excessH = int(std::int64_t(sheet->Rect.Height()) * v.ZoomMul / v.ZoomDiv) - Report->height();
    }
    for (auto [bar, excess] : {std::pair{ScrollBarH, excessW}, std::pair{ScrollBarV, excessH}}) {
        // The extra 8 lets the page scroll slightly past its edge, so an excess of 200 gives a
        // maximum of 208. The value then goes back to 0, which means that a resize also returns
        // the view to the top left.
        bar->setMaximum(excess > 0 ? excess + 8 : 0);
        bar->setEnabled(excess > 0);
        bar->setValue(0);
    }
}

void TTexWork::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Minimising ends any typing or arrow drawing under way. Text typed so far stays, because
    // MemoChange has already put it into the field.
    if (isMinimized())
        UpdataMenu();
    OnChangeScroll();
}

// Returns the editor to its idle state: no selection, no open field, no arrow or signature under
// way. It restores nothing, so called alone it keeps what was typed, and a caller that wants the
// old text has to put it back first. It leaves the toolbar buttons as they are.
void TTexWork::UpdataMenu() {
    ClickStage = 0;
    SavedTexts[0].clear();
    EditMode = 0;
    Editing = false;
    Report->ResetSelectElement();
    // Clearing the memo emits textChanged. The flag makes MemoChange ignore that, so an emptied
    // memo is not taken for the user deleting a field's text.
    settingMemo_ = true;
    Memo->clear();
    settingMemo_ = false;
    Memo->setEnabled(false);
    Memo->hide();
    sbOK->setEnabled(false);
    sbCancel->setEnabled(false);
}

// --- file commands ---

void TTexWork::AskSaveBeforeReplacing() {
    if (!Modified)
        return;
    const QString name = FileName.isEmpty() ? QStringLiteral("Noname.fst") : FileName;
    const int answer = platform::MessageDlg(MessageTable().GetString(11) + QLatin1Char(' ') + name, platform::mtWarning,
                                            platform::mbYesNo);
    if (answer == platform::mrYes) {
        SaveFiles(name);
        Modified = false;
    }
}

// Serves both New and Open. New picks a form from the program's folder and remembers it as the
// start template; Open picks a saved sheet and remembers its folder.
void TTexWork::LoadIntoNewSheet(bool isNew) {
    const QString folder = ReadDirectory(isNew ? "Bin" : "TexWork");
    FileName = openFileName_;
    // Every return below has to start the timer again, or the caret would stop blinking.
    Timer1->stop();
    const QString path = RunOpenDialog(folder, QString());
    if (path.isEmpty()) {
        Timer1->start();
        return;
    }
    // Asked only once a file has been chosen, so leaving the open dialog with Cancel raises no
    // question about saving.
    AskSaveBeforeReplacing();
    Editing = false;
    // The chosen file goes into a new sheet; the old one is swapped out only
    // when the new one has loaded, so a failed open keeps what is on screen.
    if (!QFileInfo(path).isFile()) {
        SayMissing(path);
        Timer1->start();
        return;
    }
    auto sheet = std::make_unique<TSvDocSheet>();
    if (!sheet->LoadFromFile(path) || !sheet->RenderForm()) {
        Say(txOpenFailed, "Failed to open files");
        if (sheet_)
            sheet_->UpdateCounters();
        Timer1->start();
        return;
    }
    // Stored only after the file has loaded and rendered, so a form that fails here does not
    // become the one opened at the next start.
    if (isNew)
        WriteDirectory("TexWorkStart", QFileInfo(path).absoluteFilePath());
    // Runs while the old sheet still exists, because it resets a selection that may point into it.
    UpdataMenu();
    DropSheet();
    sheet_ = std::move(sheet);
    Report->SetSheet(sheet_.get());
    Report->repaint();
    if (!isNew)
        WriteDirectory("TexWork", QFileInfo(path).absolutePath());
    ShowSheetPath(path);
    OnChangeScroll();
    tbArrow->setChecked(false);
    // A sheet made from a form has no file of its own yet, so the name stays empty and
    // FormCloseQuery calls it Noname.fst.
    openFileName_ = isNew ? QString() : path;
    Timer1->start();
}

void TTexWork::tbNewClick() { LoadIntoNewSheet(true); }
void TTexWork::tbOpenClick() { LoadIntoNewSheet(false); }

// Always asks for a path, also for a sheet that already has one. Modified is cleared only after
// the file has been written; a cancelled dialog or a failed write leaves it set, and
// FormCloseQuery reads the outcome from it.
void TTexWork::tbSaveClick() {
    if (!Sheet())
        return;
    const QString path = RunSaveDialog(ReadDirectory("TexWork"), QFileInfo(OpenFileName()).fileName());
    if (path.isEmpty())
        return;
    if (!Sheet()->SaveToFile(path))
        return SaySaveFailed(path);
    WriteDirectory("TexWork", QFileInfo(path).absolutePath());
    Modified = false;
    FileName = openFileName_ = path;
    ShowSheetPath(path);
}

// The save used before another sheet takes this one's place. Unlike tbSaveClick it changes neither
// Modified nor the remembered file names. The proposed name loses its folder, since the dialog
// opens in the TexWork folder.
void TTexWork::SaveFiles(const QString& proposed) {
    if (!Sheet())
        return;
    const QString name = proposed.isEmpty() ? QStringLiteral("Noname.fst") : proposed;
    const QString path = RunSaveDialog(ReadDirectory("TexWork"), QFileInfo(name).fileName());
    if (path.isEmpty())
        return;
    if (!Sheet()->SaveToFile(path))
        return SaySaveFailed(path);
    WriteDirectory("TexWork", QFileInfo(path).absolutePath());
}

// True lets the window close. Cancel returns false with Modified still set, so the question comes
// again at the next attempt.
bool TTexWork::FormCloseQuery() {
    if (!Modified)
        return true;
    const QString name = openFileName_.isEmpty() ? QStringLiteral("Noname.fst") : openFileName_;
    const int answer = platform::MessageDlgKeeping(MessageTable().GetString(11) + QLatin1Char(' ') + name,
                                                   platform::mtWarning, platform::mbYesNoCancel);
    if (answer == platform::mrCancel)
        return false;
    if (answer == platform::mrYes) {
        tbSaveClick();
        // A save dialog left with Cancel, or a save that failed, keeps the sheet.
        return !Modified;
    }
    // No: the changes are given up, and nothing asks about them again.
    Modified = false;
    return true;
}

void TTexWork::keyPressEvent(QKeyEvent* event) {
    // Esc leaves what is under way (a field's typing, a placing), else the editor (with its save question).
    if (event->key() == Qt::Key_Escape) {
        // Editing is set only while a field is open. Typing the text for a new arrow leaves it
        // false, so Esc then takes the EditMode branch and also releases the toolbar buttons.
        if (Editing)
            sbCancelClick();
        else if (EditMode != 0) {
            UpdataMenu();
            for (QToolButton* b : {tbArrow, tbLine, tbImage, tbText})
                b->setChecked(false);
        } else
            close();
        Report->update();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTexWork::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// --- presses on the page ---

int TTexWork::CountArrow() const {
    // Counted from the elements each time and not kept in a member, so an arrow removed through
    // DataClear1Click makes room at once. Both callers stop at three arrows.
    int n = 0;
    if (Sheet())
        for (const auto& e : Sheet()->Elements)
            n += e->Kind == dkArrow;
    return n;
}

// The box around both points whichever way the arrow runs, widened by 5 on every side. From (40,
// 10) to (20, 30) it gives left 15, top 5, right 45, bottom 35. The margin also keeps a level or
// upright arrow from having a box without height or width.
TDocRect TTexWork::FindRect() const {
    return {std::min(StartPoint.x(), EndPoint.x()) - 5, std::min(StartPoint.y(), EndPoint.y()) - 5,
            std::max(StartPoint.x(), EndPoint.x()) + 5, std::max(StartPoint.y(), EndPoint.y()) + 5};
}

// Decides what a press means, in a fixed order: an element being placed takes it first, then
// design mode, then arrow drawing, and last selecting. The point is in sheet coordinates, which is
// why the popup menu below converts it back with ChangePoint.
void TTexWork::ReportMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint at) {
    if (Sheet() && button == Qt::LeftButton && PlacingPress(at))
        return;
    if (Sheet() && Report->Design) {
        // Design mode: a press selects; the control moves and resizes by the handles.
        ClickPoint = at;
        Report->Select(at, true);
        return;
    }
    if (Sheet() && EditMode == 2) {
        // The menu has checked this limit too, but the mode outlives a single arrow. After the
        // third one EditMode is still 2, and the next press ends the mode here.
        if (CountArrow() >= 3) {
            tbArrow->setChecked(false);
            EditMode = 0;
            return;
        }
        if (ClickStage == 0) {
            // An arrow takes two presses, the first for its start and the second for its end.
            // LastPoint starts at the same place so that DrawLine has a valid end before the mouse
            // moves.
            StartPoint = LastPoint = at;
            ClickStage = 1;
        } else {
            EndPoint = at;
            // The arrow takes whatever text stands in the memo at the second press, so the memo is
            // hidden only afterwards.
            TSvDocArrow* arrow = Sheet()->AddArrow(ArrowKind, 4, FindRect(), StartPoint, EndPoint, QPoint(),
                                                   ordersheet::DocBytes(Memo->toPlainText()), ShapeColor);
            arrow->SetFont(&TextFont);
            LastPoint = EndPoint;
            ClickStage = 0;
            Memo->setEnabled(false);
            Memo->hide();
            Report->repaint();
        }
    } else if (Sheet() && EditMode == 0) {
        ClickPoint = at;
        // Has to come before Select, since it drops the selection. It also closes the field that
        // was open until now, keeping its text.
        UpdataMenu();
        if (Report->Select(ClickPoint, true)) {
            TSvDocElement* e = Report->SelectedElement;
            // Select finds the outer element. For an input or a chart the field to work on lies
            // inside it, so e is replaced by that inner field, while inInput remembers where it
            // came from.
            const bool inInput = e->Kind == dkInput;
            const bool inputAllowed = inInput && static_cast<TSvDocInput*>(e)->CaptionMode != 0;
            if (inInput || e->Kind == dkChart)
                e = Report->GetSelectElement(true);
            if (!e) {
                // An input that lost its field: nothing to act on.
            } else if (e->Kind == dkSignature) {
                if (button == Qt::LeftButton) {
                    auto* signature = static_cast<TSvDocSignature*>(e);
                    // The pad is made at the first signing and kept from then on. If it cannot be
                    // made the method leaves before EditMode becomes 1, so mouse moves do not
                    // start a stroke.
                    if (!signature->Pad && !signature->NewPad())
                        return Say(txNoBitmap, "Failed to make a bitmap");
                    EditMode = 1;
                }
            } else if (e->Kind == dkEdit && inInput && !inputAllowed) {
                // An edit field inside an input whose CaptionMode is 0 is not opened for typing.
                // The early return also skips setting Modified.
                return;
            } else if (TypedKind(e->Kind)) {
                OpenField(e);
                if (e->Kind == dkArrow)
                    ShapeColor = static_cast<TSvDocArrow*>(e)->ArrowColor;
            } else if (e->Kind == dkSheafLine) {
                // Pressing on a line or an arrow takes over its colour, which the next arrow drawn
                // will get.
                ShapeColor = static_cast<TSvDocSheafLine*>(e)->LineColor;
            }
        }
    }
    // In EditMode 0 this same press has already set ClickPoint, and DataClear1Click selects at
    // that point again when the menu entry is chosen.
    if (button == Qt::RightButton && Sheet())
        SignPopup->popup(Report->mapToGlobal(Report->ChangePoint(at)));
    Modified = true;
}

// Starts arrow drawing. UpdataMenu has to run first because it sets EditMode to 0 and hides the
// memo, both of which are then set for the new mode. The text typed now waits in the memo until
// the second press creates the arrow.
void TTexWork::ArrowMenuClick(int tag) {
    if (CountArrow() >= 3)
        return;
    UpdataMenu();
    if (tag >= 0 && tag <= 6)
        ArrowKind = std::uint8_t(tag);
    tbArrow->setChecked(true);
    EditMode = 2;
    Memo->setFont(ordersheet::DocQFont(TextFont));
    Memo->setEnabled(true);
    Memo->show();
    settingMemo_ = true;
    Memo->clear();
    settingMemo_ = false;
}

void TTexWork::tbArrowMouseDown() {
    EditMode = 0;
    tbArrow->setChecked(false);
    if (Sheet())
        Report->update();
}

void TTexWork::ReportMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers, QPoint at) {
    StatusPanels[1]->setText(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y()));
    if (!Sheet())
        return;
    PlacingMove(at);
    MovePoint = at;
    if (EditMode == 1) {
        if (!(buttons & Qt::LeftButton))
            EditMode = 0;
        if (Report->SelectedElement && Report->SelectedElement->Kind == dkSignature)
            static_cast<TSvDocSignature*>(Report->SelectedElement)->DrawStroke(ClickPoint, MovePoint);
        Report->update();
        // Each move draws from the last point to the new one and then carries the point forward,
        // so a drag becomes a chain of short lines. A press at (10, 10) with moves to (12, 11) and
        // (15, 11) gives two joined strokes.
        ClickPoint = MovePoint;
        Modified = true;
    } else if (EditMode == 2) {
        if (ClickStage == 1) {
            // Keeps the preview line level for kinds 2 and 3 and upright for 4 and 5. With the
            // start at (10, 20) and the mouse at (60, 33), a level kind shows its end at (60, 20).
            if (ArrowKind == 2 || ArrowKind == 3) MovePoint.setY(StartPoint.y());
            else if (ArrowKind == 4 || ArrowKind == 5) MovePoint.setX(StartPoint.x());
            LastPoint = MovePoint;
            Report->update();
        }
        Modified = true;
    }
}

// --- typing into fields ---

TSvDocElement* TTexWork::FieldInHand() const { return Report->GetSelectElement(true); }

// Opens a field for typing. The old texts are saved before the memo is filled, because from then
// on every change in the memo is written into the field at once. Kinds with several texts have all
// of them saved, though the memo shows only the first.
void TTexWork::OpenField(TSvDocElement* e) {
    sbOK->setEnabled(true);
    sbCancel->setEnabled(true);
    Memo->setEnabled(true);
    Memo->show();
    SavedTexts = {};
    switch (e->Kind) {
    case dkEdit: SavedTexts = static_cast<TSvDocEdit*>(e)->GetTexts(); break;
    case dkArrow: SavedTexts = static_cast<TSvDocArrow*>(e)->GetTexts(); break;
    case dkSheafLabel: SavedTexts = static_cast<TSvDocSheafLabel*>(e)->GetTexts(); break;
    case dkNumber: SavedTexts[0] = static_cast<TSvDocNumber*>(e)->ValueText; break;
    case dkFormula: SavedTexts[0] = static_cast<TSvDocFormula*>(e)->ValueText; break;
    case dkDate: SavedTexts[0] = static_cast<TSvDocDate*>(e)->ValueText; break;
    case dkMemo: SavedTexts[0] = static_cast<TSvDocMemo*>(e)->ValueText; break;
    default: break;
    }
    const TDocFont* font = e->GetFont();
    Memo->setFont(ordersheet::DocQFont(font ? *font : TDocFont()));
    // setPlainText emits textChanged; without the flag, merely opening a field would write its
    // text back through MemoChange.
    settingMemo_ = true;
    Memo->setPlainText(ordersheet::DocString(SavedTexts[0]));
    settingMemo_ = false;
    Memo->moveCursor(QTextCursor::End);
    Memo->setFocus();
    // From here the timer blinks the caret and Esc cancels the typing.
    Editing = true;
}

void TTexWork::MemoChange() {
    if (settingMemo_)
        return;
    TSvDocElement* e = FieldInHand();
    if (!e)
        return;
    // The memo holds lines ended by LF; the fields keep them as CR LF.
    QString text = Memo->toPlainText();
    // Taken before the next line, whose replace changes text in place. For "12" and "5" on two
    // lines, firstLine is "12" and whole is "12\r\n5". Numbers and formulas hold one line and take
    // the first; the other kinds take the whole.
    const QByteArray firstLine = ordersheet::DocBytes(text.section(QLatin1Char('\n'), 0, 0));
    const QByteArray whole = ordersheet::DocBytes(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    switch (e->Kind) {
    case dkNumber: static_cast<TSvDocNumber*>(e)->SetValue(firstLine); break;
    case dkFormula: static_cast<TSvDocFormula*>(e)->SetValue(firstLine); break;
    case dkDate: static_cast<TSvDocDate*>(e)->ValueText = whole; break;
    case dkEdit: static_cast<TSvDocEdit*>(e)->SetText(whole); break;
    case dkMemo: static_cast<TSvDocMemo*>(e)->ValueText = whole; break;
    case dkArrow: static_cast<TSvDocArrow*>(e)->SetText(whole); break;
    case dkSheafLabel: static_cast<TSvDocSheafLabel*>(e)->SetText(whole); break;
    default: return;
    }
    Report->update();
}

bool TTexWork::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Runs before the memo gets the key. For one-line fields Enter makes it call UpdataMenu,
        // which hides the memo, and the visibility test below reads that as the end of editing and
        // swallows the key. In a memo, arrow or label the key passes on and starts a new line.
        MemoKeyDown(key);
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // One-line fields end their editing at Enter; the memo gets no new line.
            if (!Memo->isVisible())
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTexWork::MemoKeyDown(int key) {
    Modified = true;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        TSvDocElement* e = FieldInHand();
        if (e && (e->Kind == dkNumber || e->Kind == dkFormula || e->Kind == dkDate || e->Kind == dkEdit))
            UpdataMenu();
        Report->update();
    } else if (key == Qt::Key_F1) {
        // F1 moves on to the field with the next entry index.
        FindNextItem();
    }
}

// Nothing has to be stored here, since MemoChange has kept the field up to date with every change.
// OK just ends the typing.
void TTexWork::sbOKClick() {
    UpdataMenu();
    Report->update();
}

// Puts the texts saved by OpenField back. This has to happen before UpdataMenu, which drops the
// selection that leads to the field and clears the first saved text.
void TTexWork::sbCancelClick() {
    if (TSvDocElement* e = FieldInHand()) {
        switch (e->Kind) {
        case dkEdit: static_cast<TSvDocEdit*>(e)->SetTexts(SavedTexts); break;
        case dkArrow: static_cast<TSvDocArrow*>(e)->SetTexts(SavedTexts); break;
        case dkSheafLabel: static_cast<TSvDocSheafLabel*>(e)->SetTexts(SavedTexts); break;
        case dkNumber: static_cast<TSvDocNumber*>(e)->ValueText = SavedTexts[0]; break;
        case dkFormula: static_cast<TSvDocFormula*>(e)->ValueText = SavedTexts[0]; break;
        case dkDate: static_cast<TSvDocDate*>(e)->ValueText = SavedTexts[0]; break;
        case dkMemo: static_cast<TSvDocMemo*>(e)->ValueText = SavedTexts[0]; break;
        default: break;
        }
    }
    UpdataMenu();
    Report->update();
}

// Finds where the field's text begins and stores it in TextOrigin. True means DrawCaret still has
// to add the caret's offset and line; false is returned for arrows, whose origin already includes
// both. LineHeight, LineWidth, CaretOffset and CaretPos must be up to date, so GetTextHeight and
// GetTextLength run first.
bool TTexWork::GetTextStartPoint() {
    TSvDocElement* selected = Report->SelectedElement;
    if (!selected)
        return true;
    TSvDocElement* e = Report->GetSelectElement(true);
    if (!e)
        return true;
    const TDocRect r = e->GetDrawRect(nullptr);
    const std::int32_t L = r.left, T = r.top, Rr = r.right, B = r.bottom;
    switch (e->Kind) {
    case dkNumber: case dkFormula: case dkDate: case dkEdit: {
        const std::uint8_t align = static_cast<TSvDocText*>(e)->TextAlign;
        const int x = align == 3 ? L + 2 : align == 5 ? Rr - 2 - LineWidth : (L + Rr - LineWidth) / 2;
        TextOrigin = QPoint(x, (T + B - LineHeight) / 2);
        return true;
    }
    case dkMemo: {
        const auto* memo = static_cast<TSvDocMemo*>(e);
        // The text of a memo field starts below its caption, so the caption's height counts only
        // when there is a caption.
        TextOrigin = QPoint(L + 2, T + (memo->Caption.isEmpty() ? 0 : memo->CaptionHeight) + 2);
        return true;
    }
    case dkSheafLabel: TextOrigin = QPoint(L + 2, T + 2); return true;
    case dkArrow: {
        const auto* a = static_cast<TSvDocArrow*>(e);
        const QPoint p1 = a->PointA, p2 = a->PointB, p3 = a->PointC;
        // n is the number of text lines and k the line the caret is on. The formulas below give
        // the top of line k, so a caret moving down a line moves by LH.
        const int n = TSvDocArrow::CountLines(a->GetText()), k = CaretPos.y(), LH = LineHeight, LW = LineWidth,
                  CO = CaretOffset;
        switch (a->ArrowStyle) {
        // The text sits beyond the tip, p2. For an arrow pointing down it hangs below: with the
        // tip at y 60, LH 12 and k 1, the line starts at 60 + 12 + 2 = 74. Pointing up, the last
        // line ends at the tip. For a sideways arrow the block is centred on it: n / 2 is a whole
        // division, so with three lines the middle one has offset 0.
        case 0:
            if (p1.x() == p2.x())
                TextOrigin = p1.y() < p2.y() ? QPoint(p2.x() - LW / 2 + CO, p2.y() + k * LH + 2)
                                             : QPoint(p2.x() - LW / 2 + CO, p2.y() - (n - k) * LH);
            else if (p1.x() < p2.x())
                TextOrigin = QPoint(p2.x() + CO + 2, p2.y() - LH / 2 - (n / 2 - k) * LH);
            else
                TextOrigin = QPoint(p2.x() - 2 - LW + CO, p2.y() - LH / 2 - (n / 2 - k) * LH);
            break;
        case 1: {
            const QPoint c((p1.x() + p2.x()) / 2, (p1.y() + p2.y()) / 2);
            TextOrigin = QPoint(c.x() - LW / 2 + CO, c.y() - (n / 2 - k) * LH);
            break;
        }
        // Styles 2 and 3 put the text above and below the middle of a level arrow, 4 and 5 to the
        // left and right of the middle of an upright one.
        case 2: TextOrigin = QPoint((p1.x() + p2.x()) / 2 - LW / 2 + CO, p1.y() - (n - k) * LH); break;
        case 3: TextOrigin = QPoint((p1.x() + p2.x()) / 2 - LW / 2 + CO, p1.y() + k * LH + 2); break;
        case 4: TextOrigin = QPoint(p1.x() - 2 - LW + CO, (p1.y() + p2.y() - LH) / 2 - (n / 2 - k) * LH); break;
        case 5: TextOrigin = QPoint(p1.x() + CO + 2, (p1.y() + p2.y() - LH) / 2 - (n / 2 - k) * LH); break;
        // The third point decides the side: when it lies to the right of the second, the text runs
        // right from the second point, otherwise it ends there.
        case 6: TextOrigin = QPoint(p2.x() < p3.x() ? p2.x() + CO : p2.x() - LW + CO, p2.y() - (n - k) * LH); break;
        default: break;
        }
        return false;
    }
    default: return true;
    }
}

void TTexWork::FindNextItem() {
    TSvDocElement* field = FieldInHand();
    if (!field || !Sheet())
        return;
    const std::int32_t c = EntryIndexOf(field);
    if (c < 0)
        return;
    // Goes back to the first entry after the last. With an ItemCount of 5, index 2 leads to 3 and
    // index 4 to 0.
    const std::int32_t t = c == Sheet()->ItemCount - 1 ? 0 : c + 1;
    // The target lies one grid step inside the field's corner, so that the press made below lands
    // in the field and not on its border.
    const int g = Report->GridSpace;
    std::optional<QPoint> target;
    for (const auto& e : Sheet()->Elements) {
        const std::int8_t k = e->Kind;
        if ((k == dkEdit || k == dkDate || k == dkMemo || k == dkNumber || k == dkFormula) && EntryIndexOf(e.get()) == t)
            target = QPoint(e->Rect.left + g, e->Rect.top + g);
        else if (k == dkInput) {
            const TSvDocElement* inner = static_cast<TSvDocInput*>(e.get())->Field.get();
            // A field in an input or chart cell has a position relative to its container, so both
            // corners are added. An input at (100, 50) holding a field at (20, 5), with a grid
            // step of 4, gives (124, 59).
            if (inner && InnerFieldKind(inner->Kind) && EntryIndexOf(inner) == t)
                target = QPoint(e->Rect.left + inner->Rect.left + g, e->Rect.top + inner->Rect.top + g);
        } else if (k == dkChart) {
            for (const auto& cell : static_cast<TSvDocChart*>(e.get())->Cells)
                if (InnerFieldKind(cell->Kind) && EntryIndexOf(cell.get()) == t) {
                    target = QPoint(e->Rect.left + cell->Rect.left + g, e->Rect.top + cell->Rect.top + g);
                    break;
                }
        }
        if (target)
            break;
    }
    if (!target)
        return Say(txNoNextItem, "Can't find next item!");
    // Acts as if the user had pressed on the field, so closing the old field, selecting and
    // opening the new one follow the same path as a real press. The view is moved afterwards if
    // the field lies out of sight.
    ReportMouseDown(Qt::LeftButton, Qt::NoModifier, *target);
    MoveFocus(Report->width(), Report->height(), *target, Sheet()->FormBitmap.width(), Sheet()->FormBitmap.height());
}

// Scrolls so that the point p comes into view, treating both directions alike. A point that is
// already comfortably visible moves nothing.
void TTexWork::MoveFocus(int w, int h, QPoint p, int pageWidth, int pageHeight) {
    auto scroll = [this](int v, int size, int origin, int page, bool horizontal) {
        // Stays put unless the point lies before the view or less than 100 from its far edge. In a
        // view 800 wide starting at 0, a point at 650 is left alone, while one at 750 scrolls the
        // view to 700.
        if (!(v + 100 > origin + size || origin > v))
            return;
        auto set = [this, horizontal](long value) { horizontal ? Report->SetPosX(value) : Report->SetPosY(value); };
        auto now = [this, horizontal] { return horizontal ? Report->View.PosX : Report->View.PosY; };
        set(v - 50);
        // Holds the position at the page's end and snaps to its start when near it. With a page of
        // 2000 and a view of 800, position 1450 becomes 1200, 700 stays, and 450 becomes 0. The
        // scroll bar is then set to the result so that it agrees with the view.
        if (now() >= page - size)
            set(page - size);
        else if (now() <= 500)
            set(0);
        (horizontal ? ScrollBarH : ScrollBarV)->setValue(now());
    };
    scroll(p.x(), w, Report->View.PosX, pageWidth, true);
    scroll(p.y(), h, Report->View.PosY, pageHeight, false);
}

void TTexWork::Timer1Timer() {
    // Without an open field there is no caret to blink, so an idle window is not repainted.
    if (!Editing)
        return;
    blink_ = !blink_;
    Report->update();
}

void TTexWork::DrawLine(QPainter& dc) const {
    if (EditMode != 2 || ClickStage != 1)
        return;
    const QPoint origin(Report->View.PosX, Report->View.PosY);
    dc.save();
    // Inverts what lies beneath, so the line shows on light and dark ground alike and the pen's
    // colour has no effect. The points are in sheet coordinates and need the scroll position taken
    // off.
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    dc.setPen(QPen(Qt::black, 1));
    dc.drawLine(StartPoint - origin, LastPoint - origin);
    dc.restore();
}

void TTexWork::GetTextHeight() {
    const TSvDocElement* field = FieldInHand();
    const TDocFont* font = field ? field->GetFont() : nullptr;
    LineHeight = QFontMetrics(ordersheet::DocQFont(font ? *font : TDocFont())).height();
}

TDocRect TTexWork::GetTextLength() {
    const TSvDocElement* field = FieldInHand();
    if (!field)
        return {};
    const TDocRect r = field->GetDrawRect(nullptr);
    const TDocFont* font = field->GetFont();
    const QFontMetrics metrics(ordersheet::DocQFont(font ? *font : TDocFont()));
    const QString line = Memo->document()->findBlockByNumber(CaretPos.y()).text();
    LineWidth = metrics.horizontalAdvance(line);
    // The width of the text left of the caret, measured in the field's own font so that it agrees
    // with the text on the page.
    CaretOffset = CaretPos.x() > 0 ? metrics.horizontalAdvance(line.left(CaretPos.x())) : 0;
    // Keeps the caret inside a field that is too narrow for its text: in a field 60 wide an offset
    // of 75 becomes 56. Arrows are exempt because their text is not bound to their rectangle.
    if (CaretPos.x() > 0 && field->Kind != dkArrow && r.Width() < CaretOffset)
        CaretOffset = r.Width() - 4;
    return r;
}

void TTexWork::DrawCaret(QPainter& dc) {
    if (!Editing || !blink_ || !FieldInHand())
        return;
    const QTextCursor cursor = Memo->textCursor();
    // x is the column within the line and y the line number. The measuring calls that follow read
    // CaretPos, and GetTextStartPoint in turn needs their results, so this order has to stay.
    CaretPos = QPoint(cursor.positionInBlock(), cursor.blockNumber());
    GetTextHeight();
    const TDocRect r = GetTextLength();
    QPoint top, bottom;
    if (GetTextStartPoint()) {
        const int limit = LineHeight / 3 + r.Height();
        int line = CaretPos.y();
        while (line > 0 && (line + 1) * LineHeight > limit)
            --line;
        top = QPoint(TextOrigin.x() + CaretOffset, line * LineHeight + TextOrigin.y());
        bottom = QPoint(top.x(), (line + 1) * LineHeight + TextOrigin.y());
    } else {
        top = TextOrigin;
        bottom = QPoint(TextOrigin.x(), TextOrigin.y() + LineHeight);
    }
    const QPoint origin(Report->View.PosX, Report->View.PosY);
    dc.save();
    dc.setCompositionMode(QPainter::RasterOp_NotDestination);
    // A bar two pixels wide, drawn by inverting, so it stays visible over any background.
    dc.fillRect(QRect(top - origin, QSize(2, bottom.y() - top.y())), Qt::white);
    dc.restore();
}

// --- pictures, fonts, clearing and printing ---

bool TTexWork::LoadImageW(const QString& path, TSvDocElement* field) {
    const QFileInfo info(path);
    const int kind = FileKind(info.suffix().toLower());
    if (kind == 0) {
        const QString text = info.fileName() + QLatin1Char(' ') + Text(txNotSupported, "is not supported");
        platform::MessageDlg(text, platform::mtCustom, platform::mbOKOnly);
        return false;
    }
    // Into a new picture first: a file that fails to load keeps the old one.
    auto picture = std::make_unique<TSelvanBitmap>();
    bool loaded = false;
    // Kinds 1 to 5 are design files read through LoadFromSelvanFile, which returns 0 on success.
    if (kind <= 5) {
        platform::TFile file(path, platform::TFileMode::Read);
        TPalette palette;
        SelvanFileHeader header;
        loaded = file.IsOpen() &&
                 LoadFromSelvanFile(file, palette, header, kind <= 2, std::int8_t(kind), picture.get()) == 0;
    } else {
        loaded = picture->LoadFromFile(path, 0);
    }
    if (!loaded)
        return false;
    // Kinds 1 and 5 keep their own colour depth. Every other picture is brought to 24 bits per
    // pixel here, and if that conversion fails the element still has its old picture.
    if (kind != 1 && kind != 5 && picture->Handle.BitsPerPixel != 24) {
        auto full = ordersheet::PictureFromImage(ordersheet::PictureImage(*picture).convertToFormat(QImage::Format_BGR888));
        if (!full)
            return false;
        picture = std::move(full);
    }
    // Anything that is not dkImage is cast to TSvDocSheafImage, so the caller must pass one of
    // these two kinds. PutPictureInto checks this before calling.
    if (field->Kind == dkImage)
        static_cast<TSvDocImage*>(field)->Picture = std::move(picture);
    else
        static_cast<TSvDocSheafImage*>(field)->Picture = std::move(picture);
    return true;
}

// The first press of the double click has already set ClickPoint and may have opened a field.
// Typing is therefore ended first, and then the element at that point is selected again and
// offered a picture.
void TTexWork::ReportDblClick() {
    Editing = false;
    Memo->setEnabled(false);
    Memo->hide();
    sbOK->setEnabled(false);
    sbCancel->setEnabled(false);
    if (!Sheet() || !Report->Select(ClickPoint, true))
        return;
    PutPictureInto(Report->GetSelectElement(true));
}

void TTexWork::PutPictureInto(TSvDocElement* e) {
    if (!e || (e->Kind != dkImage && e->Kind != dkSheafImage))
        return;
    const QString path = RunImageDialog(QString());
    if (path.isEmpty())
        return;
    if (!LoadImageW(path, e))
        return Say(txNoImage, "Cannot make a image");
    // The name is stored only after the picture has loaded, so a failed file leaves both the old
    // picture and its old name in place.
    const QByteArray stored = ordersheet::DocBytes(path);
    if (e->Kind == dkImage)
        static_cast<TSvDocImage*>(e)->FileName = stored;
    else
        static_cast<TSvDocSheafImage*>(e)->FileName = stored;
    Report->update();
    Modified = true;
}

void TTexWork::tbFontClick() {
    TSvDocElement* e = FieldInHand();
    if (!e || !TypedKind(e->Kind))
        return;
    bool ok = false;
    const TDocFont* current = e->GetFont();
    const QFont chosen = QFontDialog::getFont(&ok, ordersheet::DocQFont(current ? *current : TDocFont()), this);
    if (!ok)
        return;
    // The font dialog offers no colour, so the field's current one is carried over, or 0 when the
    // field has no font yet.
    const TDocFont font = ordersheet::FontFromQFont(chosen, current ? current->Color : 0);
    // For a memo the font goes to the typed text through SetValueFont; the other typed kinds take
    // it through SetFont.
    if (e->Kind == dkMemo)
        static_cast<TSvDocMemo*>(e)->SetValueFont(font);
    else
        static_cast<TSvDocText*>(e)->SetFont(&font);
    Memo->setFont(chosen);
    Report->update();
}

void TTexWork::DataClear1Click() {
    if (Sheet() && Report->Select(ClickPoint, true)) {
        TSvDocElement* e = Report->GetSelectElement(true);
        switch (e ? e->Kind : 0) {
        case dkSignature:
            // A signature that was never started has no pad and nothing to wipe. Otherwise the pad
            // stays and is filled with white.
            if (auto* s = static_cast<TSvDocSignature*>(e); s->Pad)
                s->Pad->FillColor(0xFFFFFF, 0, 0, s->Pad->Handle.Width, s->Pad->Handle.Height);
            break;
        // These elements are removed from the sheet altogether, while an image below keeps its
        // frame and loses only the picture. After RemoveSelect, e must not be used any more.
        case dkArrow: case dkSheafImage: case dkSheafLabel: case dkSheafLine: Report->RemoveSelect(); break;
        case dkImage: static_cast<TSvDocImage*>(e)->Picture.reset(); break;
        default: break;
        }
        Report->update();
    }
    UpdataMenu();
}

void TTexWork::rbPrintClick() {
    if (!Sheet())
        return;
    TTexWorkPrintForm options(this);
    options.DisableEditors();
    if (options.exec() != QDialog::Accepted)
        return;
    // Remembers whether the form was rendered just for this print. Only then is it freed after a
    // successful print; a form that was there before stays.
    const bool made = Sheet()->FormBitmap.isNull();
    if (made && !Sheet()->RenderForm())
        return Say(txNoPrint, "Cannot print the sheet");
    QString why;
    const bool printed =
        PrintSheet(*Sheet(), options.Printer(), options.Copies(), options.Centred(), options.Language(), &why);
    if (!printed) {
        // The fixed words, then what failed.
        platform::MessageDlg(Text(txNoPrint, "Cannot print the sheet") + QStringLiteral("\n") + why,
                             platform::mtCustom, platform::mbOKOnly);
        return;
    }
    if (made)
        Sheet()->FreeForm();
}

// The sheet's pages as the printer would take them, drawn into pictures at a
// screen resolution and shown sheet by sheet.
void TTexWork::rbPreviewClick() {
    if (!Sheet())
        return;
    const bool made = Sheet()->FormBitmap.isNull();
    if (made && !Sheet()->RenderForm())
        return Say(txNoPrint, "Cannot print the sheet");
    // The print form is never shown here. It serves as the source of the printer, the centring and
    // the language.
    TTexWorkPrintForm options(this);
    QPrinter& printer = options.Printer();
    // Has to be set before pageLayout() is read below, or the preview would take its page size
    // from the wrong orientation.
    printer.setPageOrientation(Sheet()->Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    TPreviewPages pages;
    pages.layout = printer.pageLayout();
    pages.resolution = kPreviewResolution;
    TImagePageTarget target(pages.layout, pages.resolution);
    QSize grid;
    const bool drawn = DrawSheetPages(*Sheet(), target, 1, options.Centred(), options.Language(), &grid);
    // Freed before the result is looked at, so a failed preview does not leave the form behind.
    // The pages are already drawn into the target by then.
    if (made)
        Sheet()->FreeForm();
    if (!drawn)
        return Say(txNoPrint, "Cannot print the sheet");
    pages.pages = target.Pages();
    pages.across = grid.width();
    pages.down = grid.height();
    ShowPrintPreview(this, std::move(pages));
}

// Draws the sheet onto as many pages as it needs, for printer and preview alike. The form must be
// rendered, since the sheet's size is read from FormBitmap, and an empty one returns false. The
// early returns leave before any document has begun; once it has, every way out goes through
// EndDocument.
bool DrawSheetPages(TSvDocSheet& sheet, IPageTarget& target, int copies, bool centred, int language,
                    QSize* grid) {
    const QSize sheetSize = sheet.FormBitmap.size();
    if (sheetSize.isEmpty() || sheet.Resolution <= 0)
        return false;
    const QSize area = PrintablePixels(target.Layout(), target.Resolution());
    const int dpi = target.Resolution();
    if (area.isEmpty() || dpi <= 0)
        return false;
    // The size of one page measured in sheet pixels. A printable width of 4800 at 600 dpi with a
    // sheet resolution of 100 gives 800. The product is formed in 64 bits because printer pixels
    // times resolution can outgrow an int.
    const int pw = int(std::int64_t(area.width()) * sheet.Resolution / dpi);
    const int ph = int(std::int64_t(area.height()) * sheet.Resolution / dpi);
    if (pw <= 0 || ph <= 0)
        return false;
    const ordersheet::TTilePlan plan = ordersheet::PlanTiles(sheetSize.width(), sheetSize.height(), pw, ph);
    if (grid)
        *grid = QSize(plan.Columns, plan.Rows);
    const double scale = double(dpi) / sheet.Resolution;
    QPainter dc;
    if (!target.BeginDocument(dc, ordersheet::DocString(sheet.Title), copies))
        return false;
    bool first = true;
    // Each page shows one tile of the sheet: the same drawing as on screen,
    // through a transform from sheet pixels to page pixels, so texts stay texts.
    for (int j = 0; j < plan.Rows; ++j)
        for (int i = 0; i < plan.Columns; ++i) {
            // BeginDocument has already opened the first page, so a new one is asked for only from
            // the second tile on. Otherwise the print would start with a blank page.
            if (!first && !target.NewPage(dc))
                return target.EndDocument(dc, false);
            first = false;
            // The last column and row may be smaller than a page. A sheet 1500 wide on pages of
            // 800 leaves a second tile of 700, and centring uses this smaller size, so each page
            // is centred by itself.
            const int tw = std::min(pw, sheetSize.width() - i * pw), th = std::min(ph, sheetSize.height() - j * ph);
            const QSizeF printed(tw * scale, th * scale);
            const QPointF at = centred ? QPointF((area.width() - printed.width()) / 2, (area.height() - printed.height()) / 2)
                                       : QPointF(0, 0);
            // Qt applies the last transform first: a point is moved by the tile's origin, then
            // scaled, then shifted for centring. With tiles 800 wide, a scale of 6 and no
            // centring, sheet x 900 in column 1 lands at (900 - 800) * 6 = 600. The clip is given
            // in sheet pixels and keeps parts of neighbouring tiles off the page.
            dc.save();
            dc.translate(at);
            dc.scale(scale, scale);
            dc.translate(-i * pw, -j * ph);
            dc.setClipRect(QRect(i * pw, j * ph, tw, th));
            const bool drawn = sheet.DrawPrintContent(dc, language);
            dc.restore();
            if (!drawn)
                return target.EndDocument(dc, false);
        }
    return target.EndDocument(dc, true);
}

bool PrintSheet(TSvDocSheet& sheet, QPrinter& printer, int copies, bool centred, int language, QString* failure) {
    // Set before the page target is made, because DrawSheetPages plans its tiles from the target's
    // layout.
    printer.setPageOrientation(sheet.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    TPrinterPageTarget target(printer);
    const bool printed = DrawSheetPages(sheet, target, copies, centred, language, nullptr);
    // failure is written only when printing fails. The target's own reason comes first, and a
    // general text naming the sheet stands in when it gives none.
    if (!printed && failure)
        *failure = target.Failure().isEmpty() ? printtext::PageNotMade(ordersheet::DocString(sheet.Title)) : target.Failure();
    return printed;
}

// Works as a switch for the tool window: when it is open and not minimised the call minimises it,
// otherwise it is placed and brought to the front. The window is built at the first call and used
// again afterwards, so its sheet stays loaded.
TTexWork* InitTexWorkForm(QWidget* mainWindow) {
    if (!TexWork) TexWork = new TTexWork(mainWindow);
    if (TexWork->isVisible() && !TexWork->isMinimized()) {
        TexWork->showMinimized();
        return TexWork;
    }
    // Opened, closed or minimised: it shows again by the one rule of the tool
    // windows, inside the band between the main window's bars and clear of
    // the tool windows (over the work where it has no room beside it).
    PlaceBesideWork(*TexWork, TexWork->size());
    TexWork->showNormal();
    TexWork->raise();
    TexWork->activateWindow();
    return TexWork;
}
