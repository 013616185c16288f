// Every stored setting of the chain's components, set through the property editor's model: a new
// value reaches the component.
#include "components/ComponentClasses.h"
#include "platform/ClassInfo.h"
#include "platform/Component.h"
#include "tests/PropertyWalk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(PropertyWalk, EveryStoredSettingOfEveryComponentTakesANewValueThroughTheEditor) {
  RegisterComponentClasses();
  size_t rows = 0;
  for (const char* name :
       {"TDnAudioCapture", "TDnAudioFileSource", "TDnAudioSink", "TDnGenericGen", "TDnSignalGen", "TDnAudioToReal",
        "TDnRealToAudio", "TDnSpectrum", "TKvAdd", "TKvNoteChannelAnalyser", "TKvRealSink"}) {
    SCOPED_TRACE(name);
    const TClassInfo* info = ClassRegistry::Find(name);
    ASSERT_TRUE(info && info->Factory());
    std::unique_ptr<TComponent, TComponentDeleter> component(info->Factory()(nullptr));
    // Enabled runs the component (a clock thread, a capture device, a file); its own tests do.
    const TPropertyWalk walk = WalkAndEdit(*component, [](const std::string& path) { return path == "Enabled"; });
    EXPECT_EQ(walk.Missed, std::vector<std::string>());
    rows += walk.Rows;
  }
  // The sinks have nothing but their pins and Enabled; the others their formats and settings.
  EXPECT_GT(rows, 40u);
}

}  // namespace
