#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace ventrel {

// Every error the system raises carries the exact text the user sees in the error box.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// A number field of a record or a reply that does not convert; what() is the conversion's own
// message, `field` the RepeaterSettings member it was meant for and `text` its bytes.
class FieldError : public Error {
 public:
  FieldError(const std::string& message, std::string field, std::string text)
      : Error(message), field_(std::move(field)), text_(std::move(text)) {}
  const std::string& field() const { return field_; }
  const std::string& text() const { return text_; }

 private:
  std::string field_;
  std::string text_;
};

}  // namespace ventrel
