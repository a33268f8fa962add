/*
 * Ties a transaction to a scope: if Commit throws, open_ stays true and the destructor rolls back.
 */
#include "data/Transaction.h"

namespace data {

TTransaction::TTransaction(TZConnection& connection) : connection_(connection) { connection_.StartTransaction(); }

TTransaction::~TTransaction() {
  if (open_) connection_.Rollback();
}

void TTransaction::Commit() {
  connection_.Commit();
  open_ = false;
}

}  // namespace data
