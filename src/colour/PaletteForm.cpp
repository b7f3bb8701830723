/*
 * Builds and runs the tool window that shows a design's palette as a grid of chips, with colour
 * boxes, mode buttons and one editing panel below. The active design arrives through
 * SetActiveDesign; ShowPalette attaches its palette, or the default one, to the grid. Grid
 * callbacks then pass choices, colour changes and drops to the mode held in EditMode, which
 * ExitItem and ExitForm close again. Colour changes are backed up in ColorBackupList, where the
 * records of several designs stand side by side, and as a rule also in the design's own undo
 * history. UndoRunning keeps an undo from recording itself.
 */
#include "colour/PaletteForm.h"
#include "foundation/KeyFocus.h"

#include "colour/ColorRefQt.h"
#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "colour/HlsPicker.h"
#include "colour/PFMForm.h"
#include "colour/PalFileManager.h"
#include "colour/core/ColourWindowSettings.h"
#include "colour/core/ColorConvert.h"
#include "foundation/core/ToolNumbers.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/Fonts.h"
#include "foundation/FormText.h"
#include "foundation/Gauge.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/ShapeControls.h"
#include "foundation/core/ShippedData.h"
#include "platform/MessagePresenter.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>
#include <vector>

namespace {
// Set by the constructor and cleared by the destructor, so it is null whenever no palette window
// exists.
TPaletteForm* g_paletteForm = nullptr;

// The expanding width lets the buttons share a grid row; their height stays at the size hint.
QToolButton* ToolButton(QWidget* parent, const char* name, bool checkable) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(checkable);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

// The file manager works on the palette the window shows or would show (the
// active design's, or the default palette without one) and refreshes the grid
// and the design.
class TGridPaletteFileHost : public TPaletteFileHost {
public:
    explicit TGridPaletteFileHost(TPaletteForm& form) : form_(form) {}
    TPalette* ActivePalette() override {
        return form_.ActiveDesign() ? form_.ActiveDesign()->Palette() : &form_.DefaultPalette();
    }
    // Without an active design the default palette is being worked on, and no undo step is
    // recorded for it.
    void SaveUndoStep() override {
        if (TPaletteDesign* design = form_.ActiveDesign())
            design->UndoSave(UNDO_KIND_PALETTE, QRect(0, 0, design->Width(), design->Height()));
    }
    void RefreshAll() override {
        // Showing the palette again repaints the grid and the colour boxes.
        form_.ShowPalette(ActivePalette());
        // The palette is applied before the repaint so that the design's windows draw with the new
        // colours.
        if (TPaletteDesign* design = form_.ActiveDesign()) {
            design->ApplyPalette();
            design->RefreshAll();
        }
    }

private:
    // A plain reference is enough: the form owns this host through FileHost_, so the host does not
    // outlive it.
    TPaletteForm& form_;
};
} // namespace

TPaletteForm* PaletteForm() { return g_paletteForm; }

// Hands back the existing window if there is one, so a second call neither builds another nor
// reloads the default palette. The constructor fills g_paletteForm itself.
TPaletteForm* CreatePaletteWindow(QWidget* owner) {
    LOG_SCOPE("");
    if (g_paletteForm)
        return g_paletteForm;
    auto* form = new TPaletteForm(owner);
    const QString shipped = ShippedDataDir();
    // The first folder whose Textile.fcr loads wins, ColorDir before the shipped data. Empty
    // folder names are skipped, since they would turn into a path at the root. If neither file
    // loads, the default palette stays as it was constructed.
    for (const QString& folder : {ColorDir, shipped.isEmpty() ? QString() : shipped + QStringLiteral("/Color")}) {
        if (!folder.isEmpty() && form->LoadDefaultPalette(folder + QStringLiteral("/Textile.fcr")))
            break;
    }
    // Puts the window into its state without a design: Protect and Rearrange disabled, Undo
    // disabled because no backup exists yet.
    form->SetActiveDesign(nullptr);
    return form;
}

TPaletteForm::TPaletteForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    LOG_SCOPE("");
    g_paletteForm = this;
    setObjectName(QStringLiteral("PaletteForm"));
    setProperty(kClosesOnEscapeProperty, true);
    const QString languageFolder = BinDir.isEmpty() ? ShippedDataDir() : BinDir;
    // The texts must be loaded before BuildLayout, which already asks for text 39 for the exit
    // bar's tooltip.
    StringTable.LoadSection(languageFolder, LanguageName.isEmpty() ? QStringLiteral("English") : LanguageName,
                            QStringLiteral("Palette"));
    // The font has to be set before BuildLayout, because the width of the colour boxes is measured
    // with it.
    SetFont();
    BuildLayout();
    ApplyTexts();
    // FormCreate.
    FitToPanel();
    EditMode = 0;
    EditorOpen = BackupTaken = UndoRunning = PaletteChanged = false;
    PaletteUntouched = true;
    AcceptEdits = ColorEdited = true;
    rzbtLibrarySearchOK->setEnabled(false);
    sbUndo->setEnabled(false);
    FileHost_ = std::make_unique<TGridPaletteFileHost>(*this);
    // A host that a design window has already registered keeps its place; this one steps in just
    // when there is none.
    if (!ActivePaletteHost())
        SetActivePaletteHost(FileHost_.get());
}

// Takes back every pointer to this window or its members that was handed out. The grid is a child
// widget, which the QWidget base deletes after the members are gone, so it must let go of the
// palette first. The registered host is cleared only when it is this form's own.
TPaletteForm::~TPaletteForm() {
    LOG_SCOPE("");
    DeleteColorBackup();
    if (ActivePaletteHost() == FileHost_.get())
        SetActivePaletteHost(nullptr);
    if (DIB256Palette)
        DIB256Palette->SetPalette(nullptr);
    if (g_paletteForm == this)
        g_paletteForm = nullptr;
}

QString TPaletteForm::Text(int index, const char* fallback) const {
    return FormText(StringTable, index, QString::fromUtf8(fallback));
}

// Palette.ini is read and written here; the user's home folder stands in while no settings folder
// is set.
QString TPaletteForm::SettingsFolder() const { return SettingsDir.isEmpty() ? QDir::homePath() : SettingsDir; }
QString TPaletteForm::ColorFolder() const { return ColorDir; }

void TPaletteForm::BuildLayout() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(2);
    auto* band = new QHBoxLayout;
    band->setSpacing(0);
    root->addLayout(band);

    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    auto* boxes = new QVBoxLayout(panel1);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(0);
    BGColor = new TKShape(panel1);
    BGColor->setObjectName(QStringLiteral("BGColor"));
    FGColor = new TKShape(panel1);
    FGColor->setObjectName(QStringLiteral("FGColor"));
    CursorColor = new TKShape(panel1);
    CursorColor->setObjectName(QStringLiteral("CursorColor"));
    // Each box shows a colour number and the used count under it: as wide as "250".
    const int boxWidth = std::max(26, fontMetrics().horizontalAdvance(QStringLiteral("250")) + 4);
    for (TKShape* box : {BGColor, FGColor, CursorColor}) {
        box->SetTextX(2);
        box->SetTextY(1);
        box->SetTextX1(2);
        box->SetTextY1(14);
        box->setMinimumWidth(boxWidth);
        box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        boxes->addWidget(box, 1);
    }
    band->addWidget(panel1);
    connect(BGColor, &TKShape::OnClick, this, [this] { BGColorClick(); });
    connect(BGColor, &TKShape::OnDblClick, this, [this] { BGColorDblClick(); });
    // Without mouse tracking Qt reports moves just while a button is held, and hovering over the
    // box would not reach eventFilter.
    BGColor->setMouseTracking(true);
    BGColor->installEventFilter(this);

    DIB256Palette = new TDIB256Palette(this);
    DIB256Palette->setObjectName(QStringLiteral("DIB256Palette"));
    // Every entry the grid shows at once, 25 chips a row in ten rows, so no
    // colour hides behind the scroll bar and the window stays low enough for
    // the column of tool windows; the grid's size is its chips' and the bar's.
    constexpr int chips = 25, chipSide = 12, shownEntries = 250;
    // Division rounded up, so a part-filled last row still counts: (250 + 25 - 1) / 25 = 10 rows;
    // 251 entries would give 11.
    constexpr int chipRows = (shownEntries + chips - 1) / chips;
    DIB256Palette->SetTab(2);
    DIB256Palette->SetNumXSquares(chips);
    DIB256Palette->SetNumYSquares(chipRows);
    // With 25 chips of 12 pixels and ten rows this is 25 * 12 + 16 = 316 wide and 10 * 12 + 4 =
    // 124 high.
    DIB256Palette->setFixedSize(chips * chipSide + 16, chipRows * chipSide + 4);
    band->addWidget(DIB256Palette);
    band->addStretch(1);
    // The grid reports through these callbacks. They capture this form, which is the grid's
    // parent.
    DIB256Palette->OnChoiceIndexChange = [this](TDIB256Palette*) { DIB256PaletteChoiceIndexChange(); };
    DIB256Palette->OnColorChange = [this](TDIB256Palette*) { DIB256PaletteColorChange(); };
    DIB256Palette->OnCursorIndexChange = [this](TDIB256Palette*) { DIB256PaletteCursorIndexChange(); };
    DIB256Palette->OnUseColorChange = [this](TDIB256Palette*) { DIB256PaletteUseColorChange(); };
    DIB256Palette->OnChoiceRaisesUse = [this](TDIB256Palette*) { DIB256PaletteChoiceRaisesUse(); };
    DIB256Palette->OnMouseDown = [this](TDIB256Palette*, Qt::MouseButton b, Qt::KeyboardModifiers s, int x, int y) {
        DIB256PaletteMouseDown(b, s, x, y);
    };
    DIB256Palette->OnDblClick = [this](TDIB256Palette*) { DIB256PaletteDblClick(); };
    DIB256Palette->OnDragOver = [this](TDIB256Palette*, QObject* source) { return DIB256PaletteDragOver(source); };
    DIB256Palette->OnDragDrop = [this](TDIB256Palette*, QObject* source, int x, int y) {
        DIB256PaletteDragDrop(source, x, y);
    };

    // The checkable buttons stay down while their mode is open; Undo is a plain push button
    // without a state.
    sbCMYHLS = ToolButton(this, "sbCMYHLS", true);
    sbLibrary = ToolButton(this, "sbLibrary", true);
    sbFile = ToolButton(this, "sbFile", true);
    sbChart = ToolButton(this, "sbChart", true);
    sbProtect = ToolButton(this, "sbProtect", true);
    sbRearrange = ToolButton(this, "sbRearrange", true);
    sbUndo = ToolButton(this, "sbUndo", false);
    // Two rows, so that each button shows its word in the grid's width.
    auto* buttons = new QGridLayout;
    buttons->setContentsMargins(2, 0, 2, 0);
    buttons->setSpacing(0);
    // Seven buttons in eight cells: the null entry leaves the last cell of the second row empty.
    QToolButton* const rows[2][4] = {{sbCMYHLS, sbLibrary, sbFile, sbChart}, {sbProtect, sbRearrange, sbUndo, nullptr}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 4; ++c)
            if (rows[r][c])
                buttons->addWidget(rows[r][c], r, c);
    root->addLayout(buttons);
    // The clicked signal is used because setChecked does not emit it. ExitItem and the handlers
    // can therefore raise or lower a button without starting its handler again.
    connect(sbCMYHLS, &QToolButton::clicked, this, [this] { sbCMYHLSClick(); });
    connect(sbLibrary, &QToolButton::clicked, this, [this] { sbLibraryClick(); });
    connect(sbFile, &QToolButton::clicked, this, [this] { sbFileClick(); });
    connect(sbChart, &QToolButton::clicked, this, [this] { sbChartClick(); });
    connect(sbProtect, &QToolButton::clicked, this, [this] { sbProtectClick(); });
    connect(sbRearrange, &QToolButton::clicked, this, [this] { sbRearrangeClick(); });
    connect(sbUndo, &QToolButton::clicked, this, [this] { sbUndoClick(); });

    SpeedButtonExit = new QToolButton(this);
    SpeedButtonExit->setObjectName(QStringLiteral("SpeedButtonExit"));
    // A thin bar across the window, drawn as an arrow: its height is the bar's look.
    SpeedButtonExit->setFixedHeight(ExitBarHeight);
    SpeedButtonExit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SpeedButtonExit->setArrowType(Qt::UpArrow);
    SpeedButtonExit->setToolTip(Text(39, "Close the panel"));
    root->addWidget(SpeedButtonExit);
    connect(SpeedButtonExit, &QToolButton::clicked, this, [this] { SpeedButtonExitClick(); });

    // These create the three panels that the loop below puts into the layout, so they have to run
    // first.
    BuildEditorPanel();
    BuildProtectPanel();
    BuildLibraryPanel();
    // One panel at a time lies under the bar; a hidden one takes no room.
    for (QWidget* panel : {pnCMYHLS, PanelLibrary, PanelProtect})
        root->addWidget(panel);
}

// Needs the loaded string section and the finished buttons. The hint of the Files button comes
// from the common strings, not from the window's own section.
void TPaletteForm::ApplyTexts() {
    const TStringTable& common = CommonStrings();
    setWindowTitle(Text(0, "Palette"));
    // Each button shows its word; its hint says the whole of what it does.
    const struct {
        QToolButton* button;
        int caption;
        const char* word;
        QString hint;
    } faces[] = {{sbCMYHLS, 30, "Edit", Text(19, "CMY") + u'/' + Text(20, "HLS") + u'/' + Text(28, "RGB")},
                 {sbLibrary, 31, "Library", Text(21, "Color library")},
                 {sbFile, 32, "Files", FormText(common, 36, QStringLiteral("Palette files"))},
                 {sbChart, 33, "Chart", Text(22, "Color chart")},
                 {sbProtect, 34, "Protect", Text(23, "Protect colors")},
                 {sbRearrange, 35, "Rearrange", Text(27, "Rearrange the palette")},
                 {sbUndo, 36, "Undo", Text(24, "Undo the palette change")}};
    for (const auto& f : faces) {
        f.button->setText(Text(f.caption, f.word));
        f.button->setToolTip(f.hint);
    }
    rzbtProtect->setToolTip(Text(23, "Protect colors"));
}

void TPaletteForm::FitToPanel() {
    // Showing or hiding a panel just marks the layout as outdated. Activating it brings the size
    // hint up to date before it is read, so the window fits the panels visible now.
    layout()->activate();
    // As small as the grid and the open panel allow: the fields share the grid's width.
    setFixedSize(minimumSizeHint());
}

void TPaletteForm::ShowForm() {
    show();
    raise();
}

// Image 0 gives the up arrow, any other value the down arrow; ExitGlyph remembers which was asked
// for.
void TPaletteForm::SetExitGlyph(int image) {
    ExitGlyph = image;
    SpeedButtonExit->setArrowType(image == 0 ? Qt::UpArrow : Qt::DownArrow);
}

// Hides the window first and then tells the listeners, so they find it already gone from the
// screen. EditMode and the open panel are not reset here.
void TPaletteForm::closeEvent(QCloseEvent* event) {
    LOG_SCOPE("");
    event->accept();
    hide();
    if (OnPaletteClose)
        OnPaletteClose(this);
    if (Tool() == toolStyleCombo && Services.StyleComboPaletteClosed)
        Services.StyleComboPaletteClosed();
}

void TPaletteForm::showEvent(QShowEvent* event) {
    // Qt already counts the window as visible when this event arrives, so ShowPalette takes its
    // attaching branch. If the grid still has a palette, as after restoring a minimized window,
    // nothing is done and the cursor index stays.
    QWidget::showEvent(event);
    // Hidden while another design became the active one (a tool window laid
    // over it, say), the window let go of the palette it showed: shown
    // again, it shows the active design's.
    if (Design && !DIB256Palette->GetPalette())
        ShowPalette(Design->Palette());
}

// Watches child widgets on the form's behalf. Returning false lets the widget handle the event
// too, as for moves over BGColor; returning true swallows it, as for the gauges and the origin
// colour box.
bool TPaletteForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == BGColor && event->type() == QEvent::MouseMove) {
        BGColorMouseMove();
        return false;
    }
    auto* gauge = qobject_cast<TSvGauge*>(watched);
    if (gauge && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                  event->type() == QEvent::MouseButtonRelease)) {
        // The gauges need just the vertical position, in the gauge's own coordinates.
        const int y = int(static_cast<QMouseEvent*>(event)->position().y());
        if (event->type() == QEvent::MouseButtonPress)
            GaugeMouseDown(gauge, y);
        else if (event->type() == QEvent::MouseMove)
            GaugeMouseMove(gauge, y);
        else
            GaugeMouseUp(gauge, y);
        return true;
    }
    if (watched == ShapeOriginColor && event->type() == QEvent::MouseButtonPress) {
        ShapeOriginColorMouseDown(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

TPalette* TPaletteForm::GridPalette() const { return DIB256Palette->GetPalette(); }

// ---- Following the active design ----

void TPaletteForm::SetActiveDesign(TPaletteDesign* design) {
    // Mode 3 is the exception: it stays open when one design follows another and is left when no
    // design follows. The other modes are closed on a change of design.
    LOG_SCOPE("");
    // The open mode is left while the design it worked on is still the active one.
    if (design != Design && EditMode != 0 && (EditMode != 3 || !design))
        ExitItem();
    // Set after ExitItem, so that closing a mode still sees the previous design.
    Design = design;
    if (design) {
        ShowPalette(design->Palette());
        // RefreshView leaves any mode but 3, even when the design passed in is already the active
        // one.
        RefreshView(design->BitsPerPixel());
    } else {
        ShowPalette(&DefaultPalette_);
        sbProtect->setEnabled(false);
        sbRearrange->setEnabled(false);
    }
    // Null counts as a design here: changes made to the default palette are recorded with a null
    // Design and can be undone while no design is active.
    sbUndo->setEnabled(std::any_of(ColorBackupList.begin(), ColorBackupList.end(),
                                   [this](const TColorBackup& b) { return b.Design == Design; }));
}

void TPaletteForm::DesignClosed(TPaletteDesign* design) {
    LOG_SCOPE("");
    // Records find their design by pointer, so those of a closed design must go before that
    // address can be used again. This holds for inactive designs too.
    std::erase_if(ColorBackupList, [design](const TColorBackup& b) { return b.Design == design; });
    if (Design == design) {
        // ExitForm resets EditMode to 0, so SetActiveDesign below has no mode left to close. The
        // protect selector drops its palette before the form moves on to the default one.
        ExitForm();
        ColorSelectorProtect->SetPalette(nullptr);
        SetActiveDesign(nullptr);
    }
}

bool TPaletteForm::LoadDefaultPalette(const QString& fileName) {
    LOG_SCOPE("");
    if (!QFileInfo::exists(fileName))
        return false;
    // Reads into a local palette first, so a file that fails to load leaves the current default
    // palette untouched.
    TPalette palette;
    if (!palette.LoadFromFile(fileName))
        return false;
    DefaultPalette_.Assign(palette);
    // Attaching the same palette again makes the grid show the new colours.
    if (GridPalette() == &DefaultPalette_)
        ShowPalette(&DefaultPalette_);
    return true;
}

void TPaletteForm::ShowPalette(TPalette* palette) {
    LOG_SCOPE("");
    // A hidden window does not show the palette; it still lets go of the one
    // it showed, so it never keeps a closed design's palette; showing the
    // window hands it the active one again.
    if (!isVisible()) {
        if (DIB256Palette->GetPalette() != palette)
            DIB256Palette->SetPalette(nullptr);
        return;
    }
    if (!palette)
        ExitItem();
    DIB256Palette->SetPalette(palette);
    // Entry 1 is the background colour, the same entry that BGColor stands for.
    DIB256Palette->SetCursorIndex(1);
}

// Protect and Rearrange are offered for 8-bit designs; any other depth disables both.
void TPaletteForm::RefreshView(int bitsPerPixel) {
    if (EditMode != 3)
        ExitItem();
    sbProtect->setEnabled(bitsPerPixel == 8);
    sbRearrange->setEnabled(bitsPerPixel == 8);
}

// Entry 2, shown to the user as number 1, becomes the chosen colour, the last used entry and the
// pen's colour.
void TPaletteForm::InitNewCanvas() {
    DIB256Palette->SetChoiceIndex(2);
    DIB256Palette->SetUseColor(2);
    if (Services.PenSetColor)
        Services.PenSetColor(2);
}

// Closes the mode that is open: 1, 2 and 7 are the CMY, HLS and RGB editors, 3 the library, 5 the
// chart and 6 protection. With no mode open it just resets the flags and fits the window, so
// callers may use it without checking.
void TPaletteForm::ExitItem() {
    LOG_SCOPE("");
    switch (EditMode) {
    case 1: case 2: case 7:
        PanelCMY->setVisible(false);
        PanelHLS->setVisible(false);
        PanelRGB->setVisible(false);
        pnCMYHLS->setVisible(false);
        sbCMYHLS->setChecked(false);
        // Must run before EditMode is reset below, because EditMode is the value it stores.
        SaveColorMode();
        break;
    case 3:
        LibraryWindows->DestroyBlock();
        LibraryWindows->ShowColorLibrary(false);
        LibraryWindows->ShowUserColorLib(false);
        LibraryWindows->ShowColorBook(false);
        PanelLibrary->setEnabled(false);
        PanelLibrary->setVisible(false);
        sbLibrary->setChecked(false);
        sbColorGuide->setChecked(false);
        break;
    case 5:
        if (Services.ShowColorChart)
            Services.ShowColorChart(false);
        sbChart->setChecked(false);
        break;
    case 6:
        ExitProtect(true);
        break;
    default:
        break;
    }
    EditMode = 0;
    EditorOpen = false;
    FitToPanel();
}

// The stronger way out, used when the active design closes. It hides the library windows, the
// chart and the protect panel whatever the mode is, and it calls ExitProtect with false where
// ExitItem passes true.
void TPaletteForm::ExitForm() {
    LOG_SCOPE("");
    if (EditMode == 6)
        ExitProtect(false);
    else if (EditMode == 1 || EditMode == 2 || EditMode == 7) {
        pnCMYHLS->setVisible(false);
        sbCMYHLS->setChecked(false);
        SaveColorMode();
    } else if (EditMode == 3) {
        LibraryWindows->DestroyBlock();
        PanelLibrary->setVisible(false);
        sbLibrary->setChecked(false);
    }
    LibraryWindows->ShowColorLibrary(false);
    LibraryWindows->ShowUserColorLib(false);
    LibraryWindows->ShowColorBook(false);
    if (Services.ShowColorChart)
        Services.ShowColorChart(false);
    sbChart->setChecked(false);
    PanelProtect->setEnabled(false);
    PanelProtect->setVisible(false);
    sbProtect->setChecked(false);
    EditMode = 0;
    EditorOpen = false;
    FitToPanel();
}

// Folds the open panel away. Clearing BackupTaken makes the next edit store a fresh backup.
void TPaletteForm::SpeedButtonExitClick() {
    SetExitGlyph(1);
    ExitItem();
    BackupTaken = false;
    EditorOpen = false;
}

void TPaletteForm::sbCMYHLSClick() {
    LOG_SCOPE("");
    // Read before ExitItem, which sets EditMode to 0. This makes the button a toggle: with an
    // editor open, the click just closes it.
    const bool opening = EditMode != 1 && EditMode != 2 && EditMode != 7;
    ExitItem();
    BackupTaken = false;
    EditorOpen = false;
    if (opening) {
        EditorOpen = true;
        pnCMYHLS->setVisible(true);
        FitToPanel();
        // Brings back the editor used last, as SaveColorMode stored it. Any value other than 2 or
        // 7 opens the CMY editor.
        const int mode = ReadPaletteColourMode(SettingsFolder() + QStringLiteral("/Palette.ini"));
        if (mode == 2)
            ShowHLSEditor();
        else if (mode == 7)
            ShowRGBEditor();
        else
            ShowCMYEditor();
        sbCMYHLS->setChecked(true);
        ShowColorName(DIB256Palette->GetChoiceIndex());
    }
    ShowForm();
    SetExitGlyph(0);
}

// Call this while EditMode still holds 1, 2 or 7; sbCMYHLSClick reads the value back the next time
// the editor is opened.
void TPaletteForm::SaveColorMode() {
    WritePaletteColourMode(SettingsFolder() + QStringLiteral("/Palette.ini"), EditMode);
}

void TPaletteForm::sbChartClick() {
    // Taken before ExitItem for the same reason as in sbCMYHLSClick, so a second click closes the
    // chart.
    const bool opening = EditMode != 5;
    ExitItem();
    if (opening) {
        EditMode = 5;
        sbChart->setChecked(true);
        if (Services.ShowColorChart)
            Services.ShowColorChart(true);
    }
}

void TPaletteForm::sbFileClick() {
    LOG_SCOPE("");
    // The manager works with absolute paths: the process's current folder is never changed.
    ExitItem();
    // A registered service takes the place of the built-in dialog. The dialog is modal and works
    // through FileHost_, hence on the palette of this window.
    if (Services.ShowPaletteFileManager) {
        Services.ShowPaletteFileManager();
    } else {
        TPFMForm manager(this, FileHost_.get());
        manager.exec();
    }
    // The click itself pressed the checkable button; it is released because no mode stays open.
    sbFile->setChecked(false);
}

void TPaletteForm::sbRearrangeClick() {
    LOG_SCOPE("");
    if (Design && Design->BitsPerPixel() == 8) {
        // The first table has one number per palette entry of an 8-bit design. The second is
        // filled just for a design with auto repeat; otherwise the service gets null for it.
        std::vector<int> table(256), second;
        if (Design->HasAutoRepeat())
            second.resize(256);
        // Unused colours are offered for removal only once the used ones were moved to the front.
        const bool rearranged =
            Services.RunRearrange && Services.RunRearrange(true, table.data(), second.empty() ? nullptr : second.data());
        // Runs whatever the service answered, so the design is repainted after a refused
        // rearrangement too.
        Design->RefreshAll();
        platform::TMessageRequest request;
        request.type = platform::mtConfirmation;
        request.text = Text(29, "Remove the colours the design does not use from the palette?");
        request.buttons = platform::mbYesNo;
        // The question appears only after a successful rearrangement, because the left side is
        // tested first.
        if (rearranged && platform::PresentKeeping(request) == platform::mrYes) {
            DIB256Palette->LeaveUseColorOnly();
            RepaintImage();
        }
    }
    sbRearrange->setChecked(false);
}

void TPaletteForm::sbColorGuideClick() { SetColorGuide(sbColorGuide->isChecked()); }

// Sets the button as well, so calls from code keep it in step. Switching the guide off returns to
// the library still selected in the combo box.
void TPaletteForm::SetColorGuide(bool down) {
    sbColorGuide->setChecked(down);
    if (down)
        SelectColorGuide();
    else
        SelectLibrary(rzcomboboxLibrary->currentIndex());
}

void TPaletteForm::FitLibraryPanel() {
    FitToPanel();
}

// The pressed editor button tells that the colour name label is in use; otherwise the call does
// nothing.
void TPaletteForm::UpdateColorName(int index) {
    if (sbCMYHLS->isChecked())
        ShowColorName(index);
}

void TPaletteForm::ShowColorName(int index) { lbColorName->setText(GetColorInfoText(index)); }

// Sum of the absolute differences of the three low bytes, from 0 to 765; the top byte is ignored.
// For 0x102030 and 0x152010 it is 32 + 0 + 5 = 37.
int TPaletteForm::ColorDistance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8)
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return sum;
}

void TPaletteForm::SetFont() {
    QFont font = this->font();
    SetDefaultFont(font);
    setFont(font);
}

void TPaletteForm::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}

// Enter acts as a click on the protect button while its panel is both enabled and visible. Qt
// ignores click() on a disabled button.
void TPaletteForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && PanelProtect->isEnabled() && PanelProtect->isVisible())
        rzbtProtect->click();
}

// ---- Colour boxes and grid events ----

void TPaletteForm::UpdateFGColorBox() {
    // Numbers shown to the user are one below the entry's index: choice 5 appears as "4", and the
    // background, entry 1, as "0". For a choice of 1 or less the background colour is painted.
    const int choice = DIB256Palette->GetChoiceIndex();
    const std::uint32_t colour = choice > 1 ? DIB256Palette->GetFGColor() : DIB256Palette->GetBGColor();
    FGColor->SetBrush(QBrush(FromColorRef(colour)));
    FGColor->SetText(QString::number(choice - 1));
    FGColor->SetText1(QString::number(DIB256Palette->GetUseColor() - 1));
}

void TPaletteForm::BGColorClick() {
    DIB256Palette->SetChoiceIndex(1);
    if (OnChoiceColor)
        OnChoiceColor(1);
}

// Hovering over the box counts as hovering over entry 1 of the grid.
void TPaletteForm::BGColorMouseMove() { DIB256Palette->SetCursorIndex(1); }

void TPaletteForm::BGColorDblClick() {
    if (Tool() != 31 || !Services.VectorCommand)
        return;
    const int command = Services.VectorCommand();
    if (command != 33 && command != 35)
        return;
    // A running merge is ended before the colour of the selected objects is changed. The change
    // gets true for command 35 and false for 33.
    if (Has(Services.VectorMergeRunning) && Services.VectorExitMerge)
        Services.VectorExitMerge();
    if (Has(Services.VectorHasSelection) && Services.VectorChangeObjectColor)
        Services.VectorChangeObjectColor(command == 35);
}

// Passes the new choice to the open mode: the editors take over its colour, the library looks it
// up, the chart selects it and protection adds it to its list.
void TPaletteForm::DIB256PaletteChoiceIndexChange() {
    const int choice = DIB256Palette->GetChoiceIndex();
    // The editor backs the newly chosen entry up on its first real change.
    if (EditMode == 1 || EditMode == 2 || EditMode == 7)
        BackupTaken = false;
    switch (EditMode) {
    case 1: SetCMY(); break;
    case 2: SetHLS(); break;
    case 7: SetRGB(); break;
    case 3:
        if (LibraryKind == 0) {
            LibraryWindows->SetGridCell(choice, -1);
            LibraryWindows->View();
        }
        if (PageControlLibrary->currentWidget() == TabSheetLibraryFinder)
            Finder(choice);
        break;
    case 5:
        if (Services.ColorChartSelect)
            Services.ColorChartSelect(choice);
        break;
    case 6:
        ColorSelectorProtect->AddColor(std::uint8_t(choice));
        break;
    default:
        break;
    }
    UpdateFGColorBox();
    // With no mode open, the text tool gets the keyboard back, so typing can go on after a colour
    // was picked.
    if (EditMode == 0 && Tool() == toolText && Services.FocusTextTool)
        Services.FocusTextTool();
}

void TPaletteForm::DIB256PaletteColorChange() {
    BGColor->SetBrush(QBrush(FromColorRef(DIB256Palette->GetBGColor())));
    // The changed entry may be the chosen one, and for choice 1 the box shows the background
    // colour, so it is refreshed too.
    UpdateFGColorBox();
    PaletteChanged = true;
    if (OnColorChange)
        OnColorChange(this);
}

void TPaletteForm::DIB256PaletteCursorIndexChange() {
    // For other depths the cursor box keeps its last colour and number; the listener below is told
    // in either case.
    if (Design && Design->BitsPerPixel() == 8 && GridPalette()) {
        CursorColor->SetBrush(QBrush(FromColorRef(DIB256Palette->GetCursorColor())));
        CursorColor->SetText(QString::number(DIB256Palette->GetCursorIndex() - 1));
    }
    if (OnCursorIndexChange)
        OnCursorIndexChange(this);
}

void TPaletteForm::DIB256PaletteUseColorChange() {
    FGColor->SetText1(QString::number(DIB256Palette->GetUseColor() - 1));
}

// The serial of the new step is kept so that SaveColorBackupAt can tell whether anything else was
// recorded since. During an undo no step is made, because sbUndoClick moves the choice itself.
void TPaletteForm::DIB256PaletteChoiceRaisesUse() {
    // The entries an indexed design uses are the design's: choosing one past
    // them is a step of its history, which Ctrl+Z takes back.
    if (Design && Design->BitsPerPixel() == 8 && GridPalette() == Design->Palette() && !UndoRunning) {
        Design->UndoSave(UNDO_KIND_PALETTE, QRect());
        ChoiceStepSerial = Design->LatestUndoSerial();
    }
}

void TPaletteForm::DIB256PaletteMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    LOG_SCOPE("");
    // Negative when the press did not hit an entry; the index tests below rely on that.
    const int index = DIB256Palette->MouseCoord(x, y);
    if (index >= 0) {
        // On a 24-bit design the right button sets the last used entry. The grid may show another
        // palette object than the design's, and then both get the same value.
        if (button == Qt::RightButton && Design && Design->BitsPerPixel() == 24 && GridPalette()) {
            Design->Palette()->SetUseColor(std::uint16_t(index));
            if (GridPalette() != Design->Palette())
                GridPalette()->SetUseColor(std::uint16_t(index));
            FGColor->SetText1(QString::number(index - 1));
        }
        if (button == Qt::LeftButton && OnChoiceColor)
            OnChoiceColor(index);
    }
    PaletteUntouched = false;
    if (Tool() == toolVector && Has(Services.HotKeysSuspended)) {
        if (Services.TextColorChangeInEdit)
            Services.TextColorChangeInEdit();
    } else if (Tool() == toolColourway && button == Qt::LeftButton && index >= 0) {
        // The colour can be dropped on the colourway view.
        auto* drag = new QDrag(DIB256Palette);
        auto* data = new QMimeData;
        data->setData(QLatin1String(PaletteIndexMimeType), QByteArray::number(index));
        drag->setMimeData(data);
        // Returns when the drag has ended, so the code below runs after the drop. Qt deletes the
        // drag object, which owns the mime data.
        drag->exec(Qt::CopyAction);
    }
    if (Services.KasuriGetImage)
        Services.KasuriGetImage();
    if (index >= 0 && Tool() == tool3D && Has(Services.OneColorPatternWanted) && Services.MakeOneColorPattern && Design) {
        const TColorData& c = Design->Palette()->GetColorData(index);
        Services.MakeOneColorPattern(c.Blue, c.Green, c.Red, c.ColorReserved);
    }
}

// Colours are accepted from the user colour library's grid alone.
bool TPaletteForm::DIB256PaletteDragOver(QObject* source) { return LibraryWindows->IsUserColorGrid(source); }

void TPaletteForm::DIB256PaletteDragDrop(QObject* source, int x, int y) {
    if (!LibraryWindows->IsUserColorGrid(source))
        return;
    LibraryWindows->ClearUserMultiSelect();
    DropUserColors(x, y, LibraryWindows->UserDragColors());
}

// Writes the colours into consecutive entries from the one under the pointer. It stops at the
// first null colour or past entry 251: four colours dropped on 250 fill 250 and 251, and the other
// two are dropped.
void TPaletteForm::DropUserColors(int x, int y, const std::vector<const TColorData*>& colors) {
    LOG_SCOPE("");
    const int target = DIB256Palette->MouseCoord(x, y);
    if (target < 0 || !GridPalette())
        return;
    int k = 0;
    for (const TColorData* colour : colors) {
        if (!colour || target + k > 251)
            break;
        // The backup has to come before the write, or it would store the new colour. Each entry
        // gets its own record, so the Undo button takes the drop back one colour at a time, last
        // one first.
        SaveColorBackupAt(target + k);
        DIB256Palette->SetUserColor(target + k, *colour);
        if (Design)
            Design->RefreshAll();
        ++k;
    }
}

// ---- Colour backup and palette undo ----

void TPaletteForm::SaveColorBackupAt(int index) {
    LOG_SCOPE("");
    // While an undo runs, the changes it makes itself must not become new records.
    if (UndoRunning || !GridPalette())
        return;
    // A negative index stands for the chosen entry.
    if (index < 0)
        index = DIB256Palette->GetChoiceIndex();
    // The choice's step already keeps the palette as it was: choosing and
    // changing the colour is one step.
    const bool inChoiceStep = Design && ChoiceStepSerial != 0 && Design->LatestUndoSerial() == ChoiceStepSerial;
    // The step made by a choice covers one colour change; the next change gets a step of its own.
    ChoiceStepSerial = 0;
    // While a colourway exists, no step goes into the design's history, but the record for the
    // Undo button is still made below.
    if (Design && !Has(Services.ColorWayExists) && !inChoiceStep)
        Design->UndoSave(UNDO_KIND_PALETTE, QRect());
    TColorBackup backup;
    backup.Index = index;
    backup.Color = std::make_unique<TColorData>();
    // A copy of the colour is kept, since the palette entry is about to be overwritten.
    backup.Color->Assign(GridPalette()->GetColorData(index));
    backup.Design = Design;
    ColorBackupList.push_back(std::move(backup));
    // The limit counts the records of all designs together, and the oldest goes first, whichever
    // design it belongs to.
    while (int(ColorBackupList.size()) > MaxColorBackups)
        ColorBackupList.pop_front();
    sbUndo->setEnabled(true);
}

void TPaletteForm::sbUndoClick() {
    LOG_SCOPE("");
    // Stays set until the end, so that whatever the grid or the editors trigger meanwhile records
    // nothing.
    UndoRunning = true;
    // Only the active design's own records are undone; others wait for their design.
    auto last = std::find_if(ColorBackupList.rbegin(), ColorBackupList.rend(),
                             [this](const TColorBackup& b) { return b.Design == Design; });
    if (last != ColorBackupList.rend() && GridPalette()) {
        const int index = last->Index;
        DIB256Palette->Copy(index, *last->Color);
        DIB256Palette->SetChoiceIndex(std::uint8_t(index));
        // A reverse iterator's base() lies one element further on, so the step by one is needed to
        // erase the record just used. With last on the second of three records, last.base() is the
        // third and std::next(last).base() the second.
        ColorBackupList.erase(std::next(last).base());
        const bool more = std::any_of(ColorBackupList.begin(), ColorBackupList.end(),
                                      [this](const TColorBackup& b) { return b.Design == Design; });
        if (!more)
            sbUndo->setEnabled(false);
        RepaintImage();
        DIB256Palette->update();
    }
    // The next real change backs the entry up again.
    BackupTaken = false;
    // An open editor reads the entry again, so that its fields show the restored colour.
    switch (EditMode) {
    case 1: SetCMY(); break;
    case 2: SetHLS(); break;
    case 7: SetRGB(); break;
    default: break;
    }
    UndoRunning = false;
}

// The records own their colours through unique_ptr, so clearing the list frees them too. The Undo
// button is left as it is.
void TPaletteForm::DeleteColorBackup() { ColorBackupList.clear(); }
