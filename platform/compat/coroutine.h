#pragma once
// <coroutine>, also on the libc++ of the browser build (LLVM 13), which has it only as
// <experimental/coroutine>: the few names the routines use are brought into std.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
