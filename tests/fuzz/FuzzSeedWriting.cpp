/*
 * Keeps the corpus root and a borrowed scratch folder in two globals set by Begin, which the path
 * helpers here build on.
 */
#include "FuzzSeedWriting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace seedwriting {

namespace {
QString g_root;
// Not owned: the caller's folder must outlive the last use of Scratch or ScratchFolder.
QTemporaryDir* g_scratch = nullptr;
} // namespace

void Begin(const QString& root, QTemporaryDir& scratch)
{
    g_root = root;
    g_scratch = &scratch;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Seed(const char* target, const QString& name, const QByteArray& bytes)
{
    const QString folder = g_root + u'/' + QString::fromLatin1(target);
    QDir().mkpath(folder);
    QFile f(folder + u'/' + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

QByteArray SeedBytes(const char* target, const QString& name)
{
    return ReadAll(g_root + u'/' + QString::fromLatin1(target) + u'/' + name);
}

QString SeedFolder(const char* target) { return g_root + u'/' + QString::fromLatin1(target); }

void CopySeeds(const char* from, const char* to, const QByteArray& lead) {
    const QString findings = QStringLiteral(DRAPESMITH_SOURCE_DIR "/tests/fuzz/findings/") + QLatin1String(from);
    // The seeds of `from` must already be written, as the folder is listed now. Findings come
    // second, so one sharing a seed's name replaces that copy; a missing folder adds nothing.
    for (const QString& folder : {SeedFolder(from), findings})
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            Seed(to, name, lead + ReadAll(folder + u'/' + name));
}

QString Scratch(const QString& name) { return g_scratch->filePath(name); }
QString ScratchFolder() { return g_scratch->path(); }

} // namespace seedwriting
