#include "wordgen/WordIndex.h"

#include <algorithm>
#include <cmath>

#include "wordgen/Hangul.h"

namespace wb {
namespace {

constexpr char32_t FIRST_SYLLABLE = 0xAC00;

std::uint64_t SpanKey(WordIndex::Code first, WordIndex::Code second, int gap) {
  return (static_cast<std::uint64_t>(WordIndex::PieceOf(first, second)) << 3) | static_cast<std::uint64_t>(gap);
}

}  // namespace

bool WordIndex::Word::ClueHolds(Piece piece) const {
  return std::binary_search(cluePieces.begin(), cluePieces.end(), piece);
}

WordIndex::WordIndex(const WordBank& bank, const std::vector<int>* leaveOut) {
  auto searched = [&](std::size_t e) { return !leaveOut || (*leaveOut)[e] == 0; };
  const auto& entries = bank.Entries();
  words.resize(entries.size());
  constexpr std::size_t BUCKETS = static_cast<std::size_t>(WordBank::MAX_SYLLABLES - WordBank::MIN_SYLLABLES + 1) *
                                  WordBank::MAX_SYLLABLES * SYLLABLE_CODES;
  bucketStart.assign(BUCKETS + 1, 0);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const WordEntry& entry = entries[e];
    Word& word = words[e];
    auto answer = DecodeUtf8Strictly(entry.answer);
    word.length = static_cast<int>(answer->size());
    for (int k = 0; k < word.length; ++k) word.codes[k] = static_cast<Code>((*answer)[k] - FIRST_SYLLABLE);
    for (int k = 0; k + 1 < word.length; ++k) word.pieces.push_back(PieceOf(word.codes[k], word.codes[k + 1]));
    word.start = word.pieces.front();
    word.tier = entry.tier;
    word.plainClue = entry.kind == ClueKind::Definition;
    word.harderClue = entry.kind == ClueKind::DoubleMeaning || entry.kind == ClueKind::Blank;
    if (auto clue = DecodeUtf8Strictly(entry.clue))
      for (std::size_t k = 0; k + 1 < clue->size(); ++k)
        if (IsHangulSyllable((*clue)[k]) && IsHangulSyllable((*clue)[k + 1]))
          word.cluePieces.push_back(PieceOf(static_cast<Code>((*clue)[k] - FIRST_SYLLABLE),
                                            static_cast<Code>((*clue)[k + 1] - FIRST_SYLLABLE)));
    std::sort(word.cluePieces.begin(), word.cluePieces.end());
    word.cluePieces.erase(std::unique(word.cluePieces.begin(), word.cluePieces.end()), word.cluePieces.end());
    for (const auto& other : entry.keptApart)
      for (const WordEntry* found : bank.Listings(other))
        word.keptApart.push_back(static_cast<int>(found - entries.data()));
    word.listing = entry.listing;
    for (const WordEntry* found : bank.Listings(entry.answer))
      if (found != &entry) word.sibling = static_cast<int>(found - entries.data());
    if (searched(e))
      for (int k = 0; k < word.length; ++k) ++bucketStart[Bucket(word.length, k, word.codes[k]) + 1];
  }
  containingStart.assign(SYLLABLE_CODES + 1, 0);
  for (std::size_t e = 0; e < words.size(); ++e)
    for (int k = 0; searched(e) && k < words[e].length; ++k) ++containingStart[words[e].codes[k] + 1u];
  for (int c = 0; c < SYLLABLE_CODES; ++c) containingStart[c + 1u] += containingStart[c];
  containing.resize(static_cast<std::size_t>(containingStart.back()));
  std::vector<int> at(containingStart.begin(), containingStart.end() - 1);
  for (std::size_t e = 0; e < words.size(); ++e)
    for (int k = 0; searched(e) && k < words[e].length; ++k) {
      containing[static_cast<std::size_t>(at[words[e].codes[k]]++)] = {static_cast<int>(e), k};
      for (int gap = MIN_GAP; gap <= MAX_GAP && k + gap < words[e].length; ++gap)
        spanning[SpanKey(words[e].codes[k], words[e].codes[k + gap], gap)].push_back({static_cast<int>(e), k});
    }

  for (int gap = MIN_GAP; gap <= MAX_GAP; ++gap) {
    std::vector<std::pair<Code, Code>> pairs, reversed;
    for (std::size_t e = 0; e < words.size(); ++e)
      for (int k = 0; searched(e) && k + gap < words[e].length; ++k) {
        pairs.emplace_back(words[e].codes[k], words[e].codes[k + gap]);
        reversed.emplace_back(words[e].codes[k + gap], words[e].codes[k]);
      }
    followers[static_cast<std::size_t>(gap)].Build(pairs);
    leaders[static_cast<std::size_t>(gap)].Build(reversed);
  }

  std::vector<int> inMiddles(SYLLABLE_CODES, 0);
  for (std::size_t e = 0; e < words.size(); ++e)
    for (int k = 1; searched(e) && k + 1 < words[e].length; ++k) ++inMiddles[words[e].codes[k]];
  for (Word& word : words)
    for (int k = 1; k + 1 < word.length; ++k) word.middleReach += std::log1p(inMiddles[word.codes[k]]);

  for (std::size_t b = 0; b < BUCKETS; ++b) bucketStart[b + 1] += bucketStart[b];
  sorted.resize(static_cast<std::size_t>(bucketStart[BUCKETS]));
  std::vector<int> next(bucketStart.begin(), bucketStart.end() - 1);
  for (std::size_t e = 0; e < words.size(); ++e)
    for (int k = 0; searched(e) && k < words[e].length; ++k)
      sorted[static_cast<std::size_t>(next[Bucket(words[e].length, k, words[e].codes[k])]++)] = static_cast<int>(e);
}

WordIndex::Occurrences WordIndex::Containing(Code code) const {
  return {containing.data() + containingStart[code], containing.data() + containingStart[code + 1u]};
}

WordIndex::Occurrences WordIndex::Spanning(Code first, Code second, int gap) const {
  auto it = spanning.find(SpanKey(first, second, gap));
  if (it == spanning.end()) return {nullptr, nullptr};
  return {it->second.data(), it->second.data() + it->second.size()};
}

void WordIndex::Pairing::Build(std::vector<std::pair<Code, Code>>& pairs) {
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  start.assign(SYLLABLE_CODES + 1, 0);
  for (const auto& pair : pairs) ++start[pair.first + 1u];
  for (int c = 0; c < SYLLABLE_CODES; ++c) start[c + 1u] += start[c];
  codes.clear();
  for (const auto& pair : pairs) codes.push_back(pair.second);
}

std::pair<const WordIndex::Code*, const WordIndex::Code*> WordIndex::Followers(Code first, int gap) const {
  return followers[static_cast<std::size_t>(gap)].Of(first);
}

std::pair<const WordIndex::Code*, const WordIndex::Code*> WordIndex::Leaders(Code second, int gap) const {
  return leaders[static_cast<std::size_t>(gap)].Of(second);
}

std::pair<const int*, const int*> WordIndex::With(int length, int position, Code code) const {
  std::size_t b = Bucket(length, position, code);
  return {sorted.data() + bucketStart[b], sorted.data() + bucketStart[b + 1]};
}

}  // namespace wb
