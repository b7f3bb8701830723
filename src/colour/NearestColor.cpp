// The palette window's ties to the colour libraries beyond the search: the
// nearest library colour of an entry or of the edited colour, the names of
// entries, the grid's double-click, and the repaint after palette changes.
#include "colour/PaletteForm.h"

#include "colour/ColorRefQt.h"
#include "colour/DIB256Palette.h"
#include "colour/core/ColorConvert.h"
#include "foundation/core/ToolNumbers.h"
#include "foundation/core/CallTrace.h"
#include "foundation/ShapeControls.h"

#include <QLabel>
#include <QLineEdit>
#include <QCheckBox>
#include <QSpinBox>
#include <array>

namespace {
// Runs two kinds of nearest-colour lookup. Finder takes a palette entry, searches the library
// chosen by LibraryKind and shows the hit in the finder label, its colour shape and the library
// window, leaving the palette alone. NearestIntoPalette takes the colour being edited, lets
// SearchLibrary write the hit into the chosen entry, then has RepaintImage bring the design up to
// date. Searches work on RGBQUAD values and brushes on COLORREF values, so results are converted
// in between.
QString TagText(const TColorData& colour, std::uint16_t id) {
    const TAdditionalColorDataTag* tag = colour.GetAdditional().FindTag(id);
    if (!tag || tag->Data.empty())
        return QString();
    // Type 6 is read as UTF-16 units, any other type as Latin-1 bytes. Both end at the first zero
    // or, without one, at the end of the data; an odd last byte of UTF-16 is ignored.
    if (tag->Type == 6) {
        const auto* units = reinterpret_cast<const char16_t*>(tag->Data.data());
        const std::size_t n = tag->Data.size() / 2;
        std::size_t len = 0;
        while (len < n && units[len])
            ++len;
        return QString::fromUtf16(units, qsizetype(len));
    }
    const auto* bytes = reinterpret_cast<const char*>(tag->Data.data());
    std::size_t len = 0;
    while (len < tag->Data.size() && bytes[len])
        ++len;
    return QString::fromLatin1(bytes, qsizetype(len));
}
} // namespace

// Without a hit, label and colorRef are ignored: the text falls back to "None" and the shape turns
// white.
void TPaletteForm::SetFinderState(bool found, const QString& label, std::uint32_t colorRef) {
    LabelLibraryFinder->setText(found ? label : Text(9, "None"));
    ShapeLibraryFinder->SetBrush(QBrush(FromColorRef(found ? colorRef : 0xFFFFFF)));
}

void TPaletteForm::Finder(int index) {
    LOG_SCOPE("");
    TPalette* palette = GridPalette();
    if (!palette || index < 0 || index > 255)
        return;
    // The top byte is no part of the colour and is masked off before the search.
    const std::uint32_t c = palette->GetColorData(index).GetRGBQuad() & 0xFFFFFF;
    switch (LibraryKind) {
    case 1: {
        int page = 0, light = 0, column = 0;
        if (LibraryTables->PrinterFindColor(c, page, light, column)) {
            std::uint8_t r = 0, g = 0, b = 0;
            int number = 0, lightCode = 0;
            LibraryTables->PrinterColorAt(page, light, column, r, g, b, number, lightCode);
            LibraryWindows->SetPage(page);
            LibraryWindows->SetGridCell(column + 1, light + 1);
            // The label shows the complement of each channel: red 255, green 128, blue 0 reads "
            // 0-127-255".
            SetFinderState(true, QStringLiteral(" %1-%2-%3").arg(255 - r).arg(255 - g).arg(255 - b), MakeColorRef(r, g, b));
        } else {
            SetFinderState(false, QString(), 0);
        }
        break;
    }
    case 2:
    case 3: {
        int pageIndex = -1, position = 0;
        if (LibraryTables->TableFindColor(LibraryKind, c, pageIndex, position)) {
            const std::uint32_t color = ShowTableHit(pageIndex, position);
            SetFinderState(true, LibraryTables->TableCodeText(LibraryKind, pageIndex, position), color);
        } else {
            SetFinderState(false, QString(), 0);
        }
        break;
    }
    case 4: {
        TColorData found;
        if (LibraryWindows->FindNearestInLibraries(c, LibraryLocation, CheckBoxFinder->isChecked(), found)) {
            const int kind = found.GetInfor() & 0x0FFF;
            QString text;
            if (kind == 0 && found.Page > 0)
                text = QStringLiteral("(PrinterColor) %1").arg(LibraryTables->PrinterCodeText(found.Page, found.Number));
            else if (kind == 0)
                text = QStringLiteral("(Normal) %1 - %2 - %3").arg(255 - found.Red).arg(255 - found.Green).arg(255 - found.Blue);
            else if (kind == 3)
                text = QStringLiteral("(TSv Standard) %1").arg(LibraryTables->ColorName(3, found.Page, found.Number));
            else if (kind == 4)
                text = QStringLiteral("(TSv Textile) %1").arg(LibraryTables->ColorName(4, found.Page, found.Number));
            const QString* name = found.GetColorName();
            QString label;
            // The colour's own name comes first, then the book's text for a colour book chip, then
            // the text by kind. Giving arg both values in one call keeps a "%2" inside the name
            // from being replaced.
            if (name && !name->isEmpty())
                label = QStringLiteral("[%1]  %2").arg(*name, text);
            else if (kind == ckColorBook)
                label = TagText(found, TAG_COLOR_BOOK_NAME);
            else
                label = text;
            SetFinderState(true, label, found.GetColor());
        } else {
            SetFinderState(false, QString(), 0);
        }
        break;
    }
    case 6:
        if (LibraryWindows->ColorBookExists()) {
            std::uint32_t colour = 0;
            QString name;
            if (LibraryWindows->FindNearestChip(c, colour, nullptr, name)) {
                LabelLibraryFinder->setText(name);
                ShapeLibraryFinder->SetBrush(QBrush(FromColorRef(colour)));
            } else {
                SetFinderState(false, QString(), 0);
            }
        } else {
            // With no book open the label is emptied, which sets this state apart from a search
            // that found "None".
            LabelLibraryFinder->clear();
            ShapeLibraryFinder->SetBrush(QBrush(Qt::white));
        }
        break;
    // Returning here skips View, so a kind without a search leaves the library window as it is.
    default:
        return;
    }
    LibraryWindows->View();
}

void TPaletteForm::NearestIntoPalette(bool book) {
    LOG_SCOPE("");
    ShowForm();
    if (!GridPalette())
        return;
    std::uint32_t colour;
    // The search wants red in the third byte: 255, 128, 0 packs to 0xFF8000. Mode 2 holds hue in
    // degrees and the other two values in percent, scaled here to fractions.
    if (EditMode == 1 || EditMode == 7)
        colour = (std::uint32_t(CurrentRed) << 16) | (std::uint32_t(CurrentGreen) << 8) | CurrentBlue;
    else if (EditMode == 2)
        colour = HLSToRGBQuad(rzSpinEditA->value(), rzSpinEditB->value() * 0.01, rzSpinEditC->value() * 0.01);
    else {
        if (ColorEdited)
            ColorEdited = false;
        return;
    }
    // Without an open colour book there is no chip to take: nothing changes.
    if (book && !LibraryWindows->ColorBookExists())
        return;
    // SearchLibrary uses the grid's palette without a test of its own, so the check above must
    // come first. If nothing is found it returns the colour it was given, and the cursor shows
    // that.
    const std::uint32_t r = SearchLibrary(colour, book);
    CursorColor->SetBrush(QBrush(FromColorRef(RGBQuadToColorRef(r))));
    ColorEdited = false;
    BackupTaken = false;
    RepaintImage();
}

std::uint32_t TPaletteForm::SearchLibrary(std::uint32_t c, bool book) {
    LOG_SCOPE("");
    TPalette* palette = GridPalette();
    const int i = DIB256Palette->GetChoiceIndex();
    TColorData candidate;
    candidate.Assign(palette->GetColorData(i));
    std::uint32_t result = c;
    // The table numbers 2 and 3 below are library kinds as in Finder, not the colour kinds 3 and 4
    // that it labels TSv Standard and TSv Textile.
    if (!book) {
        int best = -1;
        int pageIndex = 0, position = 0, pageNumber = 0;
        TColorData entry;
        if (LibraryTables->TableFindColor(2, c, pageIndex, position) &&
            LibraryTables->TablePageColor(2, pageIndex, position, entry, pageNumber)) {
            best = ColorDistance(c, entry.GetRGBQuad());
            candidate.SetTSvStandardColor(std::uint16_t(pageNumber), entry.Number, entry.Red, entry.Green, entry.Blue);
            result = entry.GetRGBQuad() & 0xFFFFFF;
        }
        if (LibraryTables->TableFindColor(3, c, pageIndex, position) &&
            LibraryTables->TablePageColor(3, pageIndex, position, entry, pageNumber)) {
            const int d = ColorDistance(c, entry.GetRGBQuad());
            // A tie keeps the hit from table 2: distances 40 and 40 leave it in place, 40 and 39
            // let table 3 win.
            if (best == -1 || d < best) {
                best = d;
                candidate.SetTSvTextileColor(std::uint16_t(pageNumber), entry.Number, entry.Red, entry.Green, entry.Blue);
                result = entry.GetRGBQuad() & 0xFFFFFF;
            }
        }
        // With no hit in either table, the entry becomes a plain colour of the edited value and
        // result is still c.
        if (best == -1)
            candidate.SetNormal(std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c));
    } else {
        TColorData chip;
        std::uint32_t colourRef = 0;
        QString name;
        // Unlike the table search, a missing chip ends the call here, with neither a backup nor a
        // change to the entry.
        if (!LibraryWindows->FindNearestChip(c, colourRef, &chip, name))
            return c;
        candidate.SetPantoneColor2(chip);
        result = chip.GetRGBQuad() & 0xFFFFFF;
    }
    const TColorData& old = palette->GetColorData(i);
    // Protection stays with the palette entry whatever colour is put into it, so it is carried
    // over before the comparison.
    candidate.SetProtect(old.GetProtect() != 0);
    // Taking the colour the entry already holds makes no backup and no copy. The source counts
    // too: the same red, green and blue from another page is a change.
    const bool same = candidate.Infor == old.Infor && candidate.GetColor() == old.GetColor() &&
                      candidate.Page == old.Page && candidate.Number == old.Number && candidate.IsEqual(old);
    if (!same) {
        // The transfer is a change of its own: back the entry up before it.
        SaveColorBackup();
        DIB256Palette->Copy(i, candidate);
    }
    return result;
}

QString TPaletteForm::GetColorInfoText(int n) {
    TPalette* palette = GridPalette();
    if (!palette || n < 0 || n > 255)
        return QString();
    const TColorData& e = palette->GetColorData(n);
    const int info = e.GetInfor();
    const bool user = info & COLOR_USER;
    // A user colour keeps its kind in the low four bits, other colours in the low twelve.
    const int k = user ? (info & 0x0F) : (info & 0x0FFF);
    QString name;
    switch (k) {
    case 0: if (e.Page > 0) name = LibraryTables->PrinterCodeText(e.Page, e.Number); break;
    case 1: name = LibraryTables->ColorName(1, e.Page, e.Number); break;
    case 2: name = LibraryTables->ColorName(2, e.Page, e.Number); break;
    case 3: name = LibraryTables->ColorName(3, e.Page, e.Number); break;
    case 4: name = LibraryTables->ColorName(4, e.Page, e.Number); break;
    // Kind 5 is named through the lookup for kind 2, but only outside user libraries; a user
    // colour of kind 5 gets an empty text below.
    case 5: if (!user) name = LibraryTables->ColorName(2, e.Page, e.Number); break;
    case 6: name = TagText(e, TAG_COLOR_BOOK_NAME); break;
    default: return QString();
    }
    if (user) {
        const QString file = e.GetFileName() ? *e.GetFileName() : QString();
        const QString colour = e.GetColorName() ? *e.GetColorName() : QString();
        // A plain user colour has no library code, so the bracketed part is left out.
        if (k == 0 && e.Page == 0)
            return QStringLiteral("%1 - %2 ").arg(file, colour);
        if (k == 5)
            return QString();
        return QStringLiteral("%1 - %2:(%3)").arg(file, colour, name);
    }
    return name;
}

void TPaletteForm::DIB256PaletteDblClick() {
    LOG_SCOPE("");
    if (!Design || !GridPalette())
        return;
    if (Tool() == toolStyleCombo && Services.PatternLibraryAddColorPattern)
        Services.PatternLibraryAddColorPattern();
    const int k = DIB256Palette->GetCursorIndex();
    TPalette* palette = GridPalette();
    if (palette->GetColorCount() <= k) {
        DIB256Palette->SetNormal(palette->GetColorCount(), 0, 0, 0);
        if (OnChoiceColor)
            OnChoiceColor(k);
        // The grid may show a palette other than the design's; the index then goes to both.
        Design->Palette()->SetUseColor(std::uint16_t(k));
        if (palette != Design->Palette())
            palette->SetUseColor(std::uint16_t(k));
    }
    if (Tool() == toolVector && Services.VectorCommand) {
        const int command = Services.VectorCommand();
        if (command == 33 || command == 35) {
            // A running merge is ended before the selected objects change colour. Command 35
            // passes true, command 33 false.
            if (Has(Services.VectorMergeRunning) && Services.VectorExitMerge)
                Services.VectorExitMerge();
            if (Has(Services.VectorHasSelection) && Services.VectorChangeObjectColor)
                Services.VectorChangeObjectColor(command == 35);
        }
    }
}

// Works only for 8-bit designs; for others it returns at once and PaletteChanged stays as it was.
void TPaletteForm::RepaintImage() {
    if (!Design || Design->BitsPerPixel() != 8 || !GridPalette())
        return;
    const int choice = DIB256Palette->GetChoiceIndex();
    if (Has(Services.ColorWayExists)) {
        if (Services.ColorWayColorChange) {
            // The colour way receives the whole table along with the chosen index, whether or not
            // PaletteChanged is set; only the branch below asks for that flag.
            std::array<std::uint32_t, 256> table{};
            GridPalette()->GetRGBQuads(table.data(), 256);
            Services.ColorWayColorChange(choice, table.data());
        }
    } else if (PaletteChanged) {
        Design->ApplyPaletteColor(choice);
    }
    Design->RefreshImage();
    if (Services.PenSetColorsFromPalette)
        Services.PenSetColorsFromPalette(*Design->Palette());
    Design->RedrawRepeatIfShown();
    // Cleared once the change is applied, so a further call without a new change skips
    // ApplyPaletteColor but still refreshes the image.
    PaletteChanged = false;
}
