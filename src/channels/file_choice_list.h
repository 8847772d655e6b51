#pragma once
// FileChoiceList: the data files the chooser last showed, numbered in display order.

#include <string>
#include <vector>

namespace channels {

struct FileChoiceList {
  // Entry k (counting from 1) is names[k - 1]: the file shown with number k.
  std::vector<std::string> names;
  // N, the entry count of the last list shown.
  int count() const { return static_cast<int>(names.size()); }
};

}  // namespace channels
