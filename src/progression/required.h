#pragma once
// Authored references that an operation cannot do without: a missing one stops the operation at
// the point of use (the hook guard logs it), and what was changed before stays changed.
#include <memory>
#include <string>

#include "platform/core/object.h"

template <class T>
T& Required(const std::shared_ptr<T>& asset, const char* what) {
    if (!asset) {
        throw engine::MissingReferenceException(std::string("The ") + what +
                                                " is not assigned, but it is being used.");
    }
    return *asset;
}
