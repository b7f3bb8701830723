#include "image/layers/UndoForm.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "shell/core/ToolDescriptor.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"
#include "foundation/core/ShippedData.h"
#include "image/layers/FloatingImageTool.h"
#include "image/layers/LayerServices.h"
#include "image/window/MainImageForm.h"
#include "platform/MessagePresenter.h"
#include "platform/ScreenCursors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <vector>

TUndoForm* UndoForm = nullptr;

namespace {

TMainImageForm* ActiveWithUndo() { return MainImageForm && MainImageForm->Bitmap() && MainImageForm->Undo ? MainImageForm : nullptr; }

// Pixels x .. x + count - 1 of a mask row taken from its before-image: a byte
// each in indexed designs, a bit each (first pixel in bit 7) in full colour,
// where the other pixels sharing a byte with the span must stay.
void RestoreMaskSpan(TUnionBitmap* before, TUnionBitmap* target, int x, int y, int count) {
    if (!before || !target || before->BitsPerPixel != target->BitsPerPixel) return;
    if (x < 0 || x + count > std::min(before->Width, target->Width) || y >= std::min(before->Height, target->Height)) return;
    const std::uint8_t* from = before->GetUndoScanLine(y);
    std::uint8_t* row = target->GetScanLine(y);
    if (!from || !row) return;
    if (target->BitsPerPixel == 8) {
        std::copy_n(from + x, count, row + x);
    } else {
        for (int c = x; c < x + count; ++c) {
            const std::uint8_t bit = std::uint8_t(0x80 >> (c & 7));
            row[c >> 3] = std::uint8_t((row[c >> 3] & ~bit) | (from[c >> 3] & bit));
        }
    }
    target->SetScanLine(y);
}

// The work-area mask the record took, when it took the one shown now.
TUnionBitmap* SavedWorkAreaMask(const THistoryData& record, const TUnionBitmap* shown) {
    return (record.Kind & UNDO_DISPLAY_MASK) && record.DisplayMask == shown ? record.DisplayMask : nullptr;
}

} // namespace

TUndoForm::TUndoForm(QWidget* owner) : QWidget(owner, Qt::Tool) {
    LOG_SCOPE("");
    setObjectName(QStringLiteral("UndoForm"));
    LoadLayerSection(strings_, "Undo");
    setWindowTitle(T(4, "Undo"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(new QLabel(T(1, "Maximum Count :"), this), 0, 0);
    EUndoMax = new QSpinBox(this);
    EUndoMax->setObjectName(QStringLiteral("EUndoMax"));
    EUndoMax->setRange(0, 5000);
    grid->addWidget(EUndoMax, 0, 1);
    grid->addWidget(new QLabel(T(2, "Number(s) :"), this), 1, 0);
    Edit2 = new QLineEdit(QStringLiteral("0"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    grid->addWidget(Edit2, 1, 1);
    UndoBtn = new QPushButton(QStringLiteral("UNDO"), this);
    UndoBtn->setObjectName(QStringLiteral("UndoBtn"));
    RedoBtn = new QPushButton(QStringLiteral("REDO"), this);
    RedoBtn->setObjectName(QStringLiteral("RedoBtn"));
    grid->addWidget(UndoBtn, 2, 0);
    grid->addWidget(RedoBtn, 2, 1);
    const QString whole = SectionText(CommonStrings(), 35, "WHOLE");
    UndoAll = new QRadioButton(whole, this);
    UndoAll->setObjectName(QStringLiteral("UndoAll"));
    UndoPen = new QRadioButton(T(0, "PEN"), this);
    UndoPen->setObjectName(QStringLiteral("UndoPen"));
    grid->addWidget(UndoAll, 3, 0);
    grid->addWidget(UndoPen, 3, 1);
    RunRow = new QWidget(this);
    auto* run = new QGridLayout(RunRow);
    run->setContentsMargins(0, 0, 0, 0);
    run->addWidget(new QLabel(T(3, "Last"), RunRow), 0, 0);
    BitBtn2 = new QPushButton(QStringLiteral("RUN"), RunRow);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    run->addWidget(BitBtn2, 0, 1);
    grid->addWidget(RunRow, 4, 0, 1, 2);
    connect(UndoBtn, &QPushButton::clicked, this, &TUndoForm::UndoBtnClick);
    connect(RedoBtn, &QPushButton::clicked, this, &TUndoForm::RedoBtnClick);
    connect(UndoAll, &QRadioButton::clicked, this, &TUndoForm::UndoAllClick);
    connect(UndoPen, &QRadioButton::clicked, this, &TUndoForm::UndoPenClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TUndoForm::BitBtn2Click);
    connect(EUndoMax, &QSpinBox::editingFinished, this, &TUndoForm::EUndoMaxChange);
    // The palette places the panel at the size it has before it is shown:
    // its rows close together, the RUN row included.
    setAutoFillBackground(true);
    resize(minimumSizeHint());
    UndoForm = this;
}

TUndoForm::~TUndoForm() {
    if (UndoForm == this) UndoForm = nullptr;
}

QString TUndoForm::T(int index, const char* fallback) const { return SectionText(strings_, index, fallback); }

void TUndoForm::InitForm() {
    stroke_.Install(ActiveWithUndo());
    UndoAll->setChecked(true);
    StatusPen();
    Review();
}

bool TUndoForm::ExitForm() {
    if (TMainImageForm* w = ActiveWithUndo(); w && ReviewActive) w->Undo->EndReview();
    ReviewActive = false;
    hide();
    return true;
}

void TUndoForm::Review() {
    TMainImageForm* w = ActiveWithUndo();
    TUndo* undo = w ? w->Undo.get() : nullptr;
    if (undo) {
        EUndoMax->blockSignals(true);
        EUndoMax->setValue(undo->GetMaxCount());
        EUndoMax->blockSignals(false);
        Edit2->setText(QString::number(undo->GetPosition() + 1));
    }
    RunRow->setVisible(!UndoAll->isChecked());
    if (UndoAll->isChecked()) {
        UndoBtn->setEnabled(undo && undo->CanUndo());
        RedoBtn->setEnabled(undo && undo->CanRedo());
    } else {
        UndoBtn->setEnabled(true);
        RedoBtn->setEnabled(true);
    }
}

void TUndoForm::StatusPen() {
    TMainImageForm* w = ActiveWithUndo();
    TUndo* undo = w ? w->Undo.get() : nullptr;
    if (!undo || undo->Count() == 0 || !undo->CanUndo()) {
        UndoPen->setEnabled(!UndoAll->isChecked() && undo && undo->CanUndoByPen());
        if (!UndoPen->isEnabled()) UndoAll->setChecked(true);
        return;
    }
    // The palette map is made anew each time, from the latest step.
    IndexMap = TPenIndexMap();
    for (int i = 0; i < 256; ++i) IndexMap.Map[std::size_t(i)] = std::uint8_t(i);
    UndoPen->setEnabled(true);
    THistoryData* last = undo->Record(undo->Count() - 1);
    if (last && (last->Kind & UNDO_LAYER) && w->BitsPerPixel() == 8 && last->BeforePaletteObject) {
        IndexMap = BuildPenIndexMap(*w->Palette, *last->BeforePaletteObject);
        UndoPen->setEnabled(IndexMap.Possible);
    }
    PaletteRemapPending = true;
}

void TUndoForm::Step(bool redo) {
    TMainImageForm* w = ActiveWithUndo();
    // The pen review holds the history at the step it began on, where no
    // undo or redo goes: UNDO and REDO (Ctrl+Z, Ctrl+Y) leave it for WHOLE
    // first, so that they take their step as they say.
    if (ReviewActive) {
        UndoAll->setChecked(true);
        UndoAllClick();
    }
    // While mirror drawing is on, undo never goes back past the step it
    // began at; the user learns why the undo did nothing. The vector layer's
    // steps lie outside the drawing: they are taken and given as ever.
    if (w && w->Reflection && w->LatestChangeSide(redo) != TStepSide::Vector) {
        const int position = w->Undo->GetPosition(), start = w->Reflection->UndoPosition;
        if (redo ? start > position : start >= position) {
            if (!redo && w->Undo->CanUndo())
                platform::MessageDlg(T(5, "Undo goes back no further than the start of the mirror drawing: apply or "
                                          "cancel it in the Reflection window first."),
                                     platform::mtInformation, platform::mbOKOnly);
            return;
        }
    }
    if (DesignUndoStep()) {
        DesignUndoStep()(redo);
    } else if (w && (redo ? w->Undo->Redo() : w->Undo->Undo(false))) {
        w->FollowHistories();
        RefreshDesign(w);
    }
    if (w) {
        w->DropOverlapBitmaps();
        RefreshDesign(w);
    }
    StatusPen();
    Review();
}

void TUndoForm::UndoBtnClick() {
    LOG_SCOPE("");
    TWaitCursor wait;
    Step(false);
}

void TUndoForm::RedoBtnClick() {
    LOG_SCOPE("");
    Step(true);
}

void TUndoForm::ExecuteHotKey(const QString& command) {
    if (command == QLatin1String("Undo")) UndoBtnClick();
    else if (command == QLatin1String("Redo")) RedoBtnClick();
}

void TUndoForm::UndoAllClick() {
    if (TMainImageForm* w = ActiveWithUndo(); w && ReviewActive) w->Undo->EndReview();
    ReviewActive = false;
    Review();
}

void TUndoForm::UndoPenClick() {
    TMainImageForm* w = ActiveWithUndo();
    Review();
    if (!w) return;
    ReviewActive = true;
    w->Undo->BeginReview();
    BitBtn2Click();
}

void TUndoForm::BitBtn2Click() {
    TMainImageForm* w = ActiveWithUndo();
    if (!w || !ReviewActive) return;
    StatusPen();
    w->Undo->ReviewStep();
    Review();
}

void TUndoForm::EUndoMaxChange() {
    TMainImageForm* w = ActiveWithUndo();
    if (EUndoMax->text().isEmpty()) return;
    const int value = std::clamp(EUndoMax->value(), 1, 1000);
    if (value != EUndoMax->value()) EUndoMax->setValue(value);
    if (w) w->Undo->SetMaxCount(value);
}

void TUndoForm::KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != 13) return;
    if (UndoAll->isChecked() && UndoBtn->isEnabled()) UndoBtnClick();
    else if (UndoPen->isChecked() && BitBtn2->isEnabled()) BitBtn2Click();
    key = 0;
}

void TUndoForm::SetHLine(int x, int y, int length) {
    TMainImageForm* w = ActiveWithUndo();
    THistoryData* record = w ? w->Undo->GetCurrentRecord() : nullptr;
    TUnionBitmap* layer = w ? w->Bitmap() : nullptr;
    if (!record || !layer) return;
    if (record->Kind & UNDO_LAYER) RestoreLayerSpan(*w, *record, x, y, length);
    TUnionBitmap* shown = w->iMainImage->Mask.get();
    RestoreMaskSpan(SavedWorkAreaMask(*record, shown), shown, x, y, length);
}

void TUndoForm::RestoreLayerSpan(TMainImageForm& w, THistoryData& record, int x, int y, int length) {
    TUnionBitmap* layer = w.Bitmap();
    const bool eight = layer->BitsPerPixel == 8;
    const std::uint8_t* before = layer->GetUndoScanLine(y);
    std::uint8_t* row = layer->GetScanLine(y);
    if (!before || !row) return;
    // The mask row goes back before the pixels, so the layer never shows
    // restored pixels under a mask that still hides them.
    RestoreMaskSpan(record.Mask, w.CurrentMask(), x, y, length);
    if (eight) {
        for (int c = x; c < x + length; ++c) row[c] = IndexMap.Map[before[c]];
    } else {
        std::copy_n(before + 3 * x, 3 * length, row + 3 * x);
    }
    layer->SetScanLine(y);
}

void TUndoForm::Restore(TMainImageForm* w, int x, int y, bool press) {
    THistoryData* record = w->Undo->GetCurrentRecord();
    TUnionBitmap* layer = w->Bitmap();
    if (!record || !layer) return;
    const bool pixels = record->Kind & UNDO_LAYER;
    TUnionBitmap* workArea = SavedWorkAreaMask(*record, w->iMainImage->Mask.get());
    if (!pixels && !workArea) return;
    // A stroke is a step of its own, taken before anything of it is written
    // (the palette its first span may extend too), so it can be undone alone.
    // A reviewed record that was undone since would go with the redo tail.
    if (press && w->Undo->InRedoTail(record)) return;
    if (press && !DesignUndoSave(w, record->Kind == UNDO_DISPLAY_MASK ? UNDO_DISPLAY_MASK : UNDO_LAYER, QRect())) {
        WriteExceptionLog(ERR_MEMORY, __FILE__, "TUndoForm::Restore", __LINE__);
        ShowErrorMessage(ERR_MEMORY);
        return;
    }
    if (pixels && layer->BitsPerPixel == 8 && PaletteRemapPending && record->BeforePaletteObject) {
        ApplyPenIndexMap(IndexMap, *w->Palette, *record->BeforePaletteObject);
        PaletteRemapPending = false;
        RefreshDesign(w);
    }
    // The before-image rows of every bitmap the spans take back stay open
    // for the segment; the ones opened are closed again whatever fails.
    std::vector<TUnionBitmap*> opened;
    for (TUnionBitmap* b : {pixels ? layer : nullptr, pixels ? record->Mask : nullptr, workArea}) {
        if (!b || std::find(opened.begin(), opened.end(), b) != opened.end()) continue;
        if (!b->BeginUndoScanLine()) {
            WriteExceptionLog(ERR_MEMORY, __FILE__, "TUndoForm::Restore", __LINE__);
            for (TUnionBitmap* o : opened) o->EndUndoScanLine();
            // Nothing of the stroke was written: its step goes again.
            if (press) w->Undo->DropLast();
            ShowErrorMessage(ERR_MEMORY);
            return;
        }
        opened.push_back(b);
    }
    if (press) stroke_.Start(w, x, y);
    else stroke_.Segment(w, x, y);
    for (TUnionBitmap* o : opened) o->EndUndoScanLine();
}

bool TUndoForm::MouseDown(const TToolMouse& mouse) {
    TMainImageForm* w = ActiveWithUndo();
    if (!w || !UndoPen->isChecked() || !ReviewActive || mouse.button != mbLeftButton) return false;
    Restore(w, mouse.x, mouse.y, true);
    return false;
}

bool TUndoForm::MouseMove(const TToolMouse& mouse) {
    TMainImageForm* w = ActiveWithUndo();
    if (!w || !stroke_.Active()) return false;
    Restore(w, mouse.x, mouse.y, false);
    return false;
}

bool TUndoForm::MouseUp(const TToolMouse&) {
    if (stroke_.Active()) {
        stroke_.End();
        if (TMainImageForm* w = ActiveWithUndo()) {
            w->SetModified(true);
            RefreshDesign(w);
        }
    }
    return false;
}

void TUndoForm::closeEvent(QCloseEvent* event) {
    event->accept();
    PostExitMessage();
}

std::optional<int> TUndoForm::ImageCursor() const { return UndoPen->isChecked() ? platform::crPen : platform::crCross; }

TToolDescriptor UndoTool() {
    TToolDescriptor tool;
    tool.number = toolUndo;
    tool.name = "Undo";
    tool.button = "sbUndo";
    tool.icon = "undo";
    tool.windowClass = "TUndoForm";
    tool.shownFlag = sfUndo;
    tool.cursor = platform::crCross;
    tool.maker = [] { return std::make_unique<TUndoForm>(); };
    return tool;
}
