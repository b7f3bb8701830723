/*
 * Keeps one table, shared by the whole program, from button name to the function it runs.
 */
#include "shell/core/PaletteCommands.h"

#include <QHash>

namespace {
// The table is built on first use, so a registration made during static initialization finds it
// ready.
QHash<QString, std::function<void()>>& PaletteCommandTable() {
    static QHash<QString, std::function<void()>> commands;
    return commands;
}
} // namespace

// Registering a button again replaces its earlier command.
void RegisterPaletteCommand(const QString& button, std::function<void()> command) {
    PaletteCommandTable().insert(button, std::move(command));
}

bool RunPaletteCommand(const QString& button) {
    const auto it = PaletteCommandTable().constFind(button);
    // An empty function counts as not registered; calling it would throw.
    if (it == PaletteCommandTable().constEnd() || !*it)
        return false;
    (*it)();
    return true;
}
