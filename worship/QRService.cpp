/*
 * Builds the printed form of a Sunday or church-feast service; the two classes at the end differ
 * only in name, title and the feast flag, which picks the dataset and the line under the title.
 * The constructor creates the value labels empty, and the code that fills the form reaches them by
 * component name through Value. Only the detail rows, the council members on duty, are read from
 * the dataset during printing.
 */
#include "worship/QRService.h"

#include "app/UDM.h"
#include "kit/rules/Statement.h"

namespace worship {

using namespace report;

// Both pointers start null, and the constructors below do not set them.
TFQRRepIbadahMinggu* FQRRepIbadahMinggu = nullptr;
TFQRRepIbadahHariRayaGerejawi* FQRRepIbadahHariRayaGerejawi = nullptr;

TServiceReport::TServiceReport(rtl::TComponent* owner, const char* name, const char* title, bool feast)
    : kit::TChurchReport(owner, poPortrait, kit::THeaderPicture::ChurchLogo) {
  SetName(name);
  ReportTitle = title;
  // The rows come from QRepIG for a feast and QRepIM for a Sunday. Without the data module no
  // dataset is set here, a case the print handler below allows for.
  if (app::DM) SetDataSet(feast ? app::DM->QRepIG : app::DM->QRepIM);
  const int w = BandWidth();

  PageHeaderBand1->Height = 144;
  // A service form tells the date and time of printing from the service's own.
  CaptionPrintStamp("Tanggal Cetak", "Jam Cetak");
  QRLabel4 = AddLabel(PageHeaderBand1, "QRLabel4", 0, 98, w, title, gui::fsBold);
  QRLabel4->Alignment = gui::TAlignment::taCenter;
  QRLabel4->Font().SetSize(12);
  // QRLabel87 differs between the forms: centred and bold for a feast, whose mark is QRLabel89,
  // but the right-aligned mark itself on a Sunday. The Sunday branch creates no QRLabel89, so only
  // a feast form may be filled through it.
  if (feast) {
    // Centred between the form's mark at the right and as much room at the left, so that
    // a long service title keeps clear of the mark.
    QRLabel87 = AddLabel(PageHeaderBand1, "QRLabel87", 260, 120, w - 520, "", gui::fsBold);
    QRLabel87->Alignment = gui::TAlignment::taCenter;
    QRLabel89 = AddLabel(PageHeaderBand1, "QRLabel89", w - 260, 120, 260, "", gui::fsItalic);
    QRLabel89->Alignment = gui::TAlignment::taRightJustify;
  } else {
    QRLabel87 = AddLabel(PageHeaderBand1, "QRLabel87", w - 260, 120, 260, "", gui::fsItalic);
    QRLabel87->Alignment = gui::TAlignment::taRightJustify;
  }

  // The service and its offerings, in two columns of captions and values.
  TitleBand1 = AddBand(rbTitle, "TitleBand1", 210);
  // The left values end at 110 + w / 2 - 120 = w / 2 - 10 and the right captions start at w / 2 +
  // 10, a gap of 20. With w = 700 the values span 110 to 340 and the second column starts at 360.
  const int cap1 = 0, val1 = 110, cap2 = w / 2 + 10, val2 = w / 2 + 130, vw = w / 2 - 120;
  // Each pair is a caption and the name of its value label. The names are the keys for Value, so
  // renaming one breaks the code that looks it up.
  const std::pair<const char*, const char*> left[] = {
      {"Kode", "QRLabel24"}, {"Tanggal", "QRLabel25"}, {"Jam", "QRLabel26"},      {"Tempat", "QRLabel27"},
      {"Ayat", "QRLabel28"}, {"PF", "QRLabel29"},      {"Nama PF", "QRLabel30"}, {"Jumlah Jemaat", "QRLabel32"},
      // Last: a long church name takes the lines below it.
      {"Gereja", "QRLabel31"}};
  // The counter runs on through all three lists and keeps the caption names unique: 101 to 109
  // here, 110 to 114 for the offerings, 115 to 120 for the helpers.
  int y = 4, n = 100;
  for (const auto& [caption, value] : left) {
    AddLabel(TitleBand1, ("QRLabelCap" + std::to_string(++n)).c_str(), cap1, y, 100, caption);
    AddLabel(TitleBand1, value, val1, y, vw, "", gui::fsBold);
    y += 22;
  }
  AddLabel(TitleBand1, "QRLabelPersembahan", cap2, 4, 200, "[Persembahan]", gui::fsBold);
  const std::pair<const char*, const char*> right[] = {{"Rutin", "QRLabel33"},        {"Pembangunan", "QRLabel34"},
                                                       {"Persepuluhan", "QRLabel35"}, {"Syukur", "QRLabel36"},
                                                       {"SBU", "QRLabel37"}};
  // Starts one line lower than the left column, under the heading; five offerings bring y to 136,
  // so the total stands at 144.
  y = 26;
  for (const auto& [caption, value] : right) {
    AddLabel(TitleBand1, ("QRLabelCap" + std::to_string(++n)).c_str(), cap2, y, 110, caption);
    AddLabel(TitleBand1, value, val2, y, 120, "", gui::fsBold)->Alignment = gui::TAlignment::taRightJustify;
    y += 22;
  }
  AddLabel(TitleBand1, "QRLabelTotal", cap2, y + 8, 120, "Total Persembahan :", gui::fsBold);
  AddLabel(TitleBand1, "QRLabel65", val2, y + 8, 120, "", gui::fsBold)->Alignment = gui::TAlignment::taRightJustify;

  // The helpers and the evaluation.
  ChildBand1 = new TQRChildBand(this);
  ChildBand1->SetName("ChildBand1");
  ChildBand1->Height = 150;
  // Ties the band to the title band, so that it prints directly after it.
  ChildBand1->SetParentBand(TitleBand1);
  const std::pair<const char*, const char*> helpers[] = {{"Pianis", "QRLabel80"},     {"Prokantor", "QRLabel81"},
                                                         {"Kantoria", "QRLabel82"},   {"Multimedia", "QRLabel83"},
                                                         {"Soundman 1", "QRLabel84"}, {"Soundman 2", "QRLabel85"}};
  // Positions count from the top of the child band, so y starts over.
  y = 4;
  for (const auto& [caption, value] : helpers) {
    AddLabel(ChildBand1, ("QRLabelCap" + std::to_string(++n)).c_str(), cap1, y, 100, caption);
    AddLabel(ChildBand1, value, val1, y, vw, "", gui::fsBold);
    y += 22;
  }
  AddLabel(ChildBand1, "QRLabelEvaluasi", cap2, 4, 200, "Evaluasi Ibadah :", gui::fsBold);
  QRRichText1 = new TQRRichText(this);
  QRRichText1->SetName("QRRichText1");
  QRRichText1->SetParent(ChildBand1);
  QRRichText1->SetBounds(cap2, 24, w - cap2, 120);

  ColumnHeaderBand1 = AddBand(rbColumnHeader, "ColumnHeaderBand1", 44);
  AddLabel(ColumnHeaderBand1, "QRLabelMajelis", 0, 2, 300, "Majelis yang Bertugas :", gui::fsBold);
  AddLabel(ColumnHeaderBand1, "QRLabelNIMP", 0, 24, 120, "NIMP", gui::fsBold);
  AddLabel(ColumnHeaderBand1, "QRLabelPetugas", 130, 24, 70, "Petugas", gui::fsBold);
  AddLabel(ColumnHeaderBand1, "QRLabelNamaMajelis", 210, 24, 300, "Nama Majelis", gui::fsBold);

  DetailBand1 = AddBand(rbDetail, "DetailBand1", 20);
  AddField(DetailBand1, "QRDBText1", 0, 2, 120, "nimp");
  AddField(DetailBand1, "QRDBText2", 130, 2, 70, "petugas");
  // The council member as one text, title and name ("Pnt. MARKUS TAMBA"), the way the
  // other forms print a council member: in columns of their own the short title stood
  // apart from its dot and the name.
  AddField(DetailBand1, "QRDBText4", 210, 2, w - 210, "nama_gabung")->OnPrint = [this](TQRCustomLabel*,
                                                                                      std::string& name) {
    // Runs for each printed row and reads the office from the dataset's current record, which
    // therefore needs a pnt_dkn field. With no dataset, no rows or an empty office, the name goes
    // on without a prefix, so it never starts with a stray dot.
    const std::string office = DataSet() && !DataSet()->IsEmpty() ? DataSet()->FieldByName("pnt_dkn")->AsString() : "";
    name = kit::rules::SingleBlanks(office.empty() ? name : office + ". " + name);
  };

  SummaryBand1 = AddBand(rbSummary, "SummaryBand1", 110);
  AddLabel(SummaryBand1, "QRLabelPengesahan", 0, 6, 200, "Pengesahan", gui::fsBold);
  // Three equal signing columns; integer division drops the remainder, so w = 700 gives 233 each,
  // starting at 0, 233 and 466.
  const int third = w / 3;
  AddLabel(SummaryBand1, "QRLabelP5", 0, 28, third, "Validasi P5,");
  AddLabel(SummaryBand1, "QRLabel59", 0, 80, third, "", gui::fsBold);
  AddLabel(SummaryBand1, "QRLabelP1", third, 28, third, "Validasi P1,");
  AddLabel(SummaryBand1, "QRLabel60", third, 80, third, "", gui::fsBold);
  AddLabel(SummaryBand1, "QRLabelPF", 2 * third, 28, third, "Pelayan Firman");
  AddLabel(SummaryBand1, "QRLabel67", 2 * third, 46, third, "");
  AddLabel(SummaryBand1, "QRLabel62", 2 * third, 80, third, "", gui::fsBold);
  AddLabel(SummaryBand1, "QRLabel63", 2 * third, 98, third, "");

  PageFooterBand1 = AddBand(rbPageFooter, "PageFooterBand1", 20);
  AddLabel(PageFooterBand1, "QRLabelFooter", 0, 2, w, "KORVAN - Administrasi Jemaat", gui::fsItalic);
}

// Returns a reference, which a caller cannot test for null, so pass only names created in the
// constructor.
TQRLabel& TServiceReport::Value(const char* name) { return Label(name); }

// The false flag selects the Sunday dataset and the single mark under the title.
TFQRRepIbadahMinggu::TFQRRepIbadahMinggu(rtl::TComponent* owner)
    : TServiceReport(owner, "FQRRepIbadahMinggu", "IBADAH HARI MINGGU", false) {}

// The true flag selects the feast dataset and adds the centred line beside the mark.
TFQRRepIbadahHariRayaGerejawi::TFQRRepIbadahHariRayaGerejawi(rtl::TComponent* owner)
    : TServiceReport(owner, "FQRRepIbadahHariRayaGerejawi", "IBADAH HARI RAYA GEREJAWI", true) {}

}  // namespace worship
