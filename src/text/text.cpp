/*
 * Small text helpers on bytes: ASCII-only capitals, trimming of spaces only, an unsigned byte-wise
 * ordering and a greedy word wrap. The wrap keeps the original spacing between words on a line.
 */
#include "text/text.h"

namespace text {

std::string capitals(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    // Only ASCII a to z change; bytes above 127 stay as they are.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string trim_left(std::string_view text) {
  // Only spaces count as blanks here; a tab is kept. An all-space text gives "".
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(text.substr(first));
}

std::string trim_right(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

std::string trim(std::string_view text) {
  return trim_left(trim_right(text));
}

int compare_texts(std::string_view a, std::string_view b) {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Compared as unsigned, bytes of 128 and up sort after every ASCII character.
    auto x = static_cast<unsigned char>(a[i]);
    auto y = static_cast<unsigned char>(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // Equal up to the shorter length: the shorter sorts first, so "AB" comes before "ABC".
  return a.size() < b.size() ? -1 : 1;
}

std::string wrap_words(std::string_view paragraph, std::size_t width) {
  std::string wrapped;
  std::size_t line_start = 0;  // where the line being filled begins in `wrapped`
  std::size_t at = 0;
  while (at < paragraph.size()) {
    std::size_t word_start = paragraph.find_first_not_of(' ', at);
    if (word_start == std::string_view::npos) break;
    std::size_t word_end = paragraph.find(' ', word_start);
    if (word_end == std::string_view::npos) word_end = paragraph.size();
    std::string_view gap = paragraph.substr(at, word_start - at);
    std::string_view word = paragraph.substr(word_start, word_end - word_start);
    // A word starting a line is added whatever its length, and the spaces before it are dropped.
    // Leading spaces and the gap at each break vanish this way.
    if (wrapped.size() == line_start) {
      wrapped += word;
    } else if (wrapped.size() - line_start + gap.size() + word.size() <= width) {
      wrapped += gap;
      wrapped += word;
    } else {
      wrapped += '\n';
      line_start = wrapped.size();
      wrapped += word;
    }
    at = word_end;
  }
  return wrapped;
}

}  // namespace text
