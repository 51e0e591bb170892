#pragma once
// An item's rank, 0 (not bought yet) to 3, as the record's four rank lists hold it. Every screen
// reads it through here, so a stored entry outside 0..3 (or no number at all) reads the same
// everywhere: the nearest rank, and 0 for what is no number.

namespace ravu {

class Record;
class Value;

// Entry itemNo (1..12) of a rank list (the record's, or one a scene holds).
int rankIn(const Value& ranks, int itemNo);
// The rank of item itemNo of a genre; 0 for a genre or item that does not exist.
int itemRank(const Record& data, int genre, int itemNo);

}  // namespace ravu
