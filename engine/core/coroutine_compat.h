// The coroutine library names the engine uses, from <coroutine> where the standard library has it
// and from <experimental/coroutine> where it does not yet (older libc++, as in emscripten's).
// Only these names differ; the language feature is the same C++20 coroutines either way.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// clang 14 warns at every coroutine that this library goes in LLVM 15; where it has, <coroutine>
// is there and the branch above is taken, so the warning asks for nothing to be done.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
