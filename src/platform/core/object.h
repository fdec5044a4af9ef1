#pragma once
// Base of everything the engine owns (scene objects, transforms, components).
// Game code refers to these only through weak handles (Ref<T>) or short-lived raw pointers.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object is destroyed.
struct ObjectHandle {
    Object* object = nullptr;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    uint64_t GetInstanceID() const { return id_; }

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

protected:
    // Handles read empty from here on, even while the memory is still being torn down.
    void InvalidateHandles() { handle_->object = nullptr; }

private:
    std::string name_;
    uint64_t id_;
    std::shared_ptr<ObjectHandle> handle_;
};

// Thrown when code reaches through an empty or dangling handle. The engine's hook guard logs it
// and carries on with the next component, like any other exception.
class MissingReferenceException : public std::exception {
public:
    explicit MissingReferenceException(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

}  // namespace engine
