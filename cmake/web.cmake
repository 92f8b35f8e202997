# The browser build (emscripten, see the `web` preset): the game's libraries, the headless
# program and the unit tests run under node; the page's program runs in the browser. The
# window backend and its tests need SDL and cairo and stay native.

add_compile_options(-Wno-deprecated-experimental-coroutine)

# Node runs programs with the real file system, synchronously compiled wasm, and the exit
# status of main.
set(PYRAMID_NODE_LINK_FLAGS -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=1)

# GoogleTest from Debian's sources, built for wasm, single-threaded.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(PYRAMID_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")

function(pyramid_web_targets)
    # The headless program: the same command line, without the window.
    set(sources ${app_sources})
    list(FILTER sources EXCLUDE REGEX "/window_main\\.cpp$")
    add_executable(pyramid ${sources} ${CMAKE_SOURCE_DIR}/app/web/no_window.cpp)
    target_link_libraries(pyramid PRIVATE pyramid_headless)
    target_compile_definitions(pyramid PRIVATE PYRAMID_VERSION="${PROJECT_VERSION}")
    target_link_options(pyramid PRIVATE ${PYRAMID_NODE_LINK_FLAGS})
endfunction()
