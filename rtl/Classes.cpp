/*
 * Implements the base of an object model: components that own others, string lists, streams,
 * whole-file access, binary properties and collections. Owner and owned point at each other, and
 * the destructors of components and collection items take themselves out of the owner's list.
 * Binary properties use one DefineProperties for both directions: the object names its blocks to a
 * writer or a reader, and memory streams carry each block's bytes. Failures are reported as
 * exceptions, bad indexes as ERangeError.
 */
#include "rtl/Classes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include "rtl/Utf.h"
#endif

namespace rtl {

// ---- TPersistent ----

void TPersistent::Assign(const TPersistent* source) {
  // The source is asked to write itself into this object, so a conversion can be known to either
  // side. A derived Assign that does not recognise the source passes it on here.
  if (source) {
    source->AssignTo(this);
    return;
  }
  // A null source has no AssignTo to call, so the object is handed to its own; the base version
  // takes that as the sign for nil.
  AssignTo(this);
}

void TPersistent::AssignTo(TPersistent* dest) const {
  // Reached when neither side could convert.
  throw EConvertError(Format("Cannot assign a %s to a %s", this == dest ? "nil" : ClassName(),
                             dest->ClassName()));
}

// ---- TComponent ----

TComponent::TComponent(TComponent* owner) {
  // The owner's Notification runs while only the TComponent part of this object exists, so it must
  // not rely on the derived type yet.
  if (owner) owner->InsertComponent(this);
}

// Owned components go first, then those that asked for free notification are told, and the owner
// is left last. The derived destructors have already run, so listeners may compare the pointer but
// not use it as its derived type.
TComponent::~TComponent() {
  state_ |= csDestroying;
  DestroyComponents();
  NotifyRemoval();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::NotifyRemoval() {
  // Others that asked to be told drop their pointers to this component.
  auto list = std::move(freeNotifies_);
  // With the list moved out and emptied, the RemoveFreeNotification that each listener calls back
  // finds nothing, and the loop walks a list that no longer changes.
  freeNotifies_.clear();
  for (TComponent* c : list) {
    c->RemoveFreeNotification(this);
    c->Notification(this, TOperation::opRemove);
  }
}

void TComponent::DestroyComponents() {
  // Deletes the newest first and looks at the list afresh each round, so a component whose
  // destructor deletes a sibling does no harm to the loop.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    // Clearing the owner keeps the component's destructor from calling RemoveComponent on a list
    // it has already left.
    c->owner_ = nullptr;
    // Sent before the delete, while the component is still whole.
    Notification(c, TOperation::opRemove);
    delete c;
  }
}

TComponent* TComponent::Components(int index) const {
  if (index < 0 || index >= ComponentCount()) throw ERangeError(Format("List index out of bounds (%d)", index));
  return components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
  // Unnamed components have empty names, so an empty search must not match them.
  if (name.empty()) return nullptr;
  for (TComponent* c : components_)
    if (SameText(c->Name(), name)) return c;
  return nullptr;
}

// The link is mutual, so whichever component dies first can tell the other and be unlinked. A adds
// B and calls B, B adds A and calls A, and A finds B already listed, which ends the recursion.
void TComponent::FreeNotification(TComponent* other) {
  if (!other || other == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), other) == freeNotifies_.end()) {
    freeNotifies_.push_back(other);
    other->FreeNotification(this);
  }
}

void TComponent::RemoveFreeNotification(TComponent* other) {
  auto it = std::find(freeNotifies_.begin(), freeNotifies_.end(), other);
  if (it != freeNotifies_.end()) {
    // Erased before the call to the other side, whose call back then finds nothing and stops.
    freeNotifies_.erase(it);
    other->RemoveFreeNotification(this);
  }
}

void TComponent::InsertComponent(TComponent* c) {
  // A component has one owner at most. Inserting it again into the same owner moves it to the end,
  // with a removal and an insertion announced.
  if (c->owner_) c->owner_->RemoveComponent(c);
  components_.push_back(c);
  c->owner_ = this;
  Notification(c, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it == components_.end()) return;
  components_.erase(it);
  c->owner_ = nullptr;
  Notification(c, TOperation::opRemove);
}

// A removal travels down the whole tree of owned components; an insertion stops at the owner.
void TComponent::Notification(TComponent* component, TOperation op) {
  if (op == TOperation::opRemove) {
    // Owned components hear of each other's removal, as the class library does.
    for (TComponent* c : components_)
      if (c != component) c->Notification(component, op);
  }
}

void TComponent::Loaded() { state_ &= ~(csLoading | csReading); }

void TComponent::BeginLoading() {
  state_ |= csLoading | csReading;
  for (TComponent* c : components_) c->BeginLoading();
}

// Owned components finish first, so a component's Loaded runs when everything it owns is already
// loaded.
void TComponent::EndLoading() {
  for (TComponent* c : components_) c->EndLoading();
  Loaded();
}

// ---- TStringList ----

const std::string& TStringList::Get(int i) const {
  if (i < 0 || i >= Count()) throw ERangeError(Format("List index out of bounds (%d)", i));
  return items_[static_cast<size_t>(i)].s;
}

void TStringList::Put(int i, std::string s) {
  if (i < 0 || i >= Count()) throw ERangeError(Format("List index out of bounds (%d)", i));
  items_[static_cast<size_t>(i)].s = std::move(s);
  Changed();
}

TObject* TStringList::Objects(int i) const {
  if (i < 0 || i >= Count()) throw ERangeError(Format("List index out of bounds (%d)", i));
  return items_[static_cast<size_t>(i)].o;
}

// Unlike Put, this does not raise OnChange. The list stores the pointer without taking charge of
// the object: Delete and Clear do not delete it.
void TStringList::SetObject(int i, TObject* o) {
  if (i < 0 || i >= Count()) throw ERangeError(Format("List index out of bounds (%d)", i));
  items_[static_cast<size_t>(i)].o = o;
}

// Sorting and searching both go through here, so they agree on which strings are equal.
int TStringList::Compare(std::string_view a, std::string_view b) const {
  if (CaseSensitive) return a.compare(b);
  return UpperCase(a).compare(UpperCase(b));
}

int TStringList::AddObject(std::string s, TObject* o) {
  size_t at = items_.size();
  if (sorted_) {
    // Finds the first place not less than s, so a duplicate goes before its equals: adding b to a,
    // b, b returns 1. An unsorted list appends.
    at = static_cast<size_t>(std::lower_bound(items_.begin(), items_.end(), s,
                                              [&](const Item& it, const std::string& v) {
                                                return Compare(it.s, v) < 0;
                                              }) -
                             items_.begin());
  }
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), Item{std::move(s), o});
  Changed();
  return static_cast<int>(at);
}

void TStringList::Insert(int i, std::string s) {
  // An index equal to Count is allowed and appends.
  if (i < 0 || i > Count()) throw ERangeError(Format("List index out of bounds (%d)", i));
  items_.insert(items_.begin() + i, Item{std::move(s), nullptr});
  Changed();
}

void TStringList::Delete(int i) {
  if (i < 0 || i >= Count()) throw ERangeError(Format("List index out of bounds (%d)", i));
  items_.erase(items_.begin() + i);
  Changed();
}

void TStringList::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

int TStringList::IndexOf(std::string_view s) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (Compare(items_[i].s, s) == 0) return static_cast<int>(i);
  return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    size_t eq = items_[i].s.find('=');
    // The name ends at the first equals sign; items without one are skipped.
    if (eq != std::string::npos && Compare(std::string_view(items_[i].s).substr(0, eq), name) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

std::string TStringList::Values(std::string_view name) const {
  int i = IndexOfName(name);
  // A missing name and an empty value both give an empty string; IndexOfName tells them apart. For
  // size=a=b the value is a=b.
  if (i < 0) return {};
  const std::string& s = items_[static_cast<size_t>(i)].s;
  return s.substr(s.find('=') + 1);
}

std::string TStringList::Text() const {
  std::string t;
  for (const Item& it : items_) {
    t += it.s;
    t += "\r\n";
  }
  return t;
}

// Accepts CR, LF and CR LF as line ends. A break at the very end adds no empty item, so the output
// of Text, which ends every line with CR LF, comes back with the same number of lines. Object
// pointers are lost.
void TStringList::SetText(std::string_view text) {
  items_.clear();
  size_t i = 0;
  while (i < text.size()) {
    size_t j = text.find_first_of("\r\n", i);
    if (j == std::string_view::npos) j = text.size();
    items_.push_back(Item{std::string(text.substr(i, j - i)), nullptr});
    // Steps onto the LF so that the pair counts as one break: in a CR LF b, j goes from 1 to 2 and
    // the next line starts at 3.
    if (j < text.size() && text[j] == '\r' && j + 1 < text.size() && text[j + 1] == '\n') ++j;
    i = j + 1;
  }
  if (sorted_)
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const Item& a, const Item& b) { return Compare(a.s, b.s) < 0; });
  Changed();
}

void TStringList::Assign(const TPersistent* source) {
  // Object pointers are copied with the strings, so both lists then refer to the same objects. A
  // null source fails the cast and ends in the base class's error.
  if (auto* other = dynamic_cast<const TStringList*>(source)) {
    if (other == this) return;
    items_ = other->items_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TStringList::SetSorted(bool v) {
  // Turning sorting off keeps the present order and raises no OnChange.
  if (v == sorted_) return;
  sorted_ = v;
  if (v) {
    std::stable_sort(items_.begin(), items_.end(),
                     [&](const Item& a, const Item& b) { return Compare(a.s, b.s) < 0; });
    Changed();
  }
}

void TStringList::Changed() {
  if (OnChange) OnChange(this);
}

// ---- streams ----

int64_t TStream::Size() {
  // Finds the end by seeking there and then restores the position, so the stream must be seekable.
  int64_t pos = Position();
  int64_t end = Seek(0, TSeekOrigin::soEnd);
  Seek(pos, TSeekOrigin::soBeginning);
  return end;
}

void TStream::ReadBuffer(void* buffer, int64_t count) {
  // A short read counts as an error, not as end of data; zero bytes never reach Read.
  if (count != 0 && Read(buffer, count) != count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* buffer, int64_t count) {
  if (count != 0 && Write(buffer, count) != count) throw EReadError("Stream write error");
}

int64_t TStream::CopyFrom(TStream& source, int64_t count) {
  // Zero means the whole source from its start; any other count is taken from the current
  // position. The copy goes in pieces: 150000 bytes are moved as 65536, 65536 and 18928.
  if (count == 0) {
    source.SetPosition(0);
    count = source.Size();
  }
  std::vector<uint8_t> buf(65536);
  int64_t done = 0;
  while (done < count) {
    int64_t n = std::min<int64_t>(count - done, static_cast<int64_t>(buf.size()));
    source.ReadBuffer(buf.data(), n);
    WriteBuffer(buf.data(), n);
    done += n;
  }
  return done;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count) {
  if (count <= 0 || pos_ >= Size()) return 0;
  int64_t n = std::min(count, Size() - pos_);
  std::memcpy(buffer, data_.data() + pos_, static_cast<size_t>(n));
  pos_ += n;
  return n;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count) {
  if (count <= 0) return 0;
  // Seek may have left the position past the end; the gap is then filled with zeros. Size 4,
  // position 10 and two bytes written give size 12.
  if (pos_ + count > Size()) data_.resize(static_cast<size_t>(pos_ + count));
  std::memcpy(data_.data() + pos_, buffer, static_cast<size_t>(count));
  pos_ += count;
  return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin) {
  int64_t base = origin == TSeekOrigin::soBeginning ? 0 : origin == TSeekOrigin::soCurrent ? pos_ : Size();
  int64_t p = base + offset;
  // Positions before the start become 0, while those past the end are kept.
  if (p < 0) p = 0;
  pos_ = p;
  return pos_;
}

void TMemoryStream::SetSize(int64_t n) {
  data_.resize(static_cast<size_t>(std::max<int64_t>(0, n)));
  if (pos_ > n) pos_ = n;
}

void TMemoryStream::LoadFromStream(TStream& s) {
  // Takes the whole source whatever its position, whereas SaveToStream writes at the target's
  // current position.
  s.SetPosition(0);
  int64_t n = s.Size();
  data_.resize(static_cast<size_t>(n));
  if (n) s.ReadBuffer(data_.data(), n);
  pos_ = 0;
}

void TMemoryStream::SaveToStream(TStream& s) const {
  if (!data_.empty()) s.WriteBuffer(data_.data(), static_cast<int64_t>(data_.size()));
}

void TMemoryStream::LoadFromFile(const std::string& utf8Path) {
  // If reading throws, the old contents and position are still in place.
  data_ = ReadFileBytes(utf8Path);
  pos_ = 0;
}

void TMemoryStream::SaveToFile(const std::string& utf8Path) const {
  WriteFileBytes(utf8Path, data_.data(), data_.size());
}

namespace {
FILE* OpenFile(const std::string& path, bool write) {
#ifdef _WIN32
  // Narrow fopen on Windows would read the path in the process code page, so the UTF-8 path goes
  // through a wide string.
  return _wfopen(W(path).c_str(), write ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), write ? "wb" : "rb");
#endif
}
}  // namespace

std::vector<uint8_t> ReadFileBytes(const std::string& utf8Path) {
  return *ReadFileBytesUpTo(utf8Path, SIZE_MAX);
}

// An empty result means larger than limit; failure to open or read throws instead.
std::optional<std::vector<uint8_t>> ReadFileBytesUpTo(const std::string& utf8Path, size_t limit) {
  FILE* f = OpenFile(utf8Path, false);
  if (!f) throw Exception(Format("Cannot open file \"%s\"", utf8Path.c_str()));
  // A file whose size already says it is too large is not read at all.
#ifdef _WIN32
  const bool sized = _fseeki64(f, 0, SEEK_END) == 0;
  const int64_t size = sized ? _ftelli64(f) : -1;
  _fseeki64(f, 0, SEEK_SET);
#else
  const bool sized = fseeko(f, 0, SEEK_END) == 0;
  const int64_t size = sized ? int64_t(ftello(f)) : -1;
  fseeko(f, 0, SEEK_SET);
#endif
  if (size >= 0 && uint64_t(size) > limit) {
    std::fclose(f);
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  uint8_t buf[65536];
  size_t n;
  // The limit is tested again here because the size may be unknown, or the file may have grown. At
  // exactly limit bytes one more read is made to see whether anything follows; the excess is at
  // most one buffer.
  while (out.size() <= limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    out.insert(out.end(), buf, buf + n);
  }
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) throw Exception(Format("Cannot read file \"%s\"", utf8Path.c_str()));
  if (out.size() > limit) return std::nullopt;
  return out;
}

void WriteFileBytes(const std::string& utf8Path, const uint8_t* data, size_t size) {
  FILE* f = OpenFile(utf8Path, true);
  if (!f) throw Exception(Format("Cannot create file \"%s\"", utf8Path.c_str()));
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  // Closing flushes buffered data and can fail by itself, so it counts as part of the write. It
  // stands first in the condition so that the file is closed even after a failed write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw Exception(Format("Cannot write file \"%s\"", utf8Path.c_str()));
}

// ---- Byte properties ----

namespace {

// Writes each property as a block: one byte of name length, the name, four bytes of data length
// with the lowest first, then the data. A four-letter name with 3 bytes of data takes 1 + 4 + 4 +
// 3 = 12 bytes.
class TBinaryPropertyWriter : public TFiler {
 public:
  explicit TBinaryPropertyWriter(TStream& out) : out_(out) {}
  void DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>&,
                            const std::function<void(TStream&)>& writeData, bool hasData) override {
    if (!hasData || !writeData) return;
    if (name.empty() || name.size() > 255) throw Exception(Format("Invalid property name \"%s\"", name.c_str()));
    // The length goes out before the data, so the value is collected here first.
    TMemoryStream value;
    writeData(value);
    if (value.Size() > INT32_MAX) throw EReadError("Stream write error");
    uint8_t n = static_cast<uint8_t>(name.size());
    out_.WriteBuffer(&n, 1);
    out_.WriteBuffer(name.data(), n);
    uint32_t len = static_cast<uint32_t>(value.Size());
    // Built by shifts, so the order does not depend on the machine: 300 becomes 44, 1, 0, 0.
    uint8_t le[4] = {uint8_t(len), uint8_t(len >> 8), uint8_t(len >> 16), uint8_t(len >> 24)};
    out_.WriteBuffer(le, 4);
    out_.WriteBuffer(value.Memory(), value.Size());
  }

 private:
  TStream& out_;
};

// Splits the stream into blocks in the constructor, then hands them out by name. Properties may
// therefore be defined in another order than they were written, and blocks nobody asks for are
// ignored.
class TBinaryPropertyReader : public TFiler {
 public:
  explicit TBinaryPropertyReader(TStream& in) {
    const int64_t end = in.Size();
    while (in.Position() < end) {
      uint8_t n = 0;
      in.ReadBuffer(&n, 1);
      std::string name(n, '\0');
      in.ReadBuffer(name.data(), n);
      uint8_t le[4];
      in.ReadBuffer(le, 4);
      // Widened to 64 bits before shifting, so a high top byte cannot make the length negative.
      int64_t len = int64_t(le[0]) | int64_t(le[1]) << 8 | int64_t(le[2]) << 16 | int64_t(le[3]) << 24;
      // The length is checked against what is left before anything is allocated.
      if (len > end - in.Position()) throw EReadError("Stream read error");
      std::vector<uint8_t> bytes(static_cast<size_t>(len));
      in.ReadBuffer(bytes.data(), len);
      blocks_.emplace_back(std::move(name), std::move(bytes));
    }
  }
  void DefineBinaryProperty(const std::string& name, const std::function<void(TStream&)>& readData,
                            const std::function<void(TStream&)>&, bool) override {
    if (!readData) return;
    // The first block of that name is used. If there is none, readData is not called and the
    // property keeps its value.
    for (auto& [blockName, bytes] : blocks_)
      if (blockName == name) {
        TMemoryStream value(bytes);
        readData(value);
        return;
      }
  }

 private:
  std::vector<std::pair<std::string, std::vector<uint8_t>>> blocks_;
};

}  // namespace

void DefineStreamProperty(TFiler& filer, const std::string& name, TMemoryStream& stream) {
  // Data is declared present even for an empty stream: the block of length zero makes reading
  // empty the target instead of leaving its old contents.
  filer.DefineBinaryProperty(
      name, [&stream](TStream& in) { stream.LoadFromStream(in); },
      [&stream](TStream& out) { stream.SaveToStream(out); }, true);
}

void WriteBinaryProperties(TPersistent& object, TStream& out) {
  TBinaryPropertyWriter w(out);
  object.DefineProperties(w);
}

void ReadBinaryProperties(TPersistent& object, TStream& in) {
  // Reads to the end of the stream, so nothing else may follow the blocks. All of them are parsed
  // before the object is touched, so a damaged stream throws without changing it.
  TBinaryPropertyReader r(in);
  object.DefineProperties(r);
}

// ---- TCollection ----

TCollectionItem::TCollectionItem(TCollection* collection) : collection_(collection) {
  if (collection_) collection_->items_.push_back(this);
}

// Taking itself out of the list is what lets Delete and Clear work by deleting the item alone.
TCollectionItem::~TCollectionItem() {
  if (!collection_) return;
  auto& v = collection_->items_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

int TCollectionItem::Index() const {
  if (!collection_) return -1;
  auto& v = collection_->items_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

// Runs while items_ still exists, since each item's destructor reaches into it.
TCollection::~TCollection() { Clear(); }

TCollectionItem* TCollection::Add() {
  TCollectionItem* item = makeItem_(this);
  // An item made without this collection joins it here.
  if (item->collection_ != this) {
    item->collection_ = this;
    items_.push_back(item);
  }
  return item;
}

TCollectionItem* TCollection::Items(int index) const {
  if (index < 0 || index >= Count()) throw ERangeError(Format("List index out of bounds (%d)", index));
  return items_[static_cast<size_t>(index)];
}

void TCollection::Delete(int index) { delete Items(index); }

// Each delete shortens the list through the item's destructor, which is what ends the loop.
void TCollection::Clear() {
  while (!items_.empty()) delete items_.back();
}

void TCollection::Assign(const TPersistent* source) {
  auto* src = dynamic_cast<const TCollection*>(source);
  if (!src) return TPersistent::Assign(source);
  // Must come before Clear, which would otherwise delete the very items to be copied.
  if (src == this) return;
  Clear();
  // Makes new items and assigns each one's contents, so the two collections share no items.
  for (TCollectionItem* item : src->items_) Add()->Assign(item);
}

}  // namespace rtl
