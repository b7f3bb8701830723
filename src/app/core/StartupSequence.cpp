/*
 * Keeps start-up steps and clean-up steps in separate lists, and stops at the first step that is
 * refused or fails, cleaning up before the failure is reported.
 */
#include "app/core/StartupSequence.h"

void TOrderedSteps::Add(const QString& name, std::function<bool()> run, std::uint32_t code) {
    steps_.push_back({name, std::move(run), code});
}

void TOrderedSteps::AddCleanUp(const QString& name, std::function<void()> free) {
    cleanUp_.push_back({name, std::move(free)});
}

bool TOrderedSteps::Run() {
    for (const TStep& step : steps_) {
        const bool allowed = !BeforeStep || BeforeStep(step.name);
        if (allowed && step.run())
            continue;
        RunCleanUp();
        if (Failed)
            Failed(step.name, step.code != 0 ? step.code : windowCode);
        return false;
    }
    return true;
}

// The list is kept, so a second call runs each clean-up again.
void TOrderedSteps::RunCleanUp() {
    for (const TCleanUp& step : cleanUp_)
        step.free();
}
