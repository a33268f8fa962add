// The size-grip hook: a "scrollbar" window of size-grip style painted with the skin's grip
// picture over its parent's background, answering the bottom-right corner wherever it is
// hit.
#pragma once
#include "skin/hooks/acMainWnd.h"

namespace skin {

class TacSizerWnd : public TacMainWnd {
 public:
  void AfterCreation();

 protected:
  bool HandleFirst(gui::TMessage& msg) override;
  void AfterMessage(gui::TMessage& msg) override;
  bool HandleSkinCommand(gui::TMessage& msg) override { (void)msg; return false; }

 private:
  // Into Given when one is handed (a print), else onto the window.
  void PaintSizer(HDC given = nullptr);
};

}  // namespace skin
