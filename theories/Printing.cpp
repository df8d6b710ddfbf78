/*
 * Turns theories, proofs, strategies and display settings into text. The textOf overloads follow
 * the nesting of the data: a proof prints its plan, a strategy its sections, a section its
 * arguments, and a case analysis its cases, each of which prints a section again. Keyed tables go
 * through tableText and sequences mostly through listOf. Chains of assumptions are followed by
 * loops, not recursion. strategyHeader and the text of a StrategyChoice are short descriptions,
 * while the text of a Strategy includes its contents.
 */
#include "theories/Printing.h"

#include "core/Precedences.h"
#include "engine/FVSet.h"
#include "engine/Tidy.h"
#include "syntax/Print.h"
#include "theories/QualNames.h"

namespace pel {

// ---- Settings -------------------------------------------------------------------------------

Verbosity relonly() { return {}; }
// The presets form a chain, terse, succinct, expansive, showall, each starting from the one
// before, so a flag set here is on in all four and in their FO variants.
Verbosity terse() {
    Verbosity v;
    v.showLawName = true;
    return v;
}
Verbosity succinct() {
    Verbosity v = terse();
    v.showMatchType = v.showLocation = true;
    return v;
}
Verbosity expansive() {
    Verbosity v = succinct();
    v.showPBinds = v.showEBinds = v.showTBinds = v.showQBinds = true;
    return v;
}
// The highest level, and the one preset that turns on the theory name and number.
Verbosity showall() {
    Verbosity v = expansive();
    v.showThryName = v.showThryNum = true;
    return v;
}
namespace {
// Takes its argument by value and changes that copy, so an FO variant differs from its preset in
// focusOnly alone.
Verbosity fo(Verbosity v) {
    v.focusOnly = true;
    return v;
}
}  // namespace
Verbosity terseFO() { return fo(terse()); }
Verbosity succinctFO() { return fo(succinct()); }
Verbosity expansiveFO() { return fo(expansive()); }
Verbosity showallFO() { return fo(showall()); }

// Each setter hands the current value of its field to f and stores the answer in a copy. One
// setter can therefore switch a flag on, off or over: a negating f toggles it, a constant f fixes
// it. The argument v is left unchanged.
#define PEL_SETTER(NAME, FIELD)                              \
    Verbosity NAME(const BoolFn& f, const Verbosity& v) {    \
        Verbosity r = v;                                     \
        r.FIELD = f(v.FIELD);                                \
        return r;                                            \
    }
PEL_SETTER(setThryName, showThryName)
PEL_SETTER(setThryNum, showThryNum)
PEL_SETTER(setLawName, showLawName)
PEL_SETTER(setMatchType, showMatchType)
PEL_SETTER(setLocation, showLocation)
PEL_SETTER(setPBinds, showPBinds)
PEL_SETTER(setEBinds, showEBinds)
PEL_SETTER(setTBinds, showTBinds)
PEL_SETTER(setQBinds, showQBinds)
PEL_SETTER(setFocusOnly, focusOnly)
#undef PEL_SETTER

std::string showif(bool flag, const std::string& text) { return flag ? text : std::string(); }

// Each fragment brings its own leading comma and trailing blank, so any subset can be joined
// without further care. With the law name and location alone the result is "show prel, law , locn
// " with the blank before the second comma.
std::string textOf(const Verbosity& v) {
    return "show prel" + showif(v.showThryName, ", thry-name ") + showif(v.showThryNum, ", thry-num ") +
           showif(v.showLawName, ", law ") + showif(v.showMatchType, ", match ") +
           showif(v.showLocation, ", locn ") + showif(v.showPBinds, ", pbnds ") +
           showif(v.showEBinds, ", ebnds ") + showif(v.showTBinds, ", tbnds ") +
           showif(v.showQBinds, ", qbnds ") + showif(v.focusOnly, ", focus-only ");
}

std::string showLName(const Verbosity& vb, std::string_view q) {
    return showLName(vb.showThryName, vb.showThryNum, vb.showLawName, q);
}

// ---- Helpers ----------------------------------------------------------------------------------

std::string quotedText(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        // The backslash is escaped as well as the quote; otherwise a text ending in a backslash
        // would appear to escape the closing quote.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            // A line break becomes a backslash and the letter n, so the quoted text stays on one
            // line. Other control characters pass through unchanged.
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

namespace {

// Carries text that is already rendered into code that prints values through textOf. The friend is
// defined inside the type, so it is found by argument-dependent lookup when a Shown is passed.
struct Shown {
    std::string text;
    friend std::string textOf(const Shown& s) { return s.text; }
};

// Renders the values first, with the keys kept, and only then flattens and prints the table. This
// lets one table printer serve value types that need different show functions.
template <class V, class F>
std::string tableText(const Trie<V>& t, F&& show) {
    return showTrie("", flattenTrieD(tmap([&](const V& v) { return Shown{show(v)}; }, t)));
}

std::string lawText(const Law& l) { return "(" + predText(l.first) + "," + showSideCond(l.second) + ")"; }

// A negative number is wrapped so that its minus sign stays attached in argument position: -1
// gives (-1), while 2 gives 2.
std::string numArg(std::int32_t n) {
    return n < 0 ? "(" + std::to_string(n) + ")" : std::to_string(n);
}

std::string boolText(bool b) { return b ? "True" : "False"; }

// Items are separated by a comma without a blank, and an empty list gives "[]". The path 1, 2
// prints as [1,2].
template <class T, class F>
std::string listOf(const List<T>& xs, F&& show) {
    std::string out = "[";
    bool first = true;
    for (const T& x : xs) {
        if (!first) out += ",";
        first = false;
        out += show(x);
    }
    return out + "]";
}

std::string pathText(const List<std::int32_t>& is) {
    return listOf(is, [](std::int32_t i) { return std::to_string(i); });
}

// Declared ahead because the functions form a cycle: a case prints its section, a section its
// arguments, and a case analysis calls ringText, which prints cases. The definition stands further
// down in the unnamed namespace, after the overloads it needs.
std::string caseText(const ProofCase& c);

// Both halves are printed in stored order as two separate lists, so the position within the ring
// can still be seen.
std::string ringText(const Ring<ProofCase>& r) {
    return "(" + listOf(r.before, caseText) + "," + listOf(r.after, caseText) + ")";
}

// A strategy in argument position: wrapped unless it has no fields.
std::string stratArg(const Strategy& s) {
    if (std::holds_alternative<Strategy::NoStrategy>(s.alt)) return textOf(s);
    return "(" + textOf(s) + ")";
}

}  // namespace

std::string lshow(const LawTable& laws) {
    std::string out;
    // One law to a line, in the table's own order. The name is quoted, so a line break inside a
    // name cannot split the entry.
    for (const NamedLaw& l : laws) out += "(" + quotedText(l.first) + "," + lawText(l.second) + ")\n";
    return out;
}

std::string textOf(const Theory& t) {
    std::string out = "THEORY " + t.thryName + "$" + std::to_string(t.thrySeqNo);
    out += "\n\nType-defs:\n" + tableText(t.typedefs, typeText);
    out += "\nConstant-defs:\n" + tableText(t.consts, exprText);
    out += "\nExpression-defs:\n" + tableText(t.exprs, exprText);
    out += "\nPredicate-defs:\n" + tableText(t.preds, predText);
    out += "\nObs:\n" + tableText(t.obs, typeText);
    out += "\nPrecs:\n" + tableText(t.precs, [](const Precs& p) { return textOf(p); });
    out += "\nLanguage:\n" + tableText(t.lang, [](const LangSpec& l) { return showLangSpec(l); });
    out += "\nTypes:\n" + tableText(t.types, typeText);
    out += "\nLaws:\n" + lshow(t.laws);
    out += "\nConjectures:\n" + tableText(t.conjectures, lawText);
    // A name holds a list of predicate pairs here, so each entry prints in the form [(p,q),(r,s)].
    out += "\nLangDefns:\n" + tableText(t.langDefs, [](const LangDefs& ds) {
        return listOf(ds, [](const std::pair<Pred, Pred>& d) {
            return "(" + predText(d.first) + "," + predText(d.second) + ")";
        });
    });
    return out + "\nTHEORY END";
}

std::string textOf(ProofRel r) {
    switch (r) {
        case ProofRel::IMP: return "==>";
        case ProofRel::EQV: return "===";
        case ProofRel::PMI: return "<==";
    }
    // Reached only by a value outside the three enumerators. The switch has no default, which lets
    // compilers that check enum switches report an enumerator added without a case.
    fatal("textOf: impossible proof relation");
}

// The branches are chosen at compile time for each alternative, and the last one takes whatever is
// not named before it. A new kind of inference needs a branch of its own, or it would print as
// FORALL-STRIP.
std::string textOf(const Inference& i) {
    return std::visit(
        [](const auto& a) -> std::string {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Inference::NamedLaw>) return a.name + stateMTyp(a.mtype);
            else if constexpr (std::is_same_v<A, Inference::NameReplace>) return "NAME-REPLACE";
            else if constexpr (std::is_same_v<A, Inference::NameFold>) return "NAME-FOLD(" + a.name + ")";
            else if constexpr (std::is_same_v<A, Inference::RecExpand>) return "REC-EXPAND";
            else if constexpr (std::is_same_v<A, Inference::ISubstitute>) return "SUBSTITUTE";
            else if constexpr (std::is_same_v<A, Inference::AlphaSubs>) return "ALPHA-SUBS" + showExprSubstn(a.sub);
            else if constexpr (std::is_same_v<A, Inference::ITidy>)
                return std::string("TIDY(") + showTidySpec(a.spec) + ")";
            else if constexpr (std::is_same_v<A, Inference::ISimplify>) return "SIMPLIFY";
            else if constexpr (std::is_same_v<A, Inference::INorm>) return "NORMALISE(" + a.form + ")";
            else if constexpr (std::is_same_v<A, Inference::ISplit>) return "SPLIT" + pathText(a.at);
            else if constexpr (std::is_same_v<A, Inference::IApply>) return "APPLY";
            else if constexpr (std::is_same_v<A, Inference::UName>) return "UNAME=" + a.name;
            else if constexpr (std::is_same_v<A, Inference::Witness>) return "WITNESS" + showExprSubstn(a.sub);
            else if constexpr (std::is_same_v<A, Inference::BinderSplit>) return "BINDER-SPLIT";
            else if constexpr (std::is_same_v<A, Inference::AssertDefined>) return "ASSERT-DEFINED";
            else return "FORALL-STRIP";
        },
        i.alt);
}

std::string textOf(const StrategyChoice& c) {
    std::string prefix;
    const StrategyChoice* s = &c;
    // Each assumption adds one prefix and the loop stops at the first other choice, so two
    // assumptions around a reduction give "Assume, then Assume, then Reduce".
    while (const auto* a = std::get_if<StrategyChoice::SSAss>(&s->alt)) {
        prefix += "Assume, then ";
        s = &a->choice();
    }
    static const char* const names[] = {"Reduce", "Lhs-to-Rhs", "Rhs-to-Lhs", "Reduce-Both", "Reduce-Law",
                                        "Induction"};
    // The table is indexed by the position of the alternative in the variant, so its order must
    // follow the variant's declaration; reordering one without the other would print the wrong
    // name.
    return prefix + names[s->alt.index()];
}

std::string textOf(const Binding& b) {
    return "(" + tableText(b.pbinds, predText) + "," + tableText(b.ebinds, exprText) + "," +
           tableText(b.tbinds, typeText) + "," + tableText(b.qbinds, showQVars) + ")";
}

std::string textOf(const Argument& a) {
    // A justification prints its relation, path, inference and bindings as one group, followed by
    // the predicate as it was before the step.
    if (const auto* j = std::get_if<Argument::Justify>(&a.alt)) {
        const Justification& js = j->step.just;
        return "Justify ((" + textOf(js.rel) + "," + pathText(js.path) + "," + textOf(js.inf) + "," +
               textOf(js.binds) + ")," + predText(j->step.before) + ")";
    }
    // Any alternative other than Justify is taken to be a case analysis; std::get throws if it is
    // not.
    const auto& ca = std::get<Argument::CaseAnalysis>(a.alt);
    return "CaseAnalysis " + boolText(ca.open) + " " + ringText(ca.cases);
}

std::string textOf(const ProofSection& s) {
    return "(" + predText(s.pred) + "," + showFVSet(s.fvs) + "," +
           listOf(s.args, [](const Argument& a) { return textOf(a); }) + ")";
}

namespace {
// The hypotheses are whole theories and are printed in full with all their headings, so even a
// single case can run over many lines.
std::string caseText(const ProofCase& c) {
    return "(" + predText(c.pred) + "," + textOf(c.sect) + "," +
           listOf(c.hyps, [](const Theory& t) { return textOf(t); }) + ")";
}
}  // namespace

std::string textOf(const Strategy& s) {
    // An Assume chain is printed iteratively: a saved plan may nest it deeply.
    std::string out;
    // Counts the parentheses still open. For an assumption P around an assumption Q around
    // NoStrategy, the first round opens one and the second none, giving "Assume P (Assume Q
    // NoStrategy)".
    std::size_t opened = 0;
    const Strategy* cur = &s;
    while (const auto* a = std::get_if<Strategy::Assume>(&cur->alt)) {
        out += "Assume " + predText(a->cnsq) + " ";
        cur = &a->strategy();
        // Tests what follows the assumption, not the assumption itself: NoStrategy has no fields
        // and stands bare, and anything else is wrapped, by the same rule as in stratArg.
        if (!std::holds_alternative<Strategy::NoStrategy>(cur->alt)) {
            out += "(";
            ++opened;
        }
    }
    out += std::visit(
        [](const auto& a) -> std::string {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Strategy::NoStrategy>) return "NoStrategy";
            else if constexpr (std::is_same_v<A, Strategy::Reduce>) return "Reduce " + textOf(a.sect);
            else if constexpr (std::is_same_v<A, Strategy::Lhs2Rhs>) return "Lhs2Rhs " + textOf(a.sect);
            else if constexpr (std::is_same_v<A, Strategy::Rhs2Lhs>) return "Rhs2Lhs " + textOf(a.sect);
            else if constexpr (std::is_same_v<A, Strategy::RedBoth>)
                return "RedBoth " + numArg(a.side) + " " + textOf(a.left) + " " + textOf(a.right);
            else if constexpr (std::is_same_v<A, Strategy::LawReduce>)
                return "LawReduce " + quotedText(a.law) + " " + showSideCond(a.sc) + " " + textOf(a.sect);
            else return stratArg(a.strategy());  // unreachable: the loop above takes every Assume
        },
        cur->alt);
    // The nested strategy is the last argument of each Assume, so all the closing parentheses fall
    // together at the very end.
    out.append(opened, ')');
    return out;
}

// Names and the prover are quoted and escaped, while the goal, side condition and plan are
// inserted just as their own printers give them.
std::string textOf(const Proof& p) {
    return "Proof {thname = " + quotedText(p.thname) + ", pname = " + quotedText(p.pname) +
           ", goal = " + predText(p.goal) + ", side = " + showSideCond(p.side) + ", plan = " + textOf(p.plan) +
           ", done = " + boolText(p.done) + ", prover = " + quotedText(p.prover) + "}";
}

// Gives the kind of strategy without its sections. Each assumption adds a prefix but its predicate
// is left out, unlike in the full text of a strategy.
std::string strategyHeader(const Strategy& s) {
    std::string prefix;
    const Strategy* cur = &s;
    while (const auto* a = std::get_if<Strategy::Assume>(&cur->alt)) {
        prefix += "Assume, then ";
        cur = &a->strategy();
    }
    return prefix + std::visit(
                        [](const auto& a) -> std::string {
                            using A = std::decay_t<decltype(a)>;
                            if constexpr (std::is_same_v<A, Strategy::NoStrategy>) return "No Strategy specified";
                            else if constexpr (std::is_same_v<A, Strategy::Reduce>) return "Reduce to TRUE";
                            else if constexpr (std::is_same_v<A, Strategy::Lhs2Rhs>) return "Reduce Left to Right";
                            else if constexpr (std::is_same_v<A, Strategy::Rhs2Lhs>) return "Reduce Right to Left";
                            else if constexpr (std::is_same_v<A, Strategy::RedBoth>) return "Reduce Both to Same";
                            else if constexpr (std::is_same_v<A, Strategy::LawReduce>) {
                                std::string h = "Reduce from Law '" + a.law + "'";
                                // A side condition is mentioned unless it is the constructor
                                // SCtrue. The test looks at the outermost constructor, so a
                                // compound condition is shown even if it always holds.
                                if (a.sc.kind() != SideCond::kSCtrue) h += ", " + showSideCond(a.sc);
                                return h;
                            } else {
                                return "";  // unreachable: the loop above takes every Assume
                            }
                        },
                        cur->alt);
}

}  // namespace pel
