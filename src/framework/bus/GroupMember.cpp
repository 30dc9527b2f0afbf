/*
 * Joins the two stored names into the dotted form used in messages.
 */
#include "framework/bus/GroupMember.hpp"

namespace Kestrion::Packages::Subsystem {

std::string GroupMember::ToString() const {
    return std::string(_groupName) + "." + _memberName;
}

} // namespace Kestrion::Packages::Subsystem
