// The skin list of a manager: its stored skins and the packed files of its skin directory,
// built at once or one skin every 12 ms by a thread that hands each step to the GUI thread.
#include <algorithm>

#include "rtl/SysUtils.h"
#include "rtl/Utf.h"
#include "skin/core/sMessages.h"
#include "skin/core/sSkinManager.h"
#include "skin/core/sStyleSimply.h"
#include "skin/core/sSysUtils.h"
#include "skin/graphics/acAlphaImageList.h"

namespace skin {

namespace {

// Builds the list a skin manager offers, stored skins first and then the files of its directory,
// together with their preview pictures. UpdateList either fills the list at once, starts a thread
// that does it in steps, or copies the default manager's list when both use the same directory.
// Each step runs in the GUI thread through Synchronize, and the stored index and the open file
// search keep the place between steps. FinishListing can therefore stop the thread and go on from
// that place.
constexpr UINT kSkinCommandMessage = gui::SM_ALPHACMD;
constexpr WPARAM kSkinChangedCommand = MakeSkinCommand(AC_SKINLISTCHANGED);
constexpr WPARAM kListChangedCommand = MakeSkinCommand(AC_SKINLISTCHANGED2);
constexpr DWORD kStepInterval = 12;

constexpr int kPreviewWidth = 140, kPreviewHeight = 100;

// The preview list empty, with its Windows image list made anew in the previews' size.
void ResetPreviews(TsAlphaImageList& list) {
  list.ClearItems();
  list.DestroyImages();
  // The size has to be set before CreateImages, which makes the Windows list from it.
  list.SetWidth(kPreviewWidth);
  list.SetHeight(kPreviewHeight);
  list.CreateImages();
}

// A picture added to the list; its index there, -1 when the list refuses it.
int32_t AddPreview(TsAlphaImageList& list, const TacBytes& bytes) {
  rtl::TMemoryStream stream;
  stream.WriteBuffer(bytes.data(), bytes.size());
  // Writing leaves the position at the end, so the stream is rewound for the reader.
  stream.SetPosition(0);
  return AddImageFromStream(list, stream) ? int32_t(list.Count()) - 1 : -1;
}

}  // namespace

// ---------------------------------------------------------------- the thread

TacAddThread::TacAddThread(TacSkinListController* controller)
    : gui::TThread(), Controller(controller), stepEvent_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

// The thread must have ended before the event it waits on is closed. Never run this from inside
// the thread's own step: WaitFor would wait for a thread that is itself waiting for that step to
// return.
TacAddThread::~TacAddThread() {
  Terminate();
  WaitFor();
  if (stepEvent_) CloseHandle(stepEvent_);
}

void TacAddThread::Execute() {
  // Nothing signals the event: each time-out is one step.
  while (!Terminated()) {
    if (WaitForSingleObject(stepEvent_, kStepInterval) != WAIT_TIMEOUT) break;
    Synchronize([this] { Step(); });
  }
}

void TacAddThread::Step() {
  // The end may have been requested while this step was queued.
  if (Terminated()) return;
  TacSkinListController& c = *Controller;
  // Tells StopThread that the thread object is in use further up the stack; Leave resets it on
  // every way out, exceptions included.
  c.inStep_ = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{c.inStep_};
  TsStoredSkins& stored = c.manager_->InternalSkins;
  if (c.nextInternalIndex_ < stored.Count()) {
    c.AddSkinToList(stored.Items(c.nextInternalIndex_).Name, c.nextInternalIndex_);
    ++c.nextInternalIndex_;
    return;
  }
  // Reached once the stored skins are done. The scan is opened here only if UpdateList has not
  // already opened it.
  if (c.search_ == INVALID_HANDLE_VALUE && (c.manager_->SkinsFilter() & sfiExternal)) {
    const std::string dir = NormalizeDirPath(c.manager_->ResolveSkinDirectory());
    if (DirExistsQuiet(dir)) {
      c.SkinsPath = dir;
      c.OpenScan(dir);
    }
  }
  c.searchResult_ = c.AddFoundFile();
  if (c.searchResult_ != 0) {
    c.CloseScan();
    // Ended before the notifications, so that a listener asking ListThread gets null and sees a
    // finished list.
    Terminate();
    c.OutOfDate = false;
    // The forms were told that a listing started; they hear its end whichever way it ends.
    c.BroadcastListing(false);
    c.NotifyListChanged();
  }
}

// ---------------------------------------------------------------- the controller

TacSkinListController::TacSkinListController(TsSkinManager* manager)
    : manager_(manager), previews_(std::make_unique<TsAlphaImageList>(nullptr)) {
  ResetPreviews(*previews_);
}

TacSkinListController::~TacSkinListController() {
  StopThread();
  for (TacAddThread* t : retired_) delete t;
  CloseScan();
}

// A thread that ended itself stays in thread_ until StopThread; here it already counts as none.
TacAddThread* TacSkinListController::ListThread() const {
  return thread_ && !thread_->Terminated() ? thread_ : nullptr;
}

void TacSkinListController::StopThread() {
  if (!thread_) return;
  thread_->Terminate();
  // A handler called from a step may clear or rebuild the list. Deleting the thread there would
  // deadlock, so it is set aside until a later stop outside a step, or the destructor.
  if (inStep_) {
    retired_.push_back(thread_);
  } else {
    delete thread_;  // waits for it; a step already queued sees the end and does nothing
    for (TacAddThread* t : retired_) delete t;
    retired_.clear();
  }
  thread_ = nullptr;
}

// The directory must end with a separator, since the pattern is appended directly. On success
// found_ already holds the first entry, not yet listed.
bool TacSkinListController::OpenScan(const std::string& directory) {
  CloseScan();
  search_ = FindFirstFileW(rtl::W(directory + "*.*").c_str(), &found_);
  searchResult_ = search_ == INVALID_HANDLE_VALUE ? 1 : 0;
  return searchResult_ == 0;
}

void TacSkinListController::CloseScan() {
  if (search_ != INVALID_HANDLE_VALUE) FindClose(search_);
  search_ = INVALID_HANDLE_VALUE;
  found_ = WIN32_FIND_DATAW{};
}

// Handles the entry in found_, then fetches the next one. The last file is thus added by the same
// call that returns 1, and the emptied name makes further calls return 1 too.
int TacSkinListController::AddFoundFile() {
  if (search_ == INVALID_HANDLE_VALUE || found_.cFileName[0] == 0) return 1;
  const std::string name = rtl::U8(found_.cFileName);
  if (IsListedSkinFile(name, (found_.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) AddSkinToList(name, -1);
  searchResult_ = FindNextFileW(search_, &found_) ? 0 : 1;
  if (searchResult_ != 0) found_.cFileName[0] = 0;
  return searchResult_;
}

// A negative index means a file in SkinsPath (Kind 1); otherwise it selects a stored skin (Kind
// 0). A skin without a preview is still listed.
void TacSkinListController::AddSkinToList(const std::string& name, int internalIndex) {
  TacSkinListData item;
  item.Name = name;
  std::optional<TacBytes> preview;
  if (internalIndex < 0) {
    preview = LoadPreviewFromFile(SkinsPath + name);
    item.Name = ListedSkinName(name);
    item.Kind = 1;
  } else {
    preview = ExtractPreviewImage(manager_->InternalSkins.Items(internalIndex).PackedData);
    item.Kind = 0;
  }
  if (preview) item.PreviewIndex = AddPreview(*previews_, *preview);
  items_.push_back(std::move(item));
}

void TacSkinListController::ClearList(bool markOutOfDate, bool notify) {
  // Stopped first, so that no later step appends to the emptied list.
  StopThread();
  CloseScan();
  items_.clear();
  ResetPreviews(*previews_);
  if (markOutOfDate) OutOfDate = true;
  if (notify) NotifyListChanged();
}

void TacSkinListController::NotifyListChanged() {
  // SendMessageW returns only after the window has handled the message, so handlers run inside
  // this call and may re-enter the controller.
  for (HWND w : ListControls)
    if (w && IsWindow(w)) SendMessageW(w, kSkinCommandMessage, kListChangedCommand, 0);
}

void TacSkinListController::NotifySkinChanged() {
  for (HWND w : ListControls)
    if (w && IsWindow(w)) PostMessageW(w, kSkinCommandMessage, kSkinChangedCommand, 0);
}

void TacSkinListController::StartListThread() {
  StopThread();
  searchResult_ = 0;
  nextInternalIndex_ = 0;
  thread_ = new TacAddThread(this);
  thread_->SetPriority(THREAD_PRIORITY_BELOW_NORMAL);
  thread_->Start();
  BroadcastListing(true);
}

void TacSkinListController::BroadcastListing(bool started) {
  gui::TMessage m{SM_ALPHACMD, MakeSkinCommand(AC_SKINLISTBROADCAST), LPARAM(started ? 1 : 0), 0};
  BroadcastToAllForms(m);
}

bool TacSkinListController::UpdateList(bool synchronous) {
  // The false result keeps OutOfDate set in UpdateIfNeeded, so a later call tries again.
  if (manager_->Loading() || manager_->IsDestroying()) return false;
  bool notify = true;
  TsSkinManager* def = DefaultManager();
  if (def == manager_ || !def || !rtl::SameText(manager_->SkinDirectory(), def->SkinDirectory())) {
    ClearList(false, true);
    if ((manager_->SkinsFilter() & sfiInternal) && manager_->InternalSkins.Count() > 0) {
      if (synchronous) {
        for (int i = 0; i < manager_->InternalSkins.Count(); ++i) AddSkinToList(manager_->InternalSkins.Items(i).Name, i);
      } else {
        if (!ListThread()) StartListThread();
        // The list is not complete yet; the thread's last step notifies instead.
        notify = false;
      }
    }
    if (manager_->SkinsFilter() & sfiExternal) {
      SkinsPath = NormalizeDirPath(manager_->ResolveSkinDirectory());
      if (DirExistsQuiet(SkinsPath)) {
        OpenScan(SkinsPath);
        if (synchronous) {
          while (AddFoundFile() == 0) {
          }
          CloseScan();
          OutOfDate = false;
        } else {
          // With stored skins the thread is already running and reaches the scan opened above
          // after them.
          if (!ListThread()) StartListThread();
          notify = false;
        }
      } else if (search_ != INVALID_HANDLE_VALUE) {
        CloseScan();
        OutOfDate = false;
      }
    }
  } else {
    // The default manager lists the same directory: its list is copied.
    ResetPreviews(*previews_);
    TacSkinListController& other = *def->skinList_;
    // Completes a listing in progress, so that a half-filled list is not copied.
    other.FinishListing();
    other.UpdateIfNeeded(true);
    items_ = other.items_;
    // Each stored picture again, so that the indices stay those of the default's list.
    for (int i = 0; i < other.previews_->Items.Count(); ++i) {
      rtl::TMemoryStream& data = other.previews_->Items.Items(i)->ImgData;
      AddPreview(*previews_, TacBytes(static_cast<const uint8_t*>(data.Memory()),
                                      static_cast<const uint8_t*>(data.Memory()) + data.Size()));
    }
    OutOfDate = false;
  }
  if (notify) NotifyListChanged();
  return true;
}

void TacSkinListController::UpdateIfNeeded(bool synchronous) {
  // An asynchronous update counts as done once its thread has started, so calling again does not
  // restart it.
  if (OutOfDate) OutOfDate = !UpdateList(synchronous);
}

void TacSkinListController::FinishListing() {
  if (!ListThread()) return;
  // Stopping keeps nextInternalIndex_ and the open scan. With five stored skins and the index at
  // 2, the loop below adds 2, 3 and 4, then the remaining files follow.
  StopThread();
  try {
    TsStoredSkins& stored = manager_->InternalSkins;
    for (; nextInternalIndex_ < stored.Count(); ++nextInternalIndex_)
      AddSkinToList(stored.Items(nextInternalIndex_).Name, nextInternalIndex_);
    while (AddFoundFile() == 0) {
    }
  } catch (...) {
    // Releases the search handle before the exception goes on to the caller.
    CloseScan();
    throw;
  }
  CloseScan();
  OutOfDate = false;
  BroadcastListing(false);
  NotifyListChanged();
}

}  // namespace skin
