#pragma once
// What the seed writers share: the corpus folder a seed goes to, a scratch
// folder for the writers' files, and the bytes a writer leaves.
#include "platform/File.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class QTemporaryDir;

namespace seedwriting {

// Once, before any seed: the corpus root and the scratch folder.
void Begin(const QString& root, QTemporaryDir& scratch);
QByteArray ReadAll(const QString& path);
// Writes `bytes` as the seed `name` of the target `target`.
void Seed(const char* target, const QString& name, const QByteArray& bytes);
// A seed already written (empty when there is none): the later writers build on the earlier ones.
QByteArray SeedBytes(const char* target, const QString& name);
QString Scratch(const QString& name);
// The corpus folder of the target's seeds.
QString SeedFolder(const char* target);
// The seeds of `from` and the inputs its fuzzing found, as seeds of `to`,
// each after `lead` (the leading bytes a target takes as its parameters).
void CopySeeds(const char* from, const char* to, const QByteArray& lead = {});
QString ScratchFolder();

// What a writer puts into a file, as bytes.
template <class Write>
QByteArray Written(Write&& write)
{
    const QString path = Scratch(QStringLiteral("written.bin"));
    {
        platform::TFile file(path, platform::TFileMode::CreateAlways);
        write(file);
    }
    return ReadAll(path);
}

// What a settings writer leaves in a fresh file, as bytes.
template <class Write>
QByteArray WrittenSettings(Write&& write)
{
    const QString path = Scratch(QStringLiteral("settings.ini"));
    QFile::remove(path);
    write(path);
    return ReadAll(path);
}

// The seeds of the readers of the design windows, the style windows, the
// file manager, tracing and the tools' settings (ReaderSeeds.cpp).
void WindowReaderSeeds();
// The seeds of the round-trip targets, from the vector readers' (RoundTripSeeds.cpp).
void RoundTripSeeds();
// The seeds of the readers that take a file where another target takes its
// bytes: the DXF as the design window opens it, the style cache, the region
// file loaded as a selection, the start's single settings values.
void FileReaderSeeds();
// The seeds of the tiled-picture round trips (TiledPictureSeeds.cpp).
void TiledPictureSeeds();

} // namespace seedwriting
