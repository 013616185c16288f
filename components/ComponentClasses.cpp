/*
 * Registers the eleven component classes listed below in one call, from the capture and file
 * sources to the sinks, converters and analysers.
 */
#include "components/ComponentClasses.h"

#include "components/DnAudioCapture.h"
#include "components/DnAudioFileSource.h"
#include "components/DnAudioSink.h"
#include "components/DnAudioToReal.h"
#include "components/DnGenericGen.h"
#include "components/DnRealToAudio.h"
#include "components/DnSignalGen.h"
#include "components/DnSpectrum.h"
#include "components/KvAdd.h"
#include "components/KvNoteChannelAnalyser.h"
#include "components/KvRealSink.h"
#include "platform/Published.h"

void RegisterComponentClasses() {
  // Each listed class's own StaticClassInfo names its base class and its published properties, as
  // TDnAudioCapture's does.
  RegisterClasses<TDnAudioCapture, TDnAudioFileSource, TDnAudioSink, TDnGenericGen, TDnSignalGen, TDnAudioToReal,
                  TDnRealToAudio, TDnSpectrum, TKvAdd, TKvNoteChannelAnalyser, TKvRealSink>();
}
