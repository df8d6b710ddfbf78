// Property check of proofs whose definitions change under them
// (tests/support/gui/PropertyRestore.h): saved proofs brought back onto a
// changed or missing theory, and plays ended with a name "d" gave. No
// theorem that comes out may be false in the models.
//     PELMORA_PROPERTY_STEPS=2000 build/tests/test_gui --gtest_filter='*ProofPropertyRestore*'
#include <gtest/gtest.h>

#include <iostream>

#include "support/TestFiles.h"
#include "tests/support/gui/PropertyCheck.h"
#include "tests/support/gui/PropertyRestore.h"

namespace pel {
namespace {

using namespace property;

TEST(ProofPropertyRestore, NoTheoremOutlivesTheDefinitionsItWasProvedWith) {
    TempFolder tmp{"pel-restore"};
    const std::int64_t n = envNumber("PELMORA_PROPERTY_STEPS", 60);
    Rand r(static_cast<std::uint64_t>(envNumber("PELMORA_PROPERTY_SEED", 55)));
    RestoreTally t;
    for (std::int64_t i = 0; i < n; ++i) {
        restoreScenario(r, tmp.path.string(), t);
        playScenario(r, t);
    }
    std::cout << restoreTallyLine(t) << std::endl;
    EXPECT_EQ(t.faultCount, 0) << (t.faults.empty() ? "" : t.faults.front());
    EXPECT_GT(t.restored, 0);
    EXPECT_GT(t.refused, 0);
    EXPECT_GT(t.theorems, n);
}

}  // namespace
}  // namespace pel
