// The N3D manager's view settings: the layers the image shows, the grid over
// it and its colours, a set's density, simulation and transparent flags, the
// mapping colour, the page switch and the fixing point on the pattern preview.
#include "mapping3d/N3DMappingForm.h"

#include "colour/DIB256Palette.h"
#include "colour/PaletteForm.h"
#include "controls/core/LayerStack.h"
#include "foundation/NumEdit.h"
#include "image/SelvanBitmap.h"
#include "image/window/MainImageForm.h"
#include "mapping3d/N3DPreviewImage.h"
#include "mapping3d/n3d/core/N3D.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace {

// The pattern bitmap of the current grid's group, null when there is none.
const TSelvanBitmap* CurrentPattern(T3CP& set) {
    const TData3D2* grid = set.EditedGrid();
    const PatternGroup* group = grid ? set.GroupOf(*grid) : nullptr;
    return group && group->Pattern && group->Pattern->Width > 0 && group->Pattern->Height > 0 ? group->Pattern.get()
                                                                                              : nullptr;
}

std::uint32_t PaletteForeground() {
    TPaletteForm* palette = PaletteForm();
    return palette && palette->DIB256Palette ? palette->DIB256Palette->GetFGColor() : 0;
}

} // namespace

void TN3DMappingForm::ConnectViewSettings() {
    connect(cbViewBase, &QCheckBox::clicked, this, [this](bool on) { LayerBoxClick(0, on); });
    connect(cbViewDisplay, &QCheckBox::clicked, this, [this](bool on) { LayerBoxClick(TN3D::kDisplayLayer, on); });
    connect(cbVisible, &QCheckBox::clicked, this,
            [this](bool on) { LayerBoxClick(TN3D::kColorMaskLayer, on && SelectedN3DSet()); });
    connect(cbViewGrid, &QCheckBox::clicked, this, [this] { cbViewGridClick(); });
    connect(cbSimulation, &QCheckBox::clicked, this, [](bool on) {
        if (T3CP* set = SelectedN3DSet()) set->Excluded = on ? 0 : 1;
    });
    connect(cbTransparent, &QCheckBox::clicked, this, [](bool on) {
        if (T3CP* set = SelectedN3DSet())
            for (auto& group : set->Groups) group->UseKeyColor = on ? 1 : 0;
    });
    connect(edDensity, &TNumEdit::OnKeyDown, this, [this] { edDensityKeyDown(); });
    connect(stGridColor, &QPushButton::clicked, this, [this] { stGridColorMouseDown(false); });
    connect(stGridFocusColor, &QPushButton::clicked, this, [this] { stGridColorMouseDown(true); });
    connect(spMappingColor, &QPushButton::clicked, this, [this] { spMappingColorMouseDown(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
    connect(sbFix, &QPushButton::clicked, this, [this] { sbFixClick(); });
    connect(PreviewImage, &TN3DPreviewImage::Pressed, this, [this](int x, int y) { PreviewImageMouseDown(x, y); });
}

void TN3DMappingForm::LayerBoxClick(int layer, bool visible) {
    TN3D* doc = ActiveN3D();
    if (!doc) return;
    doc->Layers().StartLayerVisibleChange(layer, visible);
    doc->Layers().LayerVisibleChange(layer, visible);
    Repaint();
}

void TN3DMappingForm::cbViewGridClick() {
    if (!SelectedN3DSet()) return;
    SetGridHook(cbViewGrid->isChecked());
    Repaint();
}

void TN3DMappingForm::stGridColorMouseDown(bool focus) {
    TN3D* doc = ActiveN3D();
    if (!doc || !PaletteForm()) return;
    const std::uint32_t colour = PaletteForeground();
    (focus ? doc->FocusColor : doc->GridColor) = colour;
    SetSwatch(focus ? stGridFocusColor : stGridColor, colour);
    Repaint();
}

void TN3DMappingForm::spMappingColorMouseDown() {
    T3CP* set = SelectedN3DSet();
    TData3D2* grid = set ? set->EditedGrid() : nullptr;
    if (!grid) return;
    // The colour the tools paint with, so the fill's region meets the grid.
    grid->MappingColor = MainImageForm->ForegroundColorRef();
    SetSwatch(spMappingColor, grid->MappingColor);
}

void TN3DMappingForm::edDensityKeyDown() {
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    // Whole percents from 0 to 100, whatever the box holds (its value stops
    // at 0 while the text may still read below it).
    double value = edDensity->Value();
    ParseDecimalText(edDensity->text(), value);
    const int density = std::isfinite(value) ? int(std::clamp(std::trunc(value), 0.0, 100.0)) : 0;
    set->Density = density;
    TypingDensity = true;
    UpdateAll();
    TypingDensity = false;
}

void TN3DMappingForm::ShowDensity(int density) {
    // While a key is typed only a number that reads otherwise is written, so
    // an entry begun ("", "-") and the key's place in the text are kept.
    double shown = 0;
    const bool readable = ParseDecimalText(edDensity->text(), shown);
    if (TypingDensity ? readable && shown != density : !readable || shown != density) edDensity->SetValue(density);
}

void TN3DMappingForm::ShowPatternManager(bool shown) {
    if (!N3DPatternForm) return;
    if (shown) {
        N3DPatternForm->UpdateAll();
        N3DPatternForm->show();
    } else {
        N3DPatternForm->hide();
    }
}

void TN3DMappingForm::ShowSetControls(bool shown) {
    gb3CP->setVisible(shown);
    PageControl->setVisible(shown);
    resize(width(), shown ? 400 : 180);
}

void TN3DMappingForm::PageControlChange() {
    if (!SelectedN3DSet()) return;
    sbFix->setChecked(false);
    ReleaseModeButtons();
    SetGridPen();
    UpdateGB();
}

bool TN3DMappingForm::DrawPreviewPattern() {
    PreviewImage->Fill(palette().button().color());
    T3CP* set = SelectedN3DSet();
    const TSelvanBitmap* pattern = set ? CurrentPattern(*set) : nullptr;
    return pattern && PreviewImage->StretchDraw(*pattern);
}

void TN3DMappingForm::sbFixClick() {
    T3CP* set = SelectedN3DSet();
    if (!set) return;
    SetGridPen();
    if (!sbFix->isChecked()) {
        UpdateGB();
        return;
    }
    const TSelvanBitmap* pattern = CurrentPattern(*set);
    if (!pattern || !DrawPreviewPattern()) return;
    const QPoint offset = set->EditedGrid()->PatternOffset;
    FixMarkX = int(std::int64_t(offset.x()) * PreviewImage->width() / pattern->Width);
    FixMarkY = int(std::int64_t(offset.y()) * PreviewImage->height() / pattern->Height);
    PreviewImage->InvertCross(FixMarkX, FixMarkY);
}

void TN3DMappingForm::PreviewImageMouseDown(int x, int y) {
    T3CP* set = SelectedN3DSet();
    const TSelvanBitmap* pattern = set ? CurrentPattern(*set) : nullptr;
    if (!pattern || PreviewImage->width() <= 0 || PreviewImage->height() <= 0) return;
    set->EditedGrid()->PatternOffset = QPoint(int(std::int64_t(pattern->Width) * x / PreviewImage->width()),
                                              int(std::int64_t(pattern->Height) * y / PreviewImage->height()));
    // The old cross drawn again is erased; the new one stands at the click.
    PreviewImage->InvertCross(FixMarkX, FixMarkY);
    PreviewImage->InvertCross(x, y);
    FixMarkX = x;
    FixMarkY = y;
}
