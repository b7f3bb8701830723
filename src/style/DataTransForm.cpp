#include "style/DataTransForm.h"

#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/window/MainImageForm.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "style/core/StyleFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using namespace stylegarments;

TDataTransForm* DataTransForm = nullptr;

namespace {

QStringList Items(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names)
        list << QString::fromLatin1(n);
    return list;
}

QStringList SleeveItems() {
    return Items({"Sleeveless", "Set in", "Raglan", "Yoke", "Cap", "Dolman", "Puff", "Bishop", "Draped", "Half",
                  "Shirts", "Tight", "Full", "Half Shirts", "Half Bishop", "Tuck", "Frill", "Tiered", "Ruffled",
                  "Drop Shoulder", "Trumpet", "Slit", "Fur", "Unbalance"});
}

QStringList CollarItems(const char* first) {
    QStringList list = Items({first, "Mandarin", "Shirts", "Cross", "Italian", "Showl", "Sports", "Soutien",
                              "Tailored", "Napoleon", "Reefer", "Convertible", "Button Down", "High Neck", "Chin",
                              "Sailor", "Cape", "Peaked", "Ribbon", "Hood", "Eton", "Side Way", "Frill", "Fur"});
    for (int i = 0; i < 26; ++i)
        list << QString();
    list << Items({"Round", "VNeck", "Square", "UNeck", "Boat", "High", "Cowl", "Halter", "Slit", "Surplice", "Low",
                   "Camisole", "Funnel", "Turtle", "Scoop"});
    return list;
}

QStringList PantsItems(const char* eighth) {
    return Items({"Boxer", "Shorts", "Capri", "Bell Bottom", "Flare", "Trousers", "Training", eighth, "Culottes",
                  "Jeans", "Half Pants", "Cargo", "Bloomer"});
}

QStringList SkirtItems() {
    return Items({"Gather", "Divided", "Wrap", "Mini", "Tight", "Semi-Tight", "Flare", "Pleated", "Trumpet"});
}

QStringList BeltItems() { return Items({"Belt", "Bend", "No Belt", "", "", "Belt1", "Belt2", "Belt3", "Belt4", "Belt5"}); }

// Any mouse button released over a part button runs the part's mouse-up,
// after the button has taken the click (so the part is already chosen).
class TPartButtonRelease : public QObject {
public:
    TPartButtonRelease(TDataTransForm& form, int part, QObject* parent) : QObject(parent), form_(form), part_(part) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(&form_, [form = &form_, part = part_] { form->PartMouseUp(part); },
                                      Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    TDataTransForm& form_;
    int part_;
};

} // namespace

TDataTransForm::TDataTransForm(QWidget* owner)
    : TToolWindow(owner, QStringLiteral("DataTransForm"), QStringLiteral("DataTransForm"), 0) {
    DataTransForm = this;
    BuildControls();
    combobxDivision->setCurrentIndex(0);
    combobxUpperLower->setCurrentIndex(0);
    MainItemChange();
    const platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    RootDirectory = ini.ReadString(QStringLiteral("DataTransForm"), QStringLiteral("RootPath"), BinDir);
    if (!QFileInfo(RootDirectory).isDir())
        RootDirectory = BinDir;
    SourceName = ini.ReadString(QStringLiteral("DataTransForm"), QStringLiteral("Directory"), QStringLiteral("Style"));
    styleFolder = platform::JoinPath(RootDirectory, QStringLiteral("Style"));
    FillSourceList();
    resize(760, 720);
}

void TDataTransForm::FillSourceList() {
    const QString kept = comboSource->currentText().isEmpty() ? SourceName : comboSource->currentText();
    comboSource->clear();
    comboSource->addItems(stylefolders::SourceFoldersOf(RootDirectory, BinDir));
    int index = 0;
    for (int i = 0; i < comboSource->count(); ++i)
        if (comboSource->itemText(i).compare(kept, Qt::CaseInsensitive) == 0)
            index = i;
    comboSource->setCurrentIndex(comboSource->count() > 0 ? index : -1);
    if (comboSource->count() > 0)
        styleFolder = platform::JoinPath(RootDirectory, comboSource->currentText());
}

void TDataTransForm::comboSourceChange() {
    styleFolder = platform::JoinPath(RootDirectory, comboSource->currentText());
    platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    ini.WriteString(QStringLiteral("DataTransForm"), QStringLiteral("Directory"), comboSource->currentText());
    comboSource->setFocus();
}

void TDataTransForm::sbChangeBaseDirectoryClick() {
    const QString chosen = QFileDialog::getExistingDirectory(this, Text(37, "Style Root Folder"), RootDirectory);
    if (chosen.isEmpty() || chosen.toLower() == RootDirectory.toLower())
        return;
    RootDirectory = chosen;
    platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    ini.WriteString(QStringLiteral("DataTransForm"), QStringLiteral("RootPath"), RootDirectory);
    platform::MessageDlg(Text(39, "The style root folder is now ") + RootDirectory + Text(40, "."),
                         platform::mtInformation, platform::mbOKOnly);
    comboSource->setCurrentIndex(-1);
    FillSourceList();
    if (comboSource->count() > 0) {
        comboSource->setCurrentIndex(0);
        comboSourceChange();
    }
}

QString TDataTransForm::GetCategoryDirectory(bool make) const {
    const QString folder =
        stylefolders::CategoryFolder(styleFolder, combobxDivision->currentIndex(), garmentKind, CurrentPart());
    if (make)
        QDir().mkpath(folder);
    return folder;
}

TDataTransForm::~TDataTransForm() { ForgetGlobal(DataTransForm, this); }

QString TDataTransForm::Text(int index, const char* fallback) const {
    const QString s = StringTable.GetString(index);
    return s.isEmpty() ? QString::fromLatin1(fallback) : s;
}

TMainImageForm* TDataTransForm::Window() const { return ActiveDesignWindow(); }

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
    ShowGuide();
}

void TDataTransForm::ShowEditor() {
    show();
    raise();
    activateWindow();
}

void TDataTransForm::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    layout->addLayout(right, 1);

    auto* items = new QGridLayout;
    combobxDivision = new QComboBox(this);
    combobxDivision->setObjectName(QStringLiteral("combobxDivision"));
    combobxDivision->addItems({Text(29, "Man"), Text(30, "Woman"), Text(31, "Child"), Text(32, "Baby")});
    combobxUpperLower = new QComboBox(this);
    combobxUpperLower->setObjectName(QStringLiteral("combobxUpperLower"));
    combobxUpperLower->addItems({Text(34, "Top Clothes"), Text(35, "Bottom Clothes")});
    combobxItems = new QComboBox(this);
    combobxItems->setObjectName(QStringLiteral("combobxItems"));
    items->addWidget(new QLabel(Text(28, "Main Items"), this), 0, 0);
    items->addWidget(combobxDivision, 0, 1);
    items->addWidget(new QLabel(Text(33, "Clothes"), this), 1, 0);
    items->addWidget(combobxUpperLower, 1, 1);
    items->addWidget(new QLabel(Text(36, "Items"), this), 2, 0);
    items->addWidget(combobxItems, 2, 1);
    comboSource = new QComboBox(this);
    comboSource->setObjectName(QStringLiteral("comboSource"));
    items->addWidget(new QLabel(Text(38, "Original") + QStringLiteral(" : "), this), 3, 0);
    items->addWidget(comboSource, 3, 1);
    left->addLayout(items);
    left->addWidget(BuildPartChoice());

    guideChoice = new QComboBox(this);
    guideChoice->setObjectName(QStringLiteral("guideChoice"));
    guideChoice->addItems({Text(2, "Front"), Text(3, "Back"), QStringLiteral("Raglan / Skirt Front"),
                           QStringLiteral("Raglan / Skirt Back")});
    left->addWidget(guideChoice);
    guidePicture = new QLabel(this);
    guidePicture->setObjectName(QStringLiteral("guidePicture"));
    guidePicture->setMinimumSize(180, 220);
    guidePicture->setAlignment(Qt::AlignCenter);
    left->addWidget(guidePicture);
    traitPanel = new QWidget(this);
    traitPanel->setObjectName(QStringLiteral("traitPanel"));
    new QGridLayout(traitPanel);
    left->addWidget(traitPanel);
    left->addStretch();

    auto* commands = new QHBoxLayout;
    const auto button = [this, commands](QToolButton*& b, const char* name, const QString& text) {
        b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(text);
        commands->addWidget(b);
    };
    button(spdbtnBringToFrontObjects, "spdbtnBringToFrontObjects", QStringLiteral("To Front"));
    button(spdbtnBringToBackObjects, "spdbtnBringToBackObjects", QStringLiteral("To Back"));
    button(spdbtnNewClothes, "spdbtnNewClothes", QStringLiteral("New Clothes"));
    button(sbStyLoad, "sbStyLoad", Text(12, "STY(Style Data) File Load"));
    button(sbSave, "sbSave", Text(11, "STY(Style Data) File Save"));
    button(BitBtnPattern, "BitBtnPattern", Text(4, "Image Save"));
    button(spdbtnSizeInformation, "spdbtnSizeInformation", Text(56, "Size Information"));
    BitBtnPattern->setCheckable(true);
    spdbtnSizeInformation->setCheckable(true);
    button(sbChangeBaseDirectory, "sbChangeBaseDirectory", Text(37, "Style Root Folder"));
    right->addLayout(commands);
    PatternPanel = BuildPatternPanel();
    PatternPanel->hide();
    right->addWidget(PatternPanel);
    pnSizeInformation = BuildSizeInformation();
    pnSizeInformation->hide();
    right->addWidget(pnSizeInformation);
    PageFront = new QTabWidget(this);
    PageFront->setObjectName(QStringLiteral("PageFront"));
    PaintBox1 = MakeViewBox(false);
    PaintBox2 = MakeViewBox(true);
    PageFront->addTab(PaintBox1, Text(2, "Front"));
    PageFront->addTab(PaintBox2, Text(3, "Back"));
    right->addWidget(PageFront, 1);
    right->addWidget(BuildViewButtons());
    right->addWidget(BuildRecordFields());

    connect(combobxDivision, &QComboBox::activated, this, &TDataTransForm::MainItemChange);
    connect(combobxUpperLower, &QComboBox::activated, this, &TDataTransForm::MainItemChange);
    connect(combobxItems, &QComboBox::activated, this, &TDataTransForm::combobxItemsChange);
    connect(guideChoice, &QComboBox::activated, this, &TDataTransForm::ShowGuide);
    connect(comboSource, &QComboBox::activated, this, &TDataTransForm::comboSourceChange);
    connect(spdbtnBringToFrontObjects, &QToolButton::clicked, this, &TDataTransForm::spdbtnBringToFrontObjectsClick);
    connect(spdbtnBringToBackObjects, &QToolButton::clicked, this, &TDataTransForm::spdbtnBringToBackObjectsClick);
    connect(spdbtnNewClothes, &QToolButton::clicked, this, &TDataTransForm::spdbtnNewClothesClick);
    connect(sbSave, &QToolButton::clicked, this, &TDataTransForm::sbSaveClick);
    connect(sbStyLoad, &QToolButton::clicked, this, &TDataTransForm::sbStyLoadClick);
    connect(BitBtnPattern, &QToolButton::clicked, this, &TDataTransForm::BitBtnPatternClick);
    connect(spdbtnSizeInformation, &QToolButton::clicked, this, &TDataTransForm::spdbtnSizeInformationClick);
    connect(sbChangeBaseDirectory, &QToolButton::clicked, this, &TDataTransForm::sbChangeBaseDirectoryClick);
}

// The buttons under the views move the shown side's drawing.
QWidget* TDataTransForm::BuildViewButtons() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [this, box, row](QToolButton*& b, const char* name, const QString& text, const QString& hint,
                                         void (TDataTransForm::*click)()) {
        b = new QToolButton(box);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, click);
        row->addWidget(b);
    };
    button(spdbtnLeft, "spdbtnLeft", QStringLiteral("<"), QStringLiteral("<"), &TDataTransForm::spdbtnLeftClick);
    button(spdbtnPositionReset, "spdbtnPositionReset", QStringLiteral("O"),
           QStringLiteral("Move the object(s) to initial position"), &TDataTransForm::spdbtnPositionResetClick);
    button(spdbtnRight, "spdbtnRight", QStringLiteral(">"), QStringLiteral(">"), &TDataTransForm::spdbtnRightClick);
    row->addStretch(1);
    return box;
}

QWidget* TDataTransForm::BuildPartChoice() {
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    const auto combo = [box](QComboBox*& c, const char* name, const QStringList& items) {
        c = new QComboBox(box);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        if (!items.isEmpty())
            c->setCurrentIndex(0);
    };
    const char* const names[kPartCount] = {"rbTopWhole",    "rbTopSilhouette",    "rbTopSleeve", "rbTopCollar",
                                           "rbBottomWhole", "rbBottomSilhouette", "rbBottomBelt"};
    const int texts[kPartCount] = {84, 85, 86, 87, 88, 89, 90};
    pnTopStyle = new QWidget(box);
    pnBottomStyle = new QWidget(box);
    auto* top = new QVBoxLayout(pnTopStyle);
    auto* bottom = new QVBoxLayout(pnBottomStyle);
    for (int p = 0; p < kPartCount; ++p) {
        auto* radio = new QRadioButton(Text(texts[p], PartName(p + 1).toLatin1().constData()),
                                       p < 4 ? pnTopStyle : pnBottomStyle);
        radio->setObjectName(QString::fromLatin1(names[p]));
        (p < 4 ? top : bottom)->addWidget(radio);
        partButtons[std::size_t(p)] = radio;
        connect(radio, &QRadioButton::clicked, this, &TDataTransForm::PartClick);
        radio->installEventFilter(new TPartButtonRelease(*this, p + 1, radio));
    }
    partButtons[0]->setChecked(true);
    partButtons[4]->setChecked(true);
    layout->addWidget(pnTopStyle, 0, 0);
    layout->addWidget(pnBottomStyle, 0, 0);

    auto* choices = new QGridLayout;
    combo(ComboTopWholeType, "ComboTopWholeType", Items({"DH_NORMAL", "DH_RAGLAN", "DH_3", "DH_4", "DH_5"}));
    combo(ComboTopSilhouetteType, "ComboTopSilhouetteType", Items({"NORMAL", "3POINTS", "RAGLAN"}));
    combo(ComboTopSilhouetteSilhouette, "ComboTopSilhouetteSilhouette", {});
    combo(ComboTopWholeSleeve, "ComboTopWholeSleeve", SleeveItems());
    combo(ComboTopWholeCollar, "ComboTopWholeCollar", CollarItems("Ruffeled"));
    combo(ComboTopSleeveSleeve, "ComboTopSleeveSleeve", SleeveItems());
    combo(ComboTopCollarCollar, "ComboTopCollarCollar", CollarItems("Ruffled"));
    combo(ComboBottomWholePantsSilhouette, "ComboBottomWholePantsSilhouette", PantsItems("Over alls"));
    combo(ComboBottomWholeSkirtSilhouette, "ComboBottomWholeSkirtSilhouette", SkirtItems());
    combo(ComboBottomSilhouettePantsSilhouette, "ComboBottomSilhouettePantsSilhouette", PantsItems("Over rolls"));
    combo(ComboBottomSilhouetteSkirtSilhouette, "ComboBottomSilhouetteSkirtSilhouette", SkirtItems());
    combo(ComboBottomWholeBelt, "ComboBottomWholeBelt", BeltItems());
    combo(ComboBottomBeltBelt, "ComboBottomBeltBelt", BeltItems());
    cbSleeve = new QCheckBox(Text(92, "Sleeve"), box);
    cbSleeve->setObjectName(QStringLiteral("cbSleeve"));
    cbCollar = new QCheckBox(Text(93, "Collar"), box);
    cbCollar->setObjectName(QStringLiteral("cbCollar"));
    cbBelt = new QCheckBox(Text(94, "Belt"), box);
    cbBelt->setObjectName(QStringLiteral("cbBelt"));
    int row = 0;
    const auto add = [&](int text, const char* fallback, QWidget* control) {
        choices->addWidget(new QLabel(Text(text, fallback), box), row, 0);
        choices->addWidget(control, row++, 1);
    };
    add(82, "Type :", ComboTopWholeType);
    add(82, "Type :", ComboTopSilhouetteType);
    add(95, "Silhouette :", ComboTopSilhouetteSilhouette);
    add(96, "Sleeve :", ComboTopWholeSleeve);
    add(97, "Collar :", ComboTopWholeCollar);
    add(96, "Sleeve :", ComboTopSleeveSleeve);
    add(97, "Collar :", ComboTopCollarCollar);
    add(98, "Silhouette :", ComboBottomWholePantsSilhouette);
    add(98, "Silhouette :", ComboBottomWholeSkirtSilhouette);
    add(98, "Silhouette :", ComboBottomSilhouettePantsSilhouette);
    add(98, "Silhouette :", ComboBottomSilhouetteSkirtSilhouette);
    add(99, "Belt/Bend :", ComboBottomWholeBelt);
    add(99, "Bend/Belt :", ComboBottomBeltBelt);
    choices->addWidget(cbSleeve, row, 0);
    choices->addWidget(cbCollar, row, 1);
    choices->addWidget(cbBelt, ++row, 0);
    layout->addLayout(choices, 1, 0);
    return box;
}

QWidget* TDataTransForm::BuildRecordFields() {
    auto* box = new QWidget(this);
    auto* layout = new QGridLayout(box);
    EditComment = new QLineEdit(box);
    EditComment->setObjectName(QStringLiteral("EditComment"));
    EditComment->setMaxLength(99);
    ComboYear = new QComboBox(box);
    ComboYear->setObjectName(QStringLiteral("ComboYear"));
    ComboYear->setEditable(true);
    for (int y = 2000; y <= 2020; ++y)
        ComboYear->addItem(QString::number(y));
    ComboYear->setCurrentIndex(ComboYear->findText(QDate::currentDate().toString(QStringLiteral("yyyy"))));
    clbSSFW = new QListWidget(box);
    clbSSFW->setObjectName(QStringLiteral("clbSSFW"));
    for (int i = 0; i < 4; ++i) {
        static const char* const seasons[4] = {"Spring", "Summer", "Fall", "Winter"};
        auto* item = new QListWidgetItem(Text(100 + i, seasons[i]), clbSSFW);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    clbSSFW->setMaximumHeight(80);
    cbAG = new QCheckBox(QStringLiteral("AG"), box);
    cbAG->setObjectName(QStringLiteral("cbAG"));
    layout->addWidget(new QLabel(Text(16, "Comment") + QStringLiteral(" : "), box), 0, 0);
    layout->addWidget(EditComment, 0, 1, 1, 3);
    layout->addWidget(ComboYear, 1, 0);
    layout->addWidget(clbSSFW, 1, 1);
    layout->addWidget(cbAG, 1, 2);
    return box;
}

QWidget* TDataTransForm::BuildSizeInformation() {
    auto* box = new QGroupBox(Text(57, "Size Information (55 base)"), this);
    box->setObjectName(QStringLiteral("pnSizeInformation"));
    auto* layout = new QHBoxLayout(box);
    const auto grid = [this, box, layout](QTableWidget*& table, const char* name, int firstText) {
        auto* column = new QVBoxLayout;
        // "Upper" above the upper grid, "Lower" above the lower one.
        column->addWidget(new QLabel(Text(firstText - 1, firstText < 60 ? "Upper" : "Lower"), box));
        table = new QTableWidget(9, 2, box);
        table->setObjectName(QString::fromLatin1(name));
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        for (int r = 0; r < 9; ++r) {
            auto* label = new QTableWidgetItem(StringTable.GetString(firstText + r));
            label->setFlags(Qt::ItemIsEnabled);
            table->setItem(r, 0, label);
            table->setItem(r, 1, new QTableWidgetItem(QString()));
        }
        InstallSizeKeyFilter(table);
        column->addWidget(table);
        layout->addLayout(column);
    };
    grid(rzstrgrdUpperSizeInformation, "rzstrgrdUpperSizeInformation", 59);
    grid(rzstrgrdLowerSizeInformation, "rzstrgrdLowerSizeInformation", 69);
    auto* files = new QVBoxLayout;
    for (auto [button, name, text, fallback] :
         {std::tuple{&spdbtnSizeInformationSave, "spdbtnSizeInformationSave", 78, "Size Information Save"},
          std::tuple{&spdbtnSizeInformationLoad, "spdbtnSizeInformationLoad", 79, "Size Information Open"}}) {
        *button = new QToolButton(box);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setText(Text(text, fallback));
        (*button)->setToolTip(Text(text, fallback));
        files->addWidget(*button);
    }
    layout->addLayout(files);
    connect(spdbtnSizeInformationSave, &QToolButton::clicked, this, &TDataTransForm::spdbtnSizeInformationSaveClick);
    connect(spdbtnSizeInformationLoad, &QToolButton::clicked, this, &TDataTransForm::spdbtnSizeInformationLoadClick);
    box->setMaximumHeight(200);
    return box;
}

void TDataTransForm::MainItemChange() {
    const int side = combobxUpperLower->currentIndex();
    if (side < 0)
        return;
    pnTopStyle->setVisible(side == 0);
    pnBottomStyle->setVisible(side == 1);
    if (combobxDivision->currentIndex() >= 0)
        division = combobxDivision->currentIndex() + 1;
    combobxItems->clear();
    lastItemIndex = -1;
    const std::vector<int> kinds = GarmentKinds(division, side);
    for (int kind : kinds)
        combobxItems->addItem(GarmentKindName(kind), kind);
    garmentKind = kinds.empty() ? 0 : kinds.front();
    combobxItems->setCurrentIndex(0);
    combobxItemsChange();
}

void TDataTransForm::combobxItemsChange() {
    const int index = combobxItems->currentIndex();
    if (index == lastItemIndex)
        return;
    garmentKind = index >= 0 ? combobxItems->itemData(index).toInt() : 0;
    ComboTopSilhouetteSilhouette->clear();
    for (int kind : SilhouetteKinds(division, garmentKind))
        ComboTopSilhouetteSilhouette->addItem(SilhouetteName(kind));
    PartClick();
    lastItemIndex = index;
}

int TDataTransForm::CurrentPart() const {
    const int side = combobxUpperLower->currentIndex();
    for (int p = 0; p < kPartCount; ++p)
        if (partButtons[std::size_t(p)]->isChecked() && (p < 4) == (side == 0))
            return p + 1;
    return spNone;
}

void TDataTransForm::PartClick() {
    ShowGuide();
}

void TDataTransForm::PartMouseUp(int part) {
    const QString& remembered = partFileNames[std::size_t(part - 1)];
    if (remembered.isEmpty() || QFileInfo(remembered).path() != QDir::cleanPath(GetCategoryDirectory(false)))
        return;
    if (const std::uint32_t code = LoadStyle(remembered))
        ShowErrorMessage(code);
}

void TDataTransForm::ShowGuide() {
    const int part = CurrentPart();
    const int guide = std::max(guideChoice->currentIndex(), 0);
    if (part == spNone) {
        guidePicture->clear();
        return;
    }
    const QImage& picture = guides_[std::size_t(GuidePictures(part)[std::size_t(guide)])];
    if (picture.isNull())
        guidePicture->clear();
    else
        guidePicture->setPixmap(QPixmap::fromImage(picture));
    FillTraitButtons();
}

stylegarments::TStyleChoice TDataTransForm::Choice() const {
    TStyleChoice c;
    c.division = division;
    c.garmentKind = garmentKind;
    c.side = combobxUpperLower->currentIndex();
    c.part = CurrentPart();
    c.topWholeType = ComboTopWholeType->currentIndex();
    c.topSilhouetteType = ComboTopSilhouetteType->currentIndex();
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
    storedParts = stylestore::TStoredParts();
    ShowStoredParts();
    // The information panel back to its grey captions and empty values.
    for (QLabel* label : PatternPanel->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("LabelPat")))
            label->setStyleSheet(QStringLiteral("color: #C0C0C0"));
        else if (label->objectName().startsWith(QLatin1String("LabelIllust")))
            label->clear();
    }
    frontObjects.clear();
    backObjects.clear();
    frontCount = backCount = 0;
    FrontZoom = BackZoom = 1.0;
    frontTraitHandles.fill(0);
    backTraitHandles.fill(0);
    frontTraitSet.fill(false);
    backTraitSet.fill(false);
    loadedStyleFile.clear();
    partFileNames.fill(QString());
    EditComment->clear();
    for (int i = 0; i < 4; ++i)
        clbSSFW->item(i)->setCheckState(Qt::Unchecked);
    FillTraitButtons();
    PaintBox1->update();
    PaintBox2->update();
}
