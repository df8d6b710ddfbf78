// Stand-in for the shared match completion of the proof commands, until
// that lands: the same three passes (predicates, expressions, quantified
// variables) with the same dialogs.
#include "gui/ProofStrategyCompletion.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/Builders.h"
#include "engine/FreeVars.h"
#include "syntax/Print.h"
#include "theories/Theories.h"

namespace pel {

namespace {

// Puts a line feed before each entry, so the text can directly follow a heading. Tables are walked
// in list order, and a name held by two of them is shown twice.
template <class V>
std::string listing(const List<Trie<V>>& tables, std::string (*show)(const V&)) {
    std::string out;
    for (const Trie<V>& t : tables)
        for (const auto& [k, v] : trieFlatten("", t)) out += "\n" + k + " |-> " + show(v);
    return out.empty() ? std::string(" none.") : out;
}

// Gives each of names a value in table, or returns nullopt as soon as one dialog yields none. The
// table comes in by value, so a pass given up midway leaves the caller's bindings as they were.
template <class V>
std::optional<Trie<V>> pass(StateCell& c, const WindowHandle& w, const std::string& text, const std::string& kind,
                            const std::function<V(const std::string&)>& wrap, const List<Trie<V>>& known,
                            const std::string& rtext, const Names& names, Trie<V> table) {
    for (const Name& n : names) {
        // A binding made by the match itself wins over a definition. The test also covers a name
        // that was bound earlier in this loop.
        if (tlookup(table, n)) continue;
        // Definitions are consulted before the dialog, so the user is asked only about names that
        // none of the known tables defines.
        if (std::optional<V> d = tslookup(known, n)) {
            table = tupdate(n, *d, table);
            continue;
        }
        TextRequest q;
        q.parent = w;
        q.caption = "User Binding";
        q.message = text + "rdisp = " + rtext + "\n\nName to bind " + kind + " '" + n + "'\n";
        // Accepting the default binds the name to a variable of the same name.
        q.defaultText = n;
        std::optional<std::string> a = c.dialogs().enterText(q);
        // An empty answer counts as a cancel, since wrapping it would make a variable without a
        // name.
        if (!a || a->empty()) return std::nullopt;
        table = tupdate(n, wrap(*a), table);
    }
    return table;
}

template <class V>
std::string tableText(const Trie<V>& t, std::string (*show)(const V&)) {
    const auto entries = trieFlatten("", t);
    if (entries.empty()) return "{}";
    std::size_t width = 0;
    for (const auto& e : entries) width = std::max(width, e.first.size());
    std::string out;
    // Names are padded to the longest one so the arrows line up: with names of 1 and 3 characters,
    // the shorter gets 2 extra spaces.
    for (const auto& [k, v] : entries) out += k + std::string(width - k.size(), ' ') + "  |->  " + show(v) + "\n";
    return out;
}

std::string pshow(const Pred& p) { return predText(p); }
std::string qshow(const QVars& q) { return showQVars(q); }
std::string eshow(const Expr& e) { return exprText(e); }

}  // namespace

std::pair<bool, RankedMatch> completeForStrategy(StateCell& c, const std::string& header, const TheoryStack& s,
                                                 const WindowHandle& w, const RankedMatch& m) {
    // All three passes take their names from the single predicate r, so any other number of
    // replacements is refused and m goes back unchanged.
    if (m.match.repl.size() != 1) return {false, m};
    const Pred r = m.match.repl[0];
    const std::string rtext = predText(r);
    const Binding& b = m.match.binds;
    const List<Trie<Pred>> ps = envPreds(s);
    const List<Trie<Expr>> es = envExprs(s);
    const auto pb = pass<Pred>(c, w, header + "\n\nKnown Predicates:" + listing(ps, &pshow) + "\npbnds:\n" +
                                         tableText(b.pbinds, &pshow) + "\n",
                               "Predicate", [](const std::string& a) { return Pred(Pred::Pvar{a}); }, ps, rtext,
                               predFreePVars(r), b.pbinds);
    if (!pb) return {false, m};
    const auto eb = pass<Expr>(c, w, header + "\n\nKnown Expressions:" + listing(es, &eshow) + "\nebnds:\n" +
                                         tableText(b.ebinds, &eshow) + "\n",
                               "Expression", [](const std::string& a) { return Expr(Expr::Var{a}); }, es, rtext,
                               predFreeEVars(r), b.ebinds);
    if (!eb) return {false, m};
    // No tables of known values are passed here, so each name the match left unbound leads to a
    // dialog.
    const auto qb = pass<QVars>(c, w, header + "\n\nKnown QVars:\n" + tableText(b.qbinds, &qshow) + "\n", "QVar",
                                [](const std::string& a) { return qvar(a); }, List<Trie<QVars>>{}, rtext,
                                predQVars(r), b.qbinds);
    if (!qb) return {false, m};
    // The result is filled in only after all three passes succeed; a cancel in the last one also
    // drops the answers given in the first two.
    RankedMatch done = m;
    done.match.binds.pbinds = *pb;
    done.match.binds.ebinds = *eb;
    done.match.binds.qbinds = *qb;
    return {true, done};
}

}  // namespace pel
