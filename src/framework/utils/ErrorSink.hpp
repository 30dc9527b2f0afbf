#pragma once

#include <functional>
#include <string_view>

// Where the helpers' error texts go until the game's logging takes them over. The default
// handler writes one line per message to stderr; tests capture it. Main thread only.
namespace ErrorSink {

using Handler = std::function<void(std::string_view)>;

// An empty handler restores the default.
void SetHandler(Handler handler);
void Report(std::string_view message);

} // namespace ErrorSink
