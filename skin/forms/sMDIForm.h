// The companion of an MDI main form's skin provider: it hooks the form's MDI client window
// (the system's window between the frame and the child forms) and lets that hook and the
// provider's handlers have the provider's frame image rebuilt.
#pragma once
#include <windows.h>

#include <memory>

#include "gui/Forms.h"
#include "skin/hooks/acEditWnd.h"

namespace skin {

class TsSkinProvider;

// The MDI client's hook: the client background is the part of the provider's image under
// the client, the edge and the scroll bars are skinned, and the provider's image follows
// what the client does to its children (create, tile, cascade, menu changes).
class TacMDIWnd : public TacBaseWnd {
 public:
  ~TacMDIWnd() override;
  gui::TCustomForm* FForm = nullptr;
  TsCommonData* FProviderSkinData = nullptr;
  TsSkinProvider* FProvider = nullptr;

  // The client's part of the provider's image into DC: the client area; Printing, the
  // whole window (DC's origin at its top left corner), the edge as the screen shows it.
  void PaintMDIArea(HDC dc, bool printing);
  // The 2-pixel edge from the provider's image into the client's window DC.
  void PaintMDIClientEdge(HDC dc);

 private:
  bool ProviderSkinned() const;
  // The active child is maximized: it covers the client, nothing of the client shows.
  bool MaximizedChild() const;
  // A minimize or restore flight of the form is on screen.
  bool Animating() const;
  // The client window's rectangle in the provider's image.
  RECT ClientInImage() const;

 protected:
  bool HandleFirst(gui::TMessage& msg) override;
  void AfterMessage(gui::TMessage& msg) override;
};

class TsMDIForm : public rtl::TPersistent {
  KORVAN_CLASS(TsMDIForm)
 public:
  explicit TsMDIForm(TsSkinProvider* provider);
  ~TsMDIForm() override;
  gui::TCustomForm* Form = nullptr;
  std::unique_ptr<TacMDIWnd> ClientHook;
  TsSkinProvider* SkinProvider;

  // The form's MDI client window; nullptr when it has none.
  HWND ClientHandle() const;
  // Hooks the client once.
  void ConnectToClient();
  // A new hook while the provider is skinned, none while it is not.
  void UpdateClientHook();
  // The provider's frame image rebuilt and painted.
  void RefreshNonClient();
};

}  // namespace skin
