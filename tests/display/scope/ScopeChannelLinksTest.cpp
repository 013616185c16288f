// The scope's channel links: which links draw at all, the band and the bars between two channels
// under their traces, the highlighted outline, hover, deleting a hovered link, and storage.
#include "platform/LayoutReader.h"
#include "platform/LayoutWriter.h"
#include "tests/display/scope/ScopeItemsKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The colour a drawn link fills its band and bars with; Between compares against it.
constexpr uint32_t Grey = 0x808080;
// The colour the outline takes when the link is highlighted.
constexpr uint32_t Lime = 0x00FF00;
constexpr uint32_t Background = 0;

// Two channels, flat at 50 and at -50 over samples 0 … 10 (the view from -1 to 11), and a link
// between them.
class ScopeChannelLink : public testing::Test {
protected:
  // The constructor body runs after both member initialisers, so Link already exists when the
  // channels and their data are set up.
  ScopeChannelLink() {
    // The view reaches one sample past each end, so samples 0 and 10 lie inside the picture rather
    // than on its edges.
    Scope->XAxis()->Min()->SetValue(-1);
    Scope->XAxis()->Max()->SetValue(11);
    // Adds channel 1, which the fixture's data and the link's second end need.
    Scope->Channels()->AddChannel();
    ShowValues(*Scope, 0, std::vector<double>(11, 50));
    ShowValues(*Scope, 1, std::vector<double>(11, -50));
    Expose(*Scope);
  }
  // Samples the picture at a sample's X and at value 0's Y, halfway between the traces at 50 and
  // -50, so inside the band and on neither trace.
  uint32_t Between(const QImage& image, double sample) const { return Rgb(image, XAt(*Scope, sample), YAt(*Scope, 0)); }

  TItemScopePtr Scope = ItemScope();
  // A reference into the scope's link list; the deletion test frees what it refers to, so nothing
  // may use it after Delete.
  TKvDisplayChannelLink& Link = Scope->ChannelLinks()->AddLink();
};

// One row of the draw table: the link's two indices, whether channel 1 is hidden, and whether the
// band should appear.
struct TDrawCase {
  const char* Name;
  int32_t First, Second;
  bool HideSecond;
  bool Drawn;
};

TEST_F(ScopeChannelLink, DrawsOnlyBetweenTwoDifferentVisibleChannels) {
  const std::vector<TDrawCase> cases = {
      {"two channels", 0, 1, false, true},     {"equal indices", 1, 1, false, false},
      {"no such channel", 0, 2, false, false}, {"negative index", -1, 0, false, false},
      {"hidden channel", 0, 1, true, false},
  };
  for (const TDrawCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Link.SetFirstChannelIndex(c.First);
    Link.SetSecondChannelIndex(c.Second);
    // Rows share one fixture, so visibility is set on every row; only the last hides channel 1.
    Scope->Channels()->Channel(1).SetVisible(!c.HideSecond);
    EXPECT_EQ(Between(Expose(*Scope), 5), c.Drawn ? Grey : Background);
  }
}

// Bar mode with width 3 covers x - 1 … x + 1 at each sample and nothing between samples.
TEST_F(ScopeChannelLink, BarsJoinMatchingPointsAndLeaveGapsBetweenThem) {
  Link.SetChannelLinkMode(TKvScopeChannelLinkMode::clmBar);
  Link.SetWidth(3);
  const QImage image = Expose(*Scope);
  const int x = XAt(*Scope, 5), next = XAt(*Scope, 6);
  // With more than 5 pixels between samples, the next bar starts at next - 1 > x + 4, so x + 3 and
  // the midpoint fall outside both bars.
  ASSERT_GT(next - x, 5);
  EXPECT_EQ(Rgb(image, x - 1, YAt(*Scope, 0)), Grey);
  EXPECT_EQ(Rgb(image, x + 1, YAt(*Scope, 0)), Grey);
  EXPECT_EQ(Rgb(image, x + 3, YAt(*Scope, 0)), Background);
  EXPECT_EQ(Rgb(image, (x + next) / 2, YAt(*Scope, 0)), Background);
}

// One pixel left of sample 0 lies outside the band, where only an outline can paint.
TEST_F(ScopeChannelLink, IsOutlinedFromTheLegendAndUnderTheMouseWhenAskedTo) {
  // Just outside the band, beside the first sample.
  const auto highlighted = [&] { return Rgb(Expose(*Scope), XAt(*Scope, 0) - 1, YAt(*Scope, 0)) == Lime; };
  EXPECT_FALSE(highlighted());
  Link.SetLegendHighlight(true);
  EXPECT_TRUE(highlighted());
  Link.SetLegendHighlight(false);
  // A move onto the band makes it the hovered link, highlighted in state but not yet drawn so.
  SendMouse(*Scope, QEvent::MouseMove, XAt(*Scope, 5), YAt(*Scope, 0));
  EXPECT_EQ(Scope->ChannelLinks()->Hovered.Get(), &Link);
  EXPECT_TRUE(Link.IsHighlighted());
  // Channel links follow the mouse only when asked.
  EXPECT_FALSE(highlighted());
  Scope->Highlighting()->ChannelLinks()->SetHiglightFromMouse(true);
  EXPECT_TRUE(highlighted());
  // Value 90 lies above the band between -50 and 50, so the hover clears.
  SendMouse(*Scope, QEvent::MouseMove, XAt(*Scope, 5), YAt(*Scope, 90));
  EXPECT_FALSE(Scope->ChannelLinks()->Hovered);
}

// Both Hovered and LegendHighlighted refer to the link here; deleting it must clear both, or they
// would point at a freed link.
TEST_F(ScopeChannelLink, DeletingItWhileHoveredAndHighlightedLeavesNoReference) {
  SendMouse(*Scope, QEvent::MouseMove, XAt(*Scope, 5), YAt(*Scope, 0));
  ASSERT_EQ(Scope->ChannelLinks()->Hovered.Get(), &Link);
  Link.SetLegendHighlight(true);
  Scope->ChannelLinks()->Delete(0);
  EXPECT_FALSE(Scope->ChannelLinks()->Hovered);
  EXPECT_FALSE(Scope->ChannelLinks()->LegendHighlighted);
  EXPECT_EQ(Between(Expose(*Scope), 5), Background);
  // A move after the deletion runs the hover path again; it must not reach the deleted link.
  SendMouse(*Scope, QEvent::MouseMove, XAt(*Scope, 5) + 1, YAt(*Scope, 0));
}

// Index 2 names no channel in a one-channel scope, yet it is read and written back as it stands.
TEST(ScopeChannelLinks, ReadAndWrittenBackUnchanged) {
  const std::string text =
      "object KvScope1: TKvScope\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n"
      "  Channels = <\n    item\n      Name = 'Channel0'\n      Color = clRed\n    end>\n"
      "  InputPins.Count = 1\n  InputPins.Form = KvScope1\n  XInputPins.Count = 1\n  XInputPins.Form = KvScope1\n"
      "  ChannelLinks = <\n    item\n      Name = 'Spread'\n      Brush.Color = clNavy\n      Width = 2\n"
      "      ChannelLinkMode = clmBar\n      ChannelIndex_ = (\n        2\n        0)\n    end>\n"
      "end\n";
  // Built directly rather than through ItemScope, so only the text decides its contents.
  TItemScopePtr scope(new TItemScope(nullptr));
  TLayoutReader::ReadRoot(*scope, text);
  ASSERT_EQ(scope->ChannelLinks()->Count(), 1);
  EXPECT_EQ(scope->ChannelLinks()->Link(0).FirstChannelIndex(), 2);
  EXPECT_EQ(scope->ChannelLinks()->Link(0).SecondChannelIndex(), 0);
  EXPECT_EQ(FromChannels(TLayoutWriter::WriteRoot(*scope)), FromChannels(text));
}

}  // namespace
