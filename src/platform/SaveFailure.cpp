#include "platform/SaveFailure.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QtGlobal>
#include <deque>

namespace platform {

namespace {

// A few failures are enough: a save that fails is told at once, or was
// silent (a backup copy, an automatic save) and is never asked for.
constexpr std::size_t kKeptFailures = 8;

std::deque<TSaveFailure>& Noted() {
    thread_local std::deque<TSaveFailure> noted;
    return noted;
}

void Drop(std::deque<TSaveFailure>& noted, const QString& path) {
    std::erase_if(noted, [&](const TSaveFailure& f) { return f.path == path; });
}

bool PartOfName(QChar c) { return c.isLetterOrNumber() || c == u'.' || c == u'_' || c == u'-'; }

// Whether the name ends at `end` of `text`: what follows is no part of a
// name, or the full stop of a sentence.
bool EndsName(const QString& text, qsizetype end) {
    if (end == text.size() || !PartOfName(text[end])) return true;
    return text[end] == u'.' && (end + 1 == text.size() || !PartOfName(text[end + 1]));
}

// Whether `text` holds `name` whole ("x.tex" is not named by "x.tex.bak"),
// with `inFolder` only where a folder stands before it, else only where none does.
bool NamesWhole(const QString& text, const QString& name, bool inFolder) {
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        const bool afterFolder = at > 0 && IsPathSeparator(text[at - 1]);
        const bool starts = inFolder || at == 0 || (!PartOfName(text[at - 1]) && !afterFolder);
        if (starts && EndsName(text, at + name.size())) return true;
    }
    return false;
}

// Named by its path, or by its name alone: the same name in another folder is another file.
bool Names(const QString& text, const TSaveFailure& failure) {
    const QString name = QFileInfo(failure.path).fileName();
    return !name.isEmpty() && (NamesWhole(text, failure.path, true) || NamesWhole(text, name, false));
}

} // namespace

void NoteSaveFailure(const QString& path, const QString& reason) {
    std::deque<TSaveFailure>& noted = Noted();
    Drop(noted, path);
    noted.push_back({path, reason});
    if (noted.size() > kKeptFailures) noted.pop_front();
}

std::optional<TSaveFailure> TakeSaveFailureNamedIn(const QString& text) {
    std::deque<TSaveFailure>& noted = Noted();
    // The latest first: a file saved twice tells its latest failure.
    for (auto it = noted.rbegin(); it != noted.rend(); ++it) {
        if (!Names(text, *it)) continue;
        TSaveFailure taken = *it;
        noted.erase(std::next(it).base());
        return taken;
    }
    return std::nullopt;
}

QString SaveFailureReasonToTell(const QString& text) {
    const std::optional<TSaveFailure> failure = TakeSaveFailureNamedIn(text);
    if (!failure || failure->reason.isEmpty() || text.contains(failure->reason)) return QString();
    return failure->reason;
}

QString SystemErrorText(int code) { return qt_error_string(code); }

} // namespace platform
