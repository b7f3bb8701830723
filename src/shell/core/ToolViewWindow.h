#pragma once
// A window that sets this property (to true) is a view of the current tool:
// its keys, hot keys and wheel go to the tool as those over the design do.
inline constexpr char kToolInputWindowProperty[] = "toolInputWindow";
