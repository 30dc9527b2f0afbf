#pragma once

#include "framework/events/EventAsset.hpp"

#include <string>

// Two texts, such as a popup's title key and details key.
class StringStringEvent : public Event_T2<std::string, std::string> {};
