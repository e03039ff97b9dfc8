#pragma once
// libcurl, opened when the first http or https download starts. A run that
// reads its documents from files (the shipped configuration) never loads it,
// nor the TLS, Kerberos and LDAP libraries it brings.
//
// Call a function as `curl.curl_easy_init()`; one not in the list below is not
// reachable until its name is added.

// The table holds the functions themselves, not curl's type-checking macros.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace engine {

#define KEYHOUSE_CURL_FUNCTIONS(X)                                                                         \
  X(curl_global_init) X(curl_easy_init) X(curl_easy_setopt) X(curl_easy_perform) X(curl_easy_getinfo)    \
  X(curl_easy_cleanup) X(curl_easy_strerror) X(curl_multi_init) X(curl_multi_add_handle)                 \
  X(curl_multi_remove_handle) X(curl_multi_perform) X(curl_multi_info_read) X(curl_multi_cleanup) X(curl_multi_wait)

struct CurlLibrary {
#define KEYHOUSE_CURL_POINTER(fn) decltype(&::fn) fn = nullptr;
  KEYHOUSE_CURL_FUNCTIONS(KEYHOUSE_CURL_POINTER)
#undef KEYHOUSE_CURL_POINTER
};

/// libcurl, opened and initialised on the first call and kept for the process;
/// nullptr when it cannot be opened, with the reason in `error` (when given).
const CurlLibrary* Curl(std::string* error = nullptr);

/// Whether libcurl is in the process (for tests of what a run loads).
bool CurlLoaded();

}  // namespace engine
