#include "platform/content/ContentManifest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Platform::Content {
namespace {

bool IsSafeRelativePath(std::string_view file) {
    if (file.empty() || file.front() == '/') return false;
    for (size_t start = 0; start <= file.size();) {
        size_t end = file.find('/', start);
        if (end == std::string_view::npos) end = file.size();
        if (file.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

const ContentEntry* ContentManifest::Find(std::string_view key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

namespace {

// Reads the catalogue as the parser walks it, without building a document (it is read at the
// first look-up of downloaded content, while the main scene starts). It answers as a parsed
// document would: an object naming a member twice keeps the last value, and the first bad
// entry, in order, is the one reported.
class CatalogueReader : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t v) override { return Size(v >= 0, v); }
    bool number_unsigned(number_unsigned_t v) override {
        return Size(v <= static_cast<number_unsigned_t>(INT64_MAX), static_cast<int64_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t& v) override {
        if (InEntry() && field_ == Field::Key) {
            entry_.key = std::move(v);
            entry_.hasKey = true;
            field_ = Field::None;
            return true;
        }
        if (InEntry() && field_ == Field::File) {
            entry_.file = std::move(v);
            entry_.hasFile = true;
            field_ = Field::None;
            return true;
        }
        return Scalar();
    }
    bool binary(binary_t&) override { return Scalar(); }

    bool start_object(std::size_t) override {
        Frame frame = Frame::Other;
        if (stack_.empty()) {
            frame = Frame::Top;
        } else if (AtEntriesValue()) {
            StartEntries(false);
        } else if (InEntries()) {
            frame = Frame::Entry;
            entry_ = {};
            ++seen_;
        } else {
            ClearField();
        }
        stack_.push_back(frame);
        return true;
    }
    bool end_object() override {
        if (stack_.back() == Frame::Entry) FinishEntry();
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Frame frame = Frame::Other;
        if (AtEntriesValue()) {
            StartEntries(true);
            frame = Frame::Entries;
        } else if (InEntries()) {
            NotAnObject();
        } else {
            ClearField();
        }
        stack_.push_back(frame);
        return true;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool key(string_t& name) override {
        if (stack_.back() == Frame::Top) topMember_ = name;
        if (stack_.back() == Frame::Entry) {
            field_ = name == "key" ? Field::Key : name == "file" ? Field::File : name == "size" ? Field::Size : Field::None;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    ContentManifestParseResult Result() {
        if (!entriesIsList_) return {std::nullopt, "the catalogue has no \"entries\" list"};
        if (!error_.empty()) return {std::nullopt, std::move(error_)};
        return {std::move(manifest_), {}};
    }

private:
    enum class Frame { Top, Entries, Entry, Other };
    enum class Field { None, Key, File, Size };
    struct Entry {
        std::string key, file;
        int64_t size = 0;
        bool hasKey = false, hasFile = false, sizeOk = false;
    };

    bool InEntries() const { return !stack_.empty() && stack_.back() == Frame::Entries; }
    bool InEntry() const { return !stack_.empty() && stack_.back() == Frame::Entry; }
    // The value being read is the top object's "entries".
    bool AtEntriesValue() const { return stack_.size() == 1 && stack_.back() == Frame::Top && topMember_ == "entries"; }
    // A later "entries" replaces an earlier one.
    void StartEntries(bool isList) {
        entriesIsList_ = isList;
        manifest_ = {};
        error_.clear();
        seen_ = 0;
    }
    // A value of another kind (or a nested one) under an entry's field replaces what it held.
    void ClearField() {
        if (!InEntry()) return;
        if (field_ == Field::Key) entry_.hasKey = false;
        if (field_ == Field::File) entry_.hasFile = false;
        if (field_ == Field::Size) entry_.sizeOk = false;
        field_ = Field::None;
    }
    bool Scalar() {
        if (AtEntriesValue()) StartEntries(false);
        else if (InEntries()) NotAnObject();
        else ClearField();
        return true;
    }
    bool Size(bool wholeBytes, int64_t v) {
        if (InEntry() && field_ == Field::Size) {
            entry_.sizeOk = wholeBytes;
            entry_.size = v;
            field_ = Field::None;
            return true;
        }
        return Scalar();
    }
    void Fail(size_t index, std::string_view why) {
        if (error_.empty()) error_ = fmt::format("entry {}: {}", index, why);
    }
    void NotAnObject() { Fail(seen_++, "not an object"); }
    void FinishEntry() {
        const size_t index = seen_ - 1;
        if (!error_.empty()) return;
        if (!entry_.hasKey || entry_.key.empty()) return Fail(index, "no key");
        if (!entry_.hasFile || entry_.file.empty()) return Fail(index, "no file");
        if (!entry_.sizeOk) return Fail(index, "the size is not a whole number of bytes");
        if (!IsSafeRelativePath(entry_.file)) return Fail(index, "the file lies outside the content folder");
        if (manifest_.entries.contains(entry_.key)) return Fail(index, fmt::format("key \"{}\" is listed twice", entry_.key));
        std::string key = entry_.key;
        manifest_.entries.emplace(std::move(key), ContentEntry{std::move(entry_.key), std::move(entry_.file), entry_.size});
    }

    std::vector<Frame> stack_;
    std::string topMember_;
    Field field_ = Field::None;
    Entry entry_;
    size_t seen_ = 0;  // entries met so far in the list
    bool entriesIsList_ = false;
    ContentManifest manifest_;
    std::string error_;
};

}  // namespace

ContentManifestParseResult ParseContentManifest(std::string_view json) {
    CatalogueReader reader;
    if (!nlohmann::json::sax_parse(json, &reader)) return {std::nullopt, "the catalogue is not valid JSON"};
    return reader.Result();
}

}  // namespace Platform::Content
