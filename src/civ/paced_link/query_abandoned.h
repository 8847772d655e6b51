#pragma once
// QueryAbandoned: the user pressed Escape while a query waited for the radio.

#include <stdexcept>

namespace civ {

// Thrown out of a query; the operation that ran the query ends and the program goes on from the
// status display.  The receiver is left disarmed and no reply is expected.
class QueryAbandoned : public std::runtime_error {
 public:
  QueryAbandoned() : std::runtime_error("the query was abandoned with Escape") {}
};

}  // namespace civ
