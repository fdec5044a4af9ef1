#pragma once
// The check every native host's tests make of the calls it must refuse: each throws
// NativeMethodNotFound before the caller goes on, and the log names the method.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/core/log.h"
#include "platform/native/native_host.h"

namespace nba::testing {

struct RefusedNativeCall {
    const char* method;
    int arguments;  // 0, or 1 (the string "x")
};

// Makes each call on the current host. `alsoCheck` runs after each for what the host itself
// must keep (the JNI host: no Java exception left pending).
inline void ExpectRefused(std::initializer_list<RefusedNativeCall> calls,
                          const std::function<void(const RefusedNativeCall&)>& alsoCheck = {}) {
    for (const RefusedNativeCall& c : calls) {
        bool afterCall = false;
        EXPECT_THROW(
            {
                if (c.arguments == 0)
                    engine::NativeHost::Current().Call(c.method);
                else
                    engine::NativeHost::Current().Call(c.method, "x");
                afterCall = true;
            },
            engine::NativeMethodNotFound)
            << c.method;
        EXPECT_FALSE(afterCall) << c.method;
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error,
                                          std::string("Native method '") + c.method + "'"))
            << c.method;
        if (alsoCheck) alsoCheck(c);
    }
}

}  // namespace nba::testing
