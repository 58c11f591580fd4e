/*
 * Finds the length, sample rate and channel count of WAV and Ogg sounds from their headers,
 * without decoding samples. ReadInfo picks a reader by the first four bytes; the WAV reader walks
 * the chunks, while the Ogg reader takes the format from the first page and the length from the
 * last usable one. The little-endian helpers check no bounds, so each caller tests the size before
 * it reads.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioEngine.h"

#include <atomic>
#include <cstring>

namespace Engine {
namespace {

// The bytes go through unsigned char because a plain char may be signed, and a byte of 0x80 or
// more would then fill the upper bits with ones. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t Le32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
uint16_t Le16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}
uint64_t Le64(std::string_view b, size_t at) {
    return static_cast<uint64_t>(Le32(b, at)) | static_cast<uint64_t>(Le32(b, at + 4)) << 32;
}

// Atomic, so clips made on different threads still get different ids.
std::atomic<uint64_t> g_nextClipId{1};

// An Ogg page header: "OggS", version 0, then the granule position at byte 6 and the segment
// table from byte 26; the page's packets follow the table.
constexpr size_t kOggHeader = 27;
bool IsOggPage(std::string_view b, size_t at) {
    return at + kOggHeader <= b.size() && b.compare(at, 4, "OggS") == 0 && b[at + 4] == 0;
}

// The start of the last page that begins before `end`, or npos.
size_t LastOggPageBefore(std::string_view b, size_t end) {
    // Each miss moves `end` back to the rejected 'O', so the search always shrinks and finishes.
    while (end > 0) {
        const void* hit = memrchr(b.data(), 'O', end);
        if (!hit) break;
        const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - b.data());
        if (IsOggPage(b, at)) return at;
        end = at;
    }
    return std::string_view::npos;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string file, AudioFormatInfo info)
    : name_(std::move(name)), file_(std::move(file)), info_(info), id_(g_nextClipId++) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    return AudioEngine::Instance().LoadClip(resourcePath);
}

std::shared_ptr<AudioClip> AudioClip::Declared(std::string name, double lengthSeconds) {
    AudioFormatInfo info;
    // A negative or NaN length fails the comparison and becomes 0.
    info.lengthSeconds = lengthSeconds > 0 ? lengthSeconds : 0;
    return std::make_shared<AudioClip>(std::move(name), std::string(), info);
}

std::optional<AudioFormatInfo> AudioClip::ReadWavInfo(std::string_view b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    std::optional<AudioFormatInfo> info;
    uint32_t byteRate = 0;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string_view id = b.substr(at, 4);
        uint32_t size = Le32(b, at + 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > b.size()) return std::nullopt;
            AudioFormatInfo f;
            f.channels = Le16(b, body + 2);
            f.frequency = static_cast<int>(Le32(b, body + 4));
            byteRate = Le32(b, body + 8);
            // The byte rate divides the data size below, so zero is refused here.
            if (f.channels == 0 || f.frequency == 0 || byteRate == 0) return std::nullopt;
            info = f;
        } else if (id == "data") {
            if (!info) return std::nullopt;  // the format must come first
            // A truncated file plays what it holds.
            size_t available = std::min<size_t>(size, b.size() - body);
            // At 176400 bytes per second, 352800 bytes of data last 2 seconds.
            info->lengthSeconds = static_cast<double>(available) / byteRate;
            return info;
        }
        // Chunks are padded to an even size.
        size_t next = body + static_cast<size_t>(size) + (size & 1u);
        // Stops a huge chunk size from wrapping the offset and looping forever where size_t has 32
        // bits.
        if (next <= at) return std::nullopt;
        at = next;
    }
    return std::nullopt;
}

std::optional<AudioFormatInfo> AudioClip::ReadOggInfo(std::string_view b) {
    if (!IsOggPage(b, 0)) return std::nullopt;
    size_t segments = static_cast<unsigned char>(b[26]);
    size_t packet = kOggHeader + segments;
    // The table has one byte per segment, so with one segment the packet starts at byte 28.
    // Nineteen bytes cover every field read below for either codec.
    if (packet + 19 > b.size()) return std::nullopt;
    AudioFormatInfo info;
    uint64_t preSkip = 0;
    int granuleRate = 0;
    if (b.compare(packet, 7, "\x01vorbis") == 0) {
        info.channels = static_cast<unsigned char>(b[packet + 11]);
        info.frequency = static_cast<int>(Le32(b, packet + 12));
        granuleRate = info.frequency;
    } else if (b.compare(packet, 8, "OpusHead") == 0) {
        // Opus counts granules at 48 kHz whatever the input rate was.
        info.channels = static_cast<unsigned char>(b[packet + 9]);
        preSkip = Le16(b, packet + 10);
        info.frequency = 48000;
        granuleRate = 48000;
    } else {
        return std::nullopt;
    }
    // A rate above the int range turns negative in the cast and is refused here too.
    if (info.channels == 0 || granuleRate <= 0) return std::nullopt;
    // The last page's granule position is the stream's length in samples.
    for (size_t at = LastOggPageBefore(b, b.size()); at != std::string_view::npos; at = LastOggPageBefore(b, at)) {
        uint64_t granule = Le64(b, at + 6);
        // All ones means that no packet ends on this page, so it has no position and an earlier
        // page is tried.
        if (granule != ~uint64_t{0}) {
            // Opus pre-skip samples are decoded but not played: granule 96312 with pre-skip 312
            // leaves 96000, or 2 seconds. The comparison keeps the unsigned subtraction from
            // wrapping.
            info.lengthSeconds = static_cast<double>(granule > preSkip ? granule - preSkip : 0) / granuleRate;
            return info;
        }
    }
    return std::nullopt;
}

std::optional<AudioFormatInfo> AudioClip::ReadInfo(std::string_view bytes) {
    // On fewer than four bytes substr returns what there is, so short input matches neither
    // signature.
    if (bytes.substr(0, 4) == "RIFF") return ReadWavInfo(bytes);
    if (bytes.substr(0, 4) == "OggS") return ReadOggInfo(bytes);
    return std::nullopt;
}

}  // namespace Engine
