/*
 * Turns table positions and palette colours into display text. ProgramTableName picks one table by
 * kind and asks it for the code text of a page and number. ChartColorTexts maps a palette colour's
 * kind to a label, fetches the matching table text through ProgramTableName, and then lets the
 * user flag and empty results change what is shown. Nothing is kept between calls; the only shared
 * state is the program-wide table pointers, which may be null.
 */
#include "colour/ColorTableNames.h"

#include "colour/ColorTable.h"
#include "colour/PrinterColor.h"
#include "colour/core/ColorData.h"
#include "colour/core/ColorLibrarySearch.h"

QString ProgramTableName(TColorTableKind table, int page, int number) {
    // Page is cut to 16 bits and number to its low 8, so a number of 300 is looked up as 44.
    const auto p = std::uint16_t(page);
    const auto n = std::uint8_t(number);
    switch (table) {
    // The printer text comes from a static call, so unlike the cases below it needs no null test.
    case ctPrinterColor: return TPrinterColor::GetCodeText(p, n);
    case ctPantone1000: return Pantone1000Table ? Pantone1000Table->GetColorName(p, n) : QString();
    case ctPantoneTextile: return PantoneTextileTable ? PantoneTextileTable->GetColorName(p, n) : QString();
    case ctStandardColor: return StandardColorTable ? StandardColorTable->GetColorName(p, n) : QString();
    case ctTextileColor: return TextileColorTable ? TextileColorTable->GetColorName(p, n) : QString();
    }
    return QString();
}

void ChartColorTexts(const TColorData& colour, QString& kind, QString& detail) {
    kind.clear();
    detail.clear();
    const int page = colour.GetPage(), number = colour.GetNumber();
    // Each part is the complement of a channel: red 255, green 128, blue 0 gives " 0 - 127 - 255",
    // with a leading space.
    const QString cmy = QString::asprintf(" %d - %d - %d", 255 - colour.Red, 255 - colour.Green, 255 - colour.Blue);
    const QString code = BookColorText(colour, TAG_COLOR_BOOK_NAME);
    // The table text of the colour's kind, and whether it names a table colour at all.
    QString table;
    switch (colour.GetKind()) {
    case ckNormal:
        table = page != 0 ? ProgramTableName(ctPrinterColor, page, number) : QString();
        kind = page != 0 ? QStringLiteral("Printer Color") : QStringLiteral("Normal Color");
        break;
    case ckPantone1000:
        table = ProgramTableName(ctPantone1000, page, number);
        kind = QStringLiteral("Thousand Color");
        break;
    case ckPantoneTextile:
        table = ProgramTableName(ctPantoneTextile, page, number);
        kind = QStringLiteral("Textile Code Color");
        break;
    case ckStandard:
        table = ProgramTableName(ctStandardColor, page, number);
        kind = QStringLiteral("TSv Standard Color");
        break;
    case ckTextile:
        table = ProgramTableName(ctTextileColor, page, number);
        kind = QStringLiteral("TSv Textile Color");
        break;
    case ckPantone:
        table = ProgramTableName(ctPantoneTextile, page, number);
        kind = QStringLiteral("Reference Color");
        break;
    case ckColorBook:
        table = code;
        kind = QStringLiteral("Color Book Color");
        break;
    // An unlisted kind leaves both texts empty, even for a user colour, because the flag is tested
    // further down.
    default: return;
    }
    if (colour.GetInfor() & COLOR_USER) {
        // A user colour names its library and its own name; kind 5 names nothing.
        if (colour.GetKind() == ckPantone) {
            // The switch has already set a label for this kind, so it must be cleared again.
            kind.clear();
            return;
        }
        const QString file = colour.GetFileName() ? *colour.GetFileName() : QString();
        const QString name = colour.GetColorName() ? *colour.GetColorName() : QString();
        kind = QStringLiteral("User Color");
        // Both names go into one arg call, so a "%2" inside a file name is not taken for a place
        // marker.
        detail = colour.GetKind() == ckNormal && page == 0 ? QStringLiteral("%1 - %2 ").arg(file, name)
                                                           : QStringLiteral("%1 - %2:(%3)").arg(file, name, table);
        return;
    }
    // These two kinds show the cyan, magenta and yellow values when the table has no text; the
    // other table kinds then show an empty detail.
    const bool cmyWhenEmpty = colour.GetKind() == ckPantoneTextile || colour.GetKind() == ckPantone;
    if (colour.GetKind() == ckNormal && page == 0)
        detail = cmy;
    else
        detail = table.isEmpty() && cmyWhenEmpty ? cmy : table;
}
