// The window: its controls and texts, Stitch.ini, the spin edits, the kind
// and draw-type choices and the keys on the design.
#include "tools/stitch/StitchForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/window/MainImageForm.h"
#include "platform/Paths.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

// The form now alive, or null. The constructor sets it last, once the controls exist, and the
// destructor clears it.
TStitchForm* StitchForm = nullptr;

namespace {

constexpr int kKeyX = 0x58, kKeyZ = 0x5A;
constexpr int kPictureWidth = 70, kPictureHeight = 16, kIconSize = 17;

// The picture of a kind in its combo: its stitch along a short line.
QPixmap KindPicture(int kind) {
    QPixmap picture(kPictureWidth, kPictureHeight);
    picture.fill(Qt::white);
    // A fresh state, not the form's own, so the picture shows the kind with its default numbers
    // and does not follow later edits. The outer two lines are switched off to leave only the
    // middle one.
    TStitchState s;
    s.Lines[0].Kind = s.Lines[2].Kind = skNone;
    s.Lines[1].Kind = kind;
    // The line runs from x 4 to 65 at half height, which leaves a margin at both ends for the
    // stitch.
    s.Lines[1].Segment = {4, kPictureHeight / 2, kPictureWidth - 5, kPictureHeight / 2};
    std::vector<TStitchPiece> pieces;
    AppendStraightStitch(s, 2, false, pieces);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
    for (const TStitchPiece& piece : pieces)
        p.drawLine(piece.dash.a.x, piece.dash.a.y, piece.dash.b.x, piece.dash.b.y);
    return picture;
}

// The small pictures beside the edits: a dash with its length, a gap between
// two dashes, and two lines with the space between them.
enum TIcon { iconDot, iconGap, iconSpace };
QPixmap IconPicture(TIcon icon) {
    QPixmap picture(kIconSize, kIconSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 3));
    switch (icon) {
    case iconDot: p.drawLine(3, 8, 13, 8); break;
    case iconGap:
        p.drawLine(0, 8, 4, 8);
        p.drawLine(12, 8, 16, 8);
        break;
    case iconSpace:
        p.drawLine(1, 3, 15, 3);
        p.drawLine(1, 13, 15, 13);
        break;
    }
    // The thin blue line marks the distance the edit sets: under the dash from 3 to 13, under the
    // gap from 5 to 11, or upright between the two lines.
    p.setPen(QPen(Qt::blue, 1));
    if (icon == iconSpace)
        p.drawLine(8, 5, 8, 11);
    else
        p.drawLine(icon == iconDot ? 3 : 5, 13, icon == iconDot ? 13 : 11, 13);
    return picture;
}

QLabel* Icon(QWidget* parent, const QString& name, TIcon icon) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFixedSize(kIconSize, kIconSize);
    label->setPixmap(IconPicture(icon));
    return label;
}

// A spin edit that lets any number be typed; its change handler sets a
// value outside the edit's own range back to the nearest limit.
QSpinBox* Edit(QWidget* parent, const QString& name, int tag, int order, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(-999, 999);
    box->setValue(value);
    // The change handlers find their target through these two properties: Tag is the index of the
    // space or line, and Order tells the two edits of a panel apart.
    box->setProperty("Tag", tag);
    box->setProperty("Order", order);  // 0 the dot, 1 the gap of its panel
    SelectAllOnClick(box);
    return box;
}

} // namespace

TStitchForm::TStitchForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("StitchForm"));
    // The texts must be loaded before the title and BuildControls ask for them. The font is set
    // once the controls exist, and the size is fitted after that.
    LoadProgramTexts(StringTable, QStringLiteral("Stitch"));
    setWindowTitle(FormText(StringTable, 5, QStringLiteral("Stitch")));
    BuildControls();
    ApplyDefaultFont(this);
    adjustSize();
    StitchForm = this;
}

TStitchForm::~TStitchForm() {
    // If a newer form has taken over the pointer, destroying this one must not clear it.
    if (StitchForm == this)
        StitchForm = nullptr;
}

void TStitchForm::BuildControls() {
    const TStringTable& common = CommonStrings();
    const QString lineText = FormText(StringTable, 6, QStringLiteral("Line"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    // Makes the row for the space after line index + 1. Index 0 gives Image7 and seSpace1, index 1
    // gives Image8 and seSpace2.
    const auto spaceRow = [&](int index) {
        auto* row = new QHBoxLayout;
        QLabel* icon = Icon(this, QStringLiteral("Image%1").arg(7 + index), iconSpace);
        icon->setToolTip(FormText(StringTable, 0, QStringLiteral("Space")) + QStringLiteral(" %1 (0 - 99)").arg(index + 1));
        (index == 0 ? Image7 : Image8) = icon;
        seSpace[size_t(index)] = Edit(this, QStringLiteral("seSpace%1").arg(index + 1), index, 0, 2);
        // Edit has already set the starting value, so connecting here keeps the handler from
        // running while the form is built. The index is captured by value because the connection
        // outlives this function.
        connect(seSpace[size_t(index)], &QSpinBox::valueChanged, this,
                [this, index] { seSpaceChange(seSpace[size_t(index)]); });
        row->addStretch();
        row->addWidget(icon);
        row->addWidget(seSpace[size_t(index)]);
        row->addStretch();
        column->addLayout(row);
    };
    for (int i = 0; i < 3; ++i) {
        const size_t n = size_t(i);
        const QString number = QString::number(i + 1);
        gbLine[n] = new QGroupBox(lineText + number, this);
        gbLine[n]->setObjectName(QStringLiteral("gbLine") + number);
        auto* box = new QVBoxLayout(gbLine[n]);
        box->setContentsMargins(4, 2, 4, 2);
        box->setSpacing(2);
        StitchCombo[n] = new QComboBox(gbLine[n]);
        StitchCombo[n]->setObjectName(QStringLiteral("StitchCombo") + number);
        StitchCombo[n]->setIconSize(QSize(kPictureWidth, kPictureHeight));
        StitchCombo[n]->setMaxVisibleItems(5);
        // An item's position is its kind number, which StitchComboChange stores as it is, so the
        // items must stay in kind order.
        for (int kind = 0; kind < kStitchKindCount; ++kind)
            StitchCombo[n]->addItem(QIcon(KindPicture(kind)), QString());
        // Connected only after the items are in: the first one added moves the index from -1 to 0,
        // and the handler would then reach for Panel[n], which is made further down.
        connect(StitchCombo[n], &QComboBox::currentIndexChanged, this, [this, i] { StitchComboChange(i); });
        box->addWidget(StitchCombo[n]);
        Panel[n] = new QWidget(gbLine[n]);
        Panel[n]->setObjectName(QStringLiteral("Panel") + number);
        auto* row = new QHBoxLayout(Panel[n]);
        row->setContentsMargins(0, 0, 0, 0);
        ImageDot[n] = Icon(Panel[n], QStringLiteral("ImageDot") + number, iconDot);
        ImageDot[n]->setToolTip(FormText(StringTable, 4, QStringLiteral("Dot length")));
        ImageGap[n] = Icon(Panel[n], QStringLiteral("ImageGap") + number, iconGap);
        ImageGap[n]->setToolTip(FormText(common, 55, QStringLiteral("Gap")));
        seDot[n] = Edit(Panel[n], QStringLiteral("seDot") + number, i, 0, 3);
        seGap[n] = Edit(Panel[n], QStringLiteral("seGap") + number, i, 1, 1);
        connect(seDot[n], &QSpinBox::valueChanged, this, [this, n] { seDotGapChange(seDot[n]); });
        connect(seGap[n], &QSpinBox::valueChanged, this, [this, n] { seDotGapChange(seGap[n]); });
        row->addWidget(ImageDot[n]);
        row->addWidget(seDot[n]);
        row->addWidget(ImageGap[n]);
        row->addWidget(seGap[n]);
        box->addWidget(Panel[n]);
        column->addWidget(gbLine[n]);
        if (i < 2)
            spaceRow(i);
    }
    GroupBox1 = new QGroupBox(FormText(StringTable, 1, QStringLiteral("Draw type")), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* types = new QHBoxLayout(GroupBox1);
    types->setContentsMargins(4, 2, 4, 2);
    rzcbDrawtype1 = new QComboBox(GroupBox1);
    rzcbDrawtype1->setObjectName(QStringLiteral("rzcbDrawtype1"));
    // The index of an entry goes straight into DrawMode, and that of the next combo into
    // DrawShape, so the order of the texts carries meaning.
    rzcbDrawtype1->addItems({FormText(StringTable, 2, QStringLiteral("Continuous")),
                             FormText(StringTable, 3, QStringLiteral("Single"))});
    rzcbDrawtype2 = new QComboBox(GroupBox1);
    rzcbDrawtype2->setObjectName(QStringLiteral("rzcbDrawtype2"));
    rzcbDrawtype2->addItems({FormText(common, 28, QStringLiteral("Line")), FormText(common, 47, QStringLiteral("Curve"))});
    // Filling the combos changes their index too; connecting afterwards keeps that from
    // overwriting DrawMode and DrawShape.
    connect(rzcbDrawtype1, &QComboBox::currentIndexChanged, this, &TStitchForm::rzcbDrawtype1Change);
    connect(rzcbDrawtype2, &QComboBox::currentIndexChanged, this, &TStitchForm::rzcbDrawtype2Change);
    types->addWidget(rzcbDrawtype1);
    types->addWidget(rzcbDrawtype2);
    column->addWidget(GroupBox1);
}

QString TStitchForm::IniPath() const {
    // Without a settings directory the path is empty; ReadIniFile and WriteIniFile then do
    // nothing, and the form works on with the values it has.
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Stitch.ini"));
}

void TStitchForm::ReadIniFile() {
    if (!IniPath().isEmpty())
        ReadStitchIni(IniPath(), State);
}

void TStitchForm::WriteIniFile() {
    if (!IniPath().isEmpty())
        WriteStitchIni(IniPath(), State);
}

void TStitchForm::InitForm() {
    LOG_SCOPE("");
    if (TMainImageForm* w = Window()) {
        // Stays set while the tool is in use; ExitForm clears it again.
        w->NoCrossLine = true;
        w->PenChange();  // the pen painter for the design's depth
    }
    PointCount = 0;
    // The defaults go in before the ini file is read; the other way round they would wipe out the
    // loaded pairs.
    for (TStitchLine& line : Lines)
        line.DotGap = TStitchLine::DefaultPairs();
    ReadIniFile();
    SetStitchCombos();
    ChainStep.Forget();
    // A setValue that changes the number runs seSpaceChange, so a space from the ini file that is
    // out of range is brought to the nearest limit and stored back. The draw-type combos below
    // likewise write their index back through their handlers.
    seSpace[0]->setValue(Space[0]);
    seSpace[1]->setValue(Space[1]);
    rzcbDrawtype1->setCurrentIndex(DrawMode);
    rzcbDrawtype2->setCurrentIndex(DrawShape);
    State.ReverseSide = AxisLock = false;
}

bool TStitchForm::ExitForm() {
    LOG_SCOPE("");
    if (TMainImageForm* w = Window())
        w->NoCrossLine = false;
    WriteIniFile();
    RepaintImage();
    return true;
}

void TStitchForm::RepaintImage() {
    // There may be no window, or a window without its image; the repaint is then skipped. The
    // handlers rely on this and call it without checks of their own.
    if (TMainImageForm* w = Window(); w && w->iMainImage)
        w->iMainImage->Repaint();
}

bool TStitchForm::ViewChange() {
    RepaintImage();
    return false;
}

// --- the spin edits ---

void TStitchForm::seSpaceChange(QSpinBox* sender) {
    // While the field is empty there is no number to take, so the last stored one stays.
    if (sender->cleanText().isEmpty())
        return;
    const int v = sender->value();
    if (v < kSpaceMin || v > kSpaceMax) {
        // The nested run stores the limit. The return after it matters, since going on would store
        // the out-of-range v over it.
        sender->setValue(std::clamp(v, kSpaceMin, kSpaceMax));  // runs this handler again
        return;
    }
    RepaintImage();
    Space[size_t(sender->property("Tag").toInt())] = v;
}

// Takes a typed number into the pair of the line's present kind. Each kind has its own entry in
// DotGap, so switching kinds and back brings the earlier numbers up again. A number beyond the
// limits is clamped by a nested run, as in seSpaceChange.
void TStitchForm::seDotGapChange(QSpinBox* sender) {
    if (sender->cleanText().isEmpty())
        return;
    const int v = sender->value();
    if (v < kStitchValueMin || v > kStitchValueMax) {
        sender->setValue(std::clamp(v, kStitchValueMin, kStitchValueMax));
        return;
    }
    RepaintImage();
    TStitchLine& line = Lines[size_t(sender->property("Tag").toInt())];
    // A kind without a pair has no entry in DotGap to write to.
    if (!line.HasPair())
        return;
    TDotStyle& pair = line.DotGap[size_t(line.Kind)];
    (sender->property("Order").toInt() == 0 ? pair.Dot : pair.Gap) = v;
}

// --- the kind and draw-type choices ---

void TStitchForm::StitchComboChange(int line) {
    // The index is -1 when nothing is chosen; the line then keeps its kind.
    const int index = StitchCombo[size_t(line)]->currentIndex();
    RepaintImage();
    if (index >= 0 && index < kStitchKindCount)
        Lines[size_t(line)].Kind = index;
    // Must follow the change of Kind, because the panel shows the pair of the kind now stored.
    ShowDotGap(line);
}

void TStitchForm::SetStitchCombos() {
    for (int i = 0; i < 3; ++i) {
        // With the signals blocked StitchComboChange does not run, so the second loop brings the
        // panels up to date. It also serves a combo whose index was already right and would have
        // signalled nothing.
        const QSignalBlocker quiet(StitchCombo[size_t(i)]);
        StitchCombo[size_t(i)]->setCurrentIndex(Lines[size_t(i)].Kind);
    }
    for (int i = 0; i < 3; ++i)
        ShowDotGap(i);
}

// Shows the two edits with the numbers and hints of the line's kind, or hides the panel when the
// kind has no pair.
void TStitchForm::ShowDotGap(int i) {
    const size_t n = size_t(i);
    const TStitchLine& line = Lines[n];
    if (!line.HasPair()) {
        Panel[n]->hide();
        return;
    }
    const TStringTable& common = CommonStrings();
    // What the two numbers mean for each kind: dash and gap, the zigzag's
    // length and width, a bar's or a cross's size and the gap.
    struct THints {
        QString dot, gap;
    };
    // Indexed by the kind itself, so the paired kinds must be numbered from 0 up to kPairedKinds -
    // 1, in this order.
    const THints hints[kPairedKinds] = {
        {FormText(StringTable, 4, QStringLiteral("Dot length")), FormText(common, 55, QStringLiteral("Gap"))},
        {FormText(common, 41, QStringLiteral("Height")), FormText(common, 42, QStringLiteral("Width"))},
        {FormText(common, 31, QStringLiteral("Size")), FormText(common, 55, QStringLiteral("Gap"))},
        {FormText(common, 31, QStringLiteral("Size")), FormText(common, 55, QStringLiteral("Gap"))},
    };
    ImageDot[n]->setToolTip(hints[line.Kind].dot);
    ImageGap[n]->setToolTip(hints[line.Kind].gap);
    // Taken by value: setting seDot can run seDotGapChange, which writes to this same entry before
    // seGap is set.
    const TDotStyle pair = line.DotGap[size_t(line.Kind)];
    seDot[n]->setValue(pair.Dot);
    seGap[n]->setValue(pair.Gap);
    Panel[n]->show();
}

void TStitchForm::rzcbDrawtype1Change() { DrawMode = rzcbDrawtype1->currentIndex(); }

void TStitchForm::rzcbDrawtype2Change() {
    DrawShape = rzcbDrawtype2->currentIndex();
    PointCount = 0;  // the stroke in progress ends; its undo step stays open
}

// Nothing is saved in this handler itself; Stitch.ini is written by ExitForm.
void TStitchForm::closeEvent(QCloseEvent* event) {
    LOG_SCOPE("");
    event->accept();
    PostExitMessage();
}

// --- keys on the design ---

void TStitchForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    // X and Z are used up even when the state gives them nothing to do: setting key to 0 tells the
    // caller so. Other keys pass through unchanged.
    const int used = key;
    iMainImageKeyDown(key);
    if (used == kKeyX || used == kKeyZ)
        key = 0;
}

void TStitchForm::KeyUp(int& key, Qt::KeyboardModifiers) {
    // Only Z has something to do on release, so the release of X is left to the caller.
    if (key == kKeyZ) {
        iMainImageKeyUp(key);
        key = 0;
    }
}

void TStitchForm::iMainImageKeyDown(int key) {
    if (key == kKeyX) {
        RepaintImage();
        if (DrawMode == 0 || DrawMode == 1) {
            // Drops the points set so far and the chain step, as InitForm does. A change of draw
            // shape resets only the count.
            PointCount = 0;
            ChainStep.Forget();
        }
    } else if (key == kKeyZ && DrawShape == 0 && PointCount == 1) {
        // Reached only for the first draw shape, Line, with exactly one point set, so that the
        // lock applies to the segment being drawn from that point.
        AxisLock = true;
    }
}

void TStitchForm::iMainImageKeyUp(int key) {
    if (key == kKeyZ && DrawShape == 0 && PointCount == 1)
        AxisLock = false;
}
