# Third-party libraries, all from Debian's packages. Imported targets put their
# headers on the SYSTEM include path, so their warnings never fail our build.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
if(RACER_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(spdlog REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
include(GoogleTest)

# The Debian package's CMake config for Bullet is broken; pkg-config works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)

# Debian ships Dear ImGui as a static library without its include prefix.
# Debian builds stb as a library of its own; ImGui's font packing needs it.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)
add_library(racer_stb INTERFACE)
target_include_directories(racer_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
target_link_libraries(racer_stb INTERFACE ${STB_LIBRARY})

find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIBRARY imgui REQUIRED)
add_library(racer_imgui INTERFACE)
target_include_directories(racer_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR})
target_link_libraries(racer_imgui INTERFACE ${IMGUI_LIBRARY} racer_stb)
