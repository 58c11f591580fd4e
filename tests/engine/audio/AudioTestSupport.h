#pragma once
// Sound files made in the test: a PCM WAV of a given length, and Ogg streams reduced to the
// pages the length reader looks at.

#include <cstdint>
#include <string>

namespace AudioTest {

inline void PutLe(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// 16-bit PCM with `extraChunk` (a LIST chunk) between the format and the data when asked.
inline std::string MakeWav(int frequency, int channels, double seconds, bool extraChunk = false) {
    const uint32_t blockAlign = static_cast<uint32_t>(channels) * 2;
    const auto frames = static_cast<uint32_t>(seconds * frequency);
    const uint32_t dataSize = frames * blockAlign;
    std::string fmt;
    PutLe(fmt, 1, 2);  // PCM
    PutLe(fmt, static_cast<uint64_t>(channels), 2);
    PutLe(fmt, static_cast<uint64_t>(frequency), 4);
    PutLe(fmt, static_cast<uint64_t>(frequency) * blockAlign, 4);
    PutLe(fmt, blockAlign, 2);
    PutLe(fmt, 16, 2);
    std::string body = "WAVE";
    body += "fmt ";
    PutLe(body, fmt.size(), 4);
    body += fmt;
    if (extraChunk) {
        body += "LIST";
        PutLe(body, 5, 4);
        body += "INFOx";
        body.push_back('\0');  // padding to an even size
    }
    body += "data";
    PutLe(body, dataSize, 4);
    for (uint32_t i = 0; i < frames * static_cast<uint32_t>(channels); ++i) {
        auto sample = static_cast<int16_t>((i % 64) * 256 - 8192);
        PutLe(body, static_cast<uint16_t>(sample), 2);
    }
    std::string out = "RIFF";
    PutLe(out, body.size(), 4);
    return out + body;
}

inline std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page.push_back('\0');  // version
    page.push_back('\0');  // header type
    PutLe(page, granule, 8);
    PutLe(page, 1, 4);  // serial
    PutLe(page, 0, 4);  // sequence
    PutLe(page, 0, 4);  // checksum (not checked by the reader)
    page.push_back(1);  // one segment
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

inline std::string VorbisOgg(int frequency, int channels, uint64_t lastGranule) {
    std::string ident = "\x01vorbis";
    PutLe(ident, 0, 4);
    ident.push_back(static_cast<char>(channels));
    PutLe(ident, static_cast<uint64_t>(frequency), 4);
    ident += std::string(15, '\0');
    return OggPage(0, ident) + OggPage(~uint64_t{0}, std::string(40, 'a')) + OggPage(lastGranule, std::string(30, 'b'));
}

inline std::string OpusOgg(int preSkip, uint64_t lastGranule) {
    std::string head = "OpusHead";
    head.push_back(1);
    head.push_back(2);
    PutLe(head, static_cast<uint64_t>(preSkip), 2);
    PutLe(head, 44100, 4);
    head += std::string(3, '\0');
    return OggPage(0, head) + OggPage(lastGranule, std::string(20, 'c'));
}

}  // namespace AudioTest
