#pragma once

#include "framework/bus/Command.hpp"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Kestrion::Packages::Subsystem {

// The base of every failure of the bus; it knows the command that failed.
class CommandException : public std::runtime_error {
public:
    const Command& command() const { return *_command; }

protected:
    CommandException(const Command& failed, const std::string& text)
        : std::runtime_error(text), _command(&failed) {}

private:
    const Command* _command;
};

// No adapter serves the command's group.
class CommandHasNoHandler : public CommandException {
public:
    explicit CommandHasNoHandler(const Command& failed);
};

// An adapter serves the command's group but not this command.
class CommandNotSupported : public CommandException {
public:
    explicit CommandNotSupported(const Command& failed);
};

class CommandReturnTypeInvalid : public CommandException {
public:
    CommandReturnTypeInvalid(const Command& failed, const std::type_info& expected,
                             const std::type_info& returned);

    const std::type_info& Expected() const { return *_expected; }
    const std::type_info& Returned() const { return *_returned; }

private:
    const std::type_info* _expected;
    const std::type_info* _returned;
};

// For adapters that refuse commands until their service is ready.
class CommandSubsystemNotInitialized : public CommandException {
public:
    explicit CommandSubsystemNotInitialized(const Command& failed);
};

// For adapters handed a parameter object they cannot use.
class CommandInvalidParameters : public CommandException {
public:
    explicit CommandInvalidParameters(const Command& failed);
};

} // namespace Kestrion::Packages::Subsystem
