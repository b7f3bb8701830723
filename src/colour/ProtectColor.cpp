// The palette window's protect panel: collects the palette entries whose pixels
// pens and fills must leave alone, and writes them into the protect bits.
#include "colour/PaletteForm.h"

#include "colour/ColorSelector.h"
#include "colour/DIB256Palette.h"
#include "foundation/FormText.h"
#include "foundation/ProgramIcons.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/ProgramPaths.h"

#include <QApplication>
#include <QBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace {
// ExitProtect saves under this section of Main.ini and the "<" button loads from it, so both must
// use the same name.
const QString kProtectSection = QStringLiteral("ProtectColor");

QToolButton* PanelButton(QWidget* parent, const char* name, const QString& glyph, bool checkable) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(glyph);
    button->setCheckable(checkable);
    return button;
}
} // namespace

void TPaletteForm::BuildProtectPanel() {
    PanelProtect = new QWidget(this);
    PanelProtect->setObjectName(QStringLiteral("PanelProtect"));
    // The panel starts hidden and disabled; sbProtectClick turns both on and a full ExitProtect
    // turns them off again.
    PanelProtect->setVisible(false);
    PanelProtect->setEnabled(false);
    auto* column = new QVBoxLayout(PanelProtect);
    column->setContentsMargins(4, 2, 4, 4);
    ColorSelectorProtect = new TColorSelector(PanelProtect);
    ColorSelectorProtect->setObjectName(QStringLiteral("ColorSelectorProtect"));
    ColorSelectorProtect->SetTab(2);
    ColorSelectorProtect->SetNumXSquares(7);
    ColorSelectorProtect->SetNumYSquares(5);
    // Seven by five chips of 26 x 21 pixels and the scroll bar: the selector's size is its chips'.
    ColorSelectorProtect->setFixedSize(200, 106);
    column->addWidget(ColorSelectorProtect, 0, Qt::AlignHCenter);
    SpeedButtonProtectNew = PanelButton(PanelProtect, "SpeedButtonProtectNew", QStringLiteral("N"), false);
    SpeedButtonProtectAll = PanelButton(PanelProtect, "SpeedButtonProtectAll", QStringLiteral("A"), false);
    SpeedButtonProtectOne = PanelButton(PanelProtect, "SpeedButtonProtectOne", QStringLiteral("1"), true);
    SpeedButtonProtectDelete = PanelButton(PanelProtect, "SpeedButtonProtectDelete", QStringLiteral("-"), true);
    SpeedButtonProtectBefore = PanelButton(PanelProtect, "SpeedButtonProtectBefore", QStringLiteral("<"), false);
    SetColourPickFaces({SpeedButtonProtectNew, SpeedButtonProtectAll, SpeedButtonProtectOne, SpeedButtonProtectDelete,
                        SpeedButtonProtectBefore});
    rzbtProtect = new QPushButton(QStringLiteral("O.K"), PanelProtect);
    rzbtProtect->setObjectName(QStringLiteral("rzbtProtect"));
    rzbtProtect->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (QToolButton* b : {SpeedButtonProtectNew, SpeedButtonProtectAll, SpeedButtonProtectOne, SpeedButtonProtectDelete,
                           SpeedButtonProtectBefore})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(rzbtProtect);
    column->addLayout(buttons);
    connect(SpeedButtonProtectNew, &QToolButton::clicked, this, [this] { SpeedButtonProtectNewClick(); });
    connect(SpeedButtonProtectAll, &QToolButton::clicked, this, [this] { SpeedButtonProtectAllClick(); });
    connect(SpeedButtonProtectOne, &QToolButton::clicked, this, [this] { SpeedButtonProtectOneClick(); });
    connect(SpeedButtonProtectDelete, &QToolButton::clicked, this, [this] { SpeedButtonProtectDeleteClick(); });
    connect(SpeedButtonProtectBefore, &QToolButton::clicked, this, [this] { SpeedButtonProtectBeforeClick(); });
    connect(rzbtProtect, &QPushButton::clicked, this, [this] { rzbtProtectClick(); });
}

void TPaletteForm::sbProtectClick() {
    LOG_SCOPE("");
    // The mode is read before ExitItem and ExitTool run, so a click while the panel is open takes
    // the closing branch whatever those two leave in EditMode.
    const bool opening = EditMode != 6;
    ExitItem();
    if (Services.ExitTool)
        Services.ExitTool();
    // Protection belongs to palette entries, so the panel opens only for a design whose pixels are
    // palette indices, that is 8 bits per pixel.
    if (opening && Design && Design->BitsPerPixel() == 8) {
        PanelProtect->raise();
        PanelProtect->setEnabled(true);
        PanelProtect->setVisible(true);
        FitToPanel();
        rzbtProtect->setFocus();
        EditMode = 6;
        sbProtect->setChecked(true);
        // The free pen stays off while the panel is open, since clicks on the image now pick
        // colours; a full ExitProtect turns it on again.
        Design->SetFreePenEnabled(false);
        TPalette* palette = Design->Palette();
        ColorSelectorProtect->SetPalette(palette);
        // The panel starts with the entries from 1 to 251 whose protect bit is already set, so the
        // user edits the present protection instead of building it anew.
        for (int i = 1; i <= 251; ++i)
            if (palette->GetColorData(i).GetProtect() == 1)
                ColorSelectorProtect->AddColor(std::uint8_t(i));
    } else {
        // Reached when the click closes the panel and also when there is no 8-bit design, so the
        // button does not stay pressed without a panel.
        sbProtect->setChecked(false);
    }
    ShowForm();
    SetExitGlyph(0);
}

// Saves and resets the selection in either case. With full false it stops there, leaving the panel
// visible and the free pen as it is; with full true it also takes down the panel and gives the
// design its pen back.
void TPaletteForm::ExitProtect(bool full) {
    LOG_SCOPE("");
    // An empty selection is saved too, so cleared colours do not come back.
    ColorSelectorProtect->SaveToFile(SettingsFolder() + QStringLiteral("/Main.ini"), kProtectSection);
    // Must follow the save, which would otherwise store the selector after its reset instead of
    // the user's selection.
    ColorSelectorProtect->Initial();
    // Drops a rectangle that has only its first corner, so the next pick starts a new one.
    PickState = 0;
    PickDragging = false;
    if (!full)
        return;
    if (Design) {
        Design->ClearFeedbackPainter();
        Design->SetFreePenEnabled(true);
    }
    PanelProtect->setEnabled(false);
    PanelProtect->setVisible(false);
    sbProtect->setChecked(false);
    RepaintImage();
}

void TPaletteForm::SpeedButtonProtectNewClick() { ColorSelectorProtect->Initial(); }

void TPaletteForm::SpeedButtonProtectAllClick() {
    if (!Design)
        return;
    // Qt stacks override cursors, so this call needs its restoreOverrideCursor below; a return
    // added between the two would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Design->SearchWholeColor(ColorSelectorProtect->GetChoice());
    ColorSelectorProtect->Invalid();
    QApplication::restoreOverrideCursor();
}

// Changes the tool tip only. The mouse handlers read the button's checked state themselves:
// checked picks single pixels, unchecked picks rectangles with two clicks.
void TPaletteForm::SpeedButtonProtectOneClick() {
    const TStringTable& common = CommonStrings();
    SpeedButtonProtectOne->setToolTip(SpeedButtonProtectOne->isChecked()
                                          ? FormText(common, 13, QStringLiteral("Pick one colour"))
                                          : FormText(common, 14, QStringLiteral("Pick by rectangle")));
}

// As with the button above, only the tool tip changes here; iMainImageMouseDown reads the checked
// state at the moment of a pick, so a rectangle begun for adding can still end as a removal.
void TPaletteForm::SpeedButtonProtectDeleteClick() {
    const TStringTable& common = CommonStrings();
    SpeedButtonProtectDelete->setToolTip(SpeedButtonProtectDelete->isChecked()
                                             ? FormText(common, 15, QStringLiteral("Remove picked colours"))
                                             : FormText(common, 16, QStringLiteral("Add picked colours")));
}

void TPaletteForm::SpeedButtonProtectBeforeClick() {
    ColorSelectorProtect->LoadFromFile(SettingsFolder() + QStringLiteral("/Main.ini"), kProtectSection);
    // RefreshFrom takes a reference, so the palette pointer is tested before it is dereferenced.
    if (ColorSelectorProtect->GetPalette())
        ColorSelectorProtect->GetChoice().RefreshFrom(*ColorSelectorProtect->GetPalette());
}

void TPaletteForm::rzbtProtectClick() {
    LOG_SCOPE("");
    TPalette* palette = GridPalette();
    if (palette) {
        // All 256 bits are cleared first, so a colour taken out of the selection loses its
        // protection; then the selected entries are set again.
        for (int i = 0; i < 256; ++i)
            palette->GetColorData(i).SetProtect(false);
        // p is a position in the selector and GetCode turns it into the palette index stored
        // there.
        for (int p = 0; p < ColorSelectorProtect->GetCount(); ++p)
            palette->GetColorData(ColorSelectorProtect->GetCode(std::uint8_t(p))).SetProtect(true);
    }
    if (Design) {
        // An empty selection switches protection off for the design as a whole.
        Design->SetProtect(ColorSelectorProtect->GetCount() > 0);
        Design->ApplyPalette();
    }
    SpeedButtonExitClick();
}

// Handles a click on the image. In protect mode a pick takes one pixel or sets a corner of a
// rectangle; afterwards any click that got past the tests at the top may raise the palette's use
// colour.
void TPaletteForm::iMainImageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
    LOG_SCOPE("");
    if (!Design)
        return;
    QPoint point(x, y);
    const bool reflected = Design->HasReflection();
    if (reflected) {
        // With a reflection the click is mirrored first, and a click whose mirrored point falls
        // outside the reflection rectangle is ignored. The edges belong to the rectangle, because
        // QRect's right and bottom are the last pixels inside.
        point = Design->MirrorPoint(x, y);
        const QRect r = Design->ReflectionRect();
        if (point.x() < r.left() || point.x() > r.right() || point.y() < r.top() || point.y() > r.bottom())
            return;
    }
    const bool pick = button == Qt::MiddleButton || (button == Qt::LeftButton && (shift & Qt::ShiftModifier));
    if (EditMode == 6 && pick) {
        const bool remove = SpeedButtonProtectDelete->isChecked();
        if (SpeedButtonProtectOne->isChecked()) {
            // The point may lie beside the design, where there is no pixel to read.
            if (point.x() >= 0 && point.y() >= 0 && point.x() < Design->Width() && point.y() < Design->Height()) {
                const std::uint32_t value = Design->GetPixel(point.x(), point.y());
                if (remove)
                    ColorSelectorProtect->DeleteColor(std::uint8_t(value));
                else
                    ColorSelectorProtect->AddColor(std::uint8_t(value));
            }
        } else if (PickState > 0) {
            // PickRect keeps the corners in the order and the image coordinates of the clicks, so
            // its right may be smaller than its left. They are sorted and mirrored only in the
            // local values below.
            PickRect.setRight(x);
            PickRect.setBottom(y);
            Design->SetFeedbackRect(PickRect.left(), PickRect.top(), PickRect.right(), PickRect.bottom(), true);
            // Clicks at 40,10 and 12,30 give left 12, right 40, top 10 and bottom 30. The loops
            // stop before right and bottom, so they read columns 12 to 39 and rows 10 to 29.
            int left = std::min(PickRect.left(), PickRect.right()), right = std::max(PickRect.left(), PickRect.right());
            int top = std::min(PickRect.top(), PickRect.bottom()), bottom = std::max(PickRect.top(), PickRect.bottom());
            if (reflected) {
                // Mirroring can swap the sides, so the two corners are sorted a second time.
                const QPoint a = Design->MirrorPoint(left, top);
                const QPoint b = Design->MirrorPoint(right, bottom);
                left = std::min(a.x(), b.x());
                right = std::max(a.x(), b.x());
                top = std::min(a.y(), b.y());
                bottom = std::max(a.y(), b.y());
            }
            // The band may leave the design: only its pixels are read.
            left = std::max(left, 0);
            top = std::max(top, 0);
            right = std::min(right, Design->Width());
            bottom = std::min(bottom, Design->Height());
            // Two clicks in one row or column span nothing to read, but they still end the pick
            // below.
            if (left < right && top < bottom) {
                if (!Design->BeginScanLine()) {
                    WRITE_EXCEPTION_LOG(ERR_MEMORY);
                    ShowErrorMessage(ERR_MEMORY);
                    return;
                }
                for (int row = top; row < bottom; ++row) {
                    const std::uint8_t* line = Design->GetScanLine(row);
                    if (!line)
                        continue;
                    // In an 8-bit line a byte is one pixel and its value the palette index, so it
                    // goes to the selector directly.
                    for (int col = left; col < right; ++col) {
                        if (remove)
                            ColorSelectorProtect->DeleteColor(line[col]);
                        else
                            ColorSelectorProtect->AddColor(line[col]);
                    }
                }
                // Closes the access opened by BeginScanLine; the loops skip null lines instead of
                // returning, so this call is reached.
                Design->EndScanLine();
            }
            PickState = 0;
            PickDragging = false;
            Design->ClearFeedbackPainter();
        } else {
            PickRect = QRect();
            // The first click sets both corners to the same point, and mouse moves then drag the
            // second one.
            PickRect.setCoords(x, y, x, y);
            Design->SetFeedbackRect(x, y, x, y, true);
            PickDragging = true;
            // The handlers here test only whether PickState is above 0: above 0 means that a first
            // corner waits for its partner.
            PickState = 11;
        }
    }
    TPalette* palette = Design->Palette();
    const int choice = DIB256Palette->GetChoiceIndex();
    // The use colour only grows here: with 12 in use, choosing index 20 raises it to 20, while
    // choosing 5 changes nothing.
    if (palette && palette->GetUseColor() < choice) {
        palette->SetUseColor(std::uint16_t(choice));
        // The grid may show a palette object other than the design's, which then needs the same
        // value.
        if (GridPalette() && GridPalette() != palette)
            GridPalette()->SetUseColor(std::uint16_t(choice));
        DIB256Palette->SetUseColor(std::uint16_t(choice));
    }
}

void TPaletteForm::iMainImageMouseMove(Qt::KeyboardModifiers, int x, int y) {
    // Moves matter only between the two clicks of a rectangle pick; at other times there is no
    // band to stretch.
    if (EditMode != 6 || SpeedButtonProtectOne->isChecked() || PickState <= 0 || !Design)
        return;
    PickRect.setRight(x);
    PickRect.setBottom(y);
    Design->SetFeedbackRect(PickRect.left(), PickRect.top(), PickRect.right(), PickRect.bottom(), true);
    PickDragging = true;
}
