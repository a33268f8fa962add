// The published properties of the class layer that other code reads by name.
#include "gui/Controls.h"
#include "gui/DBGrids.h"
#include "rtl/TypInfo.h"

namespace gui {

void RegisterControlProperties() {
  static bool done = false;
  if (done) return;
  done = true;
  rtl::RegisterOrdProperty<TControl>(
      "Color", [](TControl* c) { return static_cast<int64_t>(c->Color()); },
      [](TControl* c, int64_t v) { c->SetColor(static_cast<TColor>(v)); });
  rtl::RegisterObjectProperty<TControl>("Font", [](TControl* c) { return &c->Font(); });
  // What tells a data grid from another: the skin keeps its bar's dragged position for it.
  rtl::RegisterObjectProperty<TDBGrid>("DataSource", [](TDBGrid* g) -> rtl::TObject* { return g->DataSource(); });
}

}  // namespace gui
