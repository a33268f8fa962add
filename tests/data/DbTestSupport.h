// The development server every database test talks to, and small helpers around it.
#pragma once
#include <cstdlib>
#include <memory>
#include <string>

#include "data/ZConnection.h"
#include "data/ZQuery.h"

namespace dbtest {

// The database the tests use: korvan on port 3306, unless the environment names another
// database (KORVAN_TEST_DB) or server port (KORVAN_TEST_DB_PORT), so that runs side by
// side, which empty and fill the same tables, each keep to their own.
inline std::string TestDatabase() {
  const char* name = std::getenv("KORVAN_TEST_DB");
  return name && *name ? name : "korvan";
}
inline int TestPort() {
  const char* port = std::getenv("KORVAN_TEST_DB_PORT");
  return port && *port ? std::atoi(port) : 3306;
}

// `port` other than the usual one is a server that is not there (a test of a failure).
inline void Configure(data::TZConnection& c, int port = 3306) {
  c.Protocol = "mysql-5";
  c.HostName = "127.0.0.1";
  c.Port = port == 3306 ? TestPort() : port;
  c.User = "korvan";
  c.Password = "417vardon417";
  c.Database = TestDatabase();
}

inline std::unique_ptr<data::TZConnection> NewConnection(int port = 3306) {
  auto c = std::make_unique<data::TZConnection>(nullptr);
  Configure(*c, port);
  return c;
}

// Runs one statement (possibly with parameters bound by the caller first) the program's way.
inline void Sql(data::TZQuery& q, std::initializer_list<const char*> lines) {
  q.SQL.Clear();
  for (const char* l : lines) q.SQL.Add(l);
}

}  // namespace dbtest
