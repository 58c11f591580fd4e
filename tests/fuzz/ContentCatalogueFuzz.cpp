// The content catalogue: any bytes are a catalogue or an error, never both; no entry of one
// has an empty key or file, a path that is absolute or climbs out, or a negative size.

#include "platform/content/ContentManifest.h"
#include "tests/fuzz/FuzzHarness.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto result = Platform::Content::ParseContentManifest(Fuzz::Text(data, size));
    Fuzz::Check(result.manifest.has_value() != !result.error.empty(), "a catalogue or an error");
    if (!result.manifest) return 0;
    for (const auto& [key, entry] : result.manifest->entries) {
        Fuzz::Check(!key.empty() && !entry.file.empty(), "keys and files are not empty");
        Fuzz::Check(entry.file.front() != '/', "no path is absolute");
        bool climbs = false;
        for (size_t start = 0; start <= entry.file.size();) {
            size_t end = entry.file.find('/', start);
            if (end == std::string::npos) end = entry.file.size();
            climbs = climbs || entry.file.compare(start, end - start, "..") == 0;
            start = end + 1;
        }
        Fuzz::Check(!climbs, "no path climbs out of the content folder");
        Fuzz::Check(entry.size >= 0, "sizes are not negative");
        Fuzz::Check(result.manifest->Find(key) == &entry, "every key is found");
    }
    return 0;
}
