// The image vectorizer's window: its controls and settings, colour picks on
// the design, Run under the progress dialog, and its descriptor.
#include "tools/vectorizer/ImageVectorizerForm.h"

#include "colour/ColorSelector.h"
#include "colour/core/Palette.h"
#include "foundation/ProgramIcons.h"
#include "foundation/ScreenFit.h"
#include "foundation/ScreenPlace.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "image/window/ProgressForm.h"
#include "image/window/core/ColourScan.h"
#include "platform/MessagePresenter.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/grouping/SelectorPicks.h"
#include "tools/vectorizer/VectorizerRun.h"
#include "vector/core/trace/VectorizerColours.h"
#include "vector/core/trace/VectorizerSettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

// Points to the window constructed last. The destructor clears it only if it still points to the
// window being destroyed, so a newer window keeps its entry.
TImageVectorizerForm* ImageVectorizerForm = nullptr;

namespace {

// Section of Main.ini that ExitForm saves the chosen colours to and the "Before" button loads them
// from.
const QString kColourSection = QStringLiteral("VectorizerColor");

QString MainIni() { return ToolSettingsFile("Main.ini"); }

QToolButton* Button(QWidget* parent, const char* name, const QString& caption, bool toggle) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setCheckable(toggle);
    return b;
}

} // namespace

// Builds and connects the controls with starting values only. The saved settings are read later,
// when InitForm calls FormShow.
TImageVectorizerForm::TImageVectorizerForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ImageVectorizerForm"));
    // Both text sections must be loaded before the first call of T, which looks its texts up in
    // strings_ and otherwise would have only the fallbacks.
    LoadLayerSection(strings_, "ImageVectorizer_F");
    LoadLayerSection(common_, "Common");
    setWindowTitle(T(0, "Image Vectorizer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    auto* modes = new QHBoxLayout;
    LineRadioBtn = new QRadioButton(T(1, "Line"), this);
    LineRadioBtn->setObjectName(QStringLiteral("LineRadioBtn"));
    SurfaceRadioBtn = new QRadioButton(T(2, "Surface"), this);
    SurfaceRadioBtn->setObjectName(QStringLiteral("SurfaceRadioBtn"));
    SurfaceRadioBtn->setChecked(true);
    modes->addWidget(LineRadioBtn);
    modes->addWidget(SurfaceRadioBtn);
    column->addLayout(modes);

    PanelProtect = new QWidget(this);
    PanelProtect->setObjectName(QStringLiteral("PanelProtect"));
    auto* panel = new QVBoxLayout(PanelProtect);
    panel->setContentsMargins(0, 0, 0, 0);
    auto* size = new QHBoxLayout;
    cbObjectSize = new QCheckBox(PanelProtect);
    cbObjectSize->setObjectName(QStringLiteral("cbObjectSize"));
    lbObjectSize = new QLabel(T(3, "Object size"), PanelProtect);
    rzneObjectSize = new QSpinBox(PanelProtect);
    rzneObjectSize->setObjectName(QStringLiteral("rzneObjectSize"));
    // The spin box also holds values set from code to this range, so a size from the settings file
    // cannot leave it.
    rzneObjectSize->setRange(TVectorizerSettings::kMinObjectSize, TVectorizerSettings::kMaxObjectSize);
    rzneObjectSize->setValue(30);
    size->addWidget(cbObjectSize);
    size->addWidget(lbObjectSize);
    size->addWidget(rzneObjectSize);
    panel->addLayout(size);
    ColorSelector = new TColorSelector(PanelProtect);
    ColorSelector->setObjectName(QStringLiteral("ColorSelector"));
    ColorSelector->SetNumXSquares(7);
    ColorSelector->SetNumYSquares(5);
    ColorSelector->setMinimumHeight(90);
    panel->addWidget(ColorSelector);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    SpeedButtonProtectNew = Button(PanelProtect, "SpeedButtonProtectNew", T(5, "New"), false);
    SpeedButtonProtectAll = Button(PanelProtect, "SpeedButtonProtectAll", T(6, "All"), false);
    // This button and Remove are checkable because they are modes: pressing them picks nothing,
    // and MouseDown reads their state at the next press. The other three act at once.
    SpeedButtonOne = Button(PanelProtect, "SpeedButtonOne", T(7, "One"), true);
    SpeedButtonDelete = Button(PanelProtect, "SpeedButtonDelete", T(8, "Remove"), true);
    SpeedButtonProtectBefore = Button(PanelProtect, "SpeedButtonProtectBefore", T(9, "Before"), false);
    for (QToolButton* b : {SpeedButtonProtectNew, SpeedButtonProtectAll, SpeedButtonOne, SpeedButtonDelete,
                           SpeedButtonProtectBefore})
        buttons->addWidget(b);
    panel->addLayout(buttons);
    SetColourPickFaces({SpeedButtonProtectNew, SpeedButtonProtectAll, SpeedButtonOne, SpeedButtonDelete,
                        SpeedButtonProtectBefore});
    column->addWidget(PanelProtect);

    VectorPlayBtn = new QPushButton(T(4, "Run"), this);
    VectorPlayBtn->setObjectName(QStringLiteral("VectorPlayBtn"));
    column->addWidget(VectorPlayBtn);

    connect(LineRadioBtn, &QRadioButton::clicked, this, [this] { LineRadioBtnClick(); });
    connect(SurfaceRadioBtn, &QRadioButton::clicked, this, [this] { SurfaceRadioBtnClick(); });
    connect(cbObjectSize, &QCheckBox::clicked, this, [this] { cbObjectSizeClick(); });
    connect(SpeedButtonProtectNew, &QToolButton::clicked, this, [this] { SpeedButtonProtectNewClick(); });
    connect(SpeedButtonProtectAll, &QToolButton::clicked, this, [this] { SpeedButtonProtectAllClick(); });
    connect(SpeedButtonProtectBefore, &QToolButton::clicked, this, [this] { SpeedButtonProtectBeforeClick(); });
    connect(SpeedButtonOne, &QToolButton::toggled, this, [this](bool down) {
        SpeedButtonOne->setToolTip(down ? SectionText(common_, 13, "Pick one colour") : SectionText(common_, 14, "Block Colors"));
    });
    connect(SpeedButtonDelete, &QToolButton::toggled, this, [this](bool down) {
        SpeedButtonDelete->setToolTip(down ? SectionText(common_, 15, "Remove picked colours")
                                           : SectionText(common_, 16, "Insert Color"));
    });
    connect(VectorPlayBtn, &QPushButton::clicked, this, [this] { VectorPlayBtnClick(); });
    // The clicked signal comes only from the user, so the handler is called once by hand to
    // disable the label and the number while the box is not ticked.
    cbObjectSizeClick();
    if (TMainImageForm* w = Active()) ColorSelector->SetPalette(w->Palette.get());
    // Used for 24-bit designs, which have no palette to choose from: ColorBits records the picked
    // colours, and FullPalette holds them as entries the selector can show.
    FullPalette = std::make_unique<TPalette>();
    ColorBits = std::make_unique<TVectorizerColours>();
    // The two choices and Run leave the frame room for the whole title.
    KeepTitleWhole(*this);
    ImageVectorizerForm = this;
}

TImageVectorizerForm::~TImageVectorizerForm() {
    if (ImageVectorizerForm == this) ImageVectorizerForm = nullptr;
}

QString TImageVectorizerForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

TMainImageForm* TImageVectorizerForm::Active() const { return ActiveDesignWindow(); }

QString TImageVectorizerForm::SettingsFile() { return ToolSettingsFile("ImageVectorizer.ini"); }

// Prepares the window for each use. Clearing closing_ lets FormClose work again after an earlier
// exit, and the palette is set anew because another design may be active by now.
void TImageVectorizerForm::InitForm() {
    LOG_SCOPE("");
    closing_ = false;
    if (TMainImageForm* w = Active()) ColorSelector->SetPalette(w->Palette.get());
    FormShow();
    // A window of its own over the main window, beside the design it traces.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    // The size has to be final before the window is placed, since reading the settings may have
    // shown or hidden the colour panel.
    adjustSize();
    PlaceBesideWork(*this);
    // Qt hides a widget when its window flags are set, so show() has to follow setWindowFlags.
    show();
}

void TImageVectorizerForm::FormShow() {
    TMainImageForm* w = Active();
    // The value is a pixel colour for a 24-bit design, here white, and a palette index otherwise.
    // With no design open it is 1 as well.
    LineBackground = w && w->Bitmap() && w->Bitmap()->BitsPerPixel == 24 ? 0xFFFFFF : 1;
    ReadIni();
}

void TImageVectorizerForm::ReadIni() {
    const TVectorizerSettings s = TVectorizerSettings::Read(SettingsFile());
    rzneObjectSize->setValue(s.ObjectSize);
    // Both may be off (a damaged file): then Run only closes the window.
    LineRadioBtn->setAutoExclusive(false);
    SurfaceRadioBtn->setAutoExclusive(false);
    // setChecked does not emit clicked, so the panel is not updated by these lines; the handler is
    // called by hand at the end.
    LineRadioBtn->setChecked(s.LineChecked);
    // If the file has both choices set, Line wins.
    SurfaceRadioBtn->setChecked(s.SurfaceChecked && !s.LineChecked);
    LineRadioBtn->setAutoExclusive(true);
    SurfaceRadioBtn->setAutoExclusive(true);
    // With neither choice set the else branch runs and the colour panel is hidden.
    if (SurfaceRadioBtn->isChecked()) SurfaceRadioBtnClick();
    else LineRadioBtnClick();
}

// Stores the two choices separately, so a state with neither checked is kept as it is and not
// turned into one of them.
void TImageVectorizerForm::WriteIni() const {
    TVectorizerSettings s;
    s.LineChecked = LineRadioBtn->isChecked();
    s.SurfaceChecked = SurfaceRadioBtn->isChecked();
    s.ObjectSize = rzneObjectSize->value();
    s.Write(SettingsFile());
}

void TImageVectorizerForm::LineRadioBtnClick() {
    PanelProtect->hide();
    adjustSize();
}

void TImageVectorizerForm::SurfaceRadioBtnClick() {
    PanelProtect->show();
    adjustSize();
}

void TImageVectorizerForm::cbObjectSizeClick() {
    lbObjectSize->setEnabled(cbObjectSize->isChecked());
    rzneObjectSize->setEnabled(cbObjectSize->isChecked());
}

void TImageVectorizerForm::SpeedButtonProtectNewClick() { ColorSelector->Initial(); }

// False also when no design is open, so callers that go on to use the bitmap must check for it
// themselves.
bool TImageVectorizerForm::FullColour() const {
    const TMainImageForm* w = Active();
    return w && w->Bitmap() && w->Bitmap()->BitsPerPixel == 24;
}

// Chooses every visible colour of the design: 24-bit pixels are collected by PickFullColours over
// the whole layer, other depths go through AddDesignColours. The selector is repainted once at the
// end.
void TImageVectorizerForm::SpeedButtonProtectAllClick() {
    TMainImageForm* w = Active();
    if (!w || !w->Bitmap()) return;
    TWaitCursor wait;
    // Pixels the layer's mask hides are no colours of the design, as in the 8-bit search.
    if (FullColour()) PickFullColours(0, 0, w->Bitmap()->Width, w->Bitmap()->Height, false, w->iMainImage->CurrentMask);
    else AddDesignColours(*w, *ColorSelector);
    ColorSelector->update();
}

// Adds the colours of an area of a 24-bit layer to ColorBits, or takes them out when remove is
// set, then rebuilds the selector from the whole set. x1 and y1 are exclusive: a single pixel at
// (5, 8) is passed as 5, 8, 6, 9. The caller must have checked that a design with a bitmap is
// active. False means the layer could not be opened and nothing was changed.
bool TImageVectorizerForm::PickFullColours(int x0, int y0, int x1, int y1, bool remove, TUnionBitmap* mask) {
    TUnionBitmap* layer = Active()->Bitmap();
    // Clamping both ends turns an area wholly outside the layer into an empty one: from -5 to -4
    // becomes 0 to 0, and the loop does not run.
    x0 = std::clamp(x0, 0, layer->Width), x1 = std::clamp(x1, 0, layer->Width);
    y0 = std::clamp(y0, 0, layer->Height), y1 = std::clamp(y1, 0, layer->Height);
    if (!layer->BeginScanLine()) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TImageVectorizerForm::iMainImageMouseDown", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return false;
    }
    // A mask of another size, or one that cannot be opened, is ignored and all pixels of the area
    // count. Setting it to null also keeps EndScanLine below from being called on a mask that was
    // not opened.
    if (mask && (mask->Width != layer->Width || mask->Height != layer->Height || !mask->BeginScanLine())) mask = nullptr;
    for (int y = y0; y < y1; ++y) {
        const std::uint8_t* row = layer->GetScanLine(y);
        const std::uint8_t* maskRow = mask ? mask->GetScanLine(y) : nullptr;
        for (int x = x0; x < x1 && row; ++x) {
            if (!MaskShows(maskRow, mask ? mask->BitsPerPixel : 0, x)) continue;
            const std::uint8_t* p = row + 3 * x;
            // The row holds blue, green, red; the key has red in its low byte. Bytes 10, 20, 30
            // (hex) become 0x102030. FullColorSetToColorSelector and GetBgdColor depend on this
            // order.
            ColorBits->Set(std::uint32_t(p[2]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[0]) << 16, !remove);
        }
    }
    if (mask) mask->EndScanLine();
    layer->EndScanLine();
    FullColorSetToColorSelector();
    return true;
}

// Rebuilds FullPalette from ColorBits and marks each of its entries as chosen. The palette is
// filled before the selector receives it, and the selector is emptied first so that no codes of
// the former palette remain. From then on a selector code is an index into FullPalette, which
// GetBgdColor relies on.
void TImageVectorizerForm::FullColorSetToColorSelector() {
    bool tooMany = false;
    const std::vector<std::uint32_t> colours = ColorBits->Chosen(tooMany);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::uint32_t c = colours[i];
        // The casts take one byte each: 0x102030 is passed as 0x30, 0x20, 0x10, red first.
        FullPalette->SetNormal(int(i), std::uint8_t(c), std::uint8_t(c >> 8), std::uint8_t(c >> 16));
    }
    FullPalette->SetUseColor(std::uint16_t(colours.size()));
    ColorSelector->Initial();
    ColorSelector->SetPalette(FullPalette.get());
    for (std::size_t i = 0; i < colours.size(); ++i) ColorSelector->AddColor(std::uint8_t(i));
    if (tooMany) platform::MessageDlg(T(15, "More than 255 colours: the first 255 are chosen."), platform::mtWarning, platform::mbOKOnly);
}

void TImageVectorizerForm::SpeedButtonProtectBeforeClick() {
    const QString file = MainIni();
    if (!file.isEmpty()) ColorSelector->LoadFromFile(file, kColourSection);
}

// Gives the tracer the complement of the selector: the colours that are not chosen. For an 8-bit
// design with indices 3 and 7 chosen, the result is the other 254 indices. For a 24-bit design
// only colours in FullPalette can be returned.
std::vector<std::int32_t> TImageVectorizerForm::GetBgdColor() const {
    std::vector<bool> chosen(256, false);
    for (int k = 0; k < ColorSelector->GetCount(); ++k) chosen[ColorSelector->GetCode(std::uint8_t(k))] = true;
    std::vector<std::int32_t> background;
    if (!FullColour()) {
        // Every index not chosen; indices the design does not use change nothing.
        for (int i = 0; i < 256; ++i)
            if (!chosen[std::size_t(i)]) background.push_back(i);
        return background;
    }
    // The picked colours not chosen, as pixel values 0xRRGGBB.
    for (int i = 0; i < FullPalette->GetUseColor(); ++i)
        if (!chosen[std::size_t(i)]) {
            const std::uint32_t c = FullPalette->GetColor(i);
            // Swaps the outer bytes, because the palette keeps red lowest and the pixel value
            // wants it highest: 0x102030 becomes 0x302010.
            background.push_back(std::int32_t((c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF)));
        }
    return background;
}

// Runs the tracer for the active design and then closes the window. Without a design, or with
// neither choice set, it only closes.
void TImageVectorizerForm::VectorPlayBtnClick() {
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    const bool line = LineRadioBtn->isChecked(), surface = SurfaceRadioBtn->isChecked();
    if (w && w->Bitmap() && (line || surface)) {
        std::unique_ptr<TVectorizerRun> engine;
        // Any depth other than 8 bits goes to the 24-bit engine.
        if (w->Bitmap()->BitsPerPixel == 8) engine = std::make_unique<ImageVectorizer8>(*w);
        else engine = std::make_unique<ImageVectorizer24>(*w);
        if (line) engine->SetBackgroundValue(LineBackground);
        // With nothing chosen the background list is left unset. GetBgdColor would otherwise
        // return all 256 indices of an 8-bit design as background.
        if (surface && ColorSelector->GetCount() > 0) engine->SetBgColors(GetBgdColor());
        hide();
        // ProgressForm() gives access to a shared pointer variable, so a dialog left there is
        // deleted before the new one is stored; deleting null does nothing.
        delete ProgressForm();
        ProgressForm() = new TProgressForm();
        ProgressForm()->JobKind = line ? 0 : 1;
        // The object size counts only for Surface with the box ticked, for example 30; in all
        // other cases the value is 1.
        ProgressForm()->ContourMode = surface && cbObjectSize->isChecked() ? rzneObjectSize->value() : 1;
        // Shares the engine as a plain pointer while this function keeps ownership. It has to be
        // set before Run and cleared before the engine goes out of scope, or the pointer would
        // dangle.
        ActiveImageVectorizer() = engine.get();
        ProgressForm()->Run();
        ActiveImageVectorizer() = nullptr;
        delete ProgressForm();
        ProgressForm() = nullptr;
        // The design is reported as edited only if the run added something, so an empty run skips
        // this step.
        if (engine->ObjectCount > 0) w->EditDone(false);
        // What the run made, in words: the objects are the window's selection.
        platform::MessageDlg(engine->ObjectCount > 0 ? T(16, "The image vectorizer made %1 objects; they are selected.").arg(engine->ObjectCount)
                                                     : T(17, "The image vectorizer made no objects."),
                             platform::mtInformation, platform::mbOKOnly);
    }
    FormClose();
}

// Asks for the exit once. Esc, the close button and the end of a run all come here, and closing_
// stops a second request until InitForm clears it.
void TImageVectorizerForm::FormClose() {
    if (closing_) return;
    closing_ = true;
    PostExitMessage();
}

// Ends a block still being drawn, saves the colours and settings, and hides the window.
bool TImageVectorizerForm::ExitForm() {
    LOG_SCOPE("");
    if (BlockState > 0) HideBlock();
    BlockState = 0;
    BlockDragging = false;
    const QString file = MainIni();
    // The colours must be saved before Initial empties the selector, or an empty choice would be
    // stored for "Before".
    if (!file.isEmpty()) ColorSelector->SaveToFile(file, kColourSection);
    ColorSelector->Initial();
    WriteIni();
    hide();
    return true;
}

// Refuses Qt's own closing and sends the request through FormClose, so the close button takes the
// same way out as Esc.
void TImageVectorizerForm::closeEvent(QCloseEvent* event) {
    event->ignore();
    FormClose();
}

void TImageVectorizerForm::keyPressEvent(QKeyEvent* event) {
    // Esc closes the window without tracing.
    if (event->key() == Qt::Key_Escape) {
        FormClose();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Key 13 starts the run as the Run button does. The key is passed by reference, and setting it to
// 0 shows the caller that it was used.
void TImageVectorizerForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != 13) return;
    key = 0;
    VectorPlayBtnClick();
}

// BlockRect serves as two corners in the order they were pressed, so right may be smaller than
// left.
void TImageVectorizerForm::ShowBlock() {
    if (TMainImageForm* w = Active()) w->SetFeedbackRect(BlockRect.left(), BlockRect.top(), BlockRect.right(), BlockRect.bottom(), 1);
}

void TImageVectorizerForm::HideBlock() {
    if (TMainImageForm* w = Active()) w->ClearFeedback(true);
}

// Picks colours with the middle button or Shift and the left button. In the "One" mode a press
// takes the pixel under the pointer. Otherwise the first press sets a corner, MouseMove stretches
// the frame, and the second press picks the area and removes the frame. The result is false on
// every path.
bool TImageVectorizerForm::MouseDown(const TToolMouse& mouse) {
    LOG_SCOPE("");
    const bool pick = mouse.button == mbMiddleButton || (mouse.button == mbLeftButton && (mouse.shift & Qt::ShiftModifier));
    TMainImageForm* w = Active();
    if (!pick || !w || !w->Bitmap()) return false;
    TUnionBitmap* layer = w->Bitmap();
    const bool remove = SpeedButtonDelete->isChecked();
    if (SpeedButtonOne->isChecked()) {
        // For 24-bit layers the position is tested first, so a press outside the picture does not
        // rebuild the selector for nothing.
        if (!FullColour()) PickPixel(*layer, *ColorSelector, mouse.x, mouse.y, remove);
        else if (mouse.x >= 0 && mouse.y >= 0 && mouse.x < layer->Width && mouse.y < layer->Height)
            PickFullColours(mouse.x, mouse.y, mouse.x + 1, mouse.y + 1, remove);
        return false;
    }
    if (BlockState == 0) {
        BlockRect.setCoords(mouse.x, mouse.y, mouse.x, mouse.y);
        ShowBlock();
        BlockDragging = true;
        // The code only tests whether this is zero or above zero; a value above zero means that a
        // first corner is set.
        BlockState = 11;
        return false;
    }
    BlockRect.setBottomRight(QPoint(mouse.x, mouse.y));
    // The corners keep the order of the presses, so the 24-bit call sorts them: (40, 50) followed
    // by (10, 20) is passed as 10, 20, 40, 50.
    const QPoint a = BlockRect.topLeft(), b = BlockRect.bottomRight();
    const bool picked = FullColour() ? PickFullColours(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                                                       std::max(a.y(), b.y()), remove)
                                     : PickRectangle(*layer, *ColorSelector, a, b, remove, "TImageVectorizerForm::iMainImageMouseDown");
    // After a failed pick the block stays open with its first corner, and the next press tries
    // again.
    if (!picked) return false;
    HideBlock();
    BlockState = 0;
    BlockDragging = false;
    return false;
}

// Stretches the frame to the pointer and returns false while a block is open. In the "One" mode,
// or before a first corner is set, it does nothing and returns true.
bool TImageVectorizerForm::MouseMove(const TToolMouse& mouse) {
    if (SpeedButtonOne->isChecked() || BlockState == 0) return true;
    BlockRect.setBottomRight(QPoint(mouse.x, mouse.y));
    ShowBlock();
    BlockDragging = true;
    return false;
}

// The window is created only when maker is called; the lambda captures nothing, so the descriptor
// can outlive this function.
TToolDescriptor ImageVectorizerTool() {
    TToolDescriptor tool;
    tool.number = toolVectorizer;
    tool.name = "ImageVectorizer";
    tool.windowClass = "TImageVectorizerForm";
    tool.start = TToolStart::Short;
    tool.maker = [] { return std::make_unique<TImageVectorizerForm>(); };
    return tool;
}
