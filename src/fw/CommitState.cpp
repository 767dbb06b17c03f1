/*
 * Hands questions about a database's commit state to two installed functions; until set() is
 * called, states are empty and every judgement is Other.
 */
#include "fw/CommitState.h"

#include <utility>

namespace fw {
namespace {

struct Hooks {
    CommitState::Of of;
    CommitState::Judge judge;
};

Hooks& hooks() {
    static Hooks installed;
    return installed;
}

} // namespace

void CommitState::set(Of of, Judge judge) {
    hooks() = {std::move(of), std::move(judge)};
}

QByteArray CommitState::of(const Select& select) {
    return hooks().of ? hooks().of(select) : QByteArray();
}

CommitState::Match CommitState::judge(const QByteArray& kept, const QByteArray& now) {
    // Two empty states say nothing of their databases, so they must not count as equal.
    if (kept.isEmpty() || now.isEmpty() || !hooks().judge)
        return Match::Other;
    return hooks().judge(kept, now);
}

} // namespace fw
