/*
 * Runs the tool window that keeps a list of weaves and lays the current one into an 8-bit indexed
 * design. InitForm binds the window to the main design, opens the texture table, prepares the
 * palette and reads the saved list; double-clicks in the table then add entries, and the scroll
 * bar's value serves as the index of the current one. A press on the design goes through
 * MouseDown, which saves an undo step, records the seed and the colour under it, and passes to one
 * of three fills that share MainFill. The effect fill and the lightness gauge work on the same
 * palette, base colour count and lightness step, so a later drag can recolour shades already laid.
 * ExitForm writes the list back and lets go of the design.
 */
#include "textile/JacquardForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "colour/core/Palette.h"
#include "controls/SvLayerImage.h"
#include "foundation/WarningBeep.h"
#include "foundation/FormText.h"
#include "foundation/ScreenPlace.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/UndoHistory.h"
#include "image/layers/DesignSelection.h"
#include "image/window/DesignRearrange.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "shell/core/ToolDescriptor.h"
#include "shell/core/ToolResume.h"
#include "textile/TextureForm.h"
#include "textile/core/JacquardFill.h"
#include "tools/workarea/core/WorkArea.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>

// Set at the end of the constructor and cleared by the destructor, so it is null while no form
// exists.
TJacquardForm* JacquardForm = nullptr;

namespace {

constexpr int kUndoJacquard = 255;
// At 7 pixels a cell the preview shows 98 / 7 = 14 full rows and 17 full columns, with 3 pixels of
// an eighteenth.
constexpr int kPreviewW = 122, kPreviewH = 98, kPreviewCell = 7;

// The text doubles as the tooltip, which a caller may replace afterwards, as the constructor does
// for sbFile. The parent owns the button.
QToolButton* Button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(text);
    return b;
}

// The preview: 7 x 7 pixels a cell, weave row 0 at the bottom (orientations
// 0 and 1) or the top (2 and 3), column 0 at the left (0 and 3) or the right,
// blue lines between cells and red ones at the repeat.
QImage WeavePreview(const TTexBitData& w, int orientation) {
    QImage picture(kPreviewW, kPreviewH, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // Also the path for a weave that was not found: ImgChange passes empty data and gets a plain
    // white picture. The checks keep the remainders below from dividing by zero and Cell from
    // being asked for bits the vector does not hold.
    if (w.Width <= 0 || w.Height <= 0 || w.Bits.size() < std::size_t(w.Width) * std::size_t(w.Height)) return picture;
    const bool mirrorX = orientation == 1 || orientation == 2, fromTop = orientation == 2 || orientation == 3;
    for (int y = 0; y < kPreviewH; ++y)
        for (int x = 0; x < kPreviewW; ++x) {
            // u and d count from the weave's own origin, whatever corner it is drawn in. With
            // orientation 0 the pixel x = 0, y = 97 gives u = 0, d = 0; with orientation 2 that
            // origin is at x = 121, y = 0.
            const int u = mirrorX ? kPreviewW - 1 - x : x, d = fromTop ? y : kPreviewH - 1 - y;
            QRgb c = w.Cell((u / kPreviewCell) % w.Width, (d / kPreviewCell) % w.Height) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            if (u % kPreviewCell == 0 || d % kPreviewCell == 0) c = qRgb(0, 0, 255);
            // Tested after the blue lines because a repeat line is also a cell line and must win.
            // For a weave 4 cells wide, u = 7 stays blue and u = 28 turns red.
            if (u % (kPreviewCell * w.Width) == 0 || d % (kPreviewCell * w.Height) == 0) c = qRgb(255, 0, 0);
            picture.setPixel(x, y, c);
        }
    return picture;
}

// The rotate button's glyph: a quarter-turn arrow, turning the other way in
// the second glyph, so each press shows that the button took it.
QIcon RotateGlyph(bool second) {
    QPixmap glyph(16, 16);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setRenderHint(QPainter::Antialiasing);
    // Mirrors about the middle of the 16-pixel glyph: x becomes 16 - x, so the arrow head at 8 to
    // 12 lands at 4 to 8.
    if (second) p.setTransform(QTransform(-1, 0, 0, 1, 16, 0));
    p.setPen(QPen(QColor(0, 0, 128), 2));
    // Qt counts arc angles in sixteenths of a degree, positive anticlockwise: this starts at the
    // top and runs 270 degrees clockwise, ending at the left.
    p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, -270 * 16);
    p.setBrush(QColor(0, 0, 128));
    p.drawPolygon(QPolygonF({QPointF(8, 0), QPointF(12, 3), QPointF(8, 6)}));
    // The painter must let go of the pixmap before the icon takes it.
    p.end();
    return QIcon(glyph);
}

void Warn(const QString& text, platform::TMsgDlgButtons buttons = platform::mbOKOnly) {
    platform::TMessageRequest r;
    r.type = platform::mtWarning;
    r.caption = QStringLiteral("Warning");
    r.text = text;
    r.buttons = buttons;
    platform::PresentMessage(r);
}

} // namespace

// Only builds the widgets and their connections; nothing here needs a design. The children have
// this form, or a layout on it, as parent, so Qt deletes them with it.
TJacquardForm::TJacquardForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("JacquardForm"));
    LoadProgramTexts(strings_, QStringLiteral("Jacquard"));
    setWindowTitle(FormText(strings_, 0, QStringLiteral("Jacquard")));
    rzcbOption = new QComboBox(this);
    rzcbOption->setObjectName(QStringLiteral("rzcbOption"));
    rzcbOption->addItems({FormText(strings_, 1, QStringLiteral("Colour fill")), FormText(strings_, 3, QStringLiteral("Area fill")),
                          FormText(strings_, 4, QStringLiteral("Effect fill"))});
    // Connected after the items are added, so the index moving to 0 with the first item does not
    // run ChangeOption here. InitForm calls it once the palette is ready.
    connect(rzcbOption, &QComboBox::currentIndexChanged, this, &TJacquardForm::ChangeOption);
    sbTexture = Button(this, "sbTexture", FormText(strings_, 2, QStringLiteral("Texture")));
    sbFile = Button(this, "sbFile", FormText(strings_, 8, QStringLiteral("File")));
    sbPrint = Button(this, "sbPrint", FormText(strings_, 9, QStringLiteral("Print")));
    sbFile->setToolTip(FormText(CommonStrings(), 36, QStringLiteral("Open file")));
    connect(sbFile, &QToolButton::clicked, this, &TJacquardForm::sbFileClick);
    connect(sbPrint, &QToolButton::clicked, this, &TJacquardForm::sbPrintClick);
    NameText = new QLabel(this);
    NameText->setObjectName(QStringLiteral("NameText"));
    NameText->setAlignment(Qt::AlignCenter);
    NameText->setFrameShape(QFrame::Panel);
    NameText->setFrameShadow(QFrame::Sunken);
    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setFixedSize(kPreviewW, kPreviewH);
    ImgScrollBar = new QScrollBar(Qt::Vertical, this);
    ImgScrollBar->setObjectName(QStringLiteral("ImgScrollBar"));
    ImgScrollBar->setRange(0, 0);
    ImgScrollBar->setEnabled(false);
    connect(ImgScrollBar, &QScrollBar::valueChanged, this, &TJacquardForm::ImgChange);
    sbAllDelete = Button(this, "sbAllDelete", FormText(strings_, 6, QStringLiteral("All delete")));
    sbDelete = Button(this, "sbDelete", FormText(strings_, 10, QStringLiteral("Delete")));
    sbRotate = Button(this, "sbRotate", FormText(strings_, 5, QStringLiteral("Rotate")));
    RotateGlyphs = {RotateGlyph(false), RotateGlyph(true)};
    // Tag holds which of the two glyphs is showing, 0 or 1; sbRotateClick flips it and uses it as
    // the index into RotateGlyphs.
    sbRotate->setProperty("Tag", 0);
    sbRotate->setIcon(RotateGlyphs[0]);
    shEffect = new QLabel(this);
    shEffect->setObjectName(QStringLiteral("shEffect"));
    shEffect->setFixedSize(36, 25);
    shEffect->setStyleSheet(QStringLiteral("background-color: black;"));
    GImage = new QLabel(this);
    GImage->setObjectName(QStringLiteral("GImage"));
    GImage->setFixedSize(TLightnessGauge::kWidth, TLightnessGauge::kHeight);
    // A plain label has no mouse signals, so the gauge's presses and drags are picked up in
    // eventFilter.
    GImage->installEventFilter(this);
    DrawGauge(-1, -1, -1, -1);
    connect(sbTexture, &QToolButton::clicked, this, &TJacquardForm::sbTextureClick);
    connect(sbAllDelete, &QToolButton::clicked, this, &TJacquardForm::IniTTextureData);
    connect(sbDelete, &QToolButton::clicked, this, &TJacquardForm::sbDeleteClick);
    connect(sbRotate, &QToolButton::clicked, this, &TJacquardForm::sbRotateClick);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    grid->addWidget(rzcbOption, 0, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {sbTexture, sbFile, sbPrint}) buttons->addWidget(b);
    grid->addLayout(buttons, 0, 2);
    grid->addWidget(NameText, 1, 0, 1, 3);
    grid->addWidget(Image, 2, 0, 3, 1);
    grid->addWidget(ImgScrollBar, 2, 1, 3, 1);
    grid->addWidget(sbAllDelete, 2, 2);
    grid->addWidget(sbDelete, 3, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sbRotate);
    bottom->addWidget(shEffect);
    grid->addLayout(bottom, 4, 2);
    grid->addWidget(GImage, 5, 0, 1, 3, Qt::AlignHCenter);
    ApplyDefaultFont(this);
    JacquardForm = this;
}

TJacquardForm::~TJacquardForm() {
    // Cleared only if it still points here, so that destroying an older form does not hide a newer
    // one that has taken the pointer over.
    if (JacquardForm == this) JacquardForm = nullptr;
    if (!SettingsDir.isEmpty()) ResetJacquardUse(SettingsPath());
}

// Reading, writing and the reset in the destructor all go through this path, so they stay on the
// same file.
QString TJacquardForm::SettingsPath() const { return platform::JoinPath(SettingsDir, QStringLiteral("Jacquard.ini")); }

void TJacquardForm::InitForm() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    // The weaves are laid into indexed designs only.
    if (!w || !w->Bitmap() || !w->Palette || w->Bitmap()->BitsPerPixel != 8) {
        PostExitMessage();
        return;
    }
    // Kept apart from MainImageForm, which may come to point at another design: MouseDown and
    // MouseMove compare the two and ignore the mouse when they differ.
    window_ = w;
    // Its parent is the active window, not this form, so it does not go away with this form's
    // children; ExitForm closes it.
    textureForm_ = new TTextureForm(QApplication::activeWindow());
    if (!textureForm_->InitForm()) {
        WriteExceptionLog(ERR_MEMORY, "Jacquard", "TJacquardForm::InitForm", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        PostExitMessage();
        return;
    }
    textureForm_->show();
    textureForm_->OnTextureDblClick = [this](TTextureForm* sender) { TextureOnChange(sender); };
    // Escape in the texture table ends the whole tool, as it does in this window.
    textureForm_->OnEscape = [this] { close(); };
    // The palette ordered by colour use first, as one undo step: the shades
    // of the effect fill go above the colours in use. The design shows as it
    // did, so opening the tool leaves it as modified as it was. Taken up
    // again after an undo or redo, the tool leaves the palette as the history
    // gave it back (the shades go above its used colours all the same).
    const bool modified = w->IsModified();
    if (!ToolStartIsResume()) RearrangeDesign(*w, true);
    w->SetModified(modified);
    const int used = w->Palette->GetUseColor();
    // The effect colour takes the entry after the used ones and must fit an 8-bit index: 254 gives
    // entry 255, the last one, while 255 would give 256.
    if (used >= 255) {
        Warn(FormText(strings_, 7, QStringLiteral("The design has too many colours for the jacquard tool.")));
        PostExitMessage();
        return;
    }
    EffectColor = used + 1;
    BaseColorCount = used;
    w->Palette->SetNormal(EffectColor, 0, 0, 0);
    if (TPaletteForm* palette = PaletteForm(); palette && palette->DIB256Palette) palette->DIB256Palette->update();
    // Read before ShowEntries, which sets the scroll range from the list and makes its last entry
    // current.
    TextureList = ReadJacquardSettings(SettingsPath());
    TextureApplied = false;
    ShowEntries(int(TextureList.size()) - 1);
    // A framed window of its own beside the work.
    ShowAsToolWindow(*this);
    // Called directly because the combo box signals only a change of index, and the option may
    // already stand where it should. This sets FillOption and the gauge for the palette just
    // prepared.
    ChangeOption(rzcbOption->currentIndex());
}

// The order matters. The list is written before it is cleared, and window_ is dropped last because
// taking down the floating picture needs it. With window_ null nothing is written, so a start
// refused for want of a suitable design, or a second call, leaves the stored list alone.
bool TJacquardForm::ExitForm() {
    if (textureForm_) textureForm_->hide();
    if (window_) WriteJacquardSettings(SettingsPath(), TextureList);
    TextureList.clear();
    if (textureForm_) {
        // Set before close(), which is where the flag has to be in force.
        textureForm_->FreeOnClose = true;
        textureForm_->close();
    }
    TakeDownFloatingPicture();
    hide();
    window_ = nullptr;
    return true;
}

// A file's picture still floating when the tool ends is never placed: it
// goes from the design's view (hidden, the view is drawn again).
void TJacquardForm::TakeDownFloatingPicture() {
    // Reset ahead of the check, so the placing mode ends even when there is no design to clean up.
    PlaceMode = 0;
    if (!window_ || !window_->iMainImage) return;
    window_->iMainImage->SetSubVisible(false);
    window_->iMainImage->SetSubEnabled(false);
}

// Saves and frees nothing itself; that work is in ExitForm.
void TJacquardForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

void TJacquardForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) close();
    else QWidget::keyPressEvent(event);
}

// Gives null for an empty list, where the scroll bar still reads 0. The pointer goes into
// TextureList, so it holds only until an entry is added or removed.
const tagTexureData* TJacquardForm::Current() const {
    const int at = ImgScrollBar->value();
    return at >= 0 && at < int(TextureList.size()) ? &TextureList[std::size_t(at)] : nullptr;
}

// Brings the controls into line with the list, and has to be called after each change to its
// length. The scroll bar's signals are blocked because setRange can move the value by itself;
// ImgChange is then called by hand. That call is needed even when the value stays put: deleting
// entry 1 of three leaves the value at 1 but another weave behind it.
void TJacquardForm::ShowEntries(int current) {
    const bool any = !TextureList.empty();
    const QSignalBlocker block(ImgScrollBar);
    ImgScrollBar->setRange(0, any ? int(TextureList.size()) - 1 : 0);
    ImgScrollBar->setEnabled(any);
    rzcbOption->setEnabled(any);
    if (!any) {
        NameText->clear();
        QImage white(kPreviewW, kPreviewH, QImage::Format_RGB32);
        white.fill(Qt::white);
        Image->setPixmap(QPixmap::fromImage(white));
        return;
    }
    ImgScrollBar->setValue(std::clamp(current, 0, int(TextureList.size()) - 1));
    ImgChange(ImgScrollBar->value());
}

// Redraws the name and preview for one entry. It is both the scroll bar's slot and a direct call
// after a rotation, which changes the picture but not the index.
void TJacquardForm::ImgChange(int index) {
    if (index < 0 || index >= int(TextureList.size()) || !textureForm_ || !textureForm_->Textures) return;
    const tagTexureData& e = TextureList[std::size_t(index)];
    int textureIndex = 0, weaveIndex = 0;
    const TTexBitData* weave = FindEntryWeave(*textureForm_->Textures, e, &textureIndex, &weaveIndex);
    const char kind = e.Kind == 0 ? 'F' : e.Kind == 1 ? 'D' : 'S';
    // The wider spacing is for the label only. It is made on a copy, because QString's replace
    // works in place and the entry's stored name must stay as it is.
    const QString name = e.Kind == 0 ? QString(e.Name).replace(QStringLiteral(" x "), QStringLiteral("  x  ")) : e.Name;
    // The weave index counts from 0 and is shown from 1.
    NameText->setText(QStringLiteral("%1: <<%2>>   %3").arg(QChar::fromLatin1(kind)).arg(weaveIndex + 1).arg(name));
    Image->setPixmap(QPixmap::fromImage(weave ? WeavePreview(*weave, e.Orientation) : WeavePreview(TTexBitData{}, 0)));
}

// Turns the table's current texture and weave into a list entry. The entry holds names and
// indices, not pointers, and ImgChange and MainFill look the weave up again through
// FindEntryWeave.
void TJacquardForm::TextureOnChange(TTextureForm* sender) {
    const TTextureItem* texture = sender->CurrentTexture();
    const TTexBitData* weave = sender->CurrentWeave();
    if (!texture || !weave) return;
    tagTexureData pick;
    pick.Kind = sender->Kind;
    pick.Group = sender->Group;
    pick.Name = pick.Kind == 0 ? FoundTextureName(*texture) : texture->Name;
    pick.ItemIndex = std::uint8_t(sender->ItemIndex);
    // The weave's position within its texture, which relies on CurrentWeave pointing into this
    // same BitList.
    pick.BitIndex = std::uint8_t(weave - texture->BitList.data());
    pick.BitName = weave->Name;
    bool ok = false;
    // A number too large for the byte is treated like no number: 255 is kept, 300 becomes 0.
    const int zoom = sender->ZoEdit->text().toInt(&ok);
    // A zoom of 0 (or no number) cannot be laid out: the pick is refused.
    pick.Zoom = ok && zoom >= 1 && zoom <= 255 ? std::uint8_t(zoom) : 0;
    int at = -1;
    // An added or updated entry becomes the current one; the other outcomes beep and leave the
    // view where it was.
    switch (AddJacquardEntry(TextureList, pick, at)) {
    case TJacquardPick::Appended:
    case TJacquardPick::ZoomUpdated: ShowEntries(at); break;
    case TJacquardPick::Duplicate: WarningBeep(); break;
    case TJacquardPick::Full:
    case TJacquardPick::Refused: WarningBeep(); break;
    }
}

// Also the slot of the all-delete button. The settings file keeps the old list until ExitForm
// writes.
void TJacquardForm::IniTTextureData() {
    TextureList.clear();
    ShowEntries(0);
}

void TJacquardForm::sbDeleteClick() {
    if (TextureList.empty()) return;
    const int at = ImgScrollBar->value();
    TextureList.erase(TextureList.begin() + at);
    // The entry that followed moves into the gap and is shown; after the last one, its predecessor
    // is. Deleting index 2 of three gives min(2, 1) = 1. Deleting the only entry gives -1, which
    // ShowEntries does not use for an empty list.
    ShowEntries(std::min(at, int(TextureList.size()) - 1));
}

void TJacquardForm::sbRotateClick() {
    if (!TextureList.empty()) {
        tagTexureData& e = TextureList[std::size_t(ImgScrollBar->value())];
        // Runs 0, 1, 2, 3 and back to 0. It is stored in the entry, so the preview and later fills
        // both follow it.
        e.Orientation = std::uint8_t((e.Orientation + 1) % 4);
        ImgChange(ImgScrollBar->value());
    }
    // The glyph answers every press, with or without an entry.
    const int tag = sbRotate->property("Tag").toInt() == 0 ? 1 : 0;
    sbRotate->setProperty("Tag", tag);
    sbRotate->setIcon(RotateGlyphs[std::size_t(tag)]);
}

void TJacquardForm::sbTextureClick() {
    // Hidden, not closed: ImgChange and MainFill still look weaves up in its Textures.
    if (textureForm_) textureForm_->setVisible(!textureForm_->isVisible());
}

// Choosing an option puts the lightness step back to -0.1, so a step set on the gauge does not
// outlast a change of option. An index of -1, which a combo box gives for no selection, is
// ignored.
void TJacquardForm::ChangeOption(int option) {
    if (option < 0 || option > 2) return;
    FillOption = option;
    LightnessStep = -0.1;
    GaugeActive = option == 2 && window_ && window_->Palette;
    if (!GaugeActive) {
        DrawGauge(-1, -1, -1, -1);
        return;
    }
    Gauge = GaugeForPalette(*window_->Palette);
    DrawGauge(-18, 0, 2 * Gauge.markerHalfWidth - 18, 19);
}

void TJacquardForm::DrawGauge(int x1, int y1, int x2, int y2) {
    if (!GImage) return;  // the option box is filled before the gauge is made
    GImage->setPixmap(QPixmap::fromImage(GaugePicture(x1, y1, x2, y2)));
}

// Moves the marker and derives the step from its place. The clamp is needed because Qt keeps
// sending moves to the label during a drag that has left it, with x below 0 or past its width.
void TJacquardForm::SetLightnessStep(int x) {
    x = std::clamp(x, 0, TLightnessGauge::kWidth);
    DrawGauge(x - Gauge.markerHalfWidth, 0, x + Gauge.markerHalfWidth, 19);
    LightnessStep = LightnessStepAt(Gauge, x);
    // Once the effect fill has laid its shades, every move rewrites them.
    if (ShadeApplied && window_ && window_->Palette) {
        // The design's pixels are palette indices, so rewriting the palette entries recolours the
        // laid shades without filling again.
        MakeJacquardShades(*window_->Palette, BaseColorCount, LightnessStep);
        window_->ApplyPalette();
    }
    TMainImageForm::RefreshAll();
}

// A press only draws the marker and starts the drag; moves and the release set the step. The
// release is applied before the drag ends, so a click without movement still counts. Handled
// events return true and go no further.
bool TJacquardForm::eventFilter(QObject* watched, QEvent* event) {
    // Everything else, the label's paint events among them, has to pass through.
    if (watched != GImage || !GaugeActive) return QWidget::eventFilter(watched, event);
    // The type is checked before the cast, since only these events are known to be QMouseEvents
    // here.
    const auto* mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                                event->type() == QEvent::MouseButtonRelease
                            ? static_cast<QMouseEvent*>(event)
                            : nullptr;
    if (!mouse) return QWidget::eventFilter(watched, event);
    const int x = mouse->position().toPoint().x();
    if (event->type() == QEvent::MouseButtonPress) {
        GaugeDrag = true;
        DrawGauge(x - Gauge.markerHalfWidth, 0, x + Gauge.markerHalfWidth, 19);
    } else if (GaugeDrag) {
        SetLightnessStep(x);
        if (event->type() == QEvent::MouseButtonRelease) GaugeDrag = false;
    }
    return true;
}

void TJacquardForm::SetEffectColor(int index) {
    EffectColor = index & 0xFF;
    if (!window_ || !window_->Palette) return;
    // The components are put in red, green, blue order and padded to six hex digits: red 0, green
    // 128, blue 255 becomes #0080ff. Without the padding it would be #80ff, which is a different
    // colour form in a style sheet.
    const std::uint32_t c = window_->Palette->GetColor(EffectColor);
    shEffect->setStyleSheet(QStringLiteral("background-color: #%1;")
                                .arg(platform::GetRValue(c) << 16 | platform::GetGValue(c) << 8 | platform::GetBValue(c), 6, 16,
                                     QLatin1Char('0')));
}

// The order of the checks decides what a press does: pick the effect colour, place a floating
// picture, ask for a texture, then fill. A left press with Shift picks the colour and still goes
// on to the steps below. The result is false on every path, after a fill too.
bool TJacquardForm::MouseDown(const TToolMouse& m) {
    TMainImageForm* w = window_;
    if (!w || w != MainImageForm || !w->Bitmap()) return false;
    TUnionBitmap& layer = *w->Bitmap();
    if (m.x < 0 || m.y < 0 || m.x >= layer.Width || m.y >= layer.Height) return false;
    const std::uint8_t under = std::uint8_t(layer.GetPixel(m.x, m.y) & 0xFF);
    if (m.button == mbMiddleButton || (m.button == mbLeftButton && (m.shift & Qt::ShiftModifier))) SetEffectColor(under);
    // Comes before the list and button checks, so any button inside the design lays the floating
    // picture and nothing is filled by that press.
    if (PlaceMode == 1) {
        w->SubBitmapPosition(m.x, m.y, false);
        OpenImage();
        return false;
    }
    if (TextureList.empty()) {
        WarningBeep();
        // Nothing to cancel: the word says how to get a texture.
        Warn(FormText(MessageTable(), 15, QStringLiteral("There are no textures to paint with.")) + QLatin1Char('\n') +
             FormText(strings_, 14, QStringLiteral("Double-click a weave in the texture table to add it.")));
        return false;
    }
    if (m.button != mbLeftButton) return false;
    // Covers the whole layer because the reach of the fill is not known yet. It must come before
    // the first pixel is written, as MainFill takes this step back when laying fails.
    if (!w->UndoSave(kUndoJacquard, TTileRect{0, 0, layer.Width, layer.Height})) {
        WriteExceptionLog(ERR_MEMORY, "Jacquard", "TJacquardForm::iMainImageMouseDown", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    // Taken before the fill changes the pixel: this is the colour MainFill passes on as its
    // target. The seed is where SelectColorFill starts from.
    FillColor = under;
    seedX_ = m.x;
    seedY_ = m.y;
    // The index is valid here: the list is not empty, and ShowEntries keeps the scroll range to
    // its length.
    tagTexureData& entry = TextureList[std::size_t(ImgScrollBar->value())];
    entry.Used = 1;
    if (FillOption == 0) SelectColorFill();
    else if (FillOption == 1) AreaFill();
    else EffectFill();
    if (FillOption == 2) {
        // Set by the EffectFill call just above: true only if the weave was laid.
        if (ExtendPalette) {
            // The base count has to be read before the used count is raised over the shades. With
            // 100 colours in use the base is 100 and the used count becomes 199; the shades are
            // then made again from that base.
            BaseColorCount = w->Palette->GetUseColor();
            w->Palette->SetUseColor(std::uint16_t(2 * BaseColorCount - 1));
            MakeJacquardShades(*w->Palette, BaseColorCount, LightnessStep);
        } else {
            entry.Used = 0;
        }
        ShadeApplied = true;
    }
    w->EditDone(false);
    w->NotifyImageChanged();
    TMainImageForm::RefreshAll();
    return false;
}

// The common end of the three fills. area is null when the whole rectangle is to be filled;
// otherwise it holds one byte per pixel of rect, row by row from its top left, with 0 for pixels
// left out.
bool TJacquardForm::MainFill(bool effect, const TTileRect& rect, const std::vector<std::uint8_t>* area) {
    const tagTexureData* entry = Current();
    const TTexBitData* weave = entry && textureForm_ && textureForm_->Textures ? FindEntryWeave(*textureForm_->Textures, *entry) : nullptr;
    if (!weave) return false;
    TJacquardLaying how;
    how.Rect = rect;
    how.Weave = weave;
    how.Zoom = entry->Zoom;
    how.Orientation = entry->Orientation;
    how.Effect = effect;
    how.Target = FillColor;
    how.EffectColour = std::uint8_t(EffectColor);
    how.UsedColours = window_->Palette->GetUseColor();
    how.Area = area;
    if (LayJacquardWeave(*window_->Bitmap(), window_->CurrentMask(), how)) {
        TextureApplied = true;
        return true;
    }
    // Nothing half-laid stays: the step is taken back.
    WriteExceptionLog(ERR_MEMORY, "Jacquard", "TJacquardForm::MainFill", __LINE__);
    if (window_->Undo) window_->Undo->Undo(true);
    ShowErrorMessage(ERR_MEMORY);
    return false;
}

namespace {

// A selection holds the fill in, as it holds every fill: the connected
// area's pixels outside it are left out.
void KeepInside(const TJacquardPart& part, const TTileRect& bounds, std::vector<std::uint8_t>& area) {
    if (!part.selection) return;
    for (int y = bounds.top; y < bounds.bottom; ++y)
        for (int x = bounds.left; x < bounds.right; ++x) {
            // The rectangle is tested first because the connected area can reach beyond the
            // selection's box, where inside has no bytes. With bounds from 0 to 10 and a box from
            // 4 to 8, x = 2 stops at the first test and is cleared.
            const bool in = x >= part.rect.left && x < part.rect.right && y >= part.rect.top && y < part.rect.bottom &&
                            part.inside[std::size_t(y - part.rect.top) * std::size_t(part.rect.Width()) +
                                        std::size_t(x - part.rect.left)];
            if (!in) area[std::size_t(y - bounds.top) * std::size_t(bounds.Width()) + std::size_t(x - bounds.left)] = 0;
        }
}

} // namespace

// Lays the weave in the area connected to the pressed pixel, cut down to the selection. Qt stacks
// override cursors, so the set and the restore must stay paired.
void TJacquardForm::SelectColorFill() {
    TTileRect bounds;
    std::vector<std::uint8_t> area;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (JacquardConnectedArea(*window_->Bitmap(), seedX_, seedY_, bounds, area)) {
        KeepInside(JacquardPart(*window_), bounds, area);
        MainFill(false, bounds, &area);
    }
    QApplication::restoreOverrideCursor();
}

// Describes where a fill may go. Without a selection that is the whole layer, and inside stays
// empty, so callers must check selection before they index it.
TJacquardPart JacquardPart(const TMainImageForm& w) {
    TJacquardPart part;
    const TUnionBitmap& layer = *w.Bitmap();
    const QRegion selection = w.SelectionRegion();
    part.selection = !selection.isEmpty();
    if (!part.selection) {
        part.rect = TTileRect{0, 0, layer.Width, layer.Height};
        return part;
    }
    const QRect box = selection.boundingRect();
    // QRect's right() and bottom() are the last pixels inside, while TTileRect ends one past them.
    // A box at left 10 with width 4 has right() = 13 and gives 14.
    part.rect = TTileRect{box.left(), box.top(), box.right() + 1, box.bottom() + 1};
    part.inside.assign(std::size_t(part.rect.Width()) * std::size_t(part.rect.Height()), 0);
    // The bytes start at 0 and only the region's own rectangles are set to 1, so gaps inside the
    // bounding box stay out. In a box at left 10, top 5, width 4, a rectangle starting at x = 12
    // has its row y = 6 begin at byte 1 * 4 + 2 = 6.
    for (const QRect& r : selection)
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::fill_n(part.inside.begin() + std::ptrdiff_t(std::size_t(y - part.rect.top) * std::size_t(part.rect.Width()) +
                                                             std::size_t(r.left() - part.rect.left)),
                        r.width(), std::uint8_t(1));
    return part;
}

// Fills the selection or the whole design whatever colour was pressed; the seed plays no part.
// MainFill gets a pointer into part, which therefore has to live until the call returns.
void TJacquardForm::AreaFill() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TJacquardPart part = JacquardPart(*window_);
    MainFill(false, part.rect, part.selection ? &part.inside : nullptr);
    QApplication::restoreOverrideCursor();
}

void TJacquardForm::EffectFill() {
    const int n = window_->Palette->GetUseColor();
    // The shades need about as many entries again as the colours in use: 125 colours give 250 and
    // pass, 126 give 252 and are refused. This returns before the wait cursor is set, so there is
    // none to restore.
    if (2 * n >= 252) {
        ShowErrorMessage(0xC0000001);
        ExtendPalette = false;
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MakeJacquardShades(*window_->Palette, BaseColorCount, LightnessStep);
    // With a selection only its inside is shaded, over its bounding rectangle.
    const TJacquardPart part = JacquardPart(*window_);
    // MouseDown reads this result to decide whether to raise the palette's used count.
    ExtendPalette = MainFill(true, part.rect, part.selection ? &part.inside : nullptr);
    QApplication::restoreOverrideCursor();
}

TToolDescriptor JacquardTool() {
    TToolDescriptor tool;
    tool.number = toolJacquard;
    tool.name = "Jacquard";
    tool.button = "sbJacquard";
    tool.icon = "jacquard";
    tool.windowClass = "TJacquardForm";
    // Makes the form without an owner; it is not tied to a design until InitForm runs.
    tool.maker = [] { return std::make_unique<TJacquardForm>(); };
    return tool;
}
