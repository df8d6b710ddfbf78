/*
 * Breaks a layout document into lines by inserting continuation breaks and indentation marks, then
 * rebuilding the concatenations around them. Control runs from topSplit to genSplitSearch, which
 * looks for concatenations tagged APred, and on to predSplitWith, which places the breaks. One
 * Widths table is made per public call and passed down, so looking ahead does not measure the same
 * part again. The input is never modified: untouched parts are reused and changed ancestors are
 * rebuilt.
 */
#include "latex/export/PrettyBreak.h"

#include <unordered_map>
#include <vector>

#include "core/Unicode.h"
#include "core/Utilities.h"
#include "latex/export/PrettyText.h"

namespace pel {

namespace {

bool isComposite(const ISeq& d) { return d.kind() == ISeq::kIConcat || d.kind() == ISeq::kIAnnote; }

// Callers test isComposite first, because a concatenation or annotation ends in fatal.
std::int64_t leafWidth(const ISeq& d) {
    switch (d.kind()) {
        case ISeq::kINil: return 0;
        case ISeq::kINewLn: return 1;
        case ISeq::kIPNewLn: return 1;
        case ISeq::kIndent: {
            // The level is widened before the multiplication, so a large one cannot overflow 32
            // bits; level 3 gives 12.
            const std::int32_t n = d.as<ISeq::Indent>().level;
            return n > 0 ? 4 * static_cast<std::int64_t>(n) : 0;
        }
        case ISeq::kINum: return 1;
        case ISeq::kIString: return static_cast<std::int64_t>(utf8Length(d.as<ISeq::IString>().text));
        case ISeq::kITok: return lenLaTeXToken(d.as<ISeq::ITok>().tok);
        case ISeq::kIConcat:
        case ISeq::kIAnnote:
            break;
    }
    fatal("leafWidth: a concatenation or annotation is not a leaf");
}

// Widths of documents, each composite node computed once (documents are
// immutable, so a node's width never changes while the table lives).
class Widths {
public:
    // Fills the table bottom-up: a composite is visited once to queue its children and again to
    // add their widths. For the parts IString "ab", Indent 2 and INewLn the sum is 2 + 8 + 1 = 11.
    std::int64_t of(const ISeq& d) {
        if (!isComposite(d)) return leafWidth(d);
        if (auto it = memo_.find(d.nodeId()); it != memo_.end()) return it->second;
        struct Item {
            const ISeq* node;
            bool expanded;
        };
        std::vector<Item> todo{{&d, false}};
        while (!todo.empty()) {
            const std::size_t top = todo.size() - 1;
            const ISeq& x = *todo[top].node;
            // A node shared by two parents can be queued twice before it is measured; the later
            // entry is dropped here.
            if (memo_.count(x.nodeId())) {
                todo.pop_back();
                continue;
            }
            if (!todo[top].expanded) {
                // The flag is set before the children are pushed, as a push may move the stack's
                // storage. x refers to the document node, not to the stack, and stays valid.
                todo[top].expanded = true;
                forChildren(x, [&](const ISeq& c) {
                    if (isComposite(c) && !memo_.count(c.nodeId())) todo.push_back({&c, false});
                });
                continue;
            }
            todo.pop_back();
            std::int64_t sum = 0;
            // Composite children were handled above this entry on the stack, so at() finds their
            // widths.
            forChildren(x, [&](const ISeq& c) { sum += isComposite(c) ? memo_.at(c.nodeId()) : leafWidth(c); });
            memo_.emplace(x.nodeId(), sum);
        }
        return memo_.at(d.nodeId());
    }

private:
    template <class F>
    static void forChildren(const ISeq& x, F&& f) {
        if (const auto* c = x.get<ISeq::IConcat>()) {
            for (const ISeq& p : c->parts) f(p);
        } else {
            f(x.as<ISeq::IAnnote>().body);
        }
    }
    // The keys are plain pointers that keep nothing alive. Only nodes of the caller's input are
    // measured, not rebuilt ones, and those outlive the table.
    std::unordered_map<const void*, std::int64_t> memo_;
};

// The parts of a concatenation that rule 4 may split: IConcat parts, or
// IAnnote tags over IConcat parts; null for anything else.
const ISeqs* splittableParts(const ISeq& x) {
    if (const auto* c = x.get<ISeq::IConcat>()) return &c->parts;
    // Only one annotation is looked through; a concatenation under two nested annotations is
    // treated as one unbreakable part.
    if (const auto* a = x.get<ISeq::IAnnote>())
        if (const auto* c = a->body.get<ISeq::IConcat>()) return &c->parts;
    return nullptr;
}

// x rebuilt around new parts: the same concatenation, inside the same tags.
ISeq rebuildAround(const ISeq& x, std::vector<ISeq> parts) {
    // Restoring a single layer of tags is enough, because splittableParts accepts at most one.
    ISeq inner = ISeq::IConcat{ISeqs(std::move(parts))};
    if (const auto* a = x.get<ISeq::IAnnote>()) return ISeq::IAnnote{a->tags, std::move(inner)};
    return inner;
}

bool isParen(const ISeq& x) {
    const auto* t = x.get<ISeq::ITok>();
    return t && (t->tok.kind == P_PAREN_START || t->tok.kind == P_PAREN_END);
}

bool isAnnotatedNil(const ISeq& x) {
    const auto* a = x.get<ISeq::IAnnote>();
    return a && a->body.kind() == ISeq::kINil;
}

// Each frame is one concatenation being split, with its own output, indentation and line position.
// A finished child is rebuilt and appended to its parent's output.
std::vector<ISeq> predSplitWith(Widths& widths, const PPState& s0, const ISeqs& top) {
    const std::int64_t limit = s0.laTeXlayout.lineLength;
    struct Frame {
        const ISeqs* parts;
        const ISeq* node;  // the concatenation being split; null at the top
        std::size_t i;
        std::vector<ISeq> out;
        std::int32_t indentl;
        std::int64_t linepos;
        bool canIdent;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{&top, nullptr, 0, {}, s0.indentl, s0.linepos, s0.canIdent});
    for (;;) {
        Frame& f = stack.back();
        if (f.i == f.parts->size()) {
            if (stack.size() == 1) break;
            // This must come before pop_back, which destroys f and the parts it holds.
            ISeq done = rebuildAround(*f.node, std::move(f.out));
            stack.pop_back();
            stack.back().out.push_back(std::move(done));
            continue;
        }
        const ISeq& x = (*f.parts)[f.i];
        ++f.i;
        if (x.kind() == ISeq::kINil || isAnnotatedNil(x)) continue;  // rules 1 and 3
        // A parenthesis gets no break before it and does not advance linepos, though the lookahead
        // of the part before it counts its width.
        if (isParen(x)) {                                             // rule 2
            f.out.push_back(x);
            continue;
        }
        const std::int64_t w = widths.of(x);
        if (const ISeqs* inner = splittableParts(x)) {  // rule 4
            if (f.linepos + w > limit) {
                // The child adds no break for itself; breaks come from rule 5 inside it. When it
                // is indented, its canIdent becomes false, so an overflowing concatenation that
                // opens it is not indented again: three nested levels starting from indentation 0
                // all break at level 1.
                Frame child{inner, &x, 0, {}, f.indentl, f.linepos, f.canIdent};
                if (f.canIdent) {
                    child.indentl = f.indentl + 1;
                    child.linepos = 0;
                    child.canIdent = false;
                }
                f.linepos = 0;
                f.canIdent = true;
                stack.push_back(std::move(child));  // f is not used below
            } else {
                f.out.push_back(x);
                f.linepos += w;
                f.canIdent = true;
            }
            continue;
        }
        // rule 5, looking one part ahead
        const std::int64_t next = f.i < f.parts->size() ? widths.of((*f.parts)[f.i]) : 0;
        if (f.linepos + w + next > limit) {
            f.out.push_back(ISeq::IPNewLn{});
            f.out.push_back(ISeq::Indent{f.indentl});
            f.out.push_back(x);
            f.linepos = 0;
        } else {
            f.out.push_back(x);
            f.linepos += w;
        }
        f.canIdent = true;
    }
    return std::move(stack.back().out);
}

bool tagsHold(const Annotes& tags, Annote a) {
    for (Annote t : tags)
        if (t == a) return true;
    return false;
}

// Descends until it meets a concatenation tagged APred, which is broken as a whole and not
// searched further, so APred parts inside it get no leading break of their own.
std::vector<ISeq> genSplitSearchWith(Widths& widths, const PPState& s, const ISeqs& top) {
    struct Frame {
        const ISeqs* parts;
        const ISeq* node;  // the concatenation being searched; null at the top
        std::size_t i;
        std::vector<ISeq> out;
        bool changed;
    };
    std::vector<Frame> stack;
    stack.push_back(Frame{&top, nullptr, 0, {}, false});
    for (;;) {
        Frame& f = stack.back();
        if (f.i == f.parts->size()) {
            if (stack.size() == 1) break;
            const bool changed = f.changed;
            // Without a change the original node is handed back, which keeps its sharing.
            ISeq done = changed ? rebuildAround(*f.node, std::move(f.out)) : *f.node;
            stack.pop_back();
            stack.back().out.push_back(std::move(done));
            // The parent must learn of the change, or it would return its own original node and
            // lose the break.
            stack.back().changed = stack.back().changed || changed;
            continue;
        }
        const ISeq& x = (*f.parts)[f.i];
        ++f.i;
        const ISeqs* inner = splittableParts(x);
        if (!inner) {
            f.out.push_back(x);
            continue;
        }
        const auto* a = x.get<ISeq::IAnnote>();
        if (a && tagsHold(a->tags, Annote::APred)) {
            // The leading break is added even when the concatenation would fit on the line.
            std::vector<ISeq> broken{ISeq::IPNewLn{}};
            std::vector<ISeq> rest = predSplitWith(widths, s, *inner);
            broken.insert(broken.end(), std::make_move_iterator(rest.begin()), std::make_move_iterator(rest.end()));
            f.out.push_back(rebuildAround(x, std::move(broken)));
            f.changed = true;
            continue;
        }
        stack.push_back(Frame{inner, &x, 0, {}, false});
    }
    return std::move(stack.back().out);
}

}  // namespace

std::int64_t iSeq_len(const ISeq& d) {
    Widths widths;
    return widths.of(d);
}

ISeqs predSplit(const PPState& s, const ISeqs& parts) {
    Widths widths;
    return ISeqs(predSplitWith(widths, s, parts));
}

ISeqs genSplitSearch(const PPState& s, const ISeqs& parts) {
    Widths widths;
    return ISeqs(genSplitSearchWith(widths, s, parts));
}

// A concatenation under an annotation is not searched, even when the tag is APred.
ISeq topSplit(const PPState& s, const ISeq& d) {
    const auto* c = d.get<ISeq::IConcat>();
    if (!c) return d;
    return ISeq::IConcat{genSplitSearch(s, c->parts)};
}

ISeq removeFirstPNewLine(const ISeq& d) {
    std::vector<const Annotes*> tags;  // the annotations around the concatenation, outermost first
    const ISeq* cur = &d;
    while (const auto* a = cur->get<ISeq::IAnnote>()) {
        tags.push_back(&a->tags);
        cur = &a->body;
    }
    const auto* c = cur->get<ISeq::IConcat>();
    // Only one break goes: two leading breaks leave one, and a concatenation holding just a break
    // becomes an empty concatenation, not INil.
    if (!c || c->parts.empty() || c->parts.front() != ISeq(ISeq::IPNewLn{})) return d;
    ISeq r = ISeq::IConcat{ISeqs(c->parts.begin() + 1, c->parts.end())};
    // The tags were collected outermost first, so going backwards restores the nesting.
    for (std::size_t i = tags.size(); i-- > 0;) r = ISeq::IAnnote{*tags[i], std::move(r)};
    return r;
}

}  // namespace pel
