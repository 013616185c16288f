/*
 * Reads layouts of TTestNode components, linked through single pins and pin lists, into a
 * TTestLinkRoot. Each test checks the links that result from both ends and writes the root back to
 * compare the text. Reading goes through the fixture's Read after SetUp has registered the
 * classes. TearDown requires the global LkPlaceholders registry to be empty, so a test that leaves
 * placeholders for links it could not resolve frees them itself. TErrorHookCapture collects the
 * messages told for links not made on reading or not stored on writing, while strict reading and
 * malformed properties raise exceptions instead.
 */
#include "../ErrorHookCapture.h"
#include "PinLayoutKit.h"

#include "pins/LkWatchers.h"
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace {

using TRoot = std::unique_ptr<TTestLinkRoot, TComponentDeleter>;

// Two nodes linked every way: pin to pin, pin to list pin, list pin to list pin.
const std::string Forward = R"(object Form1: TTestLinkRoot
  object Producer1: TTestNode
    OutputPin.Form = Form1
    OutputPin.SinkPins = (
      Form1.Consumer1.InputPin
      (
        Form1.Consumer1.InputPins._Pin1
        'Form1.Consumer1.InputPins.Pin [1]'))
    InputPins.Count = 0
    InputPins.Form = Form1
    InputPins.Pins = ()
    OutputPins.Count = 2
    OutputPins.Form = Form1
    OutputPins.Pins = (
      Sinks
      (
        (
          Form1.Consumer1.InputPins._Pin0
          'Form1.Consumer1.InputPins.Pin [0]'))
      nil)
    Taps.Count = 0
    Taps.Form = Form1
  end
  object Consumer1: TTestNode
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.Producer1.OutputPin
    InputPins.Count = 2
    InputPins.Form = Form1
    InputPins.Pins = (
      (
        Form1.Producer1.OutputPins._Pin0
        'Form1.Producer1.OutputPins.Pin [0]')
      Form1.Producer1.OutputPin)
    OutputPins.Count = 0
    OutputPins.Form = Form1
    OutputPins.Pins = ()
    Taps.Count = 0
    Taps.Form = Form1
  end
end
)";

// The same objects in the other order.
std::string Reversed() {
  // The root's own "end\n" is the last one in the text, so rfind finds it and not an object's "
  // end\n". The result is header, then the consumer block up to the root's end, then the producer
  // block up to the consumer, then "end\n". So H P C end becomes H C P end.
  const size_t producer = Forward.find("  object Producer1");
  const size_t consumer = Forward.find("  object Consumer1");
  const size_t end = Forward.rfind("end\n");
  return Forward.substr(0, producer) + Forward.substr(consumer, end - consumer) +
         Forward.substr(producer, consumer - producer) + "end\n";
}

// Each test builds its roots here and must leave no placeholder behind, or TearDown fails.
class LinkLayout : public ::testing::Test {
protected:
  // The reader creates components by class name, so TTestNode must be registered before any layout
  // is read.
  void SetUp() override { RegisterPinLayoutClasses(); }
  // Placeholders stand in for pins a link names before they are found, so an empty registry means
  // every named pin was either resolved or freed by the test.
  void TearDown() override { EXPECT_TRUE(LkPlaceholders::All().empty()); }
  // The root is created without a name; ReadRoot takes its name from the text's header, as the
  // test of another root name shows.
  TRoot Read(const std::string& text) {
    TRoot root(new TTestLinkRoot);
    TLayoutReader::ReadRoot(*root, text);
    return root;
  }
  // The dynamic_cast to a reference throws std::bad_cast if the named component is not a
  // TTestNode.
  static TTestNode& Node(TRoot& root, const char* name) { return dynamic_cast<TTestNode&>(*root->FindComponent(name)); }
  // Checks each link from both of its ends. The producer's sinks come in the order SinkPins lists
  // them, so GetSink(1) is the consumer's list pin 1. The producer's list pin 1 was written as nil
  // and must stay unlinked.
  static void ExpectTheGraph(TRoot& root) {
    TTestNode& producer = Node(root, "Producer1");
    TTestNode& consumer = Node(root, "Consumer1");
    ASSERT_EQ(consumer.InputPins()->GetCount(), 2);
    ASSERT_EQ(producer.OutputPins()->GetCount(), 2);
    EXPECT_EQ(consumer.InputPin()->GetSource(), producer.OutputPin());
    EXPECT_EQ(consumer.InputPins()->GetPin(0)->GetLinkedPin(0), producer.OutputPins()->GetPin(0));
    EXPECT_EQ(consumer.InputPins()->GetPin(1)->GetLinkedPin(0), producer.OutputPin());
    ASSERT_EQ(producer.OutputPin()->GetSinkCount(), 2);
    EXPECT_EQ(producer.OutputPin()->GetSink(0), consumer.InputPin());
    EXPECT_EQ(producer.OutputPin()->GetSink(1), consumer.InputPins()->GetPin(1));
    EXPECT_FALSE(producer.OutputPins()->GetPin(1)->IsLinked());
  }
};

// In the reversed text the consumer names producer pins before the producer exists, so those links
// rest on placeholders. The check that none remain shows they were all resolved, and the identical
// write shows the writer keeps the order in which components were read.
TEST_F(LinkLayout, LoadsInEitherOrderWithTheSameLinksAndWritesBack) {
  for (const std::string& text : {Forward, Reversed()}) {
    TRoot root = Read(text);
    ExpectTheGraph(root);
    EXPECT_TRUE(LkPlaceholders::All().empty());
    EXPECT_EQ(TLayoutWriter::WriteRoot(*root), text);
  }
}

TEST_F(LinkLayout, LinksResolveUnderAnotherRootName) {
  std::string text = Forward;
  // Only the first "Form1", in the header, is replaced, so every link path still begins with
  // Form1, yet the same graph forms. On writing, every path starts with the root's new name.
  text.replace(text.find("Form1"), 5, "Main");
  TRoot root = Read(text);
  EXPECT_EQ(root->Name(), "Main");
  ExpectTheGraph(root);
  EXPECT_EQ(TLayoutWriter::WriteRoot(*root), std::regex_replace(Forward, std::regex("Form1"), "Main"));
}

TEST_F(LinkLayout, ARootWithoutANameWritesPathsThatReadBack) {
  // The links name Form1; read into a root without a name they start at the owner.
  std::string text = Forward;
  // Replaces the whole header line, leaving a root that has no name.
  text.replace(0, text.find('\n'), "object TTestLinkRoot");
  // The writer drops each ".Form = Form1" line and begins every path at the owner, so expected
  // removes those lines and every "Form1." prefix.
  std::string expected = std::regex_replace(text, std::regex(R"(    \w+\.Form = Form1\n)"), "");
  expected = std::regex_replace(expected, std::regex("Form1\\."), "");
  TRoot root = Read(text);
  ExpectTheGraph(root);
  const std::string written = TLayoutWriter::WriteRoot(*root);
  EXPECT_EQ(written, expected);
  // The first root is destroyed before the written text is read, so the second read cannot link to
  // its pins.
  root.reset();
  TRoot again = Read(written);
  ExpectTheGraph(again);
  EXPECT_EQ(TLayoutWriter::WriteRoot(*again), written);
  // Under a root without a name, list pins named before their list made them leave their
  // placeholders behind (the links are made all the same); the next test starts without them.
  for (TLkUnloadedPin* placeholder : LkPlaceholders::All()) LkPlaceholders::Free(placeholder);
}

// The ident path names a list slot by "_Pin" and its index. The display path uses the pin's name,
// which is "Pin [index]" until SetPinName gives one. The false argument drops the root, and the
// relative paths drop the owner as well. For a single pin both forms are the property name.
TEST_F(LinkLayout, PathsNameTheRootTheOwnerAndThePropertyOrTheListSlot) {
  TRoot root = Read(Forward);
  TTestNode& consumer = Node(root, "Consumer1");
  TLkBasicPin* second = consumer.InputPins()->GetPin(1);
  EXPECT_EQ(second->GetIdentPath(true), "Form1.Consumer1.InputPins._Pin1");
  EXPECT_EQ(second->GetDisplayPath(true), "Form1.Consumer1.InputPins.Pin [1]");
  consumer.InputPins()->SetPinName(1, "Channel1");
  EXPECT_EQ(second->GetDisplayPath(true), "Form1.Consumer1.InputPins.Channel1");
  EXPECT_EQ(second->GetIdentPath(false), "Consumer1.InputPins._Pin1");
  EXPECT_EQ(second->GetRelativePath(), "InputPins.Channel1");
  EXPECT_EQ(second->GetRelativeIdentPath(), "InputPins._Pin1");
  EXPECT_EQ(second->GetOwnerName(), "Consumer1");
  EXPECT_EQ(consumer.OutputPin()->GetDisplayPath(true), "Form1.Consumer1.OutputPin");
  EXPECT_EQ(consumer.OutputPin()->GetIdentPath(true), "Form1.Consumer1.OutputPin");
  // The written link names the display path by the new name.
  EXPECT_NE(TLayoutWriter::WriteRoot(*root).find("'Form1.Consumer1.InputPins.Channel1'"), std::string::npos);
}

// Collapses each run of whitespace to one space, then removes the space after "(" and before ")".
// For example, "(\n      A\n      B)" becomes "( A B)" and then "(A B)", so layouts differing only
// in line breaks compare equal.
std::string Squeezed(std::string text) {
  text = std::regex_replace(text, std::regex("\\s+"), " ");
  text = std::regex_replace(text, std::regex("\\( "), "(");
  return std::regex_replace(text, std::regex(" \\)"), ")");
}

TEST_F(LinkLayout, TheListFormsOfTheSystemsLayoutReadAndWriteExactly) {
  // Builds a node block with empty Taps, since node writes those two lines for every node.
  auto node = [](const std::string& name, const std::string& inputs, const std::string& outputs) {
    return "  object " + name + ": TTestNode\n" + inputs + outputs +
           "    Taps.Count = 0\n    Taps.Form = Form1\n  end\n";
  };
  // Builds the Count, Form and Pins lines of one pin list, so the count given must match the
  // entries in pins.
  auto list = [](const std::string& list, int count, const std::string& pins) {
    return "    " + list + ".Count = " + std::to_string(count) + "\n    " + list + ".Form = Form1\n    " + list +
           ".Pins = " + pins + "\n";
  };
  // A converter has no inputs and one output list pin. "Sinks" followed by a parenthesised list is
  // that pin's entry, holding one slot per sink.
  auto converterOut = [&](int n, const std::string& sinks) {
    return node("DnAudioToReal" + std::to_string(n), list("InputPins", 0, "()"),
                list("OutputPins", 1, "(Sinks (" + sinks + "))"));
  };
  // One sink entry: the ident path, then the display path in quotes.
  auto slot = [](const std::string& owner, const std::string& list, int index, const std::string& name) {
    return "(Form1." + owner + "." + list + "._Pin" + std::to_string(index) + " 'Form1." + owner + "." + list + "." +
           name + "')";
  };
  const std::string producerSlot = "OutputPins";
  // DnAudioToReal2 feeds both KvAdd1's pin 1 and KvScope3's pin 1. KvScope3's pin 0 is nil, and
  // DnRealToAudio1's list pin names KvAdd1's single output pin by its bare path.
  const std::string text =
      "object Form1: TTestLinkRoot\n" + converterOut(1, slot("KvAdd1", "InputPins", 0, "Pin [0]")) +
      converterOut(2, slot("KvAdd1", "InputPins", 1, "Pin [1]") + " " + slot("KvScope3", "InputPins", 1, "Channel1")) +
      converterOut(3, slot("KvAdd1", "InputPins", 2, "Pin [2]")) +
      node("KvAdd1",
           list("InputPins", 3,
                "(" + slot("DnAudioToReal1", producerSlot, 0, "Pin [0]") + " " +
                    slot("DnAudioToReal2", producerSlot, 0, "Pin [0]") + " " +
                    slot("DnAudioToReal3", producerSlot, 0, "Pin [0]") + ")"),
           list("OutputPins", 0, "()")) +
      node("DnRealToAudio1", list("InputPins", 1, "(Form1.KvAdd1.OutputPin)"), list("OutputPins", 0, "()")) +
      node("KvScope3", list("InputPins", 2, "(nil " + slot("DnAudioToReal2", producerSlot, 0, "Pin [0]") + ")"),
           list("OutputPins", 0, "()")) +
      "end\n";
  // KvAdd1's output pin writes its own end of the link to the real-to-audio converter.
  std::string expected = text;
  // Only KvAdd1 has three inputs, so the find lands in its block. The inserted lines go before its
  // InputPins because the writer writes properties in published order, with OutputPin ahead of
  // InputPins.
  expected.insert(expected.find("    InputPins.Count = 3"),
                  "    OutputPin.Form = Form1\n    OutputPin.SinkPins = ((Form1.DnRealToAudio1.InputPins._Pin0 "
                  "'Form1.DnRealToAudio1.InputPins.Pin [0]'))\n");
  TRoot root(new TTestLinkRoot);
  TLayoutReader::ReadRoot(*root, text);
  // The scope names its second input after its channel; names are not stored with the layout.
  Node(root, "KvScope3").InputPins()->SetPinName(1, "Channel1");
  EXPECT_EQ(Squeezed(TLayoutWriter::WriteRoot(*root)), Squeezed(expected));
  // The link stored only at DnRealToAudio1's end also appears at KvAdd1's end after reading.
  EXPECT_EQ(Node(root, "KvAdd1").OutputPin()->GetSink(0), Node(root, "DnRealToAudio1").InputPins()->GetPin(0));
}

// Part one: a link to a missing component is not made but told. Part two: each malformed property
// raises a read error that gives its line.
TEST_F(LinkLayout, APathNamingNothingLeavesAPlaceholderAndWrongShapesAreReadErrors) {
  TErrorHookCapture hook;
  TRoot root = Read(R"(object Form1: TTestLinkRoot
  object A: TTestNode
    InputPin.SourcePin = Form1.Nobody.OutputPin
  end
end
)");
  // The message names the first part of the path that did not resolve, here the component Nobody.
  EXPECT_EQ(Node(root, "A").InputPin()->GetSource(), nullptr);  // refused at run time, and told
  EXPECT_EQ(hook.Errors(), std::vector<std::string>{"reading a layout: The link of Form1.A.InputPin to "
                                                    "Form1.Nobody.OutputPin is not made: Form1 holds no component "
                                                    "named Nobody"});
  // The unresolved end stays as one placeholder with the path that was named. Its kind is Source
  // because a sink's SourcePin named it. It is freed here so TearDown finds none.
  ASSERT_EQ(LkPlaceholders::All().size(), 1u);
  EXPECT_EQ(LkPlaceholders::All()[0]->GetIdentPath(true), "Form1.Nobody.OutputPin");
  EXPECT_EQ(LkPlaceholders::All()[0]->GetKind(), TLkPinKind::Source);
  LkPlaceholders::Free(LkPlaceholders::All()[0]);

  struct TBad {
    const char* Property;
    int Line;
  };
  // Each case puts a wrong shape where a path, a list or a quoted display path is expected,
  // including a list form in Taps. Each must raise ELayoutReadError rather than be read.
  for (const TBad& bad : {TBad{"InputPin.SourcePin = 5", 3}, TBad{"OutputPin.SinkPins = Form1.A.InputPin", 3},
                          TBad{"OutputPin.SinkPins = ((Form1.A.InputPin 7))", 3}, TBad{"InputPins.Pins = nil", 3},
                          TBad{"InputPins.Pins = (Sinks 'x')", 3}, TBad{"Taps.Pins = ((Form1.A.OutputPin))", 3}}) {
    TRoot other(new TTestLinkRoot);
    const std::string text =
        std::string("object Form1: TTestLinkRoot\n  object B: TTestNode\n    ") + bad.Property + "\n  end\nend\n";
    try {
      TLayoutReader::ReadRoot(*other, text);
      ADD_FAILURE() << bad.Property << " was read";
    } catch (const ELayoutReadError& error) {
      EXPECT_EQ(error.Line(), bad.Line) << bad.Property << ": " << error.what();
    }
    // A read that failed partway may have left placeholders, so they are freed before the next
    // case.
    for (TLkUnloadedPin* placeholder : LkPlaceholders::All()) LkPlaceholders::Free(placeholder);
  }
}

// Found by the fuzzer (tests/fuzz/seeds/unnamed-owner-link.layout, there under the fuzzer's root
// class): a node without a name whose input is linked, with paths that name nothing beside.
const std::string UnnamedOwnerLink = R"(object FYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYrm1: TTestLinkRoot
  object Producer1: TTestNode
     end
  object  TTestNode
    InputPin.Form = Form1
    InputPin.SourcePin = ((Form1.Producer1.OutputPin Form1.Consumer1.InputPins._iPn0))
    InputPins.Count = 2
    InputPins.Form = Form1
    InputPins.Pins = (
      Thing1(Form1.Producer1.OutputPins._Pin0 'Form1.Produaer1.OutputPins.Pin [0]')
      Fobm1.Producer1.OutputPin
 )   Taps.Pins = (Form1.Producer1.OutputPin nil (Form1.X.Y 'Form1.X.Y'))
  end
end
)";

// The root's name is taken from the read root rather than assumed from the text. The unnamed node
// is component 1, after Producer1. Its source link is made from its own end, while the producer's
// sink list cannot write that link because the sink has no path.
TEST_F(LinkLayout, AnOwnerWithoutANameKeepsItsLinksAtItsOwnEndOnly) {
  TErrorHookCapture hook;
  TRoot root = Read(UnnamedOwnerLink);
  TTestNode& producer = Node(root, "Producer1");
  auto& unnamed = dynamic_cast<TTestNode&>(*root->Components(1));
  ASSERT_EQ(unnamed.InputPin()->GetSource(), producer.OutputPin());
  const std::string written = TLayoutWriter::WriteRoot(*root);
  const std::string rootName = root->Name();
  // The list's link to a pin the producer does not have is told as the layout is read.
  EXPECT_EQ(hook.Errors(),
            (std::vector<std::string>{"reading a layout: The link of " + rootName + "..InputPins.Pin [1] to " +
                                          rootName + ".Produaer1.OutputPins.Pin [0] is not made: " + rootName +
                                          ".Producer1 has no pin OutputPins._Pin0",
                                      "writing a layout: The link of " + rootName + ".Producer1.OutputPin to " +
                                          rootName + "..InputPin is not stored: " + rootName +
                                          "..InputPin has no path that a layout can name (a named owner, "
                                          "and the pin a published property of it)"}));
  // The unnamed owner shows as an empty segment ("..") in messages, but such a path must never
  // reach the written text.
  EXPECT_EQ(written.find(".."), std::string::npos) << written;
  root.reset();
  for (TLkUnloadedPin* placeholder : LkPlaceholders::All()) LkPlaceholders::Free(placeholder);

  // The node's own end names the producer, which is read before it: the link comes back.
  TRoot again = Read(written);
  // On reading back, only the node's own end carries the link, and since it names the earlier-read
  // producer, the link is restored.
  EXPECT_EQ(dynamic_cast<TTestNode&>(*again->Components(1)).InputPin()->GetSource(),
            Node(again, "Producer1").OutputPin());
  EXPECT_EQ(TLayoutWriter::WriteRoot(*again), written);
  again.reset();
  for (TLkUnloadedPin* placeholder : LkPlaceholders::All()) LkPlaceholders::Free(placeholder);
}

// Pins that a layout cannot name, linked to a producer and a consumer: two sinks and a source.
struct TUnnameablePeers {
  // Linked as a sink of the producer's output, with the consumer's input ordered after it.
  TLkBasicPin* FirstSink;
  // Linked as a sink of the producer's list pin 0.
  TLkBasicPin* SecondSink;
  // The source of the consumer's list pin 0.
  TLkBasicPin* Source;
};

TEST_F(LinkLayout, LinksToPinsALayoutCannotNameAreLeftOutAndReported) {
  // Owns what the cases make outside the root.
  std::vector<TLkPinPtr<TLkBasicPin>> loosePins;
  std::unique_ptr<TTestComponent, TComponentDeleter> chain;
  struct TCase {
    const char* Name;
    std::function<TUnnameablePeers(TTestLinkRoot&)> Make;
    // True only for the unnamed node inside the root: its own ends are written and name the
    // producer and consumer, so its links come back on reading.
    bool ComesBack;  // the peers' own ends are written and name the producer and the consumer
  };
  const TCase cases[] = {
      {"a pin without owner",
       [&](TTestLinkRoot&) {
         for (int i = 0; i < 2; ++i) loosePins.emplace_back(new TTestSink(nullptr, {TypeA}));
         loosePins.emplace_back(new TTestSource(nullptr, {TypeA}));
         return TUnnameablePeers{loosePins[0].get(), loosePins[1].get(), loosePins[2].get()};
       },
       false},
      {"pins that are no published property",
       [&](TTestLinkRoot&) {
         chain.reset(new TTestComponent);
         chain->SetName("Chain");
         auto* sink = new TTestComponent(chain.get());
         sink->SetName("Sink");
         // The pins belong to a named component under "Chain", which is not in the root. Added by
         // AddSink and AddSource, they are no published property, so no path reaches them.
         return TUnnameablePeers{&sink->AddSink({TypeA}), &sink->AddSink({TypeA}), &sink->AddSource({TypeA})};
       },
       false},
      {"an owner without a name",
       [&](TTestLinkRoot& root) {
         auto* node = new TTestNode(&root);
         node->InputPins()->SetCount(1);
         // An owner without a name: the pins are published properties, but their path has no owner
         // segment.
         return TUnnameablePeers{node->InputPin(), node->InputPins()->GetPin(0), node->OutputPin()};
       },
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRoot root = Read(R"(object Form1: TTestLinkRoot
  object Producer1: TTestNode
    OutputPins.Count = 1
  end
  object Consumer1: TTestNode
    InputPins.Count = 1
  end
end
)");
    TTestNode& producer = Node(root, "Producer1");
    TTestNode& consumer = Node(root, "Consumer1");
    const TUnnameablePeers peers = c.Make(*root);
    ASSERT_TRUE(peers.FirstSink->Connect(producer.OutputPin()));
    // Puts the consumer's input after FirstSink in the producer's order of sinks. Because
    // FirstSink cannot be named, this order can only be written without it.
    ASSERT_TRUE(consumer.InputPin()->ConnectAfter(producer.OutputPin(), peers.FirstSink));
    ASSERT_TRUE(peers.SecondSink->Connect(producer.OutputPins()->GetPin(0)));
    ASSERT_TRUE(consumer.InputPins()->GetPin(0)->Connect(peers.Source));

    TErrorHookCapture hook;
    const std::string written = TLayoutWriter::WriteRoot(*root);
    const auto notStored = [](TLkBasicPin& pin, TLkBasicPin& peer, const std::string& what, TLkBasicPin& unnameable) {
      return "writing a layout: The link of " + pin.GetDisplayPath(true) + " to " + peer.GetDisplayPath(true) + " " +
             what + ": " + unnameable.GetDisplayPath(true) +
             " has no path that a layout can name (a named owner, and the pin a published property of it)";
    };
    TLkBasicPin& output = *producer.OutputPin();
    // Five messages, in writing order. Each end of a link to an unnameable pin reports it once.
    // Both ends of the ordered link report the lost order, naming FirstSink as the pin with no
    // path.
    EXPECT_EQ(hook.Errors(),
              (std::vector<std::string>{
                  notStored(output, *peers.FirstSink, "is not stored", *peers.FirstSink),
                  notStored(output, *consumer.InputPin(), "is stored without its order", *peers.FirstSink),
                  notStored(*producer.OutputPins()->GetPin(0), *peers.SecondSink, "is not stored", *peers.SecondSink),
                  notStored(*consumer.InputPin(), output, "is stored without its order", *peers.FirstSink),
                  notStored(*consumer.InputPins()->GetPin(0), *peers.Source, "is not stored", *peers.Source)}));
    root.reset();
    chain.reset();
    loosePins.clear();

    // The root and the outside objects are gone, so only what was written can be linked.
    TRoot again = Read(written);
    TTestNode& producerAgain = Node(again, "Producer1");
    TTestNode& consumerAgain = Node(again, "Consumer1");
    EXPECT_EQ(consumerAgain.InputPin()->GetSource(), producerAgain.OutputPin());
    // The order was not stored, so the consumer's input comes after nothing.
    EXPECT_EQ(producerAgain.OutputPin()->GetAfterPin(consumerAgain.InputPin()), nullptr);
    // The count is 2 when the unnamed node's own end brought FirstSink back, and 1 for the
    // consumer alone otherwise.
    EXPECT_EQ(producerAgain.OutputPin()->GetSinkCount(), c.ComesBack ? 2 : 1);
    EXPECT_EQ(producerAgain.OutputPins()->GetPin(0)->IsLinked(), c.ComesBack);
    EXPECT_EQ(consumerAgain.InputPins()->GetPin(0)->IsLinked(), c.ComesBack);
    EXPECT_EQ(TLayoutWriter::WriteRoot(*again), written);
  }
}

// The first two entries link pin 0 and then pin 1 after pin 0. The third is refused, and the two
// earlier links keep their order.
TEST_F(LinkLayout, AStoredAfterPinCycleIsRefusedWhenRead) {
  // The third item would put pin 0 after pin 1, which already comes after pin 0.
  TErrorHookCapture hook;
  TRoot root = Read(R"(object Form1: TTestLinkRoot
  object T: TTestNode
    InputPins.Count = 2
  end
  object S: TTestNode
    OutputPin.SinkPins = (
      (Form1.T.InputPins._Pin0 'Form1.T.InputPins.Pin [0]')
      (Form1.T.InputPins._Pin1 Form1.T.InputPins._Pin0 'Form1.T.InputPins.Pin [1]')
      (Form1.T.InputPins._Pin0 Form1.T.InputPins._Pin1 'Form1.T.InputPins.Pin [0]'))
  end
end
)");
  TTestSource& source = *Node(root, "S").OutputPin();
  TLkBasicPin* first = Node(root, "T").InputPins()->GetPin(0);
  TLkBasicPin* second = Node(root, "T").InputPins()->GetPin(1);
  EXPECT_EQ(source.GetSinkCount(), 2);
  EXPECT_EQ(source.GetAfterPin(first), nullptr);
  EXPECT_EQ(source.GetAfterPin(second), first);
  EXPECT_EQ(hook.Errors(), (std::vector<std::string>{
                               "reading a layout: The link of Form1.S.OutputPin to Form1.T.InputPins.Pin [0] is not "
                               "made: it cannot come after Form1.T.InputPins.Pin [1], which is no link of the same "
                               "source or already comes after it"}));
}

// The producer names Consumer1 before it is read, so the link waits as a placeholder until the
// final check after all objects are read.
TEST_F(LinkLayout, ALinkStoredOnlyAtTheFirstEndReachesAPinFurtherDown) {
  // The consumer stores no link of its own, so only the check at the end can take up the producer's.
  TRoot root = Read(R"(object Form1: TTestLinkRoot
  object Producer1: TTestNode
    OutputPin.SinkPins = (
      Form1.Consumer1.InputPin)
  end
  object Consumer1: TTestNode
  end
end
)");
  EXPECT_EQ(Node(root, "Consumer1").InputPin()->GetSource(), Node(root, "Producer1").OutputPin());
}

}  // namespace

namespace {

// Two links that name pins no layout object has: a misspelt pin and a component that is not there.
const std::string UnmadeLinks = R"(object Form1: TTestLinkRoot
  object Consumer1: TTestNode
    InputPin.Form = Form1
    InputPin.SourcePin = Form1.Producer1.OutputPinz
  end
  object Producer1: TTestNode
    OutputPin.Form = Form1
    OutputPin.SinkPins = (
      Form1.Consumer2.InputPin)
  end
end
)";

// Tolerant reading tells each unmade link, naming its missing pin or missing component. Strict
// reading raises the first as ELkLinkNotMade.
TEST_F(LinkLayout, ALinkToAPinThatIsNotThereIsToldWithThePartThatDidNotResolveOrRaisedWhenStrict) {
  {
    TErrorHookCapture hook;
    TRoot root = Read(UnmadeLinks);
    EXPECT_EQ(hook.Errors(),
              (std::vector<std::string>{"reading a layout: The link of Form1.Consumer1.InputPin to "
                                        "Form1.Producer1.OutputPinz is not made: Form1.Producer1 has no pin OutputPinz",
                                        "reading a layout: The link of Form1.Producer1.OutputPin to "
                                        "Form1.Consumer2.InputPin is not made: Form1 holds no component named "
                                        "Consumer2"}));
    root.reset();
    for (TLkUnloadedPin* placeholder : LkPlaceholders::All()) LkPlaceholders::Free(placeholder);
  }
  // Strict: the first is raised, and nothing of the layout remains.
  TRoot root(new TTestLinkRoot);
  // The inner try checks the message and rethrows, so that EXPECT_THROW still sees the exception's
  // type.
  EXPECT_THROW(
      {
        try {
          TLayoutReader::ReadRoot(*root, UnmadeLinks, TLayoutReading::Strict);
        } catch (const ELkLinkNotMade& error) {
          EXPECT_NE(std::string(error.what()).find("Form1.Producer1 has no pin OutputPinz"), std::string::npos);
          throw;
        }
      },
      ELkLinkNotMade);
  // A strict read that fails removes the components it had made, so the root is left empty.
  EXPECT_EQ(root->ComponentCount(), 0);
  for (TLkUnloadedPin* placeholder : LkPlaceholders::All()) LkPlaceholders::Free(placeholder);
}

}  // namespace
