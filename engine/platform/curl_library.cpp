/*
 * Fills a table of libcurl functions on first use and hands out the same table from then on.
 * Curl() goes through Once(), which opens the library, resolves each listed name and runs the
 * global initialisation, or takes the browser's table in a web build. A failure is kept as well,
 * so later calls report it again without another try.
 */
#include "engine/platform/curl_library.h"

#include "engine/platform/shared_library.h"
#include "engine/platform/web_fetch.h"

namespace engine {

namespace {

constexpr const char* kSoname = "libcurl.so.4";

#ifdef __EMSCRIPTEN__
bool webTableMade = false;  // stands for libcurl being opened
#endif

struct Loaded {
  CurlLibrary table;
  bool ok = false;
  std::string error;
};

const Loaded& Once() {
  // Function-local static: made once, even if two threads asked at once.
  static const Loaded loaded = [] {
    Loaded out;
#ifdef __EMSCRIPTEN__
    // A page has no libcurl: its downloads go through the browser.
    out.table = WebFetchCurlTable();
    out.ok = true;
    webTableMade = true;
    return out;
#endif
    // The table's pointers are valid only while the library stays mapped, so the handle is static
    // like the table.
    static SharedLibrary library(kSoname);
    out.ok = library.IsOpen();
    out.error = library.error();
// Once one name fails, ok is false and the rest are skipped, so the error names the first missing
// function.
#define KEYHOUSE_CURL_RESOLVE(fn)                                           \
  if (out.ok && !(out.table.fn = library.Symbol<decltype(&::fn)>(#fn))) { \
    out.error = library.name() + " has no " #fn;                           \
    out.ok = false;                                                          \
  }
    KEYHOUSE_CURL_FUNCTIONS(KEYHOUSE_CURL_RESOLVE)
#undef KEYHOUSE_CURL_RESOLVE
    if (out.ok && out.table.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      out.error = "libcurl could not be initialised";
      out.ok = false;
    }
    return out;
  }();
  return loaded;
}

}  // namespace

const CurlLibrary* Curl(std::string* error) {
  const Loaded& l = Once();
  if (!l.ok && error) *error = l.error;
  return l.ok ? &l.table : nullptr;
}

bool CurlLoaded() {
#ifdef __EMSCRIPTEN__
  // Asking must not go through Once(), which would itself do the loading.
  return webTableMade;
#else
  return SharedLibrary::IsLoaded(kSoname);
#endif
}

}  // namespace engine
