# Engine modules beyond the core, with what each depends on.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf)
# SDL and its image and font libraries are loaded when first called (engine/sdl): only their
# headers here, so a run that opens no window maps none of them.
add_library(lexora_sdl_headers INTERFACE)
target_include_directories(lexora_sdl_headers INTERFACE ${SDL2_INCLUDE_DIRS})
target_compile_options(lexora_sdl_headers INTERFACE ${SDL2_CFLAGS_OTHER})
# The Ogg Vorbis decoder is loaded at run time, when the first Ogg clip is decoded (engine/audio):
# only its headers here.
pkg_check_modules(VORBISFILE REQUIRED vorbisfile)
add_library(lexora_vorbis_headers INTERFACE)
target_include_directories(lexora_vorbis_headers INTERFACE ${VORBISFILE_INCLUDE_DIRS})
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
find_package(PNG REQUIRED)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

engine_module(system engine_core PkgConfig::ICU)

engine_module(sdl engine_core lexora_sdl_headers ${CMAKE_DL_LIBS})
engine_module(ui engine_core)
engine_module(tween engine_ui engine_world2d engine_async)
engine_module(audio engine_core engine_sdl lexora_vorbis_headers)
engine_module(world2d engine_ui)
engine_module(feedback engine_tween engine_audio engine_world2d)
engine_module(render engine_ui engine_world2d engine_async engine_sdl PkgConfig::FONTCONFIG PkgConfig::PIXMAN PNG::PNG)
engine_module(device engine_core)
