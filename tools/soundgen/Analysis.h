#pragma once
// Measures of a sound, the way the ear would judge them: loudness (K-weighted, as broadcast
// loudness meters weigh it), peak, the click at a loop's seam, and a coarse spectrum to tell
// sounds apart.
#include <array>

#include "OggFile.h"

namespace soundgen {

/// Highest sample magnitude in dB below full scale (0 is full scale).
double PeakDb(const Pcm& pcm);
/// Loudness of a whole piece with the standard gates (LUFS).
double IntegratedLoudness(const Pcm& pcm);
/// Loudness of the loudest stretch of `window` seconds (LUFS); a sound shorter than the
/// window is measured over the window, as the ear sums a short sound's energy.
double MaxMomentaryLoudness(const Pcm& pcm, double window = 0.2);

/// How much the loop's seam (the last samples followed by the first) stands out from the rest
/// of the piece: the high-frequency energy of a few milliseconds across the seam over the
/// median of the same measure elsewhere. About 1 for a clean loop; a click gives many times.
double LoopSeamRatio(const Pcm& pcm);
/// The largest step from the last sample to the first, over the largest step anywhere else.
double LoopSeamStep(const Pcm& pcm);

/// The share of the sound's energy at or above `frequency` (0..1).
double ShareAbove(const Pcm& pcm, double frequency);
/// The sound as a phone's small speaker gives it: nothing much under about 500 Hz (a steep
/// high-pass there) and a gentle roll-off above 9 kHz.
Pcm ThroughPhoneSpeaker(const Pcm& pcm);

/// Energy in twelve bands from 80 Hz to 14 kHz, in dB below the strongest band.
using BandProfile = std::array<double, 12>;
BandProfile Bands(const Pcm& pcm);

}  // namespace soundgen
