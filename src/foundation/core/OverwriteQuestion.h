#pragma once
// The one question before a file that exists is written over.
#include <QString>

// True when nothing lies at `path`, or the user agrees to write over it
// ("The file already exists. Overwrite it?", Yes and No): Enter keeps the file.
bool OverwriteAgreed(const QString& path);
