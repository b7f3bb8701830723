/*
 * Turns a colour list into short decimal text and back, and keeps that text in a file. Saving
 * builds the whole text first and hands it to the atomic writer in one piece. Loading refuses an
 * oversized file, then parses the bytes and appends to the caller's list, so colours already there
 * stay in front.
 */
#include "tools/grouping/core/BackupColourList.h"

#include "platform/AtomicSave.h"

#include <QFile>
#include <algorithm>

const char* const kFilterBackupFile = "backupFilterColorList.tmp";
const char* const kPenBackupFile = "backupPenColorList.tmp";
const char* const kIrregularBackupFile = "backupIrregularColorList.tmp";
const char* const kGroupingBackupFile = "backupGroupingColorList.tmp";

namespace {

// A file larger than this holds no list the workshop wrote.
constexpr qint64 kMaxFileBytes = 1 << 20;

// The next decimal number of the text at `at`, clamped to 0-255 for colour
// values; false at the end of the text or at something that is no number.
bool NextNumber(const QByteArray& text, qsizetype& at, long long& value)
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n')) ++at;
    // A sign, comma or letter ends the parse here, since no negative numbers are read.
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        // Capping after each digit keeps value * 10 within 64 bits, however long the run of digits
        // is.
        value = std::min<long long>(value * 10 + (text[at] - '0'), 1LL << 40);
        ++at;
    }
    return true;
}

} // namespace

QByteArray BackupColourListText(const std::vector<TListColour>& colours)
{
    QByteArray text = QByteArray::number(qulonglong(colours.size())) + "\r\n";
    for (TListColour c : colours)
        text += QByteArray::number(c >> 16 & 0xFF) + ' ' + QByteArray::number(c >> 8 & 0xFF) + ' ' +
                QByteArray::number(c & 0xFF) + "\r\n";
    return text;
}

void ParseBackupColourList(const QByteArray& text, std::vector<TListColour>& colours)
{
    qsizetype at = 0;
    long long count = 0;
    if (!NextNumber(text, at, count)) return;
    // The count is just an upper bound and reserves nothing, so a huge one costs no memory: the
    // loop returns at the first missing number.
    for (long long i = 0; i < count; ++i) {
        long long v[3] = {};
        for (long long& x : v)
            if (!NextNumber(text, at, x)) return;
        auto channel = [](long long x) { return TListColour(std::clamp<long long>(x, 0, 255)); };
        // All three numbers are read before this point, so a cut-off line adds no colour. "300 0
        // 16" becomes 0xFF0010.
        colours.push_back(channel(v[0]) << 16 | channel(v[1]) << 8 | channel(v[2]));
    }
}

bool saveBackupColorList(const std::vector<TListColour>& colours, const QString& path, int lastCount)
{
    // An empty list with lastCount of 1 or more goes on to write "0", which loads back as no
    // colours.
    if (colours.empty() && lastCount < 1) return true;
    return platform::SaveBytesAtomically(path, BackupColourListText(colours));
}

void loadBackupColorList(std::vector<TListColour>& colours, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return;
    ParseBackupColourList(file.readAll(), colours);
}
