/*
 * Turns a layout document into text with an explicit stack in place of recursion. appendDisplay
 * does the work of iDisplay, taking indentation from appendDupquad and token texts from
 * appendTokenText. fprint walks the tree in the same manner but shows its structure with tabs,
 * brackets and annotation lists. Both take the last pending piece first, so whatever must print
 * first has to be pushed last.
 */
#include "latex/export/PrettyRender.h"

#include <string_view>
#include <vector>

#include "latex/export/PrettyText.h"

namespace pel {

namespace {

void appendDupquad(std::string& out, std::int32_t n) {
    if (n <= 0) return;
    if (n % 2 == 1) out += "\\quad";
    for (std::int32_t i = 0; i < n / 2; ++i) out += "\\qquad";
}

}  // namespace

std::string dupquad(std::int32_t n) {
    std::string out;
    appendDupquad(out, n);
    return out;
}

void appendDisplay(std::string& out, const ISeq& d) {
    std::vector<const ISeq*> todo{&d};  // the next part last
    while (!todo.empty()) {
        // x refers to the node, not to the stack slot, so it stays usable after pop_back and the
        // later pushes.
        const ISeq& x = *todo.back();
        todo.pop_back();
        switch (x.kind()) {
            case ISeq::kINil:
                break;
            case ISeq::kINewLn:
                out += '\n';
                break;
            case ISeq::kIPNewLn:
                out += "\n\\\\&& ";
                break;
            case ISeq::kIndent:
                appendDupquad(out, x.as<ISeq::Indent>().level);
                out += ' ';
                break;
            case ISeq::kINum:
                out += std::to_string(x.as<ISeq::INum>().value);
                break;
            case ISeq::kIString:
                out += x.as<ISeq::IString>().text;
                out += ' ';
                break;
            case ISeq::kITok:
                appendTokenText(out, x.as<ISeq::ITok>().tok);
                break;
            case ISeq::kIConcat: {
                const auto& parts = x.as<ISeq::IConcat>().parts.vec();
                // For parts a, b this pushes b and then a, so a is popped and printed first.
                for (auto it = parts.rbegin(); it != parts.rend(); ++it) todo.push_back(&*it);
                break;
            }
            case ISeq::kIAnnote:
                todo.push_back(&x.as<ISeq::IAnnote>().body);
                break;
        }
    }
}

std::string iDisplay(const ISeq& d) {
    std::string out;
    appendDisplay(out, d);
    return out;
}

std::string fprint(std::int32_t depth, const ISeq& d) {
    // A pending piece: a document at a depth, or a literal text.
    struct Item {
        const ISeq* doc;
        std::int32_t depth;
        std::string_view lit;
    };
    std::string out;
    std::vector<Item> todo{{&d, depth, {}}};
    while (!todo.empty()) {
        // Copied, because the slot is gone after pop_back and the pushes below may reallocate the
        // vector.
        const Item it = todo.back();
        todo.pop_back();
        if (!it.doc) {
            out += it.lit;
            continue;
        }
        const ISeq& x = *it.doc;
        if (const auto* c = x.get<ISeq::IConcat>()) {
            out += '\n';
            // A negative depth must become 0 before the cast, or it would turn into a huge tab
            // count.
            out.append(static_cast<std::size_t>(it.depth < 0 ? 0 : it.depth), '\t');
            out += '[';
            const auto& parts = c->parts.vec();
            // Pushed first, so it prints after all parts. For parts a, b the stack from the bottom
            // is "]", b, ",", a, which prints as [a,b] when both are words.
            todo.push_back({nullptr, 0, "]"});
            for (std::size_t i = parts.size(); i-- > 0;) {
                todo.push_back({&parts[i], it.depth + 1, {}});
                if (i > 0) todo.push_back({nullptr, 0, ","});
            }
        } else if (const auto* a = x.get<ISeq::IAnnote>()) {
            out += dshowAnnotes(a->tags);
            out += "::";
            todo.push_back({&a->body, it.depth, {}});
        } else {
            out += dshowISeq(x);
        }
    }
    return out;
}

}  // namespace pel
