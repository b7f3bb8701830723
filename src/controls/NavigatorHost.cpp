#include "controls/NavigatorHost.h"
#include "image/UnionBitmap.h"

namespace {
TNavigatorHost* activeHost = nullptr;
std::function<TNavigatorHost*()>& Provider() {
    static std::function<TNavigatorHost*()> provider;
    return provider;
}
} // namespace

TNavigatorHost* ActiveNavigatorHost() {
    if (activeHost)
        return activeHost;
    return Provider() ? Provider()() : nullptr;
}

void SetActiveNavigatorHost(TNavigatorHost* host) { activeHost = host; }
void SetNavigatorHostProvider(std::function<TNavigatorHost*()> provider) { Provider() = std::move(provider); }

void TOverlapBitmaps::Reset() {
    OverlapBitmap.reset();
    OverlapBackground.reset();
    OverlapUnder.reset();
}
