/*
 * Builds the wedding application form with groom and bride side by side, and fills it from one
 * registration row. The constructor places both sides through one pairing routine, and Fill walks
 * one ordered list of label names per side, so the layout, the lists and the order of the
 * assignments belong together. Without a row Fill clears the personal values and yields a blank
 * form. A second query then supplies the church's name and the head minister's, blank form or not.
 */
#include "registry/QRDaftarNikah.h"

#include <array>

#include "kit/Records.h"
#include "rtl/SysUtils.h"

namespace registry {

using namespace report;

TFQRDaftarNikah* FQRDaftarNikah = nullptr;

namespace {
// The value labels of the two columns, row by row: groom, bride.
struct TPair {
  // One caption serves both sides; the other two members are the names under which Fill finds the
  // value labels.
  const char* caption;
  const char* groom;
  const char* bride;
};
// The order is the printed order. The address has to stay the fourth of these nine rows, because
// the constructor places the sector labels by counting back from the end of the table.
constexpr TPair kRows[] = {
    {"1. Nama", "QRLabel68", "QRLabel85"},           {"2. Tempat/Tgl.Lahir", "QRLabel69", "QRLabel86"},
    {"3. Pekerjaan", "QRLabel70", "QRLabel87"},      {"4. Alamat/Sektor", "QRLabel71", "QRLabel88"},
    {"5. No.Telpon", "QRLabel72", "QRLabel90"},      {"6. Anggota Jemaat", "QRLabel73", "QRLabel91"},
    {"7. Tempat/Tgl.Baptis", "QRLabel74", "QRLabel92"}, {"8. Tempat/Tgl.Sidi", "QRLabel75", "QRLabel93"},
    {"9. Suku Bangsa", "QRLabel76", "QRLabel94"},
};
}  // namespace

TFQRDaftarNikah::TFQRDaftarNikah(rtl::TComponent* owner)
    : TSacramentForm(owner, "FQRDaftarNikah", "FORM PERMOHONAN PEMBERKATAN NIKAH GEREJA", 660,
                     "QRLabelTempat") {
  const int w = BandWidth(), half = w / 2, step = 18;
  AddLabel(DetailBand1, "QRLabel13", 0, 2, w, "", gui::fsBold)->Alignment = gui::TAlignment::taCenter;
  int y = 24;
  // One row of the groom's and the bride's value side by side, captioned alike, at an indent.
  auto pair = [&](const char* caption, const char* groom, const char* bride, int indent) {
    // The caption gives up what the indent takes, so captions end at 120 either way (0 + 120 or 14
    // + 106) and the values line up in one column.
    const int captionW = 120 - indent;
    Item(groom, indent, y, captionW, caption, half - 140);
    Item(bride, half + indent, y, captionW, caption, half - 140);
    y += step;
  };
  Heading("QRLabelPria", 0, y, "Mempelai Pria");
  Heading("QRLabelWanita", half, y, "Mempelai Wanita");
  y += step + 4;
  for (const TPair& r : kRows) pair(r.caption, r.groom, r.bride, 0);
  // The sector after the address; a long address keeps to its left and takes lines.
  AddLabel(DetailBand1, "QRLabel84", half - 60, y - step * 6, 60, "");
  // Six steps back from the end of the nine rows is the address row: the rows start at 46, y is
  // then 46 + 9 * 18 = 208, and 208 - 108 = 100 is the fourth row. The 64 units taken off the
  // address below make room for this label's 60.
  AddLabel(DetailBand1, "QRLabel89", w - 60, y - step * 6, 60, "");
  for (const char* address : {"QRLabel71", "QRLabel88"})
    dynamic_cast<TQRLabel*>(FindComponent(address))->Width -= 64;
  // Each row holds the caption, the groom's name and birth labels, then the bride's name and birth
  // labels. That is why the first call below takes entries 1 and 3 and the second 2 and 4.
  const char* people[][5] = {{"10. Nama Ayah", "QRLabel105", "QRLabel77", "QRLabel108", "QRLabel95"},
                             {"11. Nama Ibu", "QRLabel106", "QRLabel78", "QRLabel109", "QRLabel96"},
                             {"12. Nama Wali", "QRLabel107", "QRLabel79", "QRLabel110", "QRLabel97"}};
  for (auto& p : people) {
    pair(p[0], p[1], p[3], 0);
    pair("Tempat/Tgl.Lahir", p[2], p[4], 14);
  }
  AddLabel(DetailBand1, "QRLabelSaksi", 0, y, 200, "13. Saksi-Saksi Nikah");
  y += step;
  const char* witness[][3] = {{"Nama", "QRLabel80", "QRLabel98"},
                              {"Umur", "QRLabel81", "QRLabel99"},
                              {"Pekerjaan", "QRLabel82", "QRLabel100"},
                              {"Alamat", "QRLabel83", "QRLabel101"}};
  for (auto& r : witness) {
    pair(r[0], r[1], r[2], 14);
    // Turning one side into a std::string compares the text; two plain character pointers would be
    // compared by address. The added step leaves a free row before the address.
    if (r[1] == std::string("QRLabel82")) y += step;  // an occupation may take three lines
  }
  y += 8;
  Heading("QRLabelCapil", 0, y, "CATATAN SIPIL");
  Heading("QRLabelGereja", half, y, "PEMBERKATAN GEREJA");
  y += step + 2;
  AddLabel(DetailBand1, "QRLabelPelaksanaan", 0, y, 200, "14. Pelaksanaan Nikah");
  y += step;
  // The two columns change meaning here: the left one is the civil registration and the right one
  // the church blessing, not groom and bride. Fill makes the same switch when it picks the column
  // names.
  const char* ceremony[][3] = {{"Tempat/Tanggal", "QRLabel111", "QRLabel114"},
                               {"Waktu", "QRLabel112", "QRLabel115"},
                               {"Oleh", "QRLabel113", "QRLabel116"}};
  for (auto& r : ceremony) pair(r[0], r[1], r[2], 14);
  y += 8;
  AddLabel(DetailBand1, "QRLabelCatatan", 0, y, 200, "15. Catatan Majelis", gui::fsBold);
  y += step;
  Item("QRLabelBersedia", 14, y, 370, "- Bersedia mengikuti Pengembalaan & Katekisasi Pranikah", 100);
  Item("QRLabelPelayanan", 14, y + step, 370, "- Pelayanan Pemberkatan", 100);

  // The church's name under the council takes two lines in the form's own size (a name
  // such as "GEREJA PROTESTAN JEMAAT ..." is wider than the column): squeezed onto one
  // line it would print too small to read. The signatures sit below its second line.
  ChildBand1->Height = 170;
  AddLabel(ChildBand1, "QRLabelPemohon", 0, 24, 200, "Pemohon")->Alignment = gui::TAlignment::taCenter;
  // The couple's labels are the last entries of the two name lists in Fill, which prints their
  // names here. The second block starts at 210, ten units after the first one's 200.
  Signature("QRLabel12", 0, 80, "", "Mempelai Pria");
  Signature("QRLabel117", 210, 80, "", "Mempelai Wanita");
  AddLabel(ChildBand1, "QRLabelMajelis", w - 200, 24, 200, "Majelis Jemaat")->Alignment = gui::TAlignment::taCenter;
  auto* church = AddLabel(ChildBand1, "QRLabel120", w - 200, 41, 200, "");
  church->Alignment = gui::TAlignment::taCenter;
  // Two lines of 17 units from 41 end at 75, five units above the signature that starts at 80.
  church->Height = 2 * 17;
  Signature("QRLabel121", w - 200, 80, "", "Ketua");
  Signature("QRLabelKordinator", w - 200, 130, "", "Kordinator Sektor");
}

// `q` is given two new statements in turn and stays open on the second; whatever it held before is
// lost. The personal values are all read from `row` before that.
void TFQRDaftarNikah::Fill(data::TZQuery& row, data::TZQuery& q) {
  // Expects the name of an existing TQRLabel: the label found is used without a test.
  auto set = [this](const char* name, const std::string& text) {
    dynamic_cast<TQRLabel*>(FindComponent(name))->SetCaption(text);
  };
  // No row (an empty grid): every value empty, the number line alone.
  const bool any = row.Active() && row.RecordCount() > 0;
  // Answers with an empty string when there is no row, so the assignments below need no test of
  // their own unless they add text around the value.
  auto s = [&](const std::string& field) { return any ? row.FieldByName(field)->AsString() : std::string(); };
  // Takes column names, not values. Place and date are joined by a bare comma, which also prints
  // when the place is empty, so a blank form has to be caught before the joining.
  auto placeDate = [&](const std::string& place, const std::string& date) {
    return any ? s(place) + "," + DateText(row, date.c_str()) : std::string();
  };
  // A parent's or guardian's birth only when the person is named: the form typed for a
  // person left empty keeps its date picker's day, which is nobody's birth.
  auto birthOf = [&](const std::string& name, const std::string& place, const std::string& date) {
    // Trimming makes a name of spaces count as no name, so its birth line stays empty too.
    return rtl::Trim(s(name)).empty() ? std::string() : placeDate(place, date);
  };
  set("QRLabel13", "No. " + s("no_reg"));
  // Both lists hold 24 names in the order of the 24 assignments below. A new line on the form
  // needs a name at the same position in both lists and an assignment at that place, otherwise
  // every later value lands in the wrong label.
  for (auto [side, names] : {std::pair{std::string("pria"), std::array{"QRLabel68", "QRLabel69", "QRLabel70",
                                                                        "QRLabel71", "QRLabel84", "QRLabel72",
                                                                        "QRLabel73", "QRLabel74", "QRLabel75",
                                                                        "QRLabel76", "QRLabel105", "QRLabel77",
                                                                        "QRLabel106", "QRLabel78", "QRLabel107",
                                                                        "QRLabel79", "QRLabel80", "QRLabel81",
                                                                        "QRLabel82", "QRLabel83", "QRLabel111",
                                                                        "QRLabel112", "QRLabel113", "QRLabel12"}},
                             std::pair{std::string("wanita"), std::array{"QRLabel85", "QRLabel86", "QRLabel87",
                                                                          "QRLabel88", "QRLabel89", "QRLabel90",
                                                                          "QRLabel91", "QRLabel92", "QRLabel93",
                                                                          "QRLabel94", "QRLabel108", "QRLabel95",
                                                                          "QRLabel109", "QRLabel96", "QRLabel110",
                                                                          "QRLabel97", "QRLabel98", "QRLabel99",
                                                                          "QRLabel100", "QRLabel101", "QRLabel114",
                                                                          "QRLabel115", "QRLabel116", "QRLabel117"}}}) {
    // Suffix of the column names: "nama" becomes nama_pria in the first pass and nama_wanita in
    // the second.
    const std::string x = "_" + side;
    // Starts again for each side and moves on with each assignment; for the groom, position 4 is
    // QRLabel84, the sector beside the address.
    int i = 0;
    set(names[i++], s("nama" + x));
    set(names[i++], placeDate("tmpt_lahir" + x, "tgl_lahir" + x));
    set(names[i++], s("pekerjaan" + x));
    set(names[i++], s("alamat" + x));
    set(names[i++], any ? "/" + s("sekpel" + x) : std::string());  // a blank form: no parting stroke
    set(names[i++], s("no_tlp" + x));
    set(names[i++], s("jemaat" + x));
    set(names[i++], placeDate("tmpt_baptis" + x, "tgl_baptis" + x));
    set(names[i++], placeDate("tmpt_sidi" + x, "tgl_sidi" + x));
    set(names[i++], s("suku_bangsa" + x));
    set(names[i++], s("nama_ayah" + x));
    set(names[i++], birthOf("nama_ayah" + x, "tmpt_lahir_ayah" + x, "tgl_lahir_ayah" + x));
    set(names[i++], s("nama_ibu" + x));
    set(names[i++], birthOf("nama_ibu" + x, "tmpt_lahir_ibu" + x, "tgl_lahir_ibu" + x));
    set(names[i++], s("nama_wali" + x));
    set(names[i++], birthOf("nama_wali" + x, "tmpt_lahir_wali" + x, "tgl_lahir_wali" + x));
    set(names[i++], s("nama_saksi" + x));
    set(names[i++], s("umur_saksi" + x));
    set(names[i++], s("pekerjaan_saksi" + x));
    set(names[i++], s("alamat_saksi" + x));
    // The groom's pass fills the civil registration from tmpt_capil, tgl_capil and jam_capil, and
    // the bride's pass the church blessing from the columns ending in pemberkatan.
    const std::string c = side == "pria" ? "capil" : "pemberkatan";
    set(names[i++], placeDate("tmpt_" + c, "tgl_" + c));
    set(names[i++], any ? TimeText(row, ("jam_" + c).c_str()) : "");
    set(names[i++], s("dilayani_oleh_" + c));
    set(names[i++], s("nama" + x));
  }
  // Read without a condition, so the first row supplies the church's name; an empty table clears
  // the label.
  kit::SetSQL(q, {"select * from gereja"});
  q.Open();
  set("QRLabel120", q.RecordCount() ? q.FieldByName("nama_gereja")->AsString() : "");
  // Runs only after the church's name has been copied out, because the new statement replaces that
  // result. With no active minister in this office the label is emptied, so no name from an
  // earlier print stays.
  kit::SetSQL(q, {"select nama_pdt from pendeta", "where jabatan=:ja and sts_aktif=:sa"});
  q.ParamByName("ja")->AsString("KMJ");
  q.ParamByName("sa")->AsString("Aktif");
  q.Open();
  set("QRLabel121", q.RecordCount() ? q.FieldByName("nama_pdt")->AsString() : "");
}

}  // namespace registry
