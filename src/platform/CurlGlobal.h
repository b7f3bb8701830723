#pragma once
// libcurl's process-wide set-up, made once before the first transfer.
namespace platform {
// False when the library could not be set up; no transfer is then tried.
bool CurlReady();
} // namespace platform
