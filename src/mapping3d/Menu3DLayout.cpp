// The 3D tool window's controls: the main panel, the Grid item's step
// groups with the new and the current grid's settings and the angle panel,
// and the Copy item's panel, captions and hints from section "Menu3D".
#include "mapping3d/Menu3DForm.h"
#include "foundation/ScreenPlace.h"

#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/core/ProgramPaths.h"
#include "mapping3d/core/Data3D.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Texts of section "Menu3D" beyond the hints the window's form names: the
// captions of its buttons and group boxes.
enum TCaption {
    // The values are string numbers and run on from 50, so tcCopy is 51 and tcGroup 92. A caption
    // added in the middle would shift every later one to another text; new ones belong at the end.
    // Numbers below 50 are the hints and labels passed as plain numbers further down.
    tcGrid = 50, tcCopy, tcFabric, tcFile, tcUndo, tcDefine, tcBase, tcModify, tcFunction, tcCreate, tcDelete,
    tcPrevious, tcNext, tcVertical, tcHorizontal, tcNextLine, tcDeletePoint, tcDeleteLine, tcMovePoints, tcFinish,
    tcNewGrid, tcSet, tcMove, tcFix, tcBlockFix, tcDeleteBlock, tcLast, tcAll, tcInsert, tcNormal, tcMirror, tcRotate,
    tcNormalSheet, tcAutoSheet, tcRefreshCopy, tcRemoveCopy, tcRemoveAll, tcCopyArea, tcColours, tcUndoGrid, tcX, tcY,
    tcGroup
};

// The parent owns the label, so callers may drop the pointer, as the X, Y and group labels of the
// new grid panel do.
QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// Gives an edit for whole numbers that may not be blank; a caller wanting otherwise changes it
// afterwards, as for edAngle. The value is set before the caller connects anything, so no handler
// of this window runs for it.
TNumEdit* NumberEdit(QWidget* parent, const char* name, int value) {
    auto* edit = new TNumEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetIntegerOnly(true);
    edit->SetAllowBlank(false);
    edit->SetValue(value);
    // Wide enough for three digits.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    return edit;
}

// Entries read "1" up to kFabricGroups3D while their indexes start at 0, so index 0 is shown as
// group 1. view_grid_data passes group numbers straight in as indexes and depends on this order.
QComboBox* GroupCombo(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    for (int g = 1; g <= kFabricGroups3D; ++g) box->addItem(QString::number(g));
    return box;
}

} // namespace

// The fallback is taken as UTF-8 and handed to FormText along with the string number, so each
// caption and hint is looked up in this window's own StringTable.
QString TMenu3DForm::Text(int index, const char* fallback) const {
    return FormText(StringTable, index, QString::fromUtf8(fallback));
}

// A negative hint sets no tooltip; the callers that pass -1 take theirs from CommonStrings
// instead. The button starts as a child of the window and moves to the panel whose layout it is
// added to.
QPushButton* TMenu3DForm::StepButton(const char* name, int caption, const char* fallback, int hint, bool checkable) {
    auto* b = new QPushButton(Text(caption, fallback), this);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(checkable);
    // In a QDialog, Return would press an auto-default button, while here Return belongs to the
    // number edits.
    b->setAutoDefault(false);
    if (hint >= 0) b->setToolTip(Text(hint, ""));
    return b;
}

// Builds the main panel above a stack of item panels. ItemPanels must exist before ShowItemPanel
// is called, since that method walks through its pages.
void TMenu3DForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    // The window is held at the layout's size hint, so it cannot be resized by hand and follows
    // the panel shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(BuildMainPanel());
    ItemPanels = new QStackedWidget(this);
    ItemPanels->setObjectName(QStringLiteral("ItemPanels"));
    // An empty page, so that the stack has something to show when no item has a panel.
    NoPanel = new QWidget(ItemPanels);
    GridPanel = BuildGridPanel();
    CopyPanel = BuildCopyPanel();
    // Adding a page makes the stack its parent; the grid and copy panels were created as children
    // of the window.
    for (QWidget* panel : {NoPanel, GridPanel, CopyPanel}) ItemPanels->addWidget(panel);
    layout->addWidget(ItemPanels);
    ShowItemPanel(NoPanel);
}

QWidget* TMenu3DForm::BuildMainPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("MainPanel"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    sbMGrid = StepButton("sbMGrid", tcGrid, "Grid", 0, true);
    sbMCopy = StepButton("sbMCopy", tcCopy, "Copy", 1, true);
    sbMFabric = StepButton("sbMFabric", tcFabric, "Fabric", 2, true);
    sbMFile = StepButton("sbMFile", tcFile, "File", -1, false);
    sbMFile->setToolTip(FormText(CommonStrings(), 36, QStringLiteral("Open file")));
    sbGUndo = StepButton("sbGUndo", tcUndo, "Undo", -1, false);
    sbGUndo->setToolTip(FormText(CommonStrings(), 30, QStringLiteral("Undo")));
    // The lambda captures the button pointer by value, because the loop variable is gone by the
    // time of a click.
    for (QPushButton* b : {sbMGrid, sbMCopy, sbMFabric, sbMFile}) {
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { sbMainClick(b); });
    }
    // Kept out of the loop above because its click goes to sbGridButtonClick, not to sbMainClick.
    row->addWidget(sbGUndo);
    connect(sbGUndo, &QPushButton::clicked, this, [this] { sbGridButtonClick(sbGUndo); });
    // SetDown reads these groups to let up the other buttons. File and Undo are not checkable and
    // stay out, so they do not disturb the item that is down.
    downGroups_.push_back({sbMGrid, sbMCopy, sbMFabric});
    return panel;
}

// GBasePanel wraps the four step groups and the two buttons under them, while the new grid panel
// is its sibling. Either can therefore be hidden without the other.
QWidget* TMenu3DForm::BuildGridPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("GridPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    GBasePanel = new QWidget(panel);
    GBasePanel->setObjectName(QStringLiteral("GBasePanel"));
    auto* steps = new QVBoxLayout(GBasePanel);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->addWidget(BuildDefineGroup());
    steps->addWidget(BuildBaseGroup());
    steps->addWidget(BuildModifyGroup());
    steps->addWidget(BuildFunctionGroup());
    auto* settings = new QHBoxLayout;
    sbGSetting = StepButton("sbGSetting", tcColours, "Color", 6, false);
    sbGridUndo = StepButton("sbGridUndo", tcUndoGrid, "Undo grid", 45, false);
    settings->addWidget(sbGSetting);
    settings->addWidget(sbGridUndo);
    settings->addStretch();
    steps->addLayout(settings);
    connect(sbGSetting, &QPushButton::clicked, this, [this] { SelectColor(); });
    connect(sbGridUndo, &QPushButton::clicked, this, [this] { sbGridUndo_Click(); });
    column->addWidget(GBasePanel);
    column->addWidget(BuildNewGridPanel());
    return panel;
}

// Next, Previous and Delete cannot stay down themselves, but they share a group with Create, so
// SetDown on one of them lets Create up.
QGroupBox* TMenu3DForm::BuildDefineGroup() {
    gbDefine = new QGroupBox(Text(tcDefine, "Define"), this);
    gbDefine->setObjectName(QStringLiteral("gbDefine"));
    auto* row = new QHBoxLayout(gbDefine);
    sbGDCreate = StepButton("sbGDCreate", tcCreate, "Create", 11, true);
    sbGDDelete = StepButton("sbGDDelete", tcDelete, "Delete", 12, false);
    sbGDPrevious = StepButton("sbGDPrevious", tcPrevious, "<", 14, false);
    sbGDNext = StepButton("sbGDNext", tcNext, ">", 13, false);
    // The current grid's number between the two steppers.
    lGINumber = Label(gbDefine, "lGINumber", QStringLiteral("1"));
    lGINumber->setAlignment(Qt::AlignCenter);
    // Wide enough for the highest grid number, so the steppers do not shift when the count goes
    // from 9 to 10.
    lGINumber->setMinimumWidth(lGINumber->fontMetrics().horizontalAdvance(QStringLiteral("50")) + 8);
    for (QPushButton* b : {sbGDPrevious, sbGDNext}) b->setMaximumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 24);
    row->addWidget(sbGDCreate);
    row->addWidget(sbGDDelete);
    row->addStretch();
    row->addWidget(sbGDPrevious);
    row->addWidget(lGINumber);
    row->addWidget(sbGDNext);
    for (QPushButton* b : {sbGDCreate, sbGDDelete, sbGDNext, sbGDPrevious})
        connect(b, &QPushButton::clicked, this, [this, b] { sbGDefineClick(b); });
    downGroups_.push_back({sbGDCreate, sbGDDelete, sbGDNext, sbGDPrevious});
    return gbDefine;
}

QGroupBox* TMenu3DForm::BuildBaseGroup() {
    gbBase = new QGroupBox(Text(tcBase, "Base"), this);
    gbBase->setObjectName(QStringLiteral("gbBase"));
    auto* grid = new QGridLayout(gbBase);
    sbGBVertical = StepButton("sbGBVertical", tcVertical, "Vertical", 15, true);
    sbGBHorizontal = StepButton("sbGBHorizontal", tcHorizontal, "Horizontal", 16, true);
    sbGBNextLine = StepButton("sbGBNextLine", tcNextLine, "Next line", 17, false);
    sbGBDeleteP = StepButton("sbGBDeleteP", tcDeletePoint, "Delete point", 20, false);
    sbGBDeleteL = StepButton("sbGBDeleteL", tcDeleteLine, "Delete line", 21, false);
    sbGBModify = StepButton("sbGBModify", tcMovePoints, "Move points", 18, true);
    sbGBFinish = StepButton("sbGBFinish", tcFinish, "Finish", 19, false);
    sbGBNextGrid = StepButton("sbGBNextGrid", tcNewGrid, "New grid", 11, false);
    QPushButton* order[] = {sbGBVertical, sbGBHorizontal, sbGBNextLine, sbGBDeleteP,
                            sbGBDeleteL,  sbGBModify,     sbGBFinish,   sbGBNextGrid};
    // Four buttons to a row: number 3 lands in row 0, column 3, and number 4 in row 1, column 0.
    // The bound 8 has to match the length of order.
    for (int k = 0; k < 8; ++k) {
        QPushButton* b = order[k];
        grid->addWidget(b, k / 4, k % 4);
        connect(b, &QPushButton::clicked, this, [this, b] { BaseClick(b); });
    }
    // Only the three checkable buttons are grouped; the other five act once and leave the chosen
    // one down.
    downGroups_.push_back({sbGBVertical, sbGBHorizontal, sbGBModify});
    return gbBase;
}

QGroupBox* TMenu3DForm::BuildModifyGroup() {
    gbModify = new QGroupBox(Text(tcModify, "Modify"), this);
    gbModify->setObjectName(QStringLiteral("gbModify"));
    auto* grid = new QGridLayout(gbModify);
    sbGMSet = StepButton("sbGMSet", tcSet, "Set", 22, true);
    sbGMMove = StepButton("sbGMMove", tcMove, "Move", 23, true);
    sbGMFix = StepButton("sbGMFix", tcFix, "Fix", 24, true);
    sbGMBlockFix = StepButton("sbGMBlockFix", tcBlockFix, "Block fix", 48, true);
    sbGMDeletePoint = StepButton("sbGMDeletePoint", tcDeletePoint, "Delete point", 20, true);
    sbGMDeleteBlock = StepButton("sbGMDeleteBlock", tcDeleteBlock, "Delete block", 25, false);
    sbGMLast = StepButton("sbGMLast", tcLast, "Last", 26, false);
    sbGMAll = StepButton("sbGMAll", tcAll, "All", 27, false);
    // One array gives the placing, the connections and the down group, so a button added here also
    // needs the loop bound raised.
    QPushButton* order[] = {sbGMSet, sbGMMove, sbGMFix, sbGMBlockFix, sbGMDeletePoint, sbGMDeleteBlock, sbGMLast, sbGMAll};
    for (int k = 0; k < 8; ++k) {
        QPushButton* b = order[k];
        grid->addWidget(b, k / 4, k % 4);
        connect(b, &QPushButton::clicked, this, [this, b] { sbGModifyClick(b); });
    }
    // The iterator pair makes one group of all eight buttons. Delete block, Last and All do not
    // stay down, yet SetDown on them releases the others.
    downGroups_.push_back({std::begin(order), std::end(order)});
    return gbModify;
}

QGroupBox* TMenu3DForm::BuildFunctionGroup() {
    gbFunction = new QGroupBox(Text(tcFunction, "Function"), this);
    gbFunction->setObjectName(QStringLiteral("gbFunction"));
    auto* row = new QHBoxLayout(gbFunction);
    sbGFInsert = StepButton("sbGFInsert", tcInsert, "Insert", 8, false);
    sbGFNormal = StepButton("sbGFNormal", tcNormal, "Normal", 9, true);
    sbGFMirror = StepButton("sbGFMirror", tcMirror, "Mirror", 10, true);
    sbRotate = StepButton("sbRotate", tcRotate, "Rotate", 44, true);
    // sbRotate is left out of this loop and of the group below: it has its own handler, which sets
    // its checked state itself, and CommitMovedGrid lets it up again.
    for (QPushButton* b : {sbGFInsert, sbGFNormal, sbGFMirror}) {
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, b] { sbGFunctionClick(b); });
    }
    row->addWidget(sbRotate);
    connect(sbRotate, &QPushButton::clicked, this, [this] { sbRotate_Click(); });
    downGroups_.push_back({sbGFInsert, sbGFNormal, sbGFMirror});
    return gbFunction;
}

// Builds the controls that view_grid_data fills: the next grid's spacing and group in row 0, the
// current grid's in row 1, and the angle panel in row 2. The signals are connected last, so
// filling in the starting values runs no handler while controls are still missing.
QWidget* TMenu3DForm::BuildNewGridPanel() {
    pnNewGrid = new QWidget(this);
    pnNewGrid->setObjectName(QStringLiteral("pnNewGrid"));
    auto* grid = new QGridLayout(pnNewGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    lbNewGrid = Label(pnNewGrid, "lbNewGrid", Text(28, "To Make Grid"));
    lbCurrentGrid = Label(pnNewGrid, "lbCurrentGrid", Text(29, "Current Grid"));
    // The starting values come from NewGridSize, so it must be set before the controls are built.
    eGIMWidth = NumberEdit(pnNewGrid, "eGIMWidth", NewGridSize.x());
    eGIMHeight = NumberEdit(pnNewGrid, "eGIMHeight", NewGridSize.y());
    cbGIMGroup = GroupCombo(pnNewGrid, "cbGIMGroup");
    cbGICGroup = GroupCombo(pnNewGrid, "cbGICGroup");
    lGIWidth = Label(pnNewGrid, "lGIWidth", QStringLiteral("X : 20"));
    lGIHeight = Label(pnNewGrid, "lGIHeight", QStringLiteral("Y : 20"));
    // Room for the largest spacing a grid can have.
    for (QLabel* l : {lGIWidth, lGIHeight}) l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("X : 00000")));
    grid->addWidget(lbNewGrid, 0, 0);
    grid->addWidget(Label(pnNewGrid, "lbNewX", Text(tcX, "X")), 0, 1, Qt::AlignRight);
    grid->addWidget(eGIMWidth, 0, 2);
    grid->addWidget(Label(pnNewGrid, "lbNewY", Text(tcY, "Y")), 0, 3, Qt::AlignRight);
    grid->addWidget(eGIMHeight, 0, 4);
    grid->addWidget(Label(pnNewGrid, "lbNewGroup", Text(tcGroup, "Group")), 0, 5, Qt::AlignRight);
    grid->addWidget(cbGIMGroup, 0, 6);
    grid->addWidget(lbCurrentGrid, 1, 0);
    grid->addWidget(lGIWidth, 1, 1, 1, 2);
    grid->addWidget(lGIHeight, 1, 3, 1, 2);
    grid->addWidget(Label(pnNewGrid, "lbCurrentGroup", Text(tcGroup, "Group")), 1, 5, Qt::AlignRight);
    grid->addWidget(cbGICGroup, 1, 6);
    grid->setColumnStretch(0, 1);
    // The angle panel, shown while a grid is turned.
    ptAngle = new QWidget(pnNewGrid);
    ptAngle->setObjectName(QStringLiteral("ptAngle"));
    auto* angle = new QHBoxLayout(ptAngle);
    angle->setContentsMargins(0, 0, 0, 0);
    lbAngle = Label(ptAngle, "lbAngle", Text(43, "Angle :"));
    edAngle = NumberEdit(ptAngle, "edAngle", 0);
    // Unlike the spacing edits, this one may be empty, for instance while a new angle is being
    // typed.
    edAngle->SetAllowBlank(true);
    rbCopy = new QRadioButton(FormText(CommonStrings(), 63, QStringLiteral("Copy")), ptAngle);
    rbCopy->setObjectName(QStringLiteral("rbCopy"));
    rbMove = new QRadioButton(FormText(CommonStrings(), 64, QStringLiteral("Move")), ptAngle);
    rbMove->setObjectName(QStringLiteral("rbMove"));
    // Radio buttons with the same parent exclude each other, so one of the two is always checked.
    // Set_Moved_Grid asks rbCopy and CommitMovedGrid asks rbMove, and the two answers cannot
    // clash.
    rbCopy->setChecked(true);
    angle->addWidget(lbAngle);
    angle->addWidget(edAngle);
    angle->addWidget(rbCopy);
    angle->addWidget(rbMove);
    angle->addStretch();
    grid->addWidget(ptAngle, 2, 0, 1, 7);
    // Hidden until sbRotate_Click shows it; CommitMovedGrid hides it again. Both call FitHeight
    // afterwards, because the panel's height changes.
    ptAngle->hide();
    for (TNumEdit* edit : {eGIMWidth, eGIMHeight}) {
        connect(edit, &TNumEdit::OnChange, this, [this](QObject* sender) { eGIMWHChange(sender); });
        connect(edit, &TNumEdit::OnKeyDown, this, [this](QObject* sender, int key, Qt::KeyboardModifiers) {
            // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are
            // tested.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) EditKeyDown(sender);
        });
        SelectAllOnClick(edit);
    }
    // activated comes only from a choice by the user, not from setCurrentIndex. That lets
    // view_grid_data set both boxes without running ComboBoxChange.
    for (QComboBox* box : {cbGIMGroup, cbGICGroup})
        connect(box, &QComboBox::activated, this, [this, box] { ComboBoxChange(box); });
    connect(edAngle, &TNumEdit::OnChange, this, [this] { edAngle_Change(); });
    connect(edAngle, &TNumEdit::OnKeyDown, this, [this](QObject*, int key, Qt::KeyboardModifiers) { edAngle_KeyDown(key); });
    SelectAllOnClick(edAngle);
    return pnNewGrid;
}

// These buttons join no down group, so SetDown on one of them would not let the others up; the
// three checkable ones depend on other code for that.
QWidget* TMenu3DForm::BuildCopyPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("CopyPanel"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    sbNormal = StepButton("sbNormal", tcNormalSheet, "Normal sheet", 9, false);
    sbAuto = StepButton("sbAuto", tcAutoSheet, "Auto sheet", 38, false);
    sbSelection = StepButton("sbSelection", tcRefreshCopy, "Refresh copy", 39, true);
    sbDeleteSelection = StepButton("sbDeleteSelection", tcRemoveCopy, "Remove copy", 41, true);
    sbDeleteAll = StepButton("sbDeleteAll", tcRemoveAll, "Remove all", 40, false);
    sbCopyWindow = StepButton("sbCopyWindow", tcCopyArea, "Copy area", -1, true);
    sbCopyWindow->setToolTip(FormText(CommonStrings(), 49, QStringLiteral("Window")));
    lbCount = Label(panel, "lbCount", Text(42, "Count"));
    seCount = new QSpinBox(panel);
    seCount->setObjectName(QStringLiteral("seCount"));
    // The edit keeps the count between 1 and 15.
    seCount->setRange(1, 15);
    seCount->setValue(1);
    QPushButton* order[] = {sbCopyWindow, sbNormal, sbAuto, sbSelection, sbDeleteSelection, sbDeleteAll};
    // Three buttons to a row: number 2 ends row 0 and number 3 starts row 1. The six fill two
    // rows, which leaves row 2 free for the count.
    for (int k = 0; k < 6; ++k) {
        QPushButton* b = order[k];
        grid->addWidget(b, k / 3, k % 3);
        connect(b, &QPushButton::clicked, this, [this, b] { CopyButtonClick(b); });
    }
    auto* count = new QHBoxLayout;
    count->addWidget(lbCount);
    count->addWidget(seCount);
    count->addStretch();
    grid->addLayout(count, 2, 0, 1, 3);
    SelectAllOnClick(seCount);
    return panel;
}

// A stack normally asks for the size of its largest page, but a page with the Ignored policy adds
// nothing. The policies are set before FitHeight measures, or the window would take the size of
// the former panel.
void TMenu3DForm::ShowItemPanel(QWidget* panel) {
    // Only the panel shown counts for the window's size.
    for (int k = 0; k < ItemPanels->count(); ++k) {
        QWidget* page = ItemPanels->widget(k);
        page->setSizePolicy(page == panel ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            page == panel ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    ItemPanels->setCurrentWidget(panel);
    FitHeight();
}

// To be called whenever a control that affects the height is shown or hidden. The order matters:
// updateGeometry drops the stack's old size hint, activate lays out at once instead of at the next
// event, and adjustSize then uses the new hint.
void TMenu3DForm::FitHeight() {
    ItemPanels->updateGeometry();
    if (layout()) layout()->activate();
    adjustSize();
    // A taller panel may not reach past the screen's bottom.
    KeepInsideScreen(*this);
}

// Lets up the checkable members of each group that holds the button, then puts the button down if
// it can stay down. SetDown(sbGMFix), for example, releases Set and Move but not Create, which is
// in another group. setChecked does not emit clicked, so no click handler runs from here.
void TMenu3DForm::SetDown(QAbstractButton* button) {
    for (const auto& group : downGroups_)
        if (std::find(group.begin(), group.end(), button) != group.end())
            for (QAbstractButton* b : group)
                if (b != button && b->isCheckable()) b->setChecked(false);
    // Outside the loop, so a button that belongs to no group is still put down.
    if (button->isCheckable()) button->setChecked(true);
}
