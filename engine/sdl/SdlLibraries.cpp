// SDL, SDL_image and SDL_ttf are loaded the first time the program calls into them instead of
// being linked: a headless run, which opens no window, decodes no picture and draws no glyph,
// then never maps them nor the sixty-odd libraries they pull in (display servers, sound
// servers, image codecs), about 5.6 MB of a session's resident memory. The engine calls the
// libraries' functions by their own names; each name below is defined here and forwards to
// the library's function, looked up once. Only the functions the program uses are here: a
// call to another one fails to link, and it is added below.
//
// When a library cannot be loaded the functions fail the way the library reports a failure
// (a null object, -1, false) and SDL_GetError says which library is missing, so the window,
// the fonts and the pictures each fall back as they do when their device or file is missing.

#include "engine/core/Log.h"
#include "engine/core/SharedLibrary.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <atomic>
#include <string>
#include <type_traits>

namespace {

// Each LEXORA_FORWARD entry names its library by one of these enumerators, which the macro pastes
// after Lib::, so renaming one here means changing the entries too.
enum class Lib { Sdl, Image, Ttf };

// The outcome of one attempt to load a library. A null handle means the attempt failed, and error
// then holds the reason; it is read only in that case. The struct has no destructor, so copying or
// dropping one never closes the library.
struct Loaded {
    void* handle = nullptr;
    std::string error;
};

// Makes the single attempt at a library. Library keeps the result in a static, so a failure is
// remembered like a success and the library is not looked for again.
Loaded Open(Lib lib) {
    Loaded loaded;
    switch (lib) {
        case Lib::Sdl:
            // The first name is the one that carries the runtime ABI version; the plain .so name
            // is usually there only where development packages are installed. The other two
            // libraries follow the same pattern.
            loaded.handle = Engine::SharedLibrary::OpenFirst({"libSDL2-2.0.so.0", "libSDL2.so"}, loaded.error);
            break;
        case Lib::Image:
            loaded.handle = Engine::SharedLibrary::OpenFirst({"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, loaded.error);
            break;
        case Lib::Ttf:
            loaded.handle = Engine::SharedLibrary::OpenFirst({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, loaded.error);
            break;
    }
    // A failure is not fatal here: the null handle travels through Find to the forwarders, which
    // then return their failure values. Open runs once per library, so this is logged once and not
    // on every call.
    if (!loaded.handle) Engine::Log::ErrorF("A window library cannot be loaded: {}", loaded.error);
    return loaded;  // kept loaded for the rest of the run
}

// Tells SDL_TLSCleanup whether SDL was ever asked for, without asking for it. It is atomic because
// the thread that opens SDL and a thread that is ending may touch it at the same time.
std::atomic<bool> sdlOpened{false};

// Opens libraries on first request and returns the kept result. The statics are initialised in the
// order the code reaches them: a request for Image opens SDL first, and a request for Ttf passes
// through all three. C++ lets one thread run each initialiser while others wait, so concurrent
// first calls share one load.
const Loaded& Library(Lib lib) {
    static const Loaded sdl = [] {
        Loaded loaded = Open(Lib::Sdl);
        // Set after the attempt even when it failed. SDL_TLSCleanup then goes on to a lookup that
        // gives null, and does nothing.
        sdlOpened = true;
        return loaded;
    }();
    // Returning here keeps a program that uses only SDL from reaching the statics below, and so
    // from loading the image and font libraries.
    if (lib == Lib::Sdl) return sdl;
    static const Loaded image = Open(Lib::Image);
    if (lib == Lib::Image) return image;
    static const Loaded ttf = Open(Lib::Ttf);
    return ttf;
}

// Looks up one function by its exported name and gives it the pointer type F, which callers take
// from the SDL headers with decltype. A null result means that the library is missing or lacks the
// function; callers must test for it.
template <typename F>
F Find(Lib lib, const char* name) {
    F function = nullptr;
    const Loaded& loaded = Library(lib);
    // With no library the lookup is skipped and nothing more is logged, as Open has already
    // reported it. The message below is for a library that loaded but has no such function, as
    // when it is older than the headers.
    if (loaded.handle && !Engine::SharedLibrary::Resolve(loaded.handle, name, function)) {
        Engine::Log::ErrorF("A window library has no function {}", name);
    }
    return function;
}

// What a function returns when its library is missing: what the library returns on a failure.
template <typename R>
R Failed() {
    // The choice has to be made with if constexpr: the branches not taken are dropped for the
    // given R, whereas with a plain if, returning nullptr from an int function would not compile.
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_pointer_v<R>) {
        return nullptr;
    } else if constexpr (std::is_same_v<R, SDL_bool>) {
        // SDL_bool is an enum in SDL2, so the -1 of the last branch would not convert to it.
        return SDL_FALSE;
    } else if constexpr (std::is_same_v<R, Uint32>) {
        return 0;  // SDL_WasInit: nothing started; SDL_OpenAudioDevice: no device
    } else if constexpr (std::is_same_v<R, size_t>) {
        // Where size_t is wider than Uint32 the branch above does not match it. The value is a
        // count, and -1 would turn into the largest one.
        return 0;  // SDL_RWread: nothing read
    } else {
        // What is left in the list below are the functions returning int, for which SDL's usual
        // error code is -1, as from SDL_InitSubSystem.
        return -1;
    }
}

}  // namespace

// Defines one library function under its own name. The pointer is looked up on the first call and
// kept in a static, null included, so later calls cost a check and an indirect call. The params
// and args come with their own parentheses, which keeps their commas inside one macro argument.
// Returning Failed<ret>() or the real call is also valid when ret is void, so one body serves
// every entry.
#define LEXORA_FORWARD(lib, ret, name, params, args)                                     \
    extern "C" ret name params {                                                         \
        static const auto real = Find<decltype(&name)>(Lib::lib, #name);                \
        if (!real) return Failed<ret>();                                                 \
        return real args;                                                                \
    }

// A thread's SDL state is only there once SDL is: a worker that never touched it loads nothing.
extern "C" void SDL_TLSCleanup() {
    // This test is why the function is written out and not forwarded by the macro: the lookup
    // below goes through Library, which would load SDL just to clean up a thread that never used
    // it.
    if (!sdlOpened) return;
    static const auto real = Find<decltype(&SDL_TLSCleanup)>(Lib::Sdl, "SDL_TLSCleanup");
    // Null when SDL failed to load or lacks the function; there is then no state to release.
    if (real) real();
}

// The missing library's name, for the messages that read SDL_GetError after a failure.
extern "C" const char* SDL_GetError() {
    // Written out because the macro would return a null pointer when SDL is missing, and callers
    // use the result as text. Three cases follow: SDL answers itself, SDL could not be loaded, or
    // it loaded without this function.
    static const auto real = Find<decltype(&SDL_GetError)>(Lib::Sdl, "SDL_GetError");
    if (real) return real();
    const Loaded& sdl = Library(Lib::Sdl);
    // The pointer stays valid for callers, since the string belongs to the static inside Library
    // and is not changed after loading.
    if (!sdl.handle) return sdl.error.c_str();
    return "SDL_GetError is missing";
}

// The parameters must agree with the SDL headers included above: a different return type, or a
// different parameter list for a C function, is a compile error. Some calls in SDL2 are macros, so
// the function behind them is listed: SDL_BlitSurface needs SDL_UpperBlit, SDL_BlitScaled needs
// SDL_UpperBlitScaled, and SDL_LoadWAV needs SDL_LoadWAV_RW with SDL_RWFromFile.
LEXORA_FORWARD(Image, int, IMG_Init, (int flags), (flags))
LEXORA_FORWARD(Image, SDL_Surface*, IMG_Load, (const char* file), (file))
LEXORA_FORWARD(Image, SDL_Surface*, IMG_LoadSizedSVG_RW, (SDL_RWops* src, int width, int height), (src, width, height))
LEXORA_FORWARD(Sdl, int, SDL_AudioStreamAvailable, (SDL_AudioStream* stream), (stream))
LEXORA_FORWARD(Sdl, int, SDL_AudioStreamFlush, (SDL_AudioStream* stream), (stream))
LEXORA_FORWARD(Sdl, int, SDL_AudioStreamGet, (SDL_AudioStream* stream, void* buf, int len), (stream, buf, len))
LEXORA_FORWARD(Sdl, int, SDL_AudioStreamPut, (SDL_AudioStream* stream, const void* buf, int len), (stream, buf, len))
LEXORA_FORWARD(Sdl, void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
LEXORA_FORWARD(Sdl, int, SDL_ConvertPixels, (int width, int height, Uint32 src_format, const void* src, int src_pitch, Uint32 dst_format, void* dst, int dst_pitch), (width, height, src_format, src, src_pitch, dst_format, dst, dst_pitch))
LEXORA_FORWARD(Sdl, SDL_Surface*, SDL_ConvertSurfaceFormat, (SDL_Surface* src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
LEXORA_FORWARD(Sdl, SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom, (void* pixels, int width, int height, int depth, int pitch, Uint32 format), (pixels, width, height, depth, pitch, format))
LEXORA_FORWARD(Sdl, SDL_Renderer*, SDL_CreateRenderer, (SDL_Window* window, int index, Uint32 flags), (window, index, flags))
LEXORA_FORWARD(Sdl, SDL_Texture*, SDL_CreateTexture, (SDL_Renderer* renderer, Uint32 format, int access, int w, int h), (renderer, format, access, w, h))
LEXORA_FORWARD(Sdl, SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
LEXORA_FORWARD(Sdl, void, SDL_DestroyRenderer, (SDL_Renderer* renderer), (renderer))
LEXORA_FORWARD(Sdl, void, SDL_DestroyTexture, (SDL_Texture* texture), (texture))
LEXORA_FORWARD(Sdl, void, SDL_DestroyWindow, (SDL_Window* window), (window))
LEXORA_FORWARD(Sdl, void, SDL_FreeAudioStream, (SDL_AudioStream* stream), (stream))
LEXORA_FORWARD(Sdl, void, SDL_FreeSurface, (SDL_Surface* surface), (surface))
LEXORA_FORWARD(Sdl, void, SDL_FreeWAV, (Uint8* audio_buf), (audio_buf))
LEXORA_FORWARD(Sdl, int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi), (displayIndex, ddpi, hdpi, vdpi))
LEXORA_FORWARD(Sdl, int, SDL_GetRendererInfo, (SDL_Renderer* renderer, SDL_RendererInfo* info), (renderer, info))
LEXORA_FORWARD(Sdl, int, SDL_GetRendererOutputSize, (SDL_Renderer* renderer, int* w, int* h), (renderer, w, h))
LEXORA_FORWARD(Sdl, int, SDL_GetWindowDisplayIndex, (SDL_Window* window), (window))
LEXORA_FORWARD(Sdl, void, SDL_GetWindowSize, (SDL_Window* window, int* w, int* h), (window, w, h))
LEXORA_FORWARD(Sdl, void, SDL_GetWindowSizeInPixels, (SDL_Window* window, int* w, int* h), (window, w, h))
LEXORA_FORWARD(Sdl, SDL_Surface*, SDL_GetWindowSurface, (SDL_Window* window), (window))
LEXORA_FORWARD(Sdl, int, SDL_InitSubSystem, (Uint32 flags), (flags))
LEXORA_FORWARD(Sdl, SDL_AudioSpec*, SDL_LoadWAV_RW, (SDL_RWops* src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf, Uint32* audio_len), (src, freesrc, spec, audio_buf, audio_len))
LEXORA_FORWARD(Sdl, void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev))
LEXORA_FORWARD(Sdl, int, SDL_LockSurface, (SDL_Surface* surface), (surface))
LEXORA_FORWARD(Sdl, SDL_AudioStream*, SDL_NewAudioStream, (const SDL_AudioFormat src_format, const Uint8 src_channels, const int src_rate, const SDL_AudioFormat dst_format, const Uint8 dst_channels, const int dst_rate), (src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate))
LEXORA_FORWARD(Sdl, SDL_AudioDeviceID, SDL_OpenAudioDevice, (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int allowed_changes), (device, iscapture, desired, obtained, allowed_changes))
LEXORA_FORWARD(Sdl, void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
LEXORA_FORWARD(Sdl, int, SDL_PollEvent, (SDL_Event* event), (event))
LEXORA_FORWARD(Sdl, void, SDL_Quit, (), ())
LEXORA_FORWARD(Sdl, void, SDL_QuitSubSystem, (Uint32 flags), (flags))
LEXORA_FORWARD(Sdl, SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
LEXORA_FORWARD(Sdl, int, SDL_RWclose, (SDL_RWops* context), (context))
LEXORA_FORWARD(Sdl, size_t, SDL_RWread, (SDL_RWops* context, void* ptr, size_t size, size_t maxnum), (context, ptr, size, maxnum))
LEXORA_FORWARD(Sdl, int, SDL_RenderClear, (SDL_Renderer* renderer), (renderer))
LEXORA_FORWARD(Sdl, int, SDL_RenderGeometry, (SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices, const int* indices, int num_indices), (renderer, texture, vertices, num_vertices, indices, num_indices))
LEXORA_FORWARD(Sdl, void, SDL_RenderPresent, (SDL_Renderer* renderer), (renderer))
LEXORA_FORWARD(Sdl, int, SDL_RenderReadPixels, (SDL_Renderer* renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch), (renderer, rect, format, pixels, pitch))
LEXORA_FORWARD(Sdl, int, SDL_RenderSetClipRect, (SDL_Renderer* renderer, const SDL_Rect* rect), (renderer, rect))
LEXORA_FORWARD(Sdl, SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
LEXORA_FORWARD(Sdl, int, SDL_SetRenderDrawBlendMode, (SDL_Renderer* renderer, SDL_BlendMode blendMode), (renderer, blendMode))
LEXORA_FORWARD(Sdl, int, SDL_SetRenderDrawColor, (SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a), (renderer, r, g, b, a))
LEXORA_FORWARD(Sdl, int, SDL_SetSurfaceBlendMode, (SDL_Surface* surface, SDL_BlendMode blendMode), (surface, blendMode))
LEXORA_FORWARD(Sdl, int, SDL_SetTextureBlendMode, (SDL_Texture* texture, SDL_BlendMode blendMode), (texture, blendMode))
LEXORA_FORWARD(Sdl, int, SDL_SetTextureScaleMode, (SDL_Texture* texture, SDL_ScaleMode scaleMode), (texture, scaleMode))
LEXORA_FORWARD(Sdl, void, SDL_SetWindowSize, (SDL_Window* window, int w, int h), (window, w, h))
LEXORA_FORWARD(Sdl, void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev))
LEXORA_FORWARD(Sdl, void, SDL_UnlockSurface, (SDL_Surface* surface), (surface))
LEXORA_FORWARD(Sdl, int, SDL_UpdateTexture, (SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch), (texture, rect, pixels, pitch))
LEXORA_FORWARD(Sdl, int, SDL_UpdateWindowSurface, (SDL_Window* window), (window))
LEXORA_FORWARD(Sdl, int, SDL_UpdateWindowSurfaceRects, (SDL_Window* window, const SDL_Rect* rects, int numrects), (window, rects, numrects))
LEXORA_FORWARD(Sdl, int, SDL_UpperBlit, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect), (src, srcrect, dst, dstrect))
LEXORA_FORWARD(Sdl, int, SDL_UpperBlitScaled, (SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect), (src, srcrect, dst, dstrect))
LEXORA_FORWARD(Sdl, int, SDL_WaitEventTimeout, (SDL_Event* event, int timeout), (event, timeout))
LEXORA_FORWARD(Sdl, Uint32, SDL_WasInit, (Uint32 flags), (flags))
LEXORA_FORWARD(Ttf, void, TTF_CloseFont, (TTF_Font* font), (font))
LEXORA_FORWARD(Ttf, int, TTF_FontAscent, (const TTF_Font* font), (font))
LEXORA_FORWARD(Ttf, int, TTF_FontDescent, (const TTF_Font* font), (font))
LEXORA_FORWARD(Ttf, int, TTF_FontLineSkip, (const TTF_Font* font), (font))
LEXORA_FORWARD(Ttf, int, TTF_GlyphIsProvided32, (TTF_Font* font, Uint32 ch), (font, ch))
LEXORA_FORWARD(Ttf, int, TTF_GlyphMetrics32, (TTF_Font* font, Uint32 ch, int* minx, int* maxx, int* miny, int* maxy, int* advance), (font, ch, minx, maxx, miny, maxy, advance))
LEXORA_FORWARD(Ttf, int, TTF_Init, (), ())
LEXORA_FORWARD(Ttf, TTF_Font*, TTF_OpenFontIndex, (const char* file, int ptsize, long index), (file, ptsize, index))
LEXORA_FORWARD(Ttf, void, TTF_Quit, (), ())
LEXORA_FORWARD(Ttf, SDL_Surface*, TTF_RenderGlyph32_Blended, (TTF_Font* font, Uint32 ch, SDL_Color fg), (font, ch, fg))
LEXORA_FORWARD(Ttf, void, TTF_SetFontHinting, (TTF_Font* font, int hinting), (font, hinting))
LEXORA_FORWARD(Ttf, void, TTF_SetFontStyle, (TTF_Font* font, int style), (font, style))
