#pragma once
// An ordered start-up: named steps run in turn; the first that fails stops
// the sequence, the clean-up frees what was made in its own fixed order, one
// error code is logged and shown, and the program is asked to end. Also the
// ordered shut-down, whose steps each act only on what exists.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class TOrderedSteps {
public:
    // `code` is logged when the step fails; 0 for a window that could not be
    // made, which the failure exit records as "window not made".
    void Add(const QString& name, std::function<bool()> run, std::uint32_t code = 0);
    // Run in the order they were added.
    void AddCleanUp(const QString& name, std::function<void()> free);

    // Runs the steps; true when all ran. On a failure the clean-up runs and
    // `Failed` is called with the step's code (or `windowCode`).
    bool Run();
    // Runs every clean-up step in its order (the shut-down).
    void RunCleanUp();

    // Called with each step's name before it runs; a false answer makes the
    // step fail without running it (tests inject failures through it).
    std::function<bool(const QString& step)> BeforeStep;
    // The failure exit after the clean-up: the step's name and the code.
    std::function<void(const QString& step, std::uint32_t code)> Failed;
    std::uint32_t windowCode = 0x40000200;

private:
    struct TStep {
        QString name;
        std::function<bool()> run;
        std::uint32_t code;
    };
    struct TCleanUp {
        QString name;
        std::function<void()> free;
    };
    std::vector<TStep> steps_;
    std::vector<TCleanUp> cleanUp_;
};
