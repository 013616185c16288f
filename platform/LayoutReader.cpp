/*
 * Turns parsed layout text into live components. ReadRoot parses the text, checks the root's class
 * and name, and walks the object tree with ReadObject, which creates children through the class
 * registry and hands each property to ReadProperty. Property values are consumed through a stack
 * of frames, one per open list, which the typed Read calls advance. Component references wait as
 * fixups until the whole tree exists, and then Loaded, the registered checks and the problem
 * report follow in that order. Components created so far are freed in reverse if anything throws,
 * and a thread-local pointer lets Tell reach the reading under way.
 */
#include "platform/LayoutReader.h"

#include "platform/ClassInfo.h"
#include "platform/Collection.h"
#include "platform/Component.h"
#include "platform/ErrorHook.h"
#include "platform/ScopeGuards.h"

#include <climits>
#include <cmath>
#include <mutex>

namespace {

// Splits a dotted property name into its steps: "Font.Name" gives {"Font", "Name"}, a name without
// a dot gives itself alone, and "Font." ends in an empty step.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t dot; (dot = path.find('.', start)) != std::string::npos; start = dot + 1)
    parts.push_back(path.substr(start, dot - start));
  parts.push_back(path.substr(start));
  return parts;
}

}  // namespace

namespace {

// The checks live in a function-local static and are shared by all threads under ChecksGuard.
std::vector<TLayoutReader::TCheck>& Checks() {
  static std::vector<TLayoutReader::TCheck> checks;
  return checks;
}
std::mutex& ChecksGuard() {
  static std::mutex guard;
  return guard;
}

// The reading under way on this thread, which collects what its objects could not have.
thread_local TLayoutReader* CurrentReading = nullptr;

}  // namespace

void TLayoutReader::AddCheck(TCheck check) {
  std::lock_guard lock(ChecksGuard());
  Checks().push_back(std::move(check));
}

// With no reading under way on this thread, the problem cannot wait for ReadRoot's report, so it
// goes to the error hook at once.
void TLayoutReader::Tell(std::exception_ptr problem) {
  if (CurrentReading) CurrentReading->Problems.push_back(std::move(problem));
  else PassErrorToHook(problem, "reading a layout");
}

void TLayoutReader::ReadRoot(TComponent& root, const std::string& text, TLayoutReading reading) {
  const TLayoutObject tree = ParseLayout(text);
  TLayoutReader reader(root);
  // Points CurrentReading at this reader while ReadRoot runs, so Tell, called from setters and
  // checks, adds to this reader's Problems.
  const TLkValueGuard<TLayoutReader*> current(CurrentReading, &reader);
  // A layout that fails to read leaves nothing of itself behind.
  const TLkFailureGuard undo([&] {
    // Reverse order frees children, which were created after their parents, before those parents;
    // the root itself is not freed, only taken out of loading.
    for (auto it = reader.Created.rbegin(); it != reader.Created.rend(); ++it) TComponent::Free(*it);
    root.SetLoading(false);
  });
  // Compared before anything is created, so a layout of the wrong class fails with nothing to
  // undo.
  if (tree.ClassName != root.ClassName())
    throw ELayoutReadError(tree.Line, "the layout is of class " + tree.ClassName + ", not " + root.ClassName());
  try {
    root.SetName(tree.Name);
  } catch (const EComponentError& error) {
    throw ELayoutReadError(tree.Line, error.what());
  }
  // Fixups run only after the whole tree is read, since a reference may name a component that
  // appears later in the text; Loaded follows both, so every component sees its references in
  // place.
  reader.ReadObject(root, tree);
  reader.ResolveFixups();
  // Loading holds the root first and then each child in document order, parents before their
  // children.
  for (TComponent* component : reader.Loading) component->Loaded();
  std::vector<TCheck> checks;
  {
    std::lock_guard lock(ChecksGuard());
    // Copied under the lock and run outside it, so a check that adds a check does not block on the
    // same non-recursive mutex.
    checks = Checks();
  }
  // A check may make links that are then refused, told here too while the reading is under way.
  for (const TCheck& check : checks)
    for (std::exception_ptr& problem : check(root)) reader.Problems.push_back(std::move(problem));
  // Problems is emptied before the loop; in Strict mode the first rethrow leaves ReadRoot through
  // the failure guard, which frees what the read created.
  for (const std::exception_ptr& problem : std::exchange(reader.Problems, {})) {
    if (reading == TLayoutReading::Strict) std::rethrow_exception(problem);
    PassErrorToHook(problem, "reading a layout");
  }
}

void TLayoutReader::ReadObject(TComponent& component, const TLayoutObject& object) {
  // Marks the component as loading before its properties are set, and records it so ReadRoot calls
  // Loaded on it later.
  component.SetLoading(true);
  Loading.push_back(&component);
  // Properties come before children, so a child's setters run after its parent's properties are
  // all set.
  for (const TLayoutProperty& property : object.Properties) ReadProperty(component, property);
  for (const TLayoutObject& child : object.Children) {
    const TClassInfo* info = ClassRegistry::Find(child.ClassName);
    if (!info) throw ELayoutReadError(child.Line, "unknown class " + child.ClassName);
    if (!info->Factory()) throw ELayoutReadError(child.Line, "class " + child.ClassName + " is not a component");
    // Every created component is owned by the root, whatever its place in the tree; the parent
    // link is set separately below.
    TComponent* created = info->Factory()(Root_);
    // Recorded before SetName, so a refused name still leaves the new component in the list the
    // failure guard frees.
    Created.push_back(created);
    try {
      created->SetName(child.Name);
    } catch (const EComponentError& error) {
      throw ELayoutReadError(child.Line, error.what());
    }
    created->SetParentComponent(&component);
    ReadObject(*created, child);
  }
}

void TLayoutReader::ReadProperty(TPersistent& object, const TLayoutProperty& property) {
  // ReadCollection calls ReadProperty again for each item while the collection's own value is
  // being read, so the outer cursor and line are kept here and put back at the end.
  const std::vector<TFrame> outer = std::move(Frames);
  const int outerLine = PropertyLine;
  Frames = {{&property.Value, 0}};
  PropertyLine = property.Line;

  const std::vector<std::string> path = SplitPath(property.Name);
  TPersistent* target = &object;
  // Every step but the last must be an Object property with an object behind it; for "Font.Name"
  // the target becomes the Font sub-object and "Name" is looked up there.
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const auto* sub = dynamic_cast<const TObjectPropertyInfo*>(target->ClassInfo().FindProperty(path[i]));
    if (!sub || sub->Kind() != TPropertyKind::Object) Error(target->ClassName() + " has no sub-object " + path[i]);
    target = sub->Object(*target);
    if (!target) Error(path[i] + " holds no object");
  }
  if (const TPropertyInfo* info = target->ClassInfo().FindProperty(path.back())) {
    info->Read(*target, *this);
  } else {
    // A name the class table lacks is offered to DefineProperties; DefineProperty reads only the
    // entry whose name matches ExtraName, and only the first such entry.
    ExtraName = path.back();
    ExtraHandled = false;
    target->DefineProperties(*this);
    if (!ExtraHandled) Error("unknown property " + property.Name + " of " + object.ClassName());
  }
  // More than one frame means a list was opened and not ended; values left in the property's own
  // frame mean the reader stopped early.
  if (Frames.size() != 1 || !EndOfList()) Error("value of " + property.Name + " not fully read");
  Frames = outer;
  PropertyLine = outerLine;
}

void TLayoutReader::DefineProperty(const std::string& name, const std::function<void(TLayoutReader&)>& read,
                                   const std::function<void(TLayoutWriter&)>&, bool) {
  // Every other name the object defines is passed over, since DefineProperties announces all of
  // them on each call.
  if (ExtraHandled || name != ExtraName) return;
  ExtraHandled = true;
  read(*this);
}

void TLayoutReader::Error(const std::string& problem) const {
  const TFrame& frame = Frames.back();
  // Names the line of the value the cursor is on; at the end of a list, where there is none, it
  // names the line of the property being read.
  const int line = frame.Index < frame.Values->size() ? (*frame.Values)[frame.Index].Line : PropertyLine;
  throw ELayoutReadError(line, problem);
}

const TLayoutValue& TLayoutReader::Current() const {
  if (EndOfList()) Error("a value is missing");
  const TFrame& frame = Frames.back();
  return (*frame.Values)[frame.Index];
}

const TLayoutValue& TLayoutReader::Take(TValueKind kind) {
  const TLayoutValue& value = Current();
  if (value.Kind != kind)
    Error(std::string("expected ") + ValueKindName(kind) + ", found " + ValueKindName(value.Kind));
  ++Frames.back().Index;
  return value;
}

TValueKind TLayoutReader::NextValue() const { return Current().Kind; }

bool TLayoutReader::EndOfList() const {
  const TFrame& frame = Frames.back();
  return frame.Index >= frame.Values->size();
}

int64_t TLayoutReader::ReadInteger(int64_t minimum, int64_t maximum) {
  // Checks the range while the value is still current, so Error names that value's line; a value
  // of another kind counts as 0 here.
  const int64_t value = Current().Kind == TValueKind::Integer ? Current().Integer : 0;
  if (value < minimum || value > maximum) Error("integer " + std::to_string(value) + " out of range");
  return Take(TValueKind::Integer).Integer;
}

double TLayoutReader::ReadFloat() {
  // An integer is widened to double, so a layout may write 2 where 2.0 is meant.
  if (NextValue() == TValueKind::Integer) return static_cast<double>(Take(TValueKind::Integer).Integer);
  if (NextValue() == TValueKind::Identifier) {
    // Values that have no number form are written as names.
    const std::string& name = Current().Text;
    // Any other identifier gives 0 and falls through to Take, which reports the wrong kind.
    const double special = name == "NaN" ? NAN : name == "Inf" ? INFINITY : name == "NegInf" ? -INFINITY : 0;
    if (special != 0 || std::isnan(special)) {
      ++Frames.back().Index;
      return special;
    }
  }
  return Take(TValueKind::Float).Float;
}

std::string TLayoutReader::ReadString() { return Take(TValueKind::String).Text; }

std::string TLayoutReader::ReadIdent() { return Take(TValueKind::Identifier).Text; }

bool TLayoutReader::ReadBoolean() {
  // Both names are checked before ReadIdent consumes the value, so Error still points at it.
  const std::string& name = Current().Kind == TValueKind::Identifier ? Current().Text : std::string();
  if (name != "True" && name != "False") Error("expected True or False");
  return ReadIdent() == "True";
}

std::vector<std::string> TLayoutReader::ReadSet() { return Take(TValueKind::Set).Names; }

std::vector<uint8_t> TLayoutReader::ReadBinary() { return Take(TValueKind::Binary).Bytes; }

void TLayoutReader::ReadListBegin() {
  // The frame points into the list value inside the parsed tree, which lives until ReadRoot
  // returns.
  const TLayoutValue& list = Take(TValueKind::List);
  Frames.push_back({&list.Items, 0});
}

void TLayoutReader::ReadListEnd() {
  // The bottom frame belongs to the property itself, so with fewer than two frames no list is
  // open.
  if (Frames.size() < 2) Error("no list to end");
  if (!EndOfList()) Error("too many values in a list");
  Frames.pop_back();
}

void TLayoutReader::SkipValue() {
  // Called only for its error when no value is left.
  Current();
  ++Frames.back().Index;
}

void TLayoutReader::ReadCollection(TCollection& collection) {
  const TLayoutValue& value = Take(TValueKind::Collection);
  // Existing items are dropped first; each layout item becomes one new item at the end, with its
  // properties read as nested property entries.
  collection.Clear();
  for (const TLayoutCollectionItem& item : value.Collection) {
    TCollectionItem& added = collection.Add();
    for (const TLayoutProperty& property : item.Properties) ReadProperty(added, property);
  }
}

void TLayoutReader::AddFixup(const std::string& name, std::function<bool(TComponent*)> apply) {
  // The current property's line is kept, so an unresolved name is reported where it was written.
  Fixups.push_back({name, PropertyLine, std::move(apply)});
}

std::any TLayoutReader::BindMethod(const std::string& name, std::type_index eventType) const {
  // Methods are looked up on the root's class only, whatever object the event belongs to.
  const TMethodInfo* method = Root_->ClassInfo().FindMethod(name);
  if (!method) Error(Root_->ClassName() + " has no method " + name);
  if (method->EventType != eventType) Error("method " + name + " does not fit the event");
  return method->Bind(*Root_);
}

void TLayoutReader::ResolveFixups() {
  // Fixups apply in the order their properties were read; the first unknown or ill-fitting name
  // ends the reading.
  for (const TFixup& fixup : Fixups) {
    TComponent* component = Root_->FindComponent(fixup.Name);
    if (!component) throw ELayoutReadError(fixup.Line, "unknown component " + fixup.Name);
    if (!fixup.Apply(component)) throw ELayoutReadError(fixup.Line, fixup.Name + " does not fit the property");
  }
}
