// A proof's actions as a user presses them, for tables of cases: keys, a
// law used whole at the focus (listed by "m" and applied by "l"), a law used
// to replace the focus by its other side, a witness given to "w", or the
// focus moved up n levels.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "test_proof_commands_fixture.h"

namespace pel::testing::presses {

struct Press {
    enum class Kind { Keys, LawWhole, LawSides, Witness, Up };
    Kind kind;
    std::string arg;
    int n = 0;
};
inline Press keys(const char* k) { return Press{Press::Kind::Keys, k}; }
inline Press whole(const char* law) { return Press{Press::Kind::LawWhole, law}; }
inline Press sides(const char* law) { return Press{Press::Kind::LawSides, law}; }
inline Press witness(const char* w) { return Press{Press::Kind::Witness, w}; }
inline Press up(int n) { return Press{Press::Kind::Up, "", n}; }
inline Press top() { return up(8); }

// Whether the presses complete the proof in progress; false as soon as a
// law is not listed.
inline bool press(CommandGui& g, const std::vector<Press>& presses) {
    for (const Press& p : presses) {
        switch (p.kind) {
            case Press::Kind::Keys: g.keys(p.arg); break;
            case Press::Kind::LawWhole:
            case Press::Kind::LawSides: {
                g.key(U'm');
                std::size_t n = 0;
                if (p.kind == Press::Kind::LawWhole) n = g.listed(p.arg, MatchType::All);
                else if (!(n = g.listed(p.arg, MatchType::LEqv))) n = g.listed(p.arg, MatchType::REqv);
                if (n == 0) return false;
                g.apply(n);
                break;
            }
            case Press::Kind::Witness:
                g.dialogs->answer(DialogAnswer::entered(p.arg));
                g.key(U'w');
                break;
            case Press::Kind::Up: g.up(p.n); break;
        }
        if (g.proved()) return true;
    }
    return g.proved();
}

// Whether the presses complete a proof of goal (conjecture "c" of "T", by
// Reduce) on the stack.
inline bool provedBy(const TheoryStack& stack, const std::string& goal, const std::vector<Press>& presses) {
    StackGui g(stack);
    g.start(g.parse(goal));
    return press(g, presses);
}

}  // namespace pel::testing::presses
