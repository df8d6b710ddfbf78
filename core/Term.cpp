#include "core/Term.h"

#include "core/Utilities.h"

namespace pel {

namespace detail {

namespace {

int cmpInt(std::int64_t x, std::int64_t y) { return x < y ? -1 : x > y ? 1 : 0; }

int cmpText(const std::string& x, const std::string& y) {
    int c = x.compare(y);  // byte order, which is code-point order for UTF-8
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The release queue outlives everything else of its thread: terms held in
// static variables are released at exit, after thread-local objects are gone.
// The queue is therefore never destroyed.
struct ReleaseQueue {
    std::vector<std::pair<const TermNodeBase*, FreeNodeFn>> pending;
    bool releasing = false;
};
thread_local ReleaseQueue* releaseQueue = nullptr;

}  // namespace

CompareScratch& compareScratch() {
    // Never destroyed: comparisons may run while statics are torn down.
    thread_local CompareScratch* scratch = nullptr;
    if (scratch == nullptr) scratch = new CompareScratch;
    return *scratch;
}

int runCompare(CompareScratch& s) {
    Atoms& as = s.a;
    Atoms& bs = s.b;
    int c = 0;
    while (!as.empty() && !bs.empty()) {
        const Atom x = as.back();
        const Atom y = bs.back();
        as.pop_back();
        bs.pop_back();
        if (x.tag != y.tag) {
            c = cmpInt(x.tag, y.tag);
            break;
        }
        if (x.tag == Atom::Int) {
            c = cmpInt(x.i, y.i);
        } else if (x.tag == Atom::Str) {
            c = cmpText(*x.s, *y.s);
        } else if (x.node != y.node) {
            // Expand both children in place: their atoms come before the
            // rest of the parents' atoms. The constructor number is first.
            s.tmp.clear();
            x.flatten(x.node, s.tmp);
            std::int64_t kindA = s.tmp[0].i;
            as.insert(as.end(), s.tmp.rbegin(), s.tmp.rend() - 1);
            s.tmp.clear();
            y.flatten(y.node, s.tmp);
            c = cmpInt(kindA, s.tmp[0].i);
            bs.insert(bs.end(), s.tmp.rbegin(), s.tmp.rend() - 1);
        }
        if (c != 0) break;
    }
    if (c == 0) c = cmpInt(static_cast<std::int64_t>(as.size()), static_cast<std::int64_t>(bs.size()));
    as.clear();
    bs.clear();
    return c;
}

void reap(const TermNodeBase* node, FreeNodeFn free) {
    if (releaseQueue == nullptr) releaseQueue = new ReleaseQueue;
    ReleaseQueue& rq = *releaseQueue;
    if (rq.releasing) {
        rq.pending.emplace_back(node, free);
        return;
    }
    rq.releasing = true;
    free(node);
    while (!rq.pending.empty()) {
        const auto [next, freeNext] = rq.pending.back();
        rq.pending.pop_back();
        freeNext(next);
    }
    rq.releasing = false;
}

void wrongForm(std::size_t asked, std::size_t actual) {
    fatal("as: the term is constructor " + std::to_string(actual) + ", not constructor " + std::to_string(asked));
}

void movedFromTerm() { fatal("a moved-from term was read"); }

}  // namespace detail
}  // namespace pel
