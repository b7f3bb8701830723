/*
 * Replays a failing gesture list and keeps leaving pieces out of it while the failure stays of one
 * FailureKind. Each list that still fails that way becomes the base for the next attempt, and the
 * replay budget bounds the search.
 */
#include "walk/WalkShrink.h"

#include <QRegularExpression>
#include <QStringList>

namespace walk {

QString FailureKind(const QString& failure) {
    // A word goes as a whole: "layer 2: 14 pixels differ" is cut to "layer 2" and becomes "layer
    // #".
    static const QRegularExpression numbered(QStringLiteral("\\S*\\d\\S*"));
    QStringList kind;
    for (QString line : failure.split(QLatin1Char('\n')).mid(0, 2)) {
        if (const qsizetype colon = line.indexOf(QLatin1Char(':')); colon >= 0) line.truncate(colon);
        kind << line.trimmed().replace(numbered, QStringLiteral("#"));
    }
    return kind.join(QLatin1Char('\n'));
}

TShrunk Shrink(const std::vector<TGesture>& failing, const TReplay& replay, int budget, std::size_t kept) {
    TShrunk best;
    best.gestures = failing;
    QString failure;
    std::vector<TGesture> done = replay(failing, failure);
    ++best.replays;
    if (failure.isEmpty()) {
        best.reproduced = false;
        return best;
    }
    // What was performed ends with the failing gesture, so anything listed after it is dropped
    // here.
    best.gestures = done;
    best.failure = failure;
    const QString kind = FailureKind(failure);
    // Nine gestures are tried in pieces of 4, then 2, then 1.
    for (std::size_t chunk = std::max<std::size_t>(1, best.gestures.size() / 2); chunk >= 1 && best.replays < budget;
         chunk /= 2) {
        // The failing gesture stays: pieces are taken out before it.
        for (std::size_t at = kept; at + 1 < best.gestures.size() && best.replays < budget;) {
            std::vector<TGesture> candidate;
            for (std::size_t i = 0; i < best.gestures.size(); ++i)
                if (i < at || i >= at + chunk || i + 1 == best.gestures.size()) candidate.push_back(best.gestures[i]);
            if (candidate.size() == best.gestures.size()) break;
            QString f;
            std::vector<TGesture> performed = replay(candidate, f);
            ++best.replays;
            if (!f.isEmpty() && FailureKind(f) == kind) {
                // The replay may fail sooner than the candidate's end, so the performed gestures
                // are kept. `at` stays, because the next piece has moved into that place.
                best.gestures = performed;
                best.failure = f;
            } else {
                at += chunk;
            }
        }
        if (chunk == 1) break;
    }
    return best;
}

} // namespace walk
