/*
 * Turns proofs into plain text in two forms: lists of lines for a script, and single strings for
 * display. A script is built top down: proofStateScript writes the heading, goal and strategy,
 * planScript picks the section or sections to print, argScript walks their steps, and
 * justifyScript puts the bindings below a step. Scripts run from the oldest predicate to the
 * newest, while showArgument prints steps as they are stored, newest first. No state is kept
 * between calls; the Verbosity handed down decides what appears.
 */
#include "theories/ProofScripts.h"

#include <vector>

#include "core/TermParts.h"
#include "engine/Focus.h"
#include "syntax/Print.h"

namespace pel {

namespace {

// Testing the switch in here lets bindPairs list the four kinds without conditions of its own; a
// kind that is off adds nothing.
template <class V, class F>
void entries(std::vector<std::pair<std::string, std::string>>& out, bool on, const Trie<V>& t, F&& show) {
    if (!on) return;
    for (const auto& [k, v] : flattenTrie(t)) out.emplace_back(k, show(v));
}

// The pairs carry no mark of their kind, so a name bound both as a predicate and as an expression
// gives two pairs, the predicate first. Scripts and display strings both take their bindings from
// here and so agree in order.
std::vector<std::pair<std::string, std::string>> bindPairs(const Verbosity& vb, const Binding& b) {
    std::vector<std::pair<std::string, std::string>> out;
    entries(out, vb.showPBinds, b.pbinds, predText);
    entries(out, vb.showEBinds, b.ebinds, exprText);
    entries(out, vb.showTBinds, b.tbinds, typeText);
    entries(out, vb.showQBinds, b.qbinds, showQVars);
    return out;
}

void append(std::vector<std::string>& out, const Lines& ls) { out.insert(out.end(), ls.begin(), ls.end()); }

}  // namespace

Lines proofStateScript(const Verbosity& vb, const Proof& proof) {
    std::vector<std::string> out;
    out.push_back((proof.done ? "Complete Proof for '" : "Incomplete Proof for '") + proof.thname + "$" +
                  proof.pname + "'");
    out.emplace_back();
    out.push_back("Goal : " + predText(proof.goal) + showSC(proof.side));
    out.emplace_back();
    out.push_back("Strategy: " + strategyHeader(proof.plan));
    out.emplace_back();
    out.emplace_back();
    append(out, planScript(vb, proof.plan));
    return Lines(std::move(out));
}

Lines planScript(const Verbosity& vb, const Strategy& plan) {
    // Assume wrappers are stepped over, so the script shows the steps of the innermost plan. The
    // loop cannot end on an Assume; the visit below names it because it must cover every
    // alternative.
    const Strategy* s = &plan;
    while (const auto* a = std::get_if<Strategy::Assume>(&s->alt)) s = &a->strategy();
    return std::visit(
        [&](const auto& a) -> Lines {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, Strategy::NoStrategy> || std::is_same_v<A, Strategy::Assume>) {
                return Lines{"No Proof Strategy specified"};
            } else if constexpr (std::is_same_v<A, Strategy::RedBoth>) {
                std::vector<std::string> out{"LHS:"};
                append(out, argScript(vb, a.left.pred, a.left.args));
                out.emplace_back("RHS:");
                append(out, argScript(vb, a.right.pred, a.right.args));
                return Lines(std::move(out));
            } else {
                return argScript(vb, a.sect.pred, a.sect.args);
            }
        },
        s->alt);
}

Lines argScript(const Verbosity& vb, const Pred& p, const List<Argument>& steps) {
    // Steps are newest first; the script runs from the oldest predicate. A
    // case split stands for itself and everything older.
    std::size_t k = 0;
    while (k < steps.size() && std::holds_alternative<Argument::Justify>(steps[k].alt)) ++k;
    // Here k counts the steps newer than the latest case split, or all steps if there is none.
    // Without a split, steps[k - 1] is the oldest step and its before predicate opens the script;
    // with no steps at all, p is the whole script.
    std::vector<std::string> out;
    if (k < steps.size()) out.emplace_back("argScript can't handle case analysis just yet");
    else if (k == 0) out.push_back(std::string(scriptPredLdr) + predText(p));
    else out.push_back(std::string(scriptPredLdr) + predText(std::get<Argument::Justify>(steps[k - 1].alt).step.before));
    // A step stores the predicate before it, so the one after step i is found in step i - 1, and p
    // follows the newest. With k = 2 the output runs: steps[1].before, justification 1,
    // steps[0].before, justification 0, p.
    for (std::size_t i = k; i-- > 0;) {
        const ProofStep& st = std::get<Argument::Justify>(steps[i].alt).step;
        out.emplace_back();
        append(out, justifyScript(vb, st.just));
        out.emplace_back();
        const Pred& after = i == 0 ? p : std::get<Argument::Justify>(steps[i - 1].alt).step.before;
        out.push_back(std::string(scriptPredLdr) + predText(after));
    }
    return Lines(std::move(out));
}

std::string scriptRelLdr(ProofRel r) { return " " + textOf(r) + "   \" "; }

// The opening quote comes from scriptRelLdr and the closing one is added here, so the two must be
// changed together.
Lines justifyScript(const Verbosity& vb, const Justification& j) {
    std::vector<std::string> out{scriptRelLdr(j.rel) + showInfer(vb, j.inf) + showFPath(vb, j.path) + " \""};
    append(out, bindScript(vb, j.binds));
    return Lines(std::move(out));
}

Lines bindScript(const Verbosity& vb, const Binding& b) {
    std::vector<std::string> out;
    for (const auto& [n, v] : bindPairs(vb, b)) out.push_back(std::string(scriptBindLdr) + n + "  -->  " + v + " }");
    return Lines(std::move(out));
}

// Other inferences have no match type: their text is shown whole or not at all, by showLawName.
std::string showInfer(const Verbosity& vb, const Inference& inf) {
    if (const auto* nl = std::get_if<Inference::NamedLaw>(&inf.alt))
        return showLName(vb, nl->name) + (vb.showMatchType ? stateMTyp(nl->mtype) : "");
    return vb.showLawName ? textOf(inf) : std::string();
}

// The path {1, 2} gives " @1.2". An empty path still gives " @", which tells it from a location
// that is switched off.
std::string showFPath(const Verbosity& vb, const List<std::int32_t>& path) {
    if (!vb.showLocation) return "";
    std::string out = " @";
    bool first = true;
    for (std::int32_t i : path) {
        if (!first) out += ".";
        first = false;
        out += std::to_string(i);
    }
    return out;
}

std::string showMType(const Verbosity& vb, MatchType mt) { return vb.showMatchType ? stateMTyp(mt) : ""; }

ShownPairs showBindings(const Verbosity& vb, const Binding& b) { return ShownPairs(bindPairs(vb, b)); }

std::string showMLet(const std::pair<std::string, std::string>& pair) { return pair.first + " >-> " + pair.second; }

// sep goes before the first pair and a comma before later ones, so " { " with two pairs gives " {
// a >-> x, b >-> y". Without pairs not even sep is written.
std::string showMLets(const std::string& sep, const ShownPairs& pairs) {
    std::string out;
    bool first = true;
    for (const auto& p : pairs) {
        out += first ? sep : std::string(", ");
        first = false;
        out += showMLet(p);
    }
    return out;
}

std::string showMapLets(const ShownPairs& pairs) {
    // Without this test an empty list would leave a lone closing brace.
    if (pairs.empty()) return "";
    return showMLets(" { ", pairs) + " }";
}

std::string showJustification(const Verbosity& vb, const Justification& j) {
    const std::string J = showInfer(vb, j.inf) + showFPath(vb, j.path) + showMapLets(showBindings(vb, j.binds));
    // No newline is added here, so in showArgument the predicate follows the relation on the same
    // line.
    if (J.empty()) return textOf(j.rel);
    return textOf(j.rel) + "  \"" + J + "\"\n";
}

std::string showArgument(const Verbosity& vb, const List<Argument>& args) {
    std::string out;
    for (const Argument& a : args) {
        if (const auto* j = std::get_if<Argument::Justify>(&a.alt)) {
            out += showJustification(vb, j->step.just) + "    " + predText(j->step.before) + "\n";
        } else {
            // Argument has two alternatives, so this get cannot throw once Justify is ruled out.
            // Numbering restarts at 1 for the cases of a nested split.
            const auto& ca = std::get<Argument::CaseAnalysis>(a.alt);
            out += std::string(ca.open ? "Open" : "Closed") + " Case-Split\n";
            out += showProofCases(vb, 1, ringToList(ca.cases).first);
        }
    }
    return out;
}

std::string showProofCases(const Verbosity& vb, std::int32_t k, const List<ProofCase>& cases) {
    std::string out;
    for (const ProofCase& c : cases) {
        const std::string n = std::to_string(k);
        out += "Case " + n + " (" + predText(c.pred) + "):\n" + showArgument(vb, c.sect.args) + "\n" +
               predText(c.sect.pred) + "\n" + "End Case " + n + "\n";
        ++k;
    }
    return out;
}

std::string showPredicate(const Verbosity& vb, const Pred& p) {
    const auto* f = p.get<Pred::Pfocus>();
    if (!vb.focusOnly || !f) return predText(p);
    // An underscore marks a focus below the top. An expression focused at its own top inside a
    // deeper predicate focus reads "!_!  e  !_!"; a deeper predicate focus alone reads "!_  p
    // _!".
    const std::string dp = f->path.empty() ? "" : "_";
    if (const auto* o = f->focus.get<Pred::Obs>()) {
        if (const auto* ef = o->e.get<Expr::Efocus>()) {
            const std::string de = ef->path.empty() ? "" : "_";
            return "!" + dp + "!" + de + "  " + exprText(ef->focus) + "  " + de + "!" + dp + "!";
        }
    }
    return "!" + dp + "  " + predText(f->focus) + "  " + dp + "!";
}

// The comma is part of the result, so callers can append it straight after a predicate and a true
// condition leaves nothing behind.
std::string showSC(const SideCond& sc) {
    if (sc.kind() == SideCond::kSCtrue) return "";
    return ", " + showSideCond(sc);
}

std::string lawScript(const Verbosity& vb, const NamedLaw& law) {
    return showLName(vb, law.first) + " : " + predText(law.second.first) + showSC(law.second.second);
}

Lines assumptionScript(const Verbosity& vb, const LawTable& laws) {
    std::vector<std::string> out;
    for (const NamedLaw& l : laws) out.push_back(lawScript(vb, l));
    return Lines(std::move(out));
}

Lines assumeStackScript(const Verbosity& vb, const List<LawTable>& tables) {
    if (tables.empty()) return {};
    std::vector<std::string> out{"Hypotheses: "};
    // The flag lives outside both loops, so the separator also stands between the last law of one
    // table and the first of the next.
    bool first = true;
    for (const LawTable& t : tables)
        for (const NamedLaw& l : t) {
            if (!first) out.emplace_back(" --- ");
            first = false;
            out.push_back(lawScript(vb, l));
        }
    return Lines(std::move(out));
}

std::string ushow(const Pred& p) {
    // A focus around the predicate would hide an Obs from the test below, so it is removed first;
    // the expression inside may have a focus of its own.
    const Pred q = clearPFocus(p);
    if (const auto* o = q.get<Pred::Obs>()) return "Obs(" + exprText(clearEFocus(o->e)) + ":" + typeText(o->ty) + ")";
    return predParts(q).name + "(" + predText(q) + ")";
}

}  // namespace pel
