#pragma once
// The rules of the main window's file entry points: the extension a typed
// name gets for its kind, and the path another program hands over.
#include <QByteArray>
#include <QString>

// The name with the kind's extension behind it unless it already ends in it
// (in any case); kinds without an extension leave every name unchanged, and
// so do the 3D kinds 26 and 28 while the 3D switch is off.
QString FileKindByExtension(const QString& fileName, int fileKind, bool grid3DEnabled = false);

// The path of a hand-over message: at most `data.size()` bytes up to the
// first zero byte, as 8-bit text of the system. It opens as a file named on
// the command line does, whatever its kind.
QString HandedOverPath(const QByteArray& data);
