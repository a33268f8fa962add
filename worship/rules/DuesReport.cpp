#include "worship/rules/DuesReport.h"

namespace worship::rules {

kit::rules::TStatement LivingMemberCount() {
  kit::rules::TStatement s;
  s.Line("select count(nij) as jml from detail_kk").Line("where sts_hidup=:sh").Text("sh", "Hidup");
  return s;
}

std::optional<kit::rules::TReportQuery> DuesLines(const TDuesCriteria& c) {
  if (!c.period && !c.dates) return std::nullopt;
  kit::rules::TReportQuery r;
  kit::rules::TStatement& s = r.statement;
  // Every stored line counts, also that of a member no longer registered, shown as the
  // payment window shows it: the money was received all the same. No order is asked
  // for, so the lines come as the tables give them.
  s.Line("select m.no_kwitansi,m.periode,m.tgl_bayar,t.nij,coalesce(d.nama_gabung,:gone) as nama_gabung,t.nominal,"
         "d.sex,d.sekpel")
      .Line("from mpag m join mpag_detail t on m.no_kwitansi=t.no_kwitansi left join detail_kk d on d.nij=t.nij")
      .Text("gone", kGoneMember);
  if (c.period) {
    s.Line("where m.periode=:pe").Text("pe", *c.period);
    r.filter = "Filter : Berdasarkan Periode " + *c.period;
  } else {
    s.Line("where m.tgl_bayar>=:t1 and m.tgl_bayar<=:t2").Date("t1", c.dates->from).Date("t2", c.dates->to);
    r.filter = "Filter : Berdasarkan Tanggal Pembayaran " + rtl::DateToStr(c.dates->from) + "-" +
               rtl::DateToStr(c.dates->to);
  }
  return r;
}

}  // namespace worship::rules
