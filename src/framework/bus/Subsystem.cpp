#include "framework/bus/Subsystem.hpp"

#include "framework/Singleton.hpp"

#include <algorithm>

namespace Kestrion::Packages::Subsystem {

std::string Subsystem::ToString() const {
    return SingletonDetail::TypeName(typeid(*this));
}

bool Subsystem::SupportsCommand(const Command& command) const {
    return std::find(Commands.begin(), Commands.end(), command.Group()) != Commands.end();
}

} // namespace Kestrion::Packages::Subsystem
