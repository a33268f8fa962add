/*
 * Moves document lines between stored and work tables one row at a time, and deletes whole
 * documents. LoadWorkLines empties the work table through Q7, reads the stored lines on Q8 and
 * passes both to InsertEachRow. DeleteDocument runs its deletes on Q1 inside a transaction.
 */
#include "kit/Lines.h"

#include "app/UDM.h"
#include "data/Transaction.h"
#include "gui/Forms.h"
#include "kit/Records.h"

namespace kit {

using app::DM;

void InsertEachRow(data::TZQuery& rows, data::TZQuery& into, const std::string& insert,
                   const std::vector<TLineParam>& params, const TLineKey& key) {
  for (rows.First(); !rows.Eof(); rows.Next()) {
    // The statement is set anew for each row because NULL columns are skipped below and must not
    // find the value bound for the row before.
    SetSQL(into, {insert});
    if (key.param) into.ParamByName(key.param)->AsString(key.value);
    for (const TLineParam& p : params) {
      const data::TField* f = rows.FieldByName(p.column);
      data::TParam* to = into.ParamByName(p.param);
      if (f->IsNull()) continue;  // left unbound: NULL again
      switch (p.as) {
        case TLineValue::Text: to->AsString(f->AsString()); break;
        case TLineValue::Integer: to->AsInteger(f->AsInteger()); break;
        case TLineValue::Float: to->AsFloat(f->AsFloat()); break;
        case TLineValue::DateTime: to->AsDateTime(f->AsDateTime()); break;
      }
    }
    into.ExecSQL();
  }
}

void LoadWorkLines(const TWorkLines& lines, const std::string& key, gui::TStatusBar& status) {
  SetSQL(*DM->Q7, {"truncate table " + lines.work});
  DM->Q7->ExecSQL();
  DM->Q8->SQL.Clear();
  for (const std::string& piece : lines.stored) DM->Q8->SQL.Add(piece);
  DM->Q8->ParamByName(lines.keyParam)->AsString(key);
  DM->Q8->Open();
  // A document without stored lines ends here with the work table already empty, so no lines of an
  // earlier document remain.
  if (!DM->Q8->IsEmpty()) {
    gui::Screen->SetCursor(gui::crHourGlass);
    status.Panels()[0]->SetText("Update Data...Mohon Menunggu");
    // Q8 stays open as the source while Q7 executes the inserts, so the two must be separate
    // queries.
    InsertEachRow(*DM->Q8, *DM->Q7, lines.insert, lines.params);
  }
}

bool DeleteDocument(data::TZQuery& grid, const std::string& key, const std::vector<std::string>& tables,
                    const std::string& question) {
  if (!grid.Active() || grid.RecordCount() == 0) return false;
  if (!Confirm(question)) return false;
  // The value is read once, before the first delete, and serves all the tables.
  const std::string value = grid.FieldByName(key)->AsString();
  data::TTransaction deleting(*DM->ZConnection1);
  for (const std::string& table : tables) {
    // The table and key names become part of the SQL text and only the value is bound, so callers
    // must pass fixed names.
    SetSQL(*DM->Q1, {"delete from " + table, "where " + key + "=:k"});
    DM->Q1->ParamByName("k")->AsString(value);
    DM->Q1->ExecSQL();
  }
  deleting.Commit();
  return true;
}

void ShowDocumentNumber(gui::TEdit& edit, const std::string& number) {
  const std::string before = edit.Text();
  edit.SetText(number);
  // Compared after the edit's own case rule, so that "[Auto]" in a capitals-only field
  // counts as the "[AUTO]" it shows.
  if (edit.Text() == before && edit.OnChange) edit.OnChange(&edit);
}

}  // namespace kit
