#pragma once
// One request's parts as an endpoint operation fills them: path placeholders, query and header
// parameters, form fields, files, cookies and the body.

#include "game/backend/client/Multimap.h"
#include "game/backend/model/Model.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Backend::Client {

// One file of a multipart body (or a whole body). Only the base name of `Name` is ever sent.
struct FileParameter {
    std::string Name = "no_name_provided";
    std::string ContentType = "application/octet-stream";
    std::string Content;  // the bytes to send

    FileParameter() = default;
    explicit FileParameter(std::string content) : Content(std::move(content)) {}
    FileParameter(std::string filename, std::string content) : Name(std::move(filename)), Content(std::move(content)) {}
    FileParameter(std::string filename, std::string contentType, std::string content)
        : Name(std::move(filename)), ContentType(std::move(contentType)), Content(std::move(content)) {}
    // The file's bytes, named by its path; none when it cannot be read.
    static std::optional<FileParameter> FromFile(const std::string& path);
};

struct Cookie {
    std::string name;
    std::string value;
    std::string domain;  // empty: any host
    friend bool operator==(const Cookie&, const Cookie&) = default;
};

// A JSON body, written when the request is built with the client's settings.
using JsonBody = std::function<Model::JsonValue(const Model::SerializerSettings&)>;

struct RequestOptions {
    std::map<std::string, std::string> PathParameters;
    Multimap<std::string, std::string> QueryParameters;
    Multimap<std::string, std::string> HeaderParameters;
    std::map<std::string, std::string> FormParameters;
    Multimap<std::string, FileParameter> FileParameters;
    std::vector<Cookie> Cookies;
    // The body: a value written as JSON, or a file sent as it is; neither means no body.
    JsonBody Data;
    std::optional<FileParameter> DataFile;

    template <typename T>
    void SetData(T value) {
        Data = [value = std::move(value)](const Model::SerializerSettings& settings) {
            return Model::Kind<T>::Write(value, settings);
        };
    }
};

}  // namespace Backend::Client

namespace Backend::Model {

// A file as a record member: written as its base name (its bytes have no JSON form), read from
// a name.
template <>
struct Kind<Client::FileParameter> : ValueKind<Client::FileParameter> {
    static constexpr bool reference = true;
    static bool IsZero(const Client::FileParameter&) { return false; }
    static std::string BaseName(const Client::FileParameter& file) {
        size_t slash = file.Name.find_last_of("/\\");
        return slash == std::string::npos ? file.Name : file.Name.substr(slash + 1);
    }
    static JsonValue Write(const Client::FileParameter& file, const SerializerSettings&) { return JsonValue(BaseName(file)); }
    static void Read(const JsonValue& json, Client::FileParameter& out, const SerializerSettings&) {
        if (!json.IsString()) detail::Fail("a file name", json);
        out = Client::FileParameter(json.AsString(), std::string());
    }
    static std::string Text(const Client::FileParameter& file) { return BaseName(file); }
    static std::string Param(const Client::FileParameter& file, std::string_view) { return BaseName(file); }
};

}  // namespace Backend::Model
