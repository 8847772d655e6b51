/*
 * Writes and reads numbers as text. Whole numbers go through std::to_string. Real numbers go
 * through printf's %.16G, with the leading "0" of a fraction dropped. Reading builds a normal form
 * that strtod accepts from the digits, one point and an optional exponent, and reports how much of
 * the text it took. Rounding to whole numbers is to the nearest even, with range checks that give
 * nothing on overflow or NaN.
 */
#include "text/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace text {

namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

std::string number_rendering(long value) {
  return number_to_text(value) + " ";
}

std::string number_to_text(long value) {
  // 7 gives " 7" and -3 gives "-3": only a non-negative number gets the blank.
  return (value < 0 ? "" : " ") + std::to_string(value);
}

std::string number_to_plain_text(double value) {
  // -0.0 compares equal to 0.0, so "-0" is never written; NaN is written as "0".
  if (value == 0.0 || std::isnan(value)) return "0";
  char buffer[64];
  // 146.52 gives "146.52" and 0.5 gives "0.5", trimmed below to ".5"; -0.5 becomes "-.5".
  std::snprintf(buffer, sizeof buffer, "%.16G", value);
  std::string text = buffer;
  // No "0" before the point of a number below 1: "0.5" is written ".5".
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

std::string number_to_text(double value) {
  std::string text = number_to_plain_text(value);
  return text[0] == '-' ? text : " " + text;
}

// Blanks (space, tab, line feed) may stand between the digits, so "1 2.5" reads 12.5. A second
// point ends the number. consumed stops after the last character taken, so trailing blanks are not
// counted. With no digits, value stays 0 and consumed still covers the leading blanks and any
// sign.
NumberScan scan_number(std::string_view text) {
  NumberScan scan;
  std::size_t i = 0;
  auto skip_blanks = [&] {
    while (i < text.size() && is_blank(text[i])) ++i;
  };
  std::string normal;  // the number in the form strtod reads
  skip_blanks();
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') normal += '-';
    ++i;
  }
  bool seen_point = false;
  std::size_t end = i;
  for (;;) {
    skip_blanks();
    if (i >= text.size()) break;
    char c = text[i];
    if (is_digit(c)) {
      normal += c;
      scan.has_digits = true;
    } else if (c == '.' && !seen_point) {
      normal += '.';
      seen_point = true;
    } else {
      break;
    }
    ++i;
    end = i;
  }
  // An exponent counts only when digits follow its letter.
  if (i < text.size() && scan.has_digits &&
      (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exponent = "e";
    while (j < text.size() && is_blank(text[j])) ++j;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    bool exponent_digits = false;
    while (j < text.size() && (is_digit(text[j]) || is_blank(text[j]))) {
      if (is_digit(text[j])) {
        exponent += text[j];
        exponent_digits = true;
      }
      ++j;
    }
    if (exponent_digits) {
      normal += exponent;
      end = j;
    }
  }
  scan.consumed = end;
  // A "+" sign never reaches normal, so strtod sees only a "-".
  if (scan.has_digits) scan.value = std::strtod(normal.c_str(), nullptr);
  return scan;
}

double text_to_number(std::string_view text) {
  return scan_number(text).value;
}

double round_half_even(double value) {
  // Under the default rounding mode nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
  return std::nearbyint(value);
}

std::optional<int> to_whole_number(double value) {
  double rounded = round_half_even(value);
  // The test is negated so that NaN, which fails both comparisons, also gives nothing. 32767.4
  // fits; 32767.5 rounds to 32768 and does not.
  if (!(rounded >= -32768.0 && rounded <= 32767.0)) return std::nullopt;
  return static_cast<int>(rounded);
}

std::optional<long> to_long_whole_number(double value) {
  double rounded = round_half_even(value);
  // Same check against the 32-bit limits, NaN included.
  if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) return std::nullopt;
  return static_cast<long>(rounded);
}

}  // namespace text
