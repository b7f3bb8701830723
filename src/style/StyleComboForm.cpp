/*
 * Builds the window that shows a style in several colour and pattern combinations, lays it over
 * the main window's client area and takes it away again. InitForm starts the work: it reads the
 * cell count, parks the palette, groups the style's parts and runs the combinations before the
 * window is shown. Mouse input on the cells then comes through eventFilter, which finds the cell
 * concerned. ComboMenuMode is shared by the handlers and decides what a click on a cell does,
 * while ComboSaved decides whether closing asks first. Both closeEvent and ExitForm finish through
 * RestoreShell, which puts the palette back.
 */
#include "style/StyleComboForm.h"
#include "foundation/ScreenPlace.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "platform/IniFile.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "style/EscapeCloses.h"
#include "style/PatternLibraryForm.h"
#include "style/ScreenPlace.h"
#include "style/StyleWindows.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>

namespace {
QToolButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    return b;
}
} // namespace

TStyleComboForm::TStyleComboForm(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("StyleComboForm"));
    // The strings must be loaded before BuildLayout, which takes its captions from them through
    // Text. With no BinDir the shipped data folder is used, and with no language name English.
    StringTable.LoadSection(BinDir.isEmpty() ? ShippedDataDir() : BinProductDir,
                            LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName, QStringLiteral("StyleCombo"));
    setWindowTitle(Text(0, "StyleCombo"));
    // It covers the main window's client area: opaque, and Esc reaches it.
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    stylefile::InitStyleDataFileHeader(Combination.style.header);
    BuildLayout();
    CloseOnEscape(*this);
    // The wheel over the cells or the library steps one cell or one library row.
    ComboScrollBox->viewport()->installEventFilter(this);
    // The scroll area belongs to the library box and is found by its object name. If that name
    // changed there, the lookup would give null and the wheel filter would be left out without a
    // message; StyleComboMouseWheel depends on the same name.
    if (auto* library = PatterLibraryGBox->findChild<QScrollArea*>(QStringLiteral("PatternLibraryScrollBox")))
        library->viewport()->installEventFilter(this);
    StyleComboForm = this;
}

TStyleComboForm::~TStyleComboForm() {
    // Another window may have put itself into the global pointer since; it is cleared only while
    // it still points here.
    if (StyleComboForm == this)
        StyleComboForm = nullptr;
}

// Gives string n of the window's language section, or the fallback if that string is empty, so a
// gap in a translation still leaves a readable caption. The fallback is read as Latin-1.
QString TStyleComboForm::Text(int n, const char* fallback) const {
    const QString text = StringTable.GetString(n);
    return text.isEmpty() ? QLatin1String(fallback) : text;
}

void TStyleComboForm::Inform(int n, const char* fallback) {
    platform::TMessageRequest request;
    request.type = platform::mtInformation;
    request.caption = QStringLiteral("Information");
    request.text = Text(n, fallback);
    platform::PresentMessage(request);
}

void TStyleComboForm::BuildLayout() {
    // The cells on the left, the column of the four boxes on the right.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(1, 1, 5, 5);
    ComboScrollBox = new QScrollArea(this);
    ComboScrollBox->setObjectName(QStringLiteral("ComboScrollBox"));
    ComboScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar is shown even when there is nothing to scroll, so the width left for the
    // cells does not change with the number of rows.
    ComboScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ComboScrollBox->setFrameShape(QFrame::NoFrame);
    ComboScrollBox->setWidgetResizable(true);
    comboGrid_ = new QWidget;
    comboGrid_->setObjectName(QStringLiteral("ComboGrid"));
    comboGrid_->setBackgroundRole(QPalette::Base);
    comboGrid_->setAutoFillBackground(true);
    // Without tracking, Qt reports moves only while a button is held down. eventFilter needs the
    // plain moves to know whether the wheel belongs to the cells or to the library.
    comboGrid_->setMouseTracking(true);
    comboGrid_->installEventFilter(this);
    // The cells from the top left; the rest of the area stays white.
    auto* gridBox = new QVBoxLayout(comboGrid_);
    gridBox->setContentsMargins(5, 5, 5, 5);
    auto* gridRow = new QHBoxLayout;
    cellLayout_ = new QGridLayout;
    cellLayout_->setSpacing(5);
    gridRow->addLayout(cellLayout_);
    gridRow->addStretch(1);
    gridBox->addLayout(gridRow);
    gridBox->addStretch(1);
    ComboScrollBox->setWidget(comboGrid_);
    layout->addWidget(ComboScrollBox, 1);
    auto* column = new QVBoxLayout;
    layout->addLayout(column);

    OpenedStyleGBox = new QGroupBox(Text(1, "OPENED STYLE"), this);
    OpenedStyleGBox->setObjectName(QStringLiteral("OpenedStyleGBox"));
    auto* opened = new QGridLayout(OpenedStyleGBox);
    shOpenedStyle = new QLabel(OpenedStyleGBox);
    shOpenedStyle->setObjectName(QStringLiteral("shOpenedStyle"));
    // The picture area of the layout; the pictures are fitted into it.
    shOpenedStyle->setMinimumSize(227, 194);
    shOpenedStyle->setFrameShape(QFrame::Box);
    shOpenedStyle->setAlignment(Qt::AlignCenter);
    opened->addWidget(shOpenedStyle, 0, 0, 1, 3);
    IstStyleLabel = new QLabel(Text(2, "Opened Style Number"), OpenedStyleGBox);
    IstStyleLabel->setObjectName(QStringLiteral("IstStyleLabel"));
    opened->addWidget(IstStyleLabel, 1, 0);
    spLeftBtn = Button(OpenedStyleGBox, "spLeftBtn", QStringLiteral("<"));
    spLeftBtn->setToolTip(Text(3, "Previous"));
    spRightBtn = Button(OpenedStyleGBox, "spRightBtn", QStringLiteral(">"));
    spRightBtn->setToolTip(Text(4, "Next"));
    opened->addWidget(spLeftBtn, 1, 1);
    opened->addWidget(spRightBtn, 1, 2);
    opened->setColumnStretch(0, 1);
    spLeftBtn->setEnabled(false);
    spRightBtn->setEnabled(false);
    connect(spLeftBtn, &QToolButton::clicked, this, &TStyleComboForm::spLeftBtnClick);
    connect(spRightBtn, &QToolButton::clicked, this, &TStyleComboForm::spRightBtnClick);
    column->addWidget(OpenedStyleGBox);

    ComboMenuGBox = new QGroupBox(Text(5, "COMBO MENU"), this);
    ComboMenuGBox->setObjectName(QStringLiteral("ComboMenuGBox"));
    auto* menuRow = new QHBoxLayout(ComboMenuGBox);
    // Each row gives the address of the member that receives the button, its object name, the
    // string number of its hint and the fallback text. Captions are numbered by position, from 35
    // for Pattern to 39 for Print, so a row inserted in the middle would shift the captions of
    // those after it.
    const struct {
        QToolButton** button;
        const char* name;
        int hint;
        const char* text;
    } menu[] = {{&sbSelectPattern, "sbSelectPattern", 6, "Pattern"}, {&sbSelectColor, "sbSelectColor", 7, "Colour"},
                {&sbSaveFile, "sbSaveFile", 8, "Save"},          {&sbOpenFile, "sbOpenFile", 9, "Open"},
                {&sbPrint, "sbPrint", 10, "Print"}};
    int caption = 35;
    for (const auto& m : menu) {
        *m.button = Button(ComboMenuGBox, m.name, Text(caption++, m.text));
        (*m.button)->setToolTip(Text(m.hint, m.text));
        menuRow->addWidget(*m.button);
    }
    connect(sbSelectPattern, &QToolButton::clicked, this, &TStyleComboForm::sbSelectPatternClick);
    connect(sbSelectColor, &QToolButton::clicked, this, &TStyleComboForm::sbSelectColorClick);
    connect(sbSaveFile, &QToolButton::clicked, this, &TStyleComboForm::sbSaveFileClick);
    connect(sbOpenFile, &QToolButton::clicked, this, &TStyleComboForm::sbOpenFileClick);
    connect(sbPrint, &QToolButton::clicked, this, &TStyleComboForm::sbPrintClick);
    column->addWidget(ComboMenuGBox);

    PatterLibraryGBox = new TPatternLibraryForm(this);
    PatterLibraryGBox->setTitle(Text(11, "PATTERN LIBRARY"));
    PatterLibraryGBox->installEventFilter(this);
    sbDeletePattern = Button(PatterLibraryGBox, "sbDeletePattern", Text(33, "Delete"));
    sbDeletePattern->setToolTip(Text(12, "Delete"));
    sbLoadPatternFile = Button(PatterLibraryGBox, "sbLoadPatternFile", Text(34, "Load"));
    sbLoadPatternFile->setToolTip(Text(13, "Load"));
    PatterLibraryGBox->AddButtonRow({sbDeletePattern, sbLoadPatternFile});
    connect(sbDeletePattern, &QToolButton::clicked, this, &TStyleComboForm::sbDeletePatternClick);
    connect(sbLoadPatternFile, &QToolButton::clicked, this, &TStyleComboForm::sbLoadPatternFileClick);
    column->addWidget(PatterLibraryGBox, 1);

    StyleGroupBox = new QGroupBox(Text(14, "RUN MENU"), this);
    StyleGroupBox->setObjectName(QStringLiteral("StyleGroupBox"));
    auto* runRow = new QHBoxLayout(StyleGroupBox);
    PSpatternNum = new QSpinBox(StyleGroupBox);
    PSpatternNum->setObjectName(QStringLiteral("PSpatternNum"));
    // These limits also apply to values set from code: a stored count of 50 read by ReadIniFile
    // becomes 30.
    PSpatternNum->setRange(3, 30);
    PSpatternNum->setValue(6);
    PSpatternNum->setToolTip(Text(15, "Number of combinations"));
    spPatternNumRun = Button(StyleGroupBox, "spPatternNumRun", Text(31, "Run"));
    spPatternNumRun->setToolTip(Text(16, "Run"));
    sbExit = Button(StyleGroupBox, "sbExit", Text(32, "Exit"));
    sbExit->setToolTip(Text(17, "Exit"));
    for (QWidget* w : std::initializer_list<QWidget*>{PSpatternNum, spPatternNumRun, sbExit}) runRow->addWidget(w);
    connect(spPatternNumRun, &QToolButton::clicked, this, &TStyleComboForm::spPatternNumRunClick);
    connect(sbExit, &QToolButton::clicked, this, &TStyleComboForm::sbExitClick);
    column->addWidget(StyleGroupBox);

    ImagePopupMenu = new QMenu(this);
    ImagePopupMenu->setObjectName(QStringLiteral("ImagePopupMenu"));
    QAction* open = ImagePopupMenu->addAction(Text(38, "Open"));
    open->setObjectName(QStringLiteral("ImagePopUpOpen"));
    connect(open, &QAction::triggered, this, &TStyleComboForm::ImagePopUpOpenClick);
    ImagePopupMenu->addSeparator();
    SelectAll = ImagePopupMenu->addAction(Text(40, "Select All"));
    SelectAll->setObjectName(QStringLiteral("SelectAll"));
    connect(SelectAll, &QAction::triggered, this, &TStyleComboForm::SelectAllClick);
}

// Makes the window a tool window of its owner and finds the area it has to cover. Changing the
// parent hides a widget in Qt, so ShowInClientArea has to follow. If the owner is not a
// QMainWindow, client_ stays null and the window keeps its own place and size.
void TStyleComboForm::FillClientArea() {
    // It covers the client area and keeps to it.
    setProperty(kOverTheWorkProperty, true);
    QWidget* owner = parentWidget();
    if (owner && !isWindow())
        setParent(owner, windowFlags() | Qt::Tool);
    auto* main = qobject_cast<QMainWindow*>(owner);
    client_ = main ? main->centralWidget() : nullptr;
    if (client_) {
        // It follows the client area when the main window moves or is resized.
        client_->installEventFilter(this);
        // The main window is watched as well, because moving it leaves the central widget's
        // position inside it unchanged and sends that widget no move event.
        main->installEventFilter(this);
    }
    CoverClientArea();
    // The cells are sized from the area laid out now.
    layout()->activate();
}

void TStyleComboForm::CoverClientArea() {
    if (!client_)
        return;
    // Over the client area left of the tool windows, above the canvas tabs.
    CoverFreeWork(*this, QRect(client_->mapToGlobal(QPoint(0, 0)), client_->size()));
}

// Notes where the palette is and whether it is visible, then hides it. RestoreShell puts back what
// is noted here, so this must run before the palette is moved, and not a second time before it has
// been restored.
void TStyleComboForm::ParkPalette() {
    TPaletteForm* palette = PaletteForm();
    if (!palette)
        return;
    paletteWasShown_ = palette->isVisible();
    paletteHome_ = palette->pos();
    palette->hide();
}

void TStyleComboForm::ShowParkedPalette() {
    TPaletteForm* palette = PaletteForm();
    if (!palette)
        return;
    // Beside the column of boxes, level with the COMBO MENU, inside the screen.
    const QPoint menu = ComboMenuGBox->mapToGlobal(QPoint(0, 0));
    // With the menu box at x = 900 and a palette 200 wide, the palette goes to 900 - 200 - 5 =
    // 695.
    QPoint at(menu.x() - palette->frameGeometry().width() - 5, menu.y());
    if (const QScreen* screen = QWidget::screen()) {
        const QRect area = screen->availableGeometry();
        // std::clamp needs a lower bound that is not above the upper one. For a palette 1100 wide
        // on an area from 0 to 1023 the upper bound would be -77; std::max lifts it to 0, and the
        // palette starts at the left edge.
        at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - palette->frameGeometry().width())));
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() - palette->frameGeometry().height())));
    }
    // A palette that is a child widget is moved in its parent's coordinates, so the screen
    // position is converted for it.
    palette->move(palette->isWindow() || !palette->parentWidget() ? at : palette->parentWidget()->mapFromGlobal(at));
    palette->show();
    palette->raise();
}

// Starts the window on the selected style. The ini file is read first because the progress total
// and the run both use the count in the spin box. The window is also shown when there is no style
// or the style is refused, only without cells.
void TStyleComboForm::InitForm() {
    FillClientArea();
    ComboMenuMode = 0;
    ReadIniFile();
    ParkPalette();
    TakeSelectedStyle();
    if (Combination.style.objects.empty()) {
        ShowInClientArea();
        return;
    }
    const TVecDataList& objects = Combination.style.objects;
    // The total is in steps per object: with 6 combinations and 40 objects it is (6 * 2 + 3) * 40
    // = 600. The grouping below reports its steps through the callback, counted in done.
    TProgressRun progress(double(PSpatternNum->value() * 2 + 3) * double(objects.size()));
    double done = 0;
    const combi::TGroupCounts groups =
        combi::GroupStyleParts(Combination.style.objects, [&progress, &done] { progress.Step(++done); });
    if (groups.Overflow()) {
        // A kind of group beyond the strip's room is refused, not cut.
        Combination.style.objects.clear();
        ShowInClientArea();
        Inform(30, "This style has more than 20 different colours or patterns in its parts; it cannot be combined.");
        return;
    }
    PatternGroupCount = groups.patternGroups;
    ColorGroupCount = groups.colorGroups;
    AddStyleEntries();
    RunCombination(PSpatternNum->value(), false);
    ++RunCount;
    ShowInClientArea();
}

// The area is covered again after show, because eventFilter does not follow the main window's
// moves while this window is hidden. The focus is set last, so that Esc reaches this window.
void TStyleComboForm::ShowInClientArea() {
    show();
    CoverClientArea();
    raise();
    activateWindow();
    setFocus();
}

// Ends the work without asking and returns true in any case; the question about saving belongs to
// FormCloseQuery. The spin box's count is stored for the next ReadIniFile.
bool TStyleComboForm::ExitForm() {
    WriteIniFile();
    ClearCells();
    Combination = {};
    OpenedImageList.clear();
    RestoreShell();
    return true;
}

void TStyleComboForm::ReadIniFile() {
    const platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    PSpatternNum->setValue(ini.ReadInteger(QStringLiteral("StyleCombo"), QStringLiteral("PatternNum"), 6));
}

void TStyleComboForm::WriteIniFile() {
    platform::TIniFile ini(platform::JoinPath(SettingsDir, QStringLiteral("Style.ini")));
    ini.WriteInteger(QStringLiteral("StyleCombo"), QStringLiteral("PatternNum"), PSpatternNum->value());
}

// Brings the menu back to no button in use. The handlers call it before they set their own mode,
// and again when they are done.
void TStyleComboForm::ResetComboMenu() {
    for (QToolButton* b : {sbSelectPattern, sbSelectColor, sbSaveFile, sbOpenFile, sbPrint}) b->setDown(false);
    // The palette window shown for colour picking goes again.
    if (ComboMenuMode == 2)
        if (TPaletteForm* palette = PaletteForm())
            palette->hide();
    // Cleared last, since the test above still needs the mode that is ending.
    ComboMenuMode = 0;
}

void TStyleComboForm::sbSelectColorClick() {
    // A second click on the button ends colour picking, and the reset hides the palette again.
    if (ComboMenuMode == 2) {
        ResetComboMenu();
        return;
    }
    ResetComboMenu();
    ComboMenuMode = 2;
    sbSelectColor->setDown(true);
    ShowParkedPalette();
    if (TPaletteForm* palette = PaletteForm()) {
        // A full-colour design has no palette of its own: the colours to pick are the default palette's.
        if (!palette->DIB256Palette->GetPalette())
            palette->ShowPalette(&palette->DefaultPalette());
    }
}

void TStyleComboForm::StyleComboMouseWheel(Qt::KeyboardModifiers, int delta) {
    // Only the sign of the delta counts: turning the wheel down gives 1 and scrolls down, and a
    // delta of 240 moves no further than one of 120. The scroll bar itself stops at its ends.
    const int direction = delta < 0 ? 1 : -1;
    if (MouseInCombo) {
        QScrollBar* bar = ComboScrollBox->verticalScrollBar();
        bar->setValue(bar->value() + direction * CellHeight);
    } else if (MouseInLibrary) {
        if (auto* area = PatterLibraryGBox->findChild<QScrollArea*>(QStringLiteral("PatternLibraryScrollBox"))) {
            QScrollBar* bar = area->verticalScrollBar();
            bar->setValue(bar->value() + direction * 89);
        }
    }
}

// Brings the cell's frame in line with its selected flag. Code that changes the flag has to call
// this afterwards, with a valid index, as none is checked here.
void TStyleComboForm::ShowSelection(int i) {
    TCombiCellControls& c = cells_[std::size_t(i)];
    QPalette colours = c.frame->palette();
    // Red while selected, sky blue otherwise.
    colours.setColor(QPalette::WindowText, c.selected ? QColor(0xFF, 0, 0) : QColor(0xA6, 0xCA, 0xF0));
    c.frame->setPalette(colours);
    c.frame->setLineWidth(c.selected ? 3 : 1);
}

// What a press does depends on the menu mode: the left button toggles the selection when no menu
// button is in use, and the middle button picks a colour while the palette is open. Other
// combinations do nothing.
void TStyleComboForm::CellMouseDown(int cell, Qt::MouseButton button, QPoint at) {
    if (cell < 0 || cell >= CellCount())
        return;
    if (button == Qt::LeftButton && ComboMenuMode == 0) {
        ClickedCellIndex = cell;
        cells_[std::size_t(cell)].selected = !cells_[std::size_t(cell)].selected;
        ShowSelection(cell);
    } else if (button == Qt::MiddleButton && ComboMenuMode == 2) {
        // The cell's colour under the pointer becomes the palette's chosen entry.
        const QImage& image = cells_[std::size_t(cell)].image;
        TPaletteForm* palette = PaletteForm();
        // The point is used directly as a pixel position in the cell's image, so a press outside
        // the image picks nothing.
        if (!image.valid(at) || !palette || !palette->DIB256Palette)
            return;
        const QColor colour = image.pixelColor(at);
        palette->DIB256Palette->SetNormal(palette->DIB256Palette->GetChoiceIndex(), std::uint8_t(colour.red()),
                                          std::uint8_t(colour.green()), std::uint8_t(colour.blue()));
        palette->DIB256Palette->update();
    }
}

void TStyleComboForm::AddPaletteColour() {
    TPaletteForm* palette = PaletteForm();
    if (palette && palette->DIB256Palette)
        PatterLibraryGBox->AddColorPattern(std::int32_t(palette->DIB256Palette->GetFGColor()));
}

void TStyleComboForm::SelectAllClick() {
    // The flag is the menu's own state and is not worked out from the cells. After Select All, a
    // cell deselected by hand leaves it set, and the next click deselects the rest.
    AllSelected = !AllSelected;
    for (int i = 0; i < CellCount(); ++i) {
        cells_[std::size_t(i)].selected = AllSelected;
        ShowSelection(i);
    }
    SelectAll->setText(AllSelected ? Text(41, "Deselect All") : Text(40, "Select All"));
}

std::vector<int> TStyleComboForm::SelectedCells() const {
    std::vector<int> chosen;
    for (int i = 0; i < CellCount(); ++i)
        if (cells_[std::size_t(i)].selected)
            chosen.push_back(i);
    return chosen;
}

QString TStyleComboForm::GlyphFolder() const { return platform::JoinPath(BinDir, QStringLiteral("Drapesmith/StyleNo")); }

void TStyleComboForm::SetKeepGlyph(int i) {
    QToolButton* keep = cells_[std::size_t(i)].keep;
    // File names count from 1: the unchecked button of cell 4 loads "5.bmp", while a checked
    // button loads "FIX.bmp" whatever its cell.
    const QString name = keep->isChecked() ? QStringLiteral("FIX.bmp") : QString::number(i + 1) + QStringLiteral(".bmp");
    const QPixmap glyph(platform::JoinPath(GlyphFolder(), name));
    // A missing picture leaves the button its number (or the kept mark) as text.
    keep->setIcon(glyph.isNull() ? QIcon() : QIcon(glyph));
    keep->setText(keep->isChecked() ? QStringLiteral("FIX") : QString::number(i + 1));
}

void TStyleComboForm::tempSpButtonClick(int cell) {
    if (cell >= 0 && cell < CellCount())
        SetKeepGlyph(cell);
}

// Shows image i with a caption counted from 1, so i = 0 of three reads "(1/3)". OpenedImageIndex
// and the two arrow buttons are left to the callers.
void TStyleComboForm::ShowOpenedImage(int i) {
    if (i < 0 || i >= OpenedImageCount())
        return;
    IstStyleLabel->setText(Text(2, "Opened Style Number") + QStringLiteral(" (") + QString::number(i + 1) +
                           QLatin1Char('/') + QString::number(OpenedImageCount()) + QLatin1Char(')'));
    // The picture is fitted into the label less 4 pixels each way, which keeps it inside the
    // frame. In a label of 227 by 194 a picture of 400 by 200 becomes 223 by 111.
    shOpenedStyle->setPixmap(QPixmap::fromImage(OpenedImageList[std::size_t(i)].scaled(
        shOpenedStyle->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TStyleComboForm::spLeftBtnClick() {
    spRightBtn->setEnabled(true);
    --OpenedImageIndex;
    // After OpenCellAsDesign the index stands one past the last image. With three images it goes
    // from 3 to 2, which is the one already on view, so a second step leads to 1. Coming from
    // index 2 by the arrows, one step is enough.
    if (OpenedImageIndex == OpenedImageCount() - 1)
        --OpenedImageIndex;
    if (OpenedImageIndex < 0) {
        OpenedImageIndex = 0;
        return;
    }
    ShowOpenedImage(OpenedImageIndex);
    spLeftBtn->setEnabled(OpenedImageIndex >= 1);
}

void TStyleComboForm::spRightBtnClick() {
    spLeftBtn->setEnabled(true);
    ++OpenedImageIndex;
    if (OpenedImageIndex >= OpenedImageCount()) {
        OpenedImageIndex = OpenedImageCount();
        return;
    }
    ShowOpenedImage(OpenedImageIndex);
    // The right button goes off at the last image: with three images, stepping from index 1 to 2
    // shows the last and disables it.
    spRightBtn->setEnabled(OpenedImageIndex != OpenedImageCount() - 1);
}

// Tells whether the window may close. It asks only if there are cells that are not saved; Cancel,
// or closing the question without an answer, keeps the window open.
bool TStyleComboForm::FormCloseQuery() {
    if (cells_.empty() || ComboSaved)
        return true;
    platform::TMessageRequest request;
    request.type = platform::mtInformation;
    request.caption = QStringLiteral("Information");
    request.text = Text(23, "The combinations are not saved. Save them?");
    request.buttons = platform::mbYesNoCancel;
    switch (platform::PresentKeeping(request)) {
    case platform::mrYes:
        sbSaveFileClick();
        // ComboSaved was false when the question was asked, so it is true here only if the save
        // wrote its file. A cancelled or failed save therefore keeps the window open.
        return ComboSaved;
    case platform::mrNo:
        return true;
    default:
        return false;
    }
}

void TStyleComboForm::RestoreShell() {
    // The keys leave this window before it hides: Qt would hand them to the
    // main window's next control, a design, whose activation ends this tool
    // while it is still closing.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    hide();
    if (client_) {
        client_->removeEventFilter(this);
        if (client_->window())
            client_->window()->removeEventFilter(this);
    }
    // The colour palette back where and as it was before the window opened.
    if (TPaletteForm* palette = PaletteForm()) {
        // ParkPalette took the position with pos(), which uses the same coordinates as move(), so
        // no conversion is needed here.
        palette->move(paletteHome_);
        palette->setVisible(paletteWasShown_);
        if (paletteWasShown_)
            palette->raise();
    }
}

// The key is passed by reference and set to 0 once used, so the caller can see that it has been
// dealt with. Closing goes through closeEvent and may still be refused there.
void TStyleComboForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    constexpr int kVirtualKeyEscape = 0x1B;
    if (key == kVirtualKeyEscape && isVisible()) {
        key = 0;
        close();
    }
}

void TStyleComboForm::sbExitClick() {
    // Exit closes as the window's close does: a hidden window left as the
    // current tool would take the design's mouse and show nothing.
    close();
}

void TStyleComboForm::closeEvent(QCloseEvent* event) {
    // closing_ is tested first, so a second close during the first is ignored without asking the
    // user again. It is set before RestoreShell, whose focus change and hiding can set off further
    // events.
    if (closing_ || !FormCloseQuery()) {
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
    RestoreShell();
    // The palette ends the tool once this event is done.
    PostExitMessage();
}

bool TStyleComboForm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Moves and resizes are only observed: returning false lets the main window and its client
    // area handle them as usual.
    if (client_ && (watched == client_ || watched == client_->window()) &&
        (type == QEvent::Resize || type == QEvent::Move)) {
        if (isVisible())
            CoverClientArea();
        return false;
    }
    if (type == QEvent::Wheel) {
        // Wherever the window sits, the wheel over its two areas steps as the tool's wheel does.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->angleDelta().y() == 0)
            return false;
        // Returning true keeps the scroll area from scrolling by its own amount on top of this
        // step. Purely sideways turns were let through above.
        StyleComboMouseWheel(wheel->modifiers(), wheel->angleDelta().y());
        return true;
    }
    if (type == QEvent::MouseMove) {
        // The last move decides where the wheel acts. The library box and the widgets inside it
        // count as the library, and any other watched widget as the cells. The move itself is
        // passed on.
        const bool library = watched == PatterLibraryGBox || PatterLibraryGBox->isAncestorOf(qobject_cast<QWidget*>(watched));
        MouseInLibrary = library;
        MouseInCombo = !library;
        return false;
    }
    // Finds the cell by comparing the watched object with the cells' own widgets, so it always
    // works on the current list. Presses handled here return true and go no further; the menu
    // opens at the screen position, while CellMouseDown gets the position inside the picture.
    for (int i = 0; i < CellCount(); ++i) {
        TCombiCellControls& c = cells_[std::size_t(i)];
        if (watched == c.picture) {
            if (type == QEvent::MouseButtonPress) {
                auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() == Qt::RightButton) {
                    ImagePopupMenu->popup(mouse->globalPosition().toPoint());
                    return true;
                }
                CellMouseDown(i, mouse->button(), mouse->position().toPoint());
                return true;
            }
            if (type == QEvent::MouseButtonDblClick) {
                // The second press of a double-click opens the cell the first one chose.
                OpenCellAsDesign(ClickedCellIndex);
                return true;
            }
            return false;
        }
        // A press on one of the small pictures is passed on with both the cell and the picture's
        // place in its row, whichever mouse button it was.
        for (int s = 0; s < int(c.smalls.size()); ++s)
            if (watched == c.smalls[std::size_t(s)] && type == QEvent::MouseButtonPress) {
                SmallImageMouseDown(i, s);
                return true;
            }
    }
    return QWidget::eventFilter(watched, event);
}
