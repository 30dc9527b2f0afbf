/*
 * Derives a short class name from a type, falling back to the raw name when demangling fails.
 */
#include "framework/Singleton.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace SingletonDetail {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces, but not the ones inside template arguments.
    std::size_t start = 0;
    int depth = 0;
    // For "a::B<c::D>" the first "::" moves start to 3 and the one at depth 1 is ignored, leaving
    // "B<c::D>".
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full.compare(i, 2, "::") == 0) {
            start = i + 2;
        }
    }
    return full.substr(start);
}

} // namespace SingletonDetail
