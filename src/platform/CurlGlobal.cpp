/*
 * Initialises libcurl on the first call and remembers whether it worked.
 */
#include "platform/CurlGlobal.h"

#include <curl/curl.h>

namespace platform {

bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

} // namespace platform
