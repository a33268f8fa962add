// Alpha pictures on canvases, PNG files and streams loaded into bitmaps, and the background
// question a control asks its parent, kept for the round it was asked in.
#include "skin/graphics/acAlphaImages.h"

#include <memory>
#include <vector>

#include "gui/Messages.h"
#include "skin/core/sCommonUtils.h"
#include "skin/graphics/acBlend.h"
#include "skin/graphics/acGdiBitmap.h"
#include "skin/graphics/acPNG.h"

namespace skin {

void DrawAlphaBitmapOnCanvas(gui::TCanvas& canvas, gui::TBitmap& bmp, const TRect& r, bool reflected) {
  if (r.IsEmpty() || bmp.Empty()) return;
  if (bmp.PixelFormat() != gui::pf32bit) {
    canvas.StretchDraw(r, &bmp);
    return;
  }
  const int w = r.Width(), h = r.Height();
  auto temp = CreateBitmap32(w, h + (reflected ? h / 2 : 0));
  if (temp->Empty()) return;
  HDC dc = canvas.Handle();
  BitBlt(temp->Canvas().Handle(), 0, 0, temp->Width(), temp->Height(), dc, r.Left, r.Top, SRCCOPY);
  GdiFlush();
  TBitmap32 under = Pixels32(*temp);
  const TBitmap32 picture = Pixels32(bmp);
  const TRect area{0, 0, w, h};
  if (bmp.Width() == w && bmp.Height() == h) {
    DrawAlphaImage(area, area, under, picture, TacBackgroundCache(), false, clNone, 0, reflected);
  } else {
    // Colour and alpha stretched together, pixel for pixel as StretchBlt's COLORONCOLOR.
    TBitmap32 stretched(w, h);
    StretchCopy(stretched, area, picture, picture.Bounds());
    DrawAlphaImage(area, area, under, stretched, TacBackgroundCache(), false, clNone, 0, false);
  }
  BitBlt(dc, r.Left, r.Top, temp->Width(), temp->Height(), temp->Canvas().Handle(), 0, 0, SRCCOPY);
}

void LoadPngFileToBitmap(gui::TBitmap& bmp, const std::string& fileName) {
  TPNGGraphic png;
  png.LoadFromFile(fileName);
  bmp.Assign(&png);
  PngToAlphaBitmap(bmp, png);
}

void LoadPngStreamToBitmap(gui::TBitmap& bmp, rtl::TStream& stream) {
  TPNGGraphic png;
  png.LoadFromStream(stream);
  const bool transparent = bmp.Transparent();
  bmp.Assign(&png);
  bmp.SetTransparent(transparent);
  bmp.IgnorePalette = png.IgnorePalette;
  PngToAlphaBitmap(bmp, png);
}

namespace {

TGlobalColorSource globalColorSource = nullptr;
unsigned g_questions = 0;

// The answers of the current background round, by the window or control asked and the
// way it was asked (a control alone answers without its colour fallback).
enum class TAsked { Window, Control };
// A kept answer holds its own copy of the parent's picture: the parent may make its picture
// anew within the round (another question, its own paint), and the pixels the answer showed
// are gone then.
struct TKeptAnswer {
  const void* Asked;
  TAsked Way;
  TacBackgroundQuery Answer;
  bool Answered;
  std::unique_ptr<TBitmap32> Held;
};
int g_roundDepth = 0;
std::vector<TKeptAnswer>& KeptAnswers() {
  static std::vector<TKeptAnswer> answers;
  return answers;
}

// The kept answer to the question, put into Q (its paint rectangle and DC are the
// asker's own and stay); False when there is none.
bool TakeKept(const void* asked, TAsked way, TacBackgroundQuery& q, bool& answered) {
  if (g_roundDepth == 0) return false;
  for (const TKeptAnswer& k : KeptAnswers())
    if (k.Asked == asked && k.Way == way) {
      const TRect paint = q.PaintRect;
      const uintptr_t dc = q.DC;
      q = k.Answer;
      q.PaintRect = paint;
      q.DC = dc;
      answered = k.Answered;
      return true;
    }
  return false;
}

void Keep(const void* asked, TAsked way, const TacBackgroundQuery& q, bool answered) {
  // Not a picture still to come: asked again, the parent may have it then.
  if (g_roundDepth == 0 || q.Kind == bkNotReady) return;
  TKeptAnswer kept{asked, way, q, answered, nullptr};
  if (q.Bitmap && q.Bitmap->HasRows()) {
    kept.Held = std::make_unique<TBitmap32>(q.Bitmap->Clone());
    kept.Answer.Bitmap = kept.Held.get();
  }
  KeptAnswers().push_back(std::move(kept));
}

// A question without PleaseDraw answered from the round when it was asked before in it;
// a question with PleaseDraw always goes to the window, whose paint it asks for.
template <class Ask>
bool KeptOrAsked(const void* asked, TAsked way, TacBackgroundQuery& q, bool pleaseDraw, Ask ask) {
  bool answered = false;
  if (!pleaseDraw && TakeKept(asked, way, q, answered)) return answered;
  ++g_questions;
  answered = ask();
  if (!pleaseDraw) Keep(asked, way, q, answered);
  return answered;
}

// The paint fallback: the window or control paints its background and itself into Q.DC,
// shifted so that the asker's position lands at the DC's origin and clipped to PaintRect.
template <class Send>
void PaintInto(TacBackgroundQuery& q, Send send) {
  HDC dc = reinterpret_cast<HDC>(q.DC);
  const int saved = SaveDC(dc);
  POINT old;
  OffsetViewportOrgEx(dc, -q.OffsetX, -q.OffsetY, &old);
  q.PaintRect = q.PaintRect.Offset(q.OffsetX, q.OffsetY);
  IntersectClipRect(dc, q.PaintRect.Left, q.PaintRect.Top, q.PaintRect.Right, q.PaintRect.Bottom);
  send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
  send(WM_PAINT, reinterpret_cast<WPARAM>(dc));
  RestoreDC(dc, saved);
}

void Prepare(TacBackgroundQuery& q, bool pleaseDraw) {
  q.Kind = bkNone;
  q.PleaseDraw = pleaseDraw;
  q.FillRect = {};
}

bool AskWindow(TacBackgroundQuery& q, HWND wnd, bool pleaseDraw) {
  Prepare(q, pleaseDraw);
  {
    TacCommandRecord hold(&q);  // only a record its sender holds is filled in
    SendMessageW(wnd, gui::SM_ALPHACMD, kBackgroundCommand, reinterpret_cast<LPARAM>(&q));
  }
  if (q.Kind != bkNone) return true;
  if (pleaseDraw) {
    PaintInto(q, [wnd](UINT msg, WPARAM dc) { SendMessageW(wnd, msg, dc, 0); });
    return false;
  }
  TakeWindowFallback(q);
  return false;
}

bool AskControl(TacBackgroundQuery& q, gui::TControl& control, bool pleaseDraw) {
  q.Bitmap = nullptr;
  Prepare(q, pleaseDraw);
  {
    TacCommandRecord hold(&q);
    control.Perform(gui::SM_ALPHACMD, kBackgroundCommand, reinterpret_cast<LPARAM>(&q));
  }
  return q.Kind != bkNone;
}

}  // namespace

void SetGlobalColorSource(TGlobalColorSource source) { globalColorSource = source; }

TBackgroundRound::TBackgroundRound() { ++g_roundDepth; }
TBackgroundRound::~TBackgroundRound() {
  if (--g_roundDepth == 0) KeptAnswers().clear();
}

unsigned BackgroundQuestions() { return g_questions; }

void TakeWindowFallback(TacBackgroundQuery& q) {
  const TColor global = globalColorSource ? globalColorSource() : clNone;
  // The system's face colour as the colour it is: the painters take no colour index.
  q.Color = global != clNone ? global : ColorToRGB(clBtnFace);
  q.Kind = bkColor;
}

bool QueryWindowBackground(TacBackgroundQuery& q, HWND wnd, bool pleaseDraw) {
  return KeptOrAsked(wnd, TAsked::Window, q, pleaseDraw, [&] { return AskWindow(q, wnd, pleaseDraw); });
}

bool AskControlBackground(TacBackgroundQuery& q, gui::TControl& control) {
  return KeptOrAsked(&control, TAsked::Control, q, false, [&] { return AskControl(q, control, false); });
}

void TakeControlFallback(TacBackgroundQuery& q, gui::TControl& control) {
  // AC_GETCONTROLCOLOR: the control's own background colour, 0 when it has none to tell.
  const LRESULT answer = control.Perform(gui::SM_ALPHACMD, WPARAM{AC_GETCONTROLCOLOR} << 16, 0);
  q.Color = answer != 0 ? static_cast<TColor>(answer) : ColorToRGB(static_cast<TColor>(control.Color()));
  q.Kind = bkColor;
}

bool QueryControlBackground(TacBackgroundQuery& q, gui::TControl& control, bool pleaseDraw) {
  if (!pleaseDraw) {
    if (!AskControlBackground(q, control)) TakeControlFallback(q, control);
    return true;
  }
  ++g_questions;
  if (!AskControl(q, control, true))
    PaintInto(q, [&control](UINT msg, WPARAM dc) { control.Perform(msg, dc, 0); });
  return true;
}

}  // namespace skin
