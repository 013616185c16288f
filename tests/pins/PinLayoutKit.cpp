/*
 * Publishes TTestNode's pin properties under the names that layouts read and write. It builds
 * every pin of a node under the node's own lock and releases them before the component's own
 * teardown.
 */
#include "PinLayoutKit.h"

#include "platform/Published.h"

const TClassInfo& TTestNode::StaticClassInfo() {
  return DefineClass<TTestNode, TComponent>("TTestNode", [](TPublished<TTestNode>& p) {
    p.Object("InputPin", &TTestNode::InputPin)
        .Object("OutputPin", &TTestNode::OutputPin)
        .Object("InputPins", &TTestNode::InputPins)
        .Object("OutputPins", &TTestNode::OutputPins)
        .Object("Taps", &TTestNode::Taps)
        .Object("StatePin", &TTestNode::StatePin);
  });
}

// List inputs and outputs are created by these callbacks as the count grows. Only the inputs
// report destroyed pins, into Destroyed, and the Taps list does not own its pins.
TTestNode::TTestNode(TComponent* owner)
    : TComponent(owner),
      InputPin_(new TTestSink(this, {TypeA}, &Lock)),
      OutputPin_(new TTestSource(this, {TypeA}, &Lock)),
      StatePin_(new TLkBoolStatePin(this, nullptr, &Lock)),
      InputPins_(std::make_unique<TLkPinListOwner>(
          this, &Lock, 0, 3, [this](TLkPinListOwner&) -> TLkBasicPin* { return new TTestSink(this, {TypeA}, &Lock); },
          [this](TLkPinListOwner&, TLkBasicPin* pin) { Destroyed.push_back(pin); })),
      OutputPins_(std::make_unique<TLkPinListOwner>(
          this, &Lock, 0, 4, [this](TLkPinListOwner&) -> TLkBasicPin* { return new TTestSource(this, {TypeA}, &Lock); },
          nullptr)),
      Taps_(std::make_unique<TLkPinList>(this, false, &Lock)) {}

TTestSink& TTestNode::AddTap() {
  // TapPins owns the new pin while Taps_ only refers to it.
  TTestSink& pin = *TapPins.emplace_back(new TTestSink(this, {TypeA}, &Lock));
  Taps_->Add(&pin);
  return pin;
}

// The lists are cleared first because Taps_ refers to pins that TapPins owns, and the list pins
// must leave their lists before the single pins and the component go.
void TTestNode::Destroying() {
  InputPins_->Clear();
  OutputPins_->Clear();
  Taps_->Clear();
  TapPins.clear();
  InputPin_.reset();
  OutputPin_.reset();
  StatePin_.reset();
  TComponent::Destroying();
}

const TClassInfo& TTestLinkRoot::StaticClassInfo() { return DefineClass<TTestLinkRoot, TComponent>("TTestLinkRoot"); }

void RegisterPinLayoutClasses() { RegisterClasses<TTestNode>(); }
