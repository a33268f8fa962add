// The one database connection: MariaDB (MySQL protocol) through the ODBC driver
// "MariaDB Unicode". Every statement commits on its own unless a TTransaction groups them.
// A statement that finds the connection gone (EConnectionLost) closes it, and the next
// statement connects again: the program goes on once the server is back.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DBError.h"
#include "data/Params.h"
#include "rtl/ChangeSignal.h"
#include "rtl/Classes.h"

namespace data {

class TZQuery;

class TZConnection : public rtl::TComponent {
  KORVAN_CLASS(TZConnection)
 public:
  explicit TZConnection(rtl::TComponent* owner);
  ~TZConnection() override;

  std::string Protocol;  // "mysql-5"; kept for the program's settings, not used to connect
  std::string HostName;
  int Port = 3306;
  std::string User;
  std::string Password;
  std::string Database;
  // Runs after every successful connect; when it raises, the connection is closed again
  // and Connect raises its error.
  rtl::TNotifyEvent AfterConnect;

  // Connecting while connected does nothing; a failed attempt raises EDatabaseError
  // (EConnectionLost when the server does not answer, after a short wait) and leaves the
  // connection closed. The work tables' lines come back after every connect but the first
  // (see KeepWorkTables).
  void Connect();
  // Closes every query of this connection first; the work tables' lines are let go.
  void Disconnect();
  bool Connected() const { return dbc_ != nullptr; }
  // Whether the connection is open, for a watcher on another thread: readable from any
  // thread, and for as long as the watcher holds it (false once the connection is gone).
  std::shared_ptr<const std::atomic<bool>> OpenFlag() const { return open_; }
  // Notified whenever the connection opens or closes, after OpenFlag tells the new state.
  std::shared_ptr<rtl::ChangeSignal> OpenChanged() const { return openChanged_; }
  void SetConnected(bool v) { v ? Connect() : Disconnect(); }

  // Runs a statement without parameters or results; returns the rows it affected.
  int64_t ExecuteDirect(const std::string& sql);

  // A group of statements that takes effect whole or not at all (see TTransaction). When
  // the connection is lost inside it, the server has undone the group: every further
  // statement fails with EConnectionLost until Rollback ends the group, so that nothing
  // of it is written on a new session in pieces.
  void StartTransaction();
  void Commit();
  // Never raises; sends nothing when the group's session is gone.
  void Rollback() noexcept;
  bool InTransaction() const { return inTransaction_; }

  // The tables of this session that hold the lines being edited (temporary tables, gone
  // with the session). What the program writes to them is kept, from the last time each
  // was emptied, and written again after a reconnect: a lost connection does not take the
  // lines with it.
  void KeepWorkTables(std::vector<std::string> tables);

  // The ODBC connection string built from the settings.
  std::string ConnectionString() const;
  // The ODBC connection handle (SQLHDBC) while connected, else nullptr.
  void* Handle() const { return dbc_; }

 protected:
  void Notification(rtl::TComponent* component, rtl::TOperation op) override;

 private:
  friend class TZQuery;
  // A statement found the connection gone: the handle is let go without closing the
  // queries (the rows they show stay), so that the next statement connects again.
  void ConnectionLost() noexcept;
  // A statement that ran; one that wrote to a work table is kept.
  void Wrote(const std::string& sql, const std::vector<std::unique_ptr<TParam>>& params);
  void RewriteWorkTables();
  struct TWorkWrite {
    std::string sql;
    std::vector<TParam> params;
  };
  // Runs fn; a lost connection found by it closes the connection before it is raised on.
  template <class Fn>
  auto Guarded(Fn&& fn) -> decltype(fn());

  void* dbc_ = nullptr;
  std::vector<std::string> workTables_;
  std::vector<std::pair<std::string, TWorkWrite>> workWrites_;     // table and statement
  std::vector<std::pair<std::string, TWorkWrite>> pendingWrites_;  // inside the transaction
  bool rewriting_ = false;
  bool inTransaction_ = false;
  bool transactionLost_ = false;
  // The driver hands text to char buffers as UTF-8 (checked at each connect).
  bool utf8Text_ = false;
  // The driver reads unbound columns among bound ones (checked at each connect).
  bool bindsColumns_ = false;
  std::vector<TZQuery*> queries_;
  std::shared_ptr<std::atomic<bool>> open_ = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<rtl::ChangeSignal> openChanged_ = std::make_shared<rtl::ChangeSignal>();
};

template <class Fn>
auto TZConnection::Guarded(Fn&& fn) -> decltype(fn()) {
  try {
    return fn();
  } catch (const EConnectionLost&) {
    ConnectionLost();
    throw;
  }
}

// Wraps an ODBC connection-string value in braces when it holds a character that would
// end or confuse the attribute ("a;b" -> "{a;b}", a "}" inside doubled).
std::string OdbcConnectValue(const std::string& value);

}  // namespace data
