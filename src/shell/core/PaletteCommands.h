#pragma once
// Command buttons of the palette whose windows live in a higher layer (the
// style illustration browser, for one): the app registers what each button
// runs at start, and the palette runs it on a click.
#include <QString>
#include <functional>

void RegisterPaletteCommand(const QString& button, std::function<void()> command);
// False when no command is registered for the button.
bool RunPaletteCommand(const QString& button);
