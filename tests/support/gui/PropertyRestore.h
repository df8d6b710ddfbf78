// Property check of definitions that change under a proof: a proof saved
// (the unfinished-proof file or Export Proof) and brought back (start-up
// or Import Proof) onto its theory unchanged, redefined, absent, or
// redefined on the Reserve stack; and a play whose part "d" names ends as a
// theorem once its proof-local theory is gone. Whatever theorem comes out
// must hold in every finite model (tests/support/gui/PropertyModel.h) under
// the definitions of the stack it is recorded in, and a refused proof file
// must be left as it was.
//
//     RestoreTally t;
//     Rand r(seed);
//     for (int i = 0; i < n; ++i) { restoreScenario(r, dir, t); playScenario(r, t); }
//     EXPECT_EQ(t.faultCount, 0) << t.faults.front();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/gui/PropertyModel.h"

namespace pel::property {

struct RestoreTally {
    std::int64_t scenarios = 0;
    std::int64_t restored = 0;   // proofs brought back
    std::int64_t refused = 0;    // proofs refused
    std::int64_t theorems = 0;   // theorems recorded, compared in the models
    std::int64_t faultCount = 0;
    std::vector<std::string> faults;  // the first few in full
};

// D == d1 in theory T defining D as d1 (random), reduced by "1" and "r",
// saved one way, the stack changed, brought back the other or the same way,
// and completed by Up and "==-same" when it came back. dir is an empty
// folder the check may write in.
void restoreScenario(Rand& r, const std::string& dir, RestoreTally& t);

// A play on a random predicate over Arithmetic, "d" naming it AA, End Play.
void playScenario(Rand& r, RestoreTally& t);

// "proof property restore: ..." with the counts of the tally.
std::string restoreTallyLine(const RestoreTally& t);

}  // namespace pel::property
