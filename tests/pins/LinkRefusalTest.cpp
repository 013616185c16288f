/*
 * Checks LinkRefusal, which explains in words why a pin may not link to a peer. The cases cover no
 * peer, the pin itself, two sources, two sinks, no common type and a cycle made by a declared
 * dependency, and an empty string means a link that would be made. CanLinkTo must agree with it in
 * every case, and asking must link nothing.
 */
#include "PinLayoutKit.h"
#include "StreamTestKit.h"

#include "pins/LkLinkRefusal.h"

#include <gtest/gtest.h>

namespace {

// Reason is the exact text expected, empty for a link that is allowed.
struct TRefusalCase {
  const char* What;
  TLkBasicPin* Pin;
  TLkBasicPin* Peer;
  std::string Reason;
};

TEST(LinkRefusal, SaysWhyEachKindOfLinkIsRefusedAndNothingForOneThatIsMade) {
  RegisterPinLayoutClasses();
  std::unique_ptr<TTestLinkRoot, TComponentDeleter> root(new TTestLinkRoot);
  root->SetName("Form1");
  auto* a = new TTestNode(root.get());
  a->SetName("A");
  auto* b = new TTestNode(root.get());
  b->SetName("B");
  auto* generator = new TTestAudioGenerator(root.get());
  generator->SetName("Generator");
  // A's output is made of its input: linking that input to the output would feed the output itself.
  a->OutputPin()->AddDependency(a->InputPin());

  // Because A's output depends on its input, linking that input to the output is refused as a
  // cycle, while B's input may take A's output.
  const TRefusalCase cases[] = {
      {"a link that is made", b->InputPin(), a->OutputPin(), ""},
      {"no peer", a->InputPin(), nullptr, "there is no pin to link Form1.A.InputPin to"},
      {"itself", a->InputPin(), a->InputPin(), "Form1.A.InputPin cannot link to itself"},
      {"two sources", a->OutputPin(), b->OutputPin(),
       "Form1.A.OutputPin and Form1.B.OutputPin are both source pins: a source links to sinks"},
      {"two sinks", a->InputPin(), b->InputPin(),
       "Form1.A.InputPin and Form1.B.InputPin are both sink pins: a source links to sinks"},
      {"no common type", b->InputPin(), generator->OutputPin(),
       "Form1.Generator.OutputPin sends Kv Universal stream, Dn Audio stream, and Form1.B.InputPin takes "
       "{0A000000-0000-0000-0000-00000000000A}: no type is common to both and no converter joins them"},
      {"a cycle", a->InputPin(), a->OutputPin(),
       "linking Form1.A.InputPin to Form1.A.OutputPin would make a cycle: Form1.A.OutputPin already depends on "
       "Form1.A.InputPin"},
  };
  for (const TRefusalCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(LinkRefusal(*c.Pin, c.Peer), c.Reason);
    // The reason is given exactly when Connect refuses (and nothing is linked by asking).
    EXPECT_EQ(c.Reason.empty(), c.Pin->CanLinkTo(c.Peer));
  }
  // B's input stays unlinked even after its allowed case was asked, and Connect refuses the
  // generator for the reason given above.
  EXPECT_FALSE(b->InputPin()->IsLinked());
  EXPECT_FALSE(b->InputPin()->Connect(generator->OutputPin()));
}

}  // namespace
