// What keeps a member's number after the member is gone: money received and lent, and
// duties in the services. Deleting a member (alone or with the family) would take those
// records out of every search and report that shows them with the member's name, so the
// deletes ask here first.
#pragma once
#include <string>
#include <vector>

#include "data/ZQuery.h"

namespace registry {

// One kind of record that still names members, with their names in number order.
struct TMemberReferences {
  std::string what;  // "Iuran MPAG"
  std::vector<std::string> names;
};

// The kinds of record that name a member chosen by `members`, a condition on the member
// row `d` with the one parameter `:ni` bound to `value` ("d.nik=:ni" for a family,
// "d.nij=:ni" for one member); empty when nothing does.
std::vector<TMemberReferences> ReferencesToMembers(data::TZQuery& q, const std::string& members,
                                                   const std::string& value);

}  // namespace registry
