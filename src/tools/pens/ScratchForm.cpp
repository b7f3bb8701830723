/*
 * Runs the scratch effect on the active design from a tool window with four number boxes and a
 * button. InitForm fills the boxes from the settings file and ExitForm writes them back. The
 * button, or Enter through KeyDown, reaches sbWarpClick, which checks that a design is open before
 * it calls Warp. Warp finds the area, saves undo, has ScratchDesign change the bitmap and then
 * repaints. Seed is carried from one run to the next.
 */
#include "tools/pens/ScratchForm.h"
#include "foundation/KeyFocus.h"

#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/UnionBitmap.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/Paths.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/pens/core/ScratchDesign.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

// Set by the constructor to the newest form and cleared when that form is destroyed, so it can be
// null.
TScratchForm* ScratchForm = nullptr;

namespace {

constexpr int kScratchEnter = 13;

// The processed rectangle and the selection inside it: the selection's bounds
// cut to the image, or the whole image without a selection. The walk reads
// the selection's own mask rows where they lie.
struct TScratchArea {
    TTileRect rect;
    TScratchSelection selection;  // empty without a selection
};

// Bounds of 30 to 120 across on an image 100 wide give a rectangle of 30 to 100. An empty
// rectangle means there is nothing to scratch, and Warp then leaves without an undo step.
TScratchArea ScratchAreaOf(TMainImageForm& w, const TUnionBitmap& bitmap) {
    TScratchArea area;
    area.rect = {0, 0, bitmap.Width, bitmap.Height};
    if (!w.WorkArea || !w.WorkArea->HasSelection())
        return area;
    const auto& b = w.WorkArea->Bounds;
    area.rect = {std::max(b.left, 0), std::max(b.top, 0), std::min(b.right, bitmap.Width),
                 std::min(b.bottom, bitmap.Height)};
    area.selection.Mask = w.WorkArea->Mask->View();
    // The corner stays unclipped because the mask starts at the selection's own bounds. With Left
    // at -10 the rectangle starts at 0, which is 10 pixels into the mask.
    area.selection.Left = b.left, area.selection.Top = b.top;
    // A selection wholly outside the image gives a zero or negative size after the cut; it becomes
    // empty here instead of falling back to the whole image.
    if (area.rect.Width() <= 0 || area.rect.Height() <= 0 || !area.selection)
        area.rect = {};
    return area;
}

QSpinBox* ScratchBox(QWidget* parent, const char* name, int low, int high) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    SelectAllOnClick(box);
    return box;
}

QLabel* ScratchCaption(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: blue"));
    return label;
}

} // namespace

TScratchForm::TScratchForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("ScratchForm"));
    LoadProgramTexts(strings_, QStringLiteral("Scratch"));
    const TStringTable& common = CommonStrings();
    setWindowTitle(FormText(strings_, 1, QStringLiteral("Scratch")));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    Label1 = ScratchCaption(this, "Label1", FormText(common, 38, QStringLiteral("Angle")));
    Label2 = ScratchCaption(this, "Label2", FormText(strings_, 0, QStringLiteral("Density")));
    Label3 = ScratchCaption(this, "Label3", FormText(common, 37, QStringLiteral("Length")));
    Label4 = ScratchCaption(this, "Label4", FormText(common, 42, QStringLiteral("Width")));
    // The layout's ranges; the change handlers narrow Length to 1 and up.
    RxAngle = ScratchBox(this, "RxAngle", 0, 179);
    RxDensity = ScratchBox(this, "RxDensity", 1, 5);
    RxLength = ScratchBox(this, "RxLength", 0, 50);
    RxWidth = ScratchBox(this, "RxWidth", 1, 30);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(RxAngle, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(RxDensity, 0, 3);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(RxLength, 1, 1);
    grid->addWidget(Label4, 1, 2);
    grid->addWidget(RxWidth, 1, 3);
    sbWarp = new QPushButton(FormText(strings_, 3, QStringLiteral("Scratch Running")), this);
    sbWarp->setObjectName(QStringLiteral("sbWarp"));
    grid->addWidget(sbWarp, 2, 0, 1, 4);
    connect(sbWarp, &QPushButton::clicked, this, &TScratchForm::sbWarpClick);
    // Setting 0 makes the box emit again with 1, which fails the test, so the correction ends
    // after one extra call.
    connect(RxLength, &QSpinBox::valueChanged, this, [this](int v) {
        if (v < 1)
            RxLength->setValue(1);
    });
    // The font comes before adjustSize because the size hints depend on it.
    ApplyDefaultFont(this);
    adjustSize();  // the palette keeps this height and gives the window its own width
    // The clock in milliseconds, cut to 32 bits, seeds only the first run; Warp replaces it
    // afterwards.
    Seed = std::uint32_t(QDateTime::currentMSecsSinceEpoch());
    ScratchForm = this;
}

TScratchForm::~TScratchForm() {
    // A newer form may have registered itself meanwhile, and its pointer must survive the
    // destruction of this one.
    if (ScratchForm == this)
        ScratchForm = nullptr;
}

// An empty path means there is no settings folder: InitForm then uses the default settings and
// ExitForm writes nothing.
QString TScratchForm::IniPath() const {
    return SettingsDir.isEmpty() ? QString() : platform::JoinPath(SettingsDir, QStringLiteral("Scratch.ini"));
}

TScratchSettings TScratchForm::Settings() const {
    TScratchSettings s;
    s.Angle = RxAngle->value();
    s.Density = RxDensity->value();
    s.Length = RxLength->value();
    s.Width = RxWidth->value();
    // The values pass through Clamped because the Length box can still hold 0, its starting value,
    // which the change handler has not seen.
    return s.Clamped();
}

void TScratchForm::InitForm() {
    const TScratchSettings s = IniPath().isEmpty() ? TScratchSettings{} : TScratchSettings::Read(IniPath());
    RxAngle->setValue(s.Angle);
    RxDensity->setValue(s.Density);
    RxLength->setValue(s.Length);
    RxWidth->setValue(s.Width);
    FocusInItsWindow(RxWidth);
}

bool TScratchForm::ExitForm() {
    if (!IniPath().isEmpty())
        Settings().Write(IniPath());
    return true;
}

void TScratchForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != kScratchEnter)
        return;
    // The key is zeroed through the reference even when the button is disabled, so Enter counts as
    // used either way.
    key = 0;
    if (sbWarp->isEnabled())
        sbWarpClick();
}

void TScratchForm::sbWarpClick() {
    LOG_SCOPE("");
    TMainImageForm* w = MainImageForm;
    if (!w || !w->Bitmap() || !w->Bitmap()->IsCreated() || !w->iMainImage) {
        platform::MessageDlg(FormText(strings_, 2, QStringLiteral("Open a design first: the scratch works on the active design.")),
                             platform::mtInformation, platform::mbOKOnly);
        return;
    }
    Warp(*w, w->iMainImage->CurrentMask != nullptr);
}

// The caller must have checked the bitmap and iMainImage, which are used here without a test;
// layer may be true only while CurrentMask exists.
void TScratchForm::Warp(TMainImageForm& w, bool layer) {
    TUnionBitmap& bitmap = *w.Bitmap();
    QWidget* cursorOwner = w.iMainImage;
    const QCursor saved = cursorOwner->cursor();
    cursorOwner->setCursor(Qt::WaitCursor);
    // Shared exit for failures. undoOpen tells whether UndoSave already succeeded, in which case
    // its entry is dropped so that no undo step remains for a failed run. The cursor is restored
    // before the message appears.
    const auto fail = [&](bool undoOpen) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        if (undoOpen && w.Undo)
            w.Undo->DropLast();
        cursorOwner->setCursor(saved);
        ShowErrorMessage(ERR_MEMORY);
    };

    TScratchArea area = ScratchAreaOf(w, bitmap);
    const TTileRect& r = area.rect;
    if (r.Width() <= 0 || r.Height() <= 0) {
        cursorOwner->setCursor(saved);
        return;
    }
    // Undo must be saved before ScratchDesign touches the bitmap, since it has to hold the old
    // pixels of the rectangle.
    if (!w.UndoSave(255, r))
        return fail(false);

    TScratchJob job;
    job.Rect = r;
    job.BytesPerPixel = bitmap.BitsPerPixel == 8 ? 1 : 3;
    job.Selection = area.selection;
    job.Settings = Settings();
    TStrokeRandom random(Seed);
    // The next seed is drawn before the design uses the generator, so the following run starts
    // from another seed even if this one fails.
    Seed = std::uint32_t(random.Next(1 << 30));
    if (!ScratchDesign(bitmap, job, random))
        return fail(true);
    // Every pixel of the rectangle now belongs to the layer.
    if (layer)
        w.iMainImage->CurrentMask->FillRect(0, r);
    w.iMainImage->Repaint();
    w.NotifyImageChanged();
    cursorOwner->setCursor(saved);
}

// Closing does not save the settings; that happens in ExitForm.
void TScratchForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

TToolDescriptor ScratchTool() {
    TToolDescriptor tool;
    tool.number = toolScratch;
    tool.name = "Scratch";
    tool.button = "sbScratch";
    tool.icon = "scratch";
    tool.windowClass = "TScratchForm";
    // Each call builds a new form owned by the returned pointer, and its constructor makes it the
    // current ScratchForm.
    tool.maker = [] { return std::make_unique<TScratchForm>(); };
    return tool;
}
