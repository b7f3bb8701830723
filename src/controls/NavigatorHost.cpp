#include "controls/NavigatorHost.h"

namespace {
TNavigatorHost* activeHost = nullptr;
}

TNavigatorHost* ActiveNavigatorHost() { return activeHost; }
void SetActiveNavigatorHost(TNavigatorHost* host) { activeHost = host; }
