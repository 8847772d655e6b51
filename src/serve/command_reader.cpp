/*
 * Gathers one client's bytes in a buffer and cuts whole commands from its front. add() appends
 * bytes, dropping those of a line being passed over. next() strips blanks and comment lines, then
 * asks parse() whether a command is finished and how many bytes it used. Only a finished command's
 * bytes are erased, so a partial one stays held and is parsed again from its start once more bytes
 * come. Trouble and unknown names give up the rest of their line through skip_line(), whose flag
 * carries the skipping on into later add() calls.
 */
#include "serve/command_reader.h"

#include <cctype>

namespace serve {

namespace {

// Longest long name after the backslash; a longer one is trouble even before it has ended.
constexpr std::size_t kLongestName = 32;

bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool text_byte(char c) {
  // Printable ASCII without the space, 0x21 to 0x7E; where char is signed, bytes of 0x80 and above
  // are negative and fail the first test.
  return c > ' ' && c < 0x7F;
}

// rigctld takes these punctuation characters as commands or names, never as a separator.
bool separator_prefix(char c) {
  // The backslash starts a long name, '#' starts a comment and '_' is get_info's short name, so
  // none of them may be taken as a separator.
  return std::ispunct(static_cast<unsigned char>(c)) != 0 && c != '\\' && c != '_' && c != '#' &&
         c != '(' && c != ')' && c != '?';
}

ReadCommand trouble() {
  ReadCommand read;
  read.kind = ReadCommand::Kind::kTrouble;
  return read;
}

}  // namespace

void CommandReader::add(std::string_view bytes) {
  for (char c : bytes) {
    if (skipping_line_) {
      // The line end closes the skipped line and is dropped with it; bytes after it are kept.
      if (c == '\n') skipping_line_ = false;
      continue;
    }
    pending_ += c;
  }
}

void CommandReader::skip_line() {
  std::size_t end = pending_.find('\n');
  // No line end held yet: everything is dropped, and add() goes on dropping incoming bytes up to
  // the next one.
  if (end == std::string::npos) {
    pending_.clear();
    skipping_line_ = true;
    return;
  }
  pending_.erase(0, end + 1);
}

std::optional<ReadCommand> CommandReader::next() {
  for (;;) {
    std::size_t start = 0;
    while (start < pending_.size() && blank(pending_[start])) ++start;
    pending_.erase(0, start);
    if (pending_.empty()) return std::nullopt;
    // '#' counts as a comment only where a command would start, after the blanks.
    if (pending_[0] == '#') {
      skip_line();
      continue;
    }
    ReadCommand read;
    std::size_t used = 0;
    Parse parse_result = parse(read, used);
    // A command still unfinished past kLongestCommand bytes is trouble too; this keeps what the
    // reader holds bounded.
    if (read.kind == ReadCommand::Kind::kTrouble ||
        (parse_result == Parse::kIncomplete && pending_.size() > kLongestCommand)) {
      skip_line();
      return trouble();
    }
    if (parse_result == Parse::kIncomplete) return std::nullopt;
    pending_.erase(0, used);
    // An unknown name's argument count is not known, so its line is passed over after the name.
    if (read.kind == ReadCommand::Kind::kUnknown) skip_line();
    return read;
  }
}

CommandReader::Parse CommandReader::parse(ReadCommand& read, std::size_t& used) const {
  const std::string& p = pending_;
  std::size_t at = 0;
  auto word_end = [&](std::size_t from) {
    std::size_t end = from;
    while (end < p.size() && !blank(p[end])) ++end;
    return end;
  };
  if (!text_byte(p[at])) {
    read = trouble();
    return Parse::kDone;
  }
  if (separator_prefix(p[at])) {
    // For example, ";f" asks for the extended response with ';', and "+f" with line ends. A prefix
    // that is the last byte held waits for the name.
    read.separator = p[at] == '+' ? '\n' : p[at];
    if (++at == p.size()) return Parse::kIncomplete;
    if (!text_byte(p[at])) {
      read = trouble();
      return Parse::kDone;
    }
  }
  const ProtocolCommand* command = nullptr;
  if (p[at] == '\\') {
    std::size_t end = word_end(at + 1);
    // For "\get_freq\n" the word ends at 9, giving a name of 8 characters.
    if (end - at - 1 > kLongestName) {
      read = trouble();
      return Parse::kDone;
    }
    // A long name needs a blank to end, because more letters may still come; a short name ends at
    // its one character.
    if (end == p.size()) return Parse::kIncomplete;
    read.name = p.substr(at + 1, end - at - 1);
    command = command_by_long_name(read.name);
    at = end;
  } else {
    read.name = std::string(1, p[at]);
    command = command_by_short_name(p[at]);
    ++at;
  }
  if (command == nullptr) {
    read.kind = ReadCommand::Kind::kUnknown;
    used = at;
    return Parse::kDone;
  }
  read.command = command;
  for (int i = 0; i < command->arguments; ++i) {
    while (at < p.size() && blank(p[at])) ++at;
    if (at == p.size()) return Parse::kIncomplete;
    // A rest-of-line last argument runs to the line end with spaces and tabs kept, and has no word
    // limit, only the command limit.
    bool whole_line = command->rest_of_line && i == command->arguments - 1;
    std::size_t end = whole_line ? p.find('\n', at) : word_end(at);
    if (end == std::string::npos) end = p.size();
    if (!whole_line && end - at > kLongestWord) {
      read = trouble();
      return Parse::kDone;
    }
    // A word that reaches the end of what is held may still go on, so the command waits.
    if (end == p.size()) return Parse::kIncomplete;
    std::string word = p.substr(at, end - at);
    for (char c : word) {
      if (!text_byte(c) && !(whole_line && (c == ' ' || c == '\t' || c == '\r'))) {
        read = trouble();
        return Parse::kDone;
      }
    }
    read.arguments.push_back(std::move(word));
    at = end;
  }
  // used stops at the blank after the last word; next() strips that blank on its following call.
  used = at;
  return Parse::kDone;
}

}  // namespace serve
