/*
 * Builds the data module and decides how a lost connection is told. The constructor makes the
 * connection, queries and data sources, hooks the work-table preparation into each connect and
 * installs HandleError on the application. A loss passes from HandleError to TellConnectionLost,
 * where g_telling and g_told hold back repeats until the connect hook clears g_told. The
 * destructor unhooks the handler.
 */
#include "app/UDM.h"

#include "data/WorkTables.h"
#include "gui/Dialogs.h"
#include "gui/Forms.h"

namespace app {

TDM* DM = nullptr;

namespace {

// Whether the box of a lost connection is on screen, and whether the loss has been told
// since the connection was last made.
bool g_telling = false;
bool g_told = false;

void HandleError(rtl::TObject*, const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const data::EConnectionLost&) {
    // Handlers are tried in order, so this one must stay ahead of the std::exception one.
    TellConnectionLost(kNotDone, gui::Application->HandlingBackground());
  } catch (const std::exception& ex) {
    gui::Application->ShowException(ex.what());
  } catch (...) {
    gui::Application->ShowException("Unknown error");
  }
}

}  // namespace

void TellConnectionLost(const std::string& notDone, bool background) {
  if (g_telling || (background && g_told)) return;
  // Set before the box opens: a timer that fails while it is up is then turned away by the test
  // above.
  g_telling = g_told = true;
  struct Done {
    // Runs even when the box throws; a g_telling left true would silence every later loss, those
    // of the user's own commands included.
    ~Done() { g_telling = false; }
  } done;
  gui::ShowExceptionBox("Koneksi ke server database terputus. " + notDone +
                        "\nIsian di layar tetap ada: coba lagi setelah server database tersambung kembali.");
}

TConnectionSettings& ConnectionSettings() {
  static TConnectionSettings s;
  return s;
}

const std::vector<std::string>& WorkTables() {
  static const std::vector<std::string> tables = {
      "majelis_group_temp",
      "majelis_group_temp2",
      "attestasi_detail_temp",
      "ibadah_minggu_detail_temp",
      "ibadah_hariraya_gerejawi_detail_temp",
      "ibadah_pelkat_detail_temp",
      "mpag_detail_temp",
      "pinjam_barang_detail_temp",
  };
  return tables;
}

TZQuery* TDM::NewQuery(const char* name) {
  auto* q = new TZQuery(this);
  q->SetName(name);
  // ZConnection1 must already be set here, so the constructor creates the connection before its
  // first NewQuery.
  q->SetConnection(ZConnection1);
  return q;
}

TDataSource* TDM::NewSource(const char* name, TZQuery* query) {
  auto* s = new TDataSource(this);
  s->SetName(name);
  s->SetDataSet(query);
  return s;
}

TDM::TDM(rtl::TComponent* owner) : rtl::TComponent(owner) {
  SetName("DM");
  ZConnection1 = new TZConnection(this);
  ZConnection1->SetName("ZConnection1");
  // Without its own work tables a workstation would edit the shared lines of every
  // other one: such a connection is refused, with the reason.
  ZConnection1->AfterConnect = [this](rtl::TObject*) {
    g_told = false;  // a new loss is told again
    try {
      // MySQL drops temporary tables with their session, so they are made again on every connect,
      // not just the first.
      data::ShadowWorkTables(*ZConnection1, WorkTables());
    } catch (const data::EConnectionLost&) {
      // Rethrown unchanged, so that HandleError can still recognise it by type.
      throw;  // the server went away: not a fault of the work tables
    } catch (const rtl::Exception& e) {
      // A server reason "Access denied" reads "The work tables of this workstation cannot be
      // prepared: Access denied".
      throw data::EDatabaseError(kWorkTablesFailed + e.Message());
    }
    // Calling an empty std::function throws, which would refuse the connection; hence the test.
    if (OnConnected) OnConnected();
  };
  // Declaration order of the module; windows and layouts rely only on the names.
  Q1 = NewQuery("Q1");
  Q2 = NewQuery("Q2");
  Q3 = NewQuery("Q3");
  // The source takes the query's pointer by value, so each query is created before its source.
  DS_Q3 = NewSource("DS_Q3", Q3);
  Q4 = NewQuery("Q4");
  DS_Q4 = NewSource("DS_Q4", Q4);
  Q5 = NewQuery("Q5");
  DS_Q5 = NewSource("DS_Q5", Q5);
  Q6 = NewQuery("Q6");
  QTimer = NewQuery("QTimer");
  QTimer2 = NewQuery("QTimer2");
  Q7 = NewQuery("Q7");
  Q8 = NewQuery("Q8");
  DS_Q8 = NewSource("DS_Q8", Q8);
  QTemp = NewQuery("QTemp");
  DS_QTemp = NewSource("DS_QTemp", QTemp);
  QTimer3 = NewQuery("QTimer3");
  QTemp2 = NewQuery("QTemp2");
  DS_QTemp2 = NewSource("DS_QTemp2", QTemp2);
  QTemp3 = NewQuery("QTemp3");
  DS_QTemp3 = NewSource("DS_QTemp3", QTemp3);
  QTemp4 = NewQuery("QTemp4");
  DS_QTemp4 = NewSource("DS_QTemp4", QTemp4);
  QTimer5 = NewQuery("QTimer5");
  QTimer6 = NewQuery("QTimer6");
  QTimer7 = NewQuery("QTimer7");
  QTimer8 = NewQuery("QTimer8");
  QUser = NewQuery("QUser");
  DS_QUser = NewSource("DS_QUser", QUser);
  QRepIM = NewQuery("QRepIM");
  DS_QRepIM = NewSource("DS_QRepIM", QRepIM);
  QRepIG = NewQuery("QRepIG");
  DS_QRepIG = NewSource("DS_QRepIG", QRepIG);
  QReport = NewQuery("QReport");
  DS_QReport = NewSource("DS_QReport", QReport);
  QAkses = NewQuery("QAkses");
  QMPAGTemp = NewQuery("QMPAGTemp");
  DS_QMPAGTemp = NewSource("DS_QMPAGTemp", QMPAGTemp);
  QRepIS = NewQuery("QRepIS");
  DS_QRepIS = NewSource("DS_QRepIS", QRepIS);
  QRepIP = NewQuery("QRepIP");
  DS_QRepIP = NewSource("DS_QRepIP", QRepIP);
  QRandomMajelis = NewQuery("QRandomMajelis");
  DS_QRandomMajelis = NewSource("DS_QRandomMajelis", QRandomMajelis);
  QVote = NewQuery("QVote");
  DS_QVote = NewSource("DS_QVote", QVote);
  QCheck = NewQuery("QCheck");
  QDelete = NewQuery("QDelete");
  QRepIY = NewQuery("QRepIY");
  DS_QRepIY = NewSource("DS_QRepIY", QRepIY);
  Q9 = NewQuery("Q9");
  // A handler that is already installed is kept.
  if (gui::Application && !gui::Application->OnException) gui::Application->OnException = HandleError;
}

TDM::~TDM() {
  using Handler = void (*)(rtl::TObject*, const std::exception_ptr&);
  if (!gui::Application) return;
  // target gives null unless a plain function pointer of exactly this type is stored, so a handler
  // set by someone else stays in place.
  const Handler* mine = gui::Application->OnException.target<Handler>();
  if (mine && *mine == HandleError) gui::Application->OnException = nullptr;
}

}  // namespace app
