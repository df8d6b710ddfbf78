// Tidying conjunctions and disjunctions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Tidy.h"
#include "test_normal_util.h"

namespace pel {
namespace {

using namespace ntest;

const Pred a = PV("a"), b = PV("b"), c = PV("c"), d = PV("d"), q = PV("q"), r = PV("r");

struct TidyCase {
    TidySpec spec;
    Pred in;
    Pred out;
};

// Tflt drops units and splices nested lists in reversed, so two levels of nesting restore the
// order: in (a, (b, (c, d))) the inner pair becomes d, c, then c, d, b, which gives a, c, d, b.
// Tsrt only sorts and keeps units and duplicates, and Trdp also removes duplicates. Tsf flattens
// and sorts, and Tall does all of this.
TEST(Tidy, WorkedCases) {
    const std::vector<TidyCase> cases = {
        {TidySpec::Tflt, andP({a, andP({b, c}), tru(), d}), andP({a, c, b, d})},
        {TidySpec::Tflt, andP({tru(), tru()}), tru()},
        {TidySpec::Tflt, orP({fls(), q}), q},
        {TidySpec::Tflt, andP({}), tru()},
        {TidySpec::Tflt, orP({}), fls()},
        {TidySpec::Tflt, orP({a, orP({b, orP({c, d})})}), orP({a, c, d, b})},
        {TidySpec::Tsrt, andP({q, tru(), q}), andP({tru(), q, q})},
        {TidySpec::Trdp, andP({q, tru(), q}), andP({tru(), q})},
        {TidySpec::Tsrt, andP({b, andP({d, c}), a}), andP({andP({c, d}), a, b})},
        {TidySpec::Tsf, andP({d, andP({c, a}), b}), andP({a, b, c, d})},
        {TidySpec::Tall, orP({q, orP({q, r}), fls()}), orP({q, r})},
        {TidySpec::Tall, andP({q, q}), q},
        {TidySpec::Tall, notP(andP({b, andP({a, b})})), notP(andP({a, b}))},
        {TidySpec::Tall, forall(qv({"y", "x", "y"}), andP({b, a})), forall(qv({"x", "y"}), andP({a, b}))},
        {TidySpec::Tall, sub(andP({b, a}), {{"x", N(1)}}), sub(andP({a, b}), {{"x", N(1)}})},
    };
    for (const TidyCase& t : cases)
        EXPECT_TRUE(samePred(tidyPred(t.spec, t.in), t.out)) << showTidySpec(t.spec) << " on " << predText(t.in);
}

// Holds for each spec and below negation, implication and quantifier. The surrounding formula is
// not simplified afterwards, so "not true" stays, and the definedness of a number is left alone.
TEST(Tidy, DefinednessOfAVariableIsTrue) {
    const Pred deep = imp(notP(defd(V("x"))), forall(qv({"y"}), defd(V("y"))));
    for (TidySpec s : {TidySpec::Tflt, TidySpec::Tsrt, TidySpec::Trdp, TidySpec::Tsf, TidySpec::Tall}) {
        EXPECT_TRUE(samePred(tidyPred(s, deep), imp(notP(tru()), forall(qv({"y"}), tru()))));
        EXPECT_TRUE(samePred(tidyPred(s, defd(N(1))), defd(N(1))));
    }
}

TEST(Tidy, OpaqueFormsStayAsTheyAre) {
    // Gives each tidying step something to do: wrong order, nesting, a duplicate and a unit. Any
    // descent into an opaque form would therefore show.
    const Pred inner = andP({b, andP({a, a}), tru()});
    const std::vector<Pred> untouched = {
        Pred::RfdBy{inner, inner},
        seqc(inner, inner),
        Pred::Psub{inner, PSubst{0, {{"P", inner}}, {}}},
        focused(inner),
    };
    for (const Pred& p : untouched) EXPECT_TRUE(samePred(predTidy(true, p), p));
}

TEST(Tidy, SpecsPrintAndSelect) {
    EXPECT_STREQ(showTidySpec(TidySpec::Tflt), "assoc");
    EXPECT_STREQ(showTidySpec(TidySpec::Tsrt), "comm");
    EXPECT_STREQ(showTidySpec(TidySpec::Trdp), "comm-idem");
    EXPECT_STREQ(showTidySpec(TidySpec::Tsf), "assoc-comm");
    EXPECT_STREQ(showTidySpec(TidySpec::Tall), "assoc-comm-idem");
    EXPECT_STREQ(tidySpecName(TidySpec::Tsf), "Tsf");
    const Pred p = andP({b, andP({a, b})});
    // With only a spec, tidyPred returns a function. The flag of predTidy chooses between Tall
    // (true) and Tsf (false).
    EXPECT_TRUE(samePred(tidyPred(TidySpec::Tall)(p), predTidy(true, p)));
    EXPECT_TRUE(samePred(tidyPred(TidySpec::Tsf)(p), predTidy(false, p)));
    EXPECT_TRUE(samePred(predFlatten(p), andP({b, b, a})));
    // Flattening onto an accumulator held newest first.
    EXPECT_EQ(conjFlatten(List<Pred>{d}, List<Pred>{a, andP({b, c})}), (List<Pred>{d, a, c, b}));
    // Flattening gives b, b, a without the false; sorting and removing duplicates leaves a, b.
    EXPECT_EQ(predDisjTidy(true, List<Pred>{b, orP({a, b}), fls()}), (List<Pred>{a, b}));
}

TEST(Tidy, DeepTermsDoNotExhaustTheStack) {
    Pred p = a;
    // Rotates four forms, so tidying has to recurse through each of them at full depth.
    for (int i = 0; i < kMaxTermDepth; ++i) {
        switch (i % 4) {
            case 0: p = andP({b, p, tru()}); break;
            case 1: p = notP(p); break;
            case 2: p = forall(qv({"x"}), p); break;
            case 3: p = orP({p, fls()}); break;
        }
    }
    const Pred t = tidyPred(TidySpec::Tall, p);
    // The outermost form depends on kMaxTermDepth modulo 4, and a disjunction with false collapses
    // into its other member, so any of the four forms is accepted.
    EXPECT_TRUE(t.is<Pred::Or>() || t.is<Pred::And>() || t.is<Pred::Not>() || t.is<Pred::Forall>());
    EXPECT_FALSE(samePred(t, p));
}

}  // namespace
}  // namespace pel
