#pragma once

#include <string>

// Minimum levels of the log channels and levels of their messages. Private lines carry data that
// must never reach a log unless a developer opened the channel for them (All or Private).
enum class LogLevel : int { All = 0, Private = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, None = 6 };

// The enumerator's name; a value outside the list reads as its number.
std::string ToString(LogLevel level);
