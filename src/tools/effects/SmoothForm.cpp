/*
 * Smooths pixels of a 256-colour design after a left press, by one of three types. SmoothMouseDown
 * checks the press, records the undo step, stores the pressed point and colour in members and
 * calls the smoothing for the type. win_smooth and whole_smooth share SelectionSmooth, which works
 * on the selection; smooth follows an area through the whole layer and needs no selection. The
 * smoothings report failure by returning false, and SmoothMouseDown takes the step back and tells
 * the user.
 */
#include "tools/effects/SmoothForm.h"

#include "controls/SvLayerImage.h"
#include "foundation/FormText.h"
#include "foundation/StatusProgress.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ShippedData.h"
#include "image/UnionBitmap.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "shell/core/ToolDescriptor.h"
#include "tools/effects/DesignPlanes.h"
#include "tools/effects/core/Smoothing.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <algorithm>

TSmoothForm* SmoothForm = nullptr;

namespace {

// These values serve three ways: as positions in rzcbType, as tags of the pop-up's actions and as
// the types SmoothMouseDown tests. The addItem order in the constructor must follow them.
enum { kChooseColor = 0, kChooseArea = 1, kWhole = 2 };
// The background of a layer: palette entry 1.
constexpr std::uint8_t kBackgroundIndex = 1;

} // namespace

TSmoothForm::TSmoothForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("SmoothForm"));
    setWindowTitle(QStringLiteral("Smooth Form"));
    LoadProgramTexts(strings_, QStringLiteral("Smooth"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    Label1 = new QLabel(FormText(strings_, 0, QStringLiteral("Bound")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(FormText(strings_, 1, QStringLiteral("Type")), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    seBound = new QSpinBox(this);
    seBound->setObjectName(QStringLiteral("seBound"));
    // Typing is free; the change handler keeps the value within 2 to 9.
    seBound->setRange(0, 99);
    seBound->setValue(2);
    rzcbType = new QComboBox(this);
    rzcbType->setObjectName(QStringLiteral("rzcbType"));
    rzcbType->addItem(FormText(strings_, 2, QStringLiteral("choose color")));
    rzcbType->addItem(FormText(strings_, 3, QStringLiteral("choose area")));
    rzcbType->addItem(FormText(strings_, 4, QStringLiteral("whole")));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(seBound, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(rzcbType, 1, 1);
    connect(seBound, &QSpinBox::valueChanged, this, &TSmoothForm::seBoundChange);
    SelectAllOnClick(seBound);

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("PopupMenu"));
    // The inner handler captures tag by value because the connection outlives the constructor.
    const auto item = [this](const char* name, const char* caption, int tag) {
        QAction* action = popup_->addAction(QString::fromLatin1(caption));
        action->setObjectName(QLatin1String(name));
        action->setData(tag);
        connect(action, &QAction::triggered, this, [this, tag] { ChooseColor1Click(tag); });
        return action;
    };
    ChooseColor1 = item("ChooseColor1", "Choose Color", kChooseColor);
    ChooseArea1 = item("ChooseArea1", "Choose Area", kChooseArea);
    Whole1 = item("Whole1", "Whole", kWhole);
    ApplyDefaultFont(this);
    adjustSize();
    SmoothForm = this;
}

TSmoothForm::~TSmoothForm() {
    if (SmoothForm == this)
        SmoothForm = nullptr;
}

void TSmoothForm::ResetType() { rzcbType->setCurrentIndex(kChooseColor); }

// Clamped here as well, since the spin box itself lets 0 to 99 through.
int TSmoothForm::Bound() const { return std::clamp(seBound->value(), 2, 9); }
int TSmoothForm::Type() const { return rzcbType->currentIndex(); }

void TSmoothForm::seBoundChange() {
    const int v = seBound->value();
    // setValue fires valueChanged again, so this handler re-enters once: 12 becomes 9, and the
    // second pass finds 9 in range and stops.
    if (v > 9)
        seBound->setValue(9);
    else if (v < 2)
        seBound->setValue(2);
}

void TSmoothForm::ChooseColor1Click(int tag) {
    if (tag >= kChooseColor && tag <= kWhole)
        rzcbType->setCurrentIndex(tag);
}

void TSmoothForm::PaletteMenuCommand(const QString&, int tag) { ChooseColor1Click(tag); }

bool TSmoothForm::MouseDown(const TToolMouse& mouse) {
    if (mouse.button == mbLeftButton)
        SmoothMouseDown(mouse.x, mouse.y);
    return false;
}

// The order of the checks matters: the refusals come before UndoSave, so they leave no step. The
// whole type ignores where the press fell; the other two need a point on the layer to read a
// colour from.
void TSmoothForm::SmoothMouseDown(int x, int y) {
    LOG_SCOPE("");
    TMainImageForm* w = Active8BitDesign();
    if (!w)
        return;
    TUnionBitmap& bitmap = *w->Bitmap();
    const int type = Type();
    if (type < kChooseColor || type > kWhole) {
        w->iMainImage->Repaint();
        return;
    }
    const bool onLayer = x >= 0 && y >= 0 && x < bitmap.Width && y < bitmap.Height;
    // The selection smoothings need a selection: without one they warn and
    // leave no step behind.
    if (type != kChooseArea && (!w->WorkArea || !w->WorkArea->HasSelection())) {
        platform::MessageDlg(FormText(MessageTable(), 16, QStringLiteral("Please select an area first.")),
                             platform::mtWarning, platform::mbOKOnly);
        return;
    }
    if (type != kWhole && !onLayer)
        return;

    // The selection types know their rectangle now. For an area it stays empty, and smooth()
    // supplies it through SaveArea once the area is known.
    TBox rect{0, 0, 0, 0};
    if (type != kChooseArea) {
        const auto& b = w->WorkArea->Bounds;
        rect = {b.left, b.top, b.right, b.bottom};
    }
    if (!w->UndoSave(UNDO_ALL, rect)) {
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    bool done = false;
    if (type == kWhole) {
        done = whole_smooth();
    } else {
        // Set before the call because the smoothings take the press from these members, not from
        // arguments.
        ClickPoint = QPoint(x, y);
        ChosenColors.fill(0);
        ClickColor = std::uint8_t(bitmap.GetPixel(x, y) & 0xFF);
        ChosenColors[ClickColor] = 1;
        done = type == kChooseColor ? win_smooth() : smooth();
    }
    if (!done) {
        // Pixels a failed write may have changed come back from the step before it goes.
        WRITE_EXCEPTION_LOG(ERR_MEMORY);
        if (w->Undo)
            w->Undo->Undo(true);
        w->iMainImage->Repaint();
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    w->EditDone(false);
    w->NotifyImageChanged();
}

bool TSmoothForm::win_smooth() { return SelectionSmooth(true); }
bool TSmoothForm::whole_smooth() { return SelectionSmooth(false); }

bool TSmoothForm::SelectionSmooth(bool onlyClickColor) {
    LOG_SCOPE("");
    TMainImageForm* w = Active8BitDesign();
    if (!w)
        return false;
    TWaitCursor wait;
    // The bar counts reading, smoothing and writing back.
    TProgressRun progress(3);
    TUnionBitmap& bitmap = *w->Bitmap();
    TTileRect rect;
    TBytePlane selected;
    if (!SelectionPlane(*w, rect, selected))
        return false;
    // An empty selection counts as done, while a rectangle without its plane counts as a failure.
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return true;
    if (selected.bytes.empty())
        return false;
    // The result starts as the pixels now; the source, which the smoothing
    // reads throughout, is the pixels as they were before the step.
    TBytePlane source, result, mask;
    TUnionBitmap* layerMask = w->iMainImage->CurrentMask;
    if (!ReadPlane(bitmap, rect, result) || !ReadBeforePlane(bitmap, rect, source) ||
        (layerMask && !ReadPlane(*layerMask, rect, mask)))
        return false;
    progress.Step(1);
    // -1 stands for no single colour; ClickColor is a byte from 0 to 255, so the two cannot be
    // confused. Result and mask change in memory, and the layer stays untouched until WritePlane.
    MajoritySmooth(source, selected, onlyClickColor ? ClickColor : -1, SmoothRadius(Bound()), result,
                   layerMask ? &mask : nullptr, kBackgroundIndex);
    progress.Step(2);
    // If the pixels are written but the mask is not, false makes SmoothMouseDown take the step
    // back.
    return WritePlane(bitmap, rect, result) && (!layerMask || WritePlane(*layerMask, rect, mask));
}

// Reads the layer in full because the area around the press can reach far beyond it, but stores
// just the rectangle SmoothArea reports. An empty rectangle is success with nothing to write.
bool TSmoothForm::smooth() {
    LOG_SCOPE("");
    TMainImageForm* w = Active8BitDesign();
    if (!w)
        return false;
    if (!ChosenColors[ClickColor])
        return true;
    TWaitCursor wait;
    TProgressRun progress(3);
    TUnionBitmap& bitmap = *w->Bitmap();
    const TTileRect whole{0, 0, bitmap.Width, bitmap.Height};
    TBytePlane pixels, mask;
    TUnionBitmap* layerMask = w->iMainImage->CurrentMask;
    if (!ReadPlane(bitmap, whole, pixels) || (layerMask && !ReadPlane(*layerMask, whole, mask)))
        return false;
    progress.Step(1);
    const TAreaRect f = SmoothArea(pixels, layerMask ? &mask : nullptr, ClickPoint.x(), ClickPoint.y(), ClickColor,
                                   Bound(), kBackgroundIndex);
    progress.Step(2);
    if (f.Empty())
        return true;
    // The step takes the area's rectangle, the only part that changed.
    const TTileRect area{f.left, f.top, f.right, f.bottom};
    // Without this the step would still have the empty rectangle that SmoothMouseDown gave to
    // UndoSave.
    if (w->Undo)
        w->Undo->SaveArea(area);
    return WritePlane(bitmap, area, pixels) && (!layerMask || WritePlane(*layerMask, area, mask));
}

void TSmoothForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

TToolDescriptor SmoothTool() {
    TToolDescriptor tool;
    tool.number = toolSmooth;
    tool.name = "Smooth";
    tool.button = "sbSmooth";
    tool.icon = "smooth";
    tool.windowClass = "TSmoothForm";
    tool.shownFlag = sfSmooth;
    tool.maker = [] {
        auto form = std::make_unique<TSmoothForm>();
        form->ResetType();
        return form;
    };
    return tool;
}
