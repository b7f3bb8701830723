#include "platform/Paths.h"

namespace platform {

namespace {
bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }
} // namespace

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    qsizetype skip = 0;
    while (skip < name.size() && IsSeparator(name[skip]))
        ++skip;
    const QString rest = name.mid(skip);
    if (IsSeparator(folder.back()))
        return folder + rest;
    return folder + u'/' + rest;
}

} // namespace platform
