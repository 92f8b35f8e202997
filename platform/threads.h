#pragma once
// Whether this build can start threads. The browser build is single-threaded: work that
// would go to a thread of its own is done on the calling thread there.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kHaveThreads = false;
#else
inline constexpr bool kHaveThreads = true;
#endif

} // namespace engine
