#pragma once
// A 64-bit hash (FNV-1a) of the values a picture is drawn from, so that a camera can tell that
// nothing it would draw has changed since it last drew.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct DrawStateHash {
    uint64_t value = 14695981039346656037ull;

    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    // Plain values without padding (numbers, enums, pointers, and the maths types, which are
    // rows of floats) by their bytes.
    template <class T>
    requires std::is_standard_layout_v<T>
    void Add(const T& v) { AddBytes(&v, sizeof v); }
};

}  // namespace engine
