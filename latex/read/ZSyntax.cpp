/*
 * Gives the syntax terms their out-of-line parts: the operator names, the text functions, which
 * pass term and precedence straight to conForm, and the record selectors. Each selector expands
 * PEL_SELECT into a selectField call that lists the forms having the field. That call probes the
 * term for each form and ends in noSelector if none matches.
 */
#include "latex/read/ZSyntax.h"

#include "core/Utilities.h"

namespace pel {

// The lists are the ones that declare the enumerations in the header, so an operator is added in
// one place.
PEL_NAMED_ENUM_NAMES(ZS1Op, PEL_ZS1OPS)
PEL_NAMED_ENUM_NAMES(ZS2Op, PEL_ZS2OPS)
PEL_NAMED_ENUM_NAMES(ZRelnOp, PEL_ZRELNOPS)
PEL_NAMED_ENUM_NAMES(ZFunc1Op, PEL_ZFUNC1OPS)
PEL_NAMED_ENUM_NAMES(ZFunc2Op, PEL_ZFUNC2OPS)
PEL_NAMED_ENUM_NAMES(ZStrangeOp, PEL_ZSTRANGEOPS)

std::string showZPara(const ZPara& p, int prec) { return conForm(p, prec); }
std::string showZPred(const ZPred& p, int prec) { return conForm(p, prec); }
std::string showZExpr(const ZExpr& e, int prec) { return conForm(e, prec); }
std::string showZSExpr(const ZSExpr& s, int prec) { return conForm(s, prec); }

namespace {

[[noreturn]] void noSelector(const char* field) { fatal(std::string("No match in record selector ") + field); }

// The field of the first of the forms As that v holds; a fatal stop when
// it holds none of them.
template <class... As, class H, class F>
decltype(auto) selectField(const H& v, const char* field, F get) {
    using R = decltype(get(std::declval<const std::variant_alternative_t<0, std::variant<As...>>&>()));
    // Points into the term itself, so a returned reference lasts only as long as that term. The
    // type comes from the first form listed; the others must hold the field with the same type.
    const std::remove_reference_t<R>* r = nullptr;
    ((r == nullptr && v.template get<As>() ? (r = &get(*v.template get<As>()), 0) : 0), ...);
    // noSelector does not return, so the dereference below sees only a non-null pointer.
    if (r == nullptr) noSelector(field);
    return *r;
}

}  // namespace

// Expects the enclosing function to call its parameter v. The explicit reference return keeps the
// lambda from copying the field, whose address selectField takes.
#define PEL_SELECT(field, ...) \
    selectField<__VA_ARGS__>(v, #field, [](const auto& a) -> const auto& { return a.field; })

const List<ZPred>& reason(const ZPred& v) { return PEL_SELECT(reason, ZPred::ZFalse, ZPred::ZTrue); }
const std::string& machName(const ZPara& v) { return PEL_SELECT(machName, ZPara::ZMachineDef); }
const std::string& machState(const ZPara& v) { return PEL_SELECT(machState, ZPara::ZMachineDef); }
const std::string& machInit(const ZPara& v) { return PEL_SELECT(machInit, ZPara::ZMachineDef); }
const List<std::string>& machOps(const ZPara& v) { return PEL_SELECT(machOps, ZPara::ZMachineDef); }
const ZExpr& baseset(const ZExpr& v) { return PEL_SELECT(baseset, ZExpr::ZPowerSet); }
const ZExpr& domset(const ZExpr& v) { return PEL_SELECT(domset, ZExpr::ZFuncSet); }
const ZExpr& ranset(const ZExpr& v) { return PEL_SELECT(ranset, ZExpr::ZFuncSet); }
// The flag selectors return a copy, unlike the reference-returning ones above.
bool is_function(const ZExpr& v) { return PEL_SELECT(is_function, ZExpr::ZFuncSet); }
bool is_total(const ZExpr& v) { return PEL_SELECT(is_total, ZExpr::ZFuncSet); }
bool is_onto(const ZExpr& v) { return PEL_SELECT(is_onto, ZExpr::ZFuncSet); }
bool is_one2one(const ZExpr& v) { return PEL_SELECT(is_one2one, ZExpr::ZFuncSet); }
bool is_sequence(const ZExpr& v) { return PEL_SELECT(is_sequence, ZExpr::ZFuncSet); }
// For a ZFuncSet the ZPowerSet probe gives null, r stays null, and the second probe supplies the
// flag.
bool is_non_empty(const ZExpr& v) { return PEL_SELECT(is_non_empty, ZExpr::ZPowerSet, ZExpr::ZFuncSet); }
bool is_finite(const ZExpr& v) { return PEL_SELECT(is_finite, ZExpr::ZPowerSet, ZExpr::ZFuncSet); }

#undef PEL_SELECT

}  // namespace pel
