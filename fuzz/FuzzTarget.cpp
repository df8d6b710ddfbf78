// A libFuzzer target over one reader: PELMORA_FUZZ_ENTRY names its entry
// function (fuzz/ReaderEntries.h), set when the target is built.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/ReaderEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const pel::ReaderAnswer a = pel::PELMORA_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
    // A refusal always says why.
    if (a.refused && a.message.empty()) std::abort();
    return 0;
}
