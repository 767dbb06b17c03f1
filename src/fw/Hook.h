#pragma once

#include "fw/Seam.h"

#include <QString>
#include <functional>

namespace fw {

template <typename Signature> class Hook;

// A call from a subsystem into one above it, which the higher subsystem registers at start-up
// (a lower library cannot name a higher one). Unregistered, a call only logs that it arrived, as
// a seam does, and gives the result type's default.
template <typename Result, typename... Args> class Hook<Result(Args...)> {
public:
    explicit Hook(const char* operation) : m_operation(operation) {}

    void set(std::function<Result(Args...)> call) { m_call = std::move(call); }

    Result operator()(Args... args) const {
        if (m_call)
            return m_call(std::forward<Args>(args)...);
        seamReached(QString::fromLatin1(m_operation));
        return Result();
    }

private:
    const char* m_operation;
    std::function<Result(Args...)> m_call;
};

} // namespace fw
