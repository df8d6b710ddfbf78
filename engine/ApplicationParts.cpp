#include "engine/ApplicationParts.h"

#include <algorithm>
#include <optional>

#include "core/Walk.h"
#include "engine/Definedness.h"
#include "engine/FreeVars.h"

namespace pel {

namespace {

// What a predicate name stands for where it is read: anything (a binder
// binds it), an argument (read in the frames below `outer`), or the
// parameter whose places a reading traces.
struct Frame {
    enum class Kind : std::uint8_t { Bound, Argument, Traced };
    Name name;
    Kind kind = Kind::Bound;
    Pred arg;
    std::size_t outer = 0;
};
using Frames = std::vector<Frame>;

// The innermost of the first len frames that binds n.
std::optional<std::size_t> frameOf(const Frames& fs, std::size_t len, const Name& n) {
    for (std::size_t i = len; i-- > 0;)
        if (fs[i].name == n) return i;
    return std::nullopt;
}

// Whether an application's argument is an expression that may be undefined.
bool undefinableArgument(const Pred& arg, const PartialNames& partial) {
    const auto* o = unfocused(arg).get<Pred::Obs>();
    return o && mayBeUndefined(o->e, partial);
}

bool undefinableReplacement(const ESubst& s, const PartialNames& partial) {
    return !undefinedWitnesses(s, partial).empty();
}

// What an application's function stands for.
struct Function {
    enum class Kind : std::uint8_t { Open, Anything, Traced, Predicate, Expression };
    Kind kind = Kind::Anything;
    const Pred::Ppabs* abs = nullptr;  // Predicate: the abstraction
    Frames frames;                     // Predicate: where its names are read
    const Pred* definition = nullptr;  // Predicate: the definition it is, if one
};

constexpr int kMaxDepth = 64;

// The frames of the binders above a place, outermost first: an abstraction
// applied there binds its variable to the argument.
Frames framesAbove(const PAncestors& above) {
    std::vector<const PAncestor*> outerFirst;
    outerFirst.reserve(above.size());
    for (const PAncestor& a : above) outerFirst.push_back(&a);
    std::reverse(outerFirst.begin(), outerFirst.end());
    Frames fs;
    for (std::size_t i = 0; i < outerFirst.size(); ++i) {
        byForm(
            outerFirst[i]->parent,
            [&](const Pred::Ppabs& x) {
                const PAncestor* up = i > 0 ? outerFirst[i - 1] : nullptr;
                const auto* app = up && up->index == 1 ? up->parent.get<Pred::Papp>() : nullptr;
                if (app) fs.push_back(Frame{x.var, Frame::Kind::Argument, app->arg, fs.size()});
                else fs.push_back(Frame{x.var, Frame::Kind::Bound, Pred{}, 0});
            },
            [&]<BindsPVars N>(const N& x) {
                for (const Name& v : x.pvs) fs.push_back(Frame{v, Frame::Kind::Bound, Pred{}, 0});
            },
            [&](const auto&) {});
    }
    return fs;
}

}  // namespace

// The questions a walk asks of the definitions.
struct PartsReading {
    const ApplicationParts& parts;

    Function resolve(const Pred& fn0, const Frames& fs, std::size_t len, int depth) const {
        const Pred& fn = unfocused(fn0);
        if (depth > kMaxDepth) return Function{};
        if (const auto* a = fn.get<Pred::Ppabs>())
            return Function{Function::Kind::Predicate, a, Frames(fs.begin(), fs.begin() + static_cast<std::ptrdiff_t>(len)),
                            nullptr};
        if (fn.is<Pred::Peabs>()) return Function{Function::Kind::Expression, nullptr, {}, nullptr};
        const auto* v = fn.get<Pred::Pvar>();
        if (!v) return Function{};
        if (const std::optional<std::size_t> i = frameOf(fs, len, v->name)) {
            const Frame& f = fs[*i];
            switch (f.kind) {
                case Frame::Kind::Bound: return Function{};
                case Frame::Kind::Traced: return Function{Function::Kind::Traced, nullptr, {}, nullptr};
                case Frame::Kind::Argument: return resolve(f.arg, fs, f.outer, depth + 1);
            }
        }
        const Pred* d = nullptr;
        for (const Trie<Pred>& t : parts.defs_)
            if ((d = tfind(t, v->name)) != nullptr) break;
        if (!d) return Function{Function::Kind::Open, nullptr, {}, nullptr};
        // A definition's names are the theory's: it is read in no frame.
        Function g = resolve(*d, Frames{}, 0, depth + 1);
        if (g.kind == Function::Kind::Predicate && g.abs == d->get<Pred::Ppabs>()) g.definition = d;
        return g;
    }

    bool hidesArgument(const Function& f) const;

    // Whether body places the name q (a parameter, read in frames) where
    // its variables may stand for undefined terms.
    bool places(const Name& q, const Pred& body, Frames frames) const;
};

// One walk over a term: it traces where a parameter is placed, or records
// the open parts of the applications it meets.
struct PartsWalk {
    PartsWalk(const PartsReading& reading, Frames fs) : r(reading), frames(std::move(fs)) {}
    const PartsReading& r;
    Frames frames;
    int hiding = 0;                      // hidden parts around the place
    std::optional<std::size_t> traced;   // the frame of the parameter traced
    bool found = false;                  // the parameter placed in a hidden part
    OpenParts* open = nullptr;           // where the open parts go

    bool isTraced(const Name& n) const {
        if (!traced) return false;
        const std::optional<std::size_t> i = frameOf(frames, frames.size(), n);
        return i && *i == *traced;
    }

    template <class T>
    void hide(bool h, const T& t) {
        hiding += h ? 1 : 0;
        (*this)(t);
        hiding -= h ? 1 : 0;
    }

    // A second-order binder: its names stand for anything.
    template <class N>
    void bind(const N& x) {
        const std::size_t mark = frames.size();
        for (const Name& n : x.pvs) frames.push_back(Frame{n, Frame::Kind::Bound, Pred{}, 0});
        eachChild(x, *this);
        frames.resize(mark);
    }

    void application(const Pred::Papp& x) {
        const Pred& fn = unfocused(x.fn);
        const bool bodyHidden = fn.is<Pred::Peabs>() && undefinableArgument(x.arg, r.parts.partial_);
        if (const auto* v = fn.get<Pred::Pvar>(); v && isTraced(v->name) && (hiding > 0 || undefinableArgument(x.arg, r.parts.partial_))) {
            found = true;
            return;
        }
        const bool argHidden = r.hidesArgument(r.resolve(fn, frames, frames.size(), 0));
        if (open && hiding == 0)
            open->meet(x, static_cast<std::uint8_t>((bodyHidden ? 0 : OpenParts::kFn) | (argHidden ? 0 : OpenParts::kArg)));
        if (const auto* a = fn.get<Pred::Ppabs>()) {
            frames.push_back(Frame{a->var, Frame::Kind::Argument, x.arg, frames.size()});
            (*this)(a->body);
            frames.pop_back();
        } else if (const auto* e = fn.get<Pred::Peabs>()) {
            hide(bodyHidden, e->body);
        } else {
            (*this)(x.fn);
        }
        hide(argHidden, x.arg);
    }

    // A predicate substitution: each replacement is read where the body
    // places the name it replaces; the body reads the names as their
    // replacements. The focus, simplify and tidy never go into one.
    void predicateSubstitution(const Pred::Psub& x) {
        if (open) return;
        const std::size_t mark = frames.size();
        for (const auto* side : {&x.sub.vsubs, &x.sub.lsubs})
            for (const auto& [q, a] : *side) hide(r.places(q, x.p, frames), a);
        for (const auto* side : {&x.sub.vsubs, &x.sub.lsubs})
            for (const auto& [q, a] : *side) frames.push_back(Frame{q, Frame::Kind::Argument, a, mark});
        (*this)(x.p);
        frames.resize(mark);
    }

    void operator()(const Pred& p) {
        if (found) return;
        byForm(
            p,
            [&](const Pred::Pvar& x) {
                if (hiding > 0 && isTraced(x.name)) found = true;
            },
            [&](const Pred::Papp& x) { application(x); },
            [&](const Pred::Ppabs& x) {
                frames.push_back(Frame{x.var, Frame::Kind::Bound, Pred{}, 0});
                (*this)(x.body);
                frames.pop_back();
            },
            // An expression abstraction not applied here may be applied to
            // anything where a parameter placed in it goes.
            [&](const Pred::Peabs& x) { hide(traced.has_value(), x.body); },
            [&]<BindsPVars N>(const N& x) { bind(x); },
            [&](const Pred::Sub& x) {
                for (const auto* side : {&x.sub.vsubs, &x.sub.lsubs})
                    for (const auto& [n, e] : *side) (*this)(e);
                hide(undefinableReplacement(x.sub, r.parts.partial_), x.p);
            },
            [&](const Pred::Psub& x) { predicateSubstitution(x); },
            [&](const auto& x) { eachChild(x, *this); });
    }

    void operator()(const Expr& e) {
        if (found) return;
        byForm(
            e,
            [&](const Expr::Esub& x) {
                for (const auto* side : {&x.sub.vsubs, &x.sub.lsubs})
                    for (const auto& [n, r2] : *side) (*this)(r2);
                hide(undefinableReplacement(x.sub, r.parts.partial_), x.e);
            },
            [&](const auto& x) { eachChild(x, *this); });
    }
};

bool PartsReading::hidesArgument(const Function& f) const {
    switch (f.kind) {
        case Function::Kind::Open:
        case Function::Kind::Expression: return false;
        case Function::Kind::Anything:
        case Function::Kind::Traced: return true;
        case Function::Kind::Predicate: break;
    }
    if (!f.definition) return places(f.abs->var, f.abs->body, f.frames);
    const void* key = f.abs;
    if (const auto it = parts.definitions_.find(key); it != parts.definitions_.end()) return it->second.second;
    // A definition read again while it is read (one that applies itself):
    // its argument is taken to be hidden.
    auto& reading = parts.reading_;
    if (std::find(reading.begin(), reading.end(), key) != reading.end()) return true;
    reading.push_back(key);
    const bool h = places(f.abs->var, f.abs->body, f.frames);
    reading.pop_back();
    parts.definitions_.emplace(key, std::make_pair(*f.definition, h));
    return h;
}

bool PartsReading::places(const Name& q, const Pred& body, Frames frames) const {
    PartsWalk w{*this, std::move(frames)};
    w.frames.push_back(Frame{q, Frame::Kind::Traced, Pred{}, 0});
    w.traced = w.frames.size() - 1;
    w(body);
    return w.found;
}

bool OpenParts::has(const Pred::Papp& a, std::uint8_t part) const {
    const auto it = parts_.find(&a);
    return it != parts_.end() && (it->second & part) != 0;
}

void OpenParts::meet(const Pred::Papp& a, std::uint8_t open) {
    const auto [it, fresh] = parts_.emplace(&a, open);
    if (!fresh) it->second &= open;
}

ApplicationParts::ApplicationParts(List<Trie<Pred>> defs, PartialNames partial)
    : defs_(std::move(defs)), partial_(std::move(partial)) {}

bool ApplicationParts::hidden(const Pred::Papp& a, std::int32_t n, const PAncestors& above) const {
    if (n == 1) return unfocused(a.fn).is<Pred::Peabs>() && undefinableArgument(a.arg, partial_);
    if (n != 2) return false;
    const PartsReading r{*this};
    const Frames fs = framesAbove(above);
    return r.hidesArgument(r.resolve(a.fn, fs, fs.size(), 0));
}

bool ApplicationParts::hidesArgumentOf(const Pred& fn, const Names& boundAround) const {
    // A name a binder around binds stands for anything there.
    if (const auto* v = unfocused(fn).get<Pred::Pvar>();
        v && std::binary_search(boundAround.begin(), boundAround.end(), v->name))
        return true;
    const PartsReading r{*this};
    return r.hidesArgument(r.resolve(fn, Frames{}, 0, 0));
}

OpenParts ApplicationParts::openParts(const Pred& p, const PAncestors& above) const {
    OpenParts out;
    out.partial_ = partial_;
    const PartsReading r{*this};
    PartsWalk w{r, framesAbove(above)};
    w.open = &out;
    w(p);
    return out;
}

}  // namespace pel
