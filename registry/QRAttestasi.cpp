/*
 * Lays out the transfer letter as a banded report over the data module's Q4. The constructor
 * places the labels and fields; the family lines come from the query's rows, while the status, the
 * number and the family head's values are blank labels behind public pointers. Whoever prints the
 * letter has to caption those labels first, or they stay empty or keep the text of the previous
 * letter.
 */
#include "registry/QRAttestasi.h"

#include "app/UDM.h"

namespace registry {

using namespace report;

// Stays null until someone assigns it; the constructor does not do so itself.
TFQRAttestasi* FQRAttestasi = nullptr;

TFQRAttestasi::TFQRAttestasi(rtl::TComponent* owner)
    : kit::TChurchReport(owner, poPortrait, kit::THeaderPicture::ChurchLogo) {
  SetName("FQRAttestasi");
  ReportTitle = "Form Attestasi Pindah";
  // Without a data module the report is still built, only with no query attached here.
  if (app::DM) SetDataSet(app::DM->Q4);
  const int w = BandWidth();

  PageHeaderBand1->Height = 150;
  QRLabel4 = AddLabel(PageHeaderBand1, "QRLabel4", 0, 98, w, "FORM ATTESTASI PINDAH", gui::fsBold);
  QRLabel4->Alignment = gui::TAlignment::taCenter;
  QRLabel4->Font().SetSize(12);
  QRLabel13 = AddLabel(PageHeaderBand1, "QRLabel13", 0, 126, w / 2, "", gui::fsBold);
  AddLabel(PageHeaderBand1, "QRLabel32", w / 2, 126, 100, "No.Attestasi :");
  QRLabel33 = AddLabel(PageHeaderBand1, "QRLabel33", w / 2 + 100, 126, w / 2 - 100, "", gui::fsBold);

  ColumnHeaderBand1 = AddBand(rbColumnHeader, "ColumnHeaderBand1", 172);
  const std::pair<const char*, const char*> head[] = {{"Nama Keluarga", "QRLabel20"},
                                                      {"Alamat Lama", "QRLabel21"},
                                                      {"Sektor Pelayanan", "QRLabel22"},
                                                      {"Pindah/Masuk ke Jemaat", "QRLabel23"},
                                                      {"Alamat Baru", "QRLabel24"}};
  // Runs parallel to `head`: the label named in entry i is stored through pointer i, so both lists
  // must keep the same order.
  TQRLabel** values[] = {&QRLabel20, &QRLabel21, &QRLabel22, &QRLabel23, &QRLabel24};
  int y = 6, n = 40;
  // The counter names the captions and colons QRLabel41 to QRLabel50, two for each row. The rows
  // sit at 6, 28, 50, 72 and, after the extra gap, 116; y ends at 138, which puts the "Anggota
  // Keluarga" line at 144 inside the band's 172.
  for (int i = 0; i < 5; ++i) {
    AddLabel(ColumnHeaderBand1, ("QRLabel" + std::to_string(++n)).c_str(), 0, y, 170, head[i].first);
    AddLabel(ColumnHeaderBand1, ("QRLabel" + std::to_string(++n)).c_str(), 172, y, 8, ":");
    *values[i] = AddLabel(ColumnHeaderBand1, head[i].second, 184, y, w - 184, "", gui::fsBold);
    y += 22;
    if (i == 3) y += 22;  // the other congregation may take three lines
  }
  AddLabel(ColumnHeaderBand1, "QRLabel25", 0, y + 6, 200, "Anggota Keluarga :", gui::fsBold);

  ChildBand1 = new TQRChildBand(this);
  ChildBand1->SetName("ChildBand1");
  ChildBand1->Height = 24;
  // Hanging the column titles on the header band makes them print directly below it.
  ChildBand1->SetParentBand(ColumnHeaderBand1);
  ChildBand1->Color = gui::clSilver;
  // "Hubungan Keluarga" in bold needs its 140 units, clear of "Tempat/Tgl Lahir".
  const int xNo = 0, xNama = 36, xHub = 278, xLahir = 424, xKet = 616;
  // The titles and the detail fields share these x positions, so a column is moved by changing its
  // constant once.
  AddLabel(ChildBand1, "QRLabel26", xNo, 4, 30, "No.", gui::fsBold);
  AddLabel(ChildBand1, "QRLabel27", xNama, 4, xHub - xNama - 6, "Nama", gui::fsBold);
  AddLabel(ChildBand1, "QRLabel28", xHub, 4, xLahir - xHub - 6, "Hubungan Keluarga", gui::fsBold);
  AddLabel(ChildBand1, "QRLabel29", xLahir, 4, 188, "Tempat/Tgl Lahir", gui::fsBold);
  AddLabel(ChildBand1, "QRLabel30", xKet, 4, w - xKet, "Keterangan", gui::fsBold);

  DetailBand1 = AddBand(rbDetail, "DetailBand1", 20);
  // A head without family lines comes as one row without a line: it prints no line.
  DetailBand1->BeforePrint = [this](TQRCustomBand*, bool& printBand) {
    // The row's first name field decides whether the line prints; without a dataset printBand
    // keeps the value it came with.
    if (data::TZQuery* d = DataSet()) printBand = !d->FieldByName("nama_1")->IsNull();
  };
  auto* number = new TQRSysData(this);
  number->SetName("QRSysData3");
  number->SetParent(DetailBand1);
  number->SetBounds(xNo, 2, 30, 17);
  number->Data = TQRSysDataType::qrsDetailNo;
  AddField(DetailBand1, "QRDBText1", xNama, 2, xHub - xNama - 6, "nama_1");
  AddField(DetailBand1, "QRDBText2", xHub, 2, xLahir - xHub - 6, "hubungan_keluarga");
  AddField(DetailBand1, "QRDBText3", xLahir, 2, 96, "tmpt_lahir");
  // Place and date share one title: the place takes 424 to 520 and the date 524 to 614, just short
  // of the remarks at 616.
  AddField(DetailBand1, "QRDBText4", xLahir + 100, 2, 90, "tgl_lahir")->Mask = "dd/mm/yyyy";
  AddField(DetailBand1, "QRDBText5", xKet, 2, w - xKet, "keterangan");

  PageFooterBand1 = AddBand(rbPageFooter, "PageFooterBand1", 20);
  auto* page = new TQRSysData(this);
  page->SetName("QRSysData4");
  page->SetParent(PageFooterBand1);
  page->SetBounds(w - 80, 2, 80, 17);
  page->Data = TQRSysDataType::qrsPageNumber;
  page->Text = "Hal. ";
}

}  // namespace registry
