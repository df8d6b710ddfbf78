// An optional value that is a field of a term: absent ("Nothing") or one
// value ("Just v").
//
// It takes part in the structural equality and ordering of core/Term.h:
// absent before present, present values by their own order. Copying is as
// cheap as copying the value.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

#include "core/Term.h"

namespace pel {

template <class T>
class Maybe {
public:
    // Absent.
    Maybe() = default;
    // Present.
    Maybe(T v) : v_(std::move(v)) {}  // NOLINT: implicit, like std::optional

    bool has_value() const { return v_.has_value(); }
    explicit operator bool() const { return v_.has_value(); }
    // The value; the caller has checked that it is present.
    const T& operator*() const { return *v_; }
    const T* operator->() const { return &*v_; }

    // Presence first, then the value (a fixed stand-in when absent).
    auto fields() const {
        return std::tuple<std::int32_t, const T&>(v_ ? 1 : 0, v_ ? *v_ : absent_());
    }

    friend bool operator==(const Maybe& a, const Maybe& b) { return detail::cmpValue(a, b, 0) == 0; }
    friend std::strong_ordering operator<=>(const Maybe& a, const Maybe& b) {
        return detail::compareValues(a, b);
    }

private:
    static const T& absent_() {
        static const T& d = *new T();  // never destroyed: compared during teardown too
        return d;
    }
    std::optional<T> v_;
};

}  // namespace pel
