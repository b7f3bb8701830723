#include "colour/core/ColorBookMaker.h"

#include "colour/core/ColorData.h"
#include "colour/core/ColorLibraryFile.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/ErrorLog.h"
#include "foundation/core/NumberText.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Fields the maker reads: no field after this one is looked at.
constexpr int LAST_FIELD = 39;
// Lines that carry the one-byte mark tag (counted from 1).
constexpr int FIRST_MARKED_LINE = 379, LAST_MARKED_LINE = 385;

// A number at the start of a field: blanks, a sign and digits; 0 without digits.
long FieldInteger(const QByteArray& field) { return std::strtol(field.constData(), nullptr, 10); }

double FieldDecimal(const QByteArray& field) {
    // strtod would also take hex and exponents; only sign, digits and one point count.
    const char* p = field.constData();
    while (*p == ' ' || *p == '\t')
        ++p;
    QByteArray plain;
    if (*p == '+' || *p == '-')
        plain += *p++;
    while (*p >= '0' && *p <= '9')
        plain += *p++;
    if (*p == '.') {
        plain += *p++;
        while (*p >= '0' && *p <= '9')
            plain += *p++;
    }
    if (const std::optional<double> value = FileNumberValue(QString::fromLatin1(plain)))
        return *value;
    // Digits that read as no number are more than a double holds: infinity on their side.
    const bool digits = std::any_of(plain.begin(), plain.end(), [](char c) { return c >= '0' && c <= '9'; });
    return !digits ? 0.0 : plain.startsWith('-') ? -HUGE_VAL : HUGE_VAL;
}

std::uint8_t ColourByte(const QByteArray& field) {
    const double v = std::trunc(FieldDecimal(field));
    // More digits than a double holds read as infinity, which has no low
    // byte: it stands at the end of the range on its side.
    if (!std::isfinite(v))
        return v > 0 ? 255 : 0;
    return std::uint8_t(std::int64_t(std::fmod(v, 4294967296.0)));
}

void AddText(TColorData& colour, std::uint16_t id, QByteArray text) {
    text.append('\0');
    colour.GetAdditional().AddTag(id, 2, std::uint32_t(text.size()), text.constData());
}

} // namespace

void MakeBookColor(const QByteArray& line, int lineNumber, const QString& bookName, TColorData& colour) {
    QList<QByteArray> fields = line.split('\t');
    while (fields.size() <= LAST_FIELD)
        fields.append(QByteArray());
    const std::uint8_t red = ColourByte(fields[18]), green = ColourByte(fields[19]), blue = ColourByte(fields[20]);
    colour = TColorData();
    colour.Infor = std::uint16_t(COLOR_USER | COLOR_HAS_FILE | COLOR_HAS_NAME | ckColorBook);
    colour.Page = std::uint16_t(FieldInteger(fields[0]));
    colour.Number = std::uint8_t(FieldInteger(fields[1]));
    colour.Red = red;
    colour.Green = green;
    colour.Blue = blue;
    colour.Values[0] = red;
    colour.Values[1] = green;
    colour.Values[2] = blue;
    colour.SetFileName(QString());
    colour.SetColorName(QString());
    const auto order = std::int32_t(FieldInteger(fields[3]));
    colour.GetAdditional().AddTag(TAG_BOOK_ORDER, 4, 1, &order);
    AddText(colour, TAG_BOOK_CODE, fields[4]);
    AddText(colour, TAG_BOOK_COLOR_NAME, fields[5]);
    const std::uint8_t viewOnly = 0;
    colour.GetAdditional().AddTag(TAG_BOOK_VIEW_ONLY, 1, 1, &viewOnly);
    if (lineNumber == 1)
        AddText(colour, TAG_BOOK_TITLE, platform::EncodeLegacy(bookName));
    if (lineNumber >= FIRST_MARKED_LINE && lineNumber <= LAST_MARKED_LINE) {
        const std::uint8_t mark = 1;
        colour.GetAdditional().AddTag(TAG_BOOK_MARK, 1, 1, &mark);
    }
}

std::uint32_t MakeColorBook(const QString& textPath, const QString& bookPath, int& count) {
    LOG_SCOPE("");
    count = 0;
    QFile text(textPath);
    if (!text.open(QIODevice::ReadOnly))
        return ERR_FILE_OPEN;
    const QString bookName = QFileInfo(bookPath).completeBaseName();
    platform::TAtomicSave save(bookPath);
    if (!save.IsOpen())
        return ERR_FILE_OPEN;
    platform::TFile& book = save.File();
    bool ok = book.WriteI32(COLOR_LIBRARY_VERSION) && book.WriteI32(0);
    int lines = 0;
    while (ok && !text.atEnd()) {
        QByteArray line = text.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        ++lines;
        TColorData colour;
        MakeBookColor(line, lines, bookName, colour);
        ok = colour.SaveToHandle(book, 2);
    }
    ok = ok && book.Seek(4) && book.WriteI32(lines);
    if (!ok || text.error() != QFileDevice::NoError) {
        save.Discard();
        return ok ? ERR_FILE_READ : ERR_FILE_WRITE;
    }
    if (!save.Commit())
        return ERR_FILE_WRITE;
    count = lines;
    return 0;
}
