/*
 * Builds the message text of each bus exception from the failed command and hands it to the common
 * base. The text is stored by value, but the command is kept as a pointer, so it must outlive the
 * exception and whoever reads command().
 */
#include "framework/bus/CommandException.hpp"

#include "framework/Singleton.hpp"

namespace Kestrion::Packages::Subsystem {

CommandHasNoHandler::CommandHasNoHandler(const Command& failed)
    : CommandException(failed, "Exception: " + failed.ToString() + " ?") {}

CommandNotSupported::CommandNotSupported(const Command& failed)
    : CommandException(failed, "Exception: " + failed.ToString() + " ?") {}

// Takes the expected type first, though the text names the returned one first. Both are kept as
// pointers, which stay valid because type_info objects live until the program ends.
CommandReturnTypeInvalid::CommandReturnTypeInvalid(const Command& failed, const std::type_info& expected,
                                                   const std::type_info& returned)
    : CommandException(failed, "Exception: Command " + failed.ToString() + " returned object of type " +
                                   SingletonDetail::TypeName(returned) + " while expected object type is " +
                                   SingletonDetail::TypeName(expected)),
      _expected(&expected), _returned(&returned) {}

CommandSubsystemNotInitialized::CommandSubsystemNotInitialized(const Command& failed)
    : CommandException(failed, "Exception: " + failed.ToString() + ", subsystem not initialized") {}

CommandInvalidParameters::CommandInvalidParameters(const Command& failed)
    : CommandException(failed, "Exception: " + failed.ToString() + ", invalid parameters passed") {}

} // namespace Kestrion::Packages::Subsystem
