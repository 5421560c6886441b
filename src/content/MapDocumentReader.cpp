#include "content/MapDocumentReader.h"

#include <charconv>
#include <optional>

#include <rapidxml/rapidxml.hpp>

#include "content/StageDocumentError.h"
#include "content/StageGrid.h"

namespace wb {
namespace {

using Node = rapidxml::xml_node<char>;

// Comments and processing instructions are kept as nodes so that they take a position, as
// the positional reading counts every node; closing tags are checked so that a document
// with crossed tags is refused rather than read into something else.
constexpr int PARSE_FLAGS =
    rapidxml::parse_comment_nodes | rapidxml::parse_pi_nodes | rapidxml::parse_validate_closing_tags;

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string_view ValueOf(const Node* node) { return {node->value(), node->value_size()}; }

bool IsText(const Node* node) { return node->type() == rapidxml::node_data || node->type() == rapidxml::node_cdata; }

int CountChildren(const Node* node) {
  int count = 0;
  for (auto* child = node->first_node(); child; child = child->next_sibling()) ++count;
  return count;
}

const Node* ChildAt(const Node* node, int position) {
  auto* child = node->first_node();
  for (int i = 0; child && i < position; ++i) child = child->next_sibling();
  return child;
}

void AppendTextBelow(const Node* node, std::string& out) {
  for (auto* child = node->first_node(); child; child = child->next_sibling()) {
    if (IsText(child)) out.append(ValueOf(child));
    else if (child->type() == rapidxml::node_element) AppendTextBelow(child, out);
  }
}

/// The concatenated text of every text node below the node (the node's own, if it is one).
std::string TextContent(const Node* node) {
  if (IsText(node)) return std::string(ValueOf(node));
  std::string text;
  AppendTextBelow(node, text);
  return text;
}

/// A decimal integer, optionally signed and surrounded by blanks; nothing else.
std::optional<int> ParseInteger(std::string_view text) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

class Reading {
 public:
  explicit Reading(const std::string& stageName) : stageName(stageName) {}

  [[noreturn]] void Fail(const std::string& problem) const { throw StageDocumentError(stageName, problem); }

  const Node* RootOf(const rapidxml::xml_document<char>& document) const {
    const Node* root = nullptr;
    for (auto* node = document.first_node(); node; node = node->next_sibling()) {
      if (node->type() != rapidxml::node_element) continue;
      if (root) Fail("malformed XML: more than one document element");
      root = node;
    }
    if (!root) Fail("malformed XML: no document element");
    return root;
  }

  MapData ReadWord(const Node* wordNode, int wordIndex) const {
    std::string where = "word " + std::to_string(wordIndex);
    const Node* body = wordNode->first_node();
    if (!body) Fail(where + ": the word node has no body");
    if (CountChildren(body) < 3)
      Fail(where + ": the word body has " + std::to_string(CountChildren(body)) +
           " children, fewer than three (clue, answer, cells)");

    MapData word;
    word.ask = TextContent(ChildAt(body, 0));
    word.answer = TextContent(ChildAt(body, 1));
    const Node* cells = ChildAt(body, 2);
    int cellIndex = 0;
    for (auto* cell = cells->first_node(); cell; cell = cell->next_sibling(), ++cellIndex)
      word.infos.push_back(ReadCell(cell, where + ", cell " + std::to_string(cellIndex)));
    if (word.infos.size() < 2)
      Fail(where + " (" + Quoted(word.answer) + "): " + std::to_string(word.infos.size()) +
           " cells, a word needs at least two");
    return word;
  }

  MapData::Info ReadCell(const Node* cell, const std::string& where) const {
    auto* column = cell->first_attribute();
    auto* row = column ? column->next_attribute() : nullptr;
    if (!row) Fail(where + ": the cell node has fewer than two attributes (column, row)");
    MapData::Info info;
    info.xIndex = Coordinate(column, where, "column");
    info.yIndex = Coordinate(row, where, "row");
    info.letter = TextContent(cell);
    if (!IsInsideStageGrid(info.xIndex, info.yIndex))
      Fail(where + ": (" + std::to_string(info.xIndex) + ", " + std::to_string(info.yIndex) + ") lies outside the " +
           std::to_string(STAGE_GRID_WIDTH) + " x " + std::to_string(STAGE_GRID_HEIGHT) + " grid");
    return info;
  }

  int Coordinate(const rapidxml::xml_attribute<char>* attribute, const std::string& where, const char* what) const {
    std::string_view value(attribute->value(), attribute->value_size());
    auto number = ParseInteger(value);
    if (!number)
      Fail(where + ": the " + what + " " + Quoted(value) + " (attribute " +
           Quoted({attribute->name(), attribute->name_size()}) + ") is not an integer");
    return *number;
  }

 private:
  const std::string& stageName;
};

}  // namespace

std::vector<MapData> MapDocumentReader::Read(std::string_view text, const std::string& stageName) {
  Reading reading(stageName);
  // rapidxml would take a NUL for the end of the text and read only what comes before it.
  if (text.find('\0') != std::string_view::npos) reading.Fail("malformed XML: the text holds a NUL character");
  // rapidxml parses in place and needs a terminated, writable buffer of its own.
  std::vector<char> buffer(text.begin(), text.end());
  buffer.push_back('\0');
  rapidxml::xml_document<char> document;
  try {
    document.parse<PARSE_FLAGS>(buffer.data());
  } catch (const rapidxml::parse_error& error) {
    auto offset = static_cast<long>(error.where<char>() - buffer.data());
    reading.Fail(std::string("malformed XML: ") + error.what() + " at byte " + std::to_string(offset));
  }

  const Node* root = reading.RootOf(document);
  std::vector<MapData> words;
  int wordIndex = 0;
  for (auto* wordNode = root->first_node(); wordNode; wordNode = wordNode->next_sibling(), ++wordIndex)
    words.push_back(reading.ReadWord(wordNode, wordIndex));
  return words;
}

}  // namespace wb
