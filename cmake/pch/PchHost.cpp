// The unit that carries a shared precompiled header (cmake/Drapesmith.cmake).
namespace drapesmith_pch_host {
int anchor = 0;
}
