// The colour separation tool window: the chosen colours, the run and its
// restore, printing the plate, picks on the design, and its descriptor.
#include "tools/grouping/SeparateForm.h"

#include "foundation/ScreenFit.h"
#include "foundation/KeyFocus.h"
#include "foundation/ToolWindow.h"

#include "colour/ColorSelector.h"
#include "foundation/CommonPrintForm.h"
#include "print/PrintServices.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "image/UndoHistory.h"
#include "image/UnionBitmap.h"
#include "image/layers/DesignSelection.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "platform/ScreenCursors.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/grouping/SelectorPicks.h"
#include "tools/grouping/core/Separation.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>

TSeparateForm* SeparateForm = nullptr;

namespace {

const QString kSection = QStringLiteral("ColorSelector");

// The plate as the page printing reads it: a byte a pixel, 0 or 255, shown
// in the design's palette entries 0 and 255.
class TPlateSource : public IPrintImageSource {
public:
    // The plate is held by reference and must outlive this source; the palette is copied. Each
    // entry is packed with red highest: red 255, green 128 and blue 0 become 0xFF8000.
    TPlateSource(int width, int height, const std::vector<std::uint8_t>& plate, const platform::RGBQUAD* colours)
        : width_(width), height_(height), plate_(plate)
    {
        for (int i = 0; i < 256; ++i)
            colours_[i] = std::uint32_t(colours[i].rgbRed) << 16 | std::uint32_t(colours[i].rgbGreen) << 8 | colours[i].rgbBlue;
    }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    int BitsPerPixel() const override { return 8; }
    void GetPalette(std::uint32_t colours[256]) const override { std::copy_n(colours_, 256, colours); }
    bool ReadRow(int y, int x, int count, std::uint8_t* dst) override
    {
        // A request that leaves the plate is refused as a whole, with nothing written; one that
        // ends exactly at the right edge is accepted.
        if (y < 0 || y >= height_ || x < 0 || count < 0 || x + count > width_) return false;
        // Rows lie one after another without padding: at a width of 100, row 2 and column 5 start
        // at byte 205. The sum is done in size_t so a large plate does not overflow an int.
        std::copy_n(plate_.data() + std::size_t(y) * std::size_t(width_) + std::size_t(x), count, dst);
        return true;
    }
    std::uint32_t BackgroundColor(int, int) override { return 0xFFFFFF; }

private:
    int width_, height_;
    const std::vector<std::uint8_t>& plate_;
    std::uint32_t colours_[256] = {};
};

QToolButton* Button(QWidget* parent, const char* name, const char* caption, bool toggle)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(caption));
    b->setCheckable(toggle);
    return b;
}

} // namespace

TSeparateForm::TSeparateForm(QWidget* owner) : QWidget(owner, Qt::Tool)
{
    LOG_SCOPE("");
    setObjectName(QStringLiteral("SeparateForm"));
    // The strings are loaded before the first T call, since each caption below is looked up in
    // them.
    LoadLayerSection(strings_, "Separate");
    setWindowTitle(T(2, "Separate"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(3);
    // The layout fixes the window's size to its content, so the user cannot resize it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    SepSelector = new TColorSelector(this);
    SepSelector->setObjectName(QStringLiteral("SepSelector"));
    SepSelector->SetNumXSquares(4);
    SepSelector->SetNumYSquares(3);
    SepSelector->setFixedHeight(54);
    column->addWidget(SepSelector);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    sbNew = Button(this, "sbNew", "-", false);
    sbAll = Button(this, "sbAll", "+", false);
    sbBlock = Button(this, "sbBlock", "one", true);
    sbDelete = Button(this, "sbDelete", "del", true);
    sbBefore = Button(this, "sbBefore", "bef", false);
    for (QToolButton* b : {sbNew, sbAll, sbBlock, sbDelete, sbBefore}) buttons->addWidget(b);
    column->addLayout(buttons);
    sbNew->setToolTip(T(3, "New selection"));
    sbAll->setToolTip(T(4, "All colours of the design"));
    sbBlock->setToolTip(T(5, "Pick by rectangle"));
    sbDelete->setToolTip(T(7, "Add picked colours"));
    sbBefore->setToolTip(T(9, "Previous selection"));
    connect(sbNew, &QToolButton::clicked, this, [this] { sbNewClick(); });
    connect(sbAll, &QToolButton::clicked, this, [this] { sbAllClick(); });
    connect(sbBefore, &QToolButton::clicked, this, [this] { sbBeforeClick(); });
    // The hint names what a click on the design does now: pressed, MouseDown picks a single pixel;
    // released, it picks by two corners.
    connect(sbBlock, &QToolButton::toggled, this,
            [this](bool down) { sbBlock->setToolTip(down ? T(6, "Pick one colour") : T(5, "Pick by rectangle")); });
    // Likewise for the direction: pressed, the picks of both kinds are removed from the list
    // instead of added.
    connect(sbDelete, &QToolButton::toggled, this,
            [this](bool down) { sbDelete->setToolTip(down ? T(8, "Remove picked colours") : T(7, "Add picked colours")); });

    auto* overlap = new QHBoxLayout;
    Label1 = new QLabel(T(1, "OverLap"), this);
    spEditOverlap = new QSpinBox(this);
    spEditOverlap->setObjectName(QStringLiteral("spEditOverlap"));
    spEditOverlap->setRange(0, 5);
    overlap->addWidget(Label1);
    overlap->addWidget(spEditOverlap);
    column->addLayout(overlap);

    auto* commands = new QHBoxLayout;
    rzbitbtnRun = new QPushButton(T(10, "Run"), this);
    rzbitbtnRun->setObjectName(QStringLiteral("rzbitbtnRun"));
    // Enter runs the separation (KeyDown): shown as the window's default.
    rzbitbtnRun->setDefault(true);
    sbRestore = Button(this, "sbRestore", "Restore", false);
    sbRestore->setToolTip(T(0, "Take the run back"));
    sbRestore->setText(T(11, "Restore"));
    sbPrint = Button(this, "sbPrint", "Print", false);
    sbPrint->setText(T(12, "Print"));
    sbPrint->setToolTip(T(13, "Print the plate"));
    commands->addWidget(rzbitbtnRun);
    commands->addWidget(sbRestore);
    commands->addWidget(sbPrint);
    column->addLayout(commands);
    connect(rzbitbtnRun, &QPushButton::clicked, this, [this] { sbRunClick(); });
    connect(sbRestore, &QToolButton::clicked, this, [this] { sbRestoreClick(); });
    connect(sbPrint, &QToolButton::clicked, this, [this] { sbPrintClick(); });
    // There is nothing to take back until a run has succeeded.
    sbRestore->setEnabled(false);
    setFixedWidth(204);
    // The narrow column leaves the frame room for the whole title.
    KeepTitleWhole(*this);
    adjustSize();
    // The global points at the window built last.
    SeparateForm = this;
}

TSeparateForm::~TSeparateForm()
{
    // Cleared only if it still points here, so an older window going away does not wipe the
    // pointer to a newer one.
    if (SeparateForm == this) SeparateForm = nullptr;
}

QString TSeparateForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

TMainImageForm* TSeparateForm::Active() const
{
    return ActiveDesignWindow();
}

QString TSeparateForm::SettingsFile()
{
    return ToolSettingsFile("Separate.Ini");
}

void TSeparateForm::InitForm()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    // Run and Restore go back to their opening state, because the last run may belong to another
    // design.
    sbRestore->setEnabled(false);
    rzbitbtnRun->setEnabled(true);
    // The selector takes the active design's palette, or none without a design, and then starts
    // with an empty choice.
    SepSelector->SetPalette(w ? w->Palette.get() : nullptr);
    SepSelector->Initial();
    FocusInItsWindow(spEditOverlap);
    spEditOverlap->selectAll();
}

bool TSeparateForm::ExitForm()
{
    LOG_SCOPE("");
    // Takes the half-picked rectangle off the design; the state is reset with it so the next visit
    // begins with a first corner.
    if (TMainImageForm* w = Active()) w->ClearFeedback(true);
    RectShown = false;
    RectState = 0;
    const QString file = SettingsFile();
    // The choice is saved on leaving, and this is what sbBeforeClick loads: the colours of the
    // last finished visit, not of the last run. Without a settings folder nothing is kept.
    if (!file.isEmpty()) SepSelector->SaveToFile(file, kSection);
    return true;
}

void TSeparateForm::sbNewClick() { SepSelector->Initial(); }

void TSeparateForm::sbAllClick()
{
    if (TMainImageForm* w = Active()) AddDesignColours(*w, *SepSelector);
}

void TSeparateForm::sbBeforeClick()
{
    const QString file = SettingsFile();
    if (!file.isEmpty()) SepSelector->LoadFromFile(file, kSection);
}

// Only the palette index counts, cut to its low byte; the colour value passed along is not used.
void TSeparateForm::ChoiceColor(int index, std::uint32_t) { SepSelector->AddColor(std::uint8_t(index & 0xFF)); }

void TSeparateForm::HideRectangle()
{
    // The rectangle stays started: the next click still completes it.
    if (TMainImageForm* w = Active(); w && RectShown) w->ClearFeedback(true);
    RectShown = false;
}

void TSeparateForm::ShowRectangle()
{
    TMainImageForm* w = Active();
    if (!w) return;
    // A rectangle already on screen is first passed with 0 and then with 1; RectShown tells
    // whether that first call is needed.
    if (RectShown) w->SetFeedbackRect(Rect.left(), Rect.top(), Rect.right(), Rect.bottom(), 0);
    w->SetFeedbackRect(Rect.left(), Rect.top(), Rect.right(), Rect.bottom(), 1);
    RectShown = true;
}

void TSeparateForm::sbRunClick()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    // Plates are made from palette indices, so only an 8-bit design can be run.
    if (!w || w->BitsPerPixel() != 8) return;
    // With no colour chosen a run would turn the whole area into background
    // and show nothing of the design: it is refused, and says why.
    if (SepSelector->GetCount() == 0) {
        platform::MessageDlg(T(14, "No colour is chosen for the plate: pick its colours on the design "
                                   "(Shift+click) or in the palette first."),
                             platform::mtInformation, platform::mbOKOnly);
        return;
    }
    TWaitCursor wait;
    const int overlap = spEditOverlap->value();
    HideRectangle();
    TUnionBitmap* layer = w->Bitmap();
    const TSelectionMask selection = DesignSelectionMask(w);
    // Without a selection the box is the whole layer; it limits what the undo step has to save.
    const QRect box = selection.Empty() ? QRect(0, 0, layer->Width, layer->Height) : selection.Bounds;
    // Saved before any pixel changes; if that fails the run stops with the design untouched. TBox
    // takes edges, so right is left plus width: 10 and 20 give 30, where QRect::right() would give
    // 29.
    if (!w->UndoSave(UNDO_ALL, TBox{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()})) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TSeparateForm::sbRunClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    std::array<bool, 256> chosen{};
    // GetCode turns a place in the list into a palette index: a list of 3 and 7 sets chosen[3] and
    // chosen[7]. The table lets the separation look up each pixel's index directly.
    for (int k = 0; k < SepSelector->GetCount(); ++k) chosen[SepSelector->GetCode(std::uint8_t(k))] = true;
    if (!SeparateColours(*layer, &selection, chosen, overlap)) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TSeparateForm::sbRunClick", __LINE__);
        // A failed run may have changed part of the design, so the step just saved is undone
        // before the error is shown.
        if (w->Undo) w->Undo->Undo(true);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    w->EditDone(false);
    TMainImageForm::RefreshImage();
    // Run stays off until Restore or InitForm, so a second run cannot be started on top of the
    // first and Restore has a single run to take back.
    rzbitbtnRun->setEnabled(false);
    sbRestore->setEnabled(true);
}

void TSeparateForm::sbRestoreClick()
{
    LOG_SCOPE("");
    TMainImageForm* w = Active();
    if (!w) return;
    HideRectangle();
    // Takes back the step that sbRunClick saved in the design's own history.
    if (w->Undo) w->Undo->Undo(true);
    TMainImageForm::RefreshAll();
    rzbitbtnRun->setEnabled(true);
    sbRestore->setEnabled(false);
}

std::function<bool(QPrinter&, int&, int&)>& TSeparateForm::PrinterChooser()
{
    // Returned by reference so that a caller can set it. While it is empty sbPrintClick shows the
    // print dialog; once set, it fills in the printer, copies and method itself, and false cancels
    // the print.
    static std::function<bool(QPrinter&, int&, int&)> chooser;
    return chooser;
}

void TSeparateForm::sbPrintClick()
{
    LOG_SCOPE("");
    HideRectangle();
    TMainImageForm* w = Active();
    if (!w || w->BitsPerPixel() != 8) return;
    QPrinter printer(QPrinter::HighResolution);
    int copies = 1, method = 0;
    if (PrinterChooser()) {
        if (!PrinterChooser()(printer, copies, method)) return;
    } else {
        TCommonPrintForm dialog(this);
        if (dialog.exec() != QDialog::Accepted) return;
        dialog.ApplyTo(printer);
        copies = dialog.Copies();
        method = dialog.Method();
    }
    TWaitCursor wait;
    TUnionBitmap* layer = w->Bitmap();
    platform::RGBQUAD colours[256] = {};
    // All 256 entries are read, though the plate uses only 0 and 255.
    layer->GetColors(0, 256, colours);
    const TSelectionMask selection = DesignSelectionMask(w);
    QRect box;
    std::vector<std::uint8_t> plate;
    // Fills box and plate. The plate is a local of this function, so it outlives the source that
    // refers to it until printing has returned.
    bool printed = MakeSeparationPlate(*layer, &selection, box, plate);
    if (printed) {
        TPlateSource source(box.width(), box.height(), plate, colours);
        TPrintOptions options;
        options.title = QStringLiteral("Separate - ") + w->FullFileName();
        // At least one copy, even if the chooser leaves 0 or less.
        options.copies = std::max(1, copies);
        options.method = method;
        // A design without a resolution is printed at 100 dots per inch, so the size on paper is
        // always defined.
        options.dpi = w->DesignCanvas().DPI > 0 ? w->DesignCanvas().DPI : 100.0;
        printed = SendToPrinterTSv(printer, source, options);
    }
    // A plate that could not be made and a print that failed end up here alike, with the same
    // message.
    if (!printed) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TSeparateForm::sbPrintClick", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
    }
}

void TSeparateForm::KeyDown(int& key, Qt::KeyboardModifiers)
{
    if (key != 13) return;
    // Setting the key to 0 tells the caller that Enter has been used.
    key = 0;
    PressDefaultButton(*this);
}

void TSeparateForm::keyPressEvent(QKeyEvent* event)
{
    // Enter is swallowed only when a default button took it; otherwise it goes on to QWidget like
    // the other keys.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && PressDefaultButton(*this))
        return;
    QWidget::keyPressEvent(event);
}

bool TSeparateForm::MouseDown(const TToolMouse& mouse)
{
    LOG_SCOPE("");
    // A middle click or Shift with the left button picks; a plain click is left alone.
    const bool pick = mouse.button == mbMiddleButton || (mouse.button == mbLeftButton && (mouse.shift & Qt::ShiftModifier));
    TMainImageForm* w = Active();
    if (!pick || !w) return false;
    TUnionBitmap* layer = w->Bitmap();
    const bool remove = sbDelete->isChecked();
    // A single pick neither reads nor changes RectState, so a rectangle already started is still
    // waiting afterwards.
    if (sbBlock->isChecked()) {
        PickPixel(*layer, *SepSelector, mouse.x, mouse.y, remove);
        return false;
    }
    // State 0 waits for the first corner and state 1 for the second. Clicks at (10, 5) and (14, 9)
    // pick columns 10 to 13 and rows 5 to 8.
    if (RectState == 0) {
        Rect.setCoords(mouse.x, mouse.y, mouse.x, mouse.y);
        ShowRectangle();
        RectState = 1;
        return false;
    }
    // The second corner may lie left of or above the first; Rect keeps it as clicked and
    // PickRectangle sorts the two.
    Rect.setRight(mouse.x);
    Rect.setBottom(mouse.y);
    ShowRectangle();
    // A failed read leaves the rectangle started.
    if (!PickRectangle(*layer, *SepSelector, Rect.topLeft(), Rect.bottomRight(), remove,
                       "TSeparateForm::iMainImageMouseDown"))
        return false;
    // Only a successful pick ends the rectangle and takes it off the screen; the next click then
    // sets a new first corner.
    RectState = 0;
    if (RectShown) w->SetFeedbackRect(Rect.left(), Rect.top(), Rect.right(), Rect.bottom(), 0);
    RectShown = false;
    return false;
}

bool TSeparateForm::MouseMove(const TToolMouse& mouse)
{
    // Between the clicks the far corner follows the pointer, with no button held.
    if (RectState == 0) return false;
    Rect.setRight(mouse.x);
    Rect.setBottom(mouse.y);
    ShowRectangle();
    return false;
}

void TSeparateForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing by the frame also has to end the tool, so the exit message is posted after the event
    // is accepted.
    PostExitMessage();
}

TToolDescriptor SeparateTool()
{
    TToolDescriptor tool;
    tool.number = toolSeparate;
    tool.name = "Separate";
    tool.button = "sbSeparate";
    tool.windowClass = "TSeparateForm";
    tool.cursor = platform::crDefault;
    // Each call builds a new window without an owner widget; the unique_ptr hands its lifetime to
    // the caller.
    tool.maker = [] { return std::make_unique<TSeparateForm>(); };
    return tool;
}
