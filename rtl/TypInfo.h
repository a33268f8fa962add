// Published properties by name: a small registry of the properties code reads and writes
// as text names ("Color", "Font"), each with the classes it applies to (the class and its
// descendants). A property of a set type names its members, bit by bit. An event property
// holds its handler as a value of the event's own function type (empty when unassigned):
// whoever reads it must know that type, as code assigning a handler by name does.
#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Classes.h"

namespace rtl {

enum class TPropKind { pkOrdinal, pkSet, pkObject, pkString, pkMethod };

struct TPropInfo {
  std::string Name;
  TPropKind Kind = TPropKind::pkOrdinal;
  std::function<bool(const TObject*)> AppliesTo;
  std::function<int64_t(TObject*)> GetOrd;        // ordinals and sets (bit i = member i)
  std::function<void(TObject*, int64_t)> SetOrd;
  std::function<TObject*(TObject*)> GetObject;
  std::function<std::string(TObject*)> GetStr;
  std::function<void(TObject*, const std::string&)> SetStr;  // empty for a read-only text
  std::function<std::any(TObject*)> GetMethod;    // an empty any: no handler
  std::function<void(TObject*, std::any)> SetMethod;
  std::vector<std::string> SetMembers;            // names of bits 0..31 of a set
};

void RegisterProperty(TPropInfo info);
// The property of that name (exact, case-insensitive) for obj's class; nullptr when none.
const TPropInfo* FindProperty(const TObject* obj, std::string_view name);

// A set's text form: the names of its members joined by "," without brackets.
std::string SetToString(const TPropInfo& prop, int64_t value);
// Members named in text (empty items are skipped); raises EConvertError for an unknown name.
int64_t StringToSet(const TPropInfo& prop, std::string_view text);

// Registers an ordinal property of class T (and its descendants).
template <class T, class Get, class Set>
void RegisterOrdProperty(const char* name, Get get, Set set) {
  TPropInfo p;
  p.Name = name;
  p.AppliesTo = [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
  p.GetOrd = [get](TObject* o) { return static_cast<int64_t>(get(static_cast<T*>(o))); };
  p.SetOrd = [set](TObject* o, int64_t v) { set(static_cast<T*>(o), v); };
  RegisterProperty(std::move(p));
}

// A set property of class T: bit i of its value is member i of Members.
template <class T, class Get, class Set>
void RegisterSetProperty(const char* name, Get get, Set set, std::vector<std::string> members) {
  TPropInfo p;
  p.Name = name;
  p.Kind = TPropKind::pkSet;
  p.AppliesTo = [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
  p.GetOrd = [get](TObject* o) { return static_cast<int64_t>(get(static_cast<T*>(o))); };
  p.SetOrd = [set](TObject* o, int64_t v) { set(static_cast<T*>(o), v); };
  p.SetMembers = std::move(members);
  RegisterProperty(std::move(p));
}

template <class T, class Get>
void RegisterObjectProperty(const char* name, Get get) {
  TPropInfo p;
  p.Name = name;
  p.Kind = TPropKind::pkObject;
  p.AppliesTo = [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
  p.GetObject = [get](TObject* o) -> TObject* { return get(static_cast<T*>(o)); };
  RegisterProperty(std::move(p));
}

template <class T, class Get>
void RegisterStringProperty(const char* name, Get get) {
  TPropInfo p;
  p.Name = name;
  p.Kind = TPropKind::pkString;
  p.AppliesTo = [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
  p.GetStr = [get](TObject* o) { return std::string(get(static_cast<T*>(o))); };
  RegisterProperty(std::move(p));
}

// A text property that can also be written.
template <class T, class Get, class Set>
void RegisterStringProperty(const char* name, Get get, Set set) {
  TPropInfo p;
  p.Name = name;
  p.Kind = TPropKind::pkString;
  p.AppliesTo = [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
  p.GetStr = [get](TObject* o) { return std::string(get(static_cast<T*>(o))); };
  p.SetStr = [set](TObject* o, const std::string& v) { set(static_cast<T*>(o), v); };
  RegisterProperty(std::move(p));
}

// An event of class T whose handler type is Handler (a std::function); an unassigned one
// reads as an empty any, and an any of another type assigns nothing.
template <class T, class Handler, class Field>
void RegisterMethodProperty(const char* name, Field T::*field) {
  TPropInfo p;
  p.Name = name;
  p.Kind = TPropKind::pkMethod;
  p.AppliesTo = [](const TObject* o) { return dynamic_cast<const T*>(o) != nullptr; };
  p.GetMethod = [field](TObject* o) -> std::any {
    const Handler& h = static_cast<T*>(o)->*field;
    return h ? std::any(h) : std::any();
  };
  p.SetMethod = [field](TObject* o, std::any v) {
    Handler& h = static_cast<T*>(o)->*field;
    if (!v.has_value()) h = nullptr;
    else if (const Handler* given = std::any_cast<Handler>(&v)) h = *given;
  };
  RegisterProperty(std::move(p));
}

}  // namespace rtl
