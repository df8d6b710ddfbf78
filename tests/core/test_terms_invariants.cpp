/*
 * Exercises the well-formedness checks on language constructs and on quantifier lists. The first
 * group is given elements and concrete-syntax pieces and answers yes or no, with the list check
 * applied to the contents of a list element. The second group walks a term, gathers the variables
 * bound in it and reports a pass flag together with two lists of offending names. Several cases
 * deliberately expect a pass on a malformed part, which marks where the walk does not go.
 */
#include "core/Invariants.h"

#include <gtest/gtest.h>

#include "test_terms_util.h"

namespace pel {
namespace {

using namespace testterms;

// The pieces and elements of the cases.
struct Parts {
    // One-letter names keep the case table below readable as rows. N, T and S are the pieces; the
    // others are elements, with LL and LC the two list kinds.
    SynSpec N = SynSpec::SSNull{};
    SynSpec T = SynSpec::SSTok{"t"};
    SynSpec S = SynSpec::SSSep{","};
    LElem V = LElem::LVar{"v"};
    LElem Ty = LElem::LType{Type::Z{}};
    LElem E = LElem::LExpr{Expr::Evar{"e"}};
    LElem P = LElem::LPred{Pred::Pvar{"P"}};
    LElem LL = LElem::LList{List<LElem>{E}};
    LElem LC = LElem::LCount{List<LElem>{P}};
};

TEST(TermsInvariants, CheckLang) {
    // The references below refer to members of k, so k has to live as long as the cases that use
    // them.
    const Parts k;
    const SynSpec &N = k.N, &T = k.T, &S = k.S;
    const LElem &V = k.V, &Ty = k.Ty, &E = k.E, &P = k.P, &LL = k.LL, &LC = k.LC;
    struct Case {
        List<LElem> elems;
        List<SynSpec> pieces;
        bool ok;
    };
    // Pieces surround the elements, so n elements take n + 1 pieces, and each list element takes
    // one more, a separator. V, LL, Ty therefore needs 3 + 1 + 1 = 5, and T, N, S, N, T fits with
    // S right after the piece before LL. A separator anywhere else is refused, and with no
    // elements the only accepted form is a single token.
    const std::vector<Case> cases = {
        {{}, {}, false},
        {{}, {T}, true},
        {{}, {N}, false},
        {{}, {S}, false},
        {{}, {T, T}, false},
        {{E}, {T}, false},
        {{E}, {N, T}, true},
        {{E, E}, {T, T, T}, true},
        {{P, P}, {N, SynSpec::SSTok{"=|"}, N}, true},
        {{LL}, {T, S, T}, true},
        {{LC}, {N, S, N}, true},
        {{LL}, {T, T, T}, false},
        {{LL}, {S, T, T}, false},
        {{LL}, {T, S}, false},
        {{V}, {S, N}, false},
        {{V}, {N, S}, false},
        {{Ty}, {N, N, N}, false},
        {{V, LL, Ty}, {T, N, S, N, T}, true},
        {{V, LL, Ty}, {T, N, S, N}, false},
        {{V, LL, Ty}, {T, N, S, N, T, T}, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(checkLang(cases[i].elems, cases[i].pieces), cases[i].ok) << "case " << i;
        // Both entry points must agree on each row: one takes the two lists apart, the other takes
        // them joined in a LangSpec.
        EXPECT_EQ(checkLangSpec(LangSpec{cases[i].elems, cases[i].pieces}), cases[i].ok) << "case " << i;
    }
}

TEST(TermsInvariants, CheckLList) {
    const Parts k;
    const auto &V = k.V, &Ty = k.Ty, &E = k.E, &P = k.P, &LL = k.LL, &LC = k.LC;
    EXPECT_TRUE(checkLList({}));
    EXPECT_FALSE(checkLList(List<LElem>{LL}));
    // A counted list is accepted only as the sole member, and a plain list not even then. Other
    // members may repeat as long as they are of one kind, so two LVar pass while V with E fails.
    EXPECT_TRUE(checkLList(List<LElem>{LC}));
    EXPECT_FALSE(checkLList(List<LElem>{LC, LC}));
    EXPECT_TRUE(checkLList(List<LElem>{V, LElem::LVar{"w"}}));
    EXPECT_FALSE(checkLList(List<LElem>{V, E}));
    EXPECT_FALSE(checkLList(List<LElem>{P, LL}));
    EXPECT_TRUE(checkLList(List<LElem>{P, P, P}));
    EXPECT_TRUE(checkLList(List<LElem>{Ty}));
}

QVarsCheck good() { return {true, {}}; }
// The first argument holds names used both as ordinary and as list variable, the second names
// repeated within one quantifier list. The order of the names matters in the comparison.
QVarsCheck bad(std::vector<std::string> clash, std::vector<std::string> rep) {
    return {false, {Names(clash.begin(), clash.end()), Names(rep.begin(), rep.end())}};
}

TEST(TermsInvariants, QuantifierLists) {
    const Pred a = pvar("A");
    EXPECT_EQ(checkPredQVars(Pred::TRUE{}), good());
    EXPECT_EQ(checkPredQVars(Pred::Forall{qv({"x", "x"}), Pred::TRUE{}, a}), bad({}, {"x"}));
    EXPECT_EQ(checkPredQVars(Pred::Forall{qv({"x"}, {"x"}), Pred::TRUE{}, a}), bad({"x"}, {}));
    // Repetition is judged within each quantifier list, so an inner quantifier binding x again is
    // accepted.
    EXPECT_EQ(checkPredQVars(Pred::Forall{qv({"x"}), Pred::TRUE{}, Pred::Exists{qv({"x"}), Pred::TRUE{}, a}}),
              good());
    // The clash can span two quantifiers in different operands.
    EXPECT_EQ(checkPredQVars(Pred::And{List<Pred>{Pred::Forall{qv({"x"}), Pred::TRUE{}, a},
                                                  Pred::Not{Pred::Exists1{qv({}, {"x"}), Pred::TRUE{}, a}}}}),
              bad({"x"}, {}));
    Expr setc = Expr::Setc{qv({"y", "y"}), Pred::TRUE{}, var("y")};
    EXPECT_EQ(checkPredQVars(obs(setc)), bad({}, {"y"}));
    // The doubled y passes here because the list of an Eabs is not examined, whereas the same list
    // in a Setc is reported.
    EXPECT_EQ(checkPredQVars(obs(Expr::Eabs{qv({"y", "y"}), var("y")})), good());
    // An expression is checked as if it stood in an observation; the type used there plays no part
    // in the result.
    EXPECT_EQ(checkExprQVars(setc), checkPredQVars(Pred::Obs{Type::Tarb{}, setc}));
    // Reached through Cond, The, Esub and a quantifier range.
    EXPECT_EQ(checkExprQVars(Expr::Cond{Pred::Exists{qv({"k", "k"}), Pred::TRUE{}, a}, var("a"), var("b")}),
              bad({}, {"k"}));
    EXPECT_EQ(checkExprQVars(Expr::The{qv({"t"}, {"t"}), Pred::TRUE{}, a}), bad({"t"}, {}));
    // The variables of a substitution count as a quantifier list, so replacing x twice is a
    // repeat. This holds for Esub, not for Sub as shown below.
    EXPECT_EQ(checkExprQVars(Expr::Esub{var("e"), ESubst{0, {{"x", var("a")}, {"x", var("b")}}, {{"l", var("c")}}}}),
              bad({}, {"x"}));
    EXPECT_EQ(checkPredQVars(Pred::Forall{qv({"z"}), Pred::Forall{qv({}, {"z"}), Pred::TRUE{}, a}, a}),
              bad({"z"}, {}));
    // Not examined: Sub substitutions, Defd, second-order binders, Lang, focus.
    EXPECT_EQ(checkPredQVars(Pred::Sub{a, ESubst{0, {{"x", var("a")}, {"x", var("b")}}, {}}}), good());
    EXPECT_EQ(checkPredQVars(Pred::Defd{Type::Z{}, setc}), good());
    EXPECT_EQ(checkPredQVars(Pred::Pforall{Names{"P", "P"}, a}), good());
    EXPECT_EQ(checkPredQVars(Pred::Pfocus{nullCtxt, obs(setc), {}}), good());
    EXPECT_EQ(checkPredQVars(Pred::Lang{"L", 1, List<LElem>{LElem::LPred{obs(setc)}}, {}}), good());
    // Both kinds at once; repeated names collected over the whole term.
    Pred both = Pred::And{List<Pred>{Pred::Forall{qv({"x", "y", "y"}), Pred::TRUE{}, a},
                                     Pred::Exists{qv({"w", "w"}, {"x", "y"}), Pred::TRUE{}, a}}};
    // The ordinary variables gathered are x, y, y, w, w and the list variables x, y. The clash
    // list keeps the double y because it filters the first collection without removing duplicates;
    // the repeats y and w are named once each, in the order met.
    EXPECT_EQ(checkPredQVars(both), bad({"x", "y", "y"}, {"y", "w"}));
}

TEST(TermsInvariantsDeathTest, RepairIsNotWritten) {
    EXPECT_DEATH(fixPredQVars(Pred::TRUE{}), "fixPredQVars NYI");
}

}  // namespace
}  // namespace pel
