/*
 * Holds the published class descriptions and behaviour of the layout test classes. Each
 * DefineClass call lists properties with getter, setter and a default equal to the member
 * initialiser in the header. TTestThing and TTestRoot log their Loaded, Destroying and destructor
 * calls to the shared TestLog, which the component tests read back in order. TTestThing clears its
 * Peer through free notifications and reads and writes a custom "Extra" property by hand.
 */
#include "LayoutTestClasses.h"

#include "platform/Published.h"

// One log shared by every test; tests clear it before the steps they check.
std::vector<std::string>& TestLog() {
  static std::vector<std::string> log;
  return log;
}

const TClassInfo& TTestSettings::StaticClassInfo() {
  return DefineClass<TTestSettings, TEzLockedPersistentNotify>("TTestSettings", [](TPublished<TTestSettings>& p) {
    p.Float("Level", &TTestSettings::Level, &TTestSettings::SetLevel, 100.0)
        .Integer("Count", &TTestSettings::Count, &TTestSettings::SetCount, 0);
  });
}

const TClassInfo& TTestItem::StaticClassInfo() {
  return DefineClass<TTestItem, TLkExtCollectionItem>("TTestItem", [](TPublished<TTestItem>& p) {
    p.String("Title", &TTestItem::Title, &TTestItem::SetTitle, std::string())
        .Float("Weight", &TTestItem::Weight, &TTestItem::SetWeight, 1.0);
  });
}

const TClassInfo& TTestItems::StaticClassInfo() { return DefineClass<TTestItems, TLkExtCollection>("TTestItems"); }

// Records the item's index at the moment it was added.
void TTestItems::ItemAdded(TCollectionItem& item) { Added.push_back("item " + std::to_string(item.Index())); }

const TClassInfo& TTestThing::StaticClassInfo() {
  static const TEnumNames<TShape> shapes = {
      {TShape::shCircle, "shCircle"}, {TShape::shSquare, "shSquare"}, {TShape::shTriangle, "shTriangle"}};
  static const TSetNames flags = {{fgRed, "fgRed"}, {fgGreen, "fgGreen"}, {fgBlue, "fgBlue"}};
  return DefineClass<TTestThing, TComponent>("TTestThing", [](TPublished<TTestThing>& p) {
    // Covers one property of each published kind, with Peer as a reference to another component
    // and OnPing as an event.
    p.Integer("Size", &TTestThing::Size, &TTestThing::SetSize, 10)
        .Unsigned("Mask", &TTestThing::Mask, &TTestThing::SetMask, 0u)
        .Boolean("Active", &TTestThing::Active, &TTestThing::SetActive, false)
        .Float("Gain", &TTestThing::Gain, &TTestThing::SetGain, 0.5)
        .Enumeration("Shape", shapes, &TTestThing::Shape, &TTestThing::SetShape, TShape::shCircle)
        .Set("Flags", flags, &TTestThing::Flags, &TTestThing::SetFlags, 0u)
        .String("Text", &TTestThing::Text, &TTestThing::SetText, std::string())
        .Colour("Tint", &TTestThing::Tint, &TTestThing::SetTint, 0x0000FF)
        .Object("Settings", &TTestThing::Settings)
        .Collection("Items", &TTestThing::Items)
        .Component<TTestThing>("Peer", &TTestThing::Peer, &TTestThing::SetPeer)
        .Event("OnPing", &TTestThing::OnPing);
  });
}

TTestThing::TTestThing(TComponent* owner)
    : TComponent(owner), Settings_(std::make_unique<TTestSettings>(this)), Items_(std::make_unique<TTestItems>(this)) {}

TTestThing::~TTestThing() { TestLog().push_back("~" + Name()); }

void TTestThing::SetPeer(TTestThing* peer) {
  Peer_ = peer;
  // Registration makes the peer's removal call Notification, which clears Peer_.
  if (peer) FreeNotification(peer);
}

void TTestThing::DefineProperties(TFiler& filer) {
  // Reading (1 'a' (2 'b')) gives Extra {"1", "a", "(2;b;)"}. Writing sends every entry back as a
  // string, and the last argument skips the property while Extra is empty.
  filer.DefineProperty(
      "Extra",
      [this](TLayoutReader& reader) {
        // Records whether loading is under way while the property is being read.
        LoadingSeenWhileReading = IsLoading();
        // A list whose items are integers, strings or lists of them, one level deep.
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
          if (reader.NextValue() == TValueKind::List) {
            reader.ReadListBegin();
            std::string inner = "(";
            while (!reader.EndOfList())
              inner += reader.NextValue() == TValueKind::Integer ? std::to_string(reader.ReadInteger()) + ";"
                                                                 : reader.ReadString() + ";";
            reader.ReadListEnd();
            Extra.push_back(inner + ")");
          } else if (reader.NextValue() == TValueKind::Integer) {
            Extra.push_back(std::to_string(reader.ReadInteger()));
          } else {
            Extra.push_back(reader.ReadString());
          }
        }
        reader.ReadListEnd();
      },
      [this](TLayoutWriter& writer) {
        writer.WriteListBegin();
        for (const std::string& item : Extra) writer.WriteString(item);
        writer.WriteListEnd();
      },
      !Extra.empty());
}

void TTestThing::Loaded() {
  TComponent::Loaded();
  TestLog().push_back("Loaded " + Name());
}

void TTestThing::Notification(TComponent* component, TOperation operation) {
  // Peer_ is cleared before the base class handles the removal.
  if (operation == TOperation::opRemove && component == Peer_) Peer_ = nullptr;
  TComponent::Notification(component, operation);
}

void TTestThing::Destroying() {
  // A virtual call that must still reach the whole object.
  TestLog().push_back("Destroying " + Name() + " " + ClassName());
  TComponent::Destroying();
}

const TClassInfo& TTestRoot::StaticClassInfo() {
  return DefineClass<TTestRoot, TComponent>("TTestRoot", [](TPublished<TTestRoot>& p) {
    p.Field("Thing1", &TTestRoot::Thing1)
        .Field("Thing2", &TTestRoot::Thing2)
        .Method<TNotifyEvent>("Ping", &TTestRoot::Ping)
        .Method<void(TObject*, int&)>("Count", &TTestRoot::Count);
  });
}

TTestRoot::~TTestRoot() { TestLog().push_back("~" + Name()); }

void TTestRoot::Ping(TObject*) { ++Pings; }

void TTestRoot::Count(TObject*, int& value) { ++value; }

void TTestRoot::Loaded() {
  TComponent::Loaded();
  TestLog().push_back("Loaded " + Name());
}

void TTestRoot::Destroying() {
  TestLog().push_back("Destroying " + Name() + " " + ClassName());
  TComponent::Destroying();
}

// Only TTestThing is registered; tests construct TTestRoot directly.
void RegisterTestClasses() { RegisterClasses<TTestThing>(); }
