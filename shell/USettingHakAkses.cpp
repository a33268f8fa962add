/*
 * Gives and takes away menu rights, each stored in hak_akses as a pair of category id and menu
 * name. Activation fills the category list through Q1 and the grid through Q3; saving works on Q2,
 * deleting on Q1. Both handlers end in FormActivate, so the grid is read again from the database
 * after a change. The queries are shared through DM, which must exist by the time the window is
 * activated.
 */
#include "shell/USettingHakAkses.h"

#include "kit/FormKit.h"
#include "kit/Records.h"
#include "app/UDM.h"
#include "shell/UserWindowAccess.h"

namespace shell {

using namespace gui;
using app::DM;

TFSettingHakAkses* FSettingHakAkses = nullptr;

namespace {

// These texts are data as well as captions: Button1Click stores the chosen one unchanged in
// hak_akses.menu. Rewording an entry here does not change the rows already saved under the old
// wording.
const char* const kRights[] = {"Master",  "Warga Jemaat", "Majelis", "Attestasi Pindah", "Peminjaman Barang", "Pembayaran MPAG",
                               "Ibadah",  "Pendaftaran",  "E-Vote",  "Report",           "Tools"};

}  // namespace

TFSettingHakAkses::TFSettingHakAkses(rtl::TComponent* owner) : TForm(owner) {
  kit::SetupForm(*this, {.name = "FSettingHakAkses",
                         .caption = "Tools >> Pengguna >> Setting Hak Akses",
                         .width = 560,
                         .height = 420,
                         .border = TFormBorderStyle::bsSizeable,
                         .icons = biSystemMenu | biMinimize | biMaximize});

  auto label = [this](const char* name, const char* caption, int x, int y) {
    return kit::MakeLabel(this, this, name, x, y, caption);
  };
  auto combo = [this](const char* name, int x, int y) {
    auto* c = kit::Make<TComboBox>(this, this, name, x, y, 240, 24);
    // A list that cannot be typed into, so the text Button1Click reads comes from an item added
    // here or in FormActivate.
    c->SetStyle(TComboBoxStyle::csDropDownList);
    return c;
  };
  auto button = [this](const char* name, const char* caption, int x, int y) {
    return kit::MakeButton(this, this, name, x, y, 90, caption);
  };

  Label1 = label("Label1", "Kategori", 16, 20);
  ComboBox1 = combo("ComboBox1", 100, 16);
  ComboBox1->DropDownCount = 12;
  Label2 = label("Label2", "Menu", 16, 52);
  ComboBox2 = combo("ComboBox2", 100, 48);
  for (const char* r : kRights) ComboBox2->Items().Add(r);
  ComboBox2->DropDownCount = 11;

  Button1 = button("Button1", "Simpan", 16, 88);
  Button2 = button("Button2", "Hapus", 114, 88);
  Button3 = button("Button3", "Reset", 212, 88);
  Button4 = button("Button4", "Close", 310, 88);

  DBGrid1 = new TDBGrid(this);
  DBGrid1->SetName("DBGrid1");
  DBGrid1->SetParent(this);
  DBGrid1->SetBounds(16, 132, 528, 272);
  DBGrid1->Options |= dgRowSelect;
  DBGrid1->Columns().Add("id_kategori", "ID.Kategori", 90);
  DBGrid1->Columns().Add("nm_kategori", "Kategori", 180);
  DBGrid1->Columns().Add("menu", "Menu", 220);
  // The window may be built before DM exists; FormActivate then connects the grid.
  if (DM) DBGrid1->SetDataSource(DM->DS_Q3);

  Button1->OnClick = kit::TellingLostConnection(*this, Button1->Caption(), [this](TObject* s) { Button1Click(s); });
  Button2->OnClick = kit::TellingLostConnection(*this, Button2->Caption(), [this](TObject* s) { Button2Click(s); });
  Button3->OnClick = [this](TObject* s) { Button3Click(s); };
  Button4->OnClick = [this](TObject* s) { Button4Click(s); };
  OnActivate = [this](TObject* s) { FormActivate(s); };
}

// Also serves as the refresh after saving, deleting and Reset. It puts both lists back on their
// first entry, so an earlier choice is lost.
void TFSettingHakAkses::FormActivate(TObject*) {
  if (!DBGrid1->DataSource()) DBGrid1->SetDataSource(DM->DS_Q3);
  auto* q = DM->Q1;
  kit::SetSQL(*q, {"select * from kategori_user", "order by id_kategori"});
  q->Open();
  // Each entry starts with its id: id "10" with name "Admin" becomes "10 Admin", and Button1Click
  // cuts the id off again. If the table has no rows, the list keeps the entries it had.
  if (q->RecordCount() > 0) {
    ComboBox1->Clear();
    for (q->First(); !q->Eof(); q->Next())
      ComboBox1->Items().Add(q->FieldByName("id_kategori")->AsString() + " " + q->FieldByName("nm_kategori")->AsString());
  }
  ComboBox1->SetItemIndex(0);
  ComboBox2->SetItemIndex(0);
  auto* g = DM->Q3;
  // The join supplies the category name for the grid; a right whose category is not in
  // kategori_user is not listed.
  kit::SetSQL(*g, {"select h.*,k.nm_kategori from hak_akses h,kategori_user k", "where h.id_kategori=k.id_kategori",
                   "order by h.id_kategori"});
  g->Open();
}

void TFSettingHakAkses::Button1Click(TObject*) {
  // Takes the id from the front of the entry, "10" from "10 Admin". This relies on ids of exactly
  // two characters.
  std::string category = ComboBox1->Text().substr(0, 2);
  std::string right = ComboBox2->Text();
  auto* q = DM->Q2;
  // Looks for the same pair first, so that a right already given is reported and not inserted
  // twice.
  kit::SetSQL(*q, {"select h.*,k.nm_kategori from hak_akses h,kategori_user k", "where h.id_kategori=k.id_kategori",
                   "and h.id_kategori=:ik and h.menu=:me", "order by h.id_kategori"});
  q->ParamByName("ik")->AsString(category);
  q->ParamByName("me")->AsString(right);
  q->Open();
  if (q->RecordCount() == 0) {
    kit::SetSQL(*q, {"insert into hak_akses(id_kategori,menu)values(:ik,:me)"});
    q->ParamByName("ik")->AsString(category);
    q->ParamByName("me")->AsString(right);
    q->ExecSQL();
    kit::Inform("Menu sesuai Kategori yang dipilih berhasil di-input");
  } else {
    kit::Refuse("Maaf...Menu sesuai Kategori tersebut sudah pernah di-input");
  }
  FormActivate(this);
}

void TFSettingHakAkses::Button2Click(TObject*) {
  auto* g = DM->Q3;
  // Both values are copied before anything else runs, so the check, the question and the delete
  // all concern the same row.
  std::string category = g->FieldByName("id_kategori")->AsString();
  std::string right = g->FieldByName("menu")->AsString();
  auto* q = DM->Q1;
  // The last right that lets an account open the user window stays: without it nobody
  // could ever make an account or give a right again.
  if (LocksOutOfUserWindow(*q, {.deletedRight = right, .deletedRightFrom = category})) {
    kit::Refuse("Maaf...Hak akses ini tidak bisa dihapus, karena tidak akan ada lagi user yang bisa membuka Administrasi User!");
    return;
  }
  // Asked only after the lockout check, so nobody confirms a deletion that would then be refused.
  if (!kit::Confirm("Apakah mau hapus record ini?")) return;
  // Both columns are needed to name one right: the id alone would remove every right of the
  // category.
  kit::SetSQL(*q, {"delete from hak_akses", "where id_kategori=:ik and menu=:me"});
  q->ParamByName("ik")->AsString(category);
  q->ParamByName("me")->AsString(right);
  q->ExecSQL();
  FormActivate(this);
}

void TFSettingHakAkses::Button3Click(TObject*) { FormActivate(this); }

void TFSettingHakAkses::Button4Click(TObject*) { Close(); }

}  // namespace shell
