/*
 * Keeps PCM audio in a pooled block whose first 40 bytes hold the wave format record and whose
 * remaining bytes hold interleaved frames. The constructors either write the record into a new
 * block or share another buffer's block. RefreshData then reads the record back into Format,
 * checks it into Valid and points Data past the header, so it must run after every change of block
 * or size. GetCount, SetCount and the sample accessors work in frames of BlockAlign bytes, and
 * they do nothing or count 0 while the format is not valid.
 */
#include "buffers/DnSimpleAudioBuffer.h"

#include "buffers/DnSampleCoding.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t FormatBytes = sizeof(TDnWaveFormat);

// A new audio block for `bytes`, headed by `format`.
TKvSmartBuffer* NewAudioBlock(uint64_t bytes, const TDnWaveFormat& format) {
  auto* block = new TDnSmartAudioBuffer(BlockCapacity(bytes));
  std::memcpy(block->Data(), &format, FormatBytes);
  return block;
}

// The format of a new buffer; mask 0 stands for one speaker per channel from the lowest.
TDnWaveFormat FormatOf(uint32_t sampleRate, TDnSpeakers channelMask, uint32_t channels, uint32_t bits) {
  const uint32_t clamped = ClampChannels(channels);
  // For example, 2 channels with mask 0 get the mask 0b11, front left and front right.
  if (channelMask == 0) channelMask = FirstSpeakers(clamped);
  return TDnWaveFormat::Pcm(clamped, bits, sampleRate, channelMask);
}

}  // namespace

TKvSmartBuffer* TDnSmartAudioBuffer::Duplicate(uint32_t keepBytes) const {
  auto* copy = new TDnSmartAudioBuffer(Capacity());
  // At least the format record is copied, so the duplicate keeps its header even when keepBytes is
  // smaller.
  CopyInto(*copy, std::max(keepBytes, FormatBytes));
  return copy;
}

TDnAudioBuffer::TDnAudioBuffer(uint32_t sampleRate, TDnSpeakers channelMask, uint32_t frames, uint32_t channels,
                               uint32_t bits)
    : TDnAudioBuffer(FormatOf(sampleRate, channelMask, channels, bits), frames) {}

// The size includes the header: 100 frames of stereo 16-bit (BlockAlign 4) give 400 + 40 = 440
// bytes, computed in 64 bits before narrowing.
TDnAudioBuffer::TDnAudioBuffer(const TDnWaveFormat& format, uint32_t frames)
    : THrMediaBuffer(NewAudioBlock(uint64_t(frames) * format.BlockAlign + FormatBytes, format),
                     uint32_t(uint64_t(frames) * format.BlockAlign + FormatBytes)) {
  TDnAudioBuffer::RefreshData();
}

TDnAudioBuffer::TDnAudioBuffer(IKvDataBuffer& shared) : THrMediaBuffer(shared) { TDnAudioBuffer::RefreshData(); }

void* TDnAudioBuffer::QueryInterface(const TGUID& iid) {
  return iid == IDnAudioBuffer::IID ? static_cast<IDnAudioBuffer*>(this) : THrMediaBuffer::QueryInterface(iid);
}

void TDnAudioBuffer::RefreshData() {
  const TKvSmartBuffer& block = Block();
  Format = {};
  if (block.Capacity() >= FormatBytes) std::memcpy(&Format, block.Data(), FormatBytes);
  const uint32_t container = Format.ContainerBits;
  // Clamped so that Data never points past the block when the record claims more extra bytes than
  // the block holds.
  HeaderSize = std::min(Format.HeaderSize(), block.Capacity());
  Valid = block.Capacity() >= FormatBytes && Format.Channels > 0 &&
          (container == 8 || container == 16 || container == 24 || container == 32) &&
          Format.BlockAlign == container / 8 * Format.Channels;
  Data = block.Data() + HeaderSize;
}

uint32_t TDnAudioBuffer::GetSize() const { return Size > HeaderSize ? Size - HeaderSize : 0; }

// Gives 0 while the format is invalid, which also keeps a BlockAlign of 0 from being used as a
// divisor.
uint32_t TDnAudioBuffer::GetCount() const { return Valid ? GetSize() / Format.BlockAlign : 0; }

void TDnAudioBuffer::SetCount(uint32_t frames, bool keepContent) {
  if (frames == 0 || !Valid) return;
  const uint64_t bytes = uint64_t(frames) * Format.BlockAlign + FormatBytes;
  // A new block is made only when growing onto a block that is shared or too small; shrinking, or
  // growing within an exclusive block, only changes Size.
  if (GetCount() < frames && !(Block().IsExclusive() && Block().Capacity() >= bytes)) {
    TKvSmartBuffer* fresh = NewAudioBlock(bytes, Format);
    // Copies the old sample bytes, measured before Size changes.
    if (keepContent) CopyBytes(Data, fresh->Data() + FormatBytes, GetSize());
    ReplaceBlock(fresh);
  }
  Size = uint32_t(bytes);
  RefreshData();
}

TRef<IKvDataBuffer> TDnAudioBuffer::Clone() {
  return TRef<IKvDataBuffer>(new TDnAudioBuffer(static_cast<IKvDataBuffer&>(*this)));
}

void TDnAudioBuffer::CheckChannel(uint32_t channel) const {
  if (channel >= Format.Channels) throw ERangeError::Channel(channel);
}

void TDnAudioBuffer::CheckSample(uint32_t frame, uint32_t channel) const {
  CheckChannel(channel);
  if (frame >= GetCount()) throw ERangeError::Index(frame);
}

int32_t TDnAudioBuffer::GetSample(uint32_t frame, uint32_t channel) {
  CheckSample(frame, channel);
  // Reads through ReadData, so no copy is made; SetSample uses ModifyData, which keeps the content
  // when a shared block must be copied.
  return DnSamples::ReadRaw(SampleAt(ReadData(), frame, channel), Format.ContainerBits);
}

void TDnAudioBuffer::SetSample(uint32_t frame, uint32_t channel, int32_t value) {
  CheckSample(frame, channel);
  DnSamples::WriteRaw(SampleAt(ModifyData(), frame, channel), Format.ContainerBits, value);
}
