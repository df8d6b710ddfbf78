// The textbook logic, one row per axiom or theorem in declaration order.
#include "builtin/LawRows.h"
#include "builtin/QW.h"
#include "core/Utilities.h"
#include "builtin/Shorthands.h"
#include "engine/DSL.h"

#include <cctype>
#include <vector>

namespace pel {

namespace {

using namespace dsl;

using shorthand::N;
using shorthand::sub;
// Turns hand-written rows into the tables of the textbook logic. Axiom rows pass through lawGroup
// and are merged into one law table; theorem rows pass through rowsAsWritten and are appended
// group by group, so their number order survives. The conjecture tries are then built from those
// appended tables. The accessors keep one function-local static table or trie, filled on the first
// call, while the make functions build afresh. The nested namespace reuses the same rows and only
// strips the numbers from the theorem names.
Pred fa(const QVars& qs, const Pred& r, const Pred& p) { return Pred::Forall{qs, r, p}; }
Pred fa(const QVars& qs, const Pred& p) { return mkForall(qs, p); }
Pred ex(const QVars& qs, const Pred& r, const Pred& p) { return Pred::Exists{qs, r, p}; }
Pred ex(const QVars& qs, const Pred& p) { return mkExists(qs, p); }
// The equation carries the arbitrary type Tarb, so the one-point and uniqueness laws are not tied
// to a particular type of x.
Pred obsEq(const Expr& l, const Expr& r) { return Pred::Obs{Type::Tarb{}, Expr::Equal{l, r}}; }
// e|:T:|
Pred typed(const Expr& ex) { return Pred::TypeOf{Type::Tvar{"T"}, ex, Type::Tvar{"T"}}; }
// Reads "v is not free in predicate m". The name may stand for one variable, as "y", or for a
// variable list, as "ys"; m must be spelled like the meta-variable used in the row.
SideCond nf(const Name& v, const Name& m) { return SideCond::SCnotFreeIn{MType::PredM, Names{v}, m}; }
SideCond both(const SideCond& a, const SideCond& b) { return SideCond::SCAnd{List<SideCond>{a, b}}; }

const Pred TT = Pred::TRUE{};
const Pred FF = Pred::FALSE{};

// Theorems are stored as written: no law form.
LawTable rowsAsWritten(std::initializer_list<LawRow> rows) {
    // Row order is kept and equal names are not merged, so the table has exactly one law for each
    // row.
    std::vector<NamedLaw> out;
    // A row without a side condition gets SCtrue. The explicit SideCond wrapper gives both arms of
    // the conditional the same type.
    for (const LawRow& r : rows) out.push_back({r.name, Law{r.pred, r.sc ? *r.sc : SideCond(SideCond::SCtrue{})}});
    return LawTable(std::move(out));
}

// Plain append: nothing is sorted, merged or dropped. The order of the result is therefore the
// order of the arguments, which callers must give in number order.
LawTable concat(std::initializer_list<LawTable> ts) {
    std::vector<NamedLaw> out;
    for (const LawTable& t : ts) out.insert(out.end(), t.begin(), t.end());
    return LawTable(std::move(out));
}

}  // namespace

// Each group uses only a few connectives, and later groups build on the earlier ones. Changing a
// row changes what proofs may assume, so a side condition must stay with its row.
LawTable makeQwLaws(int group) {
    const Pred &P = pP, &Q = pQ, &R = pR, &S = pS;
    // Binds the two plain names x and y, with the second name list empty. Exists1-Def needs it to
    // compare two candidate witnesses.
    const QVars qxy{Names{"x", "y"}, Names{}};
    const Expr &x = eqx, &y = eqy;
    switch (group) {
        case 1:
            return lawGroup({
                {"==-Assoc", peqv(peqv(peqv(P, Q), R), peqv(P, peqv(Q, R)))},
                {"==-Comm", peqv(peqv(P, Q), peqv(Q, P))},
                {"==-Unit", peqv(TT, peqv(P, P))},
            });
        // Negation can move out of or into one side of an equivalence. With P true and Q false,
        // ~(P == Q) is true, and ~P == Q is false == false, also true.
        case 2:
            return lawGroup({
                {"False-def", peqv(FF, N(TT))},
                {"~-==-Distr", peqv(N(peqv(P, Q)), peqv(N(P), Q))},
            });
        // Excluded-Middle is the one axiom in all ten groups that is not an equivalence; the other
        // rows can be used to rewrite from either side.
        case 3:
            return lawGroup({
                {"Excluded-Middle", por(P, N(P))},
                {R"(\/-==-Distr)", peqv(por(P, peqv(Q, R)), peqv(por(P, Q), por(P, R)))},
                {R"(\/-Assoc)", peqv(por(por(P, Q), R), por(P, por(Q, R)))},
                {R"(\/-Comm)", peqv(por(P, Q), por(Q, P))},
                {R"(\/-Idem)", peqv(por(P, P), P)},
            });
        case 4: return lawGroup({{"Golden-Rule", peqv(peqv(pand(P, Q), P), peqv(Q, por(P, Q)))}});
        // Reduces implication to disjunction: P => Q says that adding P to Q changes nothing. With
        // P true and Q false, P \/ Q is true but Q is false, so the implication fails.
        case 5: return lawGroup({{"=>-Join", peqv(pimp(P, Q), peqv(por(P, Q), Q))}});
        // The one-point rows drop x because the range pins it to e; were x free in e, as in x = x
        // + 1, the range would be empty while the right side still tested P. Nesting moves R
        // outside the binder of ys, and swapping moves both ranges across binders, hence their
        // freeness conditions.
        case 6:
            return lawGroup({
                {"Exists-1Pt", peqv(ex(qxxs, obsEq(x, e), P), ex(qxs, sub(P, e, "x"))), x_NotFreeIn_e},
                {"Exists-Distr", peqv(por(ex(qxs, R, P), ex(qxs, R, Q)), ex(qxs, R, por(P, Q)))},
                {"Exists-Empty", peqv(ex(qxs, FF, P), FF)},
                {"Exists-Nest", peqv(ex(qxsys, pand(R, Q), P), ex(qxs, R, ex(qys, Q, P))), nf("ys", "R")},
                {"Exists-Rng-Split", peqv(ex(qxs, por(R, S), P), por(ex(qxs, R, P), ex(qxs, S, P)))},
                {"Exists-Swap", peqv(ex(qxs, R, ex(qys, Q, P)), ex(qys, Q, ex(qxs, R, P))),
                 both(nf("ys", "R"), nf("xs", "Q"))},
                {"Forall-1Pt", peqv(fa(qxxs, obsEq(x, e), P), fa(qxs, sub(P, e, "x"))), x_NotFreeIn_e},
                {"Forall-Distr", peqv(pand(fa(qxs, R, P), fa(qxs, R, Q)), fa(qxs, R, pand(P, Q)))},
                {"Forall-Empty", peqv(fa(qxs, FF, P), TT)},
                {"Forall-Nest", peqv(fa(qxsys, pand(R, Q), P), fa(qxs, R, fa(qys, Q, P))), nf("ys", "R")},
                {"Forall-Rng-Split", peqv(fa(qxs, por(R, S), P), pand(fa(qxs, R, P), fa(qxs, S, P)))},
                {"Forall-Swap", peqv(fa(qxs, R, fa(qys, Q, P)), fa(qys, Q, fa(qxs, R, P))),
                 both(nf("ys", "R"), nf("xs", "Q"))},
            });
        // Trading moves the range into the body as an antecedent. In the second row P goes under
        // the binder of xs, so a free xs in P would be captured there; the side condition rules
        // that out.
        case 7:
            return lawGroup({
                {"Forall-Trading", peqv(fa(qxs, R, P), fa(qxs, pimp(R, P)))},
                {R"(\/-Forall-Distr)", peqv(por(P, fa(qxs, R, Q)), fa(qxs, R, por(P, Q))), nf("xs", "P")},
            });
        // Exists is the negation of a forall with a negated body over the same range, so an empty
        // range makes the forall true and the exists false.
        case 8: return lawGroup({{"Exists-Def", peqv(ex(qxs, R, P), N(fa(qxs, R, N(P))))}});
        // Exactly one is split into at least one and at most one. If 1 and 2 both lie in the range
        // and satisfy P, taking x as 1 and y as 2 makes the antecedent true and x = y false, so
        // the second conjunct fails.
        case 9:
            // The right side binds y over P and R: y must be free in neither.
            return lawGroup({
                {"Exists1-Def",
                 peqv(Pred::Exists1{qx, R, P},
                      pand(ex(qx, R, P),
                           fa(qxy, pand(R, sub(R, y, "x")), pimp(pand(P, sub(P, y, "x")), obsEq(x, y))))),
                 both(nf("y", "P"), nf("y", "R"))},
            });
        // The closure may be written as a forall over xs only when xs covers the free variables of
        // P; otherwise a name would stay free on the right side.
        case 10:
            return lawGroup({
                {"Univ-Def", peqv(Pred::Univ{P}, fa(qxs, P)),
                 SideCond::SCcoverTheFreeOf{MType::PredM, Names{"xs"}, "P"}},
            });
    }
    // Reached for 0, 11 and other numbers outside 1..10. No return follows, so fatal must end the
    // call.
    fatal("makeQwLaws: no group " + std::to_string(group));
}

// Axioms are joined by merging, unlike the theorems, which are appended. A new axiom group must be
// added to this list as well as to the switch.
LawTable makeQwLogicLawTable() {
    return mergeRightNested({makeQwLaws(1), makeQwLaws(2), makeQwLaws(3), makeQwLaws(4), makeQwLaws(5),
                             makeQwLaws(6), makeQwLaws(7), makeQwLaws(8), makeQwLaws(9), makeQwLaws(10)});
}

// The two-digit prefix in each name does two jobs: its fixed width makes name order equal number
// order ("09" before "10"), and unnumberedName cuts it off by position. A new row must keep that
// shape.
LawTable makeQwConjGroup(int group) {
    const Pred &P = pP, &Q = pQ, &R = pR;
    const Expr& x = eqx;
    switch (group) {
        case 1: return rowsAsWritten({{"01 TRUE", TT}, {"02 ==-refl", peqv(P, P)}});
        // These rows show that a negation can wander through a chain of equivalences. In row 09,
        // with P and Q true and R false, the left is false == false and the right is true ==
        // ~false, both true.
        case 2:
            return rowsAsWritten({
                {"03 ~-==-Swap", peqv(peqv(N(P), Q), peqv(P, N(Q)))},
                {"04 ~-Invol", peqv(N(N(P)), P)},
                {"05 False-~", peqv(N(FF), TT)},
                {"06 =/=-Def", peqv(peqv(N(P), P), FF)},
                {"07 ~-==~Comm", peqv(N(peqv(P, Q)), N(peqv(Q, P)))},
                {"08 ~-==-Assoc", peqv(N(peqv(N(peqv(P, Q)), R)), N(peqv(P, N(peqv(Q, R)))))},
                {"09 ~-==-Intchg", peqv(peqv(N(peqv(P, Q)), R), peqv(P, N(peqv(Q, R))))},
            });
        // Row 13 recovers P from its two disjunctions: when P is false they reduce to Q and ~Q,
        // which differ, and when P is true both are true.
        case 3:
            return rowsAsWritten({
                {R"(10 \/-Zero)", peqv(por(P, TT), TT)},
                {R"(11 \/-Unit)", peqv(por(P, FF), P)},
                {R"(12 \/-\/-Distr)", peqv(por(P, por(Q, R)), por(por(P, Q), por(P, R)))},
                {R"(13 \/-==-Split)", peqv(peqv(por(P, Q), por(P, N(Q))), P)},
            });
        // Row 35 combines all three variables. With P true and Q and R false, the first bracket is
        // false == true, hence false; the second is (true == false) == true, also false. They
        // agree, matching P \/ Q \/ R, which is true.
        case 4:
            return rowsAsWritten({
                {R"(14 /\-Comm)", peqv(pand(P, Q), pand(Q, P))},
                {R"(15 /\-Assoc)", peqv(pand(pand(P, Q), R), pand(P, pand(Q, R)))},
                {R"(16 /\-Idemp)", peqv(pand(P, P), P)},
                {R"(17 /\-Zero)", peqv(pand(P, FF), FF)},
                {R"(18 /\-Unit)", peqv(pand(P, TT), P)},
                {R"(19 /\-/\-Distr)", peqv(pand(P, pand(Q, R)), pand(pand(P, Q), pand(P, R)))},
                {"20 Contradiction", peqv(pand(P, N(P)), FF)},
                {R"(21 /\-\/-Absorb)", peqv(pand(P, por(P, Q)), P)},
                {R"(22 \/-/\-Absorb)", peqv(por(P, pand(P, Q)), P)},
                {R"(23 /\-~-\/-Absorb)", peqv(pand(P, por(N(P), Q)), pand(P, Q))},
                {R"(24 \/-~-/\-Absorb)", peqv(por(P, pand(N(P), Q)), por(P, Q))},
                {R"(25 \/-/\-Distr)", peqv(por(P, pand(Q, R)), pand(por(P, Q), por(P, R)))},
                {R"(26 /\-\/-Distr)", peqv(pand(P, por(Q, R)), por(pand(P, Q), pand(P, R)))},
                {"27 DeMorgan-Nand", peqv(N(pand(P, Q)), por(N(P), N(Q)))},
                {"28 DeMorgan-Nor", peqv(N(por(P, Q)), pand(N(P), N(Q)))},
                {"29 QW3.48", peqv(peqv(pand(P, Q), pand(P, N(Q))), N(P))},
                {"30 QW3.49", peqv(peqv(peqv(pand(P, peqv(Q, R)), pand(P, Q)), pand(P, R)), P)},
                {"31 QW3.50", peqv(pand(P, peqv(Q, P)), pand(P, Q))},
                {"32 Replacement", peqv(pand(peqv(P, Q), peqv(R, P)), pand(peqv(P, Q), peqv(R, Q)))},
                {"33 ==-def", peqv(peqv(P, Q), por(pand(P, Q), pand(N(P), N(Q))))},
                {"34 Exclusive-Or", peqv(N(peqv(P, Q)), por(pand(N(P), Q), pand(P, N(Q))))},
                {"35 QW3.55", peqv(peqv(peqv(pand(pand(P, Q), R), peqv(peqv(P, Q), R)),
                                        peqv(peqv(por(P, Q), por(Q, R)), por(R, P))),
                                   por(por(P, Q), R))},
            });
        // Equivalences and one-way implications are mixed here, so not every row can rewrite in
        // both directions. Rows 53 to 58 and 62 to 65 are implications; row 62, for example, is
        // the forward half of row 61.
        case 5:
            return rowsAsWritten({
                {"36 =>-Def", peqv(pimp(P, Q), por(N(P), Q))},
                {"37 =>-Meet", peqv(pimp(P, Q), peqv(pand(P, Q), P))},
                {"38 Contrapositive", peqv(pimp(P, Q), pimp(N(Q), N(P)))},
                {"39 QW3.62", peqv(peqv(pimp(P, peqv(Q, R)), pand(P, Q)), pand(P, R))},
                {"40 =>-==-Distr", peqv(peqv(pimp(P, peqv(Q, R)), pimp(P, Q)), pimp(P, R))},
                {"41 QW3.64", peqv(pimp(P, pimp(Q, R)), pimp(pimp(P, Q), pimp(P, R)))},
                {"42 Shunting", peqv(pimp(pand(P, Q), R), pimp(P, pimp(Q, R)))},
                {"43 QW3.66", peqv(pand(P, pimp(P, Q)), pand(P, Q))},
                {"44 QW3.67", peqv(pand(P, pimp(Q, P)), P)},
                {"45 QW3.68", peqv(por(P, pimp(P, Q)), TT)},
                {"46 QW3.69", peqv(por(P, pimp(Q, P)), pimp(Q, P))},
                {"47 QW3.70", peqv(peqv(pimp(por(P, Q), pand(P, Q)), P), Q)},
                {"48 =>-Refl", peqv(pimp(P, P), TT)},
                {"49 =>-R-Zero", peqv(pimp(P, TT), TT)},
                {"50 =>-L-Unit", peqv(pimp(TT, P), P)},
                {"51 ~-Def", peqv(pimp(P, FF), N(P))},
                {"52 =>-L-~-Zero", peqv(pimp(FF, P), TT)},
                {"53 Weaken-Cnsq", pimp(P, por(P, Q))},
                {"54 Strengthen-Ante", pimp(pand(P, Q), P)},
                {"55 =>-Wkn-Str", pimp(pand(P, Q), por(P, Q))},
                {"56 =>-Str2", pimp(por(P, pand(Q, R)), por(P, Q))},
                {"57 =>-Wkn2", pimp(pand(P, Q), pand(P, por(Q, R)))},
                {"58 Modus-Ponens", pimp(pand(P, pimp(P, Q)), Q)},
                {R"(59 Ante-\/-Distr)", peqv(pand(pimp(P, R), pimp(Q, R)), pimp(por(P, Q), R))},
                {R"(60 Cnsq-/\-Distr)", peqv(pand(pimp(P, R), pimp(N(P), R)), R)},
                {"61 Mutual-Implication", peqv(pand(pimp(P, Q), pimp(Q, P)), peqv(P, Q))},
                {"62 =>-Anti-Symm", pimp(pand(pimp(P, Q), pimp(Q, P)), peqv(P, Q))},
                {"63 =>-Trans", pimp(pand(pimp(P, Q), pimp(Q, R)), pimp(P, R))},
                {"64 ==-=>-Trans", pimp(pand(peqv(P, Q), pimp(Q, R)), pimp(P, R))},
                {"65 =>-==-Trans", pimp(pand(pimp(P, Q), peqv(Q, R)), pimp(P, R))},
            });
        // The guard e:T is needed because the range admits just values of type T. For an e outside
        // T, P could hold for the whole range and still fail at e, so splitting off the instance
        // would change the truth value.
        case 6:
            return rowsAsWritten({
                {"66 Forall-SplitOff",
                 pimp(typed(e), peqv(fa(qx, typed(x), P), pand(fa(qx, typed(x), P), sub(P, e, "x"))))},
                {"67 Exists-SplitOff",
                 pimp(typed(e), peqv(ex(qx, typed(x), P), por(ex(qx, typed(x), P), sub(P, e, "x"))))},
            });
        case 7:
            return rowsAsWritten({
                {"68 Forall-Trading2", peqv(fa(qxs, pand(Q, R), P), fa(qxs, Q, pimp(R, P)))},
                {"69 QW9.6", peqv(fa(qxs, R, P), por(P, fa(qxs, N(R)))), nf("xs", "P")},
                {R"(70 /\-Forall-Distr)",
                 pimp(N(fa(qxs, N(R))), peqv(pand(P, fa(qxs, R, Q)), fa(qxs, R, pand(P, Q)))), nf("xs", "P")},
                {"71 Forall-TRUE", peqv(fa(qxs, R, TT), TT)},
                {"72 ==-Forall-Distr", pimp(fa(qxs, R, peqv(P, Q)), peqv(fa(qxs, R, P), fa(qxs, R, Q)))},
                {"73 Forall-Range-Strngthn", pimp(fa(qxs, por(Q, R), P), fa(qxs, Q, P))},
                {"74 Forall-Body-Wkn", pimp(fa(qxs, R, pand(Q, P)), fa(qxs, R, P))},
                {"75 Forall-Monotonic", pimp(fa(qxs, R, pimp(Q, P)), pimp(fa(qxs, R, Q), fa(qxs, R, P)))},
                {"76 Forall-Instantiation", pimp(fa(qxxs, P), fa(qxs, sub(P, e, "x")))},
            });
        // Row 84 guards against an empty range, where P \/ false and false differ if P is true.
        // Row 90 goes one way only: over 0 and 1, each y has an x equal to it, yet no single x
        // equals both.
        case 8:
            return rowsAsWritten({
                {"77 Gen-DeMorgan-1", peqv(N(ex(qxs, R, N(P))), fa(qxs, R, P))},
                {"78 Gen-DeMorgan-2", peqv(N(ex(qxs, R, P)), fa(qxs, R, N(P)))},
                {"79 Gen-DeMorgan-3", peqv(ex(qxs, R, N(P)), N(fa(qxs, R, P)))},
                // 80 and 81 read with exists on the right: with forall there
                // they are false, and the full theories use them as laws.
                {"80 Exists-Trading", peqv(ex(qxs, R, P), ex(qxs, pand(R, P)))},
                {"81 Exists-Trading-2", peqv(ex(qxs, pand(Q, R), P), ex(qxs, Q, pand(R, P)))},
                {R"(82 /\-Exists-Distr)", peqv(pand(P, ex(qxs, R, Q)), ex(qxs, R, pand(P, Q))), nf("xs", "P")},
                {"83 QW9.22", peqv(ex(qxs, R, P), pand(P, ex(qxs, R))), nf("xs", "P")},
                {R"(84 \/-Exists-Distr)",
                 pimp(ex(qxs, R), peqv(por(P, ex(qxs, R, Q)), ex(qxs, R, por(P, Q)))), nf("xs", "P")},
                {"85 Exists-FALSE", peqv(ex(qxs, R, FF), FF)},
                {"86 Exists-Range-Wkn", pimp(ex(qxs, R, P), ex(qxs, por(Q, R), P))},
                {"87 Exists-Body-Wkn", pimp(ex(qxs, R, P), ex(qxs, R, por(Q, P)))},
                {"88 Exists-Monotonic", pimp(fa(qxs, R, pimp(Q, P)), pimp(ex(qxs, R, Q), ex(qxs, R, P)))},
                {"89 Exists-Introduction", pimp(ex(qxs, sub(P, e, "x")), ex(qxxs, P))},
                {"90 Quant-Interchange", pimp(ex(qxs, R, fa(qys, Q, P)), fa(qys, Q, ex(qxs, R, P))),
                 both(nf("xs", "Q"), nf("ys", "R"))},
            });
        // Groups 9 and 10 are valid numbers with no rows, so appending them adds nothing and
        // asking for them is not fatal.
        case 9: return LawTable{};
        case 10: return LawTable{};
    }
    fatal("makeQwConjGroup: no group " + std::to_string(group));
}

// The groups must be listed in ascending order, since concat does not sort. Their sizes 2, 7, 4,
// 22, 30, 2, 9 and 14 add up to the 90 theorems.
LawTable makeQwConjAsLawTable() {
    return concat({makeQwConjGroup(1), makeQwConjGroup(2), makeQwConjGroup(3), makeQwConjGroup(4),
                   makeQwConjGroup(5), makeQwConjGroup(6), makeQwConjGroup(7), makeQwConjGroup(8),
                   makeQwConjGroup(9), makeQwConjGroup(10)});
}

Trie<Law> makeQwConjTable() { return lbuild(makeQwConjAsLawTable()); }

const LawTable& qwLogicLawTable() {
    static const LawTable t = makeQwLogicLawTable();
    return t;
}
const LawTable& qwConjAsLawTable() {
    static const LawTable t = makeQwConjAsLawTable();
    return t;
}
// The trie is built from a fresh table, not from the one cached by qwConjAsLawTable; both come
// from the same rows.
const Trie<Law>& qwConjTable() {
    static const Trie<Law> t = makeQwConjTable();
    return t;
}

std::string unnumberedName(const std::string& name) {
    // isdigit is undefined for negative values other than EOF, and a plain char may be negative,
    // so the character goes through unsigned char first.
    auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(name[i])) != 0; };
    // The length test comes first so that the three index reads stay within the name. It also
    // demands at least one character after the blank: "01 " is rejected.
    if (name.size() < 4 || !digit(0) || !digit(1) || name[2] != ' ') fatal("unnumberedName: " + name);
    return name.substr(3);
}

namespace qwlogic {

// The pel:: prefix matters: an unqualified call would find this function again and recurse. Both
// namespaces thus return the same cached table.
const LawTable& qwLogicLawTable() { return pel::qwLogicLawTable(); }

// Renaming keeps the number order, so this table is not sorted by its new names. Side conditions
// and predicates are copied unchanged.
LawTable makeQwConjAsLawTable() {
    std::vector<NamedLaw> out;
    for (const NamedLaw& nl : pel::makeQwConjAsLawTable()) out.push_back({unnumberedName(nl.first), nl.second});
    return LawTable(std::move(out));
}

// The unqualified call finds this namespace's version, so the trie is keyed by the shortened
// names.
Trie<Law> makeQwConjTable() { return lbuild(makeQwConjAsLawTable()); }

const LawTable& qwConjAsLawTable() {
    static const LawTable t = makeQwConjAsLawTable();
    return t;
}
const Trie<Law>& qwConjTable() {
    static const Trie<Law> t = makeQwConjTable();
    return t;
}

}  // namespace qwlogic

}  // namespace pel
