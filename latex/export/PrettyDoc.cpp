/*
 * Supplies the token, annotation and document operations that the printers build on: names and
 * debug forms, checked token construction, the smallest concatenation and the starting state for
 * line breaking.
 */
#include "latex/export/PrettyDoc.h"

#include <utility>

#include "core/Utilities.h"

namespace pel {

std::string_view conName(PrettyKind k) {
    // The enumerators and these names expand from one list, so a kind's value is its index here.
    static constexpr std::string_view names[] = {PEL_PRETTY_KINDS(PEL_ENUM_NAME_, PEL_ENUM_NAME_)};
    static_assert(std::size(names) == kPrettyKindCount);
    return names[static_cast<std::size_t>(k)];
}

bool carriesName(PrettyKind k) {
// The same list is expanded again, now with X and D giving different values, so the flags stay in
// step with the enum.
#define PEL_PLAIN_(n) false,
#define PEL_DATA_(n) true,
    static constexpr bool data[] = {PEL_PRETTY_KINDS(PEL_PLAIN_, PEL_DATA_)};
#undef PEL_PLAIN_
#undef PEL_DATA_
    return data[static_cast<std::size_t>(k)];
}

PrettyToken::PrettyToken(PrettyKind k) : kind(k) {}

PrettyToken::PrettyToken(PrettyKind k, std::string nm, std::int32_t ver)
    : kind(k), name(std::move(nm)), version(ver) {
    // The kind is tested, not the text, so even an empty name is fatal for a kind without one.
    if (!carriesName(k)) fatal("PrettyToken: " + std::string(conName(k)) + " carries no name");
    if (k != P_THEORY_ID && ver != 0) fatal("PrettyToken: " + std::string(conName(k)) + " carries no version");
}

void conPut(ConPrinter& p, const PrettyToken& t, int prec) {
    if (!carriesName(t.kind)) {
        p.out() += conName(t.kind);
        return;
    }
    // Parentheses are needed only when the token is itself an argument, and only forms with fields
    // reach this point.
    const bool parens = prec >= 11;
    if (parens) p.lit("(");
    p.lit(conName(t.kind));
    p.lit(" ");
    p.val(t.name, 11);
    if (t.kind == P_THEORY_ID) {
        p.lit(" ");
        p.val(t.version, 11);
    }
    if (parens) p.lit(")");
}

std::string dshowToken(const PrettyToken& t) { return conForm(t); }

PEL_NAMED_ENUM_NAMES(Annote, PEL_ANNOTES)

std::string dshowAnnotes(const Annotes& as) { return conForm(as); }

std::string dshowISeq(const ISeq& d) { return conForm(d); }

ISeq iConcat(const ISeqs& parts) {
    if (parts.empty()) return ISeq::INil{};
    if (parts.size() == 1) return parts.front();
    return ISeq::IConcat{parts};
}

// Owning the vector lets this overload move the parts instead of copying them.
ISeq iConcat(std::vector<ISeq> parts) {
    if (parts.empty()) return ISeq::INil{};
    if (parts.size() == 1) return std::move(parts.front());
    return ISeq::IConcat{ISeqs(std::move(parts))};
}

PPState initState(const LaTeXLayout& layout) { return PPState{0, 0, layout, true}; }

}  // namespace pel
