// The text tool window: its controls and texts, Text.ini, the undo step the
// previews write into, typing and O.K.
#include "tools/text/TextForm.h"
#include "foundation/KeyFocus.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "tools/text/core/TextCanvas.h"
#include "tools/text/core/TextSettings.h"
#include "tools/text/core/TextUnits.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

// Set by the constructor and cleared by the destructor, so it is null while no text window exists.
TTextForm* TextForm = nullptr;

// Returns a reference, so a caller can assign another folder; while it is empty, IniPath falls
// back to SettingsDir.
QString& TTextForm::SettingsFolder() {
    static QString folder;
    return folder;
}

TTextForm::TTextForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("TextForm"));
    // Both string tables must be loaded before the title and BuildControls, which take their texts
    // from them through T and Common.
    LoadLayerSection(strings_, "Text");
    LoadLayerSection(common_, "Common");
    setWindowTitle(T(17, "Text"));
    BuildControls();
    TextForm = this;
    FormCreate();
    TakeTypingAtDesign();
}

// Clears the pointer only if it still names this window, so that destroying an older window cannot
// wipe out a newer one's entry.
TTextForm::~TTextForm() {
    if (TextForm == this)
        TextForm = nullptr;
}

QString TTextForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }
QString TTextForm::Common(int index, const char* fallback) const { return SectionText(common_, index, fallback); }

namespace {
QDoubleSpinBox* SizeBox(QWidget* parent, const char* name, double value) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Decimals and range are set before the value, since the box rounds and clamps a value to
    // whatever limits it has at that moment.
    box->setDecimals(3);
    box->setRange(-100.0, 100.0);
    box->setSingleStep(0.1);
    box->setValue(value);
    return box;
}
QToolButton* FlatButton(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setAutoRaise(true);
    return b;
}
} // namespace

void TTextForm::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(3);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    outer->addLayout(grid);

    grid->addWidget(new QLabel(T(0, "Font"), this), 0, 0);
    FontNameBox = new QFontComboBox(this);
    FontNameBox->setObjectName(QStringLiteral("FontNameBox"));
    // The list offers only scalable fonts; UpdateMenu still checks the renderer, because the
    // family can also come from the system font or Text.ini.
    FontNameBox->setFontFilters(QFontComboBox::ScalableFonts);
    grid->addWidget(FontNameBox, 0, 1, 1, 2);
    rzcbFontStyle = new QComboBox(this);
    rzcbFontStyle->setObjectName(QStringLiteral("rzcbFontStyle"));
    rzcbFontStyle->setToolTip(T(18, "Font Style"));
    rzcbFontStyle->addItems({T(11, "Normal"), T(14, "Bold"), T(15, "Italic"), T(16, "Bold Italic")});
    grid->addWidget(rzcbFontStyle, 1, 1, 1, 2);

    grid->addWidget(new QLabel(Common(41, "Height"), this), 2, 0);
    seHeight = SizeBox(this, "seHeight", 1.0);
    grid->addWidget(seHeight, 2, 1);
    rxHeight = FlatButton(this, "rxHeight", QStringLiteral("Cm"));
    grid->addWidget(rxHeight, 2, 2);
    grid->addWidget(new QLabel(Common(55, "Gap"), this), 3, 0);
    seInterval = SizeBox(this, "seInterval", 0.7);
    grid->addWidget(seInterval, 3, 1);
    rxInterval = FlatButton(this, "rxInterval", QStringLiteral("Cm"));
    grid->addWidget(rxInterval, 3, 2);

    grid->addWidget(new QLabel(T(1, "Shape"), this), 4, 0);
    ComboBoxShape = new QComboBox(this);
    ComboBoxShape->setObjectName(QStringLiteral("ComboBoxShape"));
    // The item order is also the stored number: StartForm selects the item at index Shape and
    // ExitForm saves the current index as the shape. Reordering the items would change the meaning
    // of existing settings.
    ComboBoxShape->addItems({T(2, "Horizontal or Vertical"), Common(6, "Oblique"), T(3, "Circle"), T(8, "Tunnel"),
                             Common(47, "Curve")});
    // The common table's entry 6 names the zoom here: the shape keeps its own word.
    ComboBoxShape->setItemText(1, T(19, "Oblique"));
    grid->addWidget(ComboBoxShape, 4, 1, 1, 2);
    grid->addWidget(new QLabel(T(10, "Size Type"), this), 5, 0);
    rzcbSizeType = new QComboBox(this);
    rzcbSizeType->setObjectName(QStringLiteral("rzcbSizeType"));
    // As with the shapes, the index is what is saved and loaded as the size type, so the order is
    // fixed.
    rzcbSizeType->addItems({T(11, "Normal"), T(12, "Fix Size"), T(13, "Free")});
    grid->addWidget(rzcbSizeType, 5, 1, 1, 2);

    pnTunnelOption = new QWidget(this);
    pnTunnelOption->setObjectName(QStringLiteral("pnTunnelOption"));
    auto* tunnel = new QHBoxLayout(pnTunnelOption);
    tunnel->setContentsMargins(0, 0, 0, 0);
    tunnel->addWidget(new QLabel(T(5, "Tunnel Count"), pnTunnelOption));
    seTCnt = new QSpinBox(pnTunnelOption);
    seTCnt->setObjectName(QStringLiteral("seTCnt"));
    // The box also limits what Text.ini can bring in: StartForm puts the stored count here and
    // reads it back, so 30 becomes 19.
    seTCnt->setRange(5, 19);
    seTCnt->setValue(7);
    tunnel->addWidget(seTCnt);
    spRun = FlatButton(pnTunnelOption, "spRun", T(20, "Run"));
    spRun->setToolTip(T(6, "Writes the text between the guides"));
    spReArrange = FlatButton(pnTunnelOption, "spReArrange", T(21, "Again"));
    spReArrange->setToolTip(T(7, "Takes the text back to place it again"));
    tunnel->addWidget(spRun);
    tunnel->addWidget(spReArrange);
    pnTunnelOption->hide();
    outer->addWidget(pnTunnelOption);

    pnCurveOption = new QWidget(this);
    pnCurveOption->setObjectName(QStringLiteral("pnCurveOption"));
    auto* curve = new QHBoxLayout(pnCurveOption);
    curve->setContentsMargins(0, 0, 0, 0);
    RzCheckBox1 = new QCheckBox(T(9, "Continuous"), pnCurveOption);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    RzCheckBox2 = new QCheckBox(Common(32, "Repeat"), pnCurveOption);
    RzCheckBox2->setObjectName(QStringLiteral("RzCheckBox2"));
    curve->addWidget(RzCheckBox1);
    curve->addWidget(RzCheckBox2);
    pnCurveOption->hide();
    outer->addWidget(pnCurveOption);

    pnOk = new QWidget(this);
    pnOk->setObjectName(QStringLiteral("pnOk"));
    auto* ok = new QHBoxLayout(pnOk);
    ok->setContentsMargins(0, 0, 0, 0);
    // The field names what it holds: the text is placed with a click on the design, then typed.
    auto* editLabel = new QLabel(T(17, "Text"), pnOk);
    Edit = new QLineEdit(QStringLiteral("Warpin"), pnOk);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setToolTip(T(27, "The text to place: click the design, then type it"));
    editLabel->setBuddy(Edit);
    ok->addWidget(editLabel);
    ButtonOK = new QPushButton(Common(7, "O.K"), pnOk);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ok->addWidget(Edit, 1);
    ok->addWidget(ButtonOK);
    outer->addWidget(pnOk);
    // What the next click on the design does; room for its longest text.
    HintLabel = new QLabel(this);
    HintLabel->setObjectName(QStringLiteral("HintLabel"));
    HintLabel->setWordWrap(true);
    HintLabel->setMinimumHeight(3 * HintLabel->fontMetrics().lineSpacing());
    HintLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    outer->addWidget(HintLabel);
    outer->addStretch(1);

    // The connections come last, so the values given to the boxes above do not call handlers while
    // controls are still missing.
    connect(seHeight, &QDoubleSpinBox::valueChanged, this, [this] { seHeightChange(); });
    connect(seInterval, &QDoubleSpinBox::valueChanged, this, [this] { seIntervalChange(); });
    connect(rxHeight, &QToolButton::clicked, this, [this] { UnitLabelClick(); });
    connect(rxInterval, &QToolButton::clicked, this, [this] { UnitLabelClick(); });
    // The combos use activated, which Qt sends only for a choice by the user. StartForm can
    // therefore set their indexes without running these handlers, whereas the number boxes'
    // valueChanged has to be blocked there.
    connect(FontNameBox, qOverload<int>(&QComboBox::activated), this, [this] { FontNameBoxCloseUp(); });
    connect(rzcbFontStyle, qOverload<int>(&QComboBox::activated), this, [this] { rzcbFontStyleCloseUp(); });
    connect(ComboBoxShape, qOverload<int>(&QComboBox::activated), this, [this] { ComboBoxShapeCloseUp(); });
    connect(rzcbSizeType, qOverload<int>(&QComboBox::activated), this, [this] { rzcbSizeTypeCloseUp(); });
    connect(seTCnt, &QSpinBox::valueChanged, this, [this] { seTCntChange(); });
    connect(spRun, &QToolButton::clicked, this, [this] { spRunClick(); });
    connect(spReArrange, &QToolButton::clicked, this, [this] { spReArrangeClick(); });
    // textEdited is not sent for changes made by code, so the Edit->clear() calls in DeleteText
    // and FailPreview do not start a new preview.
    connect(Edit, &QLineEdit::textEdited, this, [this] { EditChange(); });
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    // Return in the edit box is Enter on the design: Run while it is enabled, else O.K.
    connect(Edit, &QLineEdit::returnPressed, this, [this] { iMainImageKeyDown(13); });
    // The mouse events go to the line edit inside each box, not to the box itself, so the filter
    // sits on that child and finds the box again as its parent.
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{seHeight, seInterval, seTCnt})
        if (QLineEdit* text = box->findChild<QLineEdit*>())
            text->installEventFilter(this);
}

void TTextForm::FormCreate() {
    // The system's general font unless Text.ini names another.
    const QFont general = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // DrawingFont works from FontFamily while the box only shows a choice, so the two are set
    // together.
    FontFamily = general.family();
    FontNameBox->setCurrentFont(general);
}

QString TTextForm::IniPath() const {
    const QString folder = SettingsFolder().isEmpty() ? SettingsDir : SettingsFolder();
    // An empty result means there is nowhere to keep settings: StartForm then takes the defaults
    // and ExitForm writes nothing.
    return folder.isEmpty() ? QString() : platform::JoinPath(folder, QStringLiteral("Text.ini"));
}

TMainImageForm* TTextForm::Window() const { return ActiveDesignWindow(); }

int TTextForm::Dpi() const {
    TMainImageForm* w = Window();
    // Without a design window, or with a resolution of 0 or less, 72 keeps unit conversions from
    // working with a zero.
    return w && w->CanvasInfor.DPI > 0 ? w->CanvasInfor.DPI : 72;
}

std::uint32_t TTextForm::ForegroundColour() const {
    return Window() ? Window()->ForegroundDrawingColour() : 0x01000000u | std::uint32_t(TMainImageForm::ForegroundIndex());
}

QFont TTextForm::DrawingFont() const { return TextToolFont(FontFamily, FontPixels, FontStyle); }

const TGlyphRenderer& TTextForm::Renderer() {
    const QFont font = DrawingFont();
    // The renderer is kept until the family, pixel size or style changes. A rebuild destroys the
    // old one, so a reference from an earlier call must not be held across a font change.
    if (!renderer_ || renderer_->Font() != font)
        renderer_ = std::make_unique<TGlyphRenderer>(font);
    return *renderer_;
}

void TTextForm::ShowMessage(const QString& text) {
    // Stored before the dialog opens, so the text can already be read while the dialog is waiting.
    LastMessage = text;
    platform::MessageDlg(text, platform::mtInformation, platform::mbOKOnly);
}

void TTextForm::ShowError(std::uint32_t code) {
    LastMessage = GetErrorMessage(code);
    ShowErrorMessage(code);
}

// A click into a number box selects its whole text, ready to be typed over.
bool TTextForm::eventFilter(QObject* watched, QEvent* event) {
    // The release is used because the line edit places its caret on the press, which would undo a
    // selection made earlier. The event is still passed on to the base class.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto* box = qobject_cast<QAbstractSpinBox*>(watched->parent())) {
            FocusInItsWindow(box);
            box->selectAll();
        }
    return QWidget::eventFilter(watched, event);
}

void TTextForm::closeEvent(QCloseEvent* event) {
    // The palette ends the tool once this event is done.
    PostExitMessage();
    event->accept();
}

// --- start and end ---

void TTextForm::InitForm() { StartForm(); }

bool TTextForm::StartForm() {
    LOG_SCOPE("");
    CurvePointList.clear();
    Tunnel = TTunnel();
    HandleDragging = false;
    spRun->setEnabled(false);
    const TTextSettings s = IniPath().isEmpty() ? TTextSettings() : TTextSettings::Read(IniPath());
    // A family that is not installed here is ignored, and the font chosen so far stays.
    if (!s.Name.isEmpty() && QFontDatabase::hasFamily(s.Name)) {
        FontFamily = s.Name;
        FontNameBox->setCurrentFont(QFont(s.Name));
    }
    UnitKind = TextUnitOfName(s.Unit);
    rxHeight->setText(TextUnitName(UnitKind));
    rxInterval->setText(TextUnitName(UnitKind));
    seHeight->setSingleStep(UnitStep(UnitKind));
    seInterval->setSingleStep(UnitStep(UnitKind));
    {
        // setValue would send valueChanged and run the size, gap and tunnel handlers while shape,
        // size type and placement still belong to the previous session.
        const QSignalBlocker a(seHeight), b(seInterval), c(seTCnt);
        seHeight->setValue(s.Size);
        seInterval->setValue(s.Interval);
        seTCnt->setValue(s.TunnelCount);
    }
    Tunnel.Count = seTCnt->value();
    Shape = s.Shape;
    SizeType = s.SizeType;
    rzcbSizeType->setCurrentIndex(SizeType);
    RzCheckBox1->setChecked(s.Continuous);
    RzCheckBox2->setChecked(s.Repeat);
    FontName = s.FontName, FontSize = s.FontSize;
    // Needs UnitKind and the height box to be set already, since the pixel size is worked out from
    // both.
    FontPixels = int(UnitToDots(seHeight->value()));
    // The two check boxes apply only to a curve with fixed size; in other combinations they are
    // disabled here and their panel is hidden below.
    const bool curveOptions = Shape == tsCurve && SizeType == stFixSize;
    RzCheckBox1->setEnabled(curveOptions);
    RzCheckBox2->setEnabled(curveOptions);
    Placed = false;
    PlaceStep = 0;
    IntervalPixels = 0;
    LineShown = false;
    Cursor = TCursorLine();
    Caret = OldCaret = 0;
    // The step opens with the first text written (LayerCanvas): a start
    // that writes nothing leaves the history as it was, its redo steps too.
    Record.Forget();
    // The box's design text is the sample of the path layouts: a Normal
    // placement writes what the user types.
    if (SizeType == stNormal)
        Edit->clear();
    ComboBoxShape->setCurrentIndex(Shape);
    pnCurveOption->setVisible(curveOptions);
    // UpdateMenu goes first because IsPosition has the last word on the buttons. For a tunnel
    // UpdateMenu enables Run whether or not anything is placed, and IsPosition then disables it
    // until there is a placement.
    UpdateMenu();
    IsPosition();
    // The callback holds this form's pointer, so ExitForm has to remove it when the tool ends.
    if (TMainImageForm* w = Window())
        w->iMainImage->OnPaintZoom = [this](QObject* sender, HDC dc) { DrawTunnel(sender, dc); };
    return true;
}

bool TTextForm::ExitForm() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    // Takes an unconfirmed text out of the design. After O.K. the record has been forgotten, so a
    // confirmed text is not touched.
    if (w)
        w->TakeBackStep(Record);
    Record.Forget();
    if (!IniPath().isEmpty()) {
        // The values come from the controls, so changes made after the last placement are kept for
        // the next start as well.
        TTextSettings s;
        s.Name = FontFamily;
        s.Size = seHeight->value();
        s.Interval = seInterval->value();
        s.Unit = TextUnitName(UnitKind);
        s.Shape = ComboBoxShape->currentIndex();
        s.SizeType = rzcbSizeType->currentIndex();
        s.TunnelCount = seTCnt->value();
        s.Continuous = RzCheckBox1->isChecked();
        s.Repeat = RzCheckBox2->isChecked();
        // The font and size the text was last drawn with.
        s.FontName = FontFamily;
        s.FontSize = FontPixels;
        s.Write(IniPath());
    }
    DeleteText();
    CurvePointList.clear();
    if (w) {
        // From here on a repaint of the design must no longer call DrawTunnel on this form.
        w->iMainImage->OnPaintZoom = nullptr;
        w->ClearFeedback(true);
        TMainImageForm::RefreshImage();
        TMainImageForm::RefreshAll();
    }
    return true;
}

// A save while a text stands in the design unconfirmed keeps it as O.K.
// does: the file holds it, and leaving the tool no longer takes it out.
// A text being typed stays placed: the letters typed after the save go on
// in a step of their own, as after a step that came between.
void TTextForm::KeepUnconfirmed() {
    TMainImageForm* w = Window();
    if (!w || !Record.Open(w->Undo))
        return;
    // Only a Normal text that is already placed can go on being typed; the rest are finished
    // exactly as by O.K.
    if (SizeType != stNormal || !Placed) {
        ButtonOKClick();
        return;
    }
    w->EditDone(false);
    Record.Forget();
    // The letters so far now belong to the finished step. With 5 glyphs, typing a sixth moves the
    // caret from 5 to 6 and opens a new step, while deleting the fifth moves it to 4, below 5, and
    // RunPreview ends the text.
    WrittenBefore = int(GlyphList.size());
}

// --- the undo step ---

bool TTextForm::OpenRecord() {
    LOG_SCOPE("");
    // Forgotten first, so that after a failed save no record of an older step is left for
    // RevertPreview or ExitForm to act on.
    Record.Forget();
    TMainImageForm* w = Window();
    if (!w)
        return false;
    if (!w->UndoSave(UNDO_LAYER, TBox{0, 0, 0, 0})) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowError(ERR_MEMORY);
        return false;
    }
    // Ties the record to the undo step just saved; later calls use it to go on in that step,
    // revert to it or notice that another step came after it.
    Record.Took(w->Undo);
    return true;
}

bool TTextForm::TextStepOvertaken() {
    TMainImageForm* w = Window();
    // Another step has been added since this text's own, so this one can no longer be continued or
    // rolled back.
    if (!w || !Record.Overtaken(w->Undo))
        return false;
    Record.Forget();
    // The glyphs written so far are marked as held by an older step, which RunPreview checks
    // before it erases or moves anything.
    WrittenBefore = int(GlyphList.size());
    return true;
}

void TTextForm::LeaveWrittenText() {
    // Only the bookkeeping is dropped: the letters stay in the design and the box keeps its text,
    // but the placement is over. Placed must be false before IsPosition, which sets the buttons
    // from it.
    ForgetGlyphs();
    WrittenBefore = 0;
    Record.Forget();
    PlaceStep = 0;
    Placed = false;
    IsPosition();
    if (TMainImageForm* w = Window())
        w->ClearFeedback(true);
    TMainImageForm::RefreshImage();
}

void TTextForm::RevertPreview() {
    // Must come first: if another step was added meanwhile, the record is forgotten here, and the
    // revert below has no step of this text to go back to.
    TextStepOvertaken();
    TMainImageForm* w = Window();
    if (!w || !w->RevertToStep(Record))
        return;
    // The repeat copies were drawn from the text just taken out, so they have to be redrawn too.
    if (w->RepeatShown())
        w->RedrawingRepeat(false, false, true);
    TMainImageForm::RefreshImage();
}

namespace {
// The current layer written through the design window's span writers, which
// keep protected colours and, while the mask area is on, the mask area: its
// rows are open as long as the canvas.
class TDesignTextCanvas : public TLayerTextCanvas {
public:
    TDesignTextCanvas(TMainImageForm& w, bool erase, TStepReference* references)
        : TLayerTextCanvas(*w.Bitmap(), w.iMainImage->CurrentMask, erase, Writer(w), references) {
        TUnionBitmap* area = w.MaskMode ? w.iMainImage->Mask.get() : nullptr;
        // area_ is set only once the rows are really open, so the destructor never closes rows
        // that were not opened. A failure is remembered for Ready, as a constructor has no result
        // to return.
        if (area && area->BeginScanLine())
            area_ = area;
        else if (area)
            failed_ = true;
    }
    ~TDesignTextCanvas() override {
        if (area_)
            area_->EndScanLine();
    }
    bool Ready() const { return Ok() && !failed_; }

private:
    // Static because it runs while the base class is being constructed, before this class's own
    // members exist. The returned function keeps a reference to the window, so the canvas must not
    // outlive it.
    static TRunWriter Writer(TMainImageForm& w) {
        // The depth is looked up once for the canvas, not for every run of pixels.
        const bool indexed = w.Bitmap()->BitsPerPixel == 8;
        return [&w, indexed](int y, int x, int length, std::uint32_t colour) {
            if (indexed)
                w.PenSpan8(x, y, length, colour);
            else
                w.PenSpan24(x, y, length, colour);
        };
    }
    TUnionBitmap* area_ = nullptr;
    bool failed_ = false;
};
} // namespace

std::unique_ptr<TLayerTextCanvas> TTextForm::LayerCanvas(bool erase) {
    TMainImageForm* w = Window();
    if (!w)
        return nullptr;
    // The undo step is secured before the canvas exists, so it holds the layer as it was before
    // the first letter. Later letters go on in the same step while that is still possible.
    if (!w->GoOnInStep(Record) && !OpenRecord())
        return nullptr;
    auto canvas = std::make_unique<TDesignTextCanvas>(*w, erase, BeforeReferences.data());
    if (!canvas->Ready()) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        return nullptr;
    }
    return canvas;
}

void TTextForm::RepaintDesign() {
    if (TMainImageForm* w = Window())
        w->iMainImage->Repaint();
}

// --- typing ---

void TTextForm::EditChange() {
    // Before a placement there is no position to write at, so typing only fills the box.
    if (SizeType != stNormal || !Placed)
        return;
    // The pair tells the preview what changed: typing a letter after "abc" gives 3 and 4, and
    // deleting it again gives 4 and 3.
    OldCaret = Caret;
    Caret = Edit->cursorPosition();
    if (Shape == tsCircle)
        ViewCircle();
    else
        ViewOblique();
}

void TTextForm::RewriteTypedText() {
    if (SizeType != stNormal || !Placed || GlyphList.empty())
        return;
    // Every letter written again from the first: the glyphs on the design
    // were made at the size before.
    RevertPreview();
    // Cleared only after RevertPreview, which may take WrittenBefore from the size of this list.
    // If it finds another step on top, the count stays above 0 and RunPreview, starting from caret
    // 0, ends the text instead of writing it twice.
    GlyphList.clear();
    // With an empty list and an old caret of 0, the preview covers the whole stretch up to the
    // cursor.
    OldCaret = 0;
    Caret = Edit->cursorPosition();
    RunPreview(Shape == tsCircle);
}

void TTextForm::Timer200msTimer() {
    // Moving the cursor with the arrow keys or the mouse sends no textEdited, so the timer
    // compares positions and runs the same update.
    if (SizeType != stNormal || !Placed || Edit->cursorPosition() == Caret)
        return;
    EditChange();
}

void TTextForm::FailPreview(std::uint32_t code) {
    if (code == ERR_MEMORY)
        WRITE_EXCEPTION_LOG(code);
    ShowError(code);
    // Clearing the box and disabling O.K. keeps a text that could not be written from being
    // confirmed.
    Edit->clear();
    ButtonOK->setEnabled(false);
}

void TTextForm::ViewOblique() { RunPreview(false); }
void TTextForm::ViewCircle() { RunPreview(true); }

// Erases what changed, writes the changed glyphs and moves the cursor.
void TTextForm::RunPreview(bool circle) {
    if (!Window())
        return;
    // A change that would erase or move a glyph an older step holds cannot
    // be made in this text's step: the text ends as it stands.
    TextStepOvertaken();
    // The lower of the two carets is where the change begins. With WrittenBefore 5, going from 5
    // to 6 only adds a letter and passes, while going from 6 to 4 reaches into the older step and
    // stops here.
    if (WrittenBefore > 0 && std::min(OldCaret, Caret) < WrittenBefore) {
        LeaveWrittenText();
        return;
    }
    // Both gaps are handed on, because the glyphs already in the design were placed with the old
    // one.
    const int oldInterval = IntervalPixels;
    IntervalPixels = IntervalDots();
    std::unique_ptr<TLayerTextCanvas> canvas = LayerCanvas(true);
    if (!canvas) {
        FailPreview(ERR_MEMORY);
        return;
    }
    const TGlyphRenderer& renderer = Renderer();
    const TTextPreviewInput in{StartPoint, EndPoint, OldCaret, Caret, IntervalPixels, oldInterval,
                               renderer.Height(), renderer.Descent(), ForegroundColour()};
    const auto preview = circle ? PreviewCircle : PreviewOblique;
    const std::uint32_t code = preview(Edit->text(), GlyphList, in, renderer, *canvas, Cursor);
    // Destroying the canvas closes the mask rows it holds open; this has to happen before the
    // design is repainted, not at the end of the method.
    canvas.reset();
    RepaintDesign();
    // A code other than 0 is a failure. The repaint has already run, so the design shows whatever
    // was written before it.
    if (code)
        FailPreview(code);
}

// --- O.K ---

void TTextForm::ButtonOKClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Window();
    if (!w)
        return;
    // The other shapes have their letters in the design by now and only their glyph list is
    // dropped. For a curve, Curve_TextOut runs instead of DeleteText.
    if (Shape == tsCurve)
        Curve_TextOut();
    else
        DeleteText();
    // The text stays as the step's change; the copies of a repeat follow it.
    // The next text opens a step of its own when it is first written.
    w->EditDone(false);
    // From here ExitForm finds no step to take back, which is what makes the text permanent.
    Record.Forget();
    PlaceStep = 0;
    Placed = false;
    IsPosition();
    w->ClearFeedback(true);
    TMainImageForm::RefreshImage();
    // The O.K. button just disabled would leave the keys with the next
    // control, the font box, where no hot key reaches: they go to the design.
    if (w->iMainImage && !Placed)
        FocusInItsWindow(w);
}

void TTextForm::ForgetGlyphs() {
    // Forgets where the letters stand without erasing them. The carets and the gap go back to 0
    // with the list, so the next preview does not compare with the old text.
    GlyphList.clear();
    WrittenBefore = 0;
    Caret = OldCaret = 0;
    IntervalPixels = 0;
}

void TTextForm::DeleteText() {
    ForgetGlyphs();
    // Nothing is removed from the design itself. The box is emptied only for Normal; the other
    // size types keep their text for the next placement.
    if (SizeType == stNormal)
        Edit->clear();
}

// --- enabled states ---

void TTextForm::UpdateMenu() {
    const bool scalable = Renderer().Scalable();
    if (!scalable) {
        for (QWidget* c : std::initializer_list<QWidget*>{ComboBoxShape, seInterval, rzcbSizeType, seHeight, seTCnt,
                                                          spReArrange, Edit, ButtonOK, spRun})
            c->setEnabled(false);
        // A placement already begun cannot go on with a font that cannot be scaled, so it starts
        // again from the first click.
        PlaceStep = 0;
    } else {
        ComboBoxShape->setEnabled(true);
        seInterval->setEnabled(true);
        rzcbSizeType->setEnabled(true);
        // In Free the height box is locked; the gap box stays open for each size type.
        seHeight->setEnabled(SizeType != stFree);
        // The box takes typing before a placement too: what it holds is
        // written where the placement puts it.
        Edit->setEnabled(true);
        ButtonOK->setEnabled(Placed);
        spReArrange->setEnabled(SizeType != stNormal && Placed);
        if (SizeType == stNormal) {
            seTCnt->setEnabled(false);
        } else {
            spRun->setEnabled(Shape == tsTunnel);
            seTCnt->setEnabled(Shape == tsTunnel);
            if (Shape == tsTunnel)
                pnTunnelOption->show();
        }
    }
    // Decides the tunnel panel's visibility for both branches above, including a font that is not
    // scalable. The window is then fitted to the controls that are left showing.
    pnTunnelOption->setVisible(Shape == tsTunnel && SizeType != stNormal);
    adjustSize();
}

void TTextForm::IsPosition() {
    ShowHint();
    if (SizeType == stNormal) {
        Edit->setEnabled(true);
        ButtonOK->setEnabled(Placed);
        // In Normal the focus moves to the box only once the text is placed, so that the user can
        // type at once; before that it stays where it is.
        if (Placed) {
            activateWindow();
            FocusInItsWindow(Edit);
        }
        return;
    }
    if (Placed) {
        // A placed tunnel offers Run, while the other shapes offer Again and O.K. Without a
        // placement all three are disabled.
        const bool tunnel = Shape == tsTunnel;
        spRun->setEnabled(tunnel);
        spReArrange->setEnabled(!tunnel);
        ButtonOK->setEnabled(!tunnel);
    } else {
        ButtonOK->setEnabled(false);
        spReArrange->setEnabled(false);
        spRun->setEnabled(false);
    }
    Edit->setEnabled(true);
    activateWindow();
    FocusInItsWindow(Edit);
}

void TTextForm::DrawLocate() {
    TMainImageForm* w = Window();
    if (!w)
        return;
    // The previous outline is wiped first, since this runs again for each new position.
    w->ClearFeedback(false);
    if (Shape == tsCircle) {
        const double dx = EndPoint.x() - StartPoint.x(), dy = EndPoint.y() - StartPoint.y();
        // EndPoint is the centre and StartPoint lies on the circle. From (10, 10) to (13, 14) the
        // radius is 5, so the ellipse spans 8 to 18 across and 9 to 19 down. The fraction of the
        // radius is dropped.
        const int r = int(std::sqrt(dx * dx + dy * dy));
        w->SetFeedbackEllipse(EndPoint.x() - r, EndPoint.y() - r, EndPoint.x() + r, EndPoint.y() + r, 1);
    } else if (PlaceStep == 1) {
        // The first placing step draws through DrawDirection; at other steps a plain line joins
        // the two points.
        DrawDirection(*w);
    } else {
        w->SetFeedbackLines(StartPoint, EndPoint, 1);
    }
}
