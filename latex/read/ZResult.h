// The result of a reading step: Ok with a value, or one of six failures.
//
//   ZResult<T>   Ok v | Fail | Undefined msg | TooBig size msg | Impossible msg
//              | IllFormed msg | SyntaxErrors errors          (forms in this order)
//
// The six failures are the forms of ZError, which is independent of T: a
// failure passes unchanged from a step of one value type to a step of
// another (sameError gives the ZError, and a ZError converts to every
// ZResult<U>). A chain of steps stops at the first failure:
//
//     ZResult<int> r = andThen(readName(), [](const std::string& n) { return Ok(lookup(n)); });
//
// A result without value holds Unit. Results compare for equality (same
// form, equal fields) and print in constructor form, the size error of
// TooBig by its own text:
//     TooBig set is too big to enumerate (~ 5 but current limit=3) []
//
// Operations defined only on some forms stop the program when given another
// (fromOk on a failure; sameError, error_message and mergeErrors' first
// operand on Ok).
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include "core/List.h"
#include "core/Term.h"
#include "core/Utilities.h"
#include "latex/ConForm.h"
#include "latex/read/ZMessages.h"

namespace pel {

// The failure forms of a reading step.
class ZError : public SumHandle<ZError> {
public:
    using SumHandle::SumHandle;
    ZError() = default;
    struct Fail; struct Undefined; struct TooBig; struct Impossible; struct IllFormed; struct SyntaxErrors;
    using Alts = std::variant<Fail, Undefined, TooBig, Impossible, IllFormed, SyntaxErrors>;
    enum Kind : std::uint8_t { kFail, kUndefined, kTooBig, kImpossible, kIllFormed, kSyntaxErrors };
};
// A failure without a message.
struct ZError::Fail { PEL_NO_FIELDS PEL_CON(Fail) };
// An undefined value.
struct ZError::Undefined { ErrorMsg msg; PEL_FIELDS(msg) PEL_CON(Undefined) };
// A size limit was exceeded.
struct ZError::TooBig { SizeError size; ErrorMsg msg; PEL_FIELDS(size, msg) PEL_CON(TooBig) };
// An internal error.
struct ZError::Impossible { ErrorMsg msg; PEL_FIELDS(msg) PEL_CON(Impossible) };
// An ill-formed or ill-typed term.
struct ZError::IllFormed { ErrorMsg msg; PEL_FIELDS(msg) PEL_CON(IllFormed) };
// The syntax errors of a reader.
struct ZError::SyntaxErrors { List<ParseError> errors; PEL_FIELDS(errors) PEL_CON(SyntaxErrors) };

template <class T>
class ZResult {
public:
    using value_type = T;
    enum Kind : std::uint8_t { kOk, kFail, kUndefined, kTooBig, kImpossible, kIllFormed, kSyntaxErrors };

    // A failure.
    ZResult(ZError e) : v_(std::in_place_index<1>, std::move(e)) {}  // NOLINT: implicit by design
    template <class A>
        requires detail::IsAlt<std::decay_t<A>, ZError::Alts>::value
    ZResult(A&& a) : ZResult(ZError(std::forward<A>(a))) {}  // NOLINT: ZResult<T> r = ZError::Fail{}
    // Success.
    static ZResult ok(T v) { return ZResult(std::in_place_index<0>, std::move(v)); }

    Kind kind() const { return v_.index() == 0 ? kOk : static_cast<Kind>(1 + std::get<1>(v_).index()); }
    bool isOk() const { return v_.index() == 0; }
    // The value, or null for a failure.
    const T* okValue() const { return std::get_if<0>(&v_); }
    // The failure, or null for Ok.
    const ZError* error() const { return std::get_if<1>(&v_); }

    friend bool operator==(const ZResult& a, const ZResult& b)
        requires std::equality_comparable<T>
    {
        return a.v_ == b.v_;
    }

private:
    template <std::size_t I, class V>
    ZResult(std::in_place_index_t<I> i, V&& v) : v_(i, std::forward<V>(v)) {}
    std::variant<T, ZError> v_;
};

// Success with v.
template <class T>
ZResult<std::decay_t<T>> Ok(T&& v) {
    return ZResult<std::decay_t<T>>::ok(std::forward<T>(v));
}
// Success without a value.
inline ZResult<Unit> okUnit() { return Ok(Unit{}); }

// ---- Examinations ---------------------------------------------------------------------

template <class T>
bool isOk(const ZResult<T>& r) {
    return r.isOk();
}
template <class T>
bool notOk(const ZResult<T>& r) {
    return !r.isOk();
}
template <class T>
bool isUndef(const ZResult<T>& r) {
    return r.kind() == ZResult<T>::kUndefined;
}

template <class T>
const T& fromOk(const ZResult<T>& r) {
    if (!r.isOk()) fatal("fromOk applied to a failure: " + conForm(*r.error()));
    return *r.okValue();
}

// The failure of r, for a result of any value type.
template <class T>
ZError sameError(const ZResult<T>& r) {
    if (r.isOk()) fatal("sameError applied to Ok");
    return *r.error();
}

// ---- Chaining and combinators -----------------------------------------------------------

// k applied to the value of r; r's failure when it has one.
template <class T, class K>
auto andThen(const ZResult<T>& r, K&& k) -> std::invoke_result_t<K&, const T&> {
    if (const T* v = r.okValue()) return std::invoke(k, *v);
    return *r.error();
}

// Ok (f v) for Ok v; the failure otherwise.
template <class F, class T>
auto mapOk(F&& f, const ZResult<T>& r) -> ZResult<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    if (const T* v = r.okValue()) return Ok(std::invoke(f, *v));
    return *r.error();
}

// Ok (f a) when rf is Ok f; rf's failure otherwise.
template <class F, class A>
auto okApplyTo(const ZResult<F>& rf, const A& a) -> ZResult<std::decay_t<std::invoke_result_t<const F&, const A&>>> {
    if (const F* f = rf.okValue()) return Ok(std::invoke(*f, a));
    return *rf.error();
}

// x when r is Ok (x itself may be a failure); r's failure otherwise.
template <class T, class U>
ZResult<T> orError(const ZResult<T>& x, const ZResult<U>& r) {
    if (r.isOk()) return x;
    return *r.error();
}

// Two failures made one, by the rules of mergeErrors below; e2 is null
// when the second result is Ok.
ZError mergeErrorForms(const ZError& e1, const ZError* e2);

// The merge of the failure e1 with the result e2, tried in order:
//  1. SyntaxErrors a, SyntaxErrors b: SyntaxErrors (a ++ b).
//  2. SyntaxErrors a, anything: e1.
//  3. Undefined a, Undefined b: Undefined (a, MNewLine, MStr "and: ", b).
//  4. anything, SyntaxErrors b: e2.       5. IllFormed a, anything: e1.
//  6. anything, IllFormed b: e2.          7. Impossible a, anything: e1.
//  8. anything, Impossible b: e2.
//  9. TooBig s1 a, TooBig s2 b: e1 when s1 <= s2, else e2.
// 10. otherwise e1.
// e1 must be a failure.
template <class T, class U>
ZError mergeErrors(const ZResult<T>& e1, const ZResult<U>& e2) {
    if (e1.isOk()) fatal("mergeErrors applied to Ok");
    return mergeErrorForms(*e1.error(), e2.error());
}

// Ok (f x) when rf is Ok f and rx is Ok x; rx's failure when rf is Ok and
// rx is not; mergeErrors rf rx when rf is a failure.
template <class F, class A>
auto applyOk(const ZResult<F>& rf, const ZResult<A>& rx)
    -> ZResult<std::decay_t<std::invoke_result_t<const F&, const A&>>> {
    if (const F* f = rf.okValue()) {
        if (const A* x = rx.okValue()) return Ok(std::invoke(*f, *x));
        return *rx.error();
    }
    return mergeErrors(rf, rx);
}

// ---- Context and user text --------------------------------------------------------------

// ctx appended to the message of Undefined, TooBig, Impossible and
// IllFormed; Ok, Fail and SyntaxErrors unchanged.
ZError errorContextOf(const ZError& e, const ErrorMsg& ctx);
template <class T>
ZResult<T> error_context(const ZResult<T>& r, const ErrorMsg& ctx) {
    if (r.isOk()) return r;
    return errorContextOf(*r.error(), ctx);
}

// The user text of a failure:
//   Undefined m     "Undefined result: " m
//   TooBig s m      "Problem: " s " " m
//   Impossible m    "Problem: " m
//   IllFormed m     "Type Error: " m
//   SyntaxErrors es one line "Syntax Error: Line l, Column c: message" per
//                   entry, joined by newlines ("" for none)
//   Fail            "fail"
std::string errorMessageOf(const ZError& e);
template <class T>
std::string error_message(const ZResult<T>& r) {
    if (r.isOk()) fatal("error_message applied to Ok");
    return errorMessageOf(*r.error());
}

// ---- Failure builders -------------------------------------------------------------------

// Impossible [MStr t]: a step that fails with a text.
ZError zfail(std::string t);
// Undefined [MExpr e].
ZError undef(const ZExpr& e);
// Ok when cond holds, else IllFormed [MStr "Type Error: ", MStr text].
ZResult<Unit> typecheck(bool cond, const std::string& text);
// Ok when cond holds, else IllFormed [MStr text].
ZResult<Unit> misccheck(bool cond, const std::string& text);
// Impossible [MStr ("Internal evaluator error: " + text)].
ZError asserterror(const std::string& text);
// Ok when cond holds, else asserterror text.
ZResult<Unit> assertcheck(bool cond, const std::string& text);
// TooBig (SetSizeError estimate limit) parts.
ZError setsizeerror(const SizeEstimate& estimate, const BigInt& limit, const ErrorMsg& parts);
// TooBig (SearchError estimate limit vars) parts.
ZError searcherror(const SizeEstimate& estimate, const BigInt& limit, const SearchVars& vars, const ErrorMsg& parts);

// ---- Constructor forms ------------------------------------------------------------------

// The value of Ok prints by its own type's printer.
template <class T>
void conPut(ConPrinter& p, const ZResult<T>& r, int prec) {
    if (const T* v = r.okValue()) {
        if (prec >= 11) p.lit("(");
        p.lit("Ok ");
        p.val(*v, 11);
        if (prec >= 11) p.lit(")");
    } else {
        p.val(*r.error(), prec);
    }
}
// The value of a result without value.
void conPut(ConPrinter& p, Unit, int prec);

template <class T>
std::string showZResult(const ZResult<T>& r, int prec = 0) {
    return conForm(r, prec);
}

}  // namespace pel
