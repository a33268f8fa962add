/*
 * Simulates a change to accounts or rights inside one read-only query, counting who can open the
 * user window before and after it, so it must run before the change is written.
 */
#include "shell/UserWindowAccess.h"

#include "kit/Records.h"

namespace shell {

bool LocksOutOfUserWindow(data::TZQuery& q, const TAccessChange& change) {
  // Per account: may it open the window now, and may it after the change.
  kit::SetSQL(q, {"select coalesce(sum(exists (select 1 from hak_akses h",
                  "where h.id_kategori=u.id_kategori and h.menu=:me)),0) as now,",
                  "coalesce(sum(u.username<>:du and exists (select 1 from hak_akses h",
                  "where h.id_kategori=case when u.username=:mu then :mc else u.id_kategori end",
                  "and h.menu=:me and not (h.id_kategori=:dc and h.menu=:dm))),0) as after",
                  "from user u"});
  q.ParamByName("me")->AsString(kUserWindowRight);
  q.ParamByName("du")->AsString(change.deletedUser);
  q.ParamByName("mu")->AsString(change.movedUser);
  q.ParamByName("mc")->AsString(change.movedTo);
  q.ParamByName("dc")->AsString(change.deletedRightFrom);
  q.ParamByName("dm")->AsString(change.deletedRight);
  q.Open();
  // An aggregate without group by gives one row even when there are no users, and coalesce turns
  // its null sums into 0. Now 2 and after 0 gives true; now 0 gives false whatever the change.
  return q.FieldByName("now")->AsInteger() > 0 && q.FieldByName("after")->AsInteger() == 0;
}

}  // namespace shell
