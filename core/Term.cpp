#include "core/Term.h"

#include "core/Datatypes.h"

namespace pel {

const char* showMType(MType k) {
    switch (k) {
        case MType::TypeM: return "T";
        case MType::ExprM: return "E";
        case MType::PredM: return "P";
    }
    return "?";
}

const char* showPolarity(Polarity p) {
    switch (p) {
        case Polarity::Pos: return "+ve";
        case Polarity::Neg: return "-ve";
        case Polarity::Mxd: return "mxd";
    }
    return "?";
}

namespace detail {

namespace {

struct Frame {
    Atoms a, b;
    std::size_t i = 0;
};

int cmpInt(std::int64_t x, std::int64_t y) { return x < y ? -1 : x > y ? 1 : 0; }

int cmpText(const std::string& x, const std::string& y) {
    int c = x.compare(y);  // byte order, which is code-point order for UTF-8
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The release queue outlives everything else of its thread: terms held in
// static variables are released at exit, after thread-local objects are gone.
// The queue is therefore never destroyed.
struct ReleaseQueue {
    std::vector<std::shared_ptr<const void>> pending;
    bool releasing = false;
};
thread_local ReleaseQueue* releaseQueue = nullptr;

}  // namespace

int compareAtoms(Atoms a, Atoms b) {
    std::vector<Frame> stack;
    stack.push_back(Frame{std::move(a), std::move(b), 0});
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.i >= f.a.size() || f.i >= f.b.size()) {
            // Aligned flattenings end together once everything before was equal.
            int c = cmpInt(static_cast<std::int64_t>(f.a.size()), static_cast<std::int64_t>(f.b.size()));
            if (c != 0) return c;
            stack.pop_back();
            continue;
        }
        const Atom x = f.a[f.i];
        const Atom y = f.b[f.i];
        ++f.i;
        if (x.tag != y.tag) return cmpInt(x.tag, y.tag);
        int c = 0;
        switch (x.tag) {
            case Atom::Int: c = cmpInt(x.i, y.i); break;
            case Atom::Str: c = cmpText(*x.s, *y.s); break;
            case Atom::Child: {
                if (x.node == y.node) break;
                Frame g;
                x.flatten(x.node, g.a);
                y.flatten(y.node, g.b);
                // The constructor number comes first: decide on it without descending.
                c = cmpInt(g.a[0].i, g.b[0].i);
                if (c != 0) break;
                // A last field is a tail position: its parent frame is done.
                if (f.i == f.a.size() && f.i == f.b.size()) stack.pop_back();
                stack.push_back(std::move(g));
                break;
            }
        }
        if (c != 0) return c;
    }
    return 0;
}

void reap(std::shared_ptr<const void>&& p) {
    if (releaseQueue == nullptr) releaseQueue = new ReleaseQueue;
    ReleaseQueue& rq = *releaseQueue;
    if (rq.releasing) {
        rq.pending.push_back(std::move(p));
        return;
    }
    rq.releasing = true;
    p.reset();
    while (!rq.pending.empty()) {
        std::shared_ptr<const void> q = std::move(rq.pending.back());
        rq.pending.pop_back();
        q.reset();
    }
    rq.releasing = false;
}

}  // namespace detail
}  // namespace pel
