/*
 * Keeps the provider in a function-local static, built at first use, so it can be installed or
 * asked even during static initialisation; no provider gives null.
 */
#include "controls/NavigatorHost.h"
#include "image/UnionBitmap.h"

namespace {
std::function<TNavigatorHost*()>& Provider() {
    static std::function<TNavigatorHost*()> provider;
    return provider;
}
} // namespace

TNavigatorHost* ActiveNavigatorHost() { return Provider() ? Provider()() : nullptr; }

void SetNavigatorHostProvider(std::function<TNavigatorHost*()> provider) { Provider() = std::move(provider); }

void TOverlapBitmaps::Reset() {
    OverlapBitmap.reset();
    OverlapBackground.reset();
    OverlapUnder.reset();
}
