#pragma once
// C++20 coroutines for every compiler the game is built with. The web build's
// standard library (libc++ 13, beside clang 14) keeps them in
// <experimental/coroutine>; the names the engine uses are brought into std there.

#if defined(__EMSCRIPTEN__) && !__has_include(<coroutine>) && __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#include <coroutine>
#endif
