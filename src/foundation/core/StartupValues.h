#pragma once
// The start-up values of the registry stand-in (language, paper size, unit,
// data folders) and the per-user folders, read once before the main window.
#include <QString>
#include <stdexcept>

// A per-user folder that neither exists nor can be created.
class EStartupError : public std::runtime_error {
public:
    explicit EStartupError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& Message() const { return message_; }

private:
    QString message_;
};

// Fills LanguageName, PaperSizeName, UnitName, FileSelectMode, DefaultFontName
// and the folder values, and creates UserDir and SettingsDir. Throws
// EStartupError ("Cannot create <folder>") when a per-user folder cannot be made;
// the values set before stay set.
void ReadStartupValues();

// The folder of the library window: the user's chosen one, else the
// installation's, else "Library" in the data folder; true when there is one.
bool ReadLibraryDir();
// The library folder the user chose, kept among the user's own values.
bool WriteLibraryDir(const QString& folder);

// The name of the face every window starts from when nothing is chosen.
QString SystemDefaultFontName();
