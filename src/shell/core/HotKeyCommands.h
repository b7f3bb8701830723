#pragma once
// The fixed table of keyboard commands: category and command name, in the
// order in which shortcuts are looked up and the editor lists them.
#include <QString>
#include <vector>

struct THotKeyCommand {
    const char* category;
    const char* name;
};

// All 121 commands in table order.
const std::vector<THotKeyCommand>& HotKeyCommandTable();
