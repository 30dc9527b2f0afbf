// Compiled against the framework library alone, this must fail: analytics sits above the
// framework, and an include the layer graph does not declare has nowhere to resolve.
#include "analytics/AnalyticsSystem.hpp"
