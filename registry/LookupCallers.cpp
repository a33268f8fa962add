// Every caller of the five lookups, in the order the lookups test them. A row names the
// calling window and its controls by instance name; windows that are not part of the
// program are passed over. Keep a caller's rows here when its window is built: the
// window then only sets its button's Flat flag, writes the hint and opens the lookup.
#include "kit/rules/Statement.h"
#include "registry/LookupProtocol.h"

namespace registry::lookup {

namespace {

// Set as refuseEmpty, this text makes Pick show an error and leave the lookup open; the two
// constants below are values written into the caller's controls.
constexpr const char* kRefuseEmpty = "Maaf...Tidak ada data yang dicari";
constexpr const char* kInternal = "Internal";
constexpr const char* kProtestant = "Kristen Protestan";

// A flagged caller that takes a number and a name from the picked row.
TCaller NumberAndName(const char* window, const char* button, const char* numberControl, const char* nameControl,
                      const char* numberColumn, const char* nameColumn) {
  // The select and where lines stay empty, so a row made here searches with the table's own unless
  // the code after the call sets them. Without a button the flagged list is empty and the row
  // holds whenever its window is showing. countRows stays false, so Pick takes no special branch
  // for an empty result.
  TCaller c;
  c.window = window;
  if (button) c.flagged = {button};
  c.writes = {Text(numberControl, numberColumn), Text(nameControl, nameColumn)};
  return c;
}

// A member block of the sacrament and marriage windows: filled from the row, or reset
// to an external person when the search found nobody.
TCaller MemberBlock(const char* window, const char* button, const char* select, std::vector<TWrite> writes,
                    const char* numberControl, std::vector<const char*> emptied,
                    std::vector<const char*> pickers) {
  // countRows sends an empty or closed result to emptyWrites, which use only fixed texts and
  // today's date because there is no row to read then. A control that is in the writes but neither
  // the number control nor in one of the two lists keeps its old content when nobody was found.
  TCaller c;
  c.window = window;
  if (button) c.flagged = {button};
  c.select = select;
  c.countRows = true;
  c.writes = std::move(writes);
  c.emptyWrites.push_back(Literal(numberControl, kInternal));
  for (const char* e : emptied) c.emptyWrites.push_back(Literal(e, ""));
  for (const char* p : pickers) c.emptyWrites.push_back(Today(p));
  return c;
}

// Builds the rows in walk order. FindCaller stops at the first row that holds, and a row without
// button conditions holds as soon as its window shows, so moving such a row up can let it take a
// pick meant for a flagged row of another window showing at the same time.
TLookupTable MakeMemberTable() {
  // Each select must name every column its callers' writes read, because Apply fetches them by
  // name from the result. A new write may need its column added here first.
  const char* baptismChild =
      "select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,baptis from detail_kk";
  const char* baptismParent =
      "select nij,nama_dpn,nama_tengah,nama_blkg,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat from "
      "detail_kk";
  const char* catechumen =
      "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,no_hp,pekerjaan from detail_kk";
  const char* catechumenParent =
      "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,pekerjaan,alamat,no_hp from detail_kk";
  const char* marriage =
      "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir,alamat,tmpt_baptis,tgl_baptis,no_hp,pekerjaan,tmpt_sidi,"
      "tgl_sidi,suku_bangsa from detail_kk";
  const char* plain = "select nij,nama_gabung,sekpel from detail_kk";

  TLookupTable t;
  // The parameter name appears here and as the second argument of NameLike, and the two must
  // agree: Search binds the typed text to patternParam, while the condition is built with the name
  // given to NameLike.
  t.patternParam = "ng";
  t.where = {"where " + kit::rules::NameLike("nama_gabung", "ng")};

  TCaller council;
  // No button is named, so this row wins whenever FMajelis is showing, before a row below is
  // tested.
  council.window = "FMajelis";
  council.select = "select nij,nama_gabung,tgl_lahir,sex,pelkat,sekpel,foto from detail_kk";
  council.countRows = true;
  // Pick tests the refusal before emptyWrites, so this row needs none, and the user can type
  // another name in the lookup that stays open.
  council.refuseEmpty = kRefuseEmpty;
  council.resetFirst = true;  // choosing a member always starts a new council record
  council.writes = {Text("Edit2", "nij"),   Text("Edit3", "nama_gabung"), DateText("Edit4", "tgl_lahir"),
                    Text("Edit5", "sex"),   Text("Edit6", "pelkat"),      Text("Edit7", "sekpel"),
                    Photo("Image1", "foto")};
  t.callers.push_back(council);

  // Baptism: the child must be unbaptised.
  TCaller child = MemberBlock("FDaftarBaptis", "SpeedButton1", baptismChild,
                              {Text("Edit1", "nij"), Text("Edit2", "nama_gabung"), Text("Edit3", "tmpt_lahir"),
                               Date("DateTimePicker4", "tgl_lahir"), Text("Edit13", "sekpel")},
                              "Edit1", {"Edit2", "Edit3", "Edit5", "Edit13"}, {"DateTimePicker4"});
  // Search adds this line after the where lines, so it has to begin with "and". The name after the
  // colon must match an entry in params, here ba, which is bound to BELUM.
  child.extra = "and baptis=:ba";
  child.params = {{"ba", "BELUM", ""}};
  t.callers.push_back(child);
  // This row and the next add no condition, so any member whose name matches can be picked. They
  // share a select but fill separate groups of controls, and the flagged button alone decides
  // which group.
  t.callers.push_back(MemberBlock("FDaftarBaptis", "SpeedButton2", baptismParent,
                                  {Text("Edit10", "nij"), Text("Edit11", "nama_gabung"), Text("Edit12", "tmpt_lahir"),
                                   Date("DateTimePicker5", "tgl_lahir"), Text("Edit14", "pekerjaan"),
                                   Text("Edit15", "alamat")},
                                  "Edit10", {"Edit11", "Edit12", "Edit14", "Edit15"}, {"DateTimePicker5"}));
  t.callers.push_back(MemberBlock("FDaftarBaptis", "SpeedButton3", baptismParent,
                                  {Text("Edit16", "nij"), Text("Edit17", "nama_gabung"), Text("Edit18", "tmpt_lahir"),
                                   Date("DateTimePicker6", "tgl_lahir"), Text("Edit20", "pekerjaan")},
                                  "Edit16", {"Edit17", "Edit18", "Edit20", "Edit21"}, {"DateTimePicker6"}));

  // Catechism: the candidate must be baptised and not yet confirmed.
  TCaller candidate = MemberBlock(
      "FKatekisasi", "SpeedButton1", catechumen,
      {Text("Edit1", "nij"), Text("Edit2", "nama_gabung"), Text("Edit3", "tmpt_lahir"),
       Date("DateTimePicker4", "tgl_lahir"), Text("Edit5", "tmpt_baptis"), Date("DateTimePicker7", "tgl_baptis"),
       Text("Edit13", "sekpel"), Text("Edit19", "no_hp"), Text("Edit22", "alamat"), Literal("Edit7", kInternal),
       Literal("Edit8", kProtestant), Text("Edit9", "pekerjaan")},
      "Edit1", {"Edit2", "Edit3", "Edit5", "Edit13", "Edit19", "Edit22", "Edit7", "Edit8", "Edit9"},
      {"DateTimePicker4", "DateTimePicker7"});
  // A caller has a single extra line, so both conditions share it. With si bound to BELUM and ba
  // to SUDAH, a member whose sidi is SUDAH is left out even when the name matches.
  candidate.extra = "and sidi=:si and baptis=:ba";
  candidate.params = {{"si", "BELUM", ""}, {"ba", "SUDAH", ""}};
  t.callers.push_back(candidate);
  // A Literal among the writes reads no column: Edit25 gets the same fixed text for whichever
  // member is picked, and is blanked with the other edits when nobody was found.
  t.callers.push_back(MemberBlock(
      "FKatekisasi", "SpeedButton2", catechumenParent,
      {Text("Edit10", "nij"), Text("Edit11", "nama_gabung"), Text("Edit12", "tmpt_lahir"),
       Date("DateTimePicker5", "tgl_lahir"), Text("Edit14", "pekerjaan"), Text("Edit15", "alamat"),
       Text("Edit4", "no_hp"), Text("Edit23", "sekpel"), Literal("Edit25", kProtestant)},
      "Edit10", {"Edit11", "Edit12", "Edit14", "Edit15", "Edit4", "Edit23", "Edit25"}, {"DateTimePicker5"}));
  t.callers.push_back(MemberBlock(
      "FKatekisasi", "SpeedButton3", catechumenParent,
      {Text("Edit16", "nij"), Text("Edit17", "nama_gabung"), Text("Edit18", "tmpt_lahir"),
       Date("DateTimePicker6", "tgl_lahir"), Text("Edit20", "pekerjaan"), Text("Edit21", "alamat"),
       Text("Edit26", "no_hp"), Text("Edit27", "sekpel"), Literal("Edit28", kProtestant)},
      "Edit16", {"Edit17", "Edit18", "Edit20", "Edit21", "Edit26", "Edit27", "Edit28"}, {"DateTimePicker6"}));

  // Marriage: bride and groom must be baptised and confirmed.
  auto spouse = [&](const char* button, int e, int p) {
    // Both blocks have the same layout, so control names are counted from a first edit e and a
    // first picker p. With e=2 and p=1, E(8) is Edit10 and P(2) is DateTimePicker3; with e=13 and
    // p=4 they are Edit21 and DateTimePicker6. The window's eleven edits and three pickers per
    // block must therefore stay consecutive.
    auto E = [e](int i) { return "Edit" + std::to_string(e + i); };
    auto P = [p](int i) { return "DateTimePicker" + std::to_string(p + i); };
    // The list does not run in index order: no_hp goes to E(6) and sekpel, named after it, to
    // E(5). Go by the index, not by the position, when checking this against the window.
    std::vector<TWrite> w = {Text(E(0), "nij"),       Text(E(1), "nama_gabung"), Text(E(2), "tmpt_lahir"),
                             Date(P(0), "tgl_lahir"), Text(E(3), "pekerjaan"),   Text(E(4), "alamat"),
                             Text(E(6), "no_hp"),     Text(E(5), "sekpel"),      Literal(E(7), kInternal),
                             Text(E(8), "tmpt_baptis"), Date(P(1), "tgl_baptis"), Text(E(9), "tmpt_sidi"),
                             Date(P(2), "tgl_sidi"),  Text(E(10), "suku_bangsa")};
    TCaller c;
    c.window = "FDaftarKawin";
    if (button) c.flagged = {button};
    c.select = marriage;
    c.extra = "and baptis=:ba and sidi=:si";
    c.params = {{"ba", "SUDAH", ""}, {"si", "SUDAH", ""}};
    c.countRows = true;
    c.writes = std::move(w);
    c.emptyWrites.push_back(Literal(E(0), kInternal));
    // E(7) is blanked here too, so when nobody was found "Internal" stands in E(0) only, while a
    // pick puts it in E(7) and the member's number in E(0).
    for (int i = 1; i <= 10; ++i) c.emptyWrites.push_back(Literal(E(i), ""));
    for (int i = 0; i < 3; ++i) c.emptyWrites.push_back(Today(P(i)));
    return c;
  };
  // The first block takes Edit2 to Edit12 with pickers 1 to 3, the second Edit13 to Edit23 with
  // pickers 4 to 6. They adjoin without overlapping, so a pick for one spouse leaves the other's
  // fields alone.
  t.callers.push_back(spouse("SpeedButton1", 2, 1));
  t.callers.push_back(spouse("SpeedButton2", 13, 4));
  auto parent = [&](const char* button, int e, int p) {
    auto E = [e](int i) { return "Edit" + std::to_string(e + i); };
    std::string picker = "DateTimePicker" + std::to_string(p);
    TCaller c;
    c.window = "FDaftarKawin";
    if (button) c.flagged = {button};
    // The marriage select is reused although four of its columns are enough here. No extra
    // condition is set, so a parent need be neither baptised nor confirmed.
    c.select = marriage;
    c.countRows = true;
    c.writes = {Text(E(0), "nij"), Text(E(1), "nama_gabung"), Text(E(2), "tmpt_lahir"), Date(picker, "tgl_lahir")};
    c.emptyWrites = {Literal(E(0), kInternal), Literal(E(1), ""), Literal(E(2), ""), Today(picker)};
    return c;
  };
  // Each parent takes three consecutive edits and one picker: e=24 gives Edit24 to Edit26 with
  // DateTimePicker7, and e=32 gives Edit32 to Edit34 with DateTimePicker10. The button numbers do
  // not follow the edits, since SpeedButton9 belongs to Edit27 to Edit29.
  t.callers.push_back(parent("SpeedButton3", 24, 7));
  t.callers.push_back(parent("SpeedButton4", 32, 10));
  t.callers.push_back(parent("SpeedButton9", 27, 8));
  t.callers.push_back(parent("SpeedButton10", 35, 11));

  // Sector service: only members of the sector chosen in the window.
  for (auto [button, num, name] : {std::tuple{"SpeedButton1", "Edit2", "Edit3"}, {"SpeedButton4", "Edit12", "Edit13"}}) {
    TCaller c = NumberAndName("FIbadahSektor", button, num, name, "nij", "nama_gabung");
    c.select = plain;
    // A caller's where list replaces the table's whole list, so the name condition is repeated
    // here. Without it the statement would lack the ng parameter that Search binds each time.
    c.where = {"where " + kit::rules::NameLike("nama_gabung", "ng") + " and sekpel=:se"};
    // The value is read from ComboBox1 at each search, so a sector changed in the window counts
    // from the next search on and does not alter the rows already listed.
    c.params = {{"se", "", "ComboBox1"}};
    t.callers.push_back(c);
  }
  for (auto [button, num, name] : {std::tuple{"SpeedButton4", "Edit2", "Edit3"}, {"SpeedButton1", "Edit4", "Edit5"},
                                   {"SpeedButton2", "Edit7", "Edit8"}, {"SpeedButton3", "Edit9", "Edit13"},
                                   {"SpeedButton5", "Edit10", "Edit14"}}) {
    // The five rows differ only in the flagged button and the controls. Were SpeedButton4 and
    // SpeedButton1 both flagged, the row built first would win and the pick would go to Edit2 and
    // Edit3.
    TCaller c = NumberAndName("FIbadahPelkat", button, num, name, "nij", "nama_gabung");
    c.select = plain;
    t.callers.push_back(c);
  }

  TCaller mover = NumberAndName("FAttestasi", "SpeedButton1", "Edit3", "Edit4", "nij", "nama_gabung");
  mover.select = "select nij,nama_gabung,sekpel,alamat from detail_kk";
  mover.writes.push_back(Text("Edit5", "alamat"));
  // sekpel is read as an integer here, not as text as in the sacrament windows, so Edit11 receives
  // the number in plain decimal form.
  mover.writes.push_back(Integer("Edit11", "sekpel"));
  t.callers.push_back(mover);
  TCaller follower = NumberAndName("FAttestasi", "SpeedButton2", "Edit8", "Edit9", "nij", "nama_gabung");
  follower.select = "select nij,nama_gabung,sekpel,tmpt_lahir,tgl_lahir from detail_kk";
  follower.writes.push_back(Text("Edit10", "tmpt_lahir"));
  follower.writes.push_back(Date("DateTimePicker2", "tgl_lahir"));
  t.callers.push_back(follower);

  TCaller borrower = NumberAndName("FPeminjamanBarang", "SpeedButton1", "Edit3", "Edit4", "nij", "nama_gabung");
  borrower.select = plain;
  borrower.writes.push_back(Integer("Edit5", "sekpel"));
  t.callers.push_back(borrower);

  for (auto [button, num, name] : {std::tuple{"SpeedButton1", "Edit2", "Edit3"}, {"SpeedButton4", "Edit12", "Edit13"}}) {
    TCaller c = NumberAndName("FIbadahSyukur", button, num, name, "nij", "nama_gabung");
    c.select = plain;
    t.callers.push_back(c);
  }

  // The dues window and the family search are known by being shown; they flag their
  // button all the same, and the closing clears it.
  TCaller payer = NumberAndName("FMPAG", nullptr, "Edit3", "Edit4", "nij", "nama_gabung");
  // In flagged, this button would become a condition of the row; in alsoClears it is only reset by
  // ClearFlags and Holds does not look at it.
  payer.alsoClears = {"SpeedButton1"};
  payer.select = plain;
  t.callers.push_back(payer);

  TCaller family;
  family.window = "FCariWargaJemaat";
  family.alsoClears = {"SpeedButton1"};
  family.select = "select nik,nij,nama_gabung,sekpel,sts_kel from detail_kk";
  // The row has no writes: the selected columns serve the follow-up, which receives the query with
  // the picked row current. When no follow-up of this name is installed, the pick only closes the
  // lookup.
  family.hook = kFamilyOfMember;
  t.callers.push_back(family);
  return t;
}

TLookupTable MakeCouncilTable() {
  TLookupTable t;
  t.patternParam = "ng";
  // The aliases m and d are part of the contract: the where lines below use them, and they also
  // apply to callers that bring their own select, which must therefore keep the same from list.
  t.select = "select m.nimp,d.nama_gabung,m.pnt_dkn from majelis m,detail_kk d";
  // The join comes first because the second line continues it with "and". Without the join each
  // council record would be paired with every member.
  t.where = {"where m.nij=d.nij", "and " + kit::rules::NameLike("d.nama_gabung", "ng") + " and m.sts_aktif=:sa"};
  // Bound in every search of this table, whichever caller is found, so only council records whose
  // sts_aktif is Aktif are listed.
  t.params = {{"sa", "Aktif", ""}};

  TCaller executive;
  executive.window = "FPhmj";
  // Adds the photo, period and status columns that the writes below read and the table's usual
  // select does not have.
  executive.select = "select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif from majelis m,detail_kk d";
  executive.countRows = true;
  executive.refuseEmpty = kRefuseEmpty;
  executive.resetFirst = true;
  executive.writes = {Text("Edit1", "nimp"),   Text("Edit2", "nama_gabung"), Text("Edit3", "pnt_dkn"),
                      Text("Edit4", "periode"), Text("Edit5", "sts_aktif"),   Photo("Image1", "foto")};
  t.callers.push_back(executive);

  TCaller group;
  group.window = "FGroupMajelis";
  group.select =
      "select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif,d.sekpel,d.sex,d.tgl_lahir,d.foto from "
      "majelis m,detail_kk d";
  // "foto" names the first photo column of the result: the council record's.
  group.writes = {Text("Edit1", "nimp"), Text("Edit7", "pnt_dkn"), Text("Edit2", "nama_gabung"),
                  Text("Edit3", "sekpel"), Age("Edit4", "tgl_lahir"), Text("Edit5", "sex"), Photo("Image1", "foto")};
  // Edit6 is the one edit between Edit1 and Edit7 that the pick does not fill, so the user can go
  // on there at once.
  group.focus = "Edit6";
  t.callers.push_back(group);

  // The validation buttons (P1, P5) of the Sunday window: the pick goes to the PIN
  // dialog, whose owner installs the hand-over; the lookup stays open under it.
  TCaller sundayPin;
  sundayPin.window = "FIbadahMinggu";
  // The rows for these two buttons stand further down, and excluding both flags keeps this one
  // from taking their picks. With neither flagged it holds by the window showing alone, even if
  // SpeedButton1 and SpeedButton2 are not flagged.
  sundayPin.notFlagged = {"SpeedButton4", "SpeedButton3"};
  sundayPin.alsoClears = {"SpeedButton1", "SpeedButton2"};
  sundayPin.hook = kPinHandOver;
  sundayPin.stayOpen = true;
  t.callers.push_back(sundayPin);

  t.callers.push_back(NumberAndName("FIbadahMinggu", "SpeedButton4", "Edit21", "Edit4", "nimp", "nama_gabung"));
  // A write is not limited to edits: Target returns any TControl, so Label27 gets the name through
  // the same SetText.
  t.callers.push_back(NumberAndName("FIbadahMinggu", "SpeedButton3", "Edit18", "Label27", "nimp", "nama_gabung"));
  t.callers.push_back(NumberAndName("FIbadahSektor", "SpeedButton5", "Edit6", "Edit7", "nimp", "nama_gabung"));
  TCaller sectorLiturgist{.window = "FIbadahSektor", .flagged = {"SpeedButton2"}};
  // One control takes both values: nimp 012 and nama_gabung ABC give "[012]ABC".
  sectorLiturgist.writes = {Pattern("Edit8", "[{nimp}]{nama_gabung}")};
  t.callers.push_back(sectorLiturgist);
  TCaller sectorPkt{.window = "FIbadahSektor", .flagged = {"SpeedButton3"}};
  sectorPkt.writes = {Pattern("Edit9", "[{nimp}]{nama_gabung}")};
  t.callers.push_back(sectorPkt);
  t.callers.push_back(NumberAndName("FIbadahPelkat", "SpeedButton2", "Edit7", "Edit8", "nimp", "nama_gabung"));
  t.callers.push_back(NumberAndName("FIbadahSyukur", "SpeedButton5", "Edit6", "Edit7", "nimp", "nama_gabung"));
  TCaller thanksLiturgist{.window = "FIbadahSyukur", .flagged = {"SpeedButton2"}};
  // Only the number is written here, unlike the sector window, where the same button's control
  // gets number and name together.
  thanksLiturgist.writes = {Text("Edit8", "nimp")};
  t.callers.push_back(thanksLiturgist);
  TCaller thanksPkt{.window = "FIbadahSyukur", .flagged = {"SpeedButton3"}};
  thanksPkt.writes = {Text("Edit9", "nimp")};
  t.callers.push_back(thanksPkt);
  t.callers.push_back(
      NumberAndName("FIbadahHariRayaGerejawi", "SpeedButton4", "Edit21", "Edit4", "nimp", "nama_gabung"));
  t.callers.push_back(
      NumberAndName("FIbadahHariRayaGerejawi", "SpeedButton3", "Edit18", "Label27", "nimp", "nama_gabung"));
  // The church-feast validation: the search knows it by the flagged P1 or P5 button,
  // the pick by neither the preacher's nor the duty member's button being flagged.
  for (const char* button : {"SpeedButton1", "SpeedButton2"})
    t.callers.push_back(TCaller{.window = "FIbadahHariRayaGerejawi", .flagged = {button}, .use = kSearch});
  TCaller feastPin;
  feastPin.window = "FIbadahHariRayaGerejawi";
  // The search skips this row and the pick skips the two search rows, both through use. ClearFlags
  // ignores use and resets the buttons those two rows name, so this row needs no alsoClears.
  feastPin.notFlagged = {"SpeedButton4", "SpeedButton3"};
  feastPin.use = kPick;
  feastPin.hook = kPinHandOver;
  feastPin.stayOpen = true;
  t.callers.push_back(feastPin);
  return t;
}

// The minister, vicar and practice-student lookups serve the same buttons; the minister
// lookup alone serves the sector window's host.
TLookupTable MakePersonTable(const char* number, const char* name, bool minister) {
  // Only the callers and closeWhenNoCaller are filled in here; the function that calls this must
  // add patternParam, select and where. The number and name arguments are column names, so that
  // select has to return both.
  TLookupTable t;
  TCaller sunday = NumberAndName("FIbadahMinggu", "SpeedButton4", "Edit21", "Edit4", number, name);
  // This value comes from a control of another window, not from the query. FMenu must exist at the
  // moment of the pick, or Target throws after the number and the name have already been written.
  if (minister) sunday.writes.push_back(FromControl("Edit5", "FMenu.Label11"));  // the preacher's church
  t.callers.push_back(sunday);
  if (minister) t.callers.push_back(NumberAndName("FIbadahSektor", "SpeedButton1", "Edit2", "Edit3", number, name));
  t.callers.push_back(NumberAndName("FIbadahSektor", "SpeedButton5", "Edit6", "Edit7", number, name));
  t.callers.push_back(NumberAndName("FIbadahPelkat", "SpeedButton2", "Edit7", "Edit8", number, name));
  TCaller borrower = NumberAndName("FPeminjamanBarang", "SpeedButton1", "Edit3", "Edit4", number, name);
  borrower.writes.push_back(Literal("Edit5", ""));  // not a member: no sector
  t.callers.push_back(borrower);
  t.callers.push_back(NumberAndName("FIbadahSyukur", "SpeedButton1", "Edit2", "Edit3", number, name));
  t.callers.push_back(NumberAndName("FIbadahSyukur", "SpeedButton5", "Edit6", "Edit7", number, name));
  t.callers.push_back(NumberAndName("FIbadahHariRayaGerejawi", "SpeedButton4", "Edit21", "Edit4", number, name));
  t.closeWhenNoCaller = true;
  return t;
}

}  // namespace

// The table is built at the first call and lives until the program ends. That matters because
// TLookupDialog keeps a reference to it and FindCaller returns pointers into its callers.
const TLookupTable& MemberTable() {
  static const TLookupTable t = MakeMemberTable();
  return t;
}

const TLookupTable& CouncilTable() {
  static const TLookupTable t = MakeCouncilTable();
  return t;
}

const TLookupTable& MinisterTable() {
  static const TLookupTable t = [] {
    // The lambda completes the shared rows with this lookup's own statement before the result
    // becomes the const table.
    TLookupTable m = MakePersonTable("nip", "nama_pdt", true);
    m.patternParam = "np";
    m.select = "select * from pendeta";
    m.where = {"where " + kit::rules::NameLike("nama_pdt", "np") + " and sts_aktif=:sa"};
    m.params = {{"sa", "Aktif", ""}};
    return m;
  }();
  return t;
}

const TLookupTable& VicarTable() {
  static const TLookupTable t = [] {
    TLookupTable v = MakePersonTable("niv", "nama_vik", false);
    v.patternParam = "nv";
    v.select = "select * from vikaris";
    // The parentheses around the two states are needed: "and" binds tighter than "or", so without
    // them every vicar with the state Peneguhan would be listed, whatever name was typed.
    v.where = {"where " + kit::rules::NameLike("nama_vik", "nv") + " and ((sts_aktif=:sa)or(sts_aktif=:sa1))"};
    v.params = {{"sa", "Aktif", ""}, {"sa1", "Peneguhan", ""}};
    return v;
  }();
  return t;
}

const TLookupTable& StudentTable() {
  static const TLookupTable t = [] {
    // Between picks the lookup stays open and FormClose has not yet cleared the flags, so a
    // further pick finds the same caller and overwrites the same controls.
    TLookupTable s = MakePersonTable("nim", "nama", false);
    s.patternParam = "na";
    // sts_aktif is selected but not tested, so students of any status are found and no params are
    // needed.
    s.select = "select nim,nama,sts_aktif from mhs_praktek";
    s.where = {"where " + kit::rules::NameLike("nama", "na")};
    // The user may pick several students one after the other; "Close" ends it.
    s.closeAfterPick = false;
    return s;
  }();
  return t;
}

}  // namespace registry::lookup
