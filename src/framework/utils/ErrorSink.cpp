/*
 * Passes an error text to the installed handler, or to stderr while none is set.
 */
#include "framework/utils/ErrorSink.hpp"

#include <iostream>
#include <utility>

namespace ErrorSink {
namespace {

Handler& CurrentHandler() {
    // Built on first use, so reports during static initialization work too.
    static Handler handler;
    return handler;
}

} // namespace

void SetHandler(Handler handler) {
    CurrentHandler() = std::move(handler);
}

void Report(std::string_view message) {
    if (const Handler& handler = CurrentHandler()) {
        handler(message);
        return;
    }
    std::cerr << "[GAME] error: " << message << '\n';
}

} // namespace ErrorSink
