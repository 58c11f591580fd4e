#pragma once
// A sound by resource path ("Sounds/Swipe" finds assets/Sounds/Swipe.ogg or .wav): its file,
// length and format, read from the file's header so that a silent run knows how long each
// sound plays. A clip can also be declared with a length and no file (sounds made in code,
// tests). Clips are loaded through the audio engine, which caches them per path.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct AudioFormatInfo {
    double lengthSeconds = 0;
    int frequency = 0;  // samples per second
    int channels = 0;
};

class AudioClip {
public:
    AudioClip(std::string name, std::string file, AudioFormatInfo info);

    // The clip of a resource path (cached by the current world's audio engine); null when no
    // readable .ogg or .wav file is there (a warning is logged once per path).
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
    // A clip with no file that plays silently for `lengthSeconds`.
    static std::shared_ptr<AudioClip> Declared(std::string name, double lengthSeconds);

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    double length() const { return info_.lengthSeconds; }
    int frequency() const { return info_.frequency; }
    int channels() const { return info_.channels; }
    uint64_t id() const { return id_; }

    // The two format readers: the format of the bytes, or nothing when they are not a
    // readable file of that kind.
    static std::optional<AudioFormatInfo> ReadWavInfo(std::string_view bytes);
    static std::optional<AudioFormatInfo> ReadOggInfo(std::string_view bytes);
    // Picks the reader by the bytes' signature.
    static std::optional<AudioFormatInfo> ReadInfo(std::string_view bytes);

private:
    std::string name_;
    std::string file_;
    AudioFormatInfo info_;
    uint64_t id_;
};

}  // namespace Engine
