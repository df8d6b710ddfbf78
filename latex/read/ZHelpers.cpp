/*
 * Basic operations on Z variables, expressions and declaration lists. A variable is a name paired
 * with a list of decorations, and the classification tests look only at that list. The two deep
 * expression tests, isDefined and isCanonical, share one walker, allParts, and differ only in the
 * judge function that rates each form. Calls outside an operation's domain, such as taking a
 * component of a non-pair, end in fatal.
 */
#include "latex/read/ZHelpers.h"

#include <utility>
#include <vector>

#include "core/Utilities.h"

namespace pel {

// ---- Z variables ----------------------------------------------------------------------

ZVar make_zvar(std::string name, List<std::string> decors) { return {std::move(name), std::move(decors)}; }
ZVar string_to_zvar(std::string name) { return {std::move(name), {}}; }
const std::string& get_zvar_name(const ZVar& v) { return v.first; }
const List<std::string>& get_zvar_decor(const ZVar& v) { return v.second; }

std::string show_zvar(const ZVar& v) {
    std::string out = v.first;
    for (const std::string& d : v.second) out += d;
    return out;
}

std::string show_zvars(const ZVars& vs) {
    std::string out;
    for (const ZVar& v : vs) {
        out += ' ';
        out += show_zvar(v);
    }
    return out;
}

namespace {
// The size is tested first, so element 0 is read only when it exists.
bool decoratedOnceWith(const ZVar& v, const char* d) { return v.second.size() == 1 && v.second[0] == d; }
}  // namespace

bool is_unprimed_zvar(const ZVar& v) { return v.second.empty(); }
bool is_primed_zvar(const ZVar& v) { return decoratedOnceWith(v, "'"); }
bool is_input_zvar(const ZVar& v) { return decoratedOnceWith(v, "?"); }
bool is_output_zvar(const ZVar& v) { return decoratedOnceWith(v, "!"); }

// Priming x' gives two "'" decorations; is_primed_zvar then says no, and unprime_zvar would stop
// on the result.
ZVar prime_zvar(const ZVar& v) { return {v.first, snoc(v.second, std::string("'"))}; }
ZVar decorate_zvar(const ZVar& v, const List<std::string>& ds) { return {v.first, append(v.second, ds)}; }

ZVar unprime_zvar(const ZVar& v) {
    if (!is_primed_zvar(v)) fatal("unprime_zvar applied to a variable that is not primed once: " + show_zvar(v));
    // The check above leaves "'" as the sole decoration, so clearing the whole list loses nothing
    // else.
    return {v.first, {}};
}

// ---- Expressions and branches -----------------------------------------------------------

namespace {

// A judge's answer for one node: Yes accepts it without looking inside, No rejects the whole
// expression, Parts defers to its direct parts.
enum class Verdict { Yes, No, Parts };

// Whether e passes `judge`, which says Yes or No for a form, or Parts when
// the form's parts decide (all of them must pass). The parts are walked
// with an explicit stack, so any depth is safe.
template <class Judge>
bool allParts(const ZExpr& e, Judge judge) {
    // Holds pointers into e, which the caller keeps alive during the walk. The last part pushed is
    // examined first, but the order cannot change the result because every part must pass.
    std::vector<const ZExpr*> todo{&e};
    while (!todo.empty()) {
        // x refers to the expression node and not to the stack slot, so it stays valid after
        // pop_back and while parts are pushed.
        const ZExpr& x = *todo.back();
        todo.pop_back();
        switch (judge(x)) {
            case Verdict::Yes: break;
            case Verdict::No: return false;
            case Verdict::Parts:
                // A node has one form, so at most one of these tests succeeds. A form rated Parts
                // needs a line here: without one its parts would go unexamined and it would pass.
                // An empty tuple or display pushes nothing and passes.
                if (auto* f = x.get<ZExpr::ZFree1>()) todo.push_back(&f->arg);
                if (auto* t = x.get<ZExpr::ZTuple>())
                    for (const ZExpr& y : t->elems) todo.push_back(&y);
                if (auto* s = x.get<ZExpr::ZSetDisplay>())
                    for (const ZExpr& y : s->elems) todo.push_back(&y);
                if (auto* s = x.get<ZExpr::ZSeqDisplay>())
                    for (const ZExpr& y : s->elems) todo.push_back(&y);
                if (auto* b = x.get<ZExpr::ZBinding>())
                    for (const auto& [v, y] : b->binds) todo.push_back(&y);
                break;
        }
    }
    return true;
}

// Judge for isDefined. ZFree1 and ZFSet are accepted without a look at their contents. A ZTuple of
// a ZInt and a ZVar is rated Parts, then the ZVar gets No and the whole test is false.
Verdict definedness(const ZExpr& e) {
    switch (e.kind()) {
        case ZExpr::kZInt: case ZExpr::kZGiven: case ZExpr::kZFree0: case ZExpr::kZFree1: case ZExpr::kZFSet:
        case ZExpr::kZIntSet: case ZExpr::kZGivenSet: case ZExpr::kZReln:
            return Verdict::Yes;
        case ZExpr::kZTuple: case ZExpr::kZSetDisplay: case ZExpr::kZSeqDisplay: case ZExpr::kZBinding:
            return Verdict::Parts;
        // The forms are listed one by one with no default, so a compiler that checks switches over
        // enums can point out a newly added kind.
        case ZExpr::kZVar: case ZExpr::kZGenerator: case ZExpr::kZCross: case ZExpr::kZFreeType:
        case ZExpr::kZPowerSet: case ZExpr::kZFuncSet: case ZExpr::kZSetComp: case ZExpr::kZLambda:
        case ZExpr::kZESchema: case ZExpr::kZUniverse: case ZExpr::kZCall: case ZExpr::kZFunc1:
        case ZExpr::kZFunc2: case ZExpr::kZStrange: case ZExpr::kZMu: case ZExpr::kZELet:
        case ZExpr::kZIf_Then_Else: case ZExpr::kZSelect: case ZExpr::kZTheta: case ZExpr::kCEVarExpr:
        case ZExpr::kCEEabs: case ZExpr::kCESub: case ZExpr::kCQVar: case ZExpr::kCQVarlist:
        case ZExpr::kCQQVar: case ZExpr::kCQQVarlist: case ZExpr::kCQQPair: case ZExpr::kCSetComp:
        case ZExpr::kCSeqCompre:
            return Verdict::No;
    }
    fatal("isDefined: impossible expression form");
}

// Judge for isCanonical, stricter than definedness: whatever passes here also passes there.
// ZIntSet, ZGivenSet and ZReln are defined but not canonical, and a ZFree1 has its argument
// examined here.
Verdict canonicity(const ZExpr& e) {
    switch (e.kind()) {
        case ZExpr::kZInt: case ZExpr::kZGiven: case ZExpr::kZFree0: case ZExpr::kZFSet:
            return Verdict::Yes;
        case ZExpr::kZFree1: case ZExpr::kZTuple: case ZExpr::kZBinding:
            return Verdict::Parts;
        // A ZSetDisplay or ZSeqDisplay is refused even when all its elements are canonical; of the
        // set forms only ZFSet passes.
        case ZExpr::kZVar: case ZExpr::kZSetDisplay: case ZExpr::kZSeqDisplay: case ZExpr::kZIntSet:
        case ZExpr::kZGenerator: case ZExpr::kZCross: case ZExpr::kZFreeType: case ZExpr::kZPowerSet:
        case ZExpr::kZFuncSet: case ZExpr::kZSetComp: case ZExpr::kZLambda: case ZExpr::kZESchema:
        case ZExpr::kZGivenSet: case ZExpr::kZUniverse: case ZExpr::kZCall: case ZExpr::kZReln:
        case ZExpr::kZFunc1: case ZExpr::kZFunc2: case ZExpr::kZStrange: case ZExpr::kZMu:
        case ZExpr::kZELet: case ZExpr::kZIf_Then_Else: case ZExpr::kZSelect: case ZExpr::kZTheta:
        case ZExpr::kCEVarExpr: case ZExpr::kCEEabs: case ZExpr::kCESub: case ZExpr::kCQVar:
        case ZExpr::kCQVarlist: case ZExpr::kCQQVar: case ZExpr::kCQQVarlist: case ZExpr::kCQQPair:
        case ZExpr::kCSetComp: case ZExpr::kCSeqCompre:
            return Verdict::No;
    }
    fatal("isCanonical: impossible expression form");
}

}  // namespace

bool isDefined(const ZExpr& e) { return allParts(e, definedness); }
bool isCanonical(const ZExpr& e) { return allParts(e, canonicity); }

bool isZFSet(const ZExpr& e) { return e.is<ZExpr::ZFSet>(); }

bool is_pair(const ZExpr& e) {
    const auto* t = e.get<ZExpr::ZTuple>();
    return t != nullptr && t->elems.size() == 2;
}

// The result refers into the tuple held by e, so it must not be used after that tuple is gone. The
// same holds for pair_snd.
const ZExpr& pair_fst(const ZExpr& e) {
    if (!is_pair(e)) fatal("pair_fst applied to non-pair value");
    return e.as<ZExpr::ZTuple>().elems[0];
}

const ZExpr& pair_snd(const ZExpr& e) {
    if (!is_pair(e)) fatal("pair_snd applied to non-pair value");
    return e.as<ZExpr::ZTuple>().elems[1];
}

bool isBranch0(const ZBranch& b) { return b.is<ZBranch::ZBranch0>(); }

// Repeated names are kept, one entry per declaration. Choose x, Check, Evaluate y, Choose x gives
// x, y, x.
ZVars genfilt_names(const List<ZGenFilt>& decls) {
    std::vector<ZVar> out;
    for (const ZGenFilt& d : decls) {
        switch (d.kind()) {
            case ZGenFilt::kInclude:
                // fatal does not return, so this case needs no break and cannot run on into
                // Choose.
                fatal("genfilt_names called before " + showZSExpr(d.as<ZGenFilt::Include>().schema) + " expanded.");
            case ZGenFilt::kChoose: out.push_back(d.as<ZGenFilt::Choose>().var); break;
            case ZGenFilt::kAltChoose: out.push_back(d.as<ZGenFilt::AltChoose>().var); break;
            case ZGenFilt::kCheck: break;
            case ZGenFilt::kEvaluate: out.push_back(d.as<ZGenFilt::Evaluate>().var); break;
        }
    }
    return ZVars(std::move(out));
}

// ---- Constants --------------------------------------------------------------------------

const ZPred& zfalse() {
    // The constants here are function-local statics: each is built once, on the first call, so use
    // during another file's static initialization is fine, and the reference stays valid after the
    // call.
    static const ZPred p = ZPred::ZFalse{};
    return p;
}

const ZPred& ztrue() {
    static const ZPred p = ZPred::ZTrue{};
    return p;
}

const ZExpr& zrelations() {
    static const ZExpr e = ZExpr::ZFuncSet{ZExpr::ZUniverse{}, ZExpr::ZUniverse{}};
    return e;
}

const ZExpr& zemptyset() {
    static const ZExpr e = ZExpr::ZFSet{};
    return e;
}

}  // namespace pel
