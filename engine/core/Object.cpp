/*
 * Gives each object its id from one atomic counter and marks its life token dead on destruction.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), token_(std::make_shared<LifeToken>()) {}

uint64_t Object::NextInstanceId() { return nextInstanceId.load(); }

Object::~Object() { token_->alive = false; }

}  // namespace Engine
