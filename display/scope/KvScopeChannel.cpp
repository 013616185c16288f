/*
 * Makes a scope channel: publishes its shade mode, points and markers, and creates its two queued
 * sink pins, whose deliveries go to the scope's Receive and ReceiveX. Both pins are listed in the
 * scope's pin lists under the channel's name. Construction ends by joining the scope's delivering
 * side. Destruction holds the data lock's stop lock while the channel leaves and its pins are
 * removed and freed. Assign copies samples under the scope's section and rebuilds the markers.
 */
#include "display/scope/KvScopeChannel.h"

#include "display/axes/KvAxisIndexProperty.h"
#include "display/scope/KvScope.h"

#include <mutex>

const TEnumNames<TKvScopeShadeMode>& ShadeModeNames() {
  static const TEnumNames<TKvScopeShadeMode> names = {{TKvScopeShadeMode::csmZero, "csmZero"},
                                                      {TKvScopeShadeMode::csmTop, "csmTop"},
                                                      {TKvScopeShadeMode::csmBottom, "csmBottom"}};
  return names;
}

const TClassInfo& TKvScopeChannel::StaticClassInfo() {
  return DefineClass<TKvScopeChannel, TKvDisplayChannel>("TKvScopeChannel", [](TPublished<TKvScopeChannel>& p) {
    p.Enumeration("ShadeMode", ShadeModeNames(), &TKvScopeChannel::ShadeMode, &TKvScopeChannel::SetShadeMode,
                  TKvScopeShadeMode::csmZero)
        .Object("Points", &TKvScopeChannel::Points_)
        .Collection("Markers", &TKvScopeChannel::Markers_,
                    [](const TKvScopeChannel& channel) { return channel.Markers()->Count() > 0; });
  });
}

TKvScopeChannel::TKvScopeChannel(TCollection& collection)
    : TKvDisplayChannel(collection, static_cast<TKvScopeChannels&>(collection).Scope()),
      Scope_(static_cast<TKvScopeChannels&>(collection).Scope()),
      Points_(Scope_, this) {
  SetColor(static_cast<TKvScopeChannels&>(collection).NextColor());
  // The default name counts the scope's input pins before this channel's pin is added. For
  // example, with two pins listed, the new channel becomes Channel2.
  const std::string name = "Channel" + std::to_string(Scope_.InputPins()->GetCount());
  // The base SetName is called directly because the override renames pins by looking them up, and
  // they do not exist yet.
  TKvDisplayChannel::SetName(name);
  // Both pins share the scope's data lock, the same lock whose stop lock the destructor takes.
  InputPin_.reset(new TKvLkComboRealIntComplexPairedQueuedSinkPin(
      &Scope_,
      [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
        return Scope_.Receive(*this, operation);
      },
      &Scope_.DataLock()));
  XInputPin_.reset(new TKvLkQueuedIntegerRealSinkPin(
      &Scope_,
      [this](TLkBasicPin*, const TGUID&, uint8_t, TLkNotifyOperation& operation) {
        return Scope_.ReceiveX(*this, operation);
      },
      &Scope_.DataLock()));
  Scope_.InputPins()->AddNamed(InputPin_.get(), name);
  Scope_.XInputPins()->AddNamed(XInputPin_.get(), name);
  // The channel joins the delivering side only after both pins exist and are listed.
  Scope_.Join(*this);
}

TKvScopeChannel::~TKvScopeChannel() {
  {
    // What is delivered meanwhile finds the stop pending and is skipped. A channel goes even when
    // another stop holds the lock: its pins must not outlive it.
    const TLkLockSection stop = Scope_.DataLock().StopLock();
    // The channel leaves the scope's receivers before its pins are removed and freed.
    Scope_.Leave(*this);
    Scope_.InputPins()->Remove(InputPin_.get());
    Scope_.XInputPins()->Remove(XInputPin_.get());
    InputPin_.reset();
    XInputPin_.reset();
  }
  // Relayout is skipped while the scope itself is being destroyed.
  if (!Scope_.IsDestroying()) Scope_.Relayout();
}

void TKvScopeChannel::SetShadeMode(TKvScopeShadeMode mode) {
  if (mode == ShadeMode_) return;
  ShadeMode_ = mode;
  Scope_.Redraw();
}

void TKvScopeChannel::SetName(const std::string& name) {
  TKvDisplayChannel::SetName(name);
  // The pins are listed under the channel's name.
  Scope_.InputPins()->SetPinName(Scope_.InputPins()->IndexOf(InputPin_.get()), name);
  Scope_.XInputPins()->SetPinName(Scope_.XInputPins()->IndexOf(XInputPin_.get()), name);
}

void TKvScopeChannel::Started(double rate, bool spectrum, bool xInUse) {
  SampleRate_.store(rate);
  Spectrum.store(spectrum);
  XInUse.store(xInUse);
}

TKvTraceHit TKvScopeChannel::HitTest(int x, int y) const {
  // The hit test uses Trace_, the pixels of the last paint, so hits follow what is on screen
  // rather than newer committed data.
  return HitTrace(Trace_, x, y, ChannelMode(), Points_.Visible(), int(Points_.Size()), Width());
}

void TKvScopeChannel::Assign(const TPersistent& source) {
  const auto* other = dynamic_cast<const TKvScopeChannel*>(&source);
  if (!other) return TKvDisplayChannel::Assign(source);
  // Returning on self-assignment matters because Markers_ is cleared before other's markers are
  // copied, which would otherwise copy from an emptied list.
  if (other == this) return;
  {
    // No commit of this scope runs between the two traces.
    const std::lock_guard guard(Scope_.Section);
    Data_.CopyFrom(other->Data_);
  }
  Markers_.Clear();
  const TKvScopeMarkerGroups& groups = *Scope_.MarkerGroups();
  for (int i = 0; i < other->Markers_.Count(); ++i) {
    const TKvScopeChannelMarker& marker = other->Markers_.Marker(i);
    TKvScopeChannelMarker& copy = Markers_.AddMarker();
    copy.SetName(marker.Name());
    copy.SetPosition(marker.Position());
    TKvScopeMarkerGroup* group = marker.MarkerGroup();
    // The source group's index is taken first, for use when the source belongs to another scope.
    const int index = group ? group->Index() : -1;
    // In the same scope the marker keeps the same group object. Otherwise it takes the group at
    // the same index here, so source group 2 maps to this scope's group 2. The marker gets no
    // group when it had none or this scope has too few groups.
    if (&other->Scope_ == &Scope_) copy.SetMarkerGroup(group);
    else if (index >= 0 && index < groups.Count()) copy.SetMarkerGroup(&groups.Group(index));
  }
  SetColor(other->Color());
  // A relayout follows because the samples, markers and colour may all have changed.
  Scope_.Relayout();
}

void TKvScopeChannel::DefineProperties(TFiler& filer) {
  TKvDisplayChannel::DefineProperties(filer);
  // The axis indices go through the shared helper after the base class's properties.
  DefineAxisIndexProperty(filer, *this);
}
