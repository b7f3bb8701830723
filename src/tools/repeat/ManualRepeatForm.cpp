/*
 * Builds the manual repeat's tool window and keeps its state: the unit taken from the selection,
 * the chosen function, the two drops and the match counter. InitForm takes the unit,
 * InitMan_RepForm restores the stored state, and ExitForm writes it back and switches the preview
 * off. Buttons, menu, keys and hot keys end in FunctionClick or FunctionMatchClick, which choose
 * the page and rebuild the preview. A drop stands both in a spin box and in HorDrop or VerDrop,
 * which spEditChange keeps in line, while updating_ silences the handlers when code sets the
 * controls.
 */
#include "tools/repeat/core/RepeatSettings.h"
#include "tools/repeat/ManualRepeatForm.h"
#include "foundation/KeyFocus.h"

#include "colour/core/Palette.h"
#include "foundation/FormText.h"
#include "foundation/ToolWindow.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/repeat/AutoRepeatForm.h"
#include "tools/repeat/RepeatCell.h"
#include "tools/repeat/core/RepeatLayout.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QBoxLayout>
#include <QFrame>
#include <QGridLayout>
#include <QStackedWidget>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include <algorithm>
#include <initializer_list>
#include <memory>

// Set by the constructor and cleared by the destructor; it does not own the form.
TManualRepeatForm* ManualRepeatForm = nullptr;

namespace mrform {

// Virtual key codes of Return and of the digits 1 to 6; a digit's distance from vkKey1 is the
// function's number, so 0x34 gives 3, the fourth button.
constexpr int vkReturn = 0x0D, vkKey1 = 0x31, vkKey6 = 0x36;
// The order counts: ComboBoxWH_Change hands an item's index, not its text, to RepeatDropOfItem.
// IsCustomDropText compares with the same list, so an item added to the box alone would be taken
// for typed text.
const char* const kDropItems[] = {"1/8", "1/4", "1/2", "3/4", "7/8"};
// The hot-key commands of the six functions, in the order of their keys 1 to 6.
const char* const kFunctionCommands[] = {"Normal", "VertDiv", "HorzDiv", "NormalFitIn", "VertFitIn", "HorzFitIn"};
QPushButton* MakeFunctionButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    return b;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QSpinBox* MakeSpinEdit(QWidget* parent, const char* name, int min, int max) {
    auto* e = new QSpinBox(parent);
    e->setObjectName(QLatin1String(name));
    e->setRange(min, max);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QWidget* MakePanel(QWidget* parent, const char* name) {
    auto* p = new QWidget(parent);
    p->setObjectName(QLatin1String(name));
    return p;
}

// The arrow between a match panel's cells, pointing to the hovered one.
QLabel* MakeArrow(QWidget* parent, const char* name, bool right) {
    // Only the right arrow starts visible, as the forward cell is the default direction;
    // SelectFocus swaps the two on hover.
    QLabel* a = MakeLabel(parent, name, QString::fromUtf8(right ? "\u25B6" : "\u25C0"));
    a->setAlignment(Qt::AlignCenter);
    a->setVisible(right);
    return a;
}

// A match panel's row: the back cell, the arrows, the forward cells, the counter.
QHBoxLayout* CellRow(std::initializer_list<QWidget*> controls) {
    // The row is made without a parent and belongs to the layout the caller adds it to.
    auto* row = new QHBoxLayout;
    for (QWidget* c : controls)
        row->addWidget(c);
    row->addStretch();
    return row;
}

} // namespace mrform

// Builds the controls and wires them, but takes no unit and touches no design: that waits for
// InitForm. The order inside matters, since texts are needed by the first title, controls by their
// layouts, and the buttons by the tooltips at the end.
TManualRepeatForm::TManualRepeatForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ManualRepeatForm"));
    ManualRepeatForm = this;
    // The three sections are loaded before the first call of Text, Common or Menu, which look
    // their words up in them.
    LoadLayerSection(texts_, "Repeat");
    LoadLayerSection(common_, "Common");
    LoadLayerSection(menu_, "MainMenu");
    setWindowTitle(Menu(45, "Manual Repeat"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // The six functions, the plain ones left and the matches right.
    auto* functions = mrform::MakePanel(this, "RzPanel1");
    auto* grid = new QGridLayout(functions);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(3);
    rzbtNormal = mrform::MakeFunctionButton(functions, "rzbtNormal", Common(43, "NORMAL"));
    rzbtHDVer = mrform::MakeFunctionButton(functions, "rzbtHDVer", Common(73, "HALF DROP VER"));
    rzbtHDHor = mrform::MakeFunctionButton(functions, "rzbtHDHor", Common(74, "HALF DROP HOR"));
    rzbtMatchNormal = mrform::MakeFunctionButton(functions, "rzbtMatchNormal", Text(0, "MATCH NORMAL"));
    rzbtMatchVer = mrform::MakeFunctionButton(functions, "rzbtMatchVer", Text(2, "MATCH VER"));
    rzbtMatchHor = mrform::MakeFunctionButton(functions, "rzbtMatchHor", Text(4, "MATCH HOR"));
    int row = 0;
    for (QPushButton* b : {rzbtNormal, rzbtHDVer, rzbtHDHor})
        grid->addWidget(b, row++, 0);
    row = 0;
    for (QPushButton* b : {rzbtMatchNormal, rzbtMatchVer, rzbtMatchHor})
        grid->addWidget(b, row++, 1);
    auto* group = new QButtonGroup(this);
    // Checking one button releases the others. The handlers hang on clicked, which setChecked does
    // not emit, so code that changes the function must both check the button and call
    // ClickFunction.
    group->setExclusive(true);
    for (QPushButton* b : {rzbtNormal, rzbtHDVer, rzbtHDHor})
        connect(b, &QPushButton::clicked, this, [this, b] { FunctionClick(b); });
    for (QPushButton* b : {rzbtMatchNormal, rzbtMatchVer, rzbtMatchHor})
        connect(b, &QPushButton::clicked, this, [this, b] { FunctionMatchClick(b); });
    for (QPushButton* b : {rzbtNormal, rzbtHDVer, rzbtHDHor, rzbtMatchNormal, rzbtMatchVer, rzbtMatchHor})
        group->addButton(b);
    rzbtNormal->setChecked(true);
    auto* separator = new QFrame(functions);
    separator->setObjectName(QStringLiteral("RzSeparator1"));
    separator->setFrameShape(QFrame::HLine);
    // Row 3 lies under the three rows of buttons, and the line spans both columns.
    grid->addWidget(separator, 3, 0, 1, 2);
    root->addWidget(functions);

    // One page a kind of function.
    auto* pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("ManualPanel"));
    // ShowPanel casts this pointer back to QStackedWidget, so the object kept here must stay one.
    ManualPanel = pages;
    root->addWidget(pages);

    // The unit preview, the Size mode and the drop of the half-drops.
    PreViewPanel = mrform::MakePanel(ManualPanel, "PreViewPanel");
    auto* preview = new QHBoxLayout(PreViewPanel);
    preview->setContentsMargins(3, 3, 3, 3);
    auto* bevel = new QFrame(PreViewPanel);
    bevel->setObjectName(QStringLiteral("Bevel2"));
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* inBevel = new QVBoxLayout(bevel);
    inBevel->setContentsMargins(2, 2, 2, 2);
    Image1 = mrform::MakeLabel(bevel, "Image1", QString());
    Image1->setScaledContents(true);
    // The unit's picture, scaled into the preview's room.
    Image1->setMinimumSize(78, 71);
    Image1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    inBevel->addWidget(Image1);
    preview->addWidget(bevel, 0, Qt::AlignTop);
    auto* settings = new QVBoxLayout;
    RzCbIsSize = new QCheckBox(Text(7, "Size"), PreViewPanel);
    RzCbIsSize->setObjectName(QStringLiteral("RzCbIsSize"));
    // clicked is not emitted by setChecked, which is why InitMan_RepForm calls the handler itself
    // after clearing the box.
    connect(RzCbIsSize, &QCheckBox::clicked, this, [this] { RzCbIsSizeClick(); });
    LabelSize = mrform::MakeLabel(PreViewPanel, "LabelSize", Text(5, "Repeat"));
    LabelSize->setVisible(false);
    settings->addWidget(RzCbIsSize);
    settings->addWidget(LabelSize);
    // The count of units across and down that Size stretches the target by.
    auto* size = new QHBoxLayout;
    QLabel* sizeLabel = mrform::MakeLabel(PreViewPanel, "Label1", Text(6, "Size :"));
    spEditX = mrform::MakeSpinEdit(PreViewPanel, "spEditX", 1, 9999);
    LabelCross = mrform::MakeLabel(PreViewPanel, "LabelCross", QStringLiteral("X"));
    LabelCross->setAlignment(Qt::AlignCenter);
    spEditY = mrform::MakeSpinEdit(PreViewPanel, "spEditY", 1, 9999);
    for (QWidget* c : {static_cast<QWidget*>(sizeLabel), static_cast<QWidget*>(spEditX),
                       static_cast<QWidget*>(LabelCross), static_cast<QWidget*>(spEditY)})
        size->addWidget(c);
    size->addStretch();
    settings->addLayout(size);
    // The counts stay disabled until Size is checked; RzCbIsSizeClick enables the same three
    // controls.
    for (QWidget* c : {static_cast<QWidget*>(spEditX), static_cast<QWidget*>(spEditY),
                       static_cast<QWidget*>(LabelCross)})
        c->setEnabled(false);
    LabelMax = mrform::MakeLabel(PreViewPanel, "LabelMax", Common(39, "Max"));
    settings->addWidget(LabelMax);
    ComboBoxWH = new QComboBox(PreViewPanel);
    ComboBoxWH->setObjectName(QStringLiteral("ComboBoxWH"));
    ComboBoxWH->setEditable(true);
    // A typed "7" is a drop of 7 pixels, never completed to the item "7/8".
    ComboBoxWH->setCompleter(nullptr);
    for (const char* item : mrform::kDropItems) ComboBoxWH->addItem(QLatin1String(item));
    ComboBoxWH->setCurrentIndex(-1);
    LabelMax->setBuddy(ComboBoxWH);
    settings->addWidget(ComboBoxWH, 0, Qt::AlignLeft);
    settings->addStretch();
    preview->addLayout(settings, 1);
    // activated reports a choice made by the user, and textEdited below a text typed by the user.
    // Neither is emitted when code sets the text, so writing a corrected drop into the box does
    // not start a second round.
    connect(ComboBoxWH, &QComboBox::activated, this, [this](int) { ComboBoxWH_Change(); });
    ComboBoxWH->lineEdit()->installEventFilter(this);
    connect(ComboBoxWH->lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!updating_) ComboBoxWH_Change();
    });

    // Match Normal: back cell, forward cell, counter.
    NormalPanel = mrform::MakePanel(ManualPanel, "NormalPanel");
    RepeatCell1 = new TRepeatCell(NormalPanel, "RepeatCell1", {QStringLiteral("AB"), QStringLiteral("CD")});
    StdArrowL = mrform::MakeArrow(NormalPanel, "StdArrowL", false);
    StdArrowR = mrform::MakeArrow(NormalPanel, "StdArrowR", true);
    // The cells picture the quarters before and after a step: AB over CD becomes DC over BA, so A
    // goes from the top left to the bottom right and D takes its place.
    RepeatCell2 = new TRepeatCell(NormalPanel, "RepeatCell2", {QStringLiteral("DC"), QStringLiteral("BA")});
    stNormal = mrform::MakeLabel(NormalPanel, "stNormal", QStringLiteral("0"));
    auto* normal = new QVBoxLayout(NormalPanel);
    normal->addLayout(mrform::CellRow({RepeatCell1, StdArrowL, StdArrowR, RepeatCell2, stNormal}));
    normal->addStretch();

    // Match Ver: the right column stands the drop below the left one.
    VerPanel = mrform::MakePanel(ManualPanel, "VerPanel");
    RepeatCell5 = new TRepeatCell(VerPanel, "RepeatCell5", {QStringLiteral("AB"), QStringLiteral("CD")});
    VerArrowL = mrform::MakeArrow(VerPanel, "VerArrowL", false);
    VerArrowR = mrform::MakeArrow(VerPanel, "VerArrowR", true);
    // The forward cell as the drop lies: below or above the half.
    Panel3 = mrform::MakePanel(VerPanel, "Panel3");
    RepeatCell6 = new TRepeatCell(Panel3, "RepeatCell6", {QStringLiteral("DC"), QStringLiteral("BAB")});
    Panel4 = mrform::MakePanel(VerPanel, "Panel4");
    RepeatCell8 = new TRepeatCell(Panel4, "RepeatCell8", {QStringLiteral("DC"), QStringLiteral("ABA")});
    // The holders get their layouts first, because layout() is dereferenced just below to put the
    // cells in.
    for (QWidget* holder : {Panel3, Panel4})
        (new QHBoxLayout(holder))->setContentsMargins(0, 0, 0, 0);
    Panel3->layout()->addWidget(RepeatCell6);
    Panel4->layout()->addWidget(RepeatCell8);
    stVertical = mrform::MakeLabel(VerPanel, "stVertical", QStringLiteral("0"));
    LabelH = mrform::MakeLabel(VerPanel, "LabelH", Common(41, "Height"));
    // The upper limit of 100 only lasts until InitMan_RepForm sets it from the unit's height.
    spEditH = mrform::MakeSpinEdit(VerPanel, "spEditH", 0, 100);
    LabelH->setBuddy(spEditH);
    auto* ver = new QVBoxLayout(VerPanel);
    ver->addLayout(mrform::CellRow({RepeatCell5, VerArrowL, VerArrowR, Panel3, Panel4, stVertical}));
    ver->addLayout(mrform::CellRow({LabelH, spEditH}));
    ver->addStretch();

    // Match Hor: the bottom band stands the drop right of the top one.
    HorPanel = mrform::MakePanel(ManualPanel, "HorPanel");
    RepeatCell3 = new TRepeatCell(HorPanel, "RepeatCell3", {QStringLiteral("AB"), QStringLiteral("CD")});
    HozArrowL = mrform::MakeArrow(HorPanel, "HozArrowL", false);
    HozArrowR = mrform::MakeArrow(HorPanel, "HozArrowR", true);
    Panel1 = mrform::MakePanel(HorPanel, "Panel1");
    RepeatCell4 = new TRepeatCell(Panel1, "RepeatCell4", {QStringLiteral("DC"), QStringLiteral("BA"), QStringLiteral("C")});
    Panel2 = mrform::MakePanel(HorPanel, "Panel2");
    RepeatCell7 = new TRepeatCell(Panel2, "RepeatCell7", {QStringLiteral("DA"), QStringLiteral("BC"), QStringLiteral("A")});
    for (QWidget* holder : {Panel1, Panel2})
        (new QHBoxLayout(holder))->setContentsMargins(0, 0, 0, 0);
    Panel1->layout()->addWidget(RepeatCell4);
    Panel2->layout()->addWidget(RepeatCell7);
    stHorizontal = mrform::MakeLabel(HorPanel, "stHorizontal", QStringLiteral("0"));
    LabelW = mrform::MakeLabel(HorPanel, "LabelW", Common(42, "Width"));
    spEditW = mrform::MakeSpinEdit(HorPanel, "spEditW", 0, 100);
    LabelW->setBuddy(spEditW);
    auto* hor = new QVBoxLayout(HorPanel);
    hor->addLayout(mrform::CellRow({RepeatCell3, HozArrowL, HozArrowR, Panel1, Panel2, stHorizontal}));
    hor->addLayout(mrform::CellRow({LabelW, spEditW}));
    hor->addStretch();
    for (QWidget* page : {PreViewPanel, NormalPanel, VerPanel, HorPanel})
        pages->addWidget(page);
    // Each pair of forward cells shares one place in its row, so one of the two starts hidden;
    // spEditChange picks the one that fits the drop.
    Panel4->setVisible(false);
    Panel2->setVisible(false);

    for (TRepeatCell* back : {RepeatCell1, RepeatCell3, RepeatCell5})
        back->OnClick = [this] { RecoverABCDDown(); };
    // Cells 7 and 8 are the other pictures of forward cells 4 and 6, so they need the same step:
    // whichever is visible must answer the click.
    for (TRepeatCell* forward : {RepeatCell2, RepeatCell4, RepeatCell6, RepeatCell7, RepeatCell8})
        forward->OnClick = [this] { RepeatABCDDown(); };
    // The cell is captured by value, as the loop variable is gone by the time the mouse hovers.
    for (TRepeatCell* cell : {RepeatCell1, RepeatCell2, RepeatCell3, RepeatCell4, RepeatCell5, RepeatCell6,
                              RepeatCell7, RepeatCell8})
        cell->OnHover = [this, cell] { SelectFocus(cell); };
    // valueChanged is also emitted when code sets a new value, so setValue elsewhere in the class
    // runs spEditChange unless updating_ is set.
    for (QSpinBox* drop : {spEditH, spEditW})
        connect(drop, &QSpinBox::valueChanged, this, [this, drop] { spEditChange(drop); });
    ShowPanel(PreViewPanel);

    rptPopupMenu = new QMenu(this);
    rptPopupMenu->setObjectName(QStringLiteral("rptPopupMenu"));
    // The entries stand in the order of the functions, and their tags count from 1: the fourth has
    // tag 4, which Nomal1Click turns into function 3, the normal match. Moving an entry would make
    // it start another function.
    const std::pair<const char*, QString> items[] = {
        {"Nomal1", Common(43, "Nomal")},           {"HaltdropVer1", Common(73, "Halt drop Ver.")},
        {"HalfdropHor1", Common(74, "Half drop Hor.")}, {"MatchNomal1", Menu(46, "Match Nomal")},
        {"HalfDropVer1", Menu(47, "Half Drop Ver.")},    {"HalfDropHor2", Menu(48, "Half Drop Hor.")}};
    int tag = 1;
    for (const auto& [name, text] : items) {
        QAction* a = rptPopupMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, tag] { Nomal1Click(tag); });
        ++tag;
    }
    MakeMenuHintByShortcut();
    MatchCount = 0;
}

TManualRepeatForm::~TManualRepeatForm() {
    // The pointer is cleared only if it still names this form; a form built later has put itself
    // there and must stay reachable.
    if (ManualRepeatForm == this) ManualRepeatForm = nullptr;
}

QString TManualRepeatForm::Text(int index, const char* fallback) const { return SectionText(texts_, index, fallback); }
QString TManualRepeatForm::Common(int index, const char* fallback) const {
    return SectionText(common_, index, fallback);
}
QString TManualRepeatForm::Menu(int index, const char* fallback) const { return SectionText(menu_, index, fallback); }

TMainImageForm* TManualRepeatForm::Window() const {
    return ActiveDesignWindow();
}

// Gives null outside 0 to 5. The order of the buttons is shared with kFunctionCommands, the menu
// tags and the keys 1 to 6, so all of these must change together.
QPushButton* TManualRepeatForm::FunctionButton(int function) const {
    QPushButton* const buttons[] = {rzbtNormal, rzbtHDVer, rzbtHDHor, rzbtMatchNormal, rzbtMatchVer, rzbtMatchHor};
    return function >= 0 && function < 6 ? buttons[function] : nullptr;
}

// Runs a function as a click on its button would, without checking the button. The handlers go by
// the button passed, not by which one is checked, so callers may check it before or after.
void TManualRepeatForm::ClickFunction(QPushButton* button) {
    if (button == rzbtNormal || button == rzbtHDVer || button == rzbtHDHor)
        FunctionClick(button);
    else
        FunctionMatchClick(button);
}

// Only the three matches have an explanation; a plain function returns an empty text before the
// closing line about the cells is added.
QString TManualRepeatForm::FunctionWords(int function) const {
    QString words;
    if (function == 3)
        words = Text(13, "Swaps the unit's quarters crosswise so its outer edges meet in its middle to be matched.");
    else if (function == 4)
        words = Text(14, "Swaps the quarters so the outer edges meet in the middle, the right half the Height lower.");
    else if (function == 5)
        words = Text(15, "Swaps the quarters so the outer edges meet in the middle, the lower half the Width to the right.");
    else
        return words;
    return words + u'\n' + Text(16, "Each click on the right cell is one step, on the left cell one step back.");
}

void TManualRepeatForm::MakeMenuHintByShortcut() {
    for (int f = 0; f < 6; ++f) {
        const QString command = TexActionManager ? TexActionManager->GetShortCutHint(
                                                       QStringLiteral("ManualRepeat"), QLatin1String(mrform::kFunctionCommands[f]))
                                                 : QString();
        const QString words = FunctionWords(f);
        // The command's name on the first line, what it does below.
        FunctionButton(f)->setToolTip(command.isEmpty() || words.isEmpty() ? command + words : command + u'\n' + words);
    }
}

// ---- life cycle ------------------------------------------------------------------------

void TManualRepeatForm::InitForm(bool) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) {
        PostExitMessage();
        return;
    }
    const platform::TRegionRect b = w->WorkArea->Bounds;
    // The unit is the selection: without one there is nothing to repeat.
    if (!w->WorkArea->HasSelection() || b.right <= b.left || b.bottom <= b.top) {
        // While a repeat is shown, a missing selection is passed over in silence: no message, no
        // exit, and the former unit is kept.
        if (!w->RepeatShown()) {
            platform::MessageDlg(FormText(MessageTable(), 43, QStringLiteral("The selection is empty.")),
                                 platform::mtInformation, platform::mbOKOnly);
            PostExitMessage();
        }
        return;
    }
    TWaitCursor wait;
    UnitRect = TTileRect{b.left, b.top, b.right, b.bottom};
    UnitWidth = UnitRect.Width();
    UnitHeight = UnitRect.Height();
    if (w->Bitmap()->BitsPerPixel == 8 && w->Palette) w->Palette->GetRGBQuads(PaletteQuads.data(), 256);
    // With a repeat shown only the unit and the palette are renewed; the function, the target and
    // started_ stay as they were.
    if (w->RepeatShown()) return;
    ManualPanel->show();
    ManualPanel->raise();
    CurrentFunction = mrNormal;
    TargetRect = UnitRect;
    TargetWidth = UnitWidth;
    TargetHeight = UnitHeight;
    // The target area starts empty, so none of the preview shows until the first mouse move sets
    // it.
    w->iMainImage->SubRect = TTileRect{0, 0, 0, 0};
    // Set before the view is prepared, since ExitForm writes the settings and switches the preview
    // off only when it finds this set.
    started_ = true;
    InitMan_RepForm();
}

// Prepares controls and view for a new unit. The limits come first, then the stored state, then
// the drops, and the function last, because its handler reads the drops and builds the preview.
void TManualRepeatForm::InitMan_RepForm() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    ManualPanel->show();
    ManualPanel->raise();
    RzCbIsSize->setChecked(false);
    RzCbIsSizeClick();
    LabelSize->setText(Text(5, "Repeat"));
    HorDropBelowHalf = VerDropBelowHalf = 0;
    // Lowering a maximum below the box's value changes the value and emits valueChanged; the flag
    // keeps that from overwriting a drop.
    updating_ = true;
    // The largest drop is one pixel less than the unit: 64 pixels wide allow 0 to 63. The lower
    // bound of 0 keeps the range valid.
    spEditW->setMaximum(std::max(UnitWidth - 1, 0));
    spEditH->setMaximum(std::max(UnitHeight - 1, 0));
    updating_ = false;
    // Half the unit is the default drop; only a stored match of type 2 or 3 replaces it below,
    // each its own drop.
    HorDrop = UnitWidth / 2;
    VerDrop = UnitHeight / 2;
    int storedWidth = 0, storedHeight = 0;
    ReadIniFile(storedWidth, storedHeight);
    TSvLayerImage* view = w->iMainImage;
    view->InitBackGround(BACK_REPEAT);
    view->SetSubVisible(true);
    view->SetSubEnabled(true);
    // The preview covers the whole design; only the target area shows it.
    view->SubFullCanvas = true;
    QPushButton* choice = rzbtNormal;
    // ReadIniFile has cleared the flag only if the stored state fits this window and unit. A
    // stored type of 0 still falls through to the normal repeat.
    if (!ResetMatchCount) {
        // A stored drop is taken within what this unit can show.
        if (MatchType == 1) {
            choice = rzbtMatchNormal;
        } else if (MatchType == 2) {
            VerDrop = ClampRepeatDrop(storedHeight, UnitHeight);
            choice = rzbtMatchVer;
        } else if (MatchType == 3) {
            HorDrop = ClampRepeatDrop(storedWidth, UnitWidth);
            choice = rzbtMatchHor;
        }
    }
    updating_ = true;
    spEditW->setValue(HorDrop);
    spEditH->setValue(VerDrop);
    updating_ = false;
    // Called by hand because the handler was silenced above, and because setValue emits nothing
    // when the value stays the same; without these calls the forward cells could still show the
    // former unit's half.
    spEditChange(spEditW);
    spEditChange(spEditH);
    choice->setChecked(true);
    ClickFunction(choice);
    // The restored count is good for one start. With a stored count of 3, the ClickFunction above
    // shows 3 since the flag was still false; from here on, choosing a match begins at 0.
    ResetMatchCount = true;
}

// Ends what InitForm started, once: a second call, or one without a start, finds started_ false
// and does nothing. The settings are written even if the view is already gone, as far as
// WriteIniFile can.
bool TManualRepeatForm::ExitForm() {
    LOG_SCOPE("");
    if (!started_) return true;
    started_ = false;
    WriteIniFile();
    if (TMainImageForm* w = Window()) {
        TSvLayerImage* view = w->iMainImage;
        view->SetSubVisible(false);
        view->SetSubEnabled(false);
        view->SubFullCanvas = false;
        // Takes back InitBackGround with the same BACK_REPEAT value that InitMan_RepForm passed.
        view->ExitBackGround(BACK_REPEAT);
        view->Repaint();
    }
    return true;
}

// The window does not close itself: the event is refused and the tool asked to end instead.
void TManualRepeatForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    PostExitMessage();
}

// ---- Repeat.ini ------------------------------------------------------------------------

namespace mrform {
// Without a settings folder the path is empty, and both reading and writing then do nothing with
// the file.
QString RepeatIniPath() {
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Repeat.ini"));
}
} // namespace mrform

void TManualRepeatForm::ReadIniFile(int& storedWidth, int& storedHeight) {
    TMainImageForm* w = Window();
    const QString path = mrform::RepeatIniPath();
    // The outputs and the match state are reset before the first return, so each way out but the
    // last means that nothing was stored for this unit.
    storedWidth = storedHeight = 0;
    MatchType = MatchCount = 0;
    ResetMatchCount = true;
    if (!w || path.isEmpty()) return;
    const TRepeatSettings s = TRepeatSettings::Read(path);
    // The stored match state belongs to one window's one work area.
    if (s.WindowIndex != w->WindowNumber || s.UnitLeft != UnitRect.left || s.UnitTop != UnitRect.top ||
        s.UnitWidth != UnitWidth || s.UnitHeight != UnitHeight)
        return;
    MatchType = s.MatchType;
    MatchCount = s.MatchCount;
    storedWidth = s.MatchWidth;
    storedHeight = s.MatchHeight;
    ResetMatchCount = false;
}

// Stores the match state along with the window and unit it belongs to, which ReadIniFile compares
// field by field. The drops are written for a plain function too, but its type of 0 keeps them
// from being used again.
void TManualRepeatForm::WriteIniFile() {
    TMainImageForm* w = Window();
    const QString path = mrform::RepeatIniPath();
    if (!w || path.isEmpty()) return;
    TRepeatSettings s;
    s.WindowIndex = w->WindowNumber;
    s.UnitLeft = UnitRect.left;
    s.UnitTop = UnitRect.top;
    s.UnitWidth = UnitWidth;
    s.UnitHeight = UnitHeight;
    s.MatchType = MatchType;
    s.MatchWidth = HorDrop;
    s.MatchHeight = VerDrop;
    s.MatchCount = MatchCount;
    s.Write(path);
}

// ---- functions and drops ---------------------------------------------------------------

void TManualRepeatForm::FunctionClick(QPushButton* sender) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    updating_ = true;
    const bool vertical = sender == rzbtHDVer;
    if (sender == rzbtNormal) {
        CurrentFunction = mrNormal;
        ComboBoxWH->setEnabled(false);
        LabelMax->setEnabled(false);
    } else if (vertical || sender == rzbtHDHor) {
        CurrentFunction = vertical ? mrHalfDropVer : mrHalfDropHor;
        QSpinBox* drop = vertical ? spEditH : spEditW;
        ComboBoxWH->setEnabled(true);
        ComboBoxWH->setCurrentIndex(-1);
        // The drop is shown as a number of pixels, not as a fraction: for a unit 64 high with the
        // default drop the box reads 32 and the label ends in 63.
        ComboBoxWH->setEditText(QString::number(vertical ? VerDrop : HorDrop));
        LabelMax->setEnabled(true);
        LabelMax->setText(Common(39, "Max") + QStringLiteral(" : %1").arg(drop->maximum()));
    }
    updating_ = false;
    ShowPanel(PreViewPanel);
    DrawUnitPreview();
    // A match may have hidden the preview, so a plain function turns it on again.
    w->iMainImage->SetSubVisible(true);
    SetRepeatImage();
    // Type 0 tells WriteIniFile that no match is active, so the next start does not return to one.
    MatchType = 0;
}

void TManualRepeatForm::FunctionMatchClick(QPushButton* sender) {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w) return;
    // A match step changes the design itself, so the floating preview is hidden while a match is
    // chosen.
    w->iMainImage->SetSubVisible(false);
    // The flag is false only during a start with restored state, where the stored count must
    // survive; otherwise choosing a match counts from 0.
    if (ResetMatchCount) MatchCount = 0;
    if (sender == rzbtMatchNormal) {
        CurrentFunction = mrMatchNormal;
        ShowPanel(NormalPanel);
        MatchType = 1;
    } else if (sender == rzbtMatchVer) {
        CurrentFunction = mrMatchVer;
        ShowPanel(VerPanel);
        // Brings the box to the drop that a half-drop may have set; the label then names the range
        // for this unit.
        spEditH->setValue(VerDrop);
        LabelH->setText(Common(41, "Height") + QStringLiteral(" (0 - %1)").arg(spEditH->maximum()));
        MatchType = 2;
        // The box takes the focus only after ShowPanel has made its page the current one.
        FocusInItsWindow(spEditH);
    } else if (sender == rzbtMatchHor) {
        CurrentFunction = mrMatchHor;
        ShowPanel(HorPanel);
        spEditW->setValue(HorDrop);
        LabelW->setText(Common(42, "Width") + QStringLiteral(" (0 - %1)").arg(spEditW->maximum()));
        MatchType = 3;
        FocusInItsWindow(spEditW);
    }
    ShowCounter();
    SetRepeatImage();
}

// Pages with the Ignored policy add no height to the stack's size hint. The policies are set
// before the page is switched, and the window is fitted last, when both are in place.
void TManualRepeatForm::ShowPanel(QWidget* panel) {
    // The window as tall as the page shown: the others take no room.
    for (QWidget* p : {PreViewPanel, NormalPanel, VerPanel, HorPanel})
        p->setSizePolicy(QSizePolicy::Preferred, p == panel ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    static_cast<QStackedWidget*>(ManualPanel)->setCurrentWidget(panel);
    FitWindowHeight(*this);
}

void TManualRepeatForm::ShowCounter() {
    QLabel* counter = CurrentFunction == mrMatchVer   ? stVertical
                      : CurrentFunction == mrMatchHor ? stHorizontal
                                                      : stNormal;
    counter->setText(QString::number(MatchCount));
}

// True for text that is not one of the listed fractions, an empty box included; callers must sort
// out what cannot be read as a number.
bool TManualRepeatForm::IsCustomDropText() const {
    const QString text = ComboBoxWH->currentText();
    for (const char* item : mrform::kDropItems)
        if (text == QLatin1String(item)) return false;
    return true;
}

// Writes the drop actually taken back into the box, so a number beyond the limit is replaced by
// the limit.
void TManualRepeatForm::SetDropText(int drop) {
    updating_ = true;
    ComboBoxWH->setEditText(QString::number(drop));
    updating_ = false;
}

// Reads the box as a whole number of pixels and stores it for the checked half-drop. Text that is
// no integer returns false and changes nothing; with no half-drop checked a number returns true
// and is not used.
bool TManualRepeatForm::ApplyTypedDrop() {
    bool integer = false;
    // Read as 64 bits, so a number too large for an int still reaches the clamp instead of failing
    // here.
    const qlonglong typed = ComboBoxWH->currentText().trimmed().toLongLong(&integer);
    if (!integer) return false;
    // A drop beyond what the unit can show is taken at its limit (and a
    // negative one at 0) before it reaches the repeat's geometry.
    if (rzbtHDVer->isChecked()) {
        VerDrop = ClampRepeatDrop(typed, UnitHeight);
        // Setting the box also runs spEditChange, which picks the matching forward cell, and puts
        // the value where SetRepeatImage reads it.
        spEditH->setValue(VerDrop);
        SetDropText(VerDrop);
    } else if (rzbtHDHor->isChecked()) {
        HorDrop = ClampRepeatDrop(typed, UnitWidth);
        spEditW->setValue(HorDrop);
        SetDropText(HorDrop);
    }
    return true;
}

void TManualRepeatForm::ComboBoxWH_Change() {
    LOG_SCOPE("");
    const int item = ComboBoxWH->findText(ComboBoxWH->currentText());
    // Being found in the list is not enough: by default an editable QComboBox adds a typed text to
    // its items on Return. A typed 12 could then be found at index 5, past the five fractions, and
    // must still be read as pixels.
    const bool chosen = item >= 0 && !IsCustomDropText();
    if (chosen && (CurrentFunction == mrHalfDropVer || CurrentFunction == mrHalfDropHor)) {
        if (CurrentFunction == mrHalfDropHor) {
            HorDrop = RepeatDropOfItem(item, UnitWidth);
            spEditW->setValue(HorDrop);
        } else {
            VerDrop = RepeatDropOfItem(item, UnitHeight);
            spEditH->setValue(VerDrop);
        }
        SetRepeatImage();
        return;
    }
    // Reached with a fraction only when no half-drop is active, and then there is nothing to
    // apply.
    if (!IsCustomDropText()) return;
    const QString text = ComboBoxWH->currentText().trimmed();
    // A box being emptied to type anew is left alone.
    if (text.isEmpty() || text == QLatin1String("-")) return;
    if (!ApplyTypedDrop()) {
        SetDropText(0);
        return;
    }
    SetRepeatImage();
}

// Takes the double click on the drop box's text and reports it as handled, so the line edit does
// not go on to select just the word under the mouse.
bool TManualRepeatForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && ComboBoxWH && watched == ComboBoxWH->lineEdit()) {
        ComboBoxWH_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TManualRepeatForm::ComboBoxWH_DblClick() {
    FocusInItsWindow(ComboBoxWH);
    ComboBoxWH->lineEdit()->selectAll();
}

// Records a box's new value as the drop and shows the forward cell that fits it. It does not
// rebuild the preview: callers that need that call SetRepeatImage themselves.
void TManualRepeatForm::spEditChange(QSpinBox* sender) {
    if (updating_) return;
    const int v = sender->value();
    if (sender == spEditH) {
        // Below half means strictly less: for a unit 64 high a drop of 31 shows Panel4, and 32
        // shows Panel3. An odd height of 65 also halves to 32.
        VerDropBelowHalf = v < UnitHeight / 2 ? 1 : 0;
        Panel3->setVisible(VerDropBelowHalf == 0);
        Panel4->setVisible(VerDropBelowHalf == 1);
        VerDrop = v;
    } else {
        HorDropBelowHalf = v < UnitWidth / 2 ? 1 : 0;
        Panel1->setVisible(HorDropBelowHalf == 0);
        Panel2->setVisible(HorDropBelowHalf == 1);
        HorDrop = v;
    }
}

void TManualRepeatForm::RzCbIsSizeClick() {
    // The mode takes effect with the next mouse move, when SubMouseMove copies it and the two
    // counts into the target rule.
    SizeMode = RzCbIsSize->isChecked();
    for (QWidget* c : {static_cast<QWidget*>(spEditX), static_cast<QWidget*>(spEditY),
                       static_cast<QWidget*>(LabelCross)})
        c->setEnabled(SizeMode);
}

// Samples the unit into a small picture, one design pixel for each picture pixel, and lets the
// label scale it to its fixed size.
void TManualRepeatForm::DrawUnitPreview() {
    TMainImageForm* w = Window();
    if (!w || UnitWidth <= 0 || UnitHeight <= 0) return;
    // The unit as the design shows it, at most the preview's size times four.
    const int width = std::min(UnitWidth, 312), height = std::min(UnitHeight, 284);
    QImage unit(width, height, QImage::Format_RGB32);
    TUnionBitmap& design = *w->Bitmap();
    const bool eight = design.BitsPerPixel == 8;
    // A successful BeginScanLine must be matched by the EndScanLine after the loop, so no return
    // may be added between them.
    if (!design.BeginScanLine()) return;
    for (int j = 0; j < height; ++j) {
        const int y = UnitRect.top + int(std::int64_t(j) * UnitHeight / height);
        const std::uint8_t* row = design.GetScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(unit.scanLine(j));
        for (int i = 0; i < width && row; ++i) {
            const int x = UnitRect.left + int(std::int64_t(i) * UnitWidth / width);
            if (eight) {
                // An 8-bit pixel is an index into the palette copy that InitForm took.
                const platform::RGBQUAD& q = PaletteQuads[row[x]];
                out[i] = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            } else {
                // Other depths are read as three bytes a pixel with blue first, so red is the
                // third byte.
                const std::uint8_t* p = row + 3 * std::size_t(x);
                out[i] = qRgb(p[2], p[1], p[0]);
            }
        }
    }
    design.EndScanLine();
    Image1->setPixmap(QPixmap::fromImage(unit));
}

// Points the arrow of the hovered cell's own page toward it. Cells 1, 3 and 5 are the back cells;
// the last branch takes cells 5, 6 and 8 of the vertical match.
void TManualRepeatForm::SelectFocus(TRepeatCell* cell) {
    const bool left = cell == RepeatCell1 || cell == RepeatCell3 || cell == RepeatCell5;
    QLabel* l = nullptr;
    QLabel* r = nullptr;
    if (cell == RepeatCell1 || cell == RepeatCell2) {
        l = StdArrowL, r = StdArrowR;
    } else if (cell == RepeatCell3 || cell == RepeatCell4 || cell == RepeatCell7) {
        l = HozArrowL, r = HozArrowR;
    } else {
        l = VerArrowL, r = VerArrowR;
    }
    l->setVisible(left);
    r->setVisible(!left);
}

// ---- commands ----------------------------------------------------------------------------

void TManualRepeatForm::Nomal1Click(int tag) {
    QPushButton* button = FunctionButton(tag - 1);
    if (!button) return;
    ClickFunction(button);
    button->setChecked(true);
}

void TManualRepeatForm::ExecuteHotKey(const QString& command) {
    LOG_SCOPE("");
    for (int f = 0; f < 6; ++f) {
        if (command != QLatin1String(mrform::kFunctionCommands[f])) continue;
        QPushButton* button = FunctionButton(f);
        // A function already chosen is not started again, so repeating the hot key during a match
        // does not set its count back to 0.
        if (!button->isChecked()) {
            button->setChecked(true);
            ClickFunction(button);
        }
        return;
    }
}

// Handles 1 to 6 and Return over the image. The key is passed by reference and set to 0 once used,
// while others are left as they came.
void TManualRepeatForm::iMainImageKeyDown(int& key, Qt::KeyboardModifiers) {
    LOG_SCOPE("");
    if (key >= mrform::vkKey1 && key <= mrform::vkKey6) {
        QPushButton* button = FunctionButton(key - mrform::vkKey1);
        // As with the hot keys, the key of the current function leaves the match count alone.
        if (!button->isChecked()) {
            ClickFunction(button);
            button->setChecked(true);
        }
        key = 0;
        return;
    }
    if (key != mrform::vkReturn) return;
    key = 0;
    // A fraction has been applied when it was chosen, so Return has work only for typed text.
    if (!IsCustomDropText()) return;
    ApplyTypedDrop();
    SetRepeatImage();
    if (TMainImageForm* w = Window()) w->iMainImage->Repaint();
}

void TManualRepeatForm::PaletteMenuCommand(const QString& entry, int) {
    if (entry == QLatin1String("close1")) sbARExitClick();
}

void TManualRepeatForm::sbARExitClick() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    // A running auto repeat view is ended first; if that does not succeed, the tool stays open.
    if (w && w->AutoRepeatMode && !EndAutoRepeatView(*w, texts_)) return;
    PostExitMessage();
}

// Rebuilds and repaints the preview from the current state, but leaves the image alone while the
// auto repeat view is on.
void TManualRepeatForm::SuperChange() {
    TMainImageForm* w = Window();
    if (!w || w->AutoRepeatMode) return;
    SetRepeatImage();
    w->iMainImage->Repaint();
}

// Describes the tool by number, names and a maker that builds a new form at each call and hands
// over its ownership. The category is the same word that MakeMenuHintByShortcut looks its hints up
// by, so the two must change together.
TToolDescriptor ManualRepeatTool() {
    TToolDescriptor tool;
    tool.number = toolManualRepeat;
    tool.name = "ManualRepeat";
    tool.button = "sbManualRepeat";
    tool.windowClass = "TManualRepeatForm";
    tool.hotKeyCategory = "ManualRepeat";
    tool.hotKeyName = "ManualRepeat";
    tool.maker = [] { return std::make_unique<TManualRepeatForm>(); };
    return tool;
}
