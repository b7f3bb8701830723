/*
 * Drops all leading separators from the name before joining: "data" and "//a" give "data/a"; an
 * empty folder leaves them.
 */
#include "platform/Paths.h"

namespace platform {

QString JoinPath(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    qsizetype skip = 0;
    while (skip < name.size() && IsPathSeparator(name[skip]))
        ++skip;
    const QString rest = name.mid(skip);
    if (IsPathSeparator(folder.back()))
        return folder + rest;
    return folder + u'/' + rest;
}

} // namespace platform
