/*
 * Edits the grid, undo, auto-save, paper size and vector settings in a tabbed dialog. The
 * constructor builds the pages, sets the captions and lastly calls FormCreate, which reads the
 * stored settings into the controls. Edits then live in the controls and a few members, such as
 * the two colours and GapUnit_, until btnOKClick writes them back. The menu lists work apart from
 * that: ids sit in MainMenuGroup and bgMainMenu, a click marks one, and MoveMarkedMenus carries it
 * to the other list.
 */
#include "foundation/EnvironmentForm.h"
#include "foundation/GridGap.h"

#include "foundation/CalcForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/FormText.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/StatusSettings.h"
#include "foundation/TextUtils.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The position in this list is the menu id, and MenuCaption looks up string 23 + id in the form's
// table. Ids 0 to 31 thus take strings 23 to 54, and SetCaptions uses 55 and up for other texts,
// so a new id would collide with them.
const char* const kMenuNames[32] = {
    "Work Area", "Move Copy", "Color Change", "Clear", "Grouping", "ManualRepeat", "AutoRepeat", "Draw",
    "Fill", "Spread Fill", "Stipple", "Style", "Pattern Repeat", "3D", "Repro", "After",
    "Stripe", "Separate", "Stitch", "Text", "Combo", "Smooth", "Scratch", "Jacquard",
    "File", "Print", "Scan", "Vector", "Image Assemble", "shadow", "Undo", "Reflection",
};
// In the order of the RadioGroup2 items, because btnOKClick indexes this list with the chosen
// item.
const char* const kSizeTypeNames[8] = {"cstA4", "cstA3", "cstA2", "cstA1", "cstA0", "cstLetter", "cstLegal", "cstTabloid"};
// In the order of RadioGroup1 (Cm, Inch, Dot), which is the reverse of rgUnit.
const char* const kUnitNames[3] = {"uCm", "uInch", "uDot"};
// One past the largest menu id, added to ImageIndex as a mark. Values 0 to 31 are plain ids and 32
// to 63 are marked ones, so 37 is id 5 marked, and 37 % 32 gives the id back.
constexpr int kMarked = 32;

// Stored colour values keep red in the low byte.
QColor ColorOf(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }
// The inverse of ColorOf. Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023. Alpha is not
// stored.
int ValueOf(const QColor& c) { return c.red() | (c.green() << 8) | (c.blue() << 16); }

QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    // The range has to come before the value: a new QSpinBox allows 0 to 99 and would cut a start
    // value of 160 down to 99.
    spin->setRange(low, high);
    spin->setValue(value);
    return spin;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text) {
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QLatin1String(text));
    return button;
}

QFrame* MakeShape(QWidget* parent, const char* name) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(QLatin1String(name));
    shape->setFrameShape(QFrame::Box);
    shape->setFixedSize(40, 20);
    // Makes the frame paint its background from the palette's Window colour, which is the colour
    // ShowColors sets. Without it the swatch would not show the chosen colour.
    shape->setAutoFillBackground(true);
    return shape;
}

// Marks or unmarks the button at position; false when there is none.
bool ToggleMark(std::vector<TEnvironmentForm::TMenuButton>& buttons, int position) {
    // The negative test comes first, since a negative position cast to size_t would turn into a
    // huge number.
    if (position < 0 || std::size_t(position) >= buttons.size())
        return false;
    int& image = buttons[std::size_t(position)].ImageIndex;
    // Adds or takes away the mark, so 5 becomes 37 and a second call makes it 5 again.
    image = image < kMarked ? image + kMarked : image - kMarked;
    return true;
}

} // namespace

// ---- TRadioGroup ---------------------------------------------------------

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        // The button's id is its place in the list. The other methods find a button by that id,
        // and the settings store it as the chosen index.
        group_->addButton(button, i);
        layout->addWidget(button);
    }
    // idClicked comes from clicks and not from setChecked, so SetItemIndex changes the choice
    // without emitting Click. FormCreate relies on this: setting the unit while loading must not
    // start a conversion of the gaps.
    connect(group_, &QButtonGroup::idClicked, this, [this](int) { Q_EMIT Click(); });
}

// Gives -1 when no button is checked, which callers have to expect.
int TRadioGroup::ItemIndex() const { return group_->checkedId(); }
int TRadioGroup::Count() const { return int(group_->buttons().size()); }

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
    } else if (QAbstractButton* checked = group_->checkedButton()) {
        // An exclusive group refuses to uncheck its checked button, so exclusiveness is lifted for
        // a moment. An index without a button, such as -1, ends here and leaves nothing chosen.
        group_->setExclusive(false);
        checked->setChecked(false);
        group_->setExclusive(true);
    }
}

void TRadioGroup::SetItemText(int index, const QString& text) {
    if (QAbstractButton* button = group_->button(index))
        button->setText(text);
}

QString TRadioGroup::ItemText(int index) const {
    QAbstractButton* button = group_->button(index);
    return button ? button->text() : QString();
}

// ---- TEnvironmentForm ----------------------------------------------------

TEnvironmentForm::TEnvironmentForm(QWidget* owner) : QDialog(owner) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("Environment"));
    setWindowTitle(QStringLiteral("Environment"));
    Strings.LoadSection(BinProductDir, LanguageName, QStringLiteral("Environment"));
    ApplyDefaultFont(this);

    // Kept as a replaceable function, so ChooseInto does not depend on the colour dialog itself.
    // QColorDialog returns an invalid colour when the user cancels, and that becomes an empty
    // optional.
    ChooseColor = [this](const QColor& initial) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(initial, this);
        if (!c.isValid())
            return std::nullopt;
        return c;
    };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The order of these calls is the order of the tabs. All of them must run before SetCaptions
    // and FormCreate, which use the controls made here without checking them.
    BuildGridPage();
    BuildOptionPage();
    BuildAutoSavePage();
    BuildSizeTypePage();
    BuildVectorPage();
    BuildMenuPage();

    btnOK = new QPushButton(QStringLiteral("O.K"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The settings are written before the dialog closes, while the controls still hold the user's
    // choices. accept follows even if a write failed; btnOKClick has told the user by then.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        btnOKClick();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    for (QWidget* spin : {static_cast<QWidget*>(seDPI), static_cast<QWidget*>(seSectionNumber),
                          static_cast<QWidget*>(spWorkAreaMaxUndo), static_cast<QWidget*>(spMaxUndo),
                          static_cast<QWidget*>(spMinute)})
        SelectAllOnClick(spin);
    // Also fills the captions of the menu items, which BuildMenuPage leaves empty.
    SetCaptions();
    MenuItemCount_ = 32;
    // Names each of the 32 ids once, which ParseMenuOrder demands. It is id order with a few
    // moved: 31 follows 6, 15 comes before 14, and 3 stands between 28 and 29.
    DefaultMenuOrder_ = QStringLiteral("0 1 2 4 5 6 31 7 8 9 10 11 12 13 15 14 16 17 18 19 20 21 22 23 24 25 26 27 28 3 29 30");
    FormCreate();
}

void TEnvironmentForm::BuildGridPage() {
    // Made without a parent, because addTab hands the page to the tab widget, which then owns it
    // and the controls on it.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Grid"));
    // The item index is the stored grid unit: 0 Dot, 1 Inch, 2 Cm. RadioGroup1 on the option page
    // counts the other way round, so an index from one group must not be used for the other.
    rgUnit = new TRadioGroup(QStringLiteral("Unit"), {QStringLiteral("Dot"), QStringLiteral("Inch"), QStringLiteral("Cm")}, TabSheet1);
    rgUnit->setObjectName(QStringLiteral("rgUnit"));
    Label1 = MakeLabel(TabSheet1, "Label1", "Horizontal");
    Label2 = MakeLabel(TabSheet1, "Label2", "Vertical");
    rceGapX = new QLineEdit(TabSheet1);
    rceGapX->setObjectName(QStringLiteral("rceGapX"));
    rceGapY = new QLineEdit(TabSheet1);
    rceGapY->setObjectName(QStringLiteral("rceGapY"));
    CalcButtonX = MakeToolButton(TabSheet1, "CalcButtonX", "...");
    CalcButtonY = MakeToolButton(TabSheet1, "CalcButtonY", "...");
    // Made in the order the page reads, so Tab follows it: the resolution under the gaps.
    Label9 = MakeLabel(TabSheet1, "Label9", "Dots Per Pixel :");
    // A stored resolution outside 100 to 1000 is pulled to the nearer end when FormCreate sets it,
    // and OK then writes that value.
    seDPI = MakeSpin(TabSheet1, "seDPI", 100, 1000, 160);
    Label3 = MakeLabel(TabSheet1, "Label3", "Catalog :");
    lbGrid = new QListWidget(TabSheet1);
    lbGrid->setObjectName(QStringLiteral("lbGrid"));
    sbCatalogAdd = MakeToolButton(TabSheet1, "sbCatalogAdd", "+");
    sbCatalogDelete = MakeToolButton(TabSheet1, "sbCatalogDelete", "-");
    Label4 = MakeLabel(TabSheet1, "Label4", "Grid Color :");
    shGridColor = MakeShape(TabSheet1, "shGridColor");
    sbGridColor = MakeToolButton(TabSheet1, "sbGridColor", "...");
    Label5 = MakeLabel(TabSheet1, "Label5", "Lines per section :");
    seSectionNumber = MakeSpin(TabSheet1, "seSectionNumber", 0, 1000, 0);
    Label6 = MakeLabel(TabSheet1, "Label6", "Section Color :");
    shSectionColor = MakeShape(TabSheet1, "shSectionColor");
    sbSectionColor = MakeToolButton(TabSheet1, "sbSectionColor", "...");
    Image = new QLabel(TabSheet1);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(121, 121);
    Image->setFrameShape(QFrame::Box);

    auto* grid = new QGridLayout(TabSheet1);
    grid->addWidget(rgUnit, 0, 0, 3, 1);
    grid->addWidget(Label1, 0, 1);
    grid->addWidget(rceGapX, 0, 2);
    grid->addWidget(CalcButtonX, 0, 3);
    grid->addWidget(Label2, 1, 1);
    grid->addWidget(rceGapY, 1, 2);
    grid->addWidget(CalcButtonY, 1, 3);
    grid->addWidget(Label9, 2, 1);
    grid->addWidget(seDPI, 2, 2);
    grid->addWidget(Label3, 3, 0);
    grid->addWidget(lbGrid, 4, 0, 4, 1);
    auto* catalogButtons = new QHBoxLayout;
    catalogButtons->addWidget(sbCatalogAdd);
    catalogButtons->addWidget(sbCatalogDelete);
    grid->addLayout(catalogButtons, 8, 0);
    grid->addWidget(Label4, 4, 1);
    grid->addWidget(shGridColor, 4, 2);
    grid->addWidget(sbGridColor, 4, 3);
    grid->addWidget(Label5, 5, 1);
    grid->addWidget(seSectionNumber, 5, 2);
    grid->addWidget(Label6, 6, 1);
    grid->addWidget(shSectionColor, 6, 2);
    grid->addWidget(sbSectionColor, 6, 3);
    grid->addWidget(Image, 0, 4, 6, 1);

    connect(rgUnit, &TRadioGroup::Click, this, &TEnvironmentForm::rgUnitClick);
    // These fire for changes made by code as well as by typing, so FormCreate and a double click
    // in the catalog also redraw the preview.
    connect(rceGapX, &QLineEdit::textChanged, this, &TEnvironmentForm::View);
    connect(rceGapY, &QLineEdit::textChanged, this, &TEnvironmentForm::View);
    connect(CalcButtonX, &QToolButton::clicked, this, [this] { CalcButtonClick(rceGapX); });
    connect(CalcButtonY, &QToolButton::clicked, this, [this] { CalcButtonClick(rceGapY); });
    connect(sbCatalogAdd, &QToolButton::clicked, this, &TEnvironmentForm::sbCatalogAddClick);
    connect(sbCatalogDelete, &QToolButton::clicked, this, &TEnvironmentForm::sbCatalogDeleteClick);
    connect(lbGrid, &QListWidget::itemDoubleClicked, this, &TEnvironmentForm::lbGridDblClick);
    connect(sbGridColor, &QToolButton::clicked, this, &TEnvironmentForm::sbGridColorClick);
    connect(sbSectionColor, &QToolButton::clicked, this, &TEnvironmentForm::sbSectionColorClick);
    connect(seSectionNumber, &QSpinBox::textChanged, this, &TEnvironmentForm::seSectionNumberChange);
}

void TEnvironmentForm::BuildOptionPage() {
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Option"));
    rzgbWorkAreaUndo = new QGroupBox(QStringLiteral("WorkArea"), TabSheet2);
    rzgbWorkAreaUndo->setObjectName(QStringLiteral("rzgbWorkAreaUndo"));
    lbMaxUndoNo = MakeLabel(rzgbWorkAreaUndo, "lbMaxUndoNo", "MAX Undo No :");
    // The range is repeated as text in the label beside it, and in the Undo group below. A change
    // to the numbers has to reach the labels and their string in the table too.
    spWorkAreaMaxUndo = MakeSpin(rzgbWorkAreaUndo, "spWorkAreaMaxUndo", 2, 1000, 2);
    lbMaxLimit = MakeLabel(rzgbWorkAreaUndo, "lbMaxLimit", "Limit : 2 - 1000");
    auto* workArea = new QHBoxLayout(rzgbWorkAreaUndo);
    workArea->addWidget(lbMaxUndoNo);
    workArea->addWidget(spWorkAreaMaxUndo);
    workArea->addWidget(lbMaxLimit);

    rzgbUndo = new QGroupBox(QStringLiteral("Undo"), TabSheet2);
    rzgbUndo->setObjectName(QStringLiteral("rzgbUndo"));
    Label7 = MakeLabel(rzgbUndo, "Label7", "MAX Undo No :");
    spMaxUndo = MakeSpin(rzgbUndo, "spMaxUndo", 2, 1000, 2);
    Label8 = MakeLabel(rzgbUndo, "Label8", "Limit : 2 - 1000");
    auto* undo = new QHBoxLayout(rzgbUndo);
    undo->addWidget(Label7);
    undo->addWidget(spMaxUndo);
    undo->addWidget(Label8);

    RadioGroup1 = new TRadioGroup(QStringLiteral("Main Image Unit"),
                                  {QStringLiteral("Cm"), QStringLiteral("Inch"), QStringLiteral("Dot")}, TabSheet2);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->addWidget(rzgbWorkAreaUndo);
    layout->addWidget(rzgbUndo);
    layout->addWidget(RadioGroup1);
    layout->addStretch();
}

void TEnvironmentForm::BuildAutoSavePage() {
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Auto Save"));
    CheckBox1 = new QCheckBox(QStringLiteral("Auto Save"), TabSheet3);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    spMinute = MakeSpin(TabSheet3, "spMinute", 1, 60, 5);
    Label10 = MakeLabel(TabSheet3, "Label10", "min");
    rzchkbxAutoSaveJpg = new QCheckBox(QStringLiteral("Auto Save Jpeg"), TabSheet3);
    rzchkbxAutoSaveJpg->setObjectName(QStringLiteral("rzchkbxAutoSaveJpg"));
    auto* minutes = new QHBoxLayout;
    minutes->addWidget(spMinute);
    minutes->addWidget(Label10);
    minutes->addStretch();
    auto* layout = new QVBoxLayout(TabSheet3);
    layout->addWidget(CheckBox1);
    layout->addLayout(minutes);
    layout->addWidget(rzchkbxAutoSaveJpg);
    layout->addStretch();
}

void TEnvironmentForm::BuildSizeTypePage() {
    SizeType = new QWidget;
    SizeType->setObjectName(QStringLiteral("SizeType"));
    PageControl1->addTab(SizeType, QStringLiteral("SizeType"));
    // Eight items for nine stored sizes: stored value 5 is a user-defined size without an item.
    // From Letter on, the stored value is therefore one more than the item; Letter is item 5 and
    // stored as 6.
    RadioGroup2 = new TRadioGroup(QStringLiteral("SizeType"),
                                  {QStringLiteral("A4"), QStringLiteral("A3"), QStringLiteral("A2"), QStringLiteral("A1"),
                                   QStringLiteral("A0"), QStringLiteral("Letter"), QStringLiteral("Legal"), QStringLiteral("Tabloid")},
                                  SizeType);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->SetItemIndex(0);
    auto* layout = new QVBoxLayout(SizeType);
    layout->addWidget(RadioGroup2);
    layout->addStretch();
}

void TEnvironmentForm::BuildVectorPage() {
    tabshtVectorMode = new QWidget;
    tabshtVectorMode->setObjectName(QStringLiteral("tabshtVectorMode"));
    PageControl1->addTab(tabshtVectorMode, QStringLiteral("Vector"));
    rdogrpVectorMode = new TRadioGroup(QStringLiteral("Vector Mode"), {QStringLiteral("Quality"), QStringLiteral("Speed")},
                                       tabshtVectorMode);
    rdogrpVectorMode->setObjectName(QStringLiteral("rdogrpVectorMode"));
    rdogrpVectorMode->SetItemIndex(0);
    rzchkbxAntiAlias = new QCheckBox(QStringLiteral("Anti-Alias"), tabshtVectorMode);
    rzchkbxAntiAlias->setObjectName(QStringLiteral("rzchkbxAntiAlias"));
    rzbitbtnCombiEdit = new QPushButton(QStringLiteral("CombiEdit"), tabshtVectorMode);
    rzbitbtnCombiEdit->setObjectName(QStringLiteral("rzbitbtnCombiEdit"));
    rzbitbtnCombiEdit->setVisible(false);
    connect(rzbitbtnCombiEdit, &QPushButton::clicked, this, &TEnvironmentForm::rzbitbtnCombiEditClick);
    auto* layout = new QVBoxLayout(tabshtVectorMode);
    layout->addWidget(rdogrpVectorMode);
    layout->addWidget(rzchkbxAntiAlias);
    layout->addWidget(rzbitbtnCombiEdit);
    layout->addStretch();
}

void TEnvironmentForm::BuildMenuPage() {
    tabshtMenuSelect = new QWidget;
    tabshtMenuSelect->setObjectName(QStringLiteral("tabshtMenuSelect"));
    const int index = PageControl1->addTab(tabshtMenuSelect, QStringLiteral("Menu Select"));
    // The tab is hidden but the page and its controls exist, so FormCreate can set
    // rzckPenAndFullView without a check.
    PageControl1->setTabVisible(index, false);
    rzckPenAndFullView = new QCheckBox(QStringLiteral("Union Pen and FullView"), tabshtMenuSelect);
    rzckPenAndFullView->setObjectName(QStringLiteral("rzckPenAndFullView"));
    rzbitbtnGoBackDefault = new QPushButton(QStringLiteral("Default"), tabshtMenuSelect);
    rzbitbtnGoBackDefault->setObjectName(QStringLiteral("rzbitbtnGoBackDefault"));
    connect(rzbitbtnGoBackDefault, &QPushButton::clicked, this, &TEnvironmentForm::rzbitbtnGoBackDefaultClick);
    auto* layout = new QVBoxLayout(tabshtMenuSelect);
    layout->addWidget(rzckPenAndFullView);
    layout->addWidget(rzbitbtnGoBackDefault);
    layout->addStretch();
    // Every item starts in the chosen group, in id order.
    for (int id = 0; id < 32; ++id)
        MainMenuGroup.push_back({id, QString()});
}

void TEnvironmentForm::SetCaptions() {
    // Captions come from two tables: the form's own section and the common strings. The numbers
    // are positions in those tables, so the same number means different texts in each. The text a
    // control already has is mostly handed along as the third argument.
    const TStringTable& common = CommonStrings();
    PageControl1->setTabText(PageControl1->indexOf(TabSheet1), FormText(Strings, 0, QStringLiteral("Grid")));
    // The resolution in whole words; the table's short caption stays as its tooltip.
    Label9->setText(FormText(Strings, 55, QStringLiteral("Dots per inch :")));
    Label9->setToolTip(FormText(Strings, 1, QStringLiteral("Dots Per Pixel :")));
    sbCatalogAdd->setToolTip(FormText(Strings, 56, QStringLiteral("Add the grid to the catalog")));
    sbCatalogDelete->setToolTip(FormText(Strings, 57, QStringLiteral("Delete the grid from the catalog")));
    for (QToolButton* calc : {CalcButtonX, CalcButtonY})
        calc->setToolTip(FormText(Strings, 58, QStringLiteral("Open the calculator for the gap")));
    sbGridColor->setToolTip(FormText(Strings, 59, QStringLiteral("Choose the grid colour")));
    sbSectionColor->setToolTip(FormText(Strings, 60, QStringLiteral("Choose the section colour")));
    seDPI->setToolTip(Label9->toolTip());
    Label4->setText(FormText(Strings, 2, Label4->text()));
    Label5->setText(FormText(Strings, 3, Label5->text()));
    Label6->setText(FormText(Strings, 4, Label6->text()));
    Label3->setText(FormText(Strings, 5, Label3->text()));
    Label7->setText(FormText(Strings, 6, Label7->text()));
    lbMaxUndoNo->setText(FormText(Strings, 6, lbMaxUndoNo->text()));
    Label8->setText(FormText(Strings, 7, Label8->text()));
    lbMaxLimit->setText(FormText(Strings, 7, lbMaxLimit->text()));
    PageControl1->setTabText(PageControl1->indexOf(SizeType), FormText(Strings, 10, QStringLiteral("SizeType")));
    RadioGroup2->setTitle(FormText(Strings, 11, RadioGroup2->title()));
    PageControl1->setTabText(PageControl1->indexOf(tabshtVectorMode), FormText(Strings, 18, QStringLiteral("Vector")));
    rdogrpVectorMode->setTitle(FormText(Strings, 19, rdogrpVectorMode->title()));
    rdogrpVectorMode->SetItemText(0, FormText(Strings, 20, rdogrpVectorMode->ItemText(0)));
    rdogrpVectorMode->SetItemText(1, FormText(Strings, 21, rdogrpVectorMode->ItemText(1)));
    rzbitbtnCombiEdit->setText(FormText(Strings, 22, rzbitbtnCombiEdit->text()));
    // The remainder drops a mark if there is one, so the caption is looked up by the plain id.
    for (TMenuButton& item : MainMenuGroup)
        item.Caption = MenuCaption(item.ImageIndex % kMarked);
    Label1->setText(FormText(common, 4, Label1->text()));
    Label2->setText(FormText(common, 5, Label2->text()));
    btnOK->setText(FormText(common, 7, btnOK->text()));
    btnCancel->setText(FormText(common, 8, btnCancel->text()));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet2), FormText(common, 30, QStringLiteral("Option")));
    rzgbUndo->setTitle(FormText(common, 30, rzgbUndo->title()));
    rzgbWorkAreaUndo->setTitle(FormText(common, 49, rzgbWorkAreaUndo->title()));
    rgUnit->setTitle(FormText(common, 58, rgUnit->title()));
    PageControl1->setTabText(PageControl1->indexOf(TabSheet3), FormText(common, 89, QStringLiteral("Auto Save")));
    CheckBox1->setText(FormText(common, 89, CheckBox1->text()));
    Label10->setText(FormText(common, 90, Label10->text()));
}

QString TEnvironmentForm::MenuCaption(int id) const {
    // An id outside the list gives an empty caption and keeps kMenuNames from being read past its
    // end.
    if (id < 0 || id >= 32)
        return QString();
    return FormText(Strings, 23 + id, QLatin1String(kMenuNames[id]));
}

void TEnvironmentForm::ShowColors() {
    // The swatches do not follow gridColor_ and sectionColor_ by themselves, so this has to be
    // called after either member changes, as FormCreate and ChooseInto do.
    for (auto [shape, value] : {std::pair{shGridColor, gridColor_}, std::pair{shSectionColor, sectionColor_}}) {
        QPalette palette = shape->palette();
        palette.setColor(QPalette::Window, ColorOf(value));
        shape->setPalette(palette);
    }
}

void TEnvironmentForm::FormCreate() {
    LOG_SCOPE("");
    seDPI->setValue(status::Read(status::CanvasDPI));
    // Sets the unit without running rgUnitClick. The stored gaps are already in this unit, and a
    // conversion would change them.
    rgUnit->SetItemIndex(status::Read(status::GridUnit));
    rceGapX->setText(status::Read(status::GridGapX));
    rceGapY->setText(status::Read(status::GridGapY));
    lbGrid->clear();
    lbGrid->addItems(status::ReadGridCatalog());
    gridColor_ = status::Read(status::GridColor);
    seSectionNumber->setValue(status::Read(status::GridLinesPerSection));
    sectionColor_ = status::Read(status::GridSectionColor);
    spWorkAreaMaxUndo->setValue(status::Read(status::WindowMaxUndo));
    spMaxUndo->setValue(status::Read(status::UndoMaxCount));
    RadioGroup1->SetItemIndex(status::Read(status::MainImageUnit));
    CheckBox1->setChecked(status::Read(status::AutoSaveCheck));
    spMinute->setValue(status::Read(status::AutoSaveMin));
    rzchkbxAutoSaveJpg->setChecked(status::Read(status::AutoSaveJpg));
    loadedSizeType_ = status::Read(status::MainImageSize);
    // Turns the stored size into an item. Stored 3 stays item 3, 6 becomes 5 and 8 becomes 7. The
    // user-defined 5 becomes 4 and so shows as A0; loadedSizeType_ remembers the difference for
    // btnOKClick.
    loadedSizeItem_ = loadedSizeType_ < 5 ? loadedSizeType_ : loadedSizeType_ - 1;
    RadioGroup2->SetItemIndex(loadedSizeItem_);
    SizeTypeName_ = status::Read(status::CommonPaperSize);
    rdogrpVectorMode->SetItemIndex(status::Read(status::VectorMode));
    rzchkbxAntiAlias->setChecked(status::Read(status::VectorAntiAlias));
    rzckPenAndFullView->setChecked(status::Read(status::PenAndFullView));

    // GapUnit_ is the unit the two gap texts are in, which can differ from the radio buttons later
    // on. A unit outside 0 to 2 counts as 0.
    const int unit = rgUnit->ItemIndex();
    GapUnit_ = std::uint8_t(unit >= 0 && unit <= 2 ? unit : 0);
    // Comes after both colours are read. View then draws once more, since the redraws set off by
    // the gap texts ran with colours that were not loaded yet.
    ShowColors();
    View();
    PageControl1->setCurrentIndex(0);
}

void TEnvironmentForm::btnOKClick() {
    LOG_SCOPE("");
    // Every value rewrites the file; one that did not land is told once, at the end.
    bool written = true;
    // Write stands before `&& written` so that it runs even after an earlier failure. The other
    // way round, the first failed write would skip the rest.
    const auto put = [&written](const auto& key, const auto& value) { written = status::Write(key, value) && written; };
    put(status::CanvasDPI, seDPI->value());
    put(status::GridUnit, rgUnit->ItemIndex());
    put(status::GridGapX, rceGapX->text());
    put(status::GridGapY, rceGapY->text());
    QStringList catalog;
    for (int i = 0; i < lbGrid->count(); ++i)
        catalog << lbGrid->item(i)->text();
    written = status::WriteGridCatalog(catalog) && written;
    put(status::GridColor, gridColor_);
    put(status::GridLinesPerSection, seSectionNumber->value());
    put(status::GridSectionColor, sectionColor_);
    put(status::WindowMaxUndo, spWorkAreaMaxUndo->value());
    put(status::MainImageUnit, RadioGroup1->ItemIndex());

    // Picking Legal, item 6, stores 7 and the name cstLegal. A loaded 5 left alone stays 5 and
    // keeps its name. With nothing chosen the loaded value goes back: a loaded 12 gives item 11,
    // which has no button, so ItemIndex is -1 and 12 is written again.
    const int sizeItem = RadioGroup2->ItemIndex();
    // A user-defined size has no item of its own: keep it when the user left the choice alone.
    const bool keepUserDefined = loadedSizeType_ == 5 && sizeItem == loadedSizeItem_;
    if (keepUserDefined)
        put(status::MainImageSize, 5);
    else if (sizeItem >= 0)
        put(status::MainImageSize, sizeItem < 5 ? sizeItem : sizeItem + 1);
    else
        put(status::MainImageSize, loadedSizeType_);
    if (!keepUserDefined && sizeItem >= 0 && sizeItem < 8)
        SizeTypeName_ = QLatin1String(kSizeTypeNames[sizeItem]);

    put(status::UndoMaxCount, spMaxUndo->value());
    const int unitItem = RadioGroup1->ItemIndex();
    // With no unit chosen, UnitName keeps what it held before and that is written.
    if (unitItem >= 0 && unitItem < 3)
        UnitName = QLatin1String(kUnitNames[unitItem]);
    put(status::CommonPaperSize, SizeTypeName_);
    put(status::CommonUnits, UnitName);
    put(status::AutoSaveCheck, CheckBox1->isChecked());
    put(status::AutoSaveMin, spMinute->value());
    put(status::AutoSaveJpg, rzchkbxAutoSaveJpg->isChecked());
    put(status::VectorMode, rdogrpVectorMode->ItemIndex());
    put(status::VectorAntiAlias, rzchkbxAntiAlias->isChecked());
    // One message for the whole save, however many values failed, naming the settings file.
    if (!written) {
        const QString path = status::FileName();
        ShowErrorMessage(ERR_FILE_WRITE, platform::mbOKOnly, &path);
    }
}

void TEnvironmentForm::rgUnitClick() {
    LOG_SCOPE("");
    // Runs after the radio buttons have changed, so the old unit is known from GapUnit_ alone. The
    // resolution is passed along because a conversion to or from dots depends on it.
    const int unit = rgUnit->ItemIndex();
    const std::uint8_t newUnit = std::uint8_t(unit >= 0 && unit <= 2 ? unit : 0);
    // Gaps that are not numbers stay as typed, in the old unit.
    if (ConvertGridGapBoxes(rceGapX, rceGapY, GapUnit_, newUnit, seDPI->value()))
        GapUnit_ = newUnit;
}

void TEnvironmentForm::View() {
    // View is connected to controls that are made before Image, so the pointer is tested first.
    if (!Image)
        return;
    QPixmap pixmap(Image->size());
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // Draws from the values being edited, not the stored ones, so the user sees the effect before
    // OK.
    PaintGridPreview(painter, pixmap.size(), ColorOf(gridColor_), ColorOf(sectionColor_), seSectionNumber->value());
    // Painting must be finished before the pixmap is handed to the label.
    painter.end();
    Image->setPixmap(pixmap);
}

void TEnvironmentForm::sbCatalogAddClick() {
    LOG_SCOPE("");
    // Passes GapUnit_ and not the radio button's index, because gaps that could not be converted
    // are still in the old unit.
    AddGridCatalogEntry(lbGrid, rceGapX, rceGapY, GapUnit_);
}

void TEnvironmentForm::sbCatalogDeleteClick() { DeleteSelectedGridCatalogEntry(lbGrid); }

void TEnvironmentForm::lbGridDblClick() {
    LOG_SCOPE("");
    QListWidgetItem* item = lbGrid->currentItem();
    if (!item)
        return;
    const TGridCatalog entry = ParseGridCatalog(item->text());
    // SetItemIndex emits no Click, so rgUnitClick is called by hand to move GapUnit_ to the
    // entry's unit. The entry's gaps go in last: set earlier, they would be taken for values in
    // the old unit and converted. The gaps from before are converted and then overwritten.
    rgUnit->SetItemIndex(entry.Unit);
    rgUnitClick();
    rceGapX->setText(GridGapText(entry.GapX));
    rceGapY->setText(GridGapText(entry.GapY));
}

void TEnvironmentForm::ChooseInto(int& value) {
    if (!ChooseColor)
        return;
    // The reference is to gridColor_ or sectionColor_, so one method serves both buttons. On
    // cancel the optional is empty and neither the member nor the drawing changes.
    if (const std::optional<QColor> c = ChooseColor(ColorOf(value))) {
        value = ValueOf(*c);
        ShowColors();
        View();
    }
}

void TEnvironmentForm::sbGridColorClick() { ChooseInto(gridColor_); }
void TEnvironmentForm::sbSectionColorClick() { ChooseInto(sectionColor_); }

void TEnvironmentForm::seSectionNumberChange() {
    // The text is empty for a moment when the user clears the box to type a new number. The
    // preview keeps its last state until there is a number again.
    if (!seSectionNumber->text().isEmpty())
        View();
}

std::function<void(QLineEdit*, QWidget*)>& TEnvironmentForm::Calculator() {
    // One function for all forms of the class, made on the first call and empty until someone
    // assigns to the returned reference. While it is set, CalcButtonClick uses it in place of
    // TCalcForm.
    static std::function<void(QLineEdit*, QWidget*)> calculator;
    return calculator;
}

void TEnvironmentForm::CalcButtonClick(QLineEdit* target) {
    LOG_SCOPE("");
    if (Calculator()) {
        Calculator()(target, this);
        return;
    }
    // The calculator is given its target before exec, which blocks until it is closed, so the
    // local object outlives its use.
    TCalcForm calculator(this);
    calculator.Execute(target);
    calculator.exec();
}

void TEnvironmentForm::EditorSelectAll(QWidget* control) { FocusAndSelectAll(control); }


// ---- Menu page ------------------------------------------------------------

std::optional<std::vector<int>> TEnvironmentForm::ParseMenuOrder(const QString& text) {
    std::vector<int> ids;
    // Empty text is a valid order with no ids, unlike a malformed one, which gives no list at all.
    if (text.isEmpty())
        return ids;
    for (const QString& token : text.split(u' ')) {
        bool ok = false;
        const int id = token.toInt(&ok);
        // "3 1" gives 3 and 1 in that order. "3 3" fails as a duplicate, "32" is out of range, and
        // "3  1" with two spaces fails because split keeps the empty piece between them. One bad
        // piece rejects the whole text.
        if (!ok || token.isEmpty() || id < 0 || id >= 32 || std::find(ids.begin(), ids.end(), id) != ids.end())
            return std::nullopt;
        ids.push_back(id);
    }
    return ids;
}

// RadioGroup1 counts in the stored numbering, so the unit is converted before it is shown. This
// changes the display; the setting is written on OK.
void TEnvironmentForm::ShowImageUnit(int unit) { RadioGroup1->SetItemIndex(status::StoredOfImageUnit(unit)); }

void TEnvironmentForm::LoadMenuSelect() {
    LOG_SCOPE("");
    (void)status::Read(status::MenuSelectNumber);
    // An order that is not a list of distinct ids falls back to the default order.
    std::optional<std::vector<int>> order = ParseMenuOrder(status::Read(status::MenuSelectOrder));
    // An empty stored order does not come here: it parses, and all items then land in bgMainMenu.
    // DefaultMenuOrder_ must itself parse, since the result is used below without another test.
    if (!order)
        order = ParseMenuOrder(DefaultMenuOrder_);
    const std::vector<int>& ids = *order;

    std::vector<TMenuButton> chosen;
    for (int id : ids)
        chosen.push_back({id, MenuCaption(id)});
    MainMenuGroup = std::move(chosen);
    bgMainMenu.clear();
    // The ids the order leaves out, in id order. Together the two lists hold each id once: the
    // order "3 1" puts 3 and 1 in MainMenuGroup and the other thirty here.
    for (int id = 0; id < 32; ++id)
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            bgMainMenu.push_back({id, MenuCaption(id)});
}

void TEnvironmentForm::MainMenuGroupItemClick(int id) {
    for (std::size_t i = 0; i < MainMenuGroup.size(); ++i) {
        const int image = MainMenuGroup[i].ImageIndex;
        // Finds the button by its id, marked or not, and turns the id into a position. The loop
        // ends at once, because the click changes the list it runs over.
        if (image == id || image == id + kMarked) {
            MainMenuGroupButtonClicked(int(i));
            return;
        }
    }
}

void TEnvironmentForm::MainMenuGroupButtonClicked(int position) {
    // An unmarked button becomes marked and moves straight away to the end of bgMainMenu, along
    // with others already marked. A position outside the list does nothing.
    if (ToggleMark(MainMenuGroup, position))
        MainMenuDeleteClick();
}

// The marked buttons of `from` go, unmarked, to the end of `to`.
void TEnvironmentForm::MoveMarkedMenus(std::vector<TMenuButton>& from, std::vector<TMenuButton>& to) {
    // The ids are gathered first, so the marked buttons keep their order. From 37, 4, 33 the list
    // gets 5 and 1, these go to the end of `to`, and 4 stays behind. The shared MenuIdList is
    // empty again afterwards.
    MenuIdList.clear();
    for (const TMenuButton& item : from)
        if (item.ImageIndex >= kMarked)
            MenuIdList << item.ImageIndex - kMarked;
    for (int id : MenuIdList)
        to.push_back({id, MenuCaption(id)});
    std::erase_if(from, [](const TMenuButton& item) { return item.ImageIndex >= kMarked; });
    MenuIdList.clear();
}

void TEnvironmentForm::MainMenuDeleteClick() {
    MoveMarkedMenus(MainMenuGroup, bgMainMenu);
}

void TEnvironmentForm::bgMainMenuButtonClicked(int position) {
    // The counterpart of MainMenuGroupButtonClicked: the button goes back to the end of
    // MainMenuGroup, not to the place it once had.
    if (ToggleMark(bgMainMenu, position))
        MainMenuInsetClick();
}

void TEnvironmentForm::MainMenuInsetClick() {
    MoveMarkedMenus(bgMainMenu, MainMenuGroup);
}

QColor TEnvironmentForm::bgMainMenuBeforeDrawButton(int position) const {
    // A position outside the list counts as unmarked and gets the ordinary button colour.
    const bool marked = position >= 0 && std::size_t(position) < bgMainMenu.size()
                        && bgMainMenu[std::size_t(position)].ImageIndex >= kMarked;
    return palette().color(marked ? QPalette::Dark : QPalette::Button);
}

void TEnvironmentForm::rzbitbtnGoBackDefaultClick() {
    MainMenuGroup.clear();
    // bgMainMenu stays empty, because the default order names all 32 ids. The stored order is not
    // touched here.
    bgMainMenu.clear();
    if (const auto ids = ParseMenuOrder(DefaultMenuOrder_))
        for (int id : *ids)
            MainMenuGroup.push_back({id, MenuCaption(id)});
}
