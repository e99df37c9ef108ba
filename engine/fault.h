#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Raised when a handler reads through an empty or destroyed reference, looks up a component that
// is not there, or indexes a list beyond its end. The engine catches it at the edge of the callback,
// logs one error line and ends that handler only.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
