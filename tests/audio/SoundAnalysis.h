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

// Amplitude of the component at `hz` in a stretch of samples (a Goertzel filter).
double toneLevel(const std::vector<float>& x, double hz);

// A coarse picture of a short sound: the share of energy in each of eight octave bands
// (100 Hz up) in each quarter of its length, plus its length. Two sounds a player tells apart
// lie far apart.
std::vector<double> fingerprint(const Pcm& pcm);
double fingerprintDistance(const std::vector<double>& a, const std::vector<double>& b);

}  // namespace ravu::soundgen::analysis
