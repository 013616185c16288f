/*
 * Turns a class's table definition into property infos. TPublished wraps each member accessor in a
 * type-erased getter and setter and pairs it with a codec for its kind, and DefineClass builds the
 * class's TClassInfo once, attaching a factory where the class can be created from an owner. A
 * codec gives its kind both a layout form (Read and Write on the reader and writer) and an editor
 * form (ToValue and FromValue through TPropertyValue), so layout reading and property editing
 * apply the same setters. Sub-objects, collections, component references, events, root methods and
 * fields have their own entry classes, since they are not single values.
 */
#pragma once

// Building the class information of a class: which properties it publishes, with their kinds,
// accessors, declared defaults and stored-predicates, and (for root classes) its methods and
// fields. Each class defines its table once:
//
//   const TClassInfo& TPanel::StaticClassInfo() {
//     return DefineClass<TPanel, TWinControl>("TPanel", [](TPublished<TPanel>& p) {
//       p.Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth, 1);
//     });
//   }

#include "platform/ClassInfo.h"
#include "platform/Collection.h"
#include "platform/Colors.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

// Names of an enumeration's values in a layout.
template <class E>
using TEnumNames = std::vector<std::pair<E, const char*>>;
// Names of the members of a set: each stands for a bit of the set's value.
using TSetNames = std::vector<std::pair<uint32_t, const char*>>;

namespace published_detail {

// The editor's value as the alternative a kind takes; the complaint names what it takes.
template <class T>
const T& Expect(const TPropertyValue& value, const char* what) {
  // A value of another alternative, such as text for an integer property, is refused, and the
  // message names the kind the property takes.
  const T* taken = std::get_if<T>(&value);
  if (!taken) throw EPropertyError(std::string("takes ") + what);
  return *taken;
}

// A whole number within [minimum, maximum].
inline int64_t WholeNumber(const TPropertyValue& value, int64_t minimum, int64_t maximum) {
  const int64_t number = Expect<int64_t>(value, "a whole number");
  // Bounds are inclusive: for an Integer, 2147483648 is refused, and the message gives the whole
  // range.
  if (number < minimum || number > maximum)
    throw EPropertyError("takes whole numbers from " + std::to_string(minimum) + " to " + std::to_string(maximum) +
                         ", not " + std::to_string(number));
  return number;
}

// Each codec reads and writes a kind's layout text, and turns its values into an editor's and back.
struct TIntegerCodec {
  using T = int32_t;
  // The reader checks the range, so the narrowing cast drops no bits.
  T Read(TLayoutReader& reader) const { return static_cast<T>(reader.ReadInteger(INT32_MIN, INT32_MAX)); }
  void Write(TLayoutWriter& writer, T value) const { writer.WriteInteger(value); }
  TPropertyValue ToValue(T value) const { return int64_t{value}; }
  T FromValue(const TPropertyValue& value) const { return static_cast<T>(WholeNumber(value, INT32_MIN, INT32_MAX)); }
  TPropertyNames ValueNames() const { return {}; }
};

struct TUnsignedCodec {
  using T = uint32_t;
  // Negative numbers are read errors, not wrapped around.
  T Read(TLayoutReader& reader) const { return static_cast<T>(reader.ReadInteger(0, UINT32_MAX)); }
  void Write(TLayoutWriter& writer, T value) const { writer.WriteInteger(value); }
  TPropertyValue ToValue(T value) const { return int64_t{value}; }
  T FromValue(const TPropertyValue& value) const { return static_cast<T>(WholeNumber(value, 0, UINT32_MAX)); }
  TPropertyNames ValueNames() const { return {}; }
};

struct TBooleanCodec {
  using T = bool;
  T Read(TLayoutReader& reader) const { return reader.ReadBoolean(); }
  void Write(TLayoutWriter& writer, T value) const { writer.WriteBoolean(value); }
  TPropertyValue ToValue(T value) const { return value; }
  T FromValue(const TPropertyValue& value) const { return Expect<bool>(value, "a truth value"); }
  TPropertyNames ValueNames() const { return {}; }
};

struct TStringCodec {
  using T = std::string;
  T Read(TLayoutReader& reader) const { return reader.ReadString(); }
  void Write(TLayoutWriter& writer, const T& value) const { writer.WriteString(value); }
  TPropertyValue ToValue(const T& value) const { return value; }
  T FromValue(const TPropertyValue& value) const { return Expect<std::string>(value, "a text"); }
  TPropertyNames ValueNames() const { return {}; }
};

struct TColourCodec {
  using T = TColor;
  // An identifier must name a known colour; otherwise a number is read, signed or unsigned, and -1
  // and 4294967295 both become the same 32 bits.
  T Read(TLayoutReader& reader) const {
    if (reader.NextValue() == TValueKind::Identifier) {
      const std::string name = reader.ReadIdent();
      if (const auto color = IdentToColor(name)) return *color;
      reader.Error("unknown colour " + name);
    }
    // System colours are often written as unsigned numbers.
    return static_cast<T>(static_cast<uint32_t>(reader.ReadInteger(INT32_MIN, UINT32_MAX)));
  }
  void Write(TLayoutWriter& writer, T value) const {
    // Named colours are written by name, others as their number.
    if (const auto name = ColorToIdent(value)) writer.WriteIdent(*name);
    else writer.WriteInteger(value);
  }
  TPropertyValue ToValue(T value) const { return int64_t{value}; }
  // As in a layout, a system colour may come as the unsigned number of its bits.
  T FromValue(const TPropertyValue& value) const {
    // Same range as in a layout, so an editor may give a system colour either way.
    return static_cast<T>(static_cast<uint32_t>(WholeNumber(value, INT32_MIN, UINT32_MAX)));
  }
  TPropertyNames ValueNames() const { return {}; }
};

template <class E>
struct TEnumCodec {
  using T = E;
  // Points at the table handed to Enumeration, so that table must outlive the class information.
  const TEnumNames<E>* Names;
  T Read(TLayoutReader& reader) const {
    const std::string name = reader.ReadIdent();
    // Names compare with case here, unlike in ParsePropertyText.
    for (const auto& [value, each] : *Names)
      if (name == each) return value;
    reader.Error("invalid value " + name);
  }
  void Write(TLayoutWriter& writer, T value) const {
    for (const auto& [each, name] : *Names)
      if (each == value) return writer.WriteIdent(name);
    // A value with no name in the table is written as its number.
    writer.WriteInteger(static_cast<int64_t>(value));
  }
  TPropertyValue ToValue(T value) const { return static_cast<int64_t>(value); }
  T FromValue(const TPropertyValue& value) const {
    // Only values in the table are taken; a number between them is refused.
    const int64_t number = Expect<int64_t>(value, "one of its named values");
    for (const auto& [each, name] : *Names)
      if (static_cast<int64_t>(each) == number) return each;
    throw EPropertyError("has no value " + std::to_string(number));
  }
  TPropertyNames ValueNames() const {
    TPropertyNames names;
    for (const auto& [each, name] : *Names) names.emplace_back(static_cast<int64_t>(each), name);
    return names;
  }
};

struct TSetCodec {
  using T = uint32_t;
  const TSetNames* Names;
  T Read(TLayoutReader& reader) const {
    T bits = 0;
    for (const std::string& name : reader.ReadSet()) {
      bool known = false;
      // Each entry with the name contributes its bit, so a name listed twice sets both bits.
      for (const auto& [bit, each] : *Names)
        if (name == each) bits |= bit, known = true;
      if (!known) reader.Error("invalid set member " + name);
    }
    return bits;
  }
  void Write(TLayoutWriter& writer, T bits) const {
    std::vector<std::string> names;
    for (const auto& [bit, name] : *Names)
      if (bits & bit) names.emplace_back(name);
    writer.WriteSet(names);
  }
  TPropertyValue ToValue(T bits) const { return int64_t{bits}; }
  T FromValue(const TPropertyValue& value) const {
    // With member bits 1 and 2, 3 is taken, while 5 is refused with the message naming the bits 4.
    const auto bits = static_cast<T>(WholeNumber(value, 0, UINT32_MAX));
    T known = 0;
    for (const auto& [bit, name] : *Names) known |= bit;
    if (bits & ~known) throw EPropertyError("has no member for the bits " + std::to_string(bits & ~known));
    return bits;
  }
  TPropertyNames ValueNames() const {
    TPropertyNames names;
    for (const auto& [bit, name] : *Names) names.emplace_back(int64_t{bit}, name);
    return names;
  }
};

template <class C>
const C& Cast(const TPersistent& object) {
  // An unchecked cast: the object must be a C or derived from it, as when the entry was found
  // through that object's class information.
  return static_cast<const C&>(object);
}
template <class C>
C& Cast(TPersistent& object) {
  return static_cast<C&>(object);
}

template <class C, class Codec>
class TValueProperty : public TValuePropertyInfo {
public:
  using T = typename Codec::T;
  TValueProperty(std::string name, TPropertyKind kind, Codec codec, std::function<T(const C&)> get,
                 std::function<void(C&, T)> set, std::optional<T> defaultValue, std::function<bool(const C&)> stored)
      : TValuePropertyInfo(std::move(name), kind),
        Codec_(codec),
        Get(std::move(get)),
        Set(std::move(set)),
        Declared(std::move(defaultValue)),
        Stored(std::move(stored)) {}

  // The class's predicate can veto storing; otherwise the value is stored unless it equals the
  // declared default, and always when no default is declared.
  bool IsStored(const TPersistent& object) const override {
    const C& c = Cast<C>(object);
    if (Stored && !Stored(c)) return false;
    return !Declared || !(Get(c) == *Declared);
  }
  void Read(TPersistent& object, TLayoutReader& reader) const override { Set(Cast<C>(object), Codec_.Read(reader)); }
  void Write(const TPersistent& object, TLayoutWriter& writer) const override {
    Codec_.Write(writer, Get(Cast<C>(object)));
  }

  TPropertyValue Value(const TPersistent& object) const override { return Codec_.ToValue(Get(Cast<C>(object))); }
  // The value is converted before the setter runs, so a wrong kind or range leaves the object
  // unchanged; only conversion errors get the property's name in front.
  void SetValue(TPersistent& object, const TPropertyValue& value) const override {
    // The optional lets the converted value outlive the try block without default-constructing a
    // T.
    std::optional<T> taken;
    try {
      taken = Codec_.FromValue(value);
    } catch (const EPropertyError& error) {
      throw EPropertyError(Name() + " " + error.what());
    }
    Set(Cast<C>(object), std::move(*taken));
  }
  std::optional<TPropertyValue> Default() const override {
    return Declared ? std::optional<TPropertyValue>(Codec_.ToValue(*Declared)) : std::nullopt;
  }
  TPropertyNames Names() const override { return Codec_.ValueNames(); }

private:
  Codec Codec_;
  std::function<T(const C&)> Get;
  std::function<void(C&, T)> Set;
  std::optional<T> Declared;
  std::function<bool(const C&)> Stored;
};

template <class C>
class TFloatProperty : public TFloatPropertyInfo {
public:
  TFloatProperty(std::string name, std::function<double(const C&)> get, std::function<void(C&, double)> set,
                 std::optional<double> defaultValue, std::function<bool(const C&)> stored)
      : TFloatPropertyInfo(std::move(name)),
        Getter(std::move(get)),
        Setter(std::move(set)),
        Declared(defaultValue),
        Stored(std::move(stored)) {}

  double Get(const TPersistent& object) const override { return Getter(Cast<C>(object)); }
  void Set(TPersistent& object, double value) const override { Setter(Cast<C>(object), value); }
  bool IsStored(const TPersistent& object) const override {
    if (Stored && !Stored(Cast<C>(object))) return false;
    // The comparison is exact: a value that differs from the default only by rounding is still
    // stored.
    return !Declared || Get(object) != *Declared;
  }
  void Read(TPersistent& object, TLayoutReader& reader) const override { Set(object, reader.ReadFloat()); }
  void Write(const TPersistent& object, TLayoutWriter& writer) const override { writer.WriteFloat(Get(object)); }
  std::optional<TPropertyValue> Default() const override {
    return Declared ? std::optional<TPropertyValue>(*Declared) : std::nullopt;
  }

private:
  std::function<double(const C&)> Getter;
  std::function<void(C&, double)> Setter;
  std::optional<double> Declared;
  std::function<bool(const C&)> Stored;
};

template <class C>
class TSubObjectProperty : public TObjectPropertyInfo {
public:
  TSubObjectProperty(std::string name, TPropertyKind kind, std::function<TPersistent*(C&)> get,
                     std::function<const TPersistent*(const C&)> getConst, std::function<bool(const C&)> stored)
      : TObjectPropertyInfo(std::move(name), kind),
        Get(std::move(get)),
        GetConst(std::move(getConst)),
        Stored(std::move(stored)) {}

  TPersistent* Object(TPersistent& owner) const override { return Get(Cast<C>(owner)); }
  const TPersistent* Object(const TPersistent& owner) const override { return GetConst(Cast<C>(owner)); }
  bool IsStored(const TPersistent& object) const override {
    if (Stored && !Stored(Cast<C>(object))) return false;
    // A plain sub-object is stored unless its predicate vetoes it, its properties then going under
    // its name; a collection is stored only when it has items.
    if (Kind() != TPropertyKind::Collection) return true;
    const auto* collection = static_cast<const TCollection*>(Object(object));
    return collection && collection->Count() > 0;
  }
  void Read(TPersistent& object, TLayoutReader& reader) const override {
    // Layout entries reach a plain sub-object only through dotted names, which ReadProperty
    // resolves before any Read is called.
    if (Kind() != TPropertyKind::Collection) reader.Error(Name() + " holds an object; set its properties by name");
    reader.ReadCollection(*static_cast<TCollection*>(Object(object)));
  }
  void Write(const TPersistent& object, TLayoutWriter& writer) const override {
    writer.WriteCollection(*static_cast<const TCollection*>(Object(object)));
  }

private:
  std::function<TPersistent*(C&)> Get;
  std::function<const TPersistent*(const C&)> GetConst;
  std::function<bool(const C&)> Stored;
};

// The address of a sub-object, whether the table's getter yields it by pointer or by reference.
template <class T>
T* AddressOf(T* object) {
  // Taken for getters that return a pointer; a data-member pointer invoked on the owner yields a
  // reference and takes the other overload.
  return object;
}
template <class T>
T* AddressOf(T& object) {
  return &object;
}

template <class C, class T>
class TComponentProperty : public TComponentPropertyInfo {
public:
  TComponentProperty(std::string name, std::function<T*(const C&)> get, std::function<void(C&, T*)> set)
      : TComponentPropertyInfo(std::move(name)), Getter(std::move(get)), Setter(std::move(set)) {}

  bool Set(TPersistent& object, TComponent* component) const override {
    T* typed = dynamic_cast<T*>(component);
    // Null is accepted and clears the reference; a component of another class is refused, which
    // ResolveFixups reports.
    if (component && !typed) return false;
    Setter(Cast<C>(object), typed);
    return true;
  }
  TComponent* Get(const TPersistent& object) const override { return Getter(Cast<C>(object)); }
  // Only a set reference is written.
  bool IsStored(const TPersistent& object) const override { return Get(object) != nullptr; }
  void Read(TPersistent& object, TLayoutReader& reader) const override {
    // The name is resolved after the whole layout is read, since it may name a component defined
    // further down; until then the lambda keeps the property info and the object by address.
    reader.AddFixup(reader.ReadIdent(), [this, &object](TComponent* component) { return Set(object, component); });
  }
  void Write(const TPersistent& object, TLayoutWriter& writer) const override {
    TComponent* component = Get(object);
    TComponent* root = component->Root();
    // A component of another root is written with that root's name in front, e.g. "Form2.Button1".
    writer.WriteIdent(root == writer.Root() ? component->Name() : root->Name() + "." + component->Name());
  }

private:
  std::function<T*(const C&)> Getter;
  std::function<void(C&, T*)> Setter;
};

template <class C, class Signature>
class TEventProperty : public TPropertyInfo {
public:
  TEventProperty(std::string name, TEvent<Signature> C::*member)
      : TPropertyInfo(std::move(name), TPropertyKind::Event), Member(member) {}

  // Stored when the event has a method name.
  bool IsStored(const TPersistent& object) const override { return !(Cast<C>(object).*Member).MethodName().empty(); }
  void Read(TPersistent& object, TLayoutReader& reader) const override {
    const std::string method = reader.ReadIdent();
    // The requested type is std::function<Signature>, the same type Method stores, so the any_cast
    // below matches whenever BindMethod accepts.
    const std::any function = reader.BindMethod(method, typeid(std::function<Signature>));
    (Cast<C>(object).*Member).Bind(method, std::any_cast<std::function<Signature>>(function));
  }
  void Write(const TPersistent& object, TLayoutWriter& writer) const override {
    writer.WriteIdent((Cast<C>(object).*Member).MethodName());
  }

private:
  // A pointer to a member of C, possibly converted by Event from a base class's member.
  TEvent<Signature> C::*Member;
};

}  // namespace published_detail

// The table builder handed to a class's definition; each call adds one entry.
template <class C>
class TPublished {
public:
  using TStored = std::function<bool(const C&)>;

  explicit TPublished(TClassInfo& info) : Info(info) {}

  template <class G, class S>
  TPublished& Integer(const char* name, G get, S set, std::optional<int32_t> defaultValue = {}, TStored stored = {}) {
    // The value kinds differ only in their codec and in the PropertyKind that editors see.
    return Value(name, TPropertyKind::Integer, published_detail::TIntegerCodec{}, get, set, defaultValue, stored);
  }
  template <class G, class S>
  TPublished& Unsigned(const char* name, G get, S set, std::optional<uint32_t> defaultValue = {}, TStored stored = {}) {
    return Value(name, TPropertyKind::Unsigned, published_detail::TUnsignedCodec{}, get, set, defaultValue, stored);
  }
  template <class G, class S>
  TPublished& Boolean(const char* name, G get, S set, std::optional<bool> defaultValue = {}, TStored stored = {}) {
    return Value(name, TPropertyKind::Boolean, published_detail::TBooleanCodec{}, get, set, defaultValue, stored);
  }
  template <class G, class S>
  TPublished& String(const char* name, G get, S set, std::optional<std::string> defaultValue = {},
                     TStored stored = {}) {
    return Value(name, TPropertyKind::String, published_detail::TStringCodec{}, get, set, std::move(defaultValue),
                 stored);
  }
  template <class G, class S>
  TPublished& Colour(const char* name, G get, S set, std::optional<TColor> defaultValue = {}, TStored stored = {}) {
    return Value(name, TPropertyKind::Colour, published_detail::TColourCodec{}, get, set, defaultValue, stored);
  }
  template <class E, class G, class S>
  TPublished& Enumeration(const char* name, const TEnumNames<E>& names, G get, S set,
                          std::optional<std::type_identity_t<E>> defaultValue = {}, TStored stored = {}) {
    // The codec keeps the address of `names`, so the table must outlive the class information, as
    // a static does.
    return Value(name, TPropertyKind::Enumeration, published_detail::TEnumCodec<E>{&names}, get, set, defaultValue,
                 stored);
  }
  template <class G, class S>
  TPublished& Set(const char* name, const TSetNames& names, G get, S set, std::optional<uint32_t> defaultValue = {},
                  TStored stored = {}) {
    // The set's name table is likewise kept by address.
    return Value(name, TPropertyKind::Set, published_detail::TSetCodec{&names}, get, set, defaultValue, stored);
  }
  template <class G, class S>
  TPublished& Float(const char* name, G get, S set, std::optional<double> defaultValue = {}, TStored stored = {}) {
    // Floats use their own property class; the getter's result is converted to double, and the
    // setter receives a double.
    Info.AddProperty(std::make_unique<published_detail::TFloatProperty<C>>(
        name, [get](const C& c) { return static_cast<double>(std::invoke(get, c)); },
        [set](C& c, double value) { std::invoke(set, c, value); }, defaultValue, stored));
    return *this;
  }
  // A sub-object owned by the object; its properties are written with the property's name in
  // front ("Font.Name"). `get` yields it from the owner, as const as the owner is: the data member
  // that holds it (`&C::Font_`), or, where that is a base's private member, a generic lambda over
  // the accessor pair (`[](auto& c) { return c.Font(); }`); an accessor of a part held by pointer
  // does as well.
  template <class G>
  TPublished& Object(const char* name, G get, TStored stored = {}) {
    // Object and Collection differ only in kind, which decides how the entry is read, written and
    // stored.
    return SubObject(name, TPropertyKind::Object, get, stored);
  }
  template <class G>
  TPublished& Collection(const char* name, G get, TStored stored = {}) {
    return SubObject(name, TPropertyKind::Collection, get, stored);
  }
  // A reference to a component of class T.
  template <class T, class G, class S>
  TPublished& Component(const char* name, G get, S set) {
    // The getter's result is converted to T*; the setter receives only a T* that
    // TComponentProperty has checked with dynamic_cast.
    Info.AddProperty(std::make_unique<published_detail::TComponentProperty<C, T>>(
        name, [get](const C& c) -> T* { return std::invoke(get, c); },
        [set](C& c, T* value) { std::invoke(set, c, value); }));
    return *this;
  }
  // The event may be a member of a base class of C.
  template <class Signature, class Owner>
  TPublished& Event(const char* name, TEvent<Signature> Owner::*member) {
    // An implicit conversion from a pointer to a member of a base to a pointer to a member of C.
    TEvent<Signature> C::*own = member;
    Info.AddProperty(std::make_unique<published_detail::TEventProperty<C, Signature>>(name, own));
    return *this;
  }
  // A method of this root class that events of the given signature can be bound to.
  template <class Signature, class M>
  TPublished& Method(const char* name, M method) {
    // The stored function binds the method to a given root on demand; dynamic_cast<C&> throws
    // std::bad_cast if that root is not a C.
    Info.AddMethod({name, typeid(std::function<Signature>), [method](TComponent& root) -> std::any {
                      C& self = dynamic_cast<C&>(root);
                      // The event function holds a reference to the root, so it must not be called
                      // after the root is gone.
                      return std::function<Signature>([&self, method](auto&&... args) {
                        return std::invoke(method, self, std::forward<decltype(args)>(args)...);
                      });
                    }});
    return *this;
  }
  // Objects of this class are stored but not shown by property editors.
  TPublished& HideFromEditors() {
    Info.HideFromEditors();
    return *this;
  }
  // A field of this root class set to the owned component of the same name.
  template <class T>
  TPublished& Field(const char* name, T* C::*member) {
    // Null clears the field; a component of another class returns false and leaves the field
    // unchanged.
    Info.AddField({name, [member](TComponent& root, TComponent* component) {
                     T* typed = dynamic_cast<T*>(component);
                     if (component && !typed) return false;
                     dynamic_cast<C&>(root).*member = typed;
                     return true;
                   }});
    return *this;
  }

private:
  template <class Codec, class G, class S>
  TPublished& Value(const char* name, TPropertyKind kind, Codec codec, G get, S set,
                    std::optional<typename Codec::T> defaultValue, TStored stored) {
    using T = typename Codec::T;
    // Getter results are converted to the codec's type, so, for example, a getter returning int
    // can back an Unsigned property.
    Info.AddProperty(std::make_unique<published_detail::TValueProperty<C, Codec>>(
        name, kind, codec, [get](const C& c) { return static_cast<T>(std::invoke(get, c)); },
        [set](C& c, T value) { std::invoke(set, c, static_cast<decltype(value)>(value)); }, std::move(defaultValue),
        std::move(stored)));
    return *this;
  }
  template <class G>
  TPublished& SubObject(const char* name, TPropertyKind kind, G get, TStored stored) {
    // Two getters are kept, one for each constness of the owner; AddressOf lets `get` yield either
    // a pointer or a reference.
    Info.AddProperty(std::make_unique<published_detail::TSubObjectProperty<C>>(
        name, kind, [get](C& c) -> TPersistent* { return published_detail::AddressOf(std::invoke(get, c)); },
        [get](const C& c) -> const TPersistent* { return published_detail::AddressOf(std::invoke(get, c)); },
        std::move(stored)));
    return *this;
  }

  // The information being filled, held by reference; DefineClass uses the builder only while the
  // table is built.
  TClassInfo& Info;
};

// The class information of C, derived from Base, with the entries `publish` adds. Components that
// can be built from an owner alone get a factory, so that layouts can create them by class name.
template <class C, class Base, class Publish>
const TClassInfo& DefineClass(const char* name, Publish publish) {
  // Function-local statics: the information is built once, on the first call, with the base's
  // information made first, and C++ makes that first initialization thread-safe.
  static TClassInfo info(name, &Base::StaticClassInfo());
  // A separate static makes the publish step run exactly once, after info exists, however often
  // StaticClassInfo is called.
  static const bool built = [&] {
    TPublished<C> table(info);
    publish(table);
    // Only concrete components with a constructor taking an owner get a factory; other classes are
    // still published but cannot be created by a layout.
    if constexpr (std::is_base_of_v<TComponent, C> && !std::is_abstract_v<C> && std::is_constructible_v<C, TComponent*>)
      info.SetFactory([](TComponent* owner) -> TComponent* { return new C(owner); });
    return true;
  }();
  (void)built;
  return info;
}

// A class without entries of its own.
template <class C, class Base>
const TClassInfo& DefineClass(const char* name) {
  // An empty publish step: the class adds no entries of its own.
  return DefineClass<C, Base>(name, [](TPublished<C>&) {});
}

// Makes the classes known to layouts by name.
template <class... Classes>
void RegisterClasses() {
  (ClassRegistry::Register(Classes::StaticClassInfo()), ...);
}
