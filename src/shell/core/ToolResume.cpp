/*
 * Counts live resume scopes, so starts inside one can be recognised.
 */
#include "shell/core/ToolResume.h"

namespace {
// A count lets scopes nest.
int resumeDepth = 0;
} // namespace

bool ToolStartIsResume() { return resumeDepth > 0; }

TToolResumeScope::TToolResumeScope() { ++resumeDepth; }

TToolResumeScope::~TToolResumeScope() { --resumeDepth; }
