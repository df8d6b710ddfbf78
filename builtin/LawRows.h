// Law groups written as tables of rows.
//
// A built-in law group is declared as one row per law in declaration order:
// name, predicate and, where there is one, side condition. lawGroup turns the
// rows into the group: each row becomes a one-entry table (freelaw, or mklaw
// when it has a side condition) and the tables are joined right-nested,
//     row1 ~:~ (row2 ~:~ (... ~:~ rowN)),
// so the group is in law order (lawMerge), not in row order. Example: rows
// ("b", P) then ("a", Q) give the table [("a", Q), ("b", P)].
//
// Design notes:
// - Built-in law groups are tables of rows (`builtin/LawRows.h`: name, predicate, optional
//   side condition) turned into the group by `lawGroup`, which joins the one-entry tables
//   right-nested with `lawMerge`; never sorted. Theorem lists that are stored as written
//   (no law form) are plain lists.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "engine/Laws.h"

namespace pel {

struct LawRow {
    LawRow(std::string n, Pred p) : name(std::move(n)), pred(std::move(p)) {}
    LawRow(std::string n, Pred p, SideCond c) : name(std::move(n)), pred(std::move(p)), sc(std::move(c)) {}

    std::string name;
    Pred pred;
    std::optional<SideCond> sc;  // none: the trivial side condition (freelaw)
};

LawTable lawGroup(std::initializer_list<LawRow> rows);

// A group of rows joined right-nested by lawMerge, as lawGroup does, from
// tables already made.
LawTable mergeRightNested(std::initializer_list<LawTable> tables);

}  // namespace pel
