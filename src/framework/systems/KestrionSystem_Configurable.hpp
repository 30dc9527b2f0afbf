#pragma once

// The whole of a configurable system: what KestrionSystem_ConfigurableFwd.hpp declares, with
// the default ReadConfig, for a system that reads its record with from_json in its header.
#include "engine/Engine.hpp"
#include "engine/Resources.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"
#include "platform/Json.hpp"

template <class T>
T KestrionSystem_Configurable<T>::ReadConfig(const platform::Json& json) {
    return json.get<T>();
}
