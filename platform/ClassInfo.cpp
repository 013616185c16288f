/*
 * Answers reflection queries on published class data by walking from a class up its Parent_ chain,
 * so a class sees everything its ancestors publish and a name found lower in the chain hides the
 * same name higher up. ForEachProperty instead recurses to the top first, so ancestors' properties
 * are visited before the class's own. A process-wide name map, guarded by one mutex, lets a layout
 * find a class by the name in an object header. TObject's info ends every chain, having no parent.
 */
#include "platform/ClassInfo.h"

#include "platform/Object.h"

#include <map>
#include <mutex>

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  // The walk includes this class itself, so a class inherits from itself.
  for (const TClassInfo* info = this; info; info = info->Parent_)
    if (info == &other) return true;
  return false;
}

bool TClassInfo::HiddenFromEditors() const {
  for (const TClassInfo* info = this; info; info = info->Parent_)
    if (info->Hidden) return true;
  return false;
}

void TClassInfo::ForEachProperty(const std::function<void(const TPropertyInfo&)>& visit) const {
  // Recursing before the loop yields declaration order from the root class down, which the reader
  // and writer rely on.
  if (Parent_) Parent_->ForEachProperty(visit);
  for (const auto& property : Properties) visit(*property);
}

const TPropertyInfo* TClassInfo::FindProperty(const std::string& name) const {
  for (const TClassInfo* info = this; info; info = info->Parent_)
    for (const auto& property : info->Properties)
      if (property->Name() == name) return property.get();
  return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(const std::string& name) const {
  for (const TClassInfo* info = this; info; info = info->Parent_)
    for (const TMethodInfo& method : info->Methods)
      if (method.Name == name) return &method;
  return nullptr;
}

const TFieldInfo* TClassInfo::FindField(const std::string& name) const {
  for (const TClassInfo* info = this; info; info = info->Parent_)
    for (const TFieldInfo& field : info->Fields)
      if (field.Name == name) return &field;
  return nullptr;
}

void TClassInfo::AddProperty(std::unique_ptr<TPropertyInfo> property) { Properties.push_back(std::move(property)); }

namespace {

std::mutex RegistryMutex;

std::map<std::string, const TClassInfo*>& Classes() {
  // A function-local static is built on first call, whichever registration comes first.
  static std::map<std::string, const TClassInfo*> classes;
  return classes;
}

}  // namespace

void ClassRegistry::Register(const TClassInfo& info) {
  std::lock_guard lock(RegistryMutex);
  // Registering a name again overwrites the pointer, so the last info registered under a name is
  // the one found.
  Classes()[info.Name()] = &info;
}

const TClassInfo* ClassRegistry::Find(const std::string& name) {
  std::lock_guard lock(RegistryMutex);
  const auto found = Classes().find(name);
  return found == Classes().end() ? nullptr : found->second;
}

const TClassInfo& TObject::StaticClassInfo() {
  static const TClassInfo info("TObject", nullptr);
  return info;
}

const std::string& TObject::ClassName() const { return ClassInfo().Name(); }

bool TObject::InheritsFrom(const TClassInfo& info) const { return ClassInfo().InheritsFrom(info); }

void TFloatPropertyInfo::SetValue(TPersistent& object, const TPropertyValue& value) const {
  if (const auto* number = std::get_if<double>(&value)) return Set(object, *number);
  // A whole number from an editor is accepted as a double; a bool or string raises EPropertyError.
  if (const auto* whole = std::get_if<int64_t>(&value)) return Set(object, static_cast<double>(*whole));
  throw EPropertyError(Name() + " takes a number");
}
