// Free-variable sets: their texts, their algebra and the sets of terms.
#include "engine/FVSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Tables.h"
#include "engine/Match.h"
#include "engine/PredMemo.h"
#include "syntax/Print.h"

#include "support/TermShorthands.h"
namespace pel {
namespace {

using shorthand::var;
// These shorthands keep the expected values below close to the printed notation.
Pred pv(const std::string& n) { return Pred::Pvar{n}; }
using shorthand::obs;
Pred ov(const std::string& n) { return obs(var(n)); }
Pred pand(std::vector<Pred> ps) { return Pred::And{List<Pred>(std::move(ps))}; }
QVars qv(std::vector<Name> vs, std::vector<Name> ls = {}) { return QVars{Names(std::move(vs)), Names(std::move(ls))}; }
// Only ordinary variables get replacements here; the list-variable part stays empty.
ESubst esub(std::vector<std::pair<Name, Expr>> vs) { return ESubst{0, List<std::pair<Name, Expr>>(std::move(vs)), {}}; }

// This helper does not sort, so expected values must be written in the sorted, duplicate-free
// order that fvsEnum produces.
FVAtom en(std::vector<Name> vs) { return FVAtom::Enum{Names(std::move(vs))}; }
// rem holds the names taken out of the free variables of n: ne("e", {"x"}) stands for fv.e\{x}.
FVAtom ne(const Name& n, std::vector<Name> rem = {}) { return FVAtom::NameE{n, Names(std::move(rem))}; }
FVAtom np(const Name& n, std::vector<Name> rem = {}) { return FVAtom::NameP{n, Names(std::move(rem))}; }
// An empty condition list means that the atom's names are free without any condition.
CondSet uc(const FVAtom& a) { return CondSet{{}, a}; }
CondSet guarded(std::vector<SetCond> cs, const FVAtom& a) { return CondSet{List<SetCond>(std::move(cs)), a}; }
FVSet set(std::vector<CondSet> cs) { return FVSet(List<CondSet>(std::move(cs))); }
FVSet un(std::vector<FVSet> ss) { return fvsUnion(List<FVSet>(std::move(ss))); }
std::string shown(const FVSet& s) { return showFVSet(s); }

// Knows no construct definitions, so looking up a construct in it gives a bad set.
const MatchContext noLangs{};

// ---- Texts -----------------------------------------------------------------------------

TEST(FVSetText, PrintedForms) {
    EXPECT_EQ(showFVSet(fvClosed), "Closed");
    EXPECT_EQ(showFVSet(BadFVSet{"m"}), "bad-FV(m)");
    EXPECT_EQ(showFVEnum({}), "{}");
    EXPECT_EQ(showFVAtom(en({"x", "y"})), "{x,y}");
    EXPECT_EQ(showFVAtom(np("P", {"x", "y"})), "fv.P\\{x,y}");
    // Expression and predicate names print alike, so a text cannot tell them apart. Tests that
    // care about the kind compare the sets themselves.
    EXPECT_EQ(showFVAtom(ne("P", {"x", "y"})), showFVAtom(np("P", {"x", "y"})));
    EXPECT_EQ(showFVAtom(ne("e")), "fv.e");
    EXPECT_EQ(showSetCond(SetCond{"x", np("P")}), "x.in.fv.P");
    EXPECT_EQ(showCondSet(guarded({{"x", np("P")}}, en({"y"}))), "(x.in.fv.P => {y})");
    EXPECT_EQ(showCondSet(guarded({{"x", np("P")}, {"z", np("Q")}}, en({"y"}))), "(x.in.fv.P/\\z.in.fv.Q => {y})");
    EXPECT_EQ(shown(set({uc(np("P", {"x"})), guarded({{"x", np("P")}}, en({"y"}))})),
              "fv.P\\{x} U (x.in.fv.P => {y})");
}

TEST(FVSetText, Order) {
    // The kind of atom decides before the names do: lists come first, then expression names, then
    // predicate names, so {z} is less than fv.A.
    EXPECT_LT(en({"z"}), ne("A"));
    EXPECT_LT(ne("Z"), np("A"));
    EXPECT_LT(np("P"), np("P", {"x"}));
    // Conditions are compared before atoms: {a} alone would come before fv.P, yet the
    // unconditional fv.P comes first. This puts unconditional members at the front of a set.
    EXPECT_LT(uc(np("P")), guarded({{"a", np("A")}}, en({"a"})));
    EXPECT_LT(set({}), FVSet(BadFVSet{""}));
    EXPECT_TRUE(nullAtom(atomNull));
    EXPECT_FALSE(nullAtom(np("P")));
    EXPECT_FALSE(nonnullCondSet(condSetNull));
    // Sorting and dropping repeats here is what lets equal sets compare equal.
    EXPECT_EQ(fvsEnum({"y", "x", "y"}), set({uc(en({"x", "y"}))}));
    EXPECT_EQ(fvsNameE("e"), set({uc(ne("e"))}));
}

// ---- Algebra -------------------------------------------------------------------------------

TEST(FVSetAlgebra, Difference) {
    EXPECT_EQ(fvsDiff(fvsEnum({"x", "y"}), {"y"}), fvsEnum({"x"}));
    // A list that loses its last name disappears, so the result equals fvClosed and does not hold
    // an empty member.
    EXPECT_EQ(fvsDiff(fvsEnum({"x"}), {"x"}), fvClosed);
    const FVSet p1 = fvsDiff(fvsNameP("P"), {"y"});
    EXPECT_EQ(p1, set({uc(np("P", {"y"}))}));
    // Removed names accumulate over successive differences and stay sorted, whatever order they
    // were removed in.
    EXPECT_EQ(fvsDiff(p1, {"x"}), set({uc(np("P", {"x", "y"}))}));
    // A bad set passes through with its message, so the first cause is still reported at the end.
    EXPECT_EQ(fvsDiff(BadFVSet{"b"}, {"x"}), FVSet(BadFVSet{"b"}));
    // Conditions are never changed by a difference; a null atom drops the member.
    const CondSet g = guarded({{"x", np("P")}}, en({"x", "y"}));
    EXPECT_EQ(csDiff({"x"}, g), guarded({{"x", np("P")}}, en({"y"})));
    // With both names gone nothing is left to guard, so the condition goes too.
    EXPECT_EQ(csDiff({"x", "y"}, g), condSetNull);
}

TEST(FVSetAlgebra, Union) {
    EXPECT_EQ(un({fvsEnum({"x"}), fvsEnum({"y"}), set({uc(np("P", {"x"}))})}),
              set({uc(en({"x", "y"})), uc(np("P", {"x"}))}));
    // The removed names are intersected, not joined: a is missing from the first set but not from
    // the second, c the other way round, and only b is missing from both.
    EXPECT_EQ(un({set({uc(np("P", {"a", "b"}))}), set({uc(np("P", {"b", "c"}))})}), set({uc(np("P", {"b"}))}));
    // One name used for an expression and for a predicate stands for two different unknowns, so
    // the members stay apart.
    EXPECT_EQ(un({fvsNameP("P"), fvsNameE("P")}), set({uc(ne("P")), uc(np("P"))}));
    // Subsumption: an unconditional member removes the guarded one of the same atom.
    const CondSet gy = guarded({{"x", np("P")}}, en({"y"}));
    EXPECT_EQ(un({fvsEnum({"y"}), set({gy})}), fvsEnum({"y"}));
    const CondSet gyz = guarded({{"x", np("P")}}, en({"y", "z"}));
    // The guarded member stays although y is already free without a condition: subsumption
    // compares whole atoms, and {y,z} is not {y}.
    EXPECT_EQ(un({fvsEnum({"y"}), set({gyz})}), set({uc(en({"y"})), gyz}));
    // Subsumption runs before the merge.
    const CondSet gab = guarded({{"c", np("P")}}, en({"a", "b"}));
    // While subsumption runs, {a} and {b} are still separate and neither equals {a,b}, so the
    // guarded member survives. Merging first would form {a,b} and remove it.
    EXPECT_EQ(un({fvsEnum({"a"}), fvsEnum({"b"}), set({gab})}), set({uc(en({"a", "b"})), gab}));
    // The first bad part in order wins over later ones and over the good parts.
    EXPECT_EQ(un({fvsEnum({"a"}), BadFVSet{"first"}, BadFVSet{"second"}}), FVSet(BadFVSet{"first"}));
    EXPECT_EQ(un({}), fvClosed);
    // A prefix of conditions subsumes; a non-prefix does not.
    const CondSet ca = guarded({{"a", np("A")}}, en({"v"}));
    const CondSet cab = guarded({{"a", np("A")}, {"b", np("B")}}, en({"v"}));
    const CondSet cb = guarded({{"b", np("B")}}, en({"v"}));
    // ca needs only the first condition of cab, so whenever cab applies ca does too, and cab adds
    // nothing. cb shares a condition with cab but not from the front, so it removes nothing.
    EXPECT_EQ(fvsSubsume(List<CondSet>{ca, cab, cb}), (List<CondSet>{ca, cb}));
    EXPECT_EQ(fvsSubsume(List<CondSet>{cb, cab}), (List<CondSet>{cb, cab}));
    // ca removes itself from the list as well, since equal conditions count as a prefix.
    EXPECT_EQ(csSubsume(ca, List<CondSet>{ca, cab, cb}), (List<CondSet>{cb}));
    // Only unconditional neighbours of one kind merge.
    EXPECT_EQ(mergeAtomic(List<CondSet>{uc(np("P", {"x"})), uc(np("Q")), uc(np("Q", {"y"}))}),
              (List<CondSet>{uc(np("P", {"x"})), uc(np("Q"))}));
}

TEST(FVSetAlgebra, Guards) {
    const FVSet y = fvsEnum({"y"});
    // fvsCond keeps the second set only if the variable is in the first. Nothing is in the closed
    // set, so the guard is false and the result is closed.
    EXPECT_EQ(fvsCond({"x", fvClosed}, y), fvClosed);
    EXPECT_EQ(fvsCond({"x", fvsEnum({"x", "z"})}, y), y);
    EXPECT_EQ(fvsCond({"x", fvsEnum({"z"})}, y), fvClosed);
    // Whether x is free in P is unknown until P is instantiated, so the question is kept as a
    // condition.
    EXPECT_EQ(shown(fvsCond({"x", fvsNameP("P")}, y)), "(x.in.fv.P => {y})");
    // One member that surely holds x settles the guard, and the undecided fv.P no longer matters.
    EXPECT_EQ(fvsCond({"x", un({fvsEnum({"x"}), fvsNameP("P")})}, y), y);
    // {a} surely lacks x and drops out, leaving fv.P as the only way for the guard to hold.
    EXPECT_EQ(shown(fvsCond({"x", un({fvsEnum({"a"}), fvsNameP("P")})}, y)), "(x.in.fv.P => {y})");
    const FVSet gq = set({guarded({{"z", np("Q")}}, en({"y"}))});
    // The new condition goes in front of those already there. The order counts, because
    // subsumption compares conditions from the front.
    EXPECT_EQ(shown(fvsCond({"x", fvsNameP("P")}, gq)), "(x.in.fv.P/\\z.in.fv.Q => {y})");
    EXPECT_EQ(fvsCond({"x", BadFVSet{"s"}}, BadFVSet{"f"}), FVSet(BadFVSet{"s"}));
    // The guard is false here, as {y} lacks x, but a bad set under it is still reported and not
    // turned into a closed one.
    EXPECT_EQ(fvsCond({"x", y}, BadFVSet{"f"}), FVSet(BadFVSet{"f"}));
    // A condition on an explicit list lacking the variable voids the member at once.
    EXPECT_EQ(simplifyCondSet(en({"v"}), {}, List<SetCond>{{"x", en({"a"})}, {"y", np("P")}}), condSetNull);
    // A condition known to be true is dropped, and the undecided one after it stays.
    EXPECT_EQ(simplifyCondSet(en({"v"}), {}, List<SetCond>{{"x", en({"x"})}, {"y", np("P")}}),
              guarded({{"y", np("P")}}, en({"v"})));
}

// ---- Sets of terms ------------------------------------------------------------------------------

std::string fvOf(const Pred& p, const MatchContext& mc = noLangs) { return showFVSet(predFVSet(mc, p)); }

TEST(FVSetTerms, WorkedExamples) {
    // The range used below where only the body matters; it adds no free variables.
    const Pred tt = Pred::TRUE{};
    EXPECT_EQ(fvOf(Pred::Forall{qv({"x"}), tt, ov("x")}), "Closed");
    EXPECT_EQ(fvOf(Pred::Forall{qv({"x"}), tt, pv("P")}), "fv.P\\{x}");
    // A declared list variable is removed from the body here, unlike in predFreeOVars, where list
    // variables do not bind.
    EXPECT_EQ(fvOf(Pred::Forall{qv({}, {"ls"}), tt, obs(Expr::Prod{List<Expr>{var("ls"), var("y")}})}), "{y}");
    // x is surely free in the body, so it is removed and the free variables of its replacement
    // come in.
    EXPECT_EQ(fvOf(Pred::Sub{ov("x"), esub({{"x", var("y")}})}), "{y}");
    // x is not free in the body, so the replacement is never used and y stays out.
    EXPECT_EQ(fvOf(Pred::Sub{ov("z"), esub({{"x", var("y")}})}), "{z}");
    // With an unknown body both parts are kept: P without x, and y on condition that x is free in
    // P.
    EXPECT_EQ(fvOf(Pred::Sub{pv("P"), esub({{"x", var("y")}})}), "fv.P\\{x} U (x.in.fv.P => {y})");
    // The substitution first gives {y}, and the quantifier around it then removes y.
    EXPECT_EQ(fvOf(Pred::Forall{qv({"y"}), tt, Pred::Sub{ov("x"), esub({{"x", var("y")}})}}), "Closed");
    EXPECT_EQ(fvOf(obs(Expr::App{"f", var("x")})), "{x}");
    // The binder takes out the variable v, not the expression name v. What e stands for may have
    // free variables of its own, so the name stays with v removed.
    EXPECT_EQ(fvOf(Pred::Peabs{"v", obs(Expr::Evar{"v"})}), "fv.v\\{v}");
    EXPECT_EQ(fvOf(Pred::Peabs{"v", Pred::Imp{ov("v"), ov("w")}}), "{w}");
    // Names from nested parts gather into one list, which is printed before the predicate names.
    EXPECT_EQ(fvOf(pand({ov("b"), pv("Q"), Pred::Imp{ov("a"), pv("P")}})), "{a,b} U fv.P U fv.Q");
    EXPECT_EQ(fvOf(Pred::If{ov("c"), ov("a"), obs(Expr::Evar{"e"})}), "{a,c} U fv.e");
    EXPECT_EQ(showFVSet(exprFVSet(noLangs, Expr::Eabs{qv({"x"}), Expr::Equal{var("x"), var("y")}})), "{y}");
    EXPECT_EQ(showFVSet(exprFVSet(noLangs, Expr::Setc{qv({"x"}), ov("x"), var("z")})), "{z}");
    EXPECT_EQ(showFVSet(exprFVSet(noLangs, Expr::The{qv({"x"}), pv("P"), ov("x")})), "fv.P\\{x}");
    EXPECT_EQ(showFVSet(exprFVSet(noLangs, Expr::Cond{ov("c"), var("a"), Expr::Num{1}})), "{a,c}");
    EXPECT_EQ(showFVSet(exprFVSet(noLangs, Expr::Esub{Expr::Evar{"e"}, esub({{"x", var("y")}})})),
              "fv.e\\{x} U (x.in.fv.e => {y})");
    // Closed by definition.
    EXPECT_EQ(fvOf(Pred::Univ{pv("P")}), "Closed");
    EXPECT_EQ(fvOf(Pred::RfdBy{ov("x"), pv("P")}), "Closed");
    EXPECT_EQ(fvOf(Pred::Perror{"e"}), "Closed");
}

TEST(FVSetTerms, SecondOrderFormsKeepTheirPartsFreeVariables) {
    // Q binds a predicate name, so the variables and the other predicate names of both parts stay.
    EXPECT_EQ(fvOf(Pred::Psetc{Names{"Q"}, ov("a"), pv("P")}), "{a} U fv.P");
    EXPECT_EQ(fvOf(Pred::Pforall{Names{"Q"}, ov("x")}), "{x}");
    EXPECT_EQ(fvOf(Pred::Pexists{Names{"Q"}, pand({ov("x"), pv("R")})}), "{x} U fv.R");
    const PSubst ps{0, {{"P", ov("y")}}, {{"L", ov("z")}}};
    // Replacements count even when their name does not occur: P and L are absent from the body,
    // yet y and z are included. Reporting too many free variables can only make a side condition
    // fail, not hold wrongly.
    EXPECT_EQ(fvOf(Pred::Psub{ov("x"), ps}), "{x,y,z}");
    // A side condition "x not free" can no longer be discharged wrongly.
    EXPECT_NE(fvOf(Pred::Psub{pv("P"), PSubst{0, {{"P", ov("x")}}, {}}}), "Closed");
}

TEST(FVSetTerms, BadPartsAndOrder) {
    const Pred badA = Pred::Lang{"A", 1, {}, {}};
    const Pred badB = Pred::Lang{"B", 1, {}, {}};
    EXPECT_EQ(fvOf(badA), "bad-FV(User construct `A` not defined)");
    // The message names A, the first bad conjunct.
    EXPECT_EQ(fvOf(pand({badA, badB})), "bad-FV(User construct `A` not defined)");
    // A universal closure is closed whatever it contains, so the undefined construct inside it
    // does no harm.
    EXPECT_EQ(fvOf(Pred::Univ{badA}), "Closed");
    // Map: all first components come before all second components.
    const Expr m = Expr::Map{List<std::pair<Expr, Expr>>{{var("a"), Expr::Evar{"e"}}, {var("b"), var("c")}}};
    EXPECT_EQ(showFVSet(exprFVSet(noLangs, m)), "{a,b,c} U fv.e");
    // Calling it on something other than a construct gives a bad set with the term in its message,
    // not a crash.
    EXPECT_EQ(showFVSet(langFVSet(noLangs, pv("P"))), "bad-FV(??? Bad Call -- langFVSet _ _ " + predText(pv("P")) + ")");
}

// A context knowing construct definitions.
MatchContext withLangs(std::vector<std::pair<Name, LangDefns>> defs) {
    MatchContext mc;
    // One table, keyed by construct name, whose entries pair a pattern with its expansion.
    mc.langDefns = List<Trie<LangDefns>>{lbuild(TrieEntries<LangDefns>(std::move(defs)))};
    return mc;
}

Pred construct(const Name& name, const Pred& arg) {
    // Patterns and uses are both built here, so they agree in precedence and syntax and differ
    // only in the argument that the pattern's variable matches.
    return Pred::Lang{name, 100, List<LElem>{LElem::LPred{arg}}, List<SynSpec>{SynSpec::SSTok{name}}};
}

TEST(FVSetTerms, ConstructsExpandThroughTheirDefinitions) {
    // C P  ==  P /\ ok
    const MatchContext mc = withLangs({{"C", LangDefns{{construct("C", pv("P")), pand({pv("P"), ov("ok")})}}}});
    // Matching binds P to z, and the body then gives z and ok.
    EXPECT_EQ(fvOf(construct("C", ov("z")), mc), "{ok,z}");
    EXPECT_EQ(fvOf(pand({construct("C", pv("Q")), ov("a")}), mc), "{a,ok} U fv.Q");
    // The pattern does not match a use of another precedence.
    const Pred other = Pred::Lang{"C", 7, List<LElem>{LElem::LPred{ov("z")}}, List<SynSpec>{SynSpec::SSTok{"C"}}};
    // The name is known but no pattern fits, which has its own message, different from the one for
    // an undefined construct.
    EXPECT_EQ(fvOf(other, mc), "bad-FV(User construct `C` defn. matching (" + predText(other) + ") not found)");
}

TEST(FVSetTerms, SelfReferentialConstructsAreCut) {
    // R P == R (not P): the expansion never ends.
    const MatchContext self = withLangs({{"R", LangDefns{{construct("R", pv("P")), construct("R", Pred::Not{pv("P")})}}}});
    // Built from the constant, so the expected text follows a change of the limit.
    const std::string tooDeep = "defn. expansion deeper than " + std::to_string(kMaxLangExpansion) + " levels";
    EXPECT_EQ(fvOf(construct("R", ov("x")), self), "bad-FV(User construct `R` " + tooDeep + ")");
    // Two constructs defined through each other.
    const MatchContext mutual = withLangs({
        {"A", LangDefns{{construct("A", pv("P")), pand({ov("a"), construct("B", pv("P"))})}}},
        {"B", LangDefns{{construct("B", pv("P")), construct("A", pv("P"))}}},
    });
    const FVSet s = predFVSet(mutual, construct("A", ov("x")));
    // An ASSERT, so that the message below is read only from a bad set.
    ASSERT_TRUE(s.isBad());
    // Searches for the text only, because whether A or B is named at the cut depends on the depth
    // limit.
    EXPECT_NE(s.badMessage().find(tooDeep), std::string::npos);
    // A finite chain deeper than one level still expands.
    const MatchContext chain = withLangs({
        {"A", LangDefns{{construct("A", pv("P")), construct("B", pand({pv("P"), ov("a")}))}}},
        {"B", LangDefns{{construct("B", pv("P")), pand({pv("P"), ov("b")})}}},
    });
    EXPECT_EQ(fvOf(construct("A", ov("x")), chain), "{a,b,x}");
}

// A memo keeps sets by node: the same node asked for under another
// context, or after other nodes, gives that context's set, computed or kept,
// as predFVSet does.
TEST(FVSetTerms, OneNodeUnderTwoContextsAndAFocusForm) {
    // One memo serves the whole test, so later requests meet entries left by earlier ones.
    PredMemo kept;
    // Asks three ways: directly, through the memo, and through predFVSetIn with a null memo. The
    // direct answer is the reference and is returned for comparison with the expected text.
    auto both = [&](const Pred& p, const MatchContext& mc = noLangs) {
        const std::string fresh = fvOf(p, mc);
        EXPECT_EQ(showFVSet(kept.fvSet(mc, p)), fresh) << predText(p);
        EXPECT_EQ(showFVSet(predFVSetIn(nullptr, mc, p)), fresh) << predText(p);
        return fresh;
    };
    // Built once, since sets are kept by node: an equal term built anew would be another node and
    // could not show an entry of one context being used for another.
    const Pred use = pand({construct("C", ov("z")), pv("Q")});
    const MatchContext okC = withLangs({{"C", LangDefns{{construct("C", pv("P")), pand({pv("P"), ov("ok")})}}}});
    const MatchContext noC = withLangs({{"C", LangDefns{{construct("C", pv("P")), pv("P")}}}});
    // The second round asks for each set after the other contexts have been used, where an entry
    // not tied to its context would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(both(use, okC), "{ok,z} U fv.Q");
        EXPECT_EQ(both(use, noC), "{z} U fv.Q");
        EXPECT_EQ(both(use), "bad-FV(User construct `C` not defined)");
    }
    // A focus form's set is its focused part's, asked for either way first.
    const Pred part = pand({ov("a"), pv("P")});
    const Pred focused = Pred::Pfocus{nullCtxt, part, {}};
    EXPECT_EQ(both(focused), "{a} U fv.P");
    EXPECT_EQ(both(part), "{a} U fv.P");
    // No construct occurs in this term, so the definitions of okC make no difference to it.
    EXPECT_EQ(both(part, okC), "{a} U fv.P");
    EXPECT_EQ(both(Pred::Pfocus{nullCtxt, construct("C", ov("y")), {}}, okC), "{ok,y}");
    // Pushed out by newer entries, the first set is computed again.
    for (const char* n : {"b", "c", "d", "e", "f"}) both(ov(n));
    EXPECT_EQ(both(use, okC), "{ok,z} U fv.Q");
}

}  // namespace
}  // namespace pel
