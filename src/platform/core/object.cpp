/*
 * Gives each object an increasing id and a shared handle emptied on destruction.
 */
#include "platform/core/object.h"

namespace engine {

namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}

Object::~Object() {
    handle_->object = nullptr;
}

}  // namespace engine
