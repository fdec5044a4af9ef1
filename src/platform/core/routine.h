#pragma once
// Routines: C++20 coroutines that a component starts and the world resumes once per frame.
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.5f);   // scaled time; 0 still waits for the next frame
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await Fade();                 // another routine, run to its end
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
class World;
struct RoutineState;

struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledTime, UnscaledTime, Condition, Child };
    Kind kind = Kind::None;
    double until = 0.0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> child;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr exception;
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return bool(handle_); }

    // co_await another routine: it starts at once and the caller resumes after it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    Handle handle_;
};

// A running routine, shared by the scheduler and the handles given out.
struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    uint64_t lastResumeFrame = 0;
    bool running = false;
    bool finished = false;
    bool cancelled = false;
    ~RoutineState();
};

// Returned by StartCoroutine; empty once the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const;
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
