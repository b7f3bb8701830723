/*
 * Runs the stripe designer, a tool window in which a warp and a weft list of coloured stripes are
 * turned into a pattern and previewed. InitForm binds it to the current main window and loads the
 * stored lists; ExitForm stores them and unbinds it. An edit changes lists_ or a setting,
 * PaintStripeImage makes pattern_ from them, and ShowPreview picks how it is shown, while zooming
 * only repeats that last step. Making and reading patterns work on the main window's palette, so
 * NoteOwnColours has to run before colours are added for PutBackOwnColours to drop them again.
 */
#include "textile/StripeForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/NumEdit.h"
#include "foundation/Ruler.h"
#include "foundation/ScreenPlace.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/UndoHistory.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "shell/core/ToolDescriptor.h"
#include "textile/core/StripeSettings.h"
#include "textile/core/StripeView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QToolButton>

// Set by the constructor and cleared by the destructor, so it is null while no designer exists.
TStripeForm* StripeForm = nullptr;

namespace {

QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// A length or repetition cell's editor opens on the first click with its
// whole value chosen, ready to be typed over; the second click of a double
// click lands in it and would choose one word of "1.00" alone, so that what
// was typed then made no number and was refused. It keeps the whole value.
class TWholeValueEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // The base handler is deliberately not called, since it would select the single word under the
    // pointer.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        selectAll();
        event->accept();
    }
};

// Gives the cells of a stripe grid the editor that keeps its whole value selected on a double
// click.
class TStripeCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cell index is ignored, so whichever column is edited gets the same text editor; what was
    // typed is judged later, in StringGridCellEdited.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* editor = new TWholeValueEdit(parent);
        // The style decides whether an editor inside a cell has a frame of its own.
        editor->setFrame(editor->style()->styleHint(QStyle::SH_ItemView_DrawDelegateFrame, nullptr, editor));
        return editor;
    }
};

// Makes one of the two grids. The tag is the index of its list in lists_.List, 0 for warp and 1
// for weft, and an edited cell is traced back to its list through it.
QTableWidget* StripeGrid(QWidget* parent, const char* name, int tag, const TStringTable& s) {
    auto* g = new QTableWidget(kStripeGridRows, 4, parent);
    // A view does not take ownership of its delegate, so the grid is made its parent and deletes
    // it.
    g->setItemDelegate(new TStripeCellDelegate(g));
    g->setObjectName(QLatin1String(name));
    g->setProperty("Tag", tag);
    g->setHorizontalHeaderLabels({FormText(s, 28, QStringLiteral("Color")), FormText(s, 29, QStringLiteral("Method")),
                                  FormText(s, 30, QStringLiteral("Length")), FormText(s, 31, QStringLiteral("Repeat"))});
    // Each column as wide as its caption needs.
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    g->verticalHeader()->setDefaultSectionSize(20);
    // The view opens no editor by itself; an editor appears only where code asks for one.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

} // namespace

// The caption chooses the kind of message: with one it is a warning, without one plain
// information.
void StripeTell(const QString& text, const QString& caption) {
    platform::TMessageRequest r;
    r.type = caption.isEmpty() ? platform::mtInformation : platform::mtWarning;
    r.caption = caption;
    r.text = text;
    platform::PresentMessage(r);
}

// The texts are loaded before BuildLayout, which takes its captions from them, and the font is
// applied after it, when the child controls exist. No design is bound yet; window_ is filled in
// InitForm.
TStripeForm::TStripeForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("StripeForm"));
    LoadProgramTexts(strings_, QStringLiteral("Stripe"));
    setWindowTitle(FormText(strings_, 0, QStringLiteral("Stripe")));
    BuildLayout();
    ApplyDefaultFont(this);
    StripeForm = this;
}

TStripeForm::~TStripeForm() {
    // A newer designer may have taken the global pointer over, and that one must stay reachable.
    if (StripeForm == this) StripeForm = nullptr;
}

// Makes the controls, connects them and lays them out. Combo boxes get their items before their
// handlers are connected: the first item added moves the index from -1 to 0, and a handler already
// connected would run then, in the method box's case with the overlap controls still null.
void TStripeForm::BuildLayout() {
    const TStringTable& s = strings_;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    rzgrdWarp = StripeGrid(this, "rzgrdWarp", 0, s);
    rzgrdWeft = StripeGrid(this, "rzgrdWeft", 1, s);
    for (QTableWidget* g : {rzgrdWarp, rzgrdWeft}) {
        // A table receives its mouse events on the viewport, so the filter has to sit there and
        // not on the grid.
        g->viewport()->installEventFilter(this);
        // Filling a grid from code also emits cellChanged; filling_ keeps that from being taken
        // for an edit. Grid, row and column are captured by value, so the queued call still names
        // the right cell.
        connect(g, &QTableWidget::cellChanged, this, [this, g](int row, int col) {
            // The grid is refilled once its editor has closed.
            if (!filling_)
                QMetaObject::invokeMethod(
                    this, [this, g, row, col] { StringGridCellEdited(g->property("Tag").toInt(), row, col); }, Qt::QueuedConnection);
        });
    }
    spbtnAdd = ToolButton(this, "spbtnAdd", FormText(s, 40, QStringLiteral("Insert")), FormText(s, 3, QStringLiteral("Insert a stripe")));
    spbtnDelete = ToolButton(this, "spbtnDelete", FormText(s, 41, QStringLiteral("Delete")), FormText(s, 4, QStringLiteral("Delete a stripe")));
    for (QToolButton* b : {spbtnAdd, spbtnDelete}) b->setCheckable(true);
    // Insert and Delete are modes that exclude each other, so switching one on releases the other.
    // Each release enters the other handler with on false, which returns at once. Insert is
    // refused while a new stripe still lacks its colour, or when both lists are full; one full
    // list does not block it, as the other can still take a stripe.
    connect(spbtnAdd, &QToolButton::toggled, this, [this](bool on) {
        if (!on) return;
        spbtnDelete->setChecked(false);
        if (PlaceholderRefused()) spbtnAdd->setChecked(false);
        else if (lists_.List[0].size() >= std::size_t(kStripeGridRows - 1) && lists_.List[1].size() >= std::size_t(kStripeGridRows - 1)) {
            spbtnAdd->setChecked(false);
            StripeTell(FormText(MessageTable(), 79, QStringLiteral("Both stripe lists are full.")));
        }
    });
    connect(spbtnDelete, &QToolButton::toggled, this, [this](bool on) {
        if (!on) return;
        spbtnAdd->setChecked(false);
        // Delete mode cannot begin while a stripe waits for its colour; the button springs back
        // and the message says what is needed first.
        if (lists_.HasPlaceholder()) {
            spbtnDelete->setChecked(false);
            StripeTell(FormText(strings_, 27, QStringLiteral("Choose the colour of the new stripe first.")), QStringLiteral("Warning"));
        }
    });
    spbtnMakeSame = ToolButton(this, "spbtnMakeSame", FormText(s, 42, QStringLiteral("Same")), FormText(s, 20, QStringLiteral("Make both lists the same")));
    spbtnDeleteWarp = ToolButton(this, "spbtnDeleteWarp", FormText(s, 43, QStringLiteral("Clear warp")), FormText(s, 21, QStringLiteral("Delete the warp list")));
    spbtnDeleteWeft = ToolButton(this, "spbtnDeleteWeft", FormText(s, 44, QStringLiteral("Clear weft")), FormText(s, 22, QStringLiteral("Delete the weft list")));
    spbtnDeleteAll = ToolButton(this, "spbtnDeleteAll", FormText(s, 45, QStringLiteral("Clear all")), FormText(s, 2, QStringLiteral("Delete both lists")));
    connect(spbtnMakeSame, &QToolButton::clicked, this, &TStripeForm::spbtnMakeSameClick);
    // The argument follows the list index, 0 for warp and 1 for weft, with 2 for both.
    connect(spbtnDeleteWarp, &QToolButton::clicked, this, [this] { DeleteStripeClick(0); });
    connect(spbtnDeleteWeft, &QToolButton::clicked, this, [this] { DeleteStripeClick(1); });
    connect(spbtnDeleteAll, &QToolButton::clicked, this, [this] { DeleteStripeClick(2); });

    teximgStripe = new QLabel(this);
    teximgStripe->setObjectName(QStringLiteral("teximgStripe"));
    teximgStripe->setMinimumSize(240, 200);
    teximgStripe->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    rzcbobxMethod = new QComboBox(this);
    rzcbobxMethod->setObjectName(QStringLiteral("rzcbobxMethod"));
    rzcbobxMethod->addItems({FormText(s, 23, QStringLiteral("Gauze")), FormText(s, 24, QStringLiteral("Mixture"))});
    rztbrOverlap = new QSlider(Qt::Horizontal, this);
    rztbrOverlap->setObjectName(QStringLiteral("rztbrOverlap"));
    rztbrOverlap->setRange(1, 100);
    rztbrOverlap->setValue(50);
    rztbrOverlap->hide();
    // The box beside the track bar types the same overlap; each follows the other.
    nedOverlap = new TNumEdit(this);
    nedOverlap->setObjectName(QStringLiteral("nedOverlap"));
    nedOverlap->SetMin(0);
    nedOverlap->SetMax(100);
    nedOverlap->SetCheckRange(true);
    nedOverlap->SetValue(50);
    nedOverlap->setFixedWidth(40);
    nedOverlap->installEventFilter(this);
    nedOverlap->hide();
    // The second item mixes warp and weft by a percentage, so the overlap controls appear with it
    // and vanish with the other. The pattern is remade because the method decides its colours.
    connect(rzcbobxMethod, &QComboBox::currentIndexChanged, this, [this](int item) {
        MixMethod = item == 1 ? mixMixture : mixGauze;
        rztbrOverlap->setVisible(item == 1);
        nedOverlap->setVisible(item == 1);
        PaintStripeImage(false);
    });
    // Setting the box may bring its own handler back to the track bar, but with the position
    // unchanged the bar emits nothing and the exchange ends there.
    connect(rztbrOverlap, &QSlider::valueChanged, this, [this](int position) {
        nedOverlap->SetValue(position);
        PaintStripeImage(false);
    });
    // PaintStripeImage reads the track bar and not this box. The bar starts at 1, so a 0 typed
    // here is mixed as 1, and a fraction is cut off.
    connect(nedOverlap, &TNumEdit::OnChange, this, [this] { rztbrOverlap->setValue(int(nedOverlap->Value())); });

    rzcbobxSize = new QComboBox(this);
    rzcbobxSize->setObjectName(QStringLiteral("rzcbobxSize"));
    rzcbobxSize->addItems({FormText(s, 7, QStringLiteral("Part")), FormText(s, 35, QStringLiteral("Whole"))});
    // The scroll offset belongs to the view that was shown before, so a new size mode starts again
    // at the top left corner.
    connect(rzcbobxSize, &QComboBox::currentIndexChanged, this, [this](int mode) {
        ViewStripeImage(mode);
        viewAt_ = QPoint(0, 0);
        teximgStripePositionChange();
    });
    rzbbtnSpreadView = ToolButton(this, "rzbbtnSpreadView", FormText(s, 6, QStringLiteral("Spread View")), {});
    rzbbtnSpreadView->setCheckable(true);
    // Connected to clicked and not toggled, so only a press by the user runs it, not a change of
    // state made by code.
    connect(rzbbtnSpreadView, &QToolButton::clicked, this, &TStripeForm::rzbbtnSpreadViewClick);
    rulerWeft = new TRuler(this);
    rulerWeft->setObjectName(QStringLiteral("rulerWeft"));
    rulerWeft->SetOrientations(soRHori);
    rulerWeft->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    rulerWarp = new TRuler(this);
    rulerWarp->setObjectName(QStringLiteral("rulerWarp"));
    rulerWarp->SetOrientations(soRVert);
    // As wide as its labels.
    rulerWarp->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    scrlbrWeft = new QScrollBar(Qt::Horizontal, this);
    scrlbrWeft->setObjectName(QStringLiteral("scrlbrWeft"));
    scrlbrWarp = new QScrollBar(Qt::Vertical, this);
    scrlbrWarp->setObjectName(QStringLiteral("scrlbrWarp"));
    for (QScrollBar* bar : {scrlbrWeft, scrlbrWarp}) {
        bar->setRange(0, 880);
        bar->setPageStep(10);
        bar->setEnabled(false);
    }
    // The bar's value is both the view's offset and the ruler's start; they are set together so
    // that the ruler keeps measuring the part on show. The vertical bar does the same below.
    connect(scrlbrWeft, &QScrollBar::valueChanged, this, [this](int x) {
        viewAt_.setX(x);
        rulerWeft->SetStart(x);
        ShowViewPart();
    });
    connect(scrlbrWarp, &QScrollBar::valueChanged, this, [this](int y) {
        viewAt_.setY(y);
        rulerWarp->SetStart(y);
        ShowViewPart();
    });
    sttxtRatio = new QLabel(QStringLiteral("100 %"), this);
    sttxtRatio->setObjectName(QStringLiteral("sttxtRatio"));

    nedThick = new QDoubleSpinBox(this);
    nedThick->setObjectName(QStringLiteral("nedThick"));
    nedThick->setDecimals(2);
    nedThick->setRange(0.01, 10000);
    nedThick->setValue(2.54);
    // Handled when the entry is finished, so the pattern is not remade for each digit typed.
    connect(nedThick, &QDoubleSpinBox::editingFinished, this, [this] {
        const float v = float(nedThick->value());
        // Thickness is kept in dots whatever the unit shown, and fractions are cut off. At 300
        // dots an inch, 1.5 inch gives 450, while 2.5 typed as dots gives 2, which UpdateTextValue
        // then writes back into the box.
        Thickness = LengthUnit == suDots ? int(v) : LengthUnit == suInch ? int(Dpi * v) : int(Dpi * v * kInchPerCm);
        PaintStripeImage(true);
        UpdateTextValue();
        UpdateComponentEnabled();
    });

    rzcbobxAngle = new QComboBox(this);
    rzcbobxAngle->setObjectName(QStringLiteral("rzcbobxAngle"));
    rzcbobxAngle->setEditable(true);
    // Offers 0 to 315 in steps of 45; other angles can be typed.
    for (int a = 0; a < 360; a += 45) rzcbobxAngle->addItem(QString::number(a));
    // Corrects the angle while it is typed. An empty box and a lone minus are let through, or a
    // value could not be cleared or begun with a sign; ExitForm clamps the text once more before
    // storing it. Writing the corrected text enters this handler again, which stops when clamping
    // changes nothing.
    connect(rzcbobxAngle, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        const QString kept = ClampStripeAngle(text);
        if (kept != text && !text.isEmpty() && text != QStringLiteral("-")) rzcbobxAngle->setCurrentText(kept);
    });

    rzbbtnOneRepeat = new QPushButton(FormText(s, 11, QStringLiteral("One Repeat")), this);
    rzbbtnOneRepeat->setObjectName(QStringLiteral("rzbbtnOneRepeat"));
    rzbbtnWhole = new QPushButton(FormText(s, 35, QStringLiteral("Whole")), this);
    rzbbtnWhole->setObjectName(QStringLiteral("rzbbtnWhole"));
    // Auto-exclusive buttons under one parent form a group, so choosing one range releases the
    // other and one of the two stays chosen.
    for (QPushButton* b : {rzbbtnOneRepeat, rzbbtnWhole}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    rzbbtnOneRepeat->setChecked(true);

    sttxtWarpLength = new QLabel(QStringLiteral("0 Cm"), this);
    sttxtWarpLength->setObjectName(QStringLiteral("sttxtWarpLength"));
    sttxtWeftLength = new QLabel(QStringLiteral("0 Cm"), this);
    sttxtWeftLength->setObjectName(QStringLiteral("sttxtWeftLength"));

    rzbbtnRun = new QPushButton(FormText(s, 32, QStringLiteral("Run")), this);
    rzbbtnRun->setObjectName(QStringLiteral("rzbbtnRun"));
    connect(rzbbtnRun, &QPushButton::clicked, this, &TStripeForm::rzbbtnRunClick);
    spbtnFile = ToolButton(this, "spbtnFile", FormText(s, 33, QStringLiteral("File")), FormText(s, 36, QStringLiteral("Open file")));
    spbtnExit = ToolButton(this, "spbtnExit", FormText(s, 34, QStringLiteral("Exit")), FormText(s, 34, QStringLiteral("Exit")));
    // Leaving is posted and not done inside the button's own click. Closing the window takes the
    // same way through closeEvent.
    connect(spbtnExit, &QToolButton::clicked, this, [this] { PostExitMessage(); });
    connect(spbtnFile, &QToolButton::clicked, this, &TStripeForm::spbtnFileClick);

    int row = 0;
    auto* buttons = new QHBoxLayout;
    for (QWidget* b : std::initializer_list<QWidget*>{spbtnAdd, spbtnDelete, spbtnMakeSame, spbtnDeleteWarp, spbtnDeleteWeft,
                                                      spbtnDeleteAll, spbtnFile, spbtnExit})
        buttons->addWidget(b);
    grid->addLayout(buttons, row++, 0, 1, 4);
    grid->addWidget(rzgrdWarp, row, 0, 1, 2);
    grid->addWidget(rzgrdWeft, row++, 2, 1, 2);
    auto* preview = new QGridLayout;
    // Without spacing the rulers lie directly against the picture, so their marks line up with its
    // edge.
    preview->setSpacing(0);
    preview->addWidget(rulerWeft, 0, 1);
    preview->addWidget(rulerWarp, 1, 0);
    preview->addWidget(teximgStripe, 1, 1);
    preview->addWidget(scrlbrWarp, 1, 2);
    preview->addWidget(scrlbrWeft, 2, 1);
    grid->addLayout(preview, row++, 0, 1, 4);
    grid->addWidget(rzcbobxMethod, row, 0);
    auto* overlap = new QHBoxLayout;
    overlap->addWidget(rztbrOverlap);
    overlap->addWidget(nedOverlap);
    grid->addLayout(overlap, row, 1);
    grid->addWidget(rzcbobxSize, row, 2);
    grid->addWidget(sttxtRatio, row++, 3);
    grid->addWidget(new QLabel(FormText(s, 12, QStringLiteral("Thickness")), this), row, 0);
    grid->addWidget(nedThick, row, 1);
    grid->addWidget(new QLabel(FormText(s, 38, QStringLiteral("Angle")), this), row, 2);
    grid->addWidget(rzcbobxAngle, row++, 3);
    grid->addWidget(new QLabel(FormText(s, 16, QStringLiteral("Length(Warp)")), this), row, 0);
    grid->addWidget(sttxtWarpLength, row, 1);
    grid->addWidget(new QLabel(FormText(s, 17, QStringLiteral("Length(Weft)")), this), row, 2);
    grid->addWidget(sttxtWeftLength, row++, 3);
    grid->addWidget(rzbbtnOneRepeat, row, 0);
    grid->addWidget(rzbbtnWhole, row, 1);
    grid->addWidget(rzbbtnSpreadView, row, 2);
    grid->addWidget(rzbbtnRun, row++, 3);
    // Tab reads the window as it is laid out, row by row (its parts were made in another order).
    const std::initializer_list<QWidget*> reading{
        spbtnAdd, spbtnDelete, spbtnMakeSame, spbtnDeleteWarp, spbtnDeleteWeft, spbtnDeleteAll, spbtnFile, spbtnExit,
        rzgrdWarp, rzgrdWeft, teximgStripe, scrlbrWarp, scrlbrWeft, rzcbobxMethod, rztbrOverlap, nedOverlap,
        rzcbobxSize, nedThick, rzcbobxAngle, rzbbtnOneRepeat, rzbbtnWhole, rzbbtnSpreadView, rzbbtnRun};
    // Links each control to the next one. The loop stops at the last, which has no successor to
    // link to.
    for (auto it = reading.begin(); it + 1 != reading.end(); ++it) QWidget::setTabOrder(*it, *(it + 1));
}

// Empty when no settings folder is set. 8-bit and full-colour designs have separate files, so
// BitsPerPixel must be set before this is asked.
QString TStripeForm::SettingsPath() const {
    if (SettingsDir.isEmpty()) return {};
    return platform::JoinPath(SettingsDir, BitsPerPixel == 8 ? QStringLiteral("Stripe.ini") : QStringLiteral("StripeFull.ini"));
}

// Binds the window to the current main window and fills it from the stored settings. The order
// matters: depth and resolution are needed to read the settings, the colour count is noted before
// reading can raise it, and the window is shown before the preview is fitted to it.
void TStripeForm::InitForm() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap() || !w->Palette) {
        // Without a picture and its palette there is nothing to design for. window_ is not set
        // here, so ExitForm will not write settings on this account.
        PostExitMessage();
        return;
    }
    window_ = w;
    // A unit beyond centimetres is shown as centimetres, since the lengths here know only dots,
    // inches and centimetres.
    LengthUnit = std::min<std::uint8_t>(w->Unit, suCm);
    // Two depths are told apart, indexed and full colour; whatever is not 8 bits counts as 24.
    BitsPerPixel = w->Bitmap()->BitsPerPixel == 8 ? 8 : 24;
    Dpi = w->CanvasInfor.DPI > 0 ? w->CanvasInfor.DPI : 300;
    for (TRuler* ruler : {rulerWeft, rulerWarp}) {
        ruler->SetAUnit(TUnit(LengthUnit));
        ruler->SetDPI(Dpi);
    }
    // The old note is wiped first. Otherwise NoteOwnColours would keep a count from an earlier
    // session if no undo step had been made since.
    ownColours_ = {};
    NoteOwnColours();
    RunStarted = false;
    MixMethod = mixGauze;
    // As many dots as the resolution, which is one inch: UpdateTextValue shows it as 2.54 Cm or
    // 1.00 Inch.
    Thickness = Dpi;
    // Comes after window_ is set, as the colour itself is looked up in that window's palette.
    FGChange(TMainImageForm::ForegroundIndex());
    // Handed to the reader as the current count and compared afterwards. The palette's count is
    // only ever raised from it, and only for an indexed design, so colours already in use are not
    // cut off.
    int used = w->Palette->GetUseColor();
    TStripeSettings settings = ReadStripeSettings(SettingsPath(), BitsPerPixel == 8, Dpi, 256, used);
    if (BitsPerPixel == 8 && used > w->Palette->GetUseColor()) w->Palette->SetUseColor(std::uint16_t(used));
    lists_ = std::move(settings.Lists);
    // The stored angle passes through the box's handler and is clamped like a typed one.
    rzcbobxAngle->setCurrentText(settings.Angle);
    // A window of its own beside the work.
    ShowAsToolWindow(*this);
    RepaintGrid(0);
    RepaintGrid(1);
    // Follows the showing of the window because ShowPreview compares the pattern with the label's
    // actual size.
    PaintStripeImage(true);
    UpdateTextValue();
    UpdateComponentEnabled();
}

// Ends a session: the lists and angle are stored, the preview layer is switched off, colours
// nobody used are dropped and the window is unbound. It always agrees to leave.
bool TStripeForm::ExitForm() {
    // Null when another main window has become current. The settings are still stored then, but
    // neither the layer nor the palette is touched.
    TMainImageForm* w = window_ == MainImageForm ? window_ : nullptr;
    // Set only after a complete start, so a start that was refused does not overwrite the stored
    // lists with empty ones.
    if (window_) {
        TStripeSettings settings{lists_, ClampStripeAngle(rzcbobxAngle->currentText())};
        WriteStripeSettings(SettingsPath(), BitsPerPixel == 8, Dpi, settings);
    }
    if (w && w->iMainImage) {
        w->iMainImage->SetSubVisible(false);
        w->iMainImage->SetSubEnabled(false);
        w->iMainImage->Repaint();
    }
    // Leaving without a run drops the colours the window appended since the latest step.
    if (w && !RunStarted) PutBackOwnColours();
    // Hidden and not destroyed. window_ may be cleared only after PutBackOwnColours, which reaches
    // the palette through it.
    hide();
    window_ = nullptr;
    return true;
}

// Remembers how many colours were in use before the designer added its own, together with the
// latest undo step.
void TStripeForm::NoteOwnColours() {
    if (!window_ || !window_->Palette) return;
    const std::uint64_t latest = window_->Undo ? window_->Undo->LatestSerial() : 0;
    // While no new step was made the first count stands. If 40 colours were noted and a file then
    // added 3, noting again keeps 40 and not 43; after a new step the count is taken afresh.
    if (ownColours_.noted && ownColours_.stepBefore == latest) return;
    ownColours_ = {true, window_->Palette->GetUseColor(), latest};
}

// Sets the count of used colours back to the noted one, for indexed designs only.
void TStripeForm::PutBackOwnColours() {
    if (!window_ || !window_->Palette || BitsPerPixel != 8 || !ownColours_.noted) return;
    const std::uint64_t latest = window_->Undo ? window_->Undo->LatestSerial() : 0;
    // A step made since the note may rely on colours added after it, so the count is put back only
    // while the latest step is still the noted one.
    if (latest == ownColours_.stepBefore) window_->Palette->SetUseColor(std::uint16_t(ownColours_.usedBefore));
}

// The window may close at once, but the tool itself is ended by the posted message.
void TStripeForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

void TStripeForm::keyPressEvent(QKeyEvent* event) {
    // Goes through close() and so through closeEvent, which posts the exit.
    if (event->key() == Qt::Key_Escape) close();
    else QWidget::keyPressEvent(event);
}

// Takes over the foreground colour. The index is held to 0 to 255, and the top byte of the palette
// value is dropped so that ForeColor holds the three colour channels alone. Without a bound window
// only the index changes.
void TStripeForm::FGChange(int index) {
    ForeIndex = index & 0xFF;
    if (window_ && window_->Palette) ForeColor = window_->Palette->GetColor(ForeIndex) & 0xFFFFFF;
}

// Only the display follows the unit: the grids, rulers and lengths are rewritten, while the
// pattern stays as it is because its sizes are kept in dots. Nothing changes while a new stripe
// waits for its colour.
void TStripeForm::UnitChange() {
    if (!window_ || PlaceholderRefused()) return;
    LengthUnit = std::min<std::uint8_t>(window_->Unit, suCm);
    for (TRuler* ruler : {rulerWeft, rulerWarp}) ruler->SetAUnit(TUnit(LengthUnit));
    RepaintGrid(0);
    RepaintGrid(1);
    UpdateTextValue();
}

// Moves one rung along the zoom ladder, whose pairs are enlargement and reduction. From 1:1,
// ZoomIn goes to 3:2 and ZoomOut to 2:3; at either end, or for another command, nothing happens.
void TStripeForm::ExecuteHotKey(const QString& command) {
    static constexpr int kLadder[][2] = {{1, 16}, {1, 12}, {1, 8}, {1, 6}, {1, 4}, {1, 3}, {1, 2}, {2, 3}, {1, 1},
                                         {3, 2},  {2, 1},  {3, 1}, {4, 1}, {6, 1}, {8, 1}, {12, 1}, {16, 1}};
    constexpr int n = int(std::size(kLadder));
    // Index 8 is 1:1, the starting rung when the present zoom is not on the ladder.
    int at = 8;
    for (int i = 0; i < n; ++i)
        if (kLadder[i][0] == zoomIn_ && kLadder[i][1] == zoomOut_) at = i;
    const int next = command == QLatin1String("ZoomIn") ? at + 1 : command == QLatin1String("ZoomOut") ? at - 1 : at;
    if (next == at || next < 0 || next >= n) return;
    // Both numbers travel in one code, so 3:2 is passed as 302. The reduction has to stay below
    // 100; the ladder's largest is 16.
    ChangeZoom(kLadder[next][0] * 100 + kLadder[next][1]);
}

// Splits the code again, 203 into 2 and 3, and ignores a zero part, which would divide by zero
// below, as well as the zoom already set.
void TStripeForm::ChangeZoom(int code) {
    const int in = code / 100, out = code % 100;
    if (in <= 0 || out <= 0 || (in == zoomIn_ && out == zoomOut_)) return;
    zoomIn_ = in;
    zoomOut_ = out;
    for (TRuler* ruler : {rulerWeft, rulerWarp}) ruler->SetZoom(double(in) / out);
    // Whole-number division, so 2:3 reads 66 % and 3:2 reads 150 %.
    sttxtRatio->setText(QString::number(100 * in / out) + QStringLiteral(" %"));
    ShowPreview();
}

// Makes the pattern anew from the lists and the present method, overlap and thickness, then shows
// it. Whatever changes one of these has to call it; a change of zoom or view needs only
// ShowPreview.
void TStripeForm::PaintStripeImage(bool) {
    if (!window_ || !window_->Palette) return;
    TStripeMaking how;
    how.BitsPerPixel = BitsPerPixel;
    how.Thickness = Thickness;
    how.Mix = TStripeMix(MixMethod);
    how.Overlap = rztbrOverlap->value();
    how.Palette = window_->Palette.get();
    // The pattern may hold no more pixels than the design itself, so a 1000 x 800 design allows
    // 800000. The product is taken in 64 bits, as large sides would overflow an int.
    if (const TUnionBitmap* design = window_->Bitmap()) how.MaxPixels = std::int64_t(design->Width) * design->Height;
    TStripeMade made = MakeStripePattern(lists_, how);
    pattern_ = std::move(made.Pattern);
    patternTooLarge_ = made.TooLarge;
    // Never below the palette's count of used colours, even if the maker reports a lower index.
    MixTopIndex = std::max(made.MixTopIndex, int(window_->Palette->GetUseColor()));
    if (made.PaletteFull) {
        StripeTell(FormText(strings_, 25, QStringLiteral("The palette is full: the colours cannot be mixed.")), QStringLiteral("Warning"));
        // Falls back to the first method, which needs no mixed colours. If the box stood on the
        // mixture, this runs its handler and with it this whole method once more, so pattern_
        // already holds the new pattern when the lines below go on.
        rzcbobxMethod->setCurrentIndex(0);
    }
    // Making a pattern works on the palette, so the palette window is redrawn if it is there.
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) palette->DIB256Palette->update();
    ShowPreview();
}

// Chooses the view from the size of the pattern picture against the label. The size box comes
// first, then the spread view if it is possible and pressed, and otherwise the plain part view. An
// empty pattern disables both choices and ends in that last case.
void TStripeForm::ShowPreview() {
    const QSize view = teximgStripe->size();
    const QImage pattern = PatternPicture();
    const TStripeViewButtons buttons = StripeViewButtons(pattern.width(), pattern.height(), view.width(), view.height());
    rzbbtnSpreadView->setEnabled(!pattern.isNull() && buttons.spread);
    rzcbobxSize->setEnabled(!pattern.isNull() && buttons.size);
    if (rzcbobxSize->isEnabled())
        ViewStripeImage(rzcbobxSize->currentIndex());
    else if (rzbbtnSpreadView->isEnabled() && rzbbtnSpreadView->isChecked())
        SpreadView();
    else
        ViewStripeImage(0);
}

// Writes both list lengths and the thickness in the present unit. At 300 dots an inch, 450 pixels
// read "450 Dots", "1.50 Inch" or "3.81 Cm".
void TStripeForm::UpdateTextValue() {
    const auto text = [this](std::int64_t pixels) {
        // A resolution of 0 counts as 1 so that the division stays defined.
        const double d = Dpi > 0 ? Dpi : 1;
        if (LengthUnit == suDots) return QString::number(pixels) + QStringLiteral(" Dots");
        if (LengthUnit == suInch) return QString::number(pixels / d, 'f', 2) + QStringLiteral(" Inch");
        return QString::number(pixels * 2.54 / d, 'f', 2) + QStringLiteral(" Cm");
    };
    sttxtWarpLength->setText(text(StripeListWidth(lists_.List[0])));
    sttxtWeftLength->setText(text(StripeListWidth(lists_.List[1])));
    // The box is refilled with its signals held back, so showing the value is not taken for a
    // change by the user.
    const QSignalBlocker block(nedThick);
    // The reverse of the conversion made when a thickness is entered, turning dots back into the
    // unit shown.
    nedThick->setValue(LengthUnit == suDots ? Thickness : LengthUnit == suInch ? Thickness / double(Dpi) : Thickness * 2.54 / Dpi);
}

// Brings the controls in line with the lists, so it has to be called after a stripe comes or goes.
// Anything in either list opens Run, Same, Insert and Delete; the method needs stripes in both.
void TStripeForm::UpdateComponentEnabled() {
    const bool any = !lists_.List[0].empty() || !lists_.List[1].empty();
    const bool both = !lists_.List[0].empty() && !lists_.List[1].empty();
    rzbbtnRun->setEnabled(any);
    spbtnMakeSame->setEnabled(any);
    spbtnAdd->setEnabled(any);
    spbtnDelete->setEnabled(any);
    rzcbobxMethod->setEnabled(both);
    // The overlap mixes warp with weft: it is offered only where both cross.
    const bool mixing = both && MixMethod == mixMixture;
    rztbrOverlap->setVisible(mixing);
    nedOverlap->setVisible(mixing);
    // The thickness is the other side of a pattern made from one list alone.
    nedThick->setEnabled(!both);
    teximgStripePositionChange();
}

// Describes the tool to the shell. The maker only constructs the window; it has no design until
// InitForm runs.
TToolDescriptor StripeTool() {
    TToolDescriptor tool;
    tool.number = toolStripe;
    tool.name = "Stripe";
    tool.button = "sbStripe";
    tool.icon = "stripe";
    tool.windowClass = "TStripeForm";
    tool.start = TToolStart::Short;
    tool.maker = [] { return std::make_unique<TStripeForm>(); };
    return tool;
}
