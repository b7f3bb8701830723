#pragma once
// Whether the program was asked to end from outside (SIGTERM, SIGINT): set
// by the signal handler, so it is a lock-free flag and nothing more. A long
// operation that offers Cancel takes it as Cancel, so the end it waits for
// comes as soon as the operation has put back what it wrote.
namespace endrequest {

// Async-signal-safe: called from the handler.
void Request() noexcept;
bool Requested() noexcept;
// A new main window begins with no end asked.
void Clear() noexcept;

} // namespace endrequest
