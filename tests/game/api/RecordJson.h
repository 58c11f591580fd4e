#pragma once
// Reads and writes a record as the back end's answers and bodies are, with the facade's
// process-wide rule (none left out, JSON null skipped).

#include "game/backend/model/Model.h"

#include <string>

namespace TestRecords {

template <typename R>
R Read(const std::string& json) {
    R record;
    Backend::Model::ReadRecord(Backend::Model::JsonValue::Parse(json), record,
                               Backend::Model::SerializerSettings{Backend::Model::NullValues::Ignore});
    return record;
}

template <typename R>
std::string Write(const R& record) {
    return Backend::Model::WriteRecord(record, Backend::Model::SerializerSettings{Backend::Model::NullValues::Ignore}).Dump();
}

}  // namespace TestRecords
