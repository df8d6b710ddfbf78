// Disjunctive and conjunctive normal forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../engine/test_normal_util.h"
#include "theories/Normalise.h"

namespace pel {
namespace {

using namespace ntest;

// One table row: in goes to dnf or cnf, and the result is compared with out through samePred
// rather than by ==.
struct NormCase {
    Pred in;
    Pred out;
};

// An implication counts as an atom and comes back whole. An empty disjunction offers nothing to
// choose from, so a conjunction holding one becomes FALSE whatever its other members are. The
// longest row first pushes the negation inwards to (not P or not Q) and R, then distributes R over
// the two alternatives.
TEST(Normalise, DisjunctiveForms) {
    const std::vector<NormCase> cases = {
        {andP({orP({P(), Q()}), R()}), orP({andP({P(), R()}), andP({Q(), R()})})},
        {andP({R(), orP({Q(), P()})}), orP({andP({P(), R()}), andP({Q(), R()})})},
        {notP(andP({P(), Q()})), orP({notP(P()), notP(Q())})},
        {notP(notP(P())), P()},
        {andP({P(), fls()}), fls()},
        {orP({P(), tru()}), tru()},
        {orP({P(), P()}), P()},
        {imp(P(), Q()), imp(P(), Q())},
        {andP({orP({P(), Q()})}), orP({P(), Q()})},
        {andP({}), tru()},
        {orP({}), fls()},
        {andP({orP({}), Q(), R()}), fls()},
        {notP(orP({andP({P(), Q()}), notP(R())})), orP({andP({notP(P()), R()}), andP({notP(Q()), R()})})},
        // Only the constructors themselves are absorbed.
        {andP({P(), notP(tru())}), andP({notP(tru()), P()})},
    };
    // EXPECT lets the loop go on after a mismatch, so the streamed input text is what tells which
    // row failed.
    for (const NormCase& c : cases) EXPECT_TRUE(samePred(dnf(c.in), c.out)) << predText(c.in);
}

// The dual of the disjunctive table: here TRUE absorbs a disjunction and an empty conjunction
// inside one makes it TRUE. The quantified row must come back with its forall still outermost.
TEST(Normalise, ConjunctiveForms) {
    const std::vector<NormCase> cases = {
        {orP({andP({P(), Q()}), R()}), andP({orP({P(), R()}), orP({Q(), R()})})},
        {notP(orP({P(), Q()})), andP({notP(P()), notP(Q())})},
        {orP({}), fls()},
        {andP({}), tru()},
        {orP({andP({}), Q(), R()}), tru()},
        {andP({P(), fls()}), fls()},
        {forall(qv({"x"}), orP({P(), Q()})), forall(qv({"x"}), orP({P(), Q()}))},
    };
    for (const NormCase& c : cases) EXPECT_TRUE(samePred(cnf(c.in), c.out)) << predText(c.in);
}

TEST(Normalise, Steps) {
    const Alternatives abc{{P(), Q()}, {R()}};
    EXPECT_EQ(distribute(abc), (Alternatives{{P(), R()}, {Q(), R()}}));
    // No groups leave exactly one way to choose, the empty list, whereas an empty group on the
    // next line leaves no way at all. Mixing up the two would swap TRUE and FALSE in the normal
    // forms.
    EXPECT_EQ(distribute({}), (Alternatives{{}}));
    EXPECT_EQ(distribute(Alternatives{{P(), Q()}, {}}), Alternatives{});
    EXPECT_EQ(distribute(Alternatives{{P(), Q()}}), (Alternatives{{P()}, {Q()}}));
    // The product as the pieces define it.
    const Alternatives three{{P(), Q()}, {R(), P()}, {Q(), R(), P()}};
    // The fold starts from one empty list, since starting from no lists would keep the product
    // empty. It runs from the last group to the first, and the comparison with distribute depends
    // on the order of the lists.
    Alternatives folded{{}};
    for (std::size_t i = three.size(); i-- > 0;) folded = listpairs(three[i], folded);
    EXPECT_EQ(distribute(three), folded);

    EXPECT_EQ(dnfLists(andP({orP({P(), Q()}), R()})), (Alternatives{{P(), R()}, {Q(), R()}}));
    // In the conjunctive lists the outer level is the conjunction, so one clause of two literals
    // is a single inner list.
    EXPECT_EQ(cnfLists(notP(andP({P(), Q()}))), (Alternatives{{notP(P()), notP(Q())}}));
    // The unit of the junction is dropped from the list, while the absorbing constant on the next
    // line gives no list at all.
    EXPECT_EQ(cleanList(Junction::Conj, {P(), tru(), Q()}), (List<Pred>{P(), Q()}));
    EXPECT_FALSE(cleanList(Junction::Disj, {P(), tru()}).has_value());
    EXPECT_TRUE(samePred(listToPred(Junction::Disj, {Q(), P(), Q()}), orP({P(), Q()})));
    EXPECT_TRUE(samePred(andList({Q(), Q()}), Q()));
    EXPECT_TRUE(samePred(pnot(notP(P())), P()));
    EXPECT_TRUE(samePred(pushNot(andP({P(), orP({notP(Q()), imp(P(), R())})})),
                         andP({notP(P()), orP({Q(), notP(imp(P(), R()))})})));
}

// Conjoined two-way disjunctions: the form doubles with every conjunct.
Pred doubling(int n) {
    std::vector<Pred> conj;
    // Distinct names keep the alternatives from merging as duplicates, so n = 10 really yields
    // 2^10 = 1024 disjuncts.
    for (int i = 0; i < n; ++i)
        conj.push_back(orP({PV("A" + std::to_string(i)), PV("B" + std::to_string(i))}));
    return Pred::And{List<Pred>(std::move(conj))};
}

TEST(Normalise, ExponentialFormsAreRefused) {
    const Pred small = doubling(10);
    const Pred d = dnf(small);
    ASSERT_TRUE(d.is<Pred::Or>());
    EXPECT_EQ(d.as<Pred::Or>().ps.size(), 1024u);
    EXPECT_TRUE(samePred(cnf(small), small));

    // 2^40 conjunctions: the step does nothing.
    const Pred big = doubling(40);
    EXPECT_TRUE(samePred(dnf(big), big));
    // The list form reports the refusal as an empty optional, where dnf hands its input back.
    EXPECT_FALSE(dnfLists(big).has_value());
    // Empty combinations count too.
    std::vector<Pred> empties;
    // Each alternative is an empty conjunction, so the 2^40 combinations would hold no atoms; a
    // limit that counted atoms alone would let them through.
    for (int i = 0; i < 40; ++i) empties.push_back(orP({andP({}), andP({})}));
    const Pred e = Pred::And{List<Pred>(std::move(empties))};
    EXPECT_TRUE(samePred(dnf(e), e));
    // The dual for the conjunctive form.
    EXPECT_TRUE(samePred(cnf(notP(big)), notP(big)));
}

TEST(Normalise, DeepTermsDoNotExhaustTheStack) {
    Pred p = andP({P(), orP({Q(), R()})});
    // The first expectation below is the form of the unnegated term, so it relies on kMaxTermDepth
    // being even. The cnf check adds one more negation to get the odd case.
    for (int i = 0; i < kMaxTermDepth; ++i) p = notP(p);
    EXPECT_TRUE(samePred(dnf(p), orP({andP({P(), Q()}), andP({P(), R()})})));
    EXPECT_TRUE(samePred(cnf(notP(p)), andP({orP({notP(P()), notP(Q())}), orP({notP(P()), notP(R())})})));

    // Nested conjunctions flatten into one.
    Pred c = PV("A0");
    std::vector<Pred> atoms{c};
    // A0 is already in place, so starting at 1 gives kMaxTermDepth distinct atoms, and the
    // flattened conjunction must keep all of them.
    for (int i = 1; i < kMaxTermDepth; ++i) {
        const Pred a = PV("A" + std::to_string(i));
        c = andP({c, a});
        atoms.push_back(a);
    }
    const Pred d = dnf(c);
    ASSERT_TRUE(d.is<Pred::And>());
    EXPECT_EQ(d.as<Pred::And>().ps.size(), atoms.size());
}

}  // namespace
}  // namespace pel
