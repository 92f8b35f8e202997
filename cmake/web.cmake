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
set(PYRAMID_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the page is built")
set(PYRAMID_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")

function(pyramid_web_targets)
    # What runs once a scene or a screen (the scenes' building, the title, help, options
    # and statistics screens, the ads, the options and the page's answers to commands)
    # is built for size: the page's download is most of its first visit. What runs every
    # frame, every tap or searches stays built for speed: the engine, the page's drawing,
    # the art (a clip paints a frame every frame), the table, the cards, the model, the
    # solver, the protocol's frames, and the components of the scenes that run every
    # frame (listed).
    set(for_size)
    foreach(dir scenes screens ads ads/sim app app/web)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND for_size ${found})
    endforeach()
    list(FILTER for_size EXCLUDE REGEX
         "/(keyboard_focus|table_announcer|screen_fit|card_exit_fade)\\.cpp$")
    set_source_files_properties(${for_size} DIRECTORY ${CMAKE_SOURCE_DIR}
                                PROPERTIES COMPILE_OPTIONS -Os)

    # The headless program: the same command line, without the window.
    set(sources ${app_sources})
    list(FILTER sources EXCLUDE REGEX "/window_main\\.cpp$")
    add_executable(pyramid ${sources} ${CMAKE_SOURCE_DIR}/app/web/no_window.cpp)
    target_link_libraries(pyramid PRIVATE pyramid_headless)
    target_compile_definitions(pyramid PRIVATE PYRAMID_VERSION="${PROJECT_VERSION}")
    target_link_options(pyramid PRIVATE ${PYRAMID_NODE_LINK_FLAGS})

    # The page: build/web/index.html, pyramid.js and pyramid.wasm.
    pyramid_layer(pyramid_web DIRS platform/web DEPS pyramid_game)
    set(page_js ${CMAKE_SOURCE_DIR}/platform/web/canvas2d.js
        ${CMAKE_SOURCE_DIR}/platform/web/web_audio.js ${CMAKE_SOURCE_DIR}/platform/web/page.js)
    list(TRANSFORM page_js PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE pre_js)
    add_executable(pyramid_page ${CMAKE_SOURCE_DIR}/app/web/page_main.cpp
        ${CMAKE_SOURCE_DIR}/app/web/page_options.cpp ${CMAKE_SOURCE_DIR}/app/options.cpp
        ${CMAKE_SOURCE_DIR}/app/headless_state.cpp
        ${CMAKE_SOURCE_DIR}/app/solve_answer.cpp)
    target_link_libraries(pyramid_page PRIVATE pyramid_headless pyramid_web)
    # The page reads no files (its settings and saved game are in localStorage).
    target_link_options(pyramid_page PRIVATE ${pre_js} -sENVIRONMENT=web
        -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1
        -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,allocateUTF8)
    set_target_properties(pyramid_page PROPERTIES OUTPUT_NAME pyramid
        RUNTIME_OUTPUT_DIRECTORY ${PYRAMID_WEB_DIR} LINK_DEPENDS "${page_js}")
    add_custom_command(TARGET pyramid_page POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html
                ${PYRAMID_WEB_DIR}/index.html)
endfunction()
