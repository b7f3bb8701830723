#pragma once
// The backups a terminate signal made are told at the next start: the end
// itself asks nobody, so the user learns there what was kept and where.
#include <QStringList>

// Notes the backups an end from outside just wrote (their paths), beside them
// in the Backup folder; a later end adds to what no start has told yet.
void NoteBackupsOfEnd(const QStringList& paths);
// Tells once, through the message presenter, the noted backups still there
// (their names and their folder), and forgets the note.
void TellBackupsOfLastEnd();
