#pragma once

#include <cstddef>
#include <vector>

#include "tools/soundgen/Pcm.h"

namespace ravu::soundgen::analysis {

// Mid (L+R)/2 of frames [from, to).
std::vector<float> mid(const Pcm& pcm, size_t from, size_t to);

// Root mean square of both channels over frames [from, to), in dBFS (-200 for silence).
double rmsDb(const Pcm& pcm, size_t from, size_t to);

// How far a sample strays from the straight line through the two before it, largest over
// frames [from, to) of either channel. A click is a sample far off that line.
double largestJump(const Pcm& pcm, size_t from, size_t to);

// The same measure at the join of a loop: the frames before `end` run on into `start`.
double jumpAcross(const Pcm& pcm, size_t end, size_t start);

// How percussive a stretch is: the mean distance in dB of each hundredth of a second's level
// from the mean level of the fifth of a second around it. Drums make it large, pads small.
double percussiveness(const Pcm& pcm, size_t from, size_t to);

// Zero crossings per second of the mid signal: rises as the music climbs and brightens.
double crossingRate(const Pcm& pcm, size_t from, size_t to);

// Amplitude of the component at `hz` in a stretch of samples (a Goertzel filter).
double toneLevel(const std::vector<float>& x, double hz);

// A coarse picture of a short sound: the share of energy in each of eight octave bands
// (100 Hz up) in each quarter of its length, plus its length. Two sounds a player tells apart
// lie far apart.
std::vector<double> fingerprint(const Pcm& pcm);
double fingerprintDistance(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace ravu::soundgen::analysis
