#pragma once
// Captions the string tables write as one joined word ("DeleteAll"), shown
// as the words they are.
#include <QString>

// A space before each capital that follows a small letter: "&DeleteAll" ->
// "&Delete All". The mnemonic '&' stays where it was.
QString SpacedCaption(const QString& caption);
// The caption as the user reads it, without its mnemonic '&' ("&&" is one '&').
QString CaptionWithoutMnemonic(const QString& caption);
