#pragma once
// Pull generators: a routine its owner steps by hand (MoveNext), one value at a time. Used where a
// loop is sliced across frames under a budget the owner checks between steps.
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Engine {

template <class T>
class Generator {
public:
    struct promise_type {
        std::optional<T> current;
        std::exception_ptr error;
        Generator get_return_object() { return Generator(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(T value) {
            current = std::move(value);
            return {};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Generator() = default;
    Generator(Generator&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}
    Generator& operator=(Generator&& other) noexcept {
        if (this != &other) {
            if (handle) handle.destroy();
            handle = std::exchange(other.handle, nullptr);
        }
        return *this;
    }
    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    ~Generator() {
        if (handle) handle.destroy();
    }

    // Runs to the next yield; false once the body has ended. An exception from the body is rethrown.
    bool MoveNext() {
        if (!handle || handle.done()) return false;
        handle.promise().current.reset();
        handle.resume();
        if (handle.promise().error) std::rethrow_exception(std::exchange(handle.promise().error, nullptr));
        return !handle.done();
    }
    const std::optional<T>& Current() const {
        static const std::optional<T> none;
        return handle ? handle.promise().current : none;
    }
    bool Valid() const { return static_cast<bool>(handle); }
    bool Done() const { return !handle || handle.done(); }
    [[noreturn]] void Reset() { throw std::logic_error("A generator cannot be reset."); }

private:
    explicit Generator(Handle h) : handle(h) {}
    Handle handle;
};

}  // namespace Engine
