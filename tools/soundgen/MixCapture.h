#pragma once
// A capture of the game's mixed output (what SDL's file-writing sound driver writes: 16-bit
// stereo at 44.1 kHz), measured: its peak, how many samples reached full scale, and the sounds
// in it one by one, each with its loudness, so that the mix's order can be read off a stage.
#include <string>
#include <vector>

#include "OggFile.h"

namespace soundgen {

/// The raw file as samples; none when it cannot be read.
std::optional<Pcm> ReadRawCapture(const std::string& path);

/// Samples at (or within a step of) full scale.
std::size_t FullScaleSamples(const Pcm& pcm);

struct CaptureEvent {
  double start = 0, seconds = 0;
  double loudness = 0;  // over its loudest 0.2 s (LUFS)
  double peakDb = 0;
};
/// Every stretch that stands out of silence (10 ms blocks over -55 LUFS, gaps under 40 ms
/// bridged): in a capture made with the music off, one event for each sound or cluster of
/// sounds that follow each other at once.
std::vector<CaptureEvent> FindEvents(const Pcm& pcm);

}  // namespace soundgen
