/*
 * Lays out the printed form of a service in three variants and fills it from one stored row. The
 * constructor places captions and empty value labels, and FillFrom later finds those labels by
 * name, so the names in both have to match, also in what each variant leaves out. Council members
 * are looked up on DM->Q8 and the deposit's confirmer on the report's own data set, so the row
 * passed in must come from neither.
 */
#include "worship/QRHostService.h"

#include "app/UDM.h"
#include "kit/Records.h"
#include "worship/rules/HostServices.h"
#include "worship/rules/Services.h"

namespace worship {

using namespace report;

THostServiceReport::THostServiceReport(rtl::TComponent* owner, const char* name, const char* title, THostForm form)
    : kit::TChurchReport(owner, poPortrait, kit::THeaderPicture::ChurchLogo), form_(form) {
  SetName(name);
  ReportTitle = title;
  const bool pelkat = form == THostForm::Pelkat;
  // Each variant has its own query. Without the data module the report can still be built, but
  // FillFrom needs both the module and this data set.
  if (app::DM)
    SetDataSet(form == THostForm::Sector ? app::DM->QRepIS : pelkat ? app::DM->QRepIP : app::DM->QRepIY);
  const int w = BandWidth();

  PageHeaderBand1->Height = 144;
  // A service form tells the date and time of printing from the service's own.
  CaptionPrintStamp("Tanggal Cetak", "Jam Cetak");
  QRLabel4 = AddLabel(PageHeaderBand1, "QRLabel4", 0, 98, w, title, gui::fsBold);
  QRLabel4->Alignment = gui::TAlignment::taCenter;
  QRLabel4->Font().SetSize(12);
  QRLabel87 = AddLabel(PageHeaderBand1, "QRLabel87", w - 260, 120, 260, "", gui::fsItalic);
  QRLabel87->Alignment = gui::TAlignment::taRightJustify;

  // The service on the left; those who served and the offerings framed on the right.
  TitleBand1 = AddBand(rbTitle, "TitleBand1", 236);
  // With a band width of 700, half is 350: the values on the left run from 100 to 340 and the
  // frames on the right begin at 360.
  const int half = w / 2, cap = 0, val = 100, vw = half - 110;
  std::vector<std::pair<const char*, const char*>> left = {
      {"Kode", "QRLabel24"},       {"Tanggal", "QRLabel25"}, {"Jam", "QRLabel26"},
      {pelkat ? "PelKat" : "SekPel", "QRLabel27"}, {"Tuan Rumah", "QRLabel28"}, {"Nama", "QRLabel94"},
      {"Ayat Bacaan", "QRLabel31"}};
  // The category-group form has no such line, and FillFrom leaves QRLabel91 alone for it. The
  // order of this list is the order in print.
  if (!pelkat) left.push_back({form == THostForm::Sector ? "Tema Khotbah" : "Jenis Ibadah", "QRLabel91"});
  left.push_back({"Jumlah Jemaat", "QRLabel32"});
  // A category-group line's area, place and class stand beside the date, time and
  // category, whose values are short.
  const std::pair<const char*, const char*> beside[] = {
      {"Wilayah", "QRLabel36"}, {"Tempat", "QRLabel41"}, {"Kelas", "QRLabel53"}};
  // With half at 350 the second caption starts at 216 and its value at 272, 78 wide; the first
  // value is cut to 110 to end before them.
  const int besideCap = val + 116, besideVal = besideCap + 56, besideW = half - besideVal;
  // n numbers the caption labels through all the loops below, starting with QRLabelCap101.
  // Resetting it would give two labels the same name.
  int y = 4, n = 100, row = 0;
  for (const auto& [caption, value] : left) {
    // Rows 1 to 3 are date, time and category, paired with beside[0] to beside[2]. A line added
    // ahead of them in left would shift this pairing.
    const bool shared = pelkat && row >= 1 && row <= 3;
    AddLabel(TitleBand1, ("QRLabelCap" + std::to_string(++n)).c_str(), cap, y, val - 6, caption);
    AddLabel(TitleBand1, value, val, y, shared ? besideCap - val - 6 : vw, "", gui::fsBold);
    if (shared) {
      const auto& [bc, bv] = beside[row - 1];
      AddLabel(TitleBand1, ("QRLabelCap" + std::to_string(++n)).c_str(), besideCap, y, 52, bc);
      AddLabel(TitleBand1, bv, besideVal, y, besideW, "", std::string(bv) == "QRLabel36" ? gui::TFontStyles(gui::fsBold) : gui::TFontStyles(0));
    }
    y += 22;
    ++row;
  }
  const int fx = half + 10, fw = w - fx, fcap = fx + 8, fval = fx + 90, fvw = w - fval - 8;
  // Four lines of 21 from y 26 put the last at 89, inside this frame, which ends at 114. The
  // offerings frame runs from 120 to 230, within the band's 236.
  AddFrame(TitleBand1, "QRShapePelayan", fx, 2, fw, 112);
  AddLabel(TitleBand1, "QRLabelPelayan", fcap, 6, 200, " Pelayan Ibadah ", gui::fsBold);
  const std::pair<const char*, const char*> serving[] = {
      {"PF", "QRLabel29"}, {"Nama PF", "QRLabel30"}, {"Liturgos", "QRLabel97"}, {"PKT", "QRLabel100"}};
  y = 26;
  for (const auto& [caption, value] : serving) {
    AddLabel(TitleBand1, ("QRLabelCap" + std::to_string(++n)).c_str(), fcap, y, 80, caption);
    AddLabel(TitleBand1, value, fval, y, fvw, "", gui::fsBold);
    y += 21;
  }
  AddFrame(TitleBand1, "QRShapePersembahan", fx, 120, fw, 110);
  AddLabel(TitleBand1, "QRLabelPersembahanJudul", fcap, 124, 200, " Persembahan ", gui::fsBold);
  AddLabel(TitleBand1, "QRLabelPersembahan", fcap, 144, 120, "[Persembahan]");
  const std::pair<const char*, const char*> offerings[] = {{"Kolekte", "QRLabel33"}, {"Syukur", "QRLabel34"}};
  // Both amounts and the total share this left edge and width and are right-justified, so their
  // digits line up at w - 8.
  const int amountX = w - 8 - 140;
  y = 144;
  for (const auto& [caption, value] : offerings) {
    AddLabel(TitleBand1, ("QRLabelCap" + std::to_string(++n)).c_str(), fval + 30, y, 80, caption);
    AddLabel(TitleBand1, value, amountX, y, 140, "", gui::fsBold)->Alignment = gui::TAlignment::taRightJustify;
    y += 22;
  }
  // After two lines of 22 from 144, y is 188; the extra 6 sets the total apart at 194.
  AddLabel(TitleBand1, "QRLabelTotal", fval - 50, y + 6, 150, "Total Persembahan :", gui::fsBold);
  AddLabel(TitleBand1, "QRLabel65", amountX, y + 6, 140, "", gui::fsBold)->Alignment =
      gui::TAlignment::taRightJustify;

  // The evaluation.
  ChildBand1 = new TQRChildBand(this);
  ChildBand1->SetName("ChildBand1");
  ChildBand1->Height = 130;
  // A child band prints directly after its parent, which puts the evaluation between the service's
  // details and the signature.
  ChildBand1->SetParentBand(TitleBand1);
  AddLabel(ChildBand1, "QRLabelEvaluasi", 0, 6, 200, "Evaluasi Ibadah :", gui::fsBold);
  // The evaluation is free text of several lines, so it gets a rich text control instead of a
  // label. It is created by hand, with the report as its owner, and its lower edge at 126 fits the
  // band's 130.
  QRRichText1 = new TQRRichText(this);
  QRRichText1->SetName("QRRichText1");
  QRRichText1->SetParent(ChildBand1);
  QRRichText1->SetBounds(0, 26, w, 100);

  // Whoever confirmed the deposit signs.
  SummaryBand1 = AddBand(rbSummary, "SummaryBand1", 110);
  const int sx = w - 240;
  AddLabel(SummaryBand1, "QRLabelPengesahan", sx, 6, 240, "Pengesahan", gui::fsBold)->Alignment =
      gui::TAlignment::taCenter;
  AddLabel(SummaryBand1, "QRLabelKordinator", sx, 26, 240, pelkat ? "Pengurus PelKat" : "Kordinator Sektor")->Alignment =
      gui::TAlignment::taCenter;
  // The name stands at 84, well below the title at 26, which leaves the space between for a
  // signature.
  AddLabel(SummaryBand1, "QRLabel59", sx, 84, 240, "", gui::fsBold)->Alignment = gui::TAlignment::taCenter;

  PageFooterBand1 = AddBand(rbPageFooter, "PageFooterBand1", 20);
  AddLabel(PageFooterBand1, "QRLabelFooter", 0, 2, w, "KORVAN - Administrasi Jemaat", gui::fsItalic)->Alignment =
      gui::TAlignment::taRightJustify;
}

// Copies the current row of row into the labels and has to run before the preview. With an empty
// row the texts are blank and the amounts count as 0.
void THostServiceReport::FillFrom(data::TZQuery& row) {
  using app::DM;
  auto text = [&row](const char* column) { return row.IsEmpty() ? std::string() : row.FieldByName(column)->AsString(); };
  auto amount = [&row](const char* column) { return row.IsEmpty() ? 0.0 : row.FieldByName(column)->AsFloat(); };
  // A council member's title and name by the stored number (". " when none is found).
  auto council = [](const std::string& nimp) {
    kit::SetSQL(*DM->Q8, {"select m.pnt_dkn,d.nama_gabung from majelis m,detail_kk d", "where m.nij=d.nij",
                          "and m.nimp=:ni"});
    // Each call replaces the previous DM->Q8 result, so title and name are returned as string
    // copies.
    DM->Q8->ParamByName("ni")->AsString(nimp);
    DM->Q8->Open();
    const bool found = !DM->Q8->IsEmpty();
    return std::pair{found ? DM->Q8->FieldByName("pnt_dkn")->AsString() : std::string(),
                     found ? DM->Q8->FieldByName("nama_gabung")->AsString() : std::string()};
  };
  const bool pelkat = form_ == THostForm::Pelkat;
  const std::string validator = text("validasi");

  QRLabel87->SetCaption(rules::FormStatus(validator));
  Label("QRLabel24").SetCaption(text("kode"));
  Label("QRLabel25").SetCaption(row.IsEmpty() ? "" : rtl::DateToStr(row.FieldByName("tgl")->AsDateTime()));
  // A missing time is left blank, because a null field read as a date and time is 0 and would
  // print as midnight.
  Label("QRLabel26").SetCaption(row.IsEmpty() || row.FieldByName("jam")->IsNull()
                                    ? ""
                                    : rtl::TimeToStr(row.FieldByName("jam")->AsDateTime()));
  Label("QRLabel27").SetCaption(text(pelkat ? "pelkat" : "sekpel"));
  Label("QRLabel28").SetCaption(text("tuan_rumah"));
  Label("QRLabel94").SetCaption(text("nama_tuan_rumah"));
  Label("QRLabel29").SetCaption(text("sts_pf"));
  const std::string kindOfPreacher = text("sts_pf");
  // The title is looked up for a council preacher alone; the name comes from the row itself,
  // whatever the kind.
  const std::string title = kindOfPreacher == "Majelis" ? council(text("pf")).first : "";
  Label("QRLabel30").SetCaption(rules::PreacherLine(kindOfPreacher, text("nama_pf"), title));
  Label("QRLabel31").SetCaption(text("ayat"));
  // Area, place and class have labels in the category-group form and QRLabel91 in the other two,
  // so this branch has to mirror the constructor's.
  if (pelkat) {
    Label("QRLabel36").SetCaption(text("wilayah"));
    Label("QRLabel41").SetCaption(text("tempat"));
    Label("QRLabel53").SetCaption(text("kelas"));
    // A line keeps its liturgist's and PKT's names as they were picked.
    Label("QRLabel97").SetCaption(text("nama_liturgos"));
    Label("QRLabel100").SetCaption(text("nama_pkt"));
  } else {
    Label("QRLabel91").SetCaption(text(form_ == THostForm::Sector ? "tema_kotbah" : "judul_ibadah"));
    // These rows store council numbers, so office and name are looked up at printing and show the
    // council record as it is now.
    for (auto [label, column] : {std::pair{"QRLabel97", "liturgos"}, {"QRLabel100", "pkt"}}) {
      const auto [office, name] = council(text(column));
      Label(label).SetCaption(office + ". " + name);
    }
  }
  Label("QRLabel32").SetCaption(text("jml_jemaat"));
  Label("QRLabel33").SetCaption(rules::PrintedAmount(amount("kolekte")));
  Label("QRLabel34").SetCaption(rules::PrintedAmount(amount("syukur")));
  // The total is added up from the stored numbers, not the printed texts: 150000 and 50000 give
  // 200000.
  Label("QRLabel65").SetCaption(rules::PrintedAmount(amount("kolekte") + amount("syukur")));
  QRRichText1->Lines.SetText(text("keterangan"));

  // The name of whoever confirmed the deposit; empty when nobody has.
  data::TZQuery& q = *DataSet();
  // This replaces the statement of the report's own data set, so it comes after the last read from
  // row; validator was copied at the start.
  kit::SetSQL(q, {"select nama_gabung from detail_kk", "where nij=:ni"});
  q.ParamByName("ni")->AsString(validator);
  q.Open();
  Label("QRLabel59").SetCaption(q.IsEmpty() ? "" : q.FieldByName("nama_gabung")->AsString());
}

}  // namespace worship
