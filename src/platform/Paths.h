#pragma once
// Joining a folder and a file name. Names that start with a backslash or a
// slash ("\Standard.svc") mean "inside that folder", as the stored settings spell them.
#include <QString>

namespace platform {

// folder + '/' + name, without doubling a separator the folder already ends
// with. An empty folder gives the name alone.
// A folder separator of a path as the program spells it: '/', or '\\' of the stored names.
inline bool IsPathSeparator(QChar c) { return c == u'/' || c == u'\\'; }

QString JoinPath(const QString& folder, const QString& name);

} // namespace platform
