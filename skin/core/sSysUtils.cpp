// The engine's Win32 utilities: responsive waits, its message box, version tests,
// DPI-aware system parameters, file searches and icons.
#include "skin/core/sSysUtils.h"

#include <shellapi.h>

#include "gui/Com.h"
#include "gui/Controls.h"
#include "gui/Dialogs.h"
#include "gui/Forms.h"
#include "gui/Messages.h"
#include "rtl/Utf.h"
#include "skin/core/acProcAddress.h"
#include "skin/core/acSkinCommands.h"
#include "skin/core/sConst.h"
#include "skin/core/sConstUnit.h"

namespace skin {

namespace {

// The optional functions, bound by the utilities' start-up step (the shell's on first use).
struct OptionalFunctions {
  HMODULE shell = nullptr;
  BOOL(WINAPI* isDebuggerPresent)() = nullptr;
  BOOL(WINAPI* isWow64Process)(HANDLE, PBOOL) = nullptr;
  DWORD_PTR(WINAPI* shGetFileInfo)(LPCWSTR, DWORD, SHFILEINFOW*, UINT, UINT) = nullptr;
  BOOL(WINAPI* systemParametersInfoForDpi)(UINT, UINT, PVOID, UINT, UINT) = nullptr;
};
OptionalFunctions g_fn;

void BindShellFileInfo() {
  if (g_fn.shGetFileInfo) return;
  if (!g_fn.shell) g_fn.shell = LoadLibraryW(L"shell32.dll");
  g_fn.shGetFileInfo = ProcAddress<decltype(g_fn.shGetFileInfo)>(g_fn.shell, "SHGetFileInfoW");
}

bool CompositionEnabled() {
  HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
  if (!dwm) return false;
  using Proc = HRESULT(WINAPI*)(BOOL*);
  BOOL on = FALSE;
  auto p = ProcAddress<Proc>(dwm, "DwmIsCompositionEnabled");
  bool result = p && SUCCEEDED(p(&on)) && on;
  FreeLibrary(dwm);
  return result;
}

bool VersionAtLeast(unsigned major, unsigned minor) {
  unsigned ma = 0, mi = 0;
  GetWindowsVersion(ma, mi);
  return ma > major || (ma == major && mi >= minor);
}

}  // namespace

// ---------------------------------------------------------------- waits

void WaitWithMessages(uint32_t milliseconds) {
  const uint64_t start = GetTickCount64();
  for (;;) {
    if (gui::Application) gui::Application->ProcessMessages();
    const uint32_t left = TicksLeft(start, milliseconds, GetTickCount64());
    if (left == 0) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
  }
}

void WaitUntilTick(uint64_t start, uint32_t interval) {
  while (TicksLeft(start, interval, GetTickCount64()) != 0) Sleep(0);
}

// ---------------------------------------------------------------- message box

int DialogPosX = -1, DialogPosY = -1;

int MessageBoxEx(const std::string& caption, const std::string& text, int kind, unsigned buttons,
                 unsigned helpContext, int x, int y) {
  const uint32_t style = MessageBoxStyle(kind, buttons);
  DialogPosX = x;
  DialogPosY = y;
  // Every box goes through the program's dialog service, like every other box. Its Help
  // button asks the application for the box's help topic (none for a context of 0) and
  // leaves the box up.
  gui::TMessageRequest r;
  r.HelpContext = helpContext;
  r.OnHelp = [](unsigned context) {
    if (context != 0 && gui::Application) gui::Application->HelpContext(context);
  };
  r.Caption = caption.empty() ? DefaultMessageCaption(kind) : caption;
  r.Text = text;
  static const gui::TMsgDlgType types[] = {gui::TMsgDlgType::mtWarning, gui::TMsgDlgType::mtError,
                                           gui::TMsgDlgType::mtInformation, gui::TMsgDlgType::mtConfirmation,
                                           gui::TMsgDlgType::mtCustom};
  r.Type = types[(kind >= 0 && kind <= 4) ? kind : 4];
  r.Left = x, r.Top = y;
  switch (style & 0xF) {
    case MB_OKCANCEL: r.Buttons = gui::mbOK | gui::mbCancel; break;
    case MB_ABORTRETRYIGNORE: r.Buttons = gui::mbAbort | gui::mbRetry | gui::mbIgnore; break;
    case MB_YESNOCANCEL: r.Buttons = gui::mbYes | gui::mbNo | gui::mbCancel; break;
    case MB_YESNO: r.Buttons = gui::mbYes | gui::mbNo; break;
    case MB_RETRYCANCEL: r.Buttons = gui::mbRetry | gui::mbCancel; break;
    default: r.Buttons = gui::mbOK; break;
  }
  if (style & MB_HELP) r.Buttons |= gui::mbHelp;
  const int result = gui::DialogService().ShowMessageBox(r);  // mrOk.. share the IDOK.. numbers
  DialogPosX = DialogPosY = -1;
  return result;
}

int ShowMessageDlg(const std::string& text, int kind, unsigned buttons, unsigned helpContext) {
  return MessageBoxEx("", text, kind, buttons, helpContext, -1, -1);
}

void ShowWarningMessage(const std::string& text) { ShowMessageDlg(text, mkWarning, mbtOK, 0); }
void ShowErrorMessage(const std::string& text) { ShowMessageDlg(text, mkError, mbtOK, 0); }

// ---------------------------------------------------------------- versions and system

bool IsWinXPOrLater() { return VersionAtLeast(5, 1); }
bool IsWin81OrLater() { return VersionAtLeast(6, 3); }

bool SystemParamsForDpi(UINT action, UINT param, void* pparam, UINT dpi) {
  if (IsWin81OrLater() && g_fn.systemParametersInfoForDpi &&
      g_fn.systemParametersInfoForDpi(action, param, pparam, 0, dpi))
    return true;
  return SystemParametersInfoW(action, param, pparam, 0) != 0;
}

namespace {
bool ReadNonClientMetrics(UINT dpi, NONCLIENTMETRICSW& m) {
  m = NONCLIENTMETRICSW{};
  // The layout without the padded-border field, which every version answers to.
  m.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
  return SystemParamsForDpi(SPI_GETNONCLIENTMETRICS, m.cbSize, &m, dpi);
}
}  // namespace

int GetCaptionFontHeight(UINT dpi) {
  NONCLIENTMETRICSW m;
  if (!ReadNonClientMetrics(dpi, m)) return 0;
  return std::min<LONG>(-11, m.lfCaptionFont.lfHeight);
}

HFONT CreateCaptionFont(UINT dpi) {
  NONCLIENTMETRICSW m;
  if (!ReadNonClientMetrics(dpi, m)) return nullptr;
  return CreateFontIndirectW(&m.lfCaptionFont);
}

bool MinimizeAnimationOn() {
  ANIMATIONINFO a{sizeof a, 0};
  return SystemParametersInfoW(SPI_GETANIMATION, sizeof a, &a, 0) && a.iMinAnimate != 0;
}

void SetMinimizeAnimation(bool on) {
  ANIMATIONINFO a{sizeof a, on ? 1 : 0};
  SystemParametersInfoW(SPI_SETANIMATION, sizeof a, &a, 0);
}

bool IsDebuggerAttached() { return g_fn.isDebuggerPresent ? g_fn.isDebuggerPresent() != 0 : true; }

bool RunningUnderWow64() {
  BOOL wow = FALSE;
  return g_fn.isWow64Process && g_fn.isWow64Process(GetCurrentProcess(), &wow) && wow;
}

// ---------------------------------------------------------------- files and icons

bool DirExistsQuiet(const std::string& path) {
  UINT old = SetErrorMode(SEM_FAILCRITICALERRORS);
  DWORD a = GetFileAttributesW(rtl::W(path).c_str());
  SetErrorMode(old);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

namespace {

// Moves on to the next entry the search's attributes allow; 0 or the system's error.
int FindMatchingFile(TSearchRec& f, WIN32_FIND_DATAW& d) {
  while (static_cast<int>(d.dwFileAttributes) & f.ExcludeAttr)
    if (!FindNextFileW(f.FindHandle, &d)) return static_cast<int>(GetLastError());
  f.Name = rtl::U8(d.cFileName);
  f.Size = static_cast<int64_t>(d.nFileSizeHigh) << 32 | d.nFileSizeLow;
  f.Attr = static_cast<int>(d.dwFileAttributes);
  f.LastWrite = d.ftLastWriteTime;
  return 0;
}

}  // namespace

int SkinFindFirst(const std::string& path, int attr, TSearchRec& f) {
  f.ExcludeAttr = ~attr & (faHidden | faSysFile | faVolumeID | faDirectory);
  WIN32_FIND_DATAW d;
  f.FindHandle = FindFirstFileW(rtl::W(path).c_str(), &d);
  if (f.FindHandle == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  int rc = FindMatchingFile(f, d);
  if (rc != 0) SkinFindClose(f);
  return rc;
}

int SkinFindNext(TSearchRec& f) {
  WIN32_FIND_DATAW d;
  if (!FindNextFileW(f.FindHandle, &d)) return static_cast<int>(GetLastError());
  return FindMatchingFile(f, d);
}

void SkinFindClose(TSearchRec& f) {
  if (f.FindHandle != INVALID_HANDLE_VALUE) FindClose(f.FindHandle);
  f.FindHandle = INVALID_HANDLE_VALUE;
}

std::string ExeFileName() {
  std::wstring buf(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n < buf.size()) {
      buf.resize(n);
      break;
    }
    buf.resize(buf.size() * 2);
  }
  return rtl::U8(buf);
}

std::string ExeFolder() {
  const std::string name = ExeFileName();
  return name.substr(0, name.find_last_of("\\/") + 1);
}

std::unique_ptr<gui::TIcon> GetFileIcon(const std::string& fileName, bool small) {
  std::wstring w = rtl::W(fileName);
  if (GetFileAttributesW(w.c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  BindShellFileInfo();
  if (!g_fn.shGetFileInfo) return nullptr;
  gui::UseCom();
  SHFILEINFOW info{};
  if (!g_fn.shGetFileInfo(w.c_str(), 0, &info, sizeof info, SHGFI_ICON | (small ? SHGFI_SMALLICON : 0)) ||
      !info.hIcon)
    return nullptr;
  return std::make_unique<gui::TIcon>(info.hIcon);
}

namespace {
#pragma pack(push, 2)
// An entry of an icon group as a module's resources keep it.
struct TGroupIconEntry {
  BYTE Width, Height, Colors, Reserved;
  WORD Planes, BitCount;
  DWORD Bytes;
  WORD Id;
};
#pragma pack(pop)

// The group's icon for cx x cy pixels. The system takes the entry closest in size and,
// among those, the one closest to the screen's colour depth; a group with one entry of
// exactly that size gets it without asking the display for its depth (a round of Wine
// server requests each time). 0 when the group has no icon.
int GroupIconFor(const BYTE* group, DWORD size, int cx, int cy) {
  if (size < 6) return 0;
  const WORD count = *reinterpret_cast<const WORD*>(group + 4);
  if (size < 6 + count * sizeof(TGroupIconEntry)) return 0;
  const auto* entries = reinterpret_cast<const TGroupIconEntry*>(group + 6);
  int exact = 0, matches = 0;
  for (WORD i = 0; i < count; ++i) {
    const TGroupIconEntry& e = entries[i];
    if ((e.Width ? e.Width : 256) == cx && (e.Height ? e.Height : 256) == cy && ++matches == 1) exact = e.Id;
  }
  if (matches == 1) return exact;
  return LookupIconIdFromDirectoryEx(const_cast<BYTE*>(group), TRUE, cx, cy, LR_DEFAULTCOLOR);
}
}  // namespace

TModuleIconEntries FindModuleIcons(HMODULE module) {
  if (!module) module = GetModuleHandleW(nullptr);
  // The first group in the resource directory's order, as the shell takes it.
  LPWSTR first = nullptr;
  EnumResourceNamesW(
      module, RT_GROUP_ICON,
      [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) -> BOOL {
        *reinterpret_cast<LPWSTR*>(out) = IS_INTRESOURCE(name) ? name : _wcsdup(name);
        return FALSE;
      },
      reinterpret_cast<LONG_PTR>(&first));
  if (!first) return {};
  HRSRC found = FindResourceW(module, first, RT_GROUP_ICON);
  if (!IS_INTRESOURCE(first)) free(first);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* group = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
  if (!group) return {};
  const DWORD groupSize = SizeofResource(module, found);
  auto entry = [&](bool small) {
    TModuleIconEntry e{module, 0, GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
                       GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON)};
    e.Id = GroupIconFor(group, groupSize, e.Width, e.Height);
    return e;
  };
  return {entry(false), entry(true)};
}

std::unique_ptr<gui::TIcon> MakeModuleIcon(const TModuleIconEntry& entry) {
  // Made from the entry as loading the group at that size makes it.
  HRSRC found = entry.Id ? FindResourceW(entry.Module, MAKEINTRESOURCEW(entry.Id), RT_ICON) : nullptr;
  HGLOBAL bits = found ? LoadResource(entry.Module, found) : nullptr;
  auto* data = bits ? static_cast<BYTE*>(LockResource(bits)) : nullptr;
  if (!data) return nullptr;
  HICON icon = CreateIconFromResourceEx(data, SizeofResource(entry.Module, found), TRUE, 0x00030000, entry.Width,
                                        entry.Height, LR_DEFAULTCOLOR);
  return icon ? std::make_unique<gui::TIcon>(icon) : nullptr;
}

TModuleIcons GetModuleIcons(HMODULE module) {
  const TModuleIconEntries entries = FindModuleIcons(module);
  TModuleIcons icons;
  icons.Large = MakeModuleIcon(entries.Large);
  icons.Small = MakeModuleIcon(entries.Small);
  return icons;
}

// ---------------------------------------------------------------- form adapters

void AttachAdapterToForm(gui::TControl* adapter, gui::TControl* form) {
  if (form) form->Perform(gui::SM_ALPHACMD, MAKEWPARAM(1, AC_ATTACHADAPTER), reinterpret_cast<LPARAM>(adapter));
}

void DetachAdapterFromForm(gui::TControl* control, gui::TControl* form) {
  if (form) form->Perform(gui::SM_ALPHACMD, MAKEWPARAM(0, AC_ATTACHADAPTER), reinterpret_cast<LPARAM>(control));
}

// ---------------------------------------------------------------- start-up

namespace {
bool g_pipetteUnit = false;
// Loaded the first time it is shown or asked for: a cursor of the program's resources is
// shared, the same handle for the whole process, and never destroyed.
HCURSOR LoadPipetteCursor() {
  static HCURSOR cursor = nullptr;
  if (!cursor) cursor = LoadCursorW(GetModuleHandleW(nullptr), L"CRASPIPETTE");
  return cursor;
}
}  // namespace

HCURSOR PipetteCursor() { return g_pipetteUnit ? LoadPipetteCursor() : nullptr; }

std::vector<std::string>& CustomColors() {
  static std::vector<std::string> colors;
  return colors;
}

void InitPipetteUnit() {
  g_pipetteUnit = true;
  if (gui::Screen) gui::Screen->SetCursorLoader(crPipette, &LoadPipetteCursor);
  CustomColors().assign(18, "FFFFFF");
}

void DonePipetteUnit() {
  CustomColors().clear();
  // The screen keeps the cursor: a shared cursor stays valid for the whole process.
  g_pipetteUnit = false;
}

void InitUtilitiesUnit() {
  // kernel32 and user32 are loaded for the whole process: their entry points stay valid.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll"), user = GetModuleHandleW(L"user32.dll");
  g_fn.isDebuggerPresent = ProcAddress<decltype(g_fn.isDebuggerPresent)>(kernel, "IsDebuggerPresent");
  g_fn.isWow64Process = ProcAddress<decltype(g_fn.isWow64Process)>(kernel, "IsWow64Process");
  if (RunningUnderWow64() && !CompositionEnabled()) Globals().Wow64NoComposition = true;
  g_fn.systemParametersInfoForDpi =
      ProcAddress<decltype(g_fn.systemParametersInfoForDpi)>(user, "SystemParametersInfoForDpi");
}

void DoneUtilitiesUnit() {
  if (g_fn.shell) FreeLibrary(g_fn.shell);
  g_fn = OptionalFunctions{};
}

}  // namespace skin
