#pragma once

#include "fw/Seam.h"

#include <QString>
#include <functional>
#include <type_traits>
#include <variant>

namespace fw {

template <typename Signature> class Hook;

// A call from a subsystem into one above it, which the higher subsystem registers at start-up
// (a lower library cannot name a higher one). Unregistered, a call only logs that it arrived, as
// a seam does, and gives the fallback result.
template <typename Result, typename... Args> class Hook<Result(Args...)> {
    using Fallback = std::conditional_t<std::is_void_v<Result>, std::monostate, Result>;

public:
    explicit Hook(const char* operation, Fallback fallback = Fallback())
        : m_operation(operation), m_fallback(std::move(fallback)) {}

    void set(std::function<Result(Args...)> call) { m_call = std::move(call); }

    Result operator()(Args... args) const {
        if (m_call)
            return m_call(std::forward<Args>(args)...);
        seamReached(QString::fromLatin1(m_operation));
        if constexpr (std::is_copy_constructible_v<Result>)
            return m_fallback;
        else if constexpr (!std::is_void_v<Result>)
            return Result(); // a result that cannot be copied has no fallback but its default
    }

private:
    const char* m_operation;
    Fallback m_fallback;
    std::function<Result(Args...)> m_call;
};

} // namespace fw
