// What a statement or an error tells about the connection's session. Win32-free.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace data {

// Whether an error of the driver or the server means that the connection is gone or
// cannot be made (the server stopped or is out of reach): by its ODBC state (class 08)
// or the client library's error number. The statement did not run, or ran in a session
// that ended with it.
bool IsConnectionLost(std::string_view sqlState, int nativeError);

// The table a statement writes to (insert, replace, update, delete, truncate), in lower
// case (without quotes or database), and whether the statement empties it whole
// (truncate, or a delete with nothing after its table). Nothing for any other statement.
struct TTableWrite {
  std::string table;
  bool whole = false;
};
std::optional<TTableWrite> TableWritten(std::string_view sql);

}  // namespace data
