// Who may still open the user window after a change to the accounts or the rights.
// Without such an account nobody could ever make an account or give a right again, so
// the user window and the rights window refuse any change that leaves none.
#pragma once
#include <string>

#include "data/ZQuery.h"

namespace shell {

// The right the main window checks before it opens the user window.
inline constexpr const char* kUserWindowRight = "Tools";

// A change to the accounts or the rights; an empty field changes nothing.
struct TAccessChange {
  std::string deletedUser;       // this account goes
  std::string deletedRight;      // the right `menu` ...
  std::string deletedRightFrom;  // ... goes from this category
  std::string movedUser;         // this account ...
  std::string movedTo;           // ... moves to this category
};

// True when some account may open the user window now and none would after the change.
// Nothing is refused where nobody may open it already: the change then locks out no one.
bool LocksOutOfUserWindow(data::TZQuery& q, const TAccessChange& change);

}  // namespace shell
