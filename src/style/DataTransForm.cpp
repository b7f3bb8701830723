/*
 * Builds and runs the form in which a garment style is put together: the user picks a division,
 * clothes half, item and part, and the controls' values are gathered into one style choice.
 * Choices cascade downwards, so a change of division or half refills the items, a change of item
 * refills the silhouette lists, and both end by showing the part. The root folder and source
 * folder give the style folder, from which category folders are worked out. Handlers hang on
 * signals that come from the user alone, so code that sets a control must call the matching
 * handler itself. The controls have to be built before anything reads them, as the methods use
 * their pointers unchecked.
 */
#include "style/DataTransForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "style/EscapeCloses.h"
#include "style/RootFolderDialog.h"
#include "style/core/StyleFolders.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using namespace stylegarments;

// The constructor points this at the new form and the destructor hands it to ForgetGlobal, so it
// is null until a first form has been built.
TDataTransForm* DataTransForm = nullptr;

namespace {

// Any mouse button released over a part button runs the part's mouse-up,
// after the button has taken the click (so the part is already chosen).
class TPartButtonRelease : public QObject {
public:
    // Parts are numbered from 1, as PartMouseUp expects. The parent is the watched radio button,
    // which therefore owns the filter and deletes it along with itself.
    TPartButtonRelease(TDataTransForm& form, int part, QObject* parent) : QObject(parent), form_(form), part_(part) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees the release before the button does, so a direct call would run while the
        // old part is still checked. The queued call waits for the event loop, and with the form
        // as its context it is dropped if the form is gone by then.
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(&form_, [form = &form_, part = part_] { form->PartMouseUp(part); },
                                      Qt::QueuedConnection);
        // The base class returns false, which lets the release travel on to the button; returning
        // true would swallow the click.
        return QObject::eventFilter(watched, event);
    }

private:
    TDataTransForm& form_;
    int part_;
};

} // namespace

TDataTransForm::TDataTransForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("DataTransForm"), QStringLiteral("DataTransForm"), 0) {
    // Set before the controls are built, so code reached from here on already finds the form
    // through the global.
    DataTransForm = this;
    BuildControls();
    // Esc closes the editor, which only hides it (its work stays for the next showing).
    CloseOnEscape(*this);
    combobxDivision->setCurrentIndex(0);
    combobxUpperLower->setCurrentIndex(0);
    const platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    // A root that was never stored, or whose folder has since disappeared, falls back to BinDir.
    // The fallback is held in memory and not written to the settings here.
    RootDirectory = ini.ReadString(QStringLiteral("DataTransForm"), QStringLiteral("RootPath"), BinDir);
    if (!QFileInfo(RootDirectory).isDir())
        RootDirectory = BinDir;
    SourceName = ini.ReadString(QStringLiteral("DataTransForm"), QStringLiteral("Directory"), QStringLiteral("Style"));
    // This default stands when the root has no source folders to list; otherwise FillSourceList
    // replaces it with the folder it selects.
    styleFolder = platform::JoinPath(RootDirectory, QStringLiteral("Style"));
    FillSourceList();
    // Setting the combo boxes from code does not emit activated, so the cascade of items,
    // silhouettes and part has to be started by hand. KeepWork follows once the controls have
    // settled.
    MainItemChange();
    KeepWork();
}

// Refills the source list from the current root and tries to keep the selection by name. On the
// first fill the list is empty, so the name stored in the settings is looked for; later it is the
// name currently shown.
void TDataTransForm::FillSourceList() {
    const QString kept = comboSource->currentText().isEmpty() ? SourceName : comboSource->currentText();
    comboSource->clear();
    comboSource->addItems(stylefolders::SourceFoldersOf(RootDirectory, BinDir));
    // With no match the first folder is taken. The comparison ignores case, so a stored "style"
    // still finds a folder listed as "Style".
    int index = 0;
    for (int i = 0; i < comboSource->count(); ++i)
        if (comboSource->itemText(i).compare(kept, Qt::CaseInsensitive) == 0)
            index = i;
    comboSource->setCurrentIndex(comboSource->count() > 0 ? index : -1);
    // The selection above emits no activated signal, so the style folder is brought into line
    // here. The settings are left alone: comboSourceChange stores the user's own choice.
    if (comboSource->count() > 0)
        styleFolder = platform::JoinPath(RootDirectory, comboSource->currentText());
}

// Runs on the user's choice, and is called directly after a change of root. It moves the style
// folder and stores the folder name, which the constructor reads back as the name to select.
void TDataTransForm::comboSourceChange() {
    styleFolder = platform::JoinPath(RootDirectory, comboSource->currentText());
    platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    ini.WriteString(QStringLiteral("DataTransForm"), QStringLiteral("Directory"), comboSource->currentText());
    comboSource->setFocus();
}

void TDataTransForm::sbChangeBaseDirectoryClick() {
    // The program's root-folder dialog, which keeps the folder in Style.ini itself.
    const QString before = RootDirectory;
    RootDirectory = SelectBaseDirectory(QStringLiteral("DataTransForm"), RootDirectory);
    // Another letter case only is the same folder: taken, nothing refilled.
    if (RootDirectory.toLower() == before.toLower())
        return;
    // Dropping the selection empties the current text, so FillSourceList does not carry over a
    // folder name chosen under the old root.
    comboSource->setCurrentIndex(-1);
    platform::MessageDlg(Text(39, "The style root folder is now ") + RootDirectory + Text(40, "."),
                         platform::mtInformation, platform::mbOKOnly);
    FillSourceList();
    if (comboSource->count() > 0) {
        // Under a new root the first folder is taken, whatever name FillSourceList matched. The
        // handler is then called directly, because setting the index does not trigger it, and that
        // stores the name and updates the style folder.
        comboSource->setCurrentIndex(0);
        comboSourceChange();
    }
}

// The folder follows the style folder, division, garment kind and part chosen at the moment of the
// call, so a result kept across a change of choice no longer fits. The division passed here counts
// from 0, unlike the division member, which counts from 1.
QString TDataTransForm::GetCategoryDirectory(bool make) const {
    const QString folder =
        stylefolders::CategoryFolder(styleFolder, combobxDivision->currentIndex(), garmentKind, CurrentPart());
    // With make the folder and its missing parents are created. A caller that merely compares
    // paths, such as PartMouseUp, passes false so that a click leaves no empty folders behind.
    if (make)
        QDir().mkpath(folder);
    return folder;
}

TDataTransForm::~TDataTransForm() { ForgetGlobal(DataTransForm, this); }

// Looks the text up by its index in the string table and uses the fallback when the entry is
// empty. The fallback is read as Latin-1 and copied into the result, so a pointer into a temporary
// is enough.
QString TDataTransForm::Text(int index, const char* fallback) const {
    const QString s = StringTable.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

// Any answer other than Yes counts as a refusal, so callers can go ahead on true without looking
// at the buttons.
bool TDataTransForm::Agreed(const QString& question, platform::TMsgDlgType type) const {
    platform::TMessageRequest request;
    request.type = type;
    request.text = question;
    request.buttons = platform::mbYesNo;
    return platform::PresentKeeping(request) == platform::mrYes;
}

// A path where nothing exists yet is agreed to without a question; the user is asked just when a
// file would be replaced.
bool TDataTransForm::ReplaceAgreed(const QString& path) const {
    return !QFileInfo::exists(path) || Agreed(Text(20, "The file exists. Replace it?"), platform::mtWarning);
}

TMainImageForm* TDataTransForm::Window() const { return ActiveDesignWindow(); }

// The position in this table is the picture's index in guides_, and GuidePictures gives indexes
// into the same order, so names must not be moved. Plain tops take 0 to 7, raglan tops 8 to 15,
// pants 16 to 21 and skirts 22 to 27.
const std::array<const char*, TDataTransForm::GuideCount>& TDataTransForm::GuideFileNames() {
    static const std::array<const char*, GuideCount> names = {
        "TopWholeFront.bmp",          "TopSilhouetteFront.bmp",       "TopSleeveFront.bmp",
        "TopCollarFront.bmp",         "TopWholeBack.bmp",             "TopSilhouetteBack.bmp",
        "TopSleeveBack.bmp",          "TopCollarBack.bmp",            "TopWholeRaglanFront.bmp",
        "TopSilhouetteRaglanFront.bmp", "TopSleeveRaglanFront.bmp",   "TopCollarRaglanFront.bmp",
        "TopWholeRaglanBack.bmp",     "TopSilhouetteRaglanBack.bmp",  "TopSleeveRaglanBack.bmp",
        "TopCollarRaglanBack.bmp",    "BottomWholePantsFront.bmp",    "BottomSilhouettePantsFront.bmp",
        "BottomBeltPantsFront.bmp",   "BottomWholePantsBack.bmp",     "BottomSilhouettePantsBack.bmp",
        "BottomBeltPantsBack.bmp",    "BottomWholeSkirtFront.bmp",    "BottomSilhouetteSkirtFront.bmp",
        "BottomBeltSkirtFront.bmp",   "BottomWholeSkirtBack.bmp",     "BottomSilhouetteSkirtBack.bmp",
        "BottomBeltSkirtBack.bmp"};
    return names;
}

// Can be called again: pictures already loaded are skipped and the ones that failed are tried once
// more, after which the panels are refreshed. The part panels must exist, since their labels are
// written to.
void TDataTransForm::LoadGuideImages() {
    const QDir folder(QDir(BinDir).filePath(QStringLiteral("GuideImage")));
    for (int i = 0; i < GuideCount; ++i) {
        QImage& guide = guides_[std::size_t(i)];
        if (!guide.isNull())
            continue;
        // A picture that is missing or cannot be read leaves its guide empty;
        // the editor works without it.
        if (!guide.load(folder.filePath(QLatin1String(GuideFileNames()[std::size_t(i)]))))
            WriteExceptionLog(0x40000101, GuideFileNames()[std::size_t(i)], "TDataTransForm::LoadGuideImages", __LINE__);
    }
    // Each guide panel shows its picture, transparent over the panel.
    for (int part = 1; part <= kPartCount; ++part)
        for (int g = 0; g < 4; ++g) {
            // Parts count from 1 while the panel array counts from 0, hence part - 1 on the label
            // side. Each part has four guide panels, and a picture that did not load clears its
            // label.
            const QImage& picture = guides_[std::size_t(GuidePictures(part)[std::size_t(g)])];
            QLabel* label = parts_[std::size_t(part - 1)].guidePanels[std::size_t(g)].picture;
            if (picture.isNull())
                label->clear();
            else
                label->setPixmap(QPixmap::fromImage(picture));
        }
}

// Closing with Esc hides the form rather than destroying it, so the same form comes back here with
// its work. Raising and activating matter when it is already visible behind another window, where
// show alone changes nothing.
void TDataTransForm::ShowEditor() {
    show();
    raise();
    activateWindow();
}

// Creates the controls group by group, then connects the choices. Handlers such as MainItemChange
// reach into several groups, so none of them may run until this has finished.
void TDataTransForm::BuildControls() {
    // Choices across the top; the part with its guide, the views and the
    // side panel in the middle; the style record and the commands below.
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(BuildItemChoice());
    top->addWidget(BuildPartRadios());
    top->addStretch(1);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->addWidget(BuildPartPanels());
    auto* views = new QVBoxLayout;
    PageFront = new QTabWidget(this);
    PageFront->setObjectName(QStringLiteral("PageFront"));
    PaintBox1 = MakeViewBox(false);
    PaintBox2 = MakeViewBox(true);
    PageFront->addTab(PaintBox1, Text(2, "Front"));
    PageFront->addTab(PaintBox2, Text(3, "Back"));
    views->addWidget(PageFront, 1);
    views->addWidget(BuildViewButtons());
    middle->addLayout(views, 1);
    PatternPanel = BuildPatternPanel();
    // Both side panels start hidden; their checkable command buttons start unchecked to match.
    PatternPanel->hide();
    middle->addWidget(PatternPanel);
    pnSizeInformation = BuildSizeInformation();
    pnSizeInformation->hide();
    middle->addWidget(pnSizeInformation);
    layout->addLayout(middle, 1);
    layout->addWidget(BuildRecordFields());
    layout->addWidget(BuildCommands());

    // The activated signal comes from a user's pick and not from setCurrentIndex, so refilling a
    // list in code does not set off a chain of handlers. It also comes when the same entry is
    // picked again, which combobxItemsChange filters out.
    connect(combobxDivision, &QComboBox::activated, this, &TDataTransForm::MainItemChange);
    connect(combobxUpperLower, &QComboBox::activated, this, &TDataTransForm::MainItemChange);
    connect(combobxItems, &QComboBox::activated, this, &TDataTransForm::combobxItemsChange);
    connect(comboSource, &QComboBox::activated, this, &TDataTransForm::comboSourceChange);
    // A click on the tab already showing is reported too, while a page change made in code is not.
    connect(PageFront, &QTabWidget::tabBarClicked, this, &TDataTransForm::PageFrontChange);
}

QWidget* TDataTransForm::BuildItemChoice() {
    auto* box = new QWidget(this);
    auto* items = new QFormLayout(box);
    items->setContentsMargins(0, 0, 0, 0);
    combobxDivision = new QComboBox(box);
    combobxDivision->setObjectName(QStringLiteral("combobxDivision"));
    // The order of the entries carries meaning: MainItemChange takes index + 1 as the division, so
    // Man is 1 and Baby is 4.
    combobxDivision->addItems({Text(29, "Man"), Text(30, "Woman"), Text(31, "Child"), Text(32, "Baby")});
    combobxUpperLower = new QComboBox(box);
    combobxUpperLower->setObjectName(QStringLiteral("combobxUpperLower"));
    // The index is used as the side: 0 for top and 1 for bottom. It also selects the page of part
    // radios, so the two orders must agree.
    combobxUpperLower->addItems({Text(34, "Top Clothes"), Text(35, "Bottom Clothes")});
    combobxItems = new QComboBox(box);
    combobxItems->setObjectName(QStringLiteral("combobxItems"));
    comboSource = new QComboBox(box);
    comboSource->setObjectName(QStringLiteral("comboSource"));
    sbChangeBaseDirectory = new QToolButton(box);
    sbChangeBaseDirectory->setObjectName(QStringLiteral("sbChangeBaseDirectory"));
    sbChangeBaseDirectory->setText(Text(104, "Root..."));
    sbChangeBaseDirectory->setToolTip(Text(37, "Style Root Folder"));
    connect(sbChangeBaseDirectory, &QToolButton::clicked, this, &TDataTransForm::sbChangeBaseDirectoryClick);
    auto* source = new QHBoxLayout;
    source->addWidget(comboSource, 1);
    source->addWidget(sbChangeBaseDirectory);
    items->addRow(Text(28, "Main Items"), combobxDivision);
    items->addRow(Text(33, "Clothes"), combobxUpperLower);
    items->addRow(Text(36, "Items"), combobxItems);
    items->addRow(Text(38, "Original") + QStringLiteral(" :"), source);
    return box;
}

// Parts 1 to 4 belong to tops and 5 to 7 to bottoms, and the test p < 4 on the zero-based index
// splits them by page, column and button group. The stacked widget shows the page of the current
// side.
QWidget* TDataTransForm::BuildPartRadios() {
    const char* const names[kPartCount] = {"rbTopWhole",    "rbTopSilhouette",    "rbTopSleeve", "rbTopCollar",
                                           "rbBottomWhole", "rbBottomSilhouette", "rbBottomBelt"};
    const int texts[kPartCount] = {84, 85, 86, 87, 88, 89, 90};
    partRadios = new QStackedWidget(this);
    partRadios->setObjectName(QStringLiteral("partRadios"));
    pnTopStyle = new QWidget(partRadios);
    pnTopStyle->setObjectName(QStringLiteral("pnTopStyle"));
    pnBottomStyle = new QWidget(partRadios);
    pnBottomStyle->setObjectName(QStringLiteral("pnBottomStyle"));
    auto* top = new QVBoxLayout(pnTopStyle);
    auto* bottom = new QVBoxLayout(pnBottomStyle);
    for (QVBoxLayout* column : {top, bottom})
        column->setContentsMargins(0, 0, 0, 0);
    // Each half's radios are one choice of their own.
    auto* topGroup = new QButtonGroup(this);
    auto* bottomGroup = new QButtonGroup(this);
    for (int p = 0; p < kPartCount; ++p) {
        auto* radio = new QRadioButton(Text(texts[p], PartName(p + 1).toLatin1().constData()),
                                       p < 4 ? pnTopStyle : pnBottomStyle);
        radio->setObjectName(QString::fromLatin1(names[p]));
        (p < 4 ? top : bottom)->addWidget(radio);
        (p < 4 ? topGroup : bottomGroup)->addButton(radio);
        partButtons[std::size_t(p)] = radio;
        connect(radio, &QRadioButton::clicked, this, &TDataTransForm::ShowPart);
        // The clicked signal shows the part, and the filter then handles the release through
        // PartMouseUp. The part number passed is the zero-based index plus one.
        radio->installEventFilter(new TPartButtonRelease(*this, p + 1, radio));
    }
    top->addStretch(1);
    bottom->addStretch(1);
    // One radio is checked in each half from the start, so CurrentPart finds a part on either
    // side. Checking from code emits no clicked signal, which matters because ShowPart must not
    // run before the part panels are built.
    partButtons[0]->setChecked(true);
    partButtons[4]->setChecked(true);
    partRadios->addWidget(pnTopStyle);
    partRadios->addWidget(pnBottomStyle);
    return partRadios;
}

// The commands: bring-in, new clothes, load and save, Initialization, and
// the two side panels' buttons. Short captions; the hints say the rest.
QWidget* TDataTransForm::BuildCommands() {
    auto* box = new QWidget(this);
    auto* commands = new QHBoxLayout(box);
    commands->setContentsMargins(0, 0, 0, 0);
    // The button pointer is taken by reference, so the call fills the form's own member. Each
    // button is added to the row at once, which makes the order of the calls the order on screen.
    const auto button = [box, commands](QToolButton*& b, const char* name, const QString& text,
                                        const QString& hint) {
        b = new QToolButton(box);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        commands->addWidget(b);
    };
    button(spdbtnBringToFrontObjects, "spdbtnBringToFrontObjects", Text(105, "To Front"),
           Text(5, "Bring the selected objects into the front view"));
    button(spdbtnBringToBackObjects, "spdbtnBringToBackObjects", Text(106, "To Back"),
           Text(6, "Bring the selected objects into the back view"));
    button(spdbtnNewClothes, "spdbtnNewClothes", Text(107, "New Clothes"), Text(44, "Start a new garment"));
    button(sbButtonInitialize, "sbButtonInitialize", Text(10, "Initialization"),
           Text(108, "Forget the traits of the side shown"));
    commands->addSpacing(12);
    button(sbStyLoad, "sbStyLoad", Text(109, "Load"), Text(12, "STY(Style Data) File Load"));
    button(sbSave, "sbSave", Text(110, "Save"), Text(11, "STY(Style Data) File Save"));
    commands->addSpacing(12);
    button(BitBtnPattern, "BitBtnPattern", Text(4, "Image Save"), Text(111, "The style illustration"));
    button(spdbtnSizeInformation, "spdbtnSizeInformation", Text(56, "Size Information"),
           Text(57, "Size Information (55 base)"));
    BitBtnPattern->setCheckable(true);
    spdbtnSizeInformation->setCheckable(true);
    commands->addStretch(1);
    // Saving waits until every trait of the part's two guides is placed.
    sbSave->setEnabled(false);
    connect(spdbtnBringToFrontObjects, &QToolButton::clicked, this, &TDataTransForm::spdbtnBringToFrontObjectsClick);
    connect(spdbtnBringToBackObjects, &QToolButton::clicked, this, &TDataTransForm::spdbtnBringToBackObjectsClick);
    connect(spdbtnNewClothes, &QToolButton::clicked, this, &TDataTransForm::spdbtnNewClothesClick);
    connect(sbButtonInitialize, &QToolButton::clicked, this, &TDataTransForm::sbButtonInitializeClick);
    connect(sbSave, &QToolButton::clicked, this, &TDataTransForm::sbSaveClick);
    connect(sbStyLoad, &QToolButton::clicked, this, &TDataTransForm::sbStyLoadClick);
    connect(BitBtnPattern, &QToolButton::clicked, this, &TDataTransForm::BitBtnPatternClick);
    connect(spdbtnSizeInformation, &QToolButton::clicked, this, &TDataTransForm::spdbtnSizeInformationClick);
    return box;
}

// The buttons under the views move the shown side's drawing.
QWidget* TDataTransForm::BuildViewButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The handler is passed as a member pointer and connected here, so each call below both places
    // and wires its button.
    const auto button = [this, box, row](QToolButton*& b, const char* name, const QString& text, const QString& hint,
                                         void (TDataTransForm::*click)()) {
        b = new QToolButton(box);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, click);
        row->addWidget(b);
    };
    button(spdbtnLeft, "spdbtnLeft", QStringLiteral("<"), Text(7, "Move the drawing left"), &TDataTransForm::spdbtnLeftClick);
    button(spdbtnPositionReset, "spdbtnPositionReset", QStringLiteral("O"),
           Text(8, "Move the object(s) to initial position"), &TDataTransForm::spdbtnPositionResetClick);
    button(spdbtnRight, "spdbtnRight", QStringLiteral(">"), Text(9, "Move the drawing right"),
           &TDataTransForm::spdbtnRightClick);
    row->addStretch(1);
    return box;
}

QWidget* TDataTransForm::BuildRecordFields() {
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    EditComment = new QLineEdit(box);
    EditComment->setObjectName(QStringLiteral("EditComment"));
    // Limits what can be typed to 99 characters.
    EditComment->setMaxLength(99);
    ComboYear = new QComboBox(box);
    ComboYear->setObjectName(QStringLiteral("ComboYear"));
    ComboYear->setEditable(true);
    for (int y = 2000; y <= 2020; ++y)
        ComboYear->addItem(QString::number(y));
    ComboYear->setCurrentIndex(ComboYear->findText(QDate::currentDate().toString(QStringLiteral("yyyy"))));
    clbSSFW = new QListWidget(box);
    clbSSFW->setObjectName(QStringLiteral("clbSSFW"));
    // The four seasons in one row of check marks.
    clbSSFW->setFlow(QListView::LeftToRight);
    clbSSFW->setWrapping(false);
    clbSSFW->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clbSSFW->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row of a season is its bit number in the choice, so the order Spring, Summer, Fall,
    // Winter must stay as it is.
    for (int i = 0; i < 4; ++i) {
        static const char* const seasons[4] = {"Spring", "Summer", "Fall", "Winter"};
        auto* item = new QListWidgetItem(Text(100 + i, seasons[i]), clbSSFW);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    int seasonsWidth = 8;
    for (int i = 0; i < 4; ++i)
        seasonsWidth += clbSSFW->sizeHintForColumn(0) > 0 ? clbSSFW->visualItemRect(clbSSFW->item(i)).width() : 0;
    // The measured width of the items is used unless it falls short of the four English names plus
    // 4 * 28 = 112 pixels. With the scroll bars off, a list that is too narrow would cut off the
    // last seasons.
    clbSSFW->setMinimumWidth(std::max(seasonsWidth, clbSSFW->fontMetrics().horizontalAdvance(
                                                        QStringLiteral("Spring Summer Fall Winter")) + 4 * 28));
    clbSSFW->setMaximumHeight(clbSSFW->fontMetrics().height() + 12);
    cbAG = new QCheckBox(QStringLiteral("AG"), box);
    cbAG->setObjectName(QStringLiteral("cbAG"));
    cbAG->setToolTip(Text(112, "Keep the name as typed"));
    cbAG->setEnabled(false);
    layout->addWidget(new QLabel(Text(16, "Comment") + QStringLiteral(" :"), box));
    layout->addWidget(EditComment, 1);
    layout->addWidget(new QLabel(Text(113, "Year") + QStringLiteral(" :"), box));
    layout->addWidget(ComboYear);
    layout->addWidget(clbSSFW);
    layout->addWidget(cbAG);
    return box;
}

// Takes over division and side, rebuilds the item list and passes the change on to
// combobxItemsChange. Without a side nothing changes.
void TDataTransForm::MainItemChange() {
    const int side = combobxUpperLower->currentIndex();
    if (side < 0)
        return;
    partRadios->setCurrentIndex(side);
    if (combobxDivision->currentIndex() >= 0)
        division = combobxDivision->currentIndex() + 1;
    combobxItems->clear();
    // The new list again starts at index 0, the same index that was probably selected before.
    // Without this reset combobxItemsChange would see 0 equal to 0, return early and leave the
    // silhouettes of the previous garment in place.
    lastItemIndex = -1;
    const std::vector<int> kinds = GarmentKinds(division, side);
    // The kind travels as item data, because a list position means a different garment for each
    // division and side.
    for (int kind : kinds)
        combobxItems->addItem(GarmentKindName(kind), kind);
    // Set here for the case of an empty list: the index then stays -1, equal to the reset value,
    // and combobxItemsChange returns before it sets the kind.
    garmentKind = kinds.empty() ? 0 : kinds.front();
    combobxItems->setCurrentIndex(0);
    combobxItemsChange();
}

void TDataTransForm::combobxItemsChange() {
    const int index = combobxItems->currentIndex();
    // Picking the item already chosen does nothing, so the silhouettes selected for it are not
    // reset by the refill below.
    if (index == lastItemIndex)
        return;
    garmentKind = index >= 0 ? combobxItems->itemData(index).toInt() : 0;
    // The whole and the silhouette part each have a list of their own, filled with the same kinds
    // in the same order. They are refilled before ShowPart, so the part is shown with lists that
    // fit the garment.
    for (QComboBox* list : {ComboTopWholeSilhouette, ComboTopSilhouetteSilhouette}) {
        list->clear();
        for (int kind : SilhouetteKinds(division, garmentKind))
            list->addItem(SilhouetteName(kind));
    }
    ShowPart();
    lastItemIndex = index;
}

// Each half keeps a checked radio, so the side decides which of the two counts. With parts 1 and 5
// checked and the bottom side chosen, index 0 fails the side test and index 4 matches, giving 5.
// If no radio of the half is checked the result is spNone.
int TDataTransForm::CurrentPart() const {
    const int side = combobxUpperLower->currentIndex();
    for (int p = 0; p < kPartCount; ++p)
        if (partButtons[std::size_t(p)]->isChecked() && (p < 4) == (side == 0))
            return p + 1;
    return spNone;
}

// Brings back the style file remembered for a part when its button is released. It relies on
// running after the click, because GetCategoryDirectory asks CurrentPart for the part just chosen.
void TDataTransForm::PartMouseUp(int part) {
    const QString& remembered = partFileNames[std::size_t(part - 1)];
    // A file from another category is left alone: after a change of division, garment or source
    // the remembered path no longer lies in the current folder. The folder is cleaned first so
    // that extra separators or dots do not spoil the text comparison.
    if (remembered.isEmpty() || QFileInfo(remembered).path() != QDir::cleanPath(GetCategoryDirectory(false)))
        return;
    // A code of zero means the style was loaded; anything else is shown to the user.
    if (const std::uint32_t code = LoadStyle(remembered))
        ShowErrorMessage(code);
}

// Takes a snapshot of the controls by value, so later changes on the form do not reach a choice
// already handed out. It reads the lists of all parts, not just the one shown, and a list with no
// selection gives -1.
stylegarments::TStyleChoice TDataTransForm::Choice() const {
    TStyleChoice c;
    c.division = division;
    c.garmentKind = garmentKind;
    c.side = combobxUpperLower->currentIndex();
    c.part = CurrentPart();
    c.topWholeType = ComboTopWholeType->currentIndex();
    c.topSilhouetteType = ComboTopSilhouetteType->currentIndex();
    c.wholeSilhouetteIndex = ComboTopWholeSilhouette->currentIndex();
    c.silhouetteIndex = ComboTopSilhouetteSilhouette->currentIndex();
    c.topWholeSleeve = ComboTopWholeSleeve->currentIndex();
    c.topWholeCollar = ComboTopWholeCollar->currentIndex();
    c.topSleeveSleeve = ComboTopSleeveSleeve->currentIndex();
    c.topCollarCollar = ComboTopCollarCollar->currentIndex();
    c.wholePants = ComboBottomWholePantsSilhouette->currentIndex();
    c.wholeSkirt = ComboBottomWholeSkirtSilhouette->currentIndex();
    c.silhouettePants = ComboBottomSilhouettePantsSilhouette->currentIndex();
    c.silhouetteSkirt = ComboBottomSilhouetteSkirtSilhouette->currentIndex();
    c.wholeBelt = ComboBottomWholeBelt->currentIndex();
    c.beltBelt = ComboBottomBeltBelt->currentIndex();
    c.withSleeve = cbSleeve->isChecked();
    c.withCollar = cbCollar->isChecked();
    c.withBelt = cbBelt->isChecked();
    for (int i = 0; i < 4; ++i)
        if (clbSSFW->item(i)->checkState() == Qt::Checked)
            c.seasons |= 1 << i;
    c.comment = EditComment->text();
    return c;
}

void TDataTransForm::spdbtnNewClothesClick() {
    // Everything the illustration gathered goes: asked first.
    if (!WorkMayGo(Text(147, "New clothes empty the editor: its sizes, objects and traits, and the parts gathered "
                             "for the illustration."),
                   Text(148, "Start new clothes?"),
                   Text(43, "Start new clothes? The parts gathered for the illustration are forgotten."),
                   platform::mtConfirmation))
        return;
    // The objects, their counts and the trait handles and marks describe the same drawing, so they
    // are emptied together; the views are repainted further down, once all of it is gone.
    frontObjects.clear();
    backObjects.clear();
    frontCount = backCount = 0;
    frontTraitHandles.fill(0);
    backTraitHandles.fill(0);
    traitMarks.Clear();
    FrontZoom = BackZoom = 1.0;
    loadedStyleFile.clear();
    PaintBox1->update();
    PaintBox2->update();
    // Emptied before ShowStoredParts runs below, as the illustration image is before
    // ShowIllustration, so that both displays draw the empty state.
    storedParts = stylestore::TStoredParts();
    // The information panel back to its grey captions and empty values.
    for (QLabel* label : PatternPanel->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("LabelPat")))
            label->setStyleSheet(QStringLiteral("color: #C0C0C0"));
        else if (label->objectName().startsWith(QLatin1String("LabelIllust")))
            label->clear();
    }
    cbPAG->setEnabled(false);
    sbPatSave->setEnabled(false);
    illustrationImage = QImage();
    ShowIllustration();
    ShowStoredParts();
    // With the remembered files gone, PartMouseUp has nothing to load, and a click on a part
    // button cannot bring an old style into the new garment.
    partFileNames.fill(QString());
    for (QTableWidget* grid : {rzstrgrdUpperSizeInformation, rzstrgrdLowerSizeInformation})
        for (int r = 0; r < grid->rowCount(); ++r)
            grid->item(r, 1)->setText(QString());
    ComboYear->setCurrentIndex(ComboYear->findText(QDate::currentDate().toString(QStringLiteral("yyyy"))));
    for (int i = 0; i < 4; ++i)
        clbSSFW->item(i)->setCheckState(Qt::Unchecked);
    EditComment->clear();
    ShowTraitMarks();
    // Comes last, as in the constructor, so that it runs on the emptied editor and not on a
    // half-cleared one.
    KeepWork();
}
