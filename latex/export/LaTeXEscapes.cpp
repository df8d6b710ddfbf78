/*
 * Rewrites the words of layout documents for LaTeX. mapDoc walks a document with an explicit
 * stack; insertLaTeXEscapes uses it directly, and leafMap uses it to reach only annotated leaves
 * whose tags pass a test. On those leaves escapeRuleNames escapes "$" and "_", while
 * renderRuleSymbols replaces words by a table, writes the rest for text mode and boxes the result.
 * The two can run in either order, provided the RuleEscaping value matches the order used.
 */
#include "latex/export/LaTeXEscapes.h"

#include <optional>
#include <vector>

namespace pel {

namespace {

// Rebuilds a document bottom-up without recursion. visit(node) gives the
// node's replacement, or nothing to rebuild the node from its children (a
// node without children stays). A node none of whose children changed is
// kept, not copied.
template <class Visit>
ISeq mapDoc(const ISeq& root, Visit&& visit) {
    // A replacement is final: the walk does not enter it, here or further down.
    if (auto r = visit(root)) return std::move(*r);
    // One node being rebuilt: the index of its next child, the finished children in order, and
    // whether one of them differs from the original. The node pointers refer into the root
    // document, which must stay alive during the walk.
    struct Frame {
        const ISeq* node;
        std::size_t i;
        std::vector<ISeq> kids;
        bool changed;
    };
    auto childCount = [](const ISeq& x) -> std::size_t {
        if (const auto* c = x.get<ISeq::IConcat>()) return c->parts.size();
        return x.kind() == ISeq::kIAnnote ? 1 : 0;
    };
    auto child = [](const ISeq& x, std::size_t i) -> const ISeq& {
        if (const auto* c = x.get<ISeq::IConcat>()) return c->parts[i];
        return x.as<ISeq::IAnnote>().body;
    };
    // Leaves and empty concatenations have nothing to rebuild.
    if (childCount(root) == 0) return root;
    std::vector<Frame> stack;
    stack.push_back(Frame{&root, 0, {}, false});
    for (;;) {
        Frame& f = stack.back();
        const ISeq& x = *f.node;
        // All children are finished, so the node is completed and handed to its parent, along with
        // whether it changed.
        if (f.i == childCount(x)) {
            ISeq done = x;
            if (f.changed) {
                if (x.kind() == ISeq::kIConcat) {
                    done = ISeq::IConcat{ISeqs(std::move(f.kids))};
                } else {
                    // An annotation has exactly one child, its body, so the front element is the
                    // whole list.
                    done = ISeq::IAnnote{x.as<ISeq::IAnnote>().tags, std::move(f.kids.front())};
                }
            }
            const bool changed = f.changed;
            stack.pop_back();
            if (stack.empty()) return done;
            stack.back().kids.push_back(std::move(done));
            stack.back().changed = stack.back().changed || changed;
            continue;
        }
        const ISeq& c = child(x, f.i);
        // The index moves on before a child is pushed, because pushing may reallocate the stack
        // and leave f dangling; the parent then resumes at the following child.
        ++f.i;
        if (auto r = visit(c)) {
            // A visitor that returns the very node it was given reports no change, which lets the
            // ancestors be kept too.
            f.changed = f.changed || !r->sameNode(c);
            f.kids.push_back(std::move(*r));
        } else if (childCount(c) > 0) {
            stack.push_back(Frame{&c, 0, {}, false});  // f is not used below
        } else {
            f.kids.push_back(c);
        }
    }
}

// cLeafMap: the rewrite on the body of every annotated leaf whose tags pass
// the test; branches and concatenations are entered, plain nodes kept.
template <class Rewrite>
ISeq leafMap(const AnnoteTest& test, Rewrite&& rewrite, const ISeq& d) {
    return mapDoc(d, [&](const ISeq& x) -> std::optional<ISeq> {
        const auto* a = x.get<ISeq::IAnnote>();
        // An annotation over a concatenation is entered even when its tags pass, so only annotated
        // leaves inside it can be rewritten. Once a leaf passes, its body belongs to the rewrite
        // and the walk goes no deeper there.
        if (!a || a->body.kind() == ISeq::kIConcat || !test(a->tags)) return std::nullopt;
        return ISeq(ISeq::IAnnote{a->tags, rewrite(a->body)});
    });
}

bool needsEscape(std::string_view word) { return word.find_first_of("$_") != std::string_view::npos; }

bool isAsciiControl(char c) {
    // Without the cast, bytes of multi-byte characters could be negative and count as controls.
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
}

}  // namespace

std::string pairReplace(std::string_view text, const ReplacePair& pair) {
    const std::string_view pat = pair.first;
    // An empty pattern would be found at every position without moving forward, and the loop would
    // not end.
    if (pat.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t at = text.find(pat, pos);
        if (at == std::string_view::npos) break;
        out.append(text, pos, at - pos);
        out += pair.second;
        // Searching resumes after the match in the source text. For "cabab" with "ab" to "X",
        // matches at 1 and 3 move the position to 3 and then 5, leaving an empty tail.
        pos = at + pat.size();
    }
    out.append(text, pos);
    return out;
}

std::string listReplace(std::string_view text, const ReplaceTable& table) {
    std::string out(text);
    for (const ReplacePair& p : table) out = pairReplace(out, p);
    return out;
}

const ReplaceTable& laTeXEscapes() {
    // Neither replacement contains the other's pattern, so the order of these two does not matter.
    // Applying the table twice does: "a_b" becomes "a\_b", then "a\\_b".
    static const ReplaceTable table{{"$", "\\$"}, {"_", "\\_"}};
    return table;
}

std::string escLaTeX(std::string_view text) { return listReplace(text, laTeXEscapes()); }

ISeq insertLaTeXEscapes(const ISeq& d) {
    // Words and tokens are answered here and so end the walk; concatenations and annotations fall
    // through and are entered.
    return mapDoc(d, [](const ISeq& x) -> std::optional<ISeq> {
        // A word without "$" or "_" keeps its node.
        if (const auto* s = x.get<ISeq::IString>())
            return needsEscape(s->text) ? ISeq(ISeq::IString{escLaTeX(s->text)}) : x;
        if (const auto* t = x.get<ISeq::ITok>()) {
            const PrettyKind k = t->tok.kind;
            if ((k == P_PROOFNAME || k == P_EVARNAME || k == P_PROPNAME || k == P_THEORY_ID) &&
                needsEscape(t->tok.name))
                return ISeq(ISeq::ITok{PrettyToken(k, escLaTeX(t->tok.name), t->tok.version)});
            return x;
        }
        return std::nullopt;
    });
}

ISeq stringTrans(const ReplaceTable& table, const ISeq& node) {
    if (const auto* s = node.get<ISeq::IString>()) return ISeq::IString{listReplace(s->text, table)};
    if (const auto* t = node.get<ISeq::ITok>(); t && t->tok.kind == P_PROOFNAME)
        return ISeq::ITok{PrettyToken(P_PROOFNAME, listReplace(t->tok.name, table))};
    return node;
}

ISeq escapeRuleNames(const AnnoteTest& test, const ISeq& d) {
    // The body may be a further annotation, so the whole of it is walked, not just one word.
    return leafMap(test, [](const ISeq& body) { return insertLaTeXEscapes(body); }, d);
}

std::string ruleTextLaTeX(std::string_view word, RuleEscaping esc) {
    const bool done = esc == RuleEscaping::Done;
    std::string out;
    out.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        const char c = word[i];
        switch (c) {
            case '\\':
                // Copying both characters and skipping the second keeps the "$" or "_" case from
                // adding another backslash: with Done, "a\_b" stays "a\_b", whereas a backslash
                // before any other character is written out as a symbol.
                if (done && i + 1 < word.size() && (word[i + 1] == '$' || word[i + 1] == '_')) {
                    out += c;  // an escape the escaping step wrote
                    out += word[++i];
                } else {
                    out += done ? "{$\\backslash$}" : "\\textbackslash{}";
                }
                break;
            case '$':
            case '_':
                // With Pending the character stays bare, since a backslash added now would be
                // followed by a second one from the later escaping.
                if (done) out += '\\';
                out += c;
                break;
            case '~': out += done ? "{$\\tilde{}$}" : "\\textasciitilde{}"; break;
            case '^': out += "\\^{}"; break;
            case '#': out += "\\#"; break;
            case '%': out += "\\%"; break;
            case '&': out += "\\&"; break;
            case '{': out += "\\{"; break;
            case '}': out += "\\}"; break;
            default: out += isAsciiControl(c) ? ' ' : c;
        }
    }
    return out;
}

ISeq stringTransLaTeX(const ReplaceTable& table, const ISeq& node, RuleEscaping esc) {
    if (const auto* s = node.get<ISeq::IString>())
        return ISeq::IString{ruleTextLaTeX(listReplace(s->text, table), esc)};
    if (const auto* t = node.get<ISeq::ITok>(); t && t->tok.kind == P_PROOFNAME)
        return ISeq::ITok{PrettyToken(P_PROOFNAME, ruleTextLaTeX(listReplace(t->tok.name, table), esc))};
    return node;
}

std::function<ISeq(const ISeq&)> renderRuleSymbols(const LaTeXLayout& layout, AnnoteTest test, RuleEscaping esc) {
    // The table and test are captured by value, so the returned function holds no reference to the
    // layout argument.
    return [table = layout.ascAltx, test = std::move(test), esc](const ISeq& d) {
        return leafMap(
            test,
            [&](const ISeq& body) {
                ISeq r = stringTransLaTeX(table, body, esc);
                // The box is added after the escaping, which would otherwise turn its backslash
                // and braces into printed characters. A later escaping of "$" and "_" leaves the
                // box intact. Proof name tokens are returned without a box.
                if (const auto* s = r.get<ISeq::IString>()) return ISeq(ISeq::IString{"\\mbox{" + s->text + "}"});
                return r;
            },
            d);
    };
}

}  // namespace pel
