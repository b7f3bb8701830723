// The N3D manager's controls: the buttons and the tree of the document, the
// selected set's frame, and the four tool pages below them.
#include "mapping3d/N3DMappingForm.h"

#include "foundation/NumEdit.h"
#include "mapping3d/N3DPreviewImage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

// Returns the widget it was given, with its type, so that creating, naming and storing or placing
// it fit in one expression.
template <class T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A check box with a caption, or without one beside the tree's rows.
QCheckBox* Box(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* box = Named(new QCheckBox(text, parent), name);
    // The state is set before BuildControls connects any handler, so giving a box its first value
    // runs no command.
    box->setChecked(checked);
    return box;
}

} // namespace

// The order matters: the three build steps fill the member pointers, the connections use them, and
// the closing UpdateAll writes to controls from all of them. A control made after the connections
// would still be null when they are set up. Before a document exists that last call leaves the
// window with its tree and buttons only.
void TN3DMappingForm::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    sbNew = Named(new QPushButton(Text(1, "New"), this), "sbNew");
    sbFile = Named(new QPushButton(Text(2, "File manager"), this), "sbFile");
    sbSimulation = Named(new QPushButton(Text(3, "Simulation"), this), "sbSimulation");
    buttons->addWidget(sbNew);
    buttons->addWidget(sbFile);
    buttons->addWidget(sbSimulation);
    layout->addLayout(buttons);
    BuildTree(layout);
    BuildSetFrame(layout);
    BuildPages(layout);
    // Takes up the spare height at the bottom, so the controls stay together at the top.
    layout->addStretch(1);

    connect(sbNew, &QPushButton::clicked, this, [this] { sbNewClick(); });
    connect(sbFile, &QPushButton::clicked, this, [this] { sbFileClick(); });
    connect(sbSimulation, &QPushButton::clicked, this, [this] { sbSimulationClick(); });
    connect(TreeView, &QTreeWidget::itemClicked, this, [this] { TreeViewClick(); });
    connect(TreeView, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) { TreeViewPopup(at); });
    // textEdited comes from the user's typing only, not from setText, so UpdateGB can fill the
    // field without renaming anything. Only the tree is refreshed here; the field itself is not
    // written again, which would move the cursor while the user types.
    connect(edName, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (T3CP* set = SelectedN3DSet()) {
            set->Name = text;
            UpdateTreeView();
        }
    });
    ConnectGridCommands();
    ConnectViewSettings();
    UpdateAll();
}

void TN3DMappingForm::BuildTree(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    // The layer boxes stand beside the tree's first three rows, which name
    // them; their hints say what each shows.
    layerBoxes_ = new QVBoxLayout;
    // No gap between the boxes, as AlignLayerBoxes makes each exactly one tree row high and any
    // spacing would push the second and third off their rows.
    layerBoxes_->setSpacing(0);
    cbViewBase = Box(this, "cbViewBase", QString(), true);
    cbViewDisplay = Box(this, "cbViewDisplay", QString(), false);
    cbVisible = Box(this, "cbVisible", QString(), true);
    const std::pair<QCheckBox*, QString> hints[] = {
        {cbViewBase, Text(57, "Show the picture")},
        {cbViewDisplay, Text(58, "Show the display: the simulated mapping")},
        {cbVisible, Text(59, "Show the chosen 3D piece's own picture")}};
    for (const auto& [box, hint] : hints) {
        // Disabled until UpdateGB finds a document. It enables the first two for any selection and
        // the third only with an active set.
        box->setEnabled(false);
        box->setToolTip(hint);
        // The boxes have no caption of their own, so the hint also serves as the name a screen
        // reader speaks.
        box->setAccessibleName(hint);
        layerBoxes_->addWidget(box);
    }
    // Keeps the three boxes at the top when the tree grows taller than its first rows.
    layerBoxes_->addStretch(1);
    row->addLayout(layerBoxes_);
    TreeView = Named(new TN3DSetTree(this), "TreeView");
    // The tree leaves both decisions to this form: the first callback tells whether a row takes
    // the drop, the second performs the move and tests the row again.
    TreeView->OnDragOver = [this](QTreeWidgetItem* target) { return TreeViewDragOver(target); };
    TreeView->OnDragDrop = [this](QTreeWidgetItem* target) { TreeViewDragDrop(target); };
    TreeView->setHeaderHidden(true);
    // Without this policy the tree does not emit customContextMenuRequested, and the pop-up would
    // not open.
    TreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont font = TreeView->font();
    font.setPointSize(10);
    TreeView->setFont(font);
    // Room for the three roots and a few sets above the pages.
    TreeView->setMinimumHeight(8 * QFontMetrics(font).height());
    // Stays empty here; TreeViewPopup fills it each time it opens.
    TreeViewPopupMenu = Named(new QMenu(this), "TreeViewPopup");
    row->addWidget(TreeView, 1);
    layout->addLayout(row);
}

// UpdateTreeView calls this once the roots are in, before the sets, since the height of the first
// row is all it needs. An empty tree, or one that gives no row height yet, leaves the boxes as
// they were.
void TN3DMappingForm::AlignLayerBoxes() {
    if (TreeView->topLevelItemCount() == 0) return;
    // Each box as high as a row of the tree, the first level with its first row.
    const int row = TreeView->sizeHintForRow(0);
    if (row <= 0) return;
    // The rows begin inside the tree's frame, so the boxes start lower by its width. With a frame
    // of 1 and rows of 18 pixels, the boxes begin at 1, 19 and 37, level with the three roots.
    layerBoxes_->setContentsMargins(0, TreeView->frameWidth(), 0, 0);
    for (QCheckBox* box : {cbViewBase, cbViewDisplay, cbVisible}) box->setFixedHeight(row);
}

void TN3DMappingForm::BuildSetFrame(QVBoxLayout* layout) {
    gb3CP = Named(new QGroupBox(Text(4, "3D piece"), this), "gb3CP");
    gb3CP->setEnabled(false);
    auto* grid = new QGridLayout(gb3CP);
    grid->addWidget(Named(new QLabel(Text(5, "Name :"), gb3CP), "lbName"), 0, 0);
    edName = Named(new QLineEdit(gb3CP), "edName");
    // Spans two columns, so the name has more room than the number and the arrows below it.
    grid->addWidget(edName, 0, 1, 1, 2);
    grid->addWidget(Named(new QLabel(Text(8, "Grid number"), gb3CP), "lbNumber"), 1, 0);
    // Only a placeholder: UpdateGB writes the selected set's CurrentGrid over it.
    lbOrder = Named(new QLabel(QStringLiteral("0"), gb3CP), "lbOrder");
    grid->addWidget(lbOrder, 1, 1);
    grid->addWidget(Named(new QLabel(Text(9, "Change grid"), gb3CP), "lbOrderView"), 2, 0);
    // Both arrows are children of this one widget, so UpdateGB enables or disables the pair with a
    // single call on it.
    udView = Named(new QWidget(gb3CP), "udView");
    auto* arrows = new QHBoxLayout(udView);
    // The default margins would set the arrows in from the label and make the row taller than the
    // others.
    arrows->setContentsMargins(0, 0, 0, 0);
    udViewDown = Named(new QToolButton(udView), "udViewDown");
    udViewDown->setArrowType(Qt::LeftArrow);
    udViewUp = Named(new QToolButton(udView), "udViewUp");
    udViewUp->setArrowType(Qt::RightArrow);
    arrows->addWidget(udViewDown);
    arrows->addWidget(udViewUp);
    grid->addWidget(udView, 2, 1);
    layout->addWidget(gb3CP);
}

void TN3DMappingForm::BuildPages(QVBoxLayout* layout) {
    PageControl = Named(new QTabWidget(this), "PageControl");
    // The pages are made without a parent and belong to the tab widget from addTab on. Their
    // pointers are kept because UpdateGB and TreeViewClick compare currentWidget() with
    // TabSheetPattern to decide whether the pattern manager shows.
    TabSheetMain = BuildMainPage();
    TabSheetGrid = BuildGridPage();
    TabSheetPattern = BuildPatternPage();
    TabSheetGridSimulation = BuildLayerPage();
    PageControl->addTab(TabSheetMain, Text(10, "Tools"));
    PageControl->addTab(TabSheetGrid, Text(46, "Grid"));
    PageControl->addTab(TabSheetPattern, Text(12, "Pattern"));
    PageControl->addTab(TabSheetGridSimulation, Text(45, "Layer"));
    PageControl->setCurrentWidget(TabSheetMain);
    layout->addWidget(PageControl);
}

QWidget* TN3DMappingForm::BuildMainPage() {
    auto* page = Named(new QWidget, "TabSheetMain");
    auto* layout = new QVBoxLayout(page);
    auto* frame = Named(new QGroupBox(Text(14, "Pen setting"), page), "rgGrid");
    auto* items = new QVBoxLayout(frame);
    // The group makes the radio buttons exclusive and gives them their ids; it is not visible
    // itself. The frame around them carries the object name.
    rgGrid = new QButtonGroup(this);
    // The order is fixed: the place in this list is the button's id, and TreeViewClick tests for
    // id 1. The caption's table index follows from it too, so "Grid set" at place 2 has id 2 and
    // index 16 + 2 = 18. An item put in between would shift both.
    const char* const penTexts[] = {"Standard", "Colour fill", "Grid set", "Grid move", "Grid shading"};
    for (int k = 0; k < 5; ++k) {
        auto* item = new QRadioButton(Text(16 + k, penTexts[k]), frame);
        item->setObjectName(QStringLiteral("rgGrid%1").arg(k));
        rgGrid->addButton(item, k);
        items->addWidget(item, 0, Qt::AlignLeft);
    }
    // One item is down from the start, so checkedId() gives a pen item and not -1.
    rgGrid->button(0)->setChecked(true);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

QWidget* TN3DMappingForm::BuildGridPage() {
    auto* page = Named(new QWidget, "TabSheetGrid");
    auto* layout = new QGridLayout(page);
    // Makes a titled box at a cell of the page and returns the grid inside it, which the button
    // helper then fills.
    auto frame = [&](const char* name, int index, const char* fallback, int row, int column) {
        auto* box = Named(new QGroupBox(Text(index, fallback), page), name);
        layout->addWidget(box, row, column);
        return new QGridLayout(box);
    };
    // The pointer is taken by reference, so the new button lands in the form's member. `at` counts
    // the cells of a two-column grid: 3 is row 1, column 1. The parent is the box the grid was
    // built on, so the button belongs to that box.
    auto button = [](QGridLayout* in, QPushButton*& b, const char* name, const QString& text, int at, bool toggle) {
        b = Named(new QPushButton(text, in->parentWidget()), name);
        b->setCheckable(toggle);
        in->addWidget(b, at / 2, at % 2);
    };
    QGridLayout* control = frame("gbGridControl", 13, "Grid management", 0, 0);
    button(control, sbAddGrid, "sbAddGrid", Text(21, "Add"), 0, false);
    button(control, sbDeleteGrid, "sbDeleteGrid", Text(22, "Delete"), 1, false);
    button(control, sbIUndo, "sbIUndo", Text(24, "Undo"), 2, false);
    button(control, sbRedo, "sbRedo", Text(25, "Redo"), 3, false);
    QGridLayout* colours = frame("gbGridColor", 15, "Grid colour", 0, 1);
    button(colours, stGridColor, "stGridColor", Text(37, "Normal"), 0, false);
    // Cell 2, not 1, puts this button below the first instead of beside it; the Transform box does
    // the same.
    button(colours, stGridFocusColor, "stGridFocusColor", Text(38, "Selected"), 2, false);
    QGridLayout* transform = frame("gbTransform", 48, "Transform", 1, 0);
    button(transform, sbHeightReset, "sbHeightReset", Text(23, "Reset shading"), 0, false);
    button(transform, sbGridNormal, "sbGridNormal", Text(53, "Even spacing"), 2, false);
    QGridLayout* moveCopy = frame("gbMoveCopy", 47, "Move copy", 1, 1);
    // These four are modes and stay down when clicked, so that the edit mode can be read from
    // them. Copy and Invert act once and spring back.
    button(moveCopy, sbGridSelect, "sbGridSelect", Text(52, "Select"), 0, true);
    button(moveCopy, sbGridDeselect, "sbGridDeselect", Text(54, "Deselect"), 1, true);
    button(moveCopy, sbGridMove, "sbGridMove", Text(49, "Move"), 2, true);
    button(moveCopy, sbRotate, "sbRotate", Text(51, "Rotate"), 3, true);
    button(moveCopy, sbGridCopy, "sbGridCopy", Text(50, "Copy"), 4, false);
    button(moveCopy, sbGridInvert, "sbGridInvert", Text(56, "Invert"), 5, false);
    return page;
}

QWidget* TN3DMappingForm::BuildPatternPage() {
    auto* page = Named(new QWidget, "TabSheetPattern");
    auto* layout = new QGridLayout(page);
    auto* frame = Named(new QGroupBox(Text(34, "Image"), page), "gbImageView");
    auto* inFrame = new QVBoxLayout(frame);
    PreviewImage = new TN3DPreviewImage(frame);
    // A fixed size keeps the preview's coordinates, in which clicks and the fixing cross are
    // given, independent of the window's size.
    PreviewImage->setFixedSize(120, 120);
    inFrame->addWidget(PreviewImage);
    // Spans the three rows that the button, the label and the colour swatch take up in the column
    // beside it.
    layout->addWidget(frame, 0, 0, 3, 1);
    sbFix = Named(new QPushButton(Text(36, "Fit position"), page), "sbFix");
    // Stays down while a position is being fixed; TreeViewClick releases it when another row is
    // chosen.
    sbFix->setCheckable(true);
    layout->addWidget(sbFix, 0, 1);
    layout->addWidget(Named(new QLabel(Text(31, "Mapping colour"), page), "lbMappingColor"), 1, 1);
    // Has no caption because its background is its content: UpdateGB paints it with the edited
    // grid's MappingColor.
    spMappingColor = Named(new QPushButton(page), "spMappingColor");
    layout->addWidget(spMappingColor, 2, 1);
    return page;
}

QWidget* TN3DMappingForm::BuildLayerPage() {
    auto* page = Named(new QWidget, "TabSheetGridSimulation");
    auto* layout = new QVBoxLayout(page);
    auto* layers = Named(new QGroupBox(Text(26, "Layer settings"), page), "gbSimSet1");
    auto* inLayers = new QGridLayout(layers);
    inLayers->addWidget(Named(new QLabel(Text(29, "Density"), layers), "lbDensity"), 0, 0);
    edDensity = Named(new TNumEdit(layers), "edDensity");
    edDensity->SetIntegerOnly(false);
    edDensity->SetDecimals(1);
    edDensity->SetMax(100.0);
    edDensity->SetCheckRange(true);
    edDensity->SetAllowBlank(true);
    edDensity->SetAlignment(Qt::AlignRight);
    // Only stands until a set is selected; UpdateGB then shows that set's own density.
    edDensity->SetValue(50.0);
    inLayers->addWidget(edDensity, 0, 1);
    inLayers->addWidget(Named(new QLabel(QStringLiteral("%"), layers), "lbPercent3"), 0, 2);
    // Starts checked, and TreeViewClick reads it when a set is clicked, so the grids appear with
    // the first set chosen.
    cbViewGrid = Box(layers, "cbViewGrid", Text(7, "View grid"), true);
    inLayers->addWidget(cbViewGrid, 1, 0, 1, 3);
    layout->addWidget(layers);
    auto* mapping = Named(new QGroupBox(Text(27, "Mapping settings"), page), "gbSimSet2");
    auto* inMapping = new QVBoxLayout(mapping);
    // Shows the opposite of the set's Excluded field; a checked box means the set is simulated.
    cbSimulation = Box(mapping, "cbSimulation", Text(3, "Simulation"), true);
    // Mirrors UseKeyColor of the set's first group, which UpdateGB reads when it loads the set.
    cbTransparent = Box(mapping, "cbTransparent", Text(55, "Simulate like a logo"), false);
    inMapping->addWidget(cbSimulation);
    inMapping->addWidget(cbTransparent);
    layout->addWidget(mapping);
    layout->addStretch(1);
    return page;
}
