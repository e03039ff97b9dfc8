#pragma once
// In a browser, downloads go through the page's fetch machinery
// (emscripten_fetch). This table stands where libcurl's is on the desktop: the
// HTTP client starts, polls and finishes transfers through it exactly as it does
// with libcurl's multi handle, once a frame, and never waits. A blocking
// transfer (curl_easy_perform, for command-line tools) cannot run in a page and
// fails at once.

#include "engine/platform/curl_library.h"

namespace engine {

#ifdef __EMSCRIPTEN__
CurlLibrary WebFetchCurlTable();
#endif

}  // namespace engine
