// Enumerations whose values print by their names.
//
// A list macro names the values in order, X(First) X(Second) ...;
// PEL_NAMED_ENUM declares the enumeration and its conName overload (the
// name in a constructor-form text), PEL_NAMED_ENUM_NAMES defines conName in
// one source file:
//
//     #define PEL_ZS1OPS(X) X(ZSPre) X(ZSNot)
//     PEL_NAMED_ENUM(ZS1Op, PEL_ZS1OPS)         // header
//     PEL_NAMED_ENUM_NAMES(ZS1Op, PEL_ZS1OPS)   // source: conName(ZS1Op::ZSNot) == "ZSNot"
#pragma once

#include <cstdint>
#include <string_view>

#define PEL_ENUM_ITEM_(n) n,
#define PEL_ENUM_NAME_(n) #n,

#define PEL_NAMED_ENUM(Type, LIST)                  \
    enum class Type : std::uint8_t { LIST(PEL_ENUM_ITEM_) }; \
    std::string_view conName(Type v);

#define PEL_NAMED_ENUM_NAMES(Type, LIST)                                 \
    std::string_view conName(Type v) {                                   \
        static constexpr std::string_view names[] = {LIST(PEL_ENUM_NAME_)}; \
        return names[static_cast<std::size_t>(v)];                       \
    }
