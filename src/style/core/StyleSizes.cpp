/*
 * Turns size texts between their cell form and their stored form, and moves two nine-row sets of
 * them to and from an INI file. Writing and reading share the section names and use the row index
 * as the key, so both must change together. Each text passes through a number parse on its way, in
 * either direction.
 */
#include "style/core/StyleSizes.h"

#include "foundation/core/NumberText.h"
#include "platform/IniFile.h"

#include <cmath>

namespace stylesizes {

namespace {
const QString kUpper = QStringLiteral("UpperSize"), kLower = QStringLiteral("LowerSize");
} // namespace

QString StoredSize(const QString& cell) {
    const std::optional<double> value = TypedNumber(cell);
    return value ? FileNumber(*value) : QString();
}

QString ShownSize(const QString& stored) {
    const std::optional<double> value = TypedNumber(stored);
    return value ? ShownNumber(*value) : QString();
}

// A NaN compares unequal to 0, so the finite test is needed to keep it out of the cell.
QString SizeCell(double value) { return std::isfinite(value) && value != 0.0 ? ShownNumber(value) : QString(); }

bool WriteSizeFile(const QString& path, const TSizeTexts& upper, const TSizeTexts& lower) {
    // Kept in memory and written once, whole.
    platform::TMemIniFile ini(path);
    // Empty rows are written too, so a cleared cell replaces its older value.
    for (int i = 0; i < kRows; ++i) {
        ini.WriteString(kUpper, QString::number(i), StoredSize(upper[std::size_t(i)]));
        ini.WriteString(kLower, QString::number(i), StoredSize(lower[std::size_t(i)]));
    }
    return ini.UpdateFile();
}

void ReadSizeFile(const QString& path, TSizeTexts& upper, TSizeTexts& lower) {
    const platform::TIniFile ini(path);
    for (int i = 0; i < kRows; ++i) {
        upper[std::size_t(i)] = ShownSize(ini.ReadString(kUpper, QString::number(i), QString()));
        lower[std::size_t(i)] = ShownSize(ini.ReadString(kLower, QString::number(i), QString()));
    }
}

TSizeKey SizeGridKey(QChar typed) {
    const char16_t c = typed.unicode();
    if ((c >= u'0' && c <= u'9') || IsTypedDecimalSeparator(typed) || (c >= 0x25 && c <= 0x28) || c == 8)
        return TSizeKey::Pass;
    return c == 13 ? TSizeKey::PassAndNextRow : TSizeKey::Drop;
}

} // namespace stylesizes
