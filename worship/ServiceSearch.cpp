/*
 * Runs the search windows of the Sunday services and of the church feasts with the same code; the
 * two classes differ only in the settings they pass to TServiceSearch. FrameOf turns those
 * settings into the criterion and the grid columns for the base class. The found rows sit in the
 * shared query Q3, and deleting, opening and printing work on its current row. Side lookups go
 * through other queries so that Q3 keeps its place. The entry window and the printed form are
 * found by instance name at the moment they are needed.
 */
#include "worship/ServiceSearch.h"

#include "app/UDM.h"
#include "kit/FormKit.h"
#include "kit/Lines.h"
#include "kit/Records.h"
#include "worship/ServiceForm.h"
#include "worship/UValidasiIbadah.h"
#include "worship/rules/Documents.h"

namespace worship {

using namespace gui;
using app::DM;

TFCariIbadahMinggu* FCariIbadahMinggu = nullptr;
TFCariIbadahHariRayaGerejawi* FCariIbadahHariRayaGerejawi = nullptr;

namespace {

// Null when no component has this name or when it is not a form, so callers must test the result.
TCustomForm* Window(const char* name) {
  return dynamic_cast<TCustomForm*>(Application->FindComponent(name));
}

// Takes the spec, not the members, because it runs for the base class constructor, before kind_ is
// set. rosterRequired picks the Sunday frame with time and place; a feast has judul_ibadah in the
// grid instead of those two columns.
kit::TCriteriaSearch::TFrame FrameOf(const TServiceSearch::TSpec& s) {
  if (s.kind.rosterRequired)
    return {s.name,
            s.caption,
            s.kind.table,
            {{"Jam/Tempat",
              "Lokasi Ibadah",
              {{"ComboBox2", 130, 80, s.kind.times}, {"ComboBox1", 220, 180, {"PLK Pelok", "VRN Vareno"}}},
              "where jam=:jam and tempat=:te",
              {{"jam", 0}, {"te", 1, 3}}}},
            {{"tgl", "Tanggal", 90},
             {"jam", "Jam", 60},
             {"tempat", "Tempat", 60},
             {"nama_pf", "Nama PF", 200},
             {"validasi_1", "Validasi P1", 110, true},
             {"validasi_2", "Validasi P2", 110, true}}};
  return {s.name,
          s.caption,
          s.kind.table,
          {{"Jenis Ibadah", "Jenis Ibadah", {{"ComboBox1", 130, 200, rules::Feasts()}}, "where judul_ibadah=:ji", {{"ji", 0}}}},
          {{"tgl", "Tanggal", 90},
           {"judul_ibadah", "Jenis Ibadah", 150},
           {"nama_pf", "Nama PF", 200},
           {"validasi_1", "Validasi P1", 110, true},
           {"validasi_2", "Validasi P2", 110, true}}};
}

}  // namespace

// The kind is kept by reference and the names as pointers, so what the spec refers to must outlive
// the window.
TServiceSearch::TServiceSearch(rtl::TComponent* owner, const TSpec& s)
    : TCriteriaSearch(owner, FrameOf(s)), kind_(s.kind), entry_(s.entry), layout_(s.layout) {
  // Only the Sunday frame lists a ComboBox2, so a feast window has no such box to attach to.
  if (Sunday()) ComboBox2->OnChange = [this](TObject* o) { ComboBox2Change(o); };
}

// Choosing a time also selects the place PlaceForTime gives for it. It works one way: changing the
// place leaves the time alone.
void TServiceSearch::ComboBox2Change(TObject*) {
  ComboBox1->SetItemIndex(rules::PlaceForTime(kit::Chosen(*ComboBox2)));
}

// The service and its duties share the key kode, so one number deletes from both tables. The grid
// is reloaded only when DeleteDocument reports true.
void TServiceSearch::Button2Click(TObject*) {
  if (kit::DeleteDocument(*DM->Q3, "kode", {kind_.table, kind_.Detail()}, "Apakah anda yakin record ini mau dihapus?"))
    FormActivate(this);
}

// validasi_1 decides the path. While it is empty the row is loaded into the entry window and this
// window closes; once it holds a validator's nimp, the unlock window is asked instead and this one
// stays open.
void TServiceSearch::DBGrid1DblClick(TObject*) {
  data::TZQuery& row = *DM->Q3;
  const std::string p1 = row.IsEmpty() ? "" : row.FieldByName("validasi_1")->AsString();
  if (!p1.empty()) {
    // Finds the validator's name through the council row (nimp) and then the member row (nij). It
    // runs on Q1 because Q3 still holds the row the user clicked.
    kit::SetSQL(*DM->Q1, {"select m.pnt_dkn,d.nama_gabung,m.nimp from majelis m,detail_kk d", "where m.nij=d.nij",
                          "and m.nimp=:ni"});
    DM->Q1->ParamByName("ni")->AsString(p1);
    DM->Q1->Open();
    FValidasiIbadah->AskToUnlock(*DM->Q1);
    return;
  }
  if (auto* entry = dynamic_cast<TServiceForm*>(Window(entry_))) entry->LoadService(row);
  Close();
}

void TServiceSearch::Button5Click(TObject*) {
  auto* form = dynamic_cast<TServiceReport*>(Application->FindComponent(layout_));
  if (!form) return;
  data::TZQuery& row = *DM->Q3;
  const bool sunday = Sunday();
  // Gives an empty text when the search found no row, so a field of an empty result is never read.
  // The date, the head count and the amounts make the same test themselves.
  auto text = [&row](const char* column) { return row.IsEmpty() ? std::string() : row.FieldByName(column)->AsString(); };
  const std::string kode = text("kode");
  // The two tables keep this value under different column names: pf for Sundays, sts_pf for
  // feasts.
  const std::string kindColumn = sunday ? "pf" : "sts_pf";

  form->Value("QRLabel24").SetCaption(kode);
  form->Value("QRLabel25").SetCaption(row.IsEmpty() ? "" : rtl::DateToStr(row.FieldByName("tgl")->AsDateTime()));
  form->Value("QRLabel26").SetCaption(rules::PrintedTime(text("jam")));
  form->Value("QRLabel27").SetCaption(text("tempat"));
  form->Value("QRLabel28").SetCaption(text("ayat"));
  form->Value("QRLabel29").SetCaption(text(kindColumn.c_str()));
  form->Value("QRLabel30").SetCaption(text("nama_pf"));
  form->Value("QRLabel31").SetCaption(text("nama_gereja"));
  form->Value("QRLabel32").SetCaption(
      row.IsEmpty() ? "" : rtl::IntToStr(row.FieldByName("jml_jemaat")->AsInteger()));
  // Labels and kAmountColumns are paired by position, so both must keep the same order. The total
  // adds the stored values, not the printed texts: 1000, 500, 0, 0 and 250 give 1750.
  double total = 0;
  const char* amountLabels[] = {"QRLabel33", "QRLabel34", "QRLabel35", "QRLabel36", "QRLabel37"};
  for (int i = 0; i < 5; ++i) {
    const double v = row.IsEmpty() ? 0 : row.FieldByName(rules::kAmountColumns[i])->AsFloat();
    total += v;
    form->Value(amountLabels[i]).SetCaption(rules::PrintedAmount(v));
  }
  form->Value("QRLabel65").SetCaption(rules::PrintedAmount(total));
  form->Value("QRLabel62").SetCaption(text("nama_pf"));
  form->Value("QRLabel63").SetCaption(text(kindColumn.c_str()));
  form->Value("QRLabel67").SetCaption("[" + text("nama_gereja") + "]");
  const char* helpers[] = {"pianis", "prokantor", "kantoria", "multimedia", "soundman1", "soundman2"};
  // The label number follows the position in the list: pianis goes to QRLabel80, multimedia (i =
  // 3) to QRLabel83 and soundman2 to QRLabel85. Reordering the names moves them on the printed
  // form.
  for (int i = 0; i < 6; ++i) form->Value(("QRLabel" + std::to_string(80 + i)).c_str()).SetCaption(text(helpers[i]));
  form->QRRichText1->Lines.SetText(text("keterangan"));
  if (!sunday) form->QRLabel87->SetCaption("Ibadah : " + text("judul_ibadah"));

  // The validators' names, empty where the service has none.
  data::TZQuery& q = sunday ? *DM->QRepIM : *DM->QRepIG;
  // Both lookups and the duties below share q, so each name is copied to its label before the next
  // statement replaces the result.
  const std::pair<const char*, const char*> validators[] = {{"validasi_2", "QRLabel59"}, {"validasi_1", "QRLabel60"}};
  for (const auto& [column, label] : validators) {
    // A column name cannot be a bound parameter, so it is joined into the text from the fixed list
    // above. A validator without a council or member row yields no row, and the label stays empty.
    kit::SetSQL(q, {"select d.nama_gabung from " + std::string(kind_.table) + " i,majelis m,detail_kk d",
                    "where i." + std::string(column) + "=m.nimp and m.nij=d.nij", "and i.kode=:ko"});
    q.ParamByName("ko")->AsString(kode);
    q.Open();
    form->Value(label).SetCaption(q.IsEmpty() ? "" : q.FieldByName("nama_gabung")->AsString());
  }
  // The duties: a Sunday form in the order stored, a feast form by the duties' names;
  // one whose council member or member was deleted since is marked as in the window.
  kit::SetSQL(q, {"select i.petugas,i.nimp,coalesce(d.nama_gabung,:gone) as nama_gabung,m.pnt_dkn from " +
                      kind_.Detail() + " i left join majelis m on m.nimp=i.nimp left join detail_kk d on d.nij=m.nij",
                  "where i.kode=:ko", sunday ? "order by i.id" : "order by i.petugas"});
  q.ParamByName("ko")->AsString(kode);
  q.ParamByName("gone")->AsString(rules::kGoneMember);
  // The duties must be the last statement given to q: their rows are the ones it still holds when
  // Preview runs.
  q.Open();
  // The status depends on validasi_1 alone; validasi_2 only supplies a name.
  form->Status().SetCaption(rules::FormStatus(text("validasi_1")));
  form->Preview();
}

// The last two names must equal the instance names of the entry window and the printed form, since
// a name that finds nothing opens or prints nothing.
TFCariIbadahMinggu::TFCariIbadahMinggu(rtl::TComponent* owner)
    : TServiceSearch(owner, {rules::Sunday(), "FCariIbadahMinggu", "Ibadah >> Ibadah Minggu >> Pencarian",
                             "FIbadahMinggu", "FQRRepIbadahMinggu"}) {}

TFCariIbadahHariRayaGerejawi::TFCariIbadahHariRayaGerejawi(rtl::TComponent* owner)
    : TServiceSearch(owner, {rules::Feast(), "FCariIbadahHariRayaGerejawi",
                             "Ibadah >> Ibadah Hari Raya Gerejawi >> Pencarian", "FIbadahHariRayaGerejawi",
                             "FQRRepIbadahHariRayaGerejawi"}) {}

}  // namespace worship
