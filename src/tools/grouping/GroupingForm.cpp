// The grouping tool window: construction, the four panels, the filter
// preview, the count of used colours, the two colour lists, picks on the
// design, keys and hot keys, the start and the end of the tool, and its
// descriptor.
#include "tools/grouping/GroupingForm.h"
#include "foundation/KeyFocus.h"

#include "colour/ColorSelector.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"
#include "platform/ScreenCursors.h"
#include "shell/core/TexActionManager.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/colourchange/core/ColourChangeEngine.h"
#include "image/window/DesignRearrange.h"
#include "tools/grouping/SelectorPicks.h"
#include "tools/grouping/core/GroupingRuns.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the tool window and turns clicks, keys, menu tags and mouse picks into a change of panel
// or a run. ShowPanel sets Panel, and View, the Current... accessors and the user and filter runs
// go by it. Picks on the design feed the colour list of the open panel, with PickState and
// PickRect holding a rectangle between its two clicks. The design is looked up through Active() at
// each use, so a null window has to be expected everywhere. BuildPanels has to come before the
// other methods, which use its widgets unchecked. ExitForm writes both colour lists to the
// settings file, from which the "bef" buttons read them back.
TGroupingForm* GroupingForm = nullptr;

namespace {

// These names are section keys in the settings file, and SelectorPanel compares against
// kUserSection to tell the two lists apart. A changed name leaves lists saved under the old one
// unread.
const QString kUserSection = QStringLiteral("ColorSelector(UserChoose)");
const QString kFilterSection = QStringLiteral("ColorSelector(Filter)");

QPushButton* PanelButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    return b;
}

QToolButton* ListButton(QWidget* parent, const char* name, const char* caption, bool toggle)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(caption));
    b->setCheckable(toggle);
    return b;
}

} // namespace

// The strings are loaded first because T() reads them for the title and the captions. The panels
// come next, since the hints are set on their buttons. BuildPanels ends in ShowPanel(0), so the
// active design may already be read during construction.
TGroupingForm::TGroupingForm(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("GroupingForm"));
    LoadLayerSection(strings_, "Grouping");
    setWindowTitle(T(6, "Grouping"));
    BuildPanels();
    MakeMenuHintByShortcut();
    setFixedWidth(204);
    GroupingForm = this;
}

TGroupingForm::~TGroupingForm()
{
    // The pointer is cleared only if it still refers to this window; a second window built before
    // this one goes has already put itself there.
    if (GroupingForm == this) GroupingForm = nullptr;
}

QString TGroupingForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

TMainImageForm* TGroupingForm::Active() const
{
    return ActiveDesignWindow();
}

QString TGroupingForm::SettingsFile()
{
    return ToolSettingsFile("Grouping.Ini");
}

// Builds one colour list with its five small buttons and a run button. The buttons come back in
// the order new, all, one, delete, before, which BuildPanels relies on when it stores them. The
// caller names the run button and connects it.
QWidget* TGroupingForm::SelectorPanel(const char* name, TColorSelector*& selector, QToolButton* buttons[5],
                                      const QString& section, QPushButton*& run)
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QLatin1String(name));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    selector = new TColorSelector(panel);
    selector->setObjectName(section == kUserSection ? QStringLiteral("ColorSelectorUser") : QStringLiteral("ColorSelectorFilter"));
    selector->SetNumXSquares(5);
    selector->SetNumYSquares(3);
    selector->setFixedHeight(54);
    column->addWidget(selector);
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    const bool user = section == kUserSection;
    const char* names[5] = {user ? "rzmtUserNew" : "rzmtFilterNew", user ? "rzmtUserAll" : "rzmtFilterAll",
                            user ? "rzmtUserOne" : "rzmtFilterOne", user ? "rzmtUserDelete" : "rzmtFilterDelete",
                            user ? "rzmtUserBefore" : "rzmtFilterBefore"};
    const char* captions[5] = {"-", "+", "one", "del", "bef"};
    for (int i = 0; i < 5; ++i) {
        // Only "one" (2) and "del" (3) stay down when pressed: they are modes that MouseDown reads
        // at the next pick. The other three act at once.
        buttons[i] = ListButton(panel, names[i], captions[i], i == 2 || i == 3);
        row->addWidget(buttons[i]);
    }
    buttons[0]->setToolTip(T(11, "New selection"));
    buttons[1]->setToolTip(T(12, "All colours of the design"));
    buttons[2]->setToolTip(T(14, "Pick by rectangle"));
    buttons[3]->setToolTip(T(16, "Add picked colours"));
    buttons[4]->setToolTip(T(17, "Previous selection"));
    // The lambdas below outlive this call, while buttons is an array on the caller's stack. They
    // therefore capture copies of the pointers, not the parameters.
    TColorSelector* s = selector;
    QToolButton* one = buttons[2];
    QToolButton* del = buttons[3];
    connect(buttons[0], &QToolButton::clicked, this, [s] { s->Initial(); });
    connect(buttons[1], &QToolButton::clicked, this, [this, s] { SelectorAll(s); });
    // The hint names the mode now in force: down picks one pixel, up picks a rectangle. In the
    // user list the switch also drops a rectangle that has only its first corner.
    connect(one, &QToolButton::toggled, this, [this, one, user](bool down) {
        one->setToolTip(down ? T(13, "Pick one colour") : T(14, "Pick by rectangle"));
        if (user) CancelAreaPick();
    });
    connect(del, &QToolButton::toggled, this, [this, del](bool down) {
        del->setToolTip(down ? T(15, "Remove picked colours") : T(16, "Add picked colours"));
    });
    connect(buttons[4], &QToolButton::clicked, this, [this, s, section] { SelectorBefore(s, section); });
    column->addLayout(row);
    run = new QPushButton(T(7, "Run"), panel);
    column->addWidget(run);
    return panel;
}

void TGroupingForm::BuildPanels()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(3);
    // Ties the window to the layout's size hint, so that hiding two panels shrinks it to the one
    // left.
    column->setSizeConstraint(QLayout::SetFixedSize);

    auto* top = new QGridLayout;
    top->setSpacing(2);
    rzbtType = PanelButton(this, "rzbtType", T(0, "Type"));
    rzbtFilter = PanelButton(this, "rzbtFilter", T(1, "Filter"));
    rzbtUser = PanelButton(this, "rzbtUser", T(2, "User Choose"));
    rzbtRearrange = PanelButton(this, "rzbtRearrange", T(3, "Rearrange"));
    // Rearrange has no panel and acts at once, so it cannot stay down and is left out of the
    // exclusive group.
    rzbtRearrange->setCheckable(false);
    auto* group = new QButtonGroup(this);
    // Checking one of the three buttons releases the others. ShowPanel needs only to check the new
    // one, and EnterKey can rely on finding a single button down.
    group->setExclusive(true);
    for (QPushButton* b : {rzbtType, rzbtFilter, rzbtUser}) group->addButton(b);
    top->addWidget(rzbtType, 0, 0);
    top->addWidget(rzbtFilter, 0, 1);
    top->addWidget(rzbtUser, 1, 0);
    top->addWidget(rzbtRearrange, 1, 1);
    column->addLayout(top);
    connect(rzbtType, &QPushButton::clicked, this, [this] { ShowPanel(0); });
    connect(rzbtUser, &QPushButton::clicked, this, [this] { ShowPanel(1); });
    connect(rzbtFilter, &QPushButton::clicked, this, [this] { ShowPanel(2); });
    connect(rzbtRearrange, &QPushButton::clicked, this, [this] { Rearrange(); });

    pl1 = new QWidget(this);
    pl1->setObjectName(QStringLiteral("pl1"));
    auto* type = new QGridLayout(pl1);
    type->setContentsMargins(0, 0, 0, 0);
    atLabel1 = new QLabel(T(4, "Color Number :"), pl1);
    atLabel1->setStyleSheet(QStringLiteral("color: blue"));
    atLabel2 = new QLabel(QStringLiteral("( 1 -> 250 )"), pl1);
    atLabel2->setObjectName(QStringLiteral("atLabel2"));
    atLabel2->setStyleSheet(QStringLiteral("color: green"));
    TypeEdit = new QSpinBox(pl1);
    TypeEdit->setObjectName(QStringLiteral("TypeEdit"));
    TypeEdit->setRange(1, 250);
    TypeEdit->setValue(1);
    ButtonTypeRun = new QPushButton(T(7, "Run"), pl1);
    ButtonTypeRun->setObjectName(QStringLiteral("ButtonTypeRun"));
    type->addWidget(atLabel1, 0, 0);
    type->addWidget(TypeEdit, 0, 1);
    type->addWidget(atLabel2, 1, 0);
    type->addWidget(ButtonTypeRun, 1, 1);
    column->addWidget(pl1);
    connect(TypeEdit, &QSpinBox::valueChanged, this, [this] { TypeEdit_Change(); });
    TypeEdit->installEventFilter(this);
    connect(ButtonTypeRun, &QPushButton::clicked, this, [this] { ButtonTypeRunClick(); });

    QToolButton* user[5];
    pl3 = SelectorPanel("pl3", ColorSelectorUser, user, kUserSection, ButtonUserRun);
    // The indexes follow the names array in SelectorPanel; a new order there must be repeated here
    // and for the filter buttons below.
    rzmtUserNew = user[0], rzmtUserAll = user[1], rzmtUserOne = user[2], rzmtUserDelete = user[3], rzmtUserBefore = user[4];
    ButtonUserRun->setObjectName(QStringLiteral("ButtonUserRun"));
    connect(ButtonUserRun, &QPushButton::clicked, this, [this] { ButtonUserRunClick(); });
    column->addWidget(pl3);

    pl2 = new QWidget(this);
    pl2->setObjectName(QStringLiteral("pl2"));
    auto* filter = new QVBoxLayout(pl2);
    filter->setContentsMargins(0, 0, 0, 0);
    filter->setSpacing(2);
    auto* sizeRow = new QHBoxLayout;
    lbSize = new QLabel(T(5, "Size") + QLatin1Char(':'), pl2);
    sizeRow->addWidget(lbSize);
    const char* sizes[3] = {"3", "5", "9"};
    for (int i = 0; i < 3; ++i) {
        rzrgFilterSize[i] = new QRadioButton(QLatin1String(sizes[i]), pl2);
        rzrgFilterSize[i]->setObjectName(QStringLiteral("rzrgFilterSize%1").arg(i));
        sizeRow->addWidget(rzrgFilterSize[i]);
        // clicked comes from the user only, unlike toggled, so the setChecked calls in ShowPanel
        // and View do not come back into this handler.
        connect(rzrgFilterSize[i], &QRadioButton::clicked, this, [this, i] { rzrgFilterSizeClick(i); });
    }
    filter->addLayout(sizeRow);
    auto* patternRow = new QHBoxLayout;
    UpDown = new QSpinBox(pl2);
    UpDown->setObjectName(QStringLiteral("UpDown"));
    UpDown->setRange(0, 3);
    Image = new QLabel(pl2);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(26, 26);
    patternRow->addWidget(UpDown);
    patternRow->addWidget(Image);
    patternRow->addStretch();
    filter->addLayout(patternRow);
    // View is posted to run once the spin box has finished handling its change. With this as
    // context object, the call is dropped if the window is destroyed first.
    connect(UpDown, &QSpinBox::valueChanged, this, [this] { QTimer::singleShot(0, this, [this] { View(); }); });
    QToolButton* filterButtons[5];
    QWidget* filterList = SelectorPanel("plFilterList", ColorSelectorFilter, filterButtons, kFilterSection, ButtonFilterRun);
    rzmtFilterNew = filterButtons[0], rzmtFilterAll = filterButtons[1], rzmtFilterOne = filterButtons[2];
    rzmtFilterDelete = filterButtons[3], rzmtFilterBefore = filterButtons[4];
    ButtonFilterRun->setObjectName(QStringLiteral("ButtonFilterRun"));
    connect(ButtonFilterRun, &QPushButton::clicked, this, [this] { ButtonFilterRunClick(); });
    filter->addWidget(filterList);
    column->addWidget(pl2);

    GroupingPopupMenu = new QMenu(this);
    GroupingPopupMenu->setObjectName(QStringLiteral("GroupingPopupMenu"));
    const char* items[4] = {"Type", "User Color", "Filter", "Rearrange"};
    // Menu tags, captions and panels are numbered differently. Tag 2 takes string 2 and opens
    // panel 1, while tag 3 takes string 1 and opens panel 2; Type1Click does the second half of
    // this mapping.
    for (int tag = 1; tag <= 4; ++tag) {
        QAction* a = GroupingPopupMenu->addAction(T(tag == 1 ? 0 : tag == 2 ? 2 : tag == 3 ? 1 : 3, items[tag - 1]));
        connect(a, &QAction::triggered, this, [this, tag] { Type1Click(tag); });
    }
    ShowPanel(0);
}

// Sorts the design into three cases. Without an 8-bit design all four buttons are disabled; with
// the repeat shown only Rearrange is enabled and the panels are hidden; otherwise both lists are
// emptied and a panel is opened.
void TGroupingForm::InitForm()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w || w->BitsPerPixel() != 8) {
        for (QPushButton* b : {rzbtType, rzbtUser, rzbtFilter, rzbtRearrange}) b->setEnabled(false);
        return;
    }
    if (w->RepeatShown()) {
        for (QPushButton* b : {rzbtType, rzbtUser, rzbtFilter}) b->setEnabled(false);
        rzbtRearrange->setEnabled(true);
        for (QWidget* p : {pl1, pl2, pl3}) p->hide();
        return;
    }
    FilterSize = 0;
    // 255 lies above the spin box's maximum of 250, so TypeEdit_Change holds nothing back until
    // CountUsedColours has found the real number.
    UsedColours = 255;
    ColorSelectorUser->Initial();
    ColorSelectorFilter->Initial();
    // A design with several layers cannot use Type: its button is disabled and the window opens on
    // User Choose.
    if (w->LayerCount() > 1) {
        rzbtUser->setChecked(true);
        rzbtType->setEnabled(false);
        ShowPanel(1);
    } else {
        rzbtType->setChecked(true);
        ShowPanel(0);
    }
}

// Ends a rectangle still waiting for its second corner, so no feedback stays on the design, then
// saves both lists for SelectorBefore. It returns true in every case, even when there is no
// settings file to write.
bool TGroupingForm::ExitForm()
{
    LOG_SCOPE("");
    if (PickState != 0) {
        PickState = 0;
        ShowFeedback(false);
        if (TMainImageForm* w = Active(); w && w->iMainImage) w->iMainImage->Repaint();
    }
    const QString file = SettingsFile();
    if (!file.isEmpty()) {
        ColorSelectorFilter->SaveToFile(file, kFilterSection);
        ColorSelectorUser->SaveToFile(file, kUserSection);
    }
    return true;
}

// Takes 0, 1 or 2 and brings Panel, the visible panel and the checked button into step. The
// buttons, menu tags and hot keys all arrive here. setChecked does not emit clicked, so the call
// does not repeat itself.
void TGroupingForm::ShowPanel(int panel)
{
    Panel = panel;
    pl1->setVisible(panel == 0);
    pl3->setVisible(panel == 1);
    pl2->setVisible(panel == 2);
    (panel == 0 ? rzbtType : panel == 1 ? rzbtUser : rzbtFilter)->setChecked(true);
    if (panel == 2) {
        // The filter panel opens at size "3" each time. The handler is called by hand because
        // checking the button from code does not raise clicked.
        rzrgFilterSize[0]->setChecked(true);
        rzrgFilterSizeClick(0);
    }
    // A first corner set for one panel's list must not be completed into another's, so any change
    // of panel drops it.
    if (PickState != 0) {
        ShowFeedback(false);
        PickState = 0;
    }
    if (TMainImageForm* w = Active(); w && w->iMainImage) w->iMainImage->Repaint();
    View();
    adjustSize();
}

// Counts the palette indexes in use within the selection, or the design if there is none, and
// offers that number as the group count. If the colours cannot be collected, the error is shown
// and the earlier count stands.
void TGroupingForm::CountUsedColours()
{
    TMainImageForm* w = Active();
    if (!w || w->BitsPerPixel() != 8) return;
    TUnionBitmap* layer = w->Bitmap();
    const TSelectionMask selection = DesignSelectionMask(w);
    std::array<bool, 256> used{};
    if (!CollectColours({layer, nullptr, &selection}, &used, nullptr)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TGroupingForm::View", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        if (w->iMainImage) w->iMainImage->Repaint();
        return;
    }
    int count = 0;
    // Index 0 and indexes 252 to 255 are left out. An area using 0, 3, 7 and 253 counts as 2.
    for (int i = 1; i <= 251; ++i) count += used[std::size_t(i)] ? 1 : 0;
    // Must be stored before setValue, which calls TypeEdit_Change at once. With an old count of 10
    // and a new one of 40, the reverse order would push the 40 back to 10.
    UsedColours = count;
    // 0 and 251 are possible counts but lie outside the box's range of 1 to 250; the box then
    // keeps its value while the label still shows the count.
    if (count >= 1 && count <= 250) TypeEdit->setValue(count);
    FocusInItsWindow(TypeEdit);
    // With the number selected, the first digit typed replaces it.
    TypeEdit->selectAll();
    atLabel2->setText(QStringLiteral("( 1 -> %1 )").arg(count));
}

// Refreshes the open panel only. The colour lists get the design's current palette, or null when
// no design is active.
void TGroupingForm::View()
{
    TMainImageForm* w = Active();
    if (Panel == 0) {
        CountUsedColours();
    } else if (Panel == 1) {
        ColorSelectorUser->SetPalette(w ? w->Palette.get() : nullptr);
    } else {
        rzrgFilterSize[std::clamp(FilterSize, 0, 2)]->setChecked(true);
        DrawPreview();
        ColorSelectorFilter->SetPalette(w ? w->Palette.get() : nullptr);
    }
}

// Draws the chosen pattern as a 3 x 3 grid: set cells are outlined, the centre is filled, and
// unset cells stay white.
void TGroupingForm::DrawPreview()
{
    QPixmap picture(26, 26);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    const TFilterPattern& pattern = FilterPattern(FilterSize, UpDown->value());
    for (int i = 0; i < 9; ++i) {
        if (!pattern[std::size_t(i)]) continue;
        // Cells are 7 pixels wide at a pitch of 9, so the last column covers 18 to 24 and fits the
        // 26-pixel picture. Cell 5 is column 2, row 1, and starts at (18, 9). The outline is drawn
        // one pixel smaller because drawRect's pen adds a pixel to the right and below.
        const QRect cell((i % 3) * 9, (i / 3) * 9, 7, 7);
        if (i == 4) p.fillRect(cell, Qt::black);
        else p.drawRect(cell.adjusted(0, 0, -1, -1));
    }
    // The painter has to let go of the pixmap before the label takes its copy.
    p.end();
    Image->setPixmap(picture);
}

void TGroupingForm::rzrgFilterSizeClick(int size)
{
    FilterSize = std::clamp(size, 0, 2);
    // Each size has its own highest variant. Lowering the maximum also pulls down a variant number
    // that is now too high, so the pattern is looked up with a valid pair.
    UpDown->setMaximum(FilterVariantMaximum(FilterSize));
    QTimer::singleShot(0, this, [this] { View(); });
}

// With 37 colours in use, typing 40 gives 37. The inner setValue calls this method once more,
// finds the values equal and stops. With a count of 0 nothing is limited, as the box cannot go
// below 1.
void TGroupingForm::TypeEdit_Change()
{
    // A count above the colours in use goes back to that count.
    if (TypeEdit->value() > UsedColours && UsedColours >= 1) TypeEdit->setValue(UsedColours);
}

void TGroupingForm::Type1Click(int tag)
{
    if (tag >= 1 && tag <= 3) ShowPanel(tag == 1 ? 0 : tag == 2 ? 1 : 2);
    else if (tag == 4) Rearrange();
}

// Only the tag counts; it uses the numbering of the popup menu, and the entry's text is ignored.
void TGroupingForm::PaletteMenuCommand(const QString&, int tag) { Type1Click(tag); }

void TGroupingForm::Rearrange()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    {
        // The inner block ends the wait cursor before the windows are refreshed.
        TWaitCursor wait;
        RearrangeDesign(*w, true);
    }
    TMainImageForm::RefreshAll();
}

// Goes by the button that is down, whereas the user and filter handlers test Panel. ShowPanel sets
// both, which keeps them in agreement.
void TGroupingForm::EnterKey()
{
    if (rzbtUser->isChecked()) ButtonUserRunClick();
    else if (rzbtType->isChecked()) ButtonTypeRunClick();
    else if (rzbtFilter->isChecked()) ButtonFilterRunClick();
}

void TGroupingForm::KeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key != 13) return;
    // Zeroing the key, passed by reference, tells the caller that Enter has been used up.
    key = 0;
    EnterKey();
}

// The command names must match those in MakeMenuHintByShortcut, or a hint would show the shortcut
// of another command. An unknown name does nothing.
void TGroupingForm::ExecuteHotKey(const QString& command)
{
    if (command == QLatin1String("AutoBy256")) ShowPanel(0);
    else if (command == QLatin1String("FilterBy256")) ShowPanel(2);
    else if (command == QLatin1String("ColorChooseBy256")) ShowPanel(1);
    else if (command == QLatin1String("RearrangeBy256")) Rearrange();
}

void TGroupingForm::MakeMenuHintByShortcut()
{
    if (!TexActionManager) return;
    const QString category = QStringLiteral("ColorGrouping");
    rzbtType->setToolTip(TexActionManager->GetShortCutHint(category, QStringLiteral("AutoBy256")));
    rzbtFilter->setToolTip(TexActionManager->GetShortCutHint(category, QStringLiteral("FilterBy256")));
    rzbtUser->setToolTip(TexActionManager->GetShortCutHint(category, QStringLiteral("ColorChooseBy256")));
    rzbtRearrange->setToolTip(TexActionManager->GetShortCutHint(category, QStringLiteral("RearrangeBy256")));
}

void TGroupingForm::SelectorAll(TColorSelector* selector)
{
    if (TMainImageForm* w = Active()) AddDesignColours(*w, *selector);
}

void TGroupingForm::SelectorBefore(TColorSelector* selector, const QString& section)
{
    const QString file = SettingsFile();
    if (!file.isEmpty()) selector->LoadFromFile(file, section);
}

// Null on the Type panel, which has no list; this is how the mouse handlers know to ignore picks
// there.
TColorSelector* TGroupingForm::CurrentSelector() const
{
    return Panel == 1 ? ColorSelectorUser : Panel == 2 ? ColorSelectorFilter : nullptr;
}
// This and CurrentDelete take every panel but User as Filter, so they mean something only after
// CurrentSelector has returned a list.
QToolButton* TGroupingForm::CurrentOne() const { return Panel == 1 ? rzmtUserOne : rzmtFilterOne; }
QToolButton* TGroupingForm::CurrentDelete() const { return Panel == 1 ? rzmtUserDelete : rzmtFilterDelete; }

// Takes away the rectangle on show, if there is one, before putting up the next. PickShown records
// whether one is up, so a call with false is harmless when nothing was drawn.
void TGroupingForm::ShowFeedback(bool show)
{
    TMainImageForm* w = Active();
    if (!w) return;
    if (PickShown) w->SetFeedbackRect(PickRect.left(), PickRect.top(), PickRect.right(), PickRect.bottom(), 0);
    PickShown = false;
    if (!show) return;
    w->SetFeedbackRect(PickRect.left(), PickRect.top(), PickRect.right(), PickRect.bottom(), 1);
    PickShown = true;
}

// Picks into the open panel's list with the middle button or Shift and the left button. In "one"
// mode each click takes a pixel; otherwise the first click sets a corner and the second takes the
// rectangle. It returns false on every path, whether or not a pick was made.
bool TGroupingForm::MouseDown(const TToolMouse& mouse)
{
    LOG_SCOPE("");
    const bool pick = mouse.button == mbMiddleButton || (mouse.button == mbLeftButton && (mouse.shift & Qt::ShiftModifier));
    TColorSelector* selector = CurrentSelector();
    TMainImageForm* w = Active();
    if (!pick || !selector || !w) return false;
    TUnionBitmap* layer = w->Bitmap();
    const bool remove = CurrentDelete()->isChecked();
    if (CurrentOne()->isChecked()) {
        PickPixel(*layer, *selector, mouse.x, mouse.y, remove);
        return false;
    }
    if (PickState == 0) {
        // QRect's right and bottom are inclusive, so equal corners make a rectangle of one pixel
        // and right() gives back exactly mouse.x.
        PickRect.setCoords(mouse.x, mouse.y, mouse.x, mouse.y);
        ShowFeedback(true);
        PickState = 11;
        return false;
    }
    PickRect.setRight(mouse.x);
    PickRect.setBottom(mouse.y);
    ShowFeedback(true);
    // The corners go over in click order, not sorted: clicks at (50, 40) and then (20, 10) pass
    // (50, 40) first. If the pick fails, PickState stays 11 and the next click sets the second
    // corner again.
    if (!PickRectangle(*layer, *selector, PickRect.topLeft(), PickRect.bottomRight(), remove,
                       "TGroupingForm::iMainImageMouseDown"))
        return false;
    PickState = 0;
    ShowFeedback(false);
    return false;
}

// Stretches the rectangle to the pointer between the two clicks. No button need be held, as
// PickState alone says that a pick is under way.
bool TGroupingForm::MouseMove(const TToolMouse& mouse)
{
    if (PickState == 0 || !CurrentSelector() || CurrentOne()->isChecked()) return false;
    PickRect.setRight(mouse.x);
    PickRect.setBottom(mouse.y);
    ShowFeedback(true);
    return false;
}

void TGroupingForm::CancelAreaPick()
{
    if (!CurrentSelector() || PickState == 0) return;
    ShowFeedback(false);
    PickState = 0;
}

bool TGroupingForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the count runs the current panel.
    if (watched == TypeEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EnterKey();
            // True keeps the key from the spin box, so Enter does not run the panel and then get
            // handled there as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Closing the window also posts the exit message, the same one that follows a run of the user
// colours.
void TGroupingForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    PostExitMessage();
}

// Describes the tool to the shell; the window itself is built only when maker is called.
// hotKeyName is the same category under which MakeMenuHintByShortcut looks up its hints.
TToolDescriptor GroupingTool()
{
    TToolDescriptor tool;
    tool.number = toolGrouping;
    tool.name = "Grouping";
    tool.button = "sbGrouping";
    tool.windowClass = "TGroupingForm";
    tool.shownFlag = sfGrouping;
    tool.cursor = platform::crCross;
    tool.hotKeyName = "ColorGrouping";
    tool.maker = [] { return std::make_unique<TGroupingForm>(); };
    return tool;
}
