#pragma once
// Whether the tool starting now is the one an undo or redo ended, taken up
// again on the restored design. Such a start records no step of its own: a
// step then would drop the steps Ctrl+Y brings back, and after Ctrl+Z the
// history would stand where it stood, as if the key had done nothing.
bool ToolStartIsResume();

// Marks the starts made while it lives as resumes.
class TToolResumeScope {
public:
    TToolResumeScope();
    ~TToolResumeScope();
    TToolResumeScope(const TToolResumeScope&) = delete;
    TToolResumeScope& operator=(const TToolResumeScope&) = delete;
};
