/*
 * Keeps three tables in step: colour records and palette indices by list position, and the reverse
 * table from palette index to position. Adding appends at the end, deleting closes the gap and
 * renumbers the reverse table, and loading rebuilds that table from the codes read. Saving
 * collects the section's lines in memory and hands them to a helper that replaces the section in
 * the settings file.
 */
#include "colour/ChoiceColor.h"

#include "colour/core/Palette.h"
#include "foundation/core/CallTrace.h"
#include "foundation/core/SettingRange.h"
#include "platform/AtomicSave.h"
#include "platform/File.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
QString Key(const char* name, int position) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(position);
}

// Replaces a whole section in one write: the profile calls rewrite the file on
// every key, which takes seconds for a full list. The section is erased through
// them (so the rest of the file keeps its form) and appended in the file's own
// encoding and line breaks.
bool WriteWholeSection(const QString& iniPath, const QString& section, const QStringList& lines) {
    platform::TIniFile ini(iniPath);
    // Erasing has to come before the read below: the text read back then holds the other sections,
    // and the new one can go at its end.
    ini.EraseSection(section);
    QByteArray bytes;
    {
        QFile file(iniPath);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    platform::TTextEncoding encoding = platform::TTextEncoding::Utf8;
    QString text = platform::DecodeTextFile(bytes, &encoding);
    // A last line without a break would run into the section header, so it is ended first; the
    // second break leaves a blank line. Empty text gets neither, and the header becomes the first
    // line.
    if (!text.isEmpty() && !text.endsWith(u'\n'))
        text += QStringLiteral("\r\n");
    if (!text.isEmpty())
        text += QStringLiteral("\r\n");
    text += u'[' + section + QStringLiteral("]\r\n");
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    const QFileInfo info(iniPath);
    if (!info.absoluteDir().exists() && !platform::ForceDirectories(info.absolutePath()))
        return false;
    return platform::SaveBytesAtomically(iniPath, platform::EncodeTextFile(text, encoding));
}
} // namespace

TChoiceColor::TChoiceColor() { Clear(); }

TChoiceColor::~TChoiceColor() = default;

void TChoiceColor::Clear() {
    for (auto& slot : Colors)
        slot.reset();
    // NoEntry rather than 0 marks unused places, because 0 is both a valid palette index and a
    // valid list position.
    Codes.fill(NoEntry);
    Numbers.fill(NoEntry);
    Count = 0;
}

bool TChoiceColor::AddColor(const TPalette& palette, std::uint8_t index) {
    if (Count >= 256)
        return false;
    for (int p = 0; p < Count; ++p)
        if (Codes[std::size_t(p)] == index)
            return false;
    auto color = std::make_unique<TColorData>();
    color->Assign(palette.GetColorData(index));
    Colors[std::size_t(Count)] = std::move(color);
    Codes[std::size_t(Count)] = index;
    Numbers[index] = std::uint8_t(Count);
    ++Count;
    return true;
}

// The argument is a palette index, not a list position. With codes 10, 20, 30, deleting 20 finds
// position 1, moves 30 there, empties position 2 and lowers the number of 30 from 2 to 1.
bool TChoiceColor::DeleteColor(int index) {
    if (index < 0 || index > 255)
        return false;
    int p = -1;
    for (int i = 0; i < Count; ++i)
        if (Codes[std::size_t(i)] == index) {
            p = i;
            break;
        }
    if (p < 0)
        return false;
    for (int i = p; i < Count - 1; ++i) {
        Colors[std::size_t(i)] = std::move(Colors[std::size_t(i + 1)]);
        Codes[std::size_t(i)] = Codes[std::size_t(i + 1)];
    }
    Colors[std::size_t(Count - 1)].reset();
    Codes[std::size_t(Count - 1)] = NoEntry;
    Numbers[std::size_t(index)] = NoEntry;
    for (auto& n : Numbers)
        if (n != NoEntry && n > p)
            --n;
    --Count;
    return true;
}

// The list keeps ownership: the pointer dies when its colour is deleted or the list is cleared or
// loaded. Deleting another colour moves the owner, not the record, so the pointer stays valid.
TColorData* TChoiceColor::GetColorMap(int position) const {
    if (position < 0 || position > 255)
        return nullptr;
    return Colors[std::size_t(position)].get();
}

void TChoiceColor::RefreshFrom(const TPalette& palette) {
    for (int p = 0; p < Count; ++p)
        if (Colors[std::size_t(p)])
            Colors[std::size_t(p)]->Assign(palette.GetColorData(Codes[std::size_t(p)]));
}

void TChoiceColor::LoadFromFile(const QString& iniPath, const QString& section) {
    LOG_SCOPE("");
    Clear();
    const platform::TMemIniFile ini(iniPath);
    // The count is held to 0..256, so the positions below stay inside the 256 slots whatever the
    // file says.
    const int count = settings::ReadWithin(ini, section, QStringLiteral("Count"), {0, 256, 0, settings::TOutside::Clamp});
    for (int p = 0; p < count; ++p) {
        auto color = std::make_unique<TColorData>();
        const int rgb = ini.ReadInteger(section, Key("RGB", p), 0);
        // One number holds the colour with red highest: 16744448 gives red 255, green 128, blue 0.
        // The casts drop the higher bits left after each shift.
        color->Red = std::uint8_t(rgb >> 16);
        color->Green = std::uint8_t(rgb >> 8);
        color->Blue = std::uint8_t(rgb);
        color->Infor = std::uint16_t(ini.ReadInteger(section, Key("Infor", p), 0));
        color->Page = std::uint16_t(ini.ReadInteger(section, Key("Page", p), 0));
        color->Number = std::uint8_t(ini.ReadInteger(section, Key("Number", p), 0));
        if (color->Infor & COLOR_HAS_NAME)
            color->ColorName = ini.ReadString(section, Key("ColorName", p), QString());
        if (color->Infor & COLOR_HAS_FILE)
            color->FileName = ini.ReadString(section, Key("FileName", p), QString());
        Codes[std::size_t(p)] = std::uint8_t(ini.ReadInteger(section, Key("Code", p), 0));
        Colors[std::size_t(p)] = std::move(color);
    }
    Count = count;
    // The reverse table is not stored in the file. If two positions carry the same code, the later
    // one wins.
    for (int p = 0; p < Count; ++p)
        Numbers[Codes[std::size_t(p)]] = std::uint8_t(p);
}

void TChoiceColor::SaveToFile(const QString& iniPath, const QString& section) const {
    LOG_SCOPE("");
    QStringList lines;
    lines << QStringLiteral("Count=%1").arg(Count);
    for (int p = 0; p < Count; ++p) {
        const TColorData* color = Colors[std::size_t(p)].get();
        if (!color)
            continue;
        const auto line = [&](const char* name, const QString& value) { lines << Key(name, p) + u'=' + value; };
        line("Infor", QString::number(color->Infor));
        line("Page", QString::number(color->Page));
        line("Number", QString::number(color->Number));
        line("RGB", QString::number(color->Red * 65536 + color->Green * 256 + color->Blue));
        // LoadFromFile reads a name only when its flag is set, so it is written under the same
        // flag.
        if ((color->Infor & COLOR_HAS_NAME) && color->GetColorName())
            line("ColorName", *color->GetColorName());
        if ((color->Infor & COLOR_HAS_FILE) && color->GetFileName())
            line("FileName", *color->GetFileName());
        line("Code", QString::number(Codes[std::size_t(p)]));
    }
    WriteWholeSection(iniPath, section, lines);
}
