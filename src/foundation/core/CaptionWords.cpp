/*
 * Derives display captions from identifiers and menu texts, one adding spaces between words, the
 * other removing mnemonic marks.
 */
#include "foundation/core/CaptionWords.h"

QString SpacedCaption(const QString& caption) {
    QString spaced;
    spaced.reserve(caption.size() + 4);
    QChar previous;
    for (const QChar c : caption) {
        if (c.isUpper() && previous.isLower()) {
            // The space goes before a mnemonic mark, which belongs to the word it marks.
            if (spaced.endsWith(u'&')) spaced.insert(spaced.size() - 1, u' ');
            else spaced += u' ';
        }
        spaced += c;
        // Skipping the mark keeps the letter before it: "Save&As" still sees 'e' before 'A' and
        // becomes "Save &As".
        if (c != u'&') previous = c;
    }
    return spaced;
}

QString CaptionWithoutMnemonic(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // "&&" yields one '&', and a final '&' stays.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}
