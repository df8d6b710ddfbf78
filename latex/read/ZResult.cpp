/*
 * Holds the parts of failure handling that do not depend on a result's value type: merging two
 * failures, adding context, producing user text and building common failures. The templates in the
 * header unwrap a ZResult and pass its ZError here. Both context and merging work by extending or
 * choosing message lists, which become text only in errorMessageOf.
 */
#include "latex/read/ZResult.h"

#include <vector>

namespace pel {

namespace {

// The message of the failures that carry one; null for Fail and SyntaxErrors.
const ErrorMsg* messageOf(const ZError& e) {
    switch (e.kind()) {
        case ZError::kUndefined: return &e.as<ZError::Undefined>().msg;
        case ZError::kTooBig: return &e.as<ZError::TooBig>().msg;
        case ZError::kImpossible: return &e.as<ZError::Impossible>().msg;
        case ZError::kIllFormed: return &e.as<ZError::IllFormed>().msg;
        case ZError::kFail:
        case ZError::kSyntaxErrors: return nullptr;
    }
    fatal("messageOf: impossible failure form");
}

// A null e matches no kind, so mergeErrorForms can test e2 without a separate check for an Ok
// second result.
bool is(const ZError* e, ZError::Kind k) { return e != nullptr && e->kind() == k; }

}  // namespace

// The order of the tests is the ranking: SyntaxErrors, then IllFormed, then Impossible win from
// either side, and e1 wins within a rank. Undefined merged with IllFormed gives the IllFormed,
// whichever comes first. With e2 null the result is e1.
ZError mergeErrorForms(const ZError& e1, const ZError* e2) {
    using K = ZError;
    if (is(&e1, K::kSyntaxErrors) && is(e2, K::kSyntaxErrors))
        return K::SyntaxErrors{append(e1.as<K::SyntaxErrors>().errors, e2->as<K::SyntaxErrors>().errors)};
    if (is(&e1, K::kSyntaxErrors)) return e1;
    if (is(&e1, K::kUndefined) && is(e2, K::kUndefined)) {
        // Both messages are kept: texts "a" and "b" come out as "a", a line break, then "and: b".
        std::vector<ErrorMsgPart> m = e1.as<K::Undefined>().msg.toVector();
        m.push_back(ErrorMsgPart::MNewLine{});
        m.push_back(ErrorMsgPart::MStr{"and: "});
        const ErrorMsg& b = e2->as<K::Undefined>().msg;
        m.insert(m.end(), b.begin(), b.end());
        return K::Undefined{ErrorMsg(std::move(m))};
    }
    if (is(e2, K::kSyntaxErrors)) return *e2;
    if (is(&e1, K::kIllFormed)) return e1;
    if (is(e2, K::kIllFormed)) return *e2;
    if (is(&e1, K::kImpossible)) return e1;
    if (is(e2, K::kImpossible)) return *e2;
    // By the order of SizeError, a SearchError is preferred to a SetSizeError; on a tie e1 is
    // kept.
    if (is(&e1, K::kTooBig) && is(e2, K::kTooBig))
        return e1.as<K::TooBig>().size <= e2->as<K::TooBig>().size ? e1 : *e2;
    // What remains is a null e2 or a mix of Fail, Undefined and TooBig, where the first failure
    // wins: Fail with TooBig stays Fail.
    return e1;
}

// Context goes behind the existing message, so with nested calls the innermost context reads
// first.
ZError errorContextOf(const ZError& e, const ErrorMsg& ctx) {
    switch (e.kind()) {
        case ZError::kUndefined: return ZError::Undefined{append(e.as<ZError::Undefined>().msg, ctx)};
        case ZError::kTooBig: {
            const auto& t = e.as<ZError::TooBig>();
            return ZError::TooBig{t.size, append(t.msg, ctx)};
        }
        case ZError::kImpossible: return ZError::Impossible{append(e.as<ZError::Impossible>().msg, ctx)};
        case ZError::kIllFormed: return ZError::IllFormed{append(e.as<ZError::IllFormed>().msg, ctx)};
        case ZError::kFail:
        // These forms have no message to extend, so ctx is dropped.
        case ZError::kSyntaxErrors: return e;
    }
    fatal("error_context: impossible failure form");
}

std::string errorMessageOf(const ZError& e) {
    switch (e.kind()) {
        case ZError::kFail: return "fail";
        case ZError::kUndefined: return "Undefined result: " + format_msgs(*messageOf(e));
        case ZError::kTooBig:
            return "Problem: " + showSizeError(e.as<ZError::TooBig>().size) + " " + format_msgs(*messageOf(e));
        case ZError::kImpossible: return "Problem: " + format_msgs(*messageOf(e));
        case ZError::kIllFormed: return "Type Error: " + format_msgs(*messageOf(e));
        case ZError::kSyntaxErrors: {
            std::string out;
            for (const ParseError& pe : e.as<ZError::SyntaxErrors>().errors) {
                // Each entry starts with a fixed text, so out is empty only before the first one
                // and no newline leads or trails.
                if (!out.empty()) out += '\n';
                out += "Syntax Error: " + format_syntax_error(pe);
            }
            return out;
        }
    }
    fatal("error_message: impossible failure form");
}

ZError zfail(std::string t) { return ZError::Impossible{{ErrorMsgPart::MStr{std::move(t)}}}; }

ZError undef(const ZExpr& e) { return ZError::Undefined{{ErrorMsgPart::MExpr{e}}}; }

ZResult<Unit> typecheck(bool cond, const std::string& text) {
    if (cond) return okUnit();
    return ZError::IllFormed{{ErrorMsgPart::MStr{"Type Error: "}, ErrorMsgPart::MStr{text}}};
}

// Fails with the same form as typecheck, so merging ranks the two alike.
ZResult<Unit> misccheck(bool cond, const std::string& text) {
    if (cond) return okUnit();
    return ZError::IllFormed{{ErrorMsgPart::MStr{text}}};
}

ZError asserterror(const std::string& text) {
    return ZError::Impossible{{ErrorMsgPart::MStr{"Internal evaluator error: " + text}}};
}

ZResult<Unit> assertcheck(bool cond, const std::string& text) {
    if (cond) return okUnit();
    return asserterror(text);
}

ZError setsizeerror(const SizeEstimate& estimate, const BigInt& limit, const ErrorMsg& parts) {
    return ZError::TooBig{SizeError::SetSizeError{estimate, limit}, parts};
}

// vars must be newest first, as multiply_search_space builds it, because showSizeError prints it
// from the end.
ZError searcherror(const SizeEstimate& estimate, const BigInt& limit, const SearchVars& vars, const ErrorMsg& parts) {
    return ZError::TooBig{SizeError::SearchError{estimate, limit, vars}, parts};
}

// Lets the ZResult printer handle results without a value: okUnit() prints as "Ok ()".
void conPut(ConPrinter& p, Unit, int) { p.out() += "()"; }

}  // namespace pel
