#pragma once
// <coroutine>, or the standard library's earlier spelling of it where the toolchain has no
// C++20 header yet (the browser build's libc++): the same names in std either way.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
