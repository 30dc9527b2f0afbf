#include "framework/bus/GroupMember.hpp"

namespace Kestrion::Packages::Subsystem {

std::string GroupMember::ToString() const {
    if (_groupName == nullptr || _memberName == nullptr) {
        return "UNKNOWN";
    }
    return std::string(_groupName) + "." + _memberName;
}

} // namespace Kestrion::Packages::Subsystem
